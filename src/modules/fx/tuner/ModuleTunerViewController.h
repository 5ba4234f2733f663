#pragma once

#include "modules/fx/tuner/ModuleTunerModel.h"
#include "ui/widgets/KickButtons.h"
#include "ui/widgets/MultiFrameButtons.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The needle over the tuner's scale: its image at a position given in cents,
// -50 at the left edge, +50 at the right.
class TunerNeedle : public juce::Component
{
public:
    TunerNeedle (const juce::String& name, juce::Image image);

    float getValue() const { return value; }
    // Repaints when the value changes.
    void setValue (float cents);
    // The image's left edge for the value and the needle's width.
    static int imageX (float cents, int needleWidth, int imageWidth);

    void paint (juce::Graphics& g) override;
    void resized() override {}

private:
    juce::Image image;
    float value = -1.0f;
};

// The tuner's display in the global bar, in place of the preset display while
// the tuner is on: the reference frequency with its two buttons, the nearest
// note, the deviation in cents, the needle with its in-tune light and the
// mute switch. Showing it turns the engine on and polls it 30 times a second;
// hiding or destroying it turns the engine off. The mute state and the
// reference live in the engine.
class ModuleTunerViewController : public juce::Component, public juce::Button::Listener, public juce::Timer
{
public:
    static constexpr int displayRateHz = 30;

    // The engine belongs to the processor and outlives the display.
    ModuleTunerViewController (ModuleTunerModel* engine, const juce::String& name);
    ~ModuleTunerViewController() override;

    void setVisible (bool on) override;
    // The mute switch (without notification) and the engine's mute follow
    // on, then the display is shown or hidden: a tuner switched from MIDI
    // mutes while it is on.
    void setVisibleAndMuteTuner (bool on);

    void buttonClicked (juce::Button* button) override;
    void timerCallback() override;
    // One tick's work for a pitch in Hz (-1: none found).
    void showPitch (float hz);

    void paint (juce::Graphics& g) override;
    void resized() override;

    // In tune within +-2 cents of smoothed deviation.
    static bool isInTuneAt (float smoothedCents);
    // The deviation box's text: the whole number nearest the smoothed
    // deviation; a negative value that rounds to zero prints "-0".
    static juce::String deviationTextFor (float smoothedCents);

    juce::Button& getMuteButton() { return muteButton; }
    const juce::String& getReferenceText() const { return referenceText; }
    const juce::String& getNoteText() const { return noteText; }
    const juce::String& getDeviationText() const { return deviationText; }
    bool isInTune() const { return inTune; }

private:
    void setReferenceText();

    ModuleTunerModel* engine;
    juce::LookAndFeel_V3 lookAndFeel;
    juce::Image scaleTextImage, scaleImage, boxLeft, boxMiddle, boxRight, needleImage;
    Tolvex6StateButton muteButton;
    Tolvex2StateKickButtonFreeImageSize upButton { "upRefButton_" };
    Tolvex2StateKickButtonFreeImageSize downButton { "downRefButton_" };
    TunerNeedle needle;
    juce::String referenceText, noteText { "--" }, deviationText { "--" };
    float smoothedNote = 0.0f;
    float smoothedDeviation = 0.0f;
    bool inTune = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModuleTunerViewController)
};
