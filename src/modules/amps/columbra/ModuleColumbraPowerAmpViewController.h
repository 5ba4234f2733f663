#pragma once

#include "modules/amps/AmpPanel.h"
#include "modules/amps/columbra/ModuleColumbraPowerAmpModel.h"
#include "ui/floor/DistortionModuleSettingComponent.h"
#include "ui/widgets/ValueTextKnobs.h"

// The Columbra power amp's narrow panel: the power switch, Volume and
// Attenuation, and the settings button that opens the pop-over with the
// Input Boost and Oversampling steps.
class ModuleColumbraPowerAmpViewController final : public AmpPanel
{
public:
    ModuleColumbraPowerAmpViewController (ModuleColumbraPowerAmpModel* model, juce::Component* editor,
                                          const juce::String& name);

    Tolvex2StateButtonMI& getPowerSwitch() { return powerSwitch; }
    TolvexKnob10MI& getVolumeKnob() { return volumeKnob; }
    TolvexKnob10MI& getAttenuationKnob() { return attenuationKnob; }
    Tolvex3StateButton& getSettingsButton() { return settingsButton; }
    PowerAmpModuleSettingComponent& getSettings() { return settings; }

private:
    Tolvex2StateButtonMI powerSwitch;
    TolvexKnob10MI volumeKnob, attenuationKnob;
    Tolvex3StateButton settingsButton;
    PowerAmpModuleSettingComponent settings;
};
