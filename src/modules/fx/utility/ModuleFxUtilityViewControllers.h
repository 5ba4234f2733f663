#pragma once

#include "modules/fx/frame/FxPanel.h"
#include "modules/fx/utility/ModuleFxUtilityModels.h"
#include "ui/widgets/Tolvex2StateButton.h"

// The Kill Switch's panel: one large switch, green while the signal passes
// and red while it is muted; the live switch drives it too.
class ModuleFxKillSwitchViewController final : public FxPanel
{
public:
    ModuleFxKillSwitchViewController (ModuleFxKillSwitchModel* model, juce::Component* editor, const juce::String& name);

    Tolvex2StateButtonMI& getSwitch() { return killSwitch; }

private:
    Tolvex2StateButtonMI killSwitch;
};

// The Blank Panel's panel: its background only. It has nothing to switch,
// so the live switch is hidden and every message is ignored.
class ModuleFxBlankPanelViewController final : public ModuleViewController
{
public:
    ModuleFxBlankPanelViewController (ModuleFxBlankPanelModel* model, juce::Component* editor, const juce::String& name);

    void paint (juce::Graphics& g) override;
    void actionListenerCallback (const juce::String&) override {}

private:
    juce::Image background;
};
