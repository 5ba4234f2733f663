#pragma once

#include "modules/fx/frame/FxPanel.h"
#include "modules/fx/utility/ModuleFxUtilityModels.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/TolvexSliders.h"
#include "ui/widgets/ValueTextKnobs.h"

#include <array>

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

// The Stereo Panner's panel: two source toggles (left and right input)
// whose combination selects the source, the level fader, the width and pan
// knobs and the phase switch.
class ModuleFxStereoPannerViewController final : public FxPanel
{
public:
    ModuleFxStereoPannerViewController (ModuleFxStereoPannerModel* model, juce::Component* editor, const juce::String& name);

    // The toggles from the source, then the bound widgets.
    void loadParameterState() override;
    void setParameterAutomated (int, float) override;
    // A source toggle's click selects the source both toggles then show.
    void buttonClicked (juce::Button* button) override;

    Tolvex2StateButtonMI& getOnSwitch() { return onSwitch; }
    Tolvex2StateButton& getSourceButton (bool right) { return right ? rightSource : leftSource; }
    TolvexLog15SliderMI& getLevelFader() { return levelFader; }
    TolvexKnob10MI& getWidthKnob() { return widthKnob; }
    TolvexKnobLRMI& getPanKnob() { return panKnob; }
    Tolvex2StateButtonMI& getPhaseSwitch() { return phaseSwitch; }

private:
    void showSource();

    Tolvex2StateButtonMI onSwitch;
    Tolvex2StateButton leftSource, rightSource;
    TolvexLog15SliderMI levelFader;
    TolvexKnob10MI widthKnob;
    TolvexKnobLRMI panKnob;
    Tolvex2StateButtonMI phaseSwitch;
};

// The Volume's panel: the fader, whose value text follows the taper and the
// maximum chosen, the three maximum-output buttons, the taper menu and the
// phase switch.
class ModuleFxVolumeViewController final : public FxPanel
{
public:
    ModuleFxVolumeViewController (ModuleFxVolumeModel* model, juce::Component* editor, const juce::String& name);

    void loadParameterState() override;
    void setParameterAutomated (int, float) override;

    Tolvex2StateButtonMI& getPhaseSwitch() { return phaseSwitch; }
    Tolvex2StateButtonMI& getOnSwitch() { return onSwitch; }
    TolvexFaderSliderMI& getFader() { return fader; }
    // The button of maximum output x1, x2 or x4 (k = 0, 1, 2).
    Tolvex2StateButton& getMaxOutputButton (int k) { return maxOutputButtons[(size_t) k]; }
    Tolvex3StateButton& getTaperButton() { return taperButton; }

protected:
    void choiceWritten (int parameter) override;

private:
    // The fader's law from the model.
    void showLaw();

    ModuleFxVolumeModel* volume;
    Tolvex2StateButtonMI phaseSwitch, onSwitch;
    TolvexFaderSliderMI fader;
    std::array<Tolvex2StateButton, 3> maxOutputButtons;
    Tolvex3StateButton taperButton;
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
