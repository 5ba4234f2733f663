/*
 * Shows the tuner's note, deviation and needle, and lets the user mute it and step the reference
 * pitch. Visibility drives everything: setVisible switches the engine on or off along with the
 * display timer. Each tick fetches a pitch, and showPitch turns it into smoothed values, texts and
 * the in-tune flag, which paint then draws without computing them again. The engine pointer is
 * used from construction to destruction, so it must be non-null and outlive this component.
 */
#include "modules/fx/tuner/ModuleTunerViewController.h"

#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/DisplayBinImg.h"
#include "ui/resources/PointerBinImg.h"
#include "ui/widgets/TolvexFonts.h"

#include <algorithm>
#include <cmath>

// Builds the data and size symbols from one name; the cache hands back the same decoded image for
// repeated requests.
#define QORBIT_IMAGE(ns, name) juce::ImageCache::getFromMemory (ns::name##_png, ns::name##_pngSize)

namespace
{
const char* const noteNames[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
const juce::Colour textColour { 253, 237, 162 };

// The frames of the shown reference: 425..455 Hz, one step per click.
constexpr int lowestStepped = 425;
constexpr int highestStepped = 455;

// Whole hertz of the engine's reference as the box shows it.
int referenceHz (ModuleTunerModel& engine)
{
    // Adding a half rounds to the nearest hertz, as a product just under 441 would otherwise be
    // cut to 440.
    return (int) (engine.getParameter (TunerYin::referenceFreqParameter) * 1000.0f + 0.5f);
}

// A value box: the two caps and the middle stretched between them.
void drawBox (juce::Graphics& g, const juce::Image& left, const juce::Image& middle, const juce::Image& right, int x,
              int width)
{
    constexpr int y = 8;
    g.drawImageAt (left, x, y);
    // The middle takes what the caps leave, so the width must be larger than both caps together.
    g.drawImage (middle, x + left.getWidth(), y, width - left.getWidth() - right.getWidth(), middle.getHeight(), 0, 0,
                 middle.getWidth(), middle.getHeight());
    g.drawImageAt (right, x + width - right.getWidth(), y);
}
} // namespace

TunerNeedle::TunerNeedle (const juce::String& name, juce::Image needleImage)
    : juce::Component (name),
      image (std::move (needleImage))
{
}

void TunerNeedle::setValue (float cents)
{
    if (cents == value)
        return;
    value = cents;
    repaint();
}

int TunerNeedle::imageX (float cents, int needleWidth, int imageWidth)
{
    // Maps -50..50 cents onto the free travel. With a width of 94 and an image 4 wide, 0 cents
    // gives 50 * 90 * 0.01 = 45.
    return (int) ((cents + 50.0f) * (float) (needleWidth - imageWidth) * 0.01f);
}

void TunerNeedle::paint (juce::Graphics& g)
{
    g.drawImageAt (image, imageX (value, getWidth(), image.getWidth()), 0);
}

ModuleTunerViewController::ModuleTunerViewController (ModuleTunerModel* tunerEngine, const juce::String& name)
    : juce::Component (name),
      engine (tunerEngine),
      scaleTextImage (QORBIT_IMAGE (DisplayBinImg, display_bg_tunertext_9515_1)),
      scaleImage (QORBIT_IMAGE (DisplayBinImg, display_bg_tuner_10412_2)),
      boxLeft (QORBIT_IMAGE (DisplayBinImg, display_bg_preset_left_0426_1)),
      boxMiddle (QORBIT_IMAGE (DisplayBinImg, display_bg_preset_mid_0326_1)),
      boxRight (QORBIT_IMAGE (DisplayBinImg, display_bg_preset_right_0326_1)),
      needleImage (QORBIT_IMAGE (PointerBinImg, pointer_tunerneedle_0408_1)),
      muteButton (engine->getParameterName (TunerYin::muteParameter)),
      needle ("tunerNail", needleImage)
{
    setLookAndFeel (&lookAndFeel);

    muteButton.setImage (QORBIT_IMAGE (ButtonBinImg, button_speaker_main_2626_6), true);
    upButton.setImage (QORBIT_IMAGE (ButtonBinImg, button_up_arrow_gold_0604_2), false);
    downButton.setImage (QORBIT_IMAGE (ButtonBinImg, button_down_arrow_gold_0604_2), false);
    for (auto* child : std::initializer_list<juce::Component*> { &muteButton, &upButton, &downButton, &needle })
        addAndMakeVisible (child);
    for (auto* button : std::initializer_list<juce::Button*> { &muteButton, &upButton, &downButton })
        button->addListener (this);

    // Setting the size calls resized, which places the child components.
    setSize (scaleTextImage.getWidth(), scaleTextImage.getHeight());
    // Takes the state from the engine without notifying, so buttonClicked does not write it
    // straight back.
    muteButton.setToggleState (engine->getParameter (TunerYin::muteParameter) > 0.5f, juce::dontSendNotification);
    setReferenceText();
}

ModuleTunerViewController::~ModuleTunerViewController()
{
    stopTimer();
    // The tuner goes off with its display.
    engine->setParameter (TunerYin::onParameter, 0.0f);
    // The look-and-feel is a member and must be detached before it is destroyed.
    setLookAndFeel (nullptr);
}

void ModuleTunerViewController::setVisible (bool on)
{
    engine->setParameter (TunerYin::onParameter, on ? 1.0f : 0.0f);
    if (on)
        startTimerHz (displayRateHz);
    else
        stopTimer();
    juce::Component::setVisible (on);
}

void ModuleTunerViewController::setVisibleAndMuteTuner (bool on)
{
    muteButton.setToggleState (on, juce::dontSendNotification);
    // The mute is set before setVisible turns the tuner on, so its first active block already
    // follows it. Passing false unmutes as well as hides.
    engine->setParameter (TunerYin::muteParameter, muteButton.getToggleState() ? 1.0f : 0.0f);
    setVisible (on);
}

void ModuleTunerViewController::buttonClicked (juce::Button* button)
{
    if (button == &muteButton)
    {
        engine->setParameter (TunerYin::muteParameter, muteButton.getToggleState() ? 1.0f : 0.0f);
        return;
    }
    if (button != &upButton && button != &downButton)
        return;
    const int current = referenceHz (*engine);
    // Limiting before the step keeps the result in range: 440 goes up to 441, 455 stays at 455
    // because min gives 454, and 425 stays at 425 on the way down.
    const int next = button == &upButton ? std::min (current, highestStepped - 1) + 1
                                         : std::max (current, lowestStepped + 1) - 1;
    engine->setParameter (TunerYin::referenceFreqParameter, (float) next * 0.001f);
    setReferenceText();
    repaint();
}

void ModuleTunerViewController::setReferenceText()
{
    referenceText = juce::String (referenceHz (*engine));
}

void ModuleTunerViewController::timerCallback()
{
    // Despite its name, getBypass is true while the tuner is on, so this leaves when it is off or
    // hidden.
    if (! engine->getBypass() || ! isVisible())
        return;
    showPitch (engine->getPitch());
}

void ModuleTunerViewController::showPitch (float hz)
{
    // The detector's -1 for no pitch fails this test and leads to the dashes.
    if (hz >= 20.0f && hz <= 5000.0f)
    {
        // With a 440 Hz reference, 262 Hz lies about -897.5 cents away: -9 semitones and a
        // deviation of 2 cents after rounding.
        const float cents = 1200.0f * std::log2 (hz / engine->getReferenceFreq());
        const float semitones = std::round (cents * 0.01f);
        const float deviation = std::round (cents - 100.0f * semitones);
        // The reference is an A, index 9 in the names, hence the offset. The second modulo handles
        // negative remainders: -29 semitones give -20, then -8, then 4, which is E.
        const int note = (((int) semitones + 9) % 12 + 12) % 12;
        // The note index itself is averaged: a change of note walks through
        // the ones between.
        smoothedNote = 0.5f * smoothedNote + 0.5f * (float) note;
        smoothedDeviation = 0.5f * smoothedDeviation + 0.5f * deviation;
        needle.setValue (smoothedDeviation);
        deviationText = deviationTextFor (smoothedDeviation);
        inTune = isInTuneAt (smoothedDeviation);
        noteText = noteNames[std::clamp ((int) std::round (smoothedNote), 0, 11)];
        needle.setVisible (true);
    }
    else
    {
        // The smoothing resumes from where it stood at the next pitch.
        needle.setVisible (false);
        noteText = "--";
        deviationText = "--";
        inTune = false;
    }
    repaint();
}

bool ModuleTunerViewController::isInTuneAt (float smoothedCents)
{
    const float position = (smoothedCents + 50.0f) * 0.01f;
    // Rescaled so that 0.5 is dead centre; the strict limits accept deviations of less than about
    // 2 cents either way.
    return 0.48f < position && position < 0.52f;
}

juce::String ModuleTunerViewController::deviationTextFor (float smoothedCents)
{
    const float whole = std::round (smoothedCents);
    // Casting to int would lose the sign of a small flat deviation: -0.3 rounds to negative zero
    // and is shown as "-0".
    if (whole == 0.0f && std::signbit (whole))
        return "-0";
    return juce::String ((int) whole);
}

void ModuleTunerViewController::paint (juce::Graphics& g)
{
    drawBox (g, boxLeft, boxMiddle, boxRight, 4, 48);
    // Font and colour set here also serve the note and deviation texts further down.
    g.setFont (TolvexFonts::arial (18.0f));
    g.setColour (textColour);
    g.drawText (referenceText, 16, 8, 38, 26, juce::Justification::centred, true);

    drawBox (g, boxLeft, boxMiddle, boxRight, 187, 26);
    g.drawText (noteText, 187, 8, 26, 26, juce::Justification::centred, true);
    drawBox (g, boxLeft, boxMiddle, boxRight, 215, 26);
    g.drawText (deviationText, 215, 8, 26, 26, juce::Justification::centred, true);

    g.drawImageAt (scaleTextImage, 59, 6);
    const int w = scaleImage.getWidth();
    const int half = (int) std::lround (scaleImage.getHeight() * 0.5);
    // The image holds two scales, one above the other; the lower half is drawn while in tune. The
    // needle is a child component and so is painted on top.
    g.drawImage (scaleImage, 55, 22, w, half, 0, inTune ? half : 0, w, half);
}

void ModuleTunerViewController::resized()
{
    muteButton.setBounds (159, 8, 26, 26);
    // The two arrows stack to 26 pixels, level with the value boxes that paint draws from y = 8.
    upButton.setBounds (8, 8, 6, 13);
    upButton.setImageAdd (0, 2);
    downButton.setBounds (8, 21, 6, 13);
    downButton.setImageAdd (0, -2);
    needle.setBounds (61, 24, 94, 8);
}
