// The tuner display: its children, the ticks' note and deviation smoothing,
// the reference buttons, the engine switches and the painting.
#include "TunerTestSupport.h"

#include "modules/fx/tuner/ModuleTunerViewController.h"
#include "support/ui/WidgetHarness.h"

#include <gtest/gtest.h>

#include <memory>

using namespace widgettest;

namespace
{
class TunerDisplayTest : public ::testing::Test
{
protected:
    TunerDisplayTest()
    {
        tuner_test::prepare (engine, 48000.0);
        rebuild();
    }

    void rebuild()
    {
        display.reset();
        display = std::make_unique<ModuleTunerViewController> (&engine, "tunerView");
        display->setBounds (33, 0, 245, 40);
    }

    juce::Component& child (const juce::String& name)
    {
        for (auto* c : display->getChildren())
            if (c->getName() == name)
                return *c;
        ADD_FAILURE() << "no child " << name;
        return *display;
    }

    TunerNeedle& needle() { return dynamic_cast<TunerNeedle&> (child ("tunerNail")); }

    // One tick per pitch; the note and deviation texts after each.
    juce::StringArray notesFor (std::initializer_list<float> pitches)
    {
        juce::StringArray notes;
        for (float p : pitches)
        {
            display->showPitch (p);
            notes.add (display->getNoteText());
        }
        return notes;
    }

    juce::StringArray deviationsFor (float pitch, int ticks)
    {
        juce::StringArray texts;
        for (int i = 0; i < ticks; ++i)
        {
            display->showPitch (pitch);
            texts.add (display->getDeviationText());
        }
        return texts;
    }

    ModuleTunerModel engine;
    std::unique_ptr<ModuleTunerViewController> display;
};

// The smallest rectangle of the component's snapshot holding every pixel
// that is not clear.
juce::Rectangle<int> inkedArea (juce::Component& c)
{
    const auto shot = snapshot (c);
    juce::Rectangle<int> area;
    for (int y = 0; y < shot.getHeight(); ++y)
        for (int x = 0; x < shot.getWidth(); ++x)
            if (shot.getPixelAt (x, y).getAlpha() > 0)
                area = area.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : area.getUnion ({ x, y, 1, 1 });
    return area;
}

// Whether the rectangle of the snapshot holds a pixel near the texts' colour.
bool showsText (const juce::Image& shot, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (coloursNear (shot.getPixelAt (x, y), juce::Colour (253, 237, 162), 12))
                return true;
    return false;
}
} // namespace

TEST_F (TunerDisplayTest, ChildrenInOrderWithTheirBoundsAndImages)
{
    struct Case
    {
        const char* name;
        juce::Rectangle<int> bounds;
    };
    const Case cases[] = {
        { "Mute", { 159, 8, 26, 26 } },
        { "upRefButton_", { 8, 8, 6, 13 } },
        { "downRefButton_", { 8, 21, 6, 13 } },
        { "tunerNail", { 61, 24, 94, 8 } },
    };
    ASSERT_EQ (display->getNumChildComponents(), 4);
    for (int i = 0; i < 4; ++i)
    {
        auto* c = display->getChildComponent (i);
        EXPECT_EQ (c->getName(), cases[i].name);
        EXPECT_EQ (c->getBounds(), cases[i].bounds) << cases[i].name;
        EXPECT_TRUE (c->isVisible()) << cases[i].name;
    }
    EXPECT_NE (dynamic_cast<Tolvex6StateButton*> (&child ("Mute")), nullptr);
    EXPECT_TRUE (dynamic_cast<juce::Button&> (child ("Mute")).getClickingTogglesState());
    EXPECT_FALSE (dynamic_cast<juce::Button&> (child ("upRefButton_")).getClickingTogglesState());
    // The arrows sit 2 pixels below and above their buttons' middles.
    const auto up = inkedArea (child ("upRefButton_")), down = inkedArea (child ("downRefButton_"));
    ASSERT_FALSE (up.isEmpty());
    EXPECT_EQ (up.getY() - down.getY(), 4);

    // Built before its owner sizes it: the scale text's size.
    ModuleTunerViewController fresh (&engine, "t");
    EXPECT_EQ (fresh.getWidth(), 96);
    EXPECT_EQ (fresh.getHeight(), 15);
    EXPECT_FALSE (fresh.isVisible());
    EXPECT_EQ (fresh.getReferenceText(), "440");
    EXPECT_EQ (fresh.getNoteText(), "--");
    EXPECT_EQ (fresh.getDeviationText(), "--");
}

TEST_F (TunerDisplayTest, ShowingTurnsTheEngineOnAndPollsIt)
{
    display->setVisible (true);
    EXPECT_TRUE (engine.getBypass());
    EXPECT_TRUE (display->isTimerRunning());
    EXPECT_EQ (display->getTimerInterval(), 1000 / 30);
    display->setVisible (false);
    EXPECT_FALSE (engine.getBypass());
    EXPECT_FALSE (display->isTimerRunning());
    EXPECT_FALSE (display->isVisible());

    // From MIDI: shown and muted, hidden and unmuted.
    auto& mute = display->getMuteButton();
    display->setVisibleAndMuteTuner (true);
    EXPECT_TRUE (mute.getToggleState());
    EXPECT_EQ (engine.getParameter (TunerYin::muteParameter), 1.0f);
    EXPECT_TRUE (engine.getBypass());
    display->setVisibleAndMuteTuner (false);
    EXPECT_FALSE (mute.getToggleState());
    EXPECT_EQ (engine.getParameter (TunerYin::muteParameter), 0.0f);
    EXPECT_FALSE (engine.getBypass());

    // The mute state lives in the engine: a later display shows it.
    engine.setParameter (TunerYin::muteParameter, 1.0f);
    display->setVisible (true);
    rebuild();
    EXPECT_TRUE (display->getMuteButton().getToggleState());
    // Destroying the display turns the engine off.
    display->setVisible (true);
    display.reset();
    EXPECT_FALSE (engine.getBypass());
    EXPECT_EQ (engine.getParameter (TunerYin::muteParameter), 1.0f);
}

TEST_F (TunerDisplayTest, TheMuteSwitchMutesTheEngine)
{
    TestWindow window (300, 60);
    window.show (*display, { 0, 0, 245, 40 });
    Mouse mouse (window);
    auto& mute = display->getMuteButton();
    mouse.click (mute);
    EXPECT_TRUE (mute.getToggleState());
    EXPECT_EQ (engine.getParameter (TunerYin::muteParameter), 1.0f);
    mouse.click (mute);
    EXPECT_EQ (engine.getParameter (TunerYin::muteParameter), 0.0f);
}

TEST_F (TunerDisplayTest, ReferenceButtonsStepWithinTheirRange)
{
    TestWindow window (300, 60);
    window.show (*display, { 0, 0, 245, 40 });
    Mouse mouse (window);
    struct Case
    {
        float start;
        const char* button;
        int hz;
    };
    const Case cases[] = {
        { 0.44f, "upRefButton_", 441 },   { 0.44f, "downRefButton_", 439 }, { 0.455f, "upRefButton_", 455 },
        { 0.425f, "downRefButton_", 425 }, { 0.47f, "upRefButton_", 455 },  { 0.41f, "downRefButton_", 425 },
        // From outside the range the other button steps from where it is.
        { 0.41f, "upRefButton_", 411 },    { 0.47f, "downRefButton_", 469 },
    };
    for (const auto& c : cases)
    {
        engine.setParameter (TunerYin::referenceFreqParameter, c.start);
        mouse.click (child (c.button));
        EXPECT_FLOAT_EQ (engine.getReferenceFreq(), (float) c.hz) << c.start << " " << c.button;
        EXPECT_EQ (display->getReferenceText(), juce::String (c.hz)) << c.start << " " << c.button;
    }

    engine.setParameter (TunerYin::referenceFreqParameter, 0.442f);
    rebuild();
    EXPECT_EQ (display->getReferenceText(), "442");
}

TEST_F (TunerDisplayTest, NotesAreSmoothedThroughTheNotesBetween)
{
    // A steady A at the reference: the smoothed note climbs from 0.
    EXPECT_EQ (notesFor ({ 440.0f, 440.0f, 440.0f, 440.0f, 440.0f, 440.0f }),
               juce::StringArray ({ "F", "G", "G#", "G#", "A", "A" }));
    EXPECT_EQ (display->getDeviationText(), "0");
    EXPECT_TRUE (display->isInTune());

    // From C to B the average walks through F#, G# and A#.
    rebuild();
    const float c = 440.0f * std::pow (2.0f, -9.0f / 12.0f), b = 440.0f * std::pow (2.0f, 2.0f / 12.0f);
    EXPECT_EQ (notesFor ({ c, c, b, b, b, b, b }).joinIntoString (" "), "C C F# G# A# A# B");

    // 454 Hz is 54.2 cents above A: A#, 46 cents flat.
    rebuild();
    for (int i = 0; i < 40; ++i)
        display->showPitch (454.0f);
    EXPECT_EQ (display->getNoteText(), "A#");
    EXPECT_EQ (display->getDeviationText(), "-46");
    EXPECT_LT (needle().getValue(), 0.0f);
    EXPECT_FALSE (display->isInTune());

    // A note above the reference's octave wraps round: C an octave up.
    rebuild();
    for (int i = 0; i < 40; ++i)
        display->showPitch (2.0f * c);
    EXPECT_EQ (display->getNoteText(), "C");
}

TEST_F (TunerDisplayTest, DeviationIsSmoothed)
{
    // 445 Hz: 19.56 cents, shown as 20 cents once settled.
    EXPECT_EQ (deviationsFor (445.0f, 7), juce::StringArray ({ "10", "15", "18", "19", "19", "20", "20" }));
    EXPECT_EQ (display->getNoteText(), "A");
    EXPECT_FALSE (display->isInTune());

    // The reference moves the notes: 445 Hz at a 445 Hz reference is in tune.
    rebuild();
    engine.setParameter (TunerYin::referenceFreqParameter, 0.445f);
    EXPECT_EQ (deviationsFor (445.0f, 1), juce::StringArray ({ "0" }));
}

TEST_F (TunerDisplayTest, InTuneWindowAndDeviationText)
{
    struct Case
    {
        float smoothed;
        bool inTune;
        const char* text;
    };
    const Case cases[] = {
        { 0.0f, true, "0" },     { 1.9f, true, "2" },    { 2.0f, false, "2" },  { -1.9f, true, "-2" },
        { -2.0f, false, "-2" },  { -0.3f, true, "-0" },  { 0.3f, true, "0" },   { -0.5f, true, "-1" },
        { 0.5f, true, "1" },     { 45.7f, false, "46" }, { -50.0f, false, "-50" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (ModuleTunerViewController::isInTuneAt (c.smoothed), c.inTune) << c.smoothed;
        EXPECT_EQ (ModuleTunerViewController::deviationTextFor (c.smoothed), c.text) << c.smoothed;
    }
}

TEST_F (TunerDisplayTest, NoPitchBlanksTheBoxesAndKeepsTheSmoothing)
{
    for (float none : { 19.9f, 5001.0f, -1.0f })
    {
        SCOPED_TRACE (none);
        rebuild();
        display->showPitch (445.0f);
        ASSERT_TRUE (needle().isVisible());
        display->showPitch (none);
        EXPECT_EQ (display->getNoteText(), "--");
        EXPECT_EQ (display->getDeviationText(), "--");
        EXPECT_FALSE (needle().isVisible());
        EXPECT_FALSE (display->isInTune());
        // The smoothing resumes where it stood.
        display->showPitch (445.0f);
        EXPECT_EQ (display->getDeviationText(), "15");
        EXPECT_TRUE (needle().isVisible());
    }
    // The range's own ends are pitches.
    for (float edge : { 20.0f, 5000.0f })
    {
        display->showPitch (edge);
        EXPECT_NE (display->getNoteText(), "--") << edge;
    }
}

TEST_F (TunerDisplayTest, NeedleStandsAtItsCents)
{
    struct Case
    {
        float cents;
        int x;
    };
    const Case cases[] = { { -50.0f, 0 }, { 0.0f, 45 }, { 50.0f, 90 }, { 10.0f, 54 } };
    auto& n = needle();
    for (const auto& c : cases)
    {
        n.setValue (c.cents);
        EXPECT_EQ (inkedArea (n).getX(), c.x) << c.cents;
    }
    // A tick moves it to the smoothed deviation.
    display->showPitch (445.0f);
    EXPECT_FLOAT_EQ (n.getValue(), 10.0f);
}

// The tick polls only a visible display of a running engine.
TEST_F (TunerDisplayTest, TicksReadTheEngine)
{
    display->setVisible (true);
    tuner_test::feed (engine, tuner_test::sine (440.0, 48000.0, 48000), 480, false, [&] (int) { display->timerCallback(); });
    EXPECT_EQ (display->getNoteText(), "A");
    EXPECT_EQ (display->getDeviationText(), "0");

    // Hidden while the engine runs: an A# frame waits, unread (the frames
    // of the change of tone taken by hand).
    display->juce::Component::setVisible (false);
    const auto aSharp = tuner_test::sine (466.16, 48000.0, 9600);
    tuner_test::feed (engine, aSharp, 480, false, [&] (int) { engine.getPitch(); });
    tuner_test::feed (engine, aSharp, 480, false, [&] (int) { display->timerCallback(); });
    ASSERT_NE (engine.peekFrame(), nullptr);
    EXPECT_EQ (display->getNoteText(), "A");

    // Shown, but the engine is off: still unread.
    display->juce::Component::setVisible (true);
    engine.setParameter (TunerYin::onParameter, 0.0f);
    display->timerCallback();
    EXPECT_NE (engine.peekFrame(), nullptr);
    EXPECT_EQ (display->getNoteText(), "A");

    engine.setParameter (TunerYin::onParameter, 1.0f);
    display->timerCallback();
    EXPECT_EQ (engine.peekFrame(), nullptr);
    EXPECT_EQ (display->getNoteText(), "A#");
}

TEST_F (TunerDisplayTest, PaintsBoxesTextsAndTheInTuneLight)
{
    display->setVisible (true);
    const auto blank = snapshot (*display);
    EXPECT_TRUE (showsText (blank, { 16, 8, 38, 26 })) << "reference";
    EXPECT_TRUE (showsText (blank, { 187, 8, 26, 26 })) << "the dashes";
    // The boxes' frames are drawn; the scale is unlit.
    EXPECT_GT (blank.getPixelAt (4, 20).getAlpha(), 0);
    EXPECT_GT (blank.getPixelAt (240, 20).getAlpha(), 0);

    for (int i = 0; i < 8; ++i)
        display->showPitch (440.0f);
    ASSERT_TRUE (display->isInTune());
    const auto lit = snapshot (*display);
    // The middle of the scale lights up.
    const int mx = 55 + 53, my = 22 + 6;
    EXPECT_GT (lit.getPixelAt (mx + 3, my).getGreen(), blank.getPixelAt (mx + 3, my).getGreen() + 40);

    juce::FileOutputStream out (juce::File (QORBIT_MODULE_TEST_OUTPUT).getChildFile ("tuner-display.png"));
    out.setPosition (0);
    out.truncate();
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (lit, out));
}
