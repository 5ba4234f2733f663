#pragma once

#include "modules/fx/frame/FxPanel.h"
#include "modules/fx/pitch/pitchula/ModuleFxPitchulaPitchShifterModel.h"
#include "modules/fx/pitch/pitchula/PitchulaKnobs.h"
#include "ui/floor/PanelWidgets.h"
#include "ui/widgets/KickButtons.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/ValueTextKnobs.h"

#include <array>
#include <memory>

// The Pitchula's settings pop-over: the output low-pass, the link and
// low-pass dry-in switches, the two engine buttons, and the close switch
// where the panel's settings button lies. It holds and lays out its widgets;
// the panel names them, hears them and shows or hides it.
class PitchulaModuleSettingComponent : public PanelPopOver
{
public:
    PitchulaModuleSettingComponent (juce::Component* editor, const juce::String& name);
    ~PitchulaModuleSettingComponent() override;

    TolvexFreq100To20000LogPotKnob& getLowpassKnob() { return lowpassKnob; }
    Tolvex2StateButton& getLinkSwitch() { return linkSwitch; }
    Tolvex2StateButton& getLowpassDryInSwitch() { return lowpassDryInSwitch; }
    Tolvex2StateButton& getModeButton (int engine) { return engine == 0 ? mode1Button : mode2Button; }
    Tolvex3StateButton& getCloseSwitch() { return closeSwitch; }

private:
    std::array<std::unique_ptr<juce::Label>, 5> labels;
    Tolvex2StateButton linkSwitch { {} };
    Tolvex2StateButton lowpassDryInSwitch { {} };
    Tolvex2StateButton mode1Button { {} }, mode2Button { {} };
    TolvexFreq100To20000LogPotKnob lowpassKnob { {} };
    Tolvex3StateButton closeSwitch { "closeSwitch_" };
};

// The Pitchula Pitch Shifter's panel: the large pedal knob, the dry and wet
// levels, the start and end interval windows with their arrows, the power
// button and the settings button that opens the pop-over.
class ModuleFxPitchulaPitchShifterViewController final : public FxPanel
{
public:
    ModuleFxPitchulaPitchShifterViewController (ModuleFxPitchulaPitchShifterModel* model, juce::Component* editor,
                                                const juce::String& name);
    ~ModuleFxPitchulaPitchShifterViewController() override;

    using P = PitchulaParameters::Index;
    static const char* nameOf (int parameter) { return PitchulaParameters::table.name (parameter); }

    Tolvex2StateButtonMI powerButton { nameOf (P::onBypass) };
    TolvexKnob10MI pedalKnob { nameOf (P::pedalPosition) };
    TolvexKnob10MI dryKnob { nameOf (P::dryLevel) };
    TolvexKnob10MI wetKnob { nameOf (P::wetLevel) };
    TolvexPitchSemiToneKnob50 startKnob { nameOf (P::pitchStart) };
    TolvexPitchSemiToneKnob50 endKnob { nameOf (P::pitchEnd) };
    Tolvex2StateKickButtonFreeImageSize startUp { {} }, endUp { {} }, startDown { {} }, endDown { {} };
    Tolvex3StateButton prefButton { "prefButton_" };
    PitchulaModuleSettingComponent settings;
};
