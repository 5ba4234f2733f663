#pragma once

#include "ui/floor/ModuleViewController.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/TolvexKnob.h"

#include <memory>
#include <vector>

// The panel of a module kind whose own panel is not built yet: its name,
// its on switch (parameter 0) and every other parameter as a plain knob,
// following the panel contract, so the module can be inserted, moved and
// edited from the window.
class GenericModuleViewController : public ModuleViewController,
                                    public juce::Slider::Listener,
                                    public juce::Button::Listener
{
public:
    static constexpr int knobsPerColumn = 3;
    static constexpr int columnWidth = 48;

    GenericModuleViewController (ModuleModel* model, juce::Component* pluginEditor, const juce::String& name);
    ~GenericModuleViewController() override;

    void loadParameterState() override;
    void setParameterAutomated (int, float) override;
    void setMacroParameterNames (juce::StringArray* names) override;

    void actionListenerCallback (const juce::String& message) override;
    void sliderValueChanged (juce::Slider* slider) override;
    void buttonClicked (juce::Button* button) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // The on switch (null when the module has no parameters) and knob i of
    // parameter i + 1.
    Tolvex2StateButtonMI* getOnSwitch() { return onSwitch.get(); }
    TolvexKnobMI* getKnob (int i) { return i >= 0 && i < (int) knobs.size() ? knobs[(size_t) i].get() : nullptr; }
    int getKnobNum() const { return (int) knobs.size(); }

private:
    void loadParameters (bool macroDrivenOnly);

    std::unique_ptr<Tolvex2StateButtonMI> onSwitch;
    std::vector<std::unique_ptr<TolvexKnobMI>> knobs;
};
