// The Tunavox's panel as the view factory makes it: its children and its
// pop-over's, the index knobs' texts and lists, the note buttons, the arrows,
// the reports it records, macros, a loaded state, and its icon.
#include "../../FxPanelTestSupport.h"
#include "support/ui/FactoryPanelHarness.h"
#include "support/ui/FloorViewTestSupport.h"
#include "support/ui/IconRowChecks.h"

#include "modules/fx/pitch/tunavox/ModuleFxTunavoxSmartHarmonyViewController.h"
#include "plugin/documents/SafeXml.h"
#include "plugin/floor/ModuleCatalogue.h"
#include "ui/floor/ModuleIcons.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace widgettest;

namespace
{
using Panel = ModuleFxTunavoxSmartHarmonyViewController;
using Model = ModuleFxTunavoxSmartHarmonyModel;
using P = TunavoxParameters::Index;
using Knob = TunavoxModuleSettingComponent::Knob;

// Every report expected below is this prefix plus "ParamChanged:" or another kind and its fields.
// The floor 0 and column 4 in it are the ones SetUp passes to open, so the two must change
// together, and the trailing space is part of the text.
const juce::String wrap = "ModuleViewController addHistory oldFloorId:0 oldColumnId:4 ";

using fx_test::picture;

// In index order, twelve entries, so entry i belongs to the parameter value i / 11: "E" is entry
// 4, at 4 / 11.
const char* const keys[] { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
// Eighteen entries, so the divisor is 17 and not 18: Dorian is 1 / 17, Lydian 3 / 17 and Dim
// Halftone, the last, 17 / 17.
const char* const scales[] { "Ionian (Major)",   "Dorian",          "Phrygian",       "Lydian",
                             "Mixolydian",       "Aeolian (Minor)", "Locrian",        "Pentatonic Major",
                             "Pentatonic Minor", "Blues",           "Harmonic Minor", "Super Locrian",
                             "Lydian Flat 7th",  "Phrygian Major",  "Ascending Melodic Minor",
                             "Wholetone Scale",  "Dim Wholetone",   "Dim Halftone" };
// Seventeen entries around Unison at index 8, which lies at 8 / 16 = 0.5 exactly. These are the
// texts of the knob; the click list writes its octaves without the blank and has a table of its
// own in its test.
const char* const intervals[] { "-1 Oct", "-8th", "-7th", "-6th", "-5th", "-4th", "-3rd", "-2nd", "Unison",
                                "+2nd",   "+3rd", "+4th", "+5th", "+6th", "+7th", "+8th", "+1 Oct" };

// The index the module plays for a selector value: K x value in single
// precision, halves away from zero.
int playedIndex (float value, int steps)
{
    // Rounding absorbs values slightly off a step: 4 / 11 + 0.01 is about 0.3736, times 11 is
    // 4.11, which plays index 4. With 17 steps 0.99999 gives 16.99983 and so 17, where a plain
    // cast would drop to 16.
    return (int) std::round ((float) steps * value);
}

// The value a history number gives the parameter when the module reads it
// from a state, as an undo entry is read.
float readBack (Model& reader, const char* name, const juce::String& number)
{
    // The number goes into the XML as the text found in the report, without being parsed here
    // first, so a spelling such as "4.99999" reaches the reader unchanged.
    const auto parsed = SafeXml::parse ("<MODULESTATE><Value property=\"" + juce::String (name) + "\" type=\"number\">"
                                            + number + "</Value></MODULESTATE>",
                                        SafeXml::documentLimits);
    // The element belongs to the parsed document, which therefore has to stay alive until the
    // reader is done with it.
    reader.readPresetElement (parsed.root->getFirstChildElement(), nullptr, true);
    return reader.getParameter (TunavoxParameters::table.indexOf (name));
}

// Cuts the text between two labels, or from a label to the end when next is null. From
// "oldValue:1.00000 curValue:3.00000" the first call gives "1.00000" and the one for the new value
// "3.00000". A label that is missing at the front yields an empty text, which the callers would
// then read back as a wrong index.
juce::String field (const juce::String& message, const char* name, const char* next)
{
    const auto from = message.fromFirstOccurrenceOf (name, false, false);
    return next != nullptr ? from.upToFirstOccurrenceOf (next, false, false) : from;
}

// A Tunavox's panel on floor 0 at column 4.
struct TunavoxPanelTest : ::testing::Test, FactoryPanelHarness<Panel>
{
    // The fixture owns the model and the panel only works on it, so a test can still read
    // parameters after closing the panel. Members go before the base classes in destruction, which
    // is why TearDown closes the panel first, while the model still exists.
    std::unique_ptr<ModuleModel> model = createNewModuleModel (1802);

    // A fatal failure in SetUp keeps the test body from running, so the tests use panel without
    // checking it for null.
    void SetUp() override { ASSERT_NE (open (*model, 1802, 0, 4), nullptr); }
    void TearDown() override { close(); }

    // Every parameter's value, in parameter order.
    std::vector<float> parameters() const
    {
        // Tests compare two of these vectors with ==, so a change in the last bit of a single
        // parameter counts as a change.
        std::vector<float> values ((size_t) model->getParameterNum());
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = model->getParameter ((int) i);
        return values;
    }

    // A vertical drag of so many pixels up (250 cover the whole range).
    void dragUp (juce::Component& knob, float pixels)
    {
        // The positions are all measured from the starting point, so the two moves do not add up:
        // the second one goes to the full distance. With 250 pixels for the range, 25 pixels are
        // 0.1 and one step of the key is 250 / 11, about 22.7 pixels.
        const auto start = Mouse::centreOf (knob);
        mouse.press (knob, start);
        mouse.drag (knob, start.translated (0.0f, -pixels / 2.0f));
        mouse.drag (knob, start.translated (0.0f, -pixels));
        // The release is at the point of the last move, so it adds no travel of its own.
        mouse.release (knob, start.translated (0.0f, -pixels));
    }

    void set (int parameter, float value)
    {
        // The model is written directly and the panel then reloads from it, so the widgets show
        // the new value before the test touches them. Without the reload a click or drag could
        // start from the old one.
        model->setParameter (parameter, value);
        panel->loadParameterState();
    }

    int keyButtonsOn() const
    {
        // Counting over all the buttons also catches one that stayed lit when the key moved on;
        // looking at the expected button alone would miss it.
        int on = 0;
        for (const auto& note : panel->noteButtons)
            on += note->getToggleState() ? 1 : 0;
        return on;
    }
};

// An arrow shows frame `frame` of its strip at the frame's size, centred and moved by the offset.
::testing::AssertionResult showsArrow (juce::Component& arrow, const juce::Image& strip, juce::Point<int> offset)
{
    // The expected picture is drawn into an empty image of the button's size and compared pixel by
    // pixel, without tolerance. Integer division drops half pixels: a frame 4 wide in a button 13
    // wide starts at 4, and the offset is added to that.
    const auto shown = snapshot (arrow);
    juce::Image expected (juce::Image::ARGB, arrow.getWidth(), arrow.getHeight(), true);
    {
        // The block ends the graphics context, so that the drawing is complete before the pixels
        // are read.
        juce::Graphics g (expected);
        // Both arrow frames are in one strip, and the frame drawn here is the first, the one at
        // index 0.
        FilmStrip::Strip s (2);
        s.take (strip);
        s.drawAt (g, 0, (arrow.getWidth() - s.frameWidth) / 2 + offset.x, (arrow.getHeight() - s.frameHeight) / 2 + offset.y, 1.0f);
    }
    // Two empty pictures would match perfectly, so the visible pixels are counted and a button
    // that paints nothing fails.
    int drawn = 0;
    for (int y = 0; y < shown.getHeight(); ++y)
        for (int x = 0; x < shown.getWidth(); ++x)
        {
            if (shown.getPixelAt (x, y) != expected.getPixelAt (x, y))
                return ::testing::AssertionFailure() << "differs at " << x << ", " << y;
            drawn += shown.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
        }
    if (drawn == 0)
        return ::testing::AssertionFailure() << "draws nothing";
    return ::testing::AssertionSuccess();
}
} // namespace

// JUCE paints children in their index order, the later ones in front, and looks for the one under
// the mouse from the front. The order checked here is therefore behaviour: the pop-over has to
// come last to cover the controls.
TEST_F (TunavoxPanelTest, ChildrenAsOneTableOfBounds)
{
    using namespace ButtonBinImg;
    using namespace KnobBinImg;
    // The panel takes its size from the background picture, and the fixed 200 by 244 is checked as
    // well, so that a replaced picture of another size is noticed here and not in the child
    // positions.
    const auto face = picture (FxBackgroundBinImg::bg_fx_pitchshift_tunavox_png, FxBackgroundBinImg::bg_fx_pitchshift_tunavox_pngSize);
    EXPECT_EQ (face.getBounds(), juce::Rectangle<int> (0, 0, 200, 244));
    EXPECT_EQ (panel->getLocalBounds(), face.getBounds());
    EXPECT_EQ (panel->getModuleId(), 1802);
    EXPECT_EQ (panel->getName(), "Tunavox Smart Harmony");
    // Calling paint directly leaves the children out. Two of the sample points lie under widgets,
    // (18, 81) under the key knob and (100, 64) under the scale window, and would show those
    // instead of the face in a snapshot of the whole panel.
    juce::Image painted (juce::Image::ARGB, 200, 244, true);
    {
        juce::Graphics g (painted);
        panel->paint (g);
    }
    for (const auto& at : { juce::Point<int> (100, 210), juce::Point<int> (18, 81), juce::Point<int> (100, 64) })
        EXPECT_EQ (painted.getPixelAt (at.x, at.y), face.getPixelAt (at.x, at.y)) << at.toString();

    // In the order of construction, over the live switch overlay; the
    // pop-over last, hidden.
    std::vector<floorviewtest::ChildLayout> layout { { "liveSwitchEditor_", {}, false },
                                                     { "OnBypass", { 167, 7, 28, 28 } },
                                                     { "Key", { 9, 44, 40, 48 } } };
    // The note buttons carry the same name as the key knob, and notePlaces gives just their
    // corners. The twelve of them take the indices 3 to 14, which puts the scale knob at 15.
    for (const auto& place : Panel::notePlaces)
        layout.push_back ({ "Key", { place.x, place.y, 8, 8 } });
    // The first row spells out its type so that the braced list gets an element type; the other
    // rows convert to it. The arrows sit flush with what they move: the scale window spans 68 to
    // 132, the right arrow starts at 132 and the left one ends at 55 + 13 = 68.
    for (const floorviewtest::ChildLayout& row :
         { floorviewtest::ChildLayout { "Scale", { 68, 58, 64, 12 } }, { "", { 132, 53, 13, 22 } }, { "", { 55, 53, 13, 22 } },
           { "DryLevel", { 9, 106, 40, 48 } }, { "Harmony1Level", { 56, 106, 40, 48 } }, { "Harmony2Level", { 104, 106, 40, 48 } },
           { "LowpassFreq", { 151, 44, 40, 48 } }, { "Level", { 151, 106, 40, 48 } }, { "Harmony1Note", { 60, 84, 26, 11 } },
           { "Harmony2Note", { 107, 84, 26, 11 } }, { "", { 86, 79, 12, 11 } }, { "", { 133, 79, 12, 11 } },
           { "", { 86, 90, 12, 11 } }, { "", { 133, 90, 12, 11 } }, { "prefButton_", { 8, 8, 17, 17 } },
           { "settingComponent_", { 0, 0, 200, 244 }, false } })
        layout.push_back (row);
    // Names and places alone cannot tell which member sits at an index, since several children
    // share a name. The address checks that follow tie chosen indices to their members.
    floorviewtest::expectChildLayout (*panel, layout);
    EXPECT_EQ (panel->getChildComponent (1), &panel->powerButton);
    EXPECT_EQ (panel->getChildComponent (2), &panel->keyKnob);
    EXPECT_EQ (panel->getChildComponent (15), &panel->scaleKnob);
    EXPECT_EQ (panel->getChildComponent (16), &panel->scaleRight);
    EXPECT_EQ (panel->getChildComponent (17), &panel->scaleLeft);
    EXPECT_EQ (panel->getChildComponent (27), &panel->harmony1Down);
    EXPECT_EQ (panel->getChildComponent (30), &panel->settings);

    // Their pictures and the frames a default state shows.
    const auto scallop = picture (knob_blackscallop_4048_101_png, knob_blackscallop_4048_101_pngSize);
    // One strip of 17 frames serves both interval windows, one frame for each interval.
    const auto windows = picture (knob_tunavox_2611_17_png, knob_tunavox_2611_17_pngSize);
    // The last numbers of a row are the frames in the strip and the frame shown. With 101 frames a
    // value v shows frame 100 x v, so 0.5 shows 50, the low-pass at 1 shows 100 and the second
    // harmony's level, 0 by default, shows 0. The interval windows show 0.5 x 16 = 8, Unison.
    fx_test::expectChildren ({
        { &panel->powerButton, true, "OnBypass", { 167, 7, 28, 28 }, picture (button_on_blackred_2828_2_png, button_on_blackred_2828_2_pngSize), 2, 1, true },
        { &panel->keyKnob, true, "Key", { 9, 44, 40, 48 }, picture (knob_blackscallop_4048_12_png, knob_blackscallop_4048_12_pngSize), 12, 0, true },
        { &panel->scaleKnob, true, "Scale", { 68, 58, 64, 12 }, picture (knob_tunavox_6412_18_png, knob_tunavox_6412_18_pngSize), 18, 0, true },
        { &panel->dryLevelKnob, true, "DryLevel", { 9, 106, 40, 48 }, scallop, 101, 50, true },
        { &panel->harmony1LevelKnob, true, "Harmony1Level", { 56, 106, 40, 48 }, scallop, 101, 50, true },
        { &panel->harmony2LevelKnob, true, "Harmony2Level", { 104, 106, 40, 48 }, scallop, 101, 0, true },
        { &panel->lowpassKnob, true, "LowpassFreq", { 151, 44, 40, 48 }, scallop, 101, 100, true },
        { &panel->levelKnob, true, "Level", { 151, 106, 40, 48 }, scallop, 101, 50, true },
        { &panel->harmony1NoteKnob, true, "Harmony1Note", { 60, 84, 26, 11 }, windows, 17, 8, true },
        { &panel->harmony2NoteKnob, true, "Harmony2Note", { 107, 84, 26, 11 }, windows, 17, 8, true },
        { &panel->prefButton, true, "prefButton_", { 8, 8, 17, 17 }, picture (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize), 3, 0, true },
    });
    // The note buttons draw nothing, fire on the press and never toggle.
    for (const auto& note : panel->noteButtons)
    {
        // As a click does not toggle these buttons, the toggle states that later tests read were
        // set by the panel from the key and are not a side effect of the mouse.
        EXPECT_EQ (note->getImageHeight(), 0);
        EXPECT_TRUE (note->getTriggeredOnMouseDown());
        EXPECT_FALSE (note->getClickingTogglesState());
        EXPECT_EQ (snapshot (*note).getPixelAt (4, 4).getAlpha(), 0);
    }
    const auto left = picture (button_left_arrow_white_0406_2_png, button_left_arrow_white_0406_2_pngSize);
    const auto right = picture (button_right_arrow_white_0406_2_png, button_right_arrow_white_0406_2_pngSize);
    const auto up = picture (button_up_arrow_white_0604_2_png, button_up_arrow_white_0604_2_pngSize);
    const auto down = picture (button_down_arrow_white_0604_2_png, button_down_arrow_white_0604_2_pngSize);
    // Two frames share these 4 by 12 pixels, so showsArrow has to find the frame size through the
    // strip and must not centre the whole picture.
    EXPECT_EQ (left.getBounds(), juce::Rectangle<int> (0, 0, 4, 12));
    // The offsets are part of the look: the left arrow sits one pixel to the right of the centre,
    // the up arrows two pixels below it and the down arrows one above, since y grows downwards.
    EXPECT_TRUE (showsArrow (panel->scaleRight, right, { 0, 0 }));
    EXPECT_TRUE (showsArrow (panel->scaleLeft, left, { 1, 0 }));
    EXPECT_TRUE (showsArrow (panel->harmony1Up, up, { 0, 2 }));
    EXPECT_TRUE (showsArrow (panel->harmony2Up, up, { 0, 2 }));
    EXPECT_TRUE (showsArrow (panel->harmony1Down, down, { 0, -1 }));
    EXPECT_TRUE (showsArrow (panel->harmony2Down, down, { 0, -1 }));
    // Building the panel and painting it must leave no entry in the history.
    EXPECT_TRUE (sent().isEmpty());
}

// No wheel on any knob; while dragged, the key and the value knobs show
// their bubble, the windows (which show their own text) none.
TEST_F (TunavoxPanelTest, BubblesOnTheKeyAndTheValueKnobsNotOnTheWindows)
{
    // One row for each knob, so that a knob that gains or loses its bubble is reported under its
    // own name.
    const struct
    {
        juce::Slider* knob;
        bool bubble;
    } knobs[] { { &panel->keyKnob, true },           { &panel->scaleKnob, false },         { &panel->dryLevelKnob, true },
                { &panel->harmony1LevelKnob, true }, { &panel->harmony2LevelKnob, true }, { &panel->lowpassKnob, true },
                { &panel->levelKnob, true },         { &panel->harmony1NoteKnob, false },  { &panel->harmony2NoteKnob, false } };
    for (const auto& k : knobs)
    {
        SCOPED_TRACE (k.knob->getName());
        EXPECT_FALSE (k.knob->isScrollWheelEnabled());
        const auto start = Mouse::centreOf (*k.knob);
        mouse.press (*k.knob, start);
        mouse.drag (*k.knob, start.translated (0.0f, -30.0f));
        // Asked while the button is still down, because the bubble belongs to the drag and may be
        // gone after the release.
        EXPECT_EQ (k.knob->getCurrentPopupDisplay() != nullptr, k.bubble);
        mouse.release (*k.knob, start.translated (0.0f, -30.0f));
    }
}

// The children come in three blocks whose indices the loops below build on: labels at 0 to 10,
// knobs at 11 to 16 and switches at 17 to 19.
TEST_F (TunavoxPanelTest, ThePopOversChildrenAndItsColumnFrames)
{
    auto& popOver = panel->settings;
    EXPECT_EQ (popOver.getName(), "settingComponent_");
    EXPECT_FALSE (popOver.isVisible());
    EXPECT_EQ (panel->getChildComponent (panel->getNumChildComponents() - 1), &popOver);

    const struct
    {
        const char* name;
        const char* text;
        juce::Rectangle<int> bounds;
    } labels[] {
        { "dryLabel_", "DRY", { 6, 40, 60, 20 } },
        { "harmony1Label_", "H 1", { 70, 40, 60, 20 } },
        { "harmony2Label_", "H 2", { 134, 40, 60, 20 } },
        { "dryPanningLabel_", "PANNING", { 6, 80, 60, 20 } },
        { "harmony1PanningLabel_", "PANNING", { 70, 80, 60, 20 } },
        { "harmony2PanningLabel_", "PANNING", { 134, 80, 60, 20 } },
        { "referenceFrequencyLabel_", "REF.\nFREQ.", { 6, 125, 60, 35 } },
        { "harmony1DelayLabel_", "DELAY", { 70, 125, 60, 20 } },
        { "harmony2DelayLabel_", "DELAY", { 134, 125, 60, 20 } },
        { "lowPassDryInLabel_", "LPF\nDRY IN", { 6, 185, 60, 35 } },
        // Inside the pop-over, centred under the link switch.
        { "linkLabel_", "LR PITCH\nTRACKER\nLINK", { 128, 190, 72, 40 } },
    };
    // 11 labels, 6 knobs and 3 switches. This is fatal so that the loops do not go on to look up
    // children that are not there.
    ASSERT_EQ (popOver.getNumChildComponents(), 20);
    for (int i = 0; i < 11; ++i)
    {
        const auto& row = labels[i];
        SCOPED_TRACE (row.name);
        // A null here means that another kind of child sits at this index; the assertion stops the
        // test before the label is used.
        auto* label = dynamic_cast<juce::Label*> (popOver.getChildComponent (i));
        ASSERT_NE (label, nullptr);
        EXPECT_EQ (label->getName(), row.name);
        EXPECT_EQ (label->getText(), row.text);
        EXPECT_EQ (label->getBounds(), row.bounds);
        EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colours::white);
        EXPECT_EQ (label->getJustificationType(), juce::Justification::centred);
    }

    // The knobs: their classes, names, places, resets (the defaults), texts.
    const auto strip = picture (KnobBinImg::knob_fxsetting_4040_101_png, KnobBinImg::knob_fxsetting_4040_101_pngSize);
    // A class cannot be stored in a table, so each row does its own cast and keeps the result as a
    // flag. The text at 0.5 then tells the classes apart by what they show: half of 1000 ms is
    // "500.00 ms", and the middle of the reference knob is 440 Hz.
    const struct
    {
        Knob knob;
        bool rightClass;
        const char* name;
        juce::Rectangle<int> bounds;
        double reset;
        const char* textAtHalf;
    } knobs[] {
        { Knob::dryPanning, dynamic_cast<TolvexKnobLR*> (&popOver.getKnob (Knob::dryPanning)) != nullptr, "DryPanning",
          { 26, 60, 20, 20 }, 0.5, "L = 50.00%, R = 50.00%" },
        { Knob::harmony1Panning, dynamic_cast<TolvexKnobLR*> (&popOver.getKnob (Knob::harmony1Panning)) != nullptr,
          "Harmony1Panning", { 90, 60, 20, 20 }, 0.5, "L = 50.00%, R = 50.00%" },
        { Knob::harmony2Panning, dynamic_cast<TolvexKnobLR*> (&popOver.getKnob (Knob::harmony2Panning)) != nullptr,
          "Harmony2Panning", { 154, 60, 20, 20 }, 0.5, "L = 50.00%, R = 50.00%" },
        { Knob::referenceFrequency,
          dynamic_cast<TolvexReferenceFrequencyKnob*> (&popOver.getKnob (Knob::referenceFrequency)) != nullptr,
          "ReferenceFrequency", { 26, 105, 20, 20 }, 0.5, "440.00 hz" },
        { Knob::harmony1Delay, dynamic_cast<TolvexDelay1000MSKnob*> (&popOver.getKnob (Knob::harmony1Delay)) != nullptr,
          "Harmony1Delay", { 90, 105, 20, 20 }, 0.0, "500.00 ms" },
        { Knob::harmony2Delay, dynamic_cast<TolvexDelay1000MSKnob*> (&popOver.getKnob (Knob::harmony2Delay)) != nullptr,
          "Harmony2Delay", { 154, 105, 20, 20 }, 0.0, "500.00 ms" },
    };
    for (int k = 0; k < 6; ++k)
    {
        const auto& row = knobs[k];
        SCOPED_TRACE (row.name);
        auto& knob = popOver.getKnob (row.knob);
        // The knobs follow the 11 labels directly, so row k is child 11 + k, and the rows must
        // keep the order in which the pop-over adds them.
        EXPECT_EQ (popOver.getChildComponent (11 + k), &knob);
        EXPECT_TRUE (row.rightClass);
        EXPECT_EQ (knob.getName(), row.name);
        EXPECT_EQ (knob.getBounds(), row.bounds);
        EXPECT_FALSE (knob.isScrollWheelEnabled());
        EXPECT_EQ (knob.getDoubleClickReturnValue(), row.reset);
        EXPECT_EQ (knob.getTextFromValue (0.5), row.textAtHalf);
        // In a fresh state the knobs stand at their defaults, which here equal the resets, so the
        // reset also gives the frame: 0.5 shows frame 50 and 0.0 shows frame 0.
        EXPECT_TRUE (fx_test::showsFrame (knob, strip, 101, (int) std::lround (100 * row.reset)));
    }
    const auto switches = picture (ButtonBinImg::button_fxsetting_1818_2_png, ButtonBinImg::button_fxsetting_1818_2_pngSize);
    EXPECT_EQ (popOver.getChildComponent (17), &popOver.getLowpassDryInSwitch());
    EXPECT_EQ (popOver.getChildComponent (18), &popOver.getLinkSwitch());
    // Frame 0 is the low-pass switch off, frame 1 the link switch on, which are their defaults.
    // The close switch lies at 8, 8 with 17 by 17 pixels, exactly where the panel has its own
    // button for opening.
    fx_test::expectChildren ({
        { &popOver.getLowpassDryInSwitch(), true, "LowpassDryIn", { 26, 165, 20, 20 }, switches, 2, 0, true },
        { &popOver.getLinkSwitch(), true, "LinkOn", { 154, 165, 20, 20 }, switches, 2, 1, true },
        { &popOver.getCloseSwitch(), popOver.getChildComponent (19) == &popOver.getCloseSwitch(), "closeSwitch_",
          { 8, 8, 17, 17 }, picture (ButtonBinImg::button_prefs_1751_3_png, ButtonBinImg::button_prefs_1751_3_pngSize), 3, 2, true },
    });
    EXPECT_FALSE (popOver.getCloseSwitch().getClickingTogglesState());

    // The dark cover over the panel's face (never its controls), the outline
    // and a white frame around each voice's column.
    popOver.setVisible (true);
    // The snapshot takes the pop-over alone, so the face seen through the cover has to be painted
    // by the pop-over itself; nothing of the panel behind it can get into this image.
    const auto image = snapshot (popOver);
    const auto face = picture (FxBackgroundBinImg::bg_fx_pitchshift_tunavox_png, FxBackgroundBinImg::bg_fx_pitchshift_tunavox_pngSize);
    // Black at 0.75 leaves a quarter of each colour channel, so 200 becomes 50. The comparison
    // allows for rounding in the blend.
    EXPECT_TRUE (coloursNear (image.getPixelAt (100, 175),
                              face.getPixelAt (100, 175).overlaidWith (juce::Colours::black.withAlpha (0.75f))));
    // The cover leaves at most about 64, or 0x40, of a channel even where the face is white. A red
    // above 0x80 can therefore only come from the frame, and a dark pixel three away shows that it
    // is a thin line and not a filled area.
    for (const auto& column : TunavoxModuleSettingComponent::voiceColumns)
    {
        EXPECT_EQ (column.getWidth(), 60);
        EXPECT_EQ (column.getHeight(), 106);
        const int x = column.getX(), bottom = column.getBottom();
        EXPECT_GT (image.getPixelAt (x, 100).getRed(), 0x80) << "left edge at " << x;
        EXPECT_LT (image.getPixelAt (x + 3, 100).getRed(), 0x40);
        // getBottom() is the row just after the rectangle, and the frame is expected to reach it.
        // x + 30 is the middle of the 60 pixel wide column, away from the corners.
        EXPECT_GT (image.getPixelAt (x + 30, bottom).getRed(), 0x80) << "bottom edge";
        EXPECT_LT (image.getPixelAt (x + 30, bottom + 3).getRed(), 0x40);
    }
    // The columns start at the x of the "H 1" and "H 2" labels, 70 and 134; the dry column at 6
    // has no frame.
    EXPECT_EQ (TunavoxModuleSettingComponent::voiceColumns[0].getX(), 70);
    EXPECT_EQ (TunavoxModuleSettingComponent::voiceColumns[1].getX(), 134);
}

// The knobs' texts by index; the octaves of the interval knob have their blank.
TEST_F (TunavoxPanelTest, TheIndexKnobsTexts)
{
    // The cases hold references to the panel's own knobs, and the number of texts decides how many
    // positions are expected.
    const struct
    {
        TolvexIndexKnob& knob;
        std::vector<const char*> texts;
    } cases[] {
        { panel->keyKnob, { std::begin (keys), std::end (keys) } },
        { panel->scaleKnob, { std::begin (scales), std::end (scales) } },
        { panel->harmony1NoteKnob, { std::begin (intervals), std::end (intervals) } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.knob.getName());
        // A knob with n texts has n - 1 steps: 11 for the key, 17 for the scale, 16 for the
        // intervals.
        const int steps = (int) c.texts.size() - 1;
        EXPECT_EQ (c.knob.getRow().steps, steps);
        for (int i = 0; i <= steps; ++i)
            EXPECT_EQ (c.knob.getTextFromValue ((double) i / steps), c.texts[(size_t) i]) << i;
        // Asks just past the end: for the key this is 11.6 in index units, nearer to 12 than to
        // the last index, 11.
        EXPECT_EQ (c.knob.getTextFromValue ((steps + 0.6) / steps), "");
    }
    // Single-precision intervals: 12, 18 and 17 positions.
    EXPECT_EQ (panel->keyKnob.getInterval(), (double) 0.090909f);
    // The cast keeps the rounding of the float, so the comparison is exact. Seventeen such
    // intervals make about 0.9999995 and not 1, which is why positions found by adding intervals
    // fall slightly short of whole indices.
    EXPECT_EQ (panel->scaleKnob.getInterval(), (double) 0.0588235f);
    // 1 / 16 has an exact binary form, so no cast is needed here.
    EXPECT_EQ (panel->harmony2NoteKnob.getInterval(), 0.0625);
}

// Every one-step drag reports numbers that the module's reader, as an undo
// entry is read, turns back into the two indices: the texts are whatever
// the single-precision steps give ("4.99999" for the key's 5).
TEST_F (TunavoxPanelTest, DragReportsReadBackToTheirIndices)
{
    // A second model does the reading, so that checking a report cannot move the parameter that
    // the panel is working on.
    Model reader;
    // The casts give the list one element type whatever the classes of the three knobs are.
    for (auto* knob : { static_cast<TolvexIndexKnob*> (&panel->keyKnob), static_cast<TolvexIndexKnob*> (&panel->scaleKnob),
                        static_cast<TolvexIndexKnob*> (&panel->harmony2NoteKnob) })
    {
        const auto name = knob->getName();
        SCOPED_TRACE (name);
        const int steps = knob->getRow().steps;
        const int parameter = TunavoxParameters::table.indexOf (name.toStdString());
        // Stops below steps because each round drags one step up, and there is none above the last
        // index.
        for (int i = 0; i < steps; ++i)
        {
            // The synchronous notification brings the start value into the model before the drag
            // begins.
            knob->setValue (i * knob->getInterval(), juce::sendNotificationSync);
            // Throws away anything that setting the start value has sent, so that the count below
            // covers the drag alone.
            sent();
            // One step of the knob: 22.7 pixels with 11 steps, 15.6 with 16.
            dragUp (*knob, 250.0f / (float) steps);
            const auto reports = sent();
            // The drag consists of two moves, yet it must make one entry, from the value at the
            // press to the value at the release. The check is fatal because the report is indexed
            // next.
            ASSERT_EQ (reports.size(), 1) << i;
            EXPECT_TRUE (reports[0].startsWith (wrap + "ParamChanged:TolvexKnob paramName:" + name + " oldValue:")) << reports[0];
            const auto oldValue = field (reports[0], " oldValue:", " curValue:");
            const auto newValue = field (reports[0], " curValue:", nullptr);
            // Checks the live parameter first; the lines after it check that the history texts
            // lead to the same two indices.
            EXPECT_EQ (playedIndex (model->getParameter (parameter), steps), i + 1);
            EXPECT_EQ (playedIndex (readBack (reader, name.toRawUTF8(), oldValue), steps), i) << oldValue;
            EXPECT_EQ (playedIndex (readBack (reader, name.toRawUTF8(), newValue), steps), i + 1) << newValue;
            // nearestStep takes the number of positions, hence steps + 1, and has to agree with
            // the rounding in playedIndex, or the panel would show another index than the one
            // played.
            EXPECT_EQ (ModulePanel::nearestStep (readBack (reader, name.toRawUTF8(), newValue), steps + 1), i + 1);
        }
    }
    EXPECT_EQ (menus.count(), 0) << "drags open no list";
}

TEST_F (TunavoxPanelTest, DraggingTheScaleFromDorianToLydian)
{
    // Starts at Dorian, index 1. Two steps of 250 / 17 pixels are about 29.4 pixels and end at
    // index 3, Lydian.
    set (P::scale, 1.0f / 17.0f);
    dragUp (panel->scaleKnob, 2.0f * 250.0f / 17.0f);
    EXPECT_EQ (playedIndex (model->getParameter (P::scale), 17), 3);
    // The report counts in indices and not in the parameter's 0 to 1: the move from 1 / 17 to 3 /
    // 17 is written as 1.00000 and 3.00000.
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexKnob paramName:Scale oldValue:1.00000 curValue:3.00000"));
}

// The scale list in index order, the interval list from "+1Oct" down (no
// blank in the list), the current one ticked; the key knob has none.
TEST_F (TunavoxPanelTest, TheClickListsOfTheScaleAndTheIntervals)
{
    // Index 4, Mixolydian, is to be the ticked row.
    set (P::scale, 4.0f / 17.0f);
    mouse.click (panel->scaleKnob);
    ASSERT_EQ (menus.count(), 1);
    auto items = menus.items();
    // Fatal, because the loop indexes the rows without a further check.
    ASSERT_EQ (items.size(), 18u);
    for (int i = 0; i < 18; ++i)
    {
        // The ids are one above the index, since 0 is the answer of a menu closed without a
        // choice.
        EXPECT_EQ (items[(size_t) i].id, i + 1);
        EXPECT_EQ (items[(size_t) i].text, scales[i]);
        EXPECT_TRUE (items[(size_t) i].enabled);
        EXPECT_EQ (items[(size_t) i].ticked, i == 4) << i;
    }
    EXPECT_EQ (menus.lastOptions().getTargetComponent(), &panel->scaleKnob);
    // Answers the open list with 0, a dismissal, before the next one is opened.
    menus.choose (0);

    // Index 10, "+3rd", which has the id 11.
    set (P::harmony1Note, 10.0f / 16.0f);
    mouse.click (panel->harmony1NoteKnob);
    ASSERT_EQ (menus.count(), 2);
    items = menus.items();
    ASSERT_EQ (items.size(), 17u);
    const char* const fromTop[] { "+1Oct", "+8th", "+7th", "+6th", "+5th", "+4th", "+3rd", "+2nd", "Unison",
                                  "-2nd",  "-3rd", "-4th", "-5th", "-6th", "-7th", "-8th", "-1Oct" };
    for (int k = 0; k < 17; ++k)
    {
        // The list runs downwards but the ids still follow the index: row 0 is index 16 with id
        // 17, and row 6, "+3rd", is index 10 with id 11. Taking the row number as the index would
        // pick the mirrored interval.
        EXPECT_EQ (items[(size_t) k].id, 17 - k);
        EXPECT_EQ (items[(size_t) k].text, fromTop[k]);
        EXPECT_EQ (items[(size_t) k].ticked, items[(size_t) k].id == 11) << k;
    }
    menus.choose (0);

    mouse.click (panel->keyKnob);
    // The count runs over the whole test, so staying at 2 means that this click added no list.
    EXPECT_EQ (menus.count(), 2) << "the key knob never opens a list";
    EXPECT_TRUE (sent().isEmpty());
}

// The current choice sets the knob and sends nothing; another one writes the
// parameter and reports in index units; dismissed, nothing.
TEST_F (TunavoxPanelTest, ChoicesFromTheLists)
{
    set (P::scale, 1.0f / 17.0f);
    // Taken before the first choice and compared after the second, so it covers both: choosing the
    // current scale and dismissing the list must each leave every value bit for bit as it was.
    const auto before = parameters();
    mouse.click (panel->scaleKnob);
    // Id 2 is index 1, the Dorian that is already set.
    menus.choose (2);
    EXPECT_EQ (playedIndex (model->getParameter (P::scale), 17), 1);
    EXPECT_TRUE (sent().isEmpty());

    mouse.click (panel->scaleKnob);
    menus.choose (0);
    EXPECT_EQ (parameters(), before);
    EXPECT_TRUE (sent().isEmpty());

    mouse.click (panel->scaleKnob);
    // Id 4 is index 3, so the scale goes from Dorian to Lydian and the report reads 1 to 3.
    menus.choose (4);
    EXPECT_EQ (playedIndex (model->getParameter (P::scale), 17), 3);
    EXPECT_EQ (panel->scaleKnob.currentIndex(), 3);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexKnob paramName:Scale oldValue:1.00000 curValue:3.00000"));

    set (P::harmony2Note, 0.0f);
    mouse.click (panel->harmony2NoteKnob);
    // Id 9 is index 8, and 8 / 16 is exactly 0.5, so the value can be compared without a
    // tolerance.
    menus.choose (9);
    EXPECT_EQ (model->getParameter (P::harmony2Note), 0.5f) << "Unison";
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexKnob paramName:Harmony2Note oldValue:0.00000 curValue:8.00000"));
}

// The list is answered asynchronously and can outlast its panel. The answer must then find nothing
// to act on; id 5 would otherwise have set the scale to index 4. The model belongs to the fixture
// and can still be asked, and TearDown calls close() a second time on the closed panel.
TEST_F (TunavoxPanelTest, AListAnsweredAfterThePanelIsGoneDoesNothing)
{
    mouse.click (panel->scaleKnob);
    ASSERT_EQ (menus.count(), 1);
    close();
    menus.choose (5);
    EXPECT_EQ (model->getParameter (P::scale), 0.0f);
}

// The note buttons: the current key does nothing; another one writes Key =
// i / 11, turns the knob, lights its button alone and reports the key's
// indices as whole numbers.
TEST_F (TunavoxPanelTest, TheNoteButtonsSelectAKeyAtOnce)
{
    // A fresh state is in C, so the first button stands for the current key.
    mouse.click (*panel->noteButtons[0]);
    EXPECT_EQ (model->getParameter (P::key), 0.0f);
    EXPECT_TRUE (sent().isEmpty());
    int previous = 0;
    // The order goes up and down and touches both ends, 0 and 11. It finishes on 9 so that the
    // drag below has a step left to go.
    for (int i : { 7, 1, 11, 6, 0, 9 })
    {
        SCOPED_TRACE (keys[i]);
        mouse.click (*panel->noteButtons[(size_t) i]);
        // Exact equality holds because the expected value is the same single-precision division
        // that the button is to write.
        EXPECT_EQ (model->getParameter (P::key), (float) i / 11.0f);
        EXPECT_EQ (panel->keyKnob.currentIndex(), i);
        EXPECT_EQ (panel->keyKnob.getTextFromValue (panel->keyKnob.getValue()), keys[i]);
        EXPECT_TRUE (panel->noteButtons[(size_t) i]->getToggleState());
        EXPECT_EQ (keyButtonsOn(), 1);
        // Unlike the drags and the arrows, which write five decimals, these reports read
        // "oldValue:0 curValue:7". The old value is the previous button's index.
        EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexKnob paramName:Key oldValue:" + juce::String (previous)
                                              + " curValue:" + juce::String (i)));
        previous = i;
    }
    // A drag of the knob moves the lit button with it.
    dragUp (panel->keyKnob, 250.0f / 11.0f);
    EXPECT_TRUE (panel->noteButtons[10]->getToggleState());
    EXPECT_EQ (keyButtonsOn(), 1);
    EXPECT_EQ (menus.count(), 0);
}

TEST_F (TunavoxPanelTest, AfterLoadingAStateExactlyOneNoteButtonIsOn)
{
    // The second value is off by 0.01 x 11 = 0.11 of an index, which rounds back to k. For k = 11
    // it is 1.01, above the range, and the last button must still light.
    for (int k = 0; k < 12; ++k)
    {
        // As a state stores it, and a hair off it.
        for (const float value : { (float) k / 11.0f, (float) k / 11.0f + 0.01f })
        {
            set (P::key, value);
            EXPECT_EQ (keyButtonsOn(), 1) << value;
            EXPECT_TRUE (panel->noteButtons[(size_t) k]->getToggleState()) << value;
        }
    }
}

// The arrows step by one index and stop at both ends: there they rewrite the
// parameter onto its index and send nothing; they never wrap.
TEST_F (TunavoxPanelTest, TheArrowsStepAndStopAtTheEnds)
{
    // Each row sets its own start, so the rows do not depend on each other. The ones without a
    // report begin a hair inside an end.
    const struct
    {
        const char* what;
        juce::Button& arrow;
        int parameter, steps;
        float from;
        int to;
        const char* report;
    } cases[] {
        { "up from Unison", panel->harmony1Up, P::harmony1Note, 16, 0.5f, 9,
          "TolvexKnob paramName:Harmony1Note oldValue:8.00000 curValue:9.00000" },
        { "down from Unison", panel->harmony2Down, P::harmony2Note, 16, 0.5f, 7,
          "TolvexKnob paramName:Harmony2Note oldValue:8.00000 curValue:7.00000" },
        { "right from Lydian", panel->scaleRight, P::scale, 17, 3.0f / 17.0f, 4,
          "TolvexKnob paramName:Scale oldValue:3.00000 curValue:4.00000" },
        { "left from Lydian", panel->scaleLeft, P::scale, 17, 3.0f / 17.0f, 2,
          "TolvexKnob paramName:Scale oldValue:3.00000 curValue:2.00000" },
        { "right at Dim Halftone", panel->scaleRight, P::scale, 17, 0.99999f, 17, nullptr },
        { "left at Ionian", panel->scaleLeft, P::scale, 17, 0.00001f, 0, nullptr },
        { "up at +1 Oct", panel->harmony2Up, P::harmony2Note, 16, 0.99999f, 16, nullptr },
        { "down at -1 Oct", panel->harmony1Down, P::harmony1Note, 16, 0.00001f, 0, nullptr },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        set (c.parameter, c.from);
        mouse.click (c.arrow);
        // At the ends this shows the rewrite: 0.99999 plays index 17 already, and after the click
        // the parameter is exactly 17 / 17 = 1. Likewise 0.00001 becomes 0.
        EXPECT_EQ (model->getParameter (c.parameter), (float) c.to / (float) c.steps);
        EXPECT_EQ (sent(), c.report != nullptr ? juce::StringArray (wrap + "ParamChanged:" + c.report) : juce::StringArray());
    }
    // The last scale row and the last row for the first harmony both end at index 0, and the knobs
    // must show that as well as the model.
    EXPECT_EQ (panel->scaleKnob.currentIndex(), 0);
    EXPECT_EQ (panel->harmony1NoteKnob.currentIndex(), 0);
}

// Resets: level 2 returns to the middle (its default is 0), the others to
// their defaults.
TEST_F (TunavoxPanelTest, DoubleClicksReturnTheKnobsToTheirResets)
{
    const struct
    {
        juce::Slider& knob;
        int parameter;
        float reset;
    } cases[] { { panel->harmony2LevelKnob, P::harmony2Level, 0.5f }, { panel->dryLevelKnob, P::dryLevel, 0.5f },
                { panel->lowpassKnob, P::lowpassFreq, 1.0f },         { panel->keyKnob, P::key, 0.0f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.knob.getName());
        // A start that differs from all four resets, so that each double click has something to
        // change.
        c.knob.setValue (0.2, juce::sendNotificationSync);
        // Makes the value just set the old value of the next report. The delay knob in the
        // pop-over test shows the effect: after the same call its report begins at 0.30000.
        static_cast<ReportingSlider&> (c.knob).setCurrentHistoryValue();
        mouse.doubleClick (c.knob);
        EXPECT_EQ (model->getParameter (c.parameter), c.reset);
        // A double click is two presses but has to give one entry in the history.
        EXPECT_EQ (sent().size(), 1);
    }
}

// Opening and closing the pop-over changes nothing; its knobs and switches
// write and report their parameters.
TEST_F (TunavoxPanelTest, ThePopOverOpensAndClosesAtOneSpotAndItsWidgetsEdit)
{
    // Compared after the pop-over was opened and closed, to show that neither click touched a
    // parameter.
    const auto before = parameters();
    mouse.click (panel->prefButton);
    EXPECT_TRUE (panel->settings.isVisible());
    // The button opens the pop-over without staying lit; whether the pop-over is open is seen from
    // its visibility.
    EXPECT_FALSE (panel->prefButton.getToggleState());
    mouse.click (panel->settings.getCloseSwitch());
    EXPECT_FALSE (panel->settings.isVisible());
    EXPECT_EQ (parameters(), before);
    EXPECT_TRUE (sent().isEmpty());

    // Opened again, since the widgets edited below are inside it.
    mouse.click (panel->prefButton);
    auto& pan = panel->settings.getKnob (Knob::harmony1Panning);
    // 25 of 250 pixels are 0.1 of the range, so the middle position goes to 0.6.
    dragUp (pan, 25.0f);
    EXPECT_FLOAT_EQ (model->getParameter (P::harmony1Panning), 0.6f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexKnob paramName:Harmony1Panning oldValue:0.50000 curValue:0.60000"));
    // The link is on by default, so the first click turns it off. Switches report the words true
    // and false and not numbers.
    mouse.click (panel->settings.getLinkSwitch());
    EXPECT_EQ (model->getParameter (P::linkOn), 0.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:Tolvex2StateButton paramName:LinkOn oldValue:true curValue:false"));
    mouse.click (panel->settings.getLowpassDryInSwitch());
    EXPECT_EQ (model->getParameter (P::lowpassDryIn), 1.0f);
    EXPECT_EQ (sent().size(), 1);
    auto& delay = panel->settings.getKnob (Knob::harmony2Delay);
    // Set up as in the test of the resets: a start away from 0, made the old value, and then the
    // double click.
    delay.setValue (0.3, juce::sendNotificationSync);
    static_cast<ReportingSlider&> (delay).setCurrentHistoryValue();
    mouse.doubleClick (delay);
    EXPECT_EQ (model->getParameter (P::harmony2Delay), 0.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexKnob paramName:Harmony2Delay oldValue:0.30000 curValue:0.00000"));
}

// While shown, the pop-over takes the whole panel: a press on its background
// drags the module, a right press opens the module menu, and the knobs below
// cannot be reached.
TEST_F (TunavoxPanelTest, ThePopOversBackgroundActsAsThePanels)
{
    mouse.click (panel->prefButton);
    auto& popOver = panel->settings;
    // Samples a level knob, an index window and a note button. What the panel finds at their
    // centres has to be the pop-over or one of its children.
    for (auto* below : std::initializer_list<juce::Component*> { &panel->dryLevelKnob, &panel->scaleKnob, panel->noteButtons[3].get() })
    {
        const auto at = below->getBounds().getCentre();
        auto* hit = panel->getComponentAt (at);
        EXPECT_TRUE (hit == &popOver || popOver.isParentOf (hit)) << below->getName();
    }
    // A spot between the pop-over's widgets. The assertion after it makes sure that it is free,
    // since a press on a knob would edit it and not move the module.
    const juce::Point<float> background (100.0f, 172.0f);
    ASSERT_EQ (popOver.getComponentAt (background.toInt()), &popOver);
    // Empties the log of what opening the pop-over left there.
    log->take();
    mouse.press (popOver, background);
    // A move of 3 pixels and then one of 20; together they are to leave a single mouseDrag entry,
    // followed by the mouseUp.
    mouse.drag (popOver, background.translated (3.0f, 0.0f));
    mouse.drag (popOver, background.translated (20.0f, 0.0f));
    mouse.release (popOver, background.translated (20.0f, 0.0f));
    EXPECT_EQ (log->take(), juce::StringArray ("ModuleViewController mouseDrag", "ModuleViewController mouseUp"));

    mouse.click (popOver, background, juce::ModifierKeys::rightButtonModifier);
    ASSERT_EQ (menus.count(), 1);
    // Looks for the entry "Remove" as the sign of the module's menu, so other entries can change
    // without breaking this test.
    bool removes = false;
    for (const auto& item : menus.items())
        removes = removes || item.text == "Remove";
    EXPECT_TRUE (removes);
    // Dismissing the menu must not close the pop-over with it.
    menus.choose (0);
    EXPECT_TRUE (popOver.isVisible());
}

// The six widgets with a macro menu; the index knobs and the pop-over's
// widgets have none. Automation moves the six when they follow a macro,
// without a report.
TEST_F (TunavoxPanelTest, MacroMenusAndAutomation)
{
    juce::StringArray names;
    for (int i = 1; i <= 20; ++i)
        names.add ("Macro " + juce::String (i));
    panel->setMacroParameterNames (&names);
    const struct
    {
        juce::Component& widget;
        int parameter;
        bool menu;
    } widgets[] { { panel->powerButton, P::onBypass, true },         { panel->dryLevelKnob, P::dryLevel, true },
                  { panel->harmony1LevelKnob, P::harmony1Level, true }, { panel->harmony2LevelKnob, P::harmony2Level, true },
                  { panel->lowpassKnob, P::lowpassFreq, true },      { panel->levelKnob, P::level, true },
                  { panel->keyKnob, P::key, false },                 { panel->scaleKnob, P::scale, false },
                  { panel->harmony1NoteKnob, P::harmony1Note, false } };
    for (const auto& w : widgets)
    {
        SCOPED_TRACE (w.widget.getName());
        // The count before the click; the difference shows whether this widget opened a menu,
        // however many came earlier.
        const int shown = menus.count();
        mouse.rightClick (w.widget);
        ASSERT_EQ (menus.count(), shown + (w.menu ? 1 : 0));
        if (! w.menu)
            continue;
        // The second macro of the widget's kind.
        const auto items = menus.items();
        EXPECT_GT (items.size(), 3u);
        menus.choose (3);
        // The switch and the knobs are offered different macros: the second one is macro 2 for the
        // power button and macro 10 for a level knob.
        const int index = w.parameter == P::onBypass ? 2 : 10;
        EXPECT_EQ (sent(), juce::StringArray (wrap + "MacroParamIndexChanged:MacroParameterIndexMenu paramName:"
                                              + w.widget.getName() + " oldIndex:0 curIndex:" + juce::String (index)));
        EXPECT_EQ (model->getMacroParameterIndex (w.parameter), index);
    }

    // The panning knob gets the same macro as the knobs above, directly in the model. It thus has
    // every reason to move and shows by staying that the pop-over is left out.
    model->setMacroParameterIndex (P::harmony1Panning, 10);
    // Writes the model alone, as automation would, and leaves the panel behind. 0.25 differs from
    // the defaults 0, 0.5 and 1, so a knob that failed to follow is noticed.
    const auto moved = [this] {
        for (int p : { (int) P::onBypass, (int) P::dryLevel, (int) P::harmony1Level, (int) P::harmony2Level,
                       (int) P::lowpassFreq, (int) P::level, (int) P::harmony1Panning })
            model->setParameter (p, p == P::onBypass ? 0.0f : 0.25f);
    };
    moved();
    // The call names macro 10 while the power button is assigned to macro 2, and the button is
    // expected to take its new state from the model all the same.
    panel->setParameterAutomated (10, 0.25f);
    EXPECT_FALSE (panel->powerButton.getToggleState());
    for (auto* knob : std::initializer_list<juce::Slider*> { &panel->dryLevelKnob, &panel->harmony1LevelKnob,
                                                             &panel->harmony2LevelKnob, &panel->lowpassKnob, &panel->levelKnob })
        EXPECT_FLOAT_EQ ((float) knob->getValue(), 0.25f) << knob->getName();
    EXPECT_EQ (panel->settings.getKnob (Knob::harmony1Panning).getValue(), 0.5) << "the pop-over follows no automation";
    EXPECT_TRUE (sent().isEmpty());
}

TEST_F (TunavoxPanelTest, APanelOpenedOnALoadedStateShowsIt)
{
    // In parameter order, one value for each of the P::count parameters; a new parameter needs a
    // value here too. The key, the scale and the intervals are given as fractions so that their
    // indices can be read off: 4, 9, 3 and 13.
    const float values[] { 0.0f, 0.9f, 0.1f, 4.0f / 11.0f, 9.0f / 17.0f, 3.0f / 16.0f, 0.7f, 0.2f, 0.3f,
                           13.0f / 16.0f, 0.6f, 0.8f, 0.4f, 1.0f, 0.35f, 0.45f, 0.0f, 0.65f };
    for (int i = 0; i < P::count; ++i)
        model->setParameter (i, values[i]);
    // Set before the panel is opened, as the panel has to pick up the macro assignment while it is
    // built.
    model->setMacroParameterIndex (P::lowpassFreq, 9);
    // Replaces the panel that SetUp opened on the default state, with the same model behind it.
    ASSERT_NE (open (*model, 1802, 0, 4), nullptr);
    EXPECT_FALSE (panel->powerButton.getToggleState());
    const struct
    {
        juce::Slider& knob;
        int parameter;
    } knobs[] {
        { panel->dryLevelKnob, P::dryLevel },
        { panel->keyKnob, P::key },
        { panel->scaleKnob, P::scale },
        { panel->harmony1NoteKnob, P::harmony1Note },
        { panel->harmony1LevelKnob, P::harmony1Level },
        { panel->harmony2NoteKnob, P::harmony2Note },
        { panel->harmony2LevelKnob, P::harmony2Level },
        { panel->lowpassKnob, P::lowpassFreq },
        { panel->levelKnob, P::level },
        { panel->settings.getKnob (Knob::dryPanning), P::dryPanning },
        { panel->settings.getKnob (Knob::harmony1Panning), P::harmony1Panning },
        { panel->settings.getKnob (Knob::harmony1Delay), P::harmony1Delay },
        { panel->settings.getKnob (Knob::harmony2Panning), P::harmony2Panning },
        { panel->settings.getKnob (Knob::harmony2Delay), P::harmony2Delay },
        { panel->settings.getKnob (Knob::referenceFrequency), P::referenceFrequency },
    };
    // A knob may move a value to its nearest step, which is at most half an interval away. That is
    // the tolerance, different for each knob.
    for (const auto& k : knobs)
        EXPECT_NEAR (k.knob.getValue(), values[k.parameter], 0.5 * k.knob.getInterval()) << k.knob.getName();
    EXPECT_EQ (panel->scaleKnob.currentIndex(), 9);
    EXPECT_EQ (panel->harmony2NoteKnob.currentIndex(), 13);
    EXPECT_TRUE (panel->noteButtons[4]->getToggleState());
    EXPECT_EQ (keyButtonsOn(), 1);
    EXPECT_TRUE (panel->settings.getLowpassDryInSwitch().getToggleState());
    EXPECT_FALSE (panel->settings.getLinkSwitch().getToggleState());
    EXPECT_EQ (panel->lowpassKnob.macroParameterIndex, 9);
    EXPECT_EQ (panel->levelKnob.macroParameterIndex, 0);
    EXPECT_TRUE (sent().isEmpty());
}

// The reports it records: the switches, the knobs (and the arrows' and note
// buttons' steps), the kick buttons and numeric menus; nothing else.
TEST_F (TunavoxPanelTest, RecordsItsOwnReportKindsOnly)
{
    // The texts go in without the wrapper; the panel adds the prefix with its floor and column and
    // "ParamChanged:".
    const char* const recorded[] { "Tolvex2StateButton paramName:LinkOn oldValue:true curValue:false",
                                   "Tolvex2StateKickButton paramName:Scale oldValue:1 curValue:2",
                                   "TolvexKnob paramName:Key oldValue:0 curValue:3",
                                   "PopupMenuNumber paramName:Scale oldValue:1 curValue:2" };
    for (const char* report : recorded)
        panel->actionListenerCallback (report);
    // These two kinds come in after the four recorded ones and must leave no trace in the list,
    // which also checks the order.
    panel->actionListenerCallback ("PopupMenuBool paramName:LinkOn oldValue:false curValue:true");
    panel->actionListenerCallback ("TolvexVerticalSlider paramName:Level oldValue:0.50000 curValue:0.70000");
    juce::StringArray expected;
    for (const char* report : recorded)
        expected.add (wrap + "ParamChanged:" + report);
    EXPECT_EQ (sent(), expected);
}

TEST (TunavoxIcon, ItsRowAndItsTile)
{
    // Ties the id 1802 to the name and description that the row shows.
    icontest::expectIconRows ({ { 1802, "Tunavox Smart Harmony", "Monophonic dual voiced intelligent harmony generator", 43 } });
    auto icon = ModuleIconView::create (1802);
    ASSERT_NE (icon.get(), nullptr);

    // Beside the picture the name in the accent colour, faded; below the
    // picture's row in the vertical layout, the description fainter than the name.
    icon->setBounds (0, 0, 200, 52);
    // Text edges are blended, so faint pixels are skipped. The rest are made opaque before the
    // comparison: the name is drawn faded, and it is the colour that counts here and not the
    // strength.
    const auto across = snapshot (*icon);
    int lit = 0;
    for (int y = 0; y < 52; ++y)
        for (int x = 46; x < 197; ++x)
            if (across.getPixelAt (x, y).getAlpha() > 60)
            {
                ++lit;
                EXPECT_TRUE (coloursNear (across.getPixelAt (x, y).withAlpha ((juce::uint8) 255), juce::Colour (253, 237, 162), 8));
            }
    // Without any text the loop above would check nothing and pass.
    EXPECT_GT (lit, 20);
    icon->setVertical (true);
    icon->setBounds (0, 0, 300, 52);
    const auto down = snapshot (*icon);
    // The highest alpha in a band of rows measures how strongly its text is drawn, whatever the
    // letters are. The columns 103 to 296 keep to the middle of the 300 pixel wide icon.
    const auto strongest = [&down] (int top, int bottom) {
        int alpha = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 103; x < 297; ++x)
                alpha = juce::jmax (alpha, (int) down.getPixelAt (x, y).getAlpha());
        return alpha;
    };
    EXPECT_GT (strongest (0, 15), 200) << "the name";
    EXPECT_GT (strongest (16, 52), 40) << "the description";
    // The upper limit is what makes the description fainter: at most 149 against more than 200 for
    // the name.
    EXPECT_LT (strongest (16, 52), 150);

    // Without its picture: the grey tile with "FX".
    struct Bare : ModuleIconView
    {
        // Keeps the real name and description from the catalogue but hands over no picture data,
        // which is what brings up the tile.
        Bare() : ModuleIconView (*ModuleCatalogue::find (1802)) { setIconData (nullptr, 0, getModuleName(), getModuleDescription(), 1802); }
    } bare;
    EXPECT_FALSE (bare.getIconImage().isValid());
    const auto tile = snapshot (bare);
    EXPECT_TRUE (coloursNear (tile.getPixelAt (1, 1), juce::Colour (35, 35, 35).withAlpha (0.75f), 6));
    int dark = 0;
    // The tile itself cannot be counted as text: its grey has a brightness of 35 / 255, about
    // 0.14, and its alpha is about 191. A pixel has to be darker than 0.05 and above 200 in alpha,
    // as the black letters are.
    for (int y = 0; y < tile.getHeight(); ++y)
        for (int x = 0; x < tile.getWidth(); ++x)
            dark += tile.getPixelAt (x, y).getBrightness() < 0.05f && tile.getPixelAt (x, y).getAlpha() > 200 ? 1 : 0;
    EXPECT_GT (dark, 10) << "the black \"FX\"";
}
