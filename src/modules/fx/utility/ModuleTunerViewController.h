#pragma once

#include "modules/fx/utility/ModuleTunerModel.h"
#include "ui/widgets/Tolvex2StateButton.h"

#include <vector>

// The tuner's display in the global bar. Showing it turns the tuner on and
// starts the 30 Hz display timer; hiding it turns the tuner off and stops
// the timer. Its mute switch silences the chain while the tuner is on.
class ModuleTunerViewController : public juce::Component, private juce::Timer
{
public:
    static constexpr int displayRateHz = 30;

    // The tuner belongs to the processor and outlives the view.
    ModuleTunerViewController (const juce::String& name, TunerYin& tuner);
    ~ModuleTunerViewController() override;

    // Mute switch (without notification) and the tuner's mute follow `on`,
    // then the view is shown or hidden.
    void setVisibleAndMuteTuner (bool on);
    void setVisible (bool shouldBeVisible) override;

    Tolvex2StateTextButton& getMuteButton() { return muteButton; }
    bool isDisplayRunning() const { return isTimerRunning(); }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void timerCallback() override;
    void muteFromButton();

    TunerYin& tuner;
    Tolvex2StateTextButton muteButton { "tunerMuteButton_" };
    // The last frame taken from the tuner, kept so the slot is freed for the next.
    std::vector<float> frame;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModuleTunerViewController)
};
