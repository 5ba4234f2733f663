// The Chordiva's panel as the view factory makes it: its children and its
// pop-over's, the semitone knobs' texts and list, the step buttons, the
// double-click values, the bubbles, the reports it records, and its icon.
#include "../../FxPanelTestSupport.h"
#include "support/ui/FactoryPanelHarness.h"
#include "support/ui/FloorViewTestSupport.h"
#include "support/ui/IconRowChecks.h"

#include "modules/fx/pitch/chordiva/ModuleFxChordivaHarmonizerViewController.h"
#include "ui/floor/ModuleIcons.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"
#include "ui/resources/SliderBinImg.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace chordiva_panel_test
{
using namespace widgettest;

using Panel = ModuleFxChordivaHarmonizerViewController;
using Model = ModuleFxChordivaHarmonizerModel;
using P = ChordivaParameters::Index;
using Knob = ChordivaModuleSettingComponent::Knob;

// Start of the reports this panel sends. Floor 0 and column 4 are the ones SetUp passes to open,
// so the two must change together.
const juce::String wrap = "ModuleViewController addHistory oldFloorId:0 oldColumnId:4 ";

using fx_test::picture;

// A Chordiva's panel on floor 0 at column 4.
struct ChordivaPanelTest : ::testing::Test, FactoryPanelHarness<Panel>
{
    // Must outlive the panel that edits it. Members are destroyed before base classes, so TearDown
    // closes the panel first; without that the harness would still hold it after the model had
    // gone.
    std::unique_ptr<ModuleModel> model = createNewModuleModel (1801);

    ChordivaPanelTest() : FactoryPanelHarness<Panel> (420, 260) {}
    // A fatal failure here keeps the test body from running, so the tests can use panel without
    // checking it for null.
    void SetUp() override { ASSERT_NE (open (*model, 1801, 0, 4), nullptr); }
    void TearDown() override { close(); }

    // Writes the model, then has the panel read it back. The second step is needed because the
    // widgets do not follow the model until the next load.
    void set (int parameter, float value)
    {
        model->setParameter (parameter, value);
        panel->loadParameterState();
    }
};

// The table is in child order, so a widget added or moved in the panel's constructor shifts the
// rows after it. The second half checks the pictures and the frame each widget shows at the
// defaults.
TEST_F (ChordivaPanelTest, ChildrenAsOneTableOfBounds)
{
    using namespace ButtonBinImg;
    using namespace KnobBinImg;
    const auto face = picture (FxBackgroundBinImg::bg_fx_pitchshift_chordiva_png, FxBackgroundBinImg::bg_fx_pitchshift_chordiva_pngSize);
    EXPECT_EQ (face.getBounds(), juce::Rectangle<int> (0, 0, 400, 244));
    // The panel takes its size from the background picture.
    EXPECT_EQ (panel->getLocalBounds(), face.getBounds());
    EXPECT_EQ (panel->getModuleId(), 1801);

    // Rows are collected in child order: 2 here, then 6 sliders, 4 semitone windows, 8 step
    // buttons and 13 more, which makes 33. An entry ending in false is a child that starts hidden.
    std::vector<floorviewtest::ChildLayout> layout { { "liveSwitchEditor_", {}, false },
                                                     { "OnBypass", { 367, 7, 28, 28 } } };
    const std::pair<const char*, int> sliders[] { { "DryLevel", 21 },    { "Pitch1Level", 59 },  { "Pitch2Level", 98 },
                                                  { "Pitch3Level", 136 }, { "Pitch4Level", 174 }, { "Level", 336 } };
    for (const auto& [name, x] : sliders)
        layout.push_back ({ name, { x, 47, 22, 144 } });
    const std::pair<const char*, int> semiTones[] { { "Pitch1SemiTone", 54 }, { "Pitch2SemiTone", 94 },
                                                    { "Pitch3SemiTone", 131 }, { "Pitch4SemiTone", 169 } };
    for (const auto& [name, x] : semiTones)
        layout.push_back ({ name, { x, 191, 32, 24 } });
    // The step buttons have no names, so their place is all that identifies them. They sit right
    // under the windows (191 + 24 = 215): the first four towards the right edge, as 54 + 18 = 72,
    // and the next four at the left.
    for (const int x : { 72, 111, 149, 187, 54, 93, 131, 169 })
        layout.push_back ({ "", { x, 215, 14, 16 } });
    // LowpassQ comes before LowpassFreq although it stands to the right of it; the order is that
    // of the children, not of the eye. The pop-over is last, which puts it in front of the others
    // when it is shown.
    for (const floorviewtest::ChildLayout& row :
         { floorviewtest::ChildLayout { "DetuneDryIn", { 208, 162, 12, 12 } }, { "DetuneP1P2In", { 208, 175, 12, 12 } },
           { "DetuneP3P4In", { 208, 188, 12, 12 } }, { "EnvelopeDryIn", { 208, 55, 12, 12 } },
           { "LowpassDryIn", { 208, 113, 12, 12 } }, { "DetuneCent", { 246, 162, 30, 30 } },
           { "DetuneLevel", { 277, 162, 30, 30 } }, { "EnvelopeSensitivity", { 246, 42, 30, 30 } },
           { "EnvelopeAttack", { 277, 42, 30, 30 } }, { "LowpassQ", { 277, 102, 30, 30 } },
           { "LowpassFreq", { 246, 102, 30, 30 } }, { "prefButton_", { 8, 8, 17, 17 } },
           { "settingComponent_", { 0, 0, 400, 244 }, false } })
        layout.push_back (row);
    floorviewtest::expectChildLayout (*panel, layout);
    // Index 32 is the last of the 33 rows, so nothing may be added after the pop-over without
    // changing this.
    EXPECT_EQ (panel->getChildComponent (32), &panel->settings);

    // Their pictures and the frames a default state shows.
    const auto strip = picture (knob_chordiva_3030_101_png, knob_chordiva_3030_101_pngSize);
    // One picture for each of the 49 positions, so the frame is the interval's position: the
    // defaults 0, 0.25, 0.75 and 1 show frames 0, 12, 36 and 48.
    const auto windows = picture (knob_chordiva_pitch_3224_49_png, knob_chordiva_pitch_3224_49_pngSize);
    const auto square = picture (button_square_chordiva_1212_2_png, button_square_chordiva_1212_2_pngSize);
    // The two numbers after a picture are its frame count and the frame now shown. On the
    // 101-frame strip a value of 0.5 is frame 50 and 1.0 is frame 100; a switch shows frame 1 when
    // it is on.
    fx_test::expectChildren ({
        { &panel->powerButton, true, "OnBypass", { 367, 7, 28, 28 }, picture (button_on_blackred_2828_2_png, button_on_blackred_2828_2_pngSize), 2, 1, true },
        { &panel->semiToneKnobs[0], true, "Pitch1SemiTone", { 54, 191, 32, 24 }, windows, 49, 0, true },
        { &panel->semiToneKnobs[1], true, "Pitch2SemiTone", { 94, 191, 32, 24 }, windows, 49, 12, true },
        { &panel->semiToneKnobs[2], true, "Pitch3SemiTone", { 131, 191, 32, 24 }, windows, 49, 36, true },
        { &panel->semiToneKnobs[3], true, "Pitch4SemiTone", { 169, 191, 32, 24 }, windows, 49, 48, true },
        { &panel->detuneP3P4Switch, true, "DetuneP3P4In", { 208, 188, 12, 12 }, square, 2, 1, true },
        { &panel->detuneDrySwitch, true, "DetuneDryIn", { 208, 162, 12, 12 }, square, 2, 0, true },
        { &panel->detuneKnob, true, "DetuneCent", { 246, 162, 30, 30 }, strip, 101, 50, true },
        { &panel->envelopeAttackKnob, true, "EnvelopeAttack", { 277, 42, 30, 30 }, strip, 101, 50, true },
        { &panel->lowpassFreqKnob, true, "LowpassFreq", { 246, 102, 30, 30 }, strip, 101, 100, true },
        { &panel->prefButton, true, "prefButton_", { 8, 8, 17, 17 }, picture (button_prefs_1751_3_png, button_prefs_1751_3_pngSize), 3, 0, true },
    });
    const auto handle = picture (SliderBinImg::slider_rect_white_2218_1_png, SliderBinImg::slider_rect_white_2218_1_pngSize);
    // A sample of the six sliders, one of each kind: dry, voice and output.
    for (auto* slider : { &panel->drySlider, &panel->voiceSliders[2], &panel->outputSlider })
        EXPECT_TRUE (fx_test::showsHandle (*slider, handle)) << slider->getName();
}

TEST_F (ChordivaPanelTest, ThePopOversChildren)
{
    auto& popOver = panel->settings;
    // In child order again, as the label checks below pick children by their index here. The
    // heading has no name. The close switch has the same bounds as the panel's preferences button,
    // and since the pop-over lies at 0, 0 the two fall on one spot.
    std::vector<floorviewtest::ChildLayout> layout {
        { "", { 165, 33, 70, 20 } },
        { "dryPanningLabel_", { 106, 82, 40, 25 } },     { "pitch1PanningLabel_", { 173, 82, 40, 25 } },
        { "pitch2PanningLabel_", { 203, 82, 40, 25 } },  { "pitch3PanningLabel_", { 233, 82, 40, 25 } },
        { "pitch4PanningLabel_", { 263, 82, 40, 25 } },  { "drySignalAlignLabel_", { 2, 68, 100, 25 } },
        { "lrEnvelopeLinkLabel_", { 297, 68, 100, 25 } }, { "DryPanning", { 115, 62, 20, 20 } },
        { "Pitch1Panning", { 175, 62, 20, 20 } },         { "Pitch2Panning", { 205, 62, 20, 20 } },
        { "Pitch3Panning", { 235, 62, 20, 20 } },         { "Pitch4Panning", { 265, 62, 20, 20 } },
        { "DryAlignOn", { 43, 40, 20, 20 } },             { "EnvelopeLinkOn", { 337, 40, 20, 20 } },
        { "closeSwitch_", { 8, 8, 17, 17 } },
    };
    floorviewtest::expectChildLayout (popOver, layout);
    // child is an index into the layout above: 0 is the heading, 1 the dry label, 5 the last
    // voice's label, 6 and 7 the two switch captions.
    const struct
    {
        int child;
        const char* text;
        juce::Justification justification;
    } labels[] { { 0, "PANNING", juce::Justification::centredLeft },
                 { 1, "DRY", juce::Justification::centredLeft },
                 { 5, "P4", juce::Justification::centredLeft },
                 { 6, "DRY SIGNAL\nALIGN", juce::Justification::centred },
                 { 7, "LR ENVELOPE\nLINK", juce::Justification::centred } };
    for (const auto& l : labels)
    {
        auto* label = dynamic_cast<juce::Label*> (popOver.getChildComponent (l.child));
        // A child that is not a label gives null here and would crash the lines below.
        ASSERT_NE (label, nullptr) << l.child;
        EXPECT_EQ (label->getText(), l.text);
        EXPECT_EQ (label->getJustificationType().getFlags(), l.justification.getFlags()) << l.text;
    }
    // Centre is the rest position of all the pans, so a double click brings a knob back to 0.5.
    for (int k = 0; k < Knob::knobCount; ++k)
        EXPECT_DOUBLE_EQ (popOver.getKnob ((Knob) k).getDoubleClickReturnValue(), 0.5) << k;
}

TEST_F (ChordivaPanelTest, TheSemiToneTextsAndList)
{
    auto& knob = panel->semiToneKnobs[1];
    // 48 steps make 49 positions, from -24 to +24 with 0 at position 24.
    EXPECT_EQ (knob.getRow().steps, 48);
    // Compared exactly with the rounded float literal. 1.0 / 48.0 in its place would fail, as the
    // step is a little smaller than a true 48th.
    EXPECT_EQ (knob.getInterval(), (double) 0.0208333f);
    for (int i = 0; i <= 48; ++i)
    {
        const int semitones = i - 24;
        // Values above zero carry a plus sign; zero stands without one, and negative numbers bring
        // their own.
        const juce::String expected = semitones > 0 ? "+" + juce::String (semitones) : juce::String (semitones);
        EXPECT_EQ (knob.getTextFromValue ((double) i / 48.0), expected) << i;
    }
    // 48.6 rounds to position 49, one past the end, and must give an empty text. Cutting it down
    // to 48 would show +24 instead.
    EXPECT_EQ (knob.getTextFromValue (48.6 / 48.0), "");

    // Position 30 is +6 semitones, which the list must show as the ticked entry.
    set (P::pitch2SemiTone, 30.0f / 48.0f);
    mouse.click (knob);
    ASSERT_EQ (menus.count(), 1);
    const auto items = menus.items();
    ASSERT_EQ (items.size(), 49u);
    for (int k = 0; k < 49; ++k)
    {
        // An item's id is its position plus 1, since a popup menu uses 0 for being dismissed. The
        // list runs from the highest interval down: the first item has id 49 for position 48, and
        // position 30 has id 31.
        EXPECT_EQ (items[(size_t) k].id, 49 - k);
        EXPECT_EQ (items[(size_t) k].text, knob.getTextFromValue ((double) (48 - k) / 48.0)) << k;
        EXPECT_EQ (items[(size_t) k].ticked, items[(size_t) k].id == 31) << k;
    }
    EXPECT_EQ (items.front().text, "+24");
    EXPECT_EQ (items.back().text, "-24");
    menus.choose (31);
    EXPECT_TRUE (sent().isEmpty()) << "the current interval sends nothing";
    mouse.click (knob);
    // Id 13 is position 12, or -12 semitones.
    menus.choose (13);
    EXPECT_EQ (knob.currentIndex(), 12);
    EXPECT_NEAR (model->getParameter (P::pitch2SemiTone), 12.0f / 48.0f, 1e-6f);
    // In index units, as the single-precision steps give them (30 reads back as 29.99995).
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexKnob paramName:Pitch2SemiTone oldValue:29.99995 curValue:12.00000"));
}

// A step writes its parameter even at an end, and reports only a new step.
TEST_F (ChordivaPanelTest, StepButtonsStepAndStopAtTheEnds)
{
    // from and to are positions from 0 to 48. A null report means that nothing may be sent, which
    // is the case at both ends.
    const struct
    {
        const char* what;
        juce::Button& button;
        int parameter;
        int from, to;
        const char* report;
    } cases[] {
        { "up from 0", panel->upButtons[0], P::pitch1SemiTone, 24, 25,
          "TolvexKnob paramName:Pitch1SemiTone oldValue:24.00000 curValue:25.00000" },
        { "down from -12", panel->downButtons[1], P::pitch2SemiTone, 12, 11,
          "TolvexKnob paramName:Pitch2SemiTone oldValue:12.00000 curValue:11.00000" },
        { "up at +24", panel->upButtons[3], P::pitch4SemiTone, 48, 48, nullptr },
        { "down at -24", panel->downButtons[2], P::pitch3SemiTone, 0, 0, nullptr },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Gives the panel its starting position. The next line moves the model alone, so the
        // button must step from the knob's position and not from the model's 0.3, which would be
        // about position 14: from 24 the result has to be 25.
        set (c.parameter, (float) c.from / 48.0f);
        model->setParameter (c.parameter, 0.3f); // the step writes even at an end
        mouse.click (c.button);
        // At an end this is what shows the write: the model stood at 0.3 and must be back at 48 /
        // 48 or 0.
        EXPECT_EQ (model->getParameter (c.parameter), (float) c.to / 48.0f);
        // sent has to return just what came in since it was last asked, as each case expects its
        // own report and none from the case before.
        EXPECT_EQ (sent(), c.report != nullptr ? juce::StringArray (wrap + "ParamChanged:" + c.report) : juce::StringArray());
    }
}

TEST_F (ChordivaPanelTest, DoubleClickValuesAndBubbles)
{
    for (auto* slider : { &panel->drySlider, &panel->voiceSliders[0], &panel->voiceSliders[3], &panel->outputSlider })
    {
        // The float constant is widened to double for an exact match, so the slider must return to
        // this same float and not to a rounded decimal.
        EXPECT_DOUBLE_EQ (slider->getDoubleClickReturnValue(), (double) ChordivaParameters::unityLevel) << slider->getName();
        EXPECT_EQ (slider->getTextFromValue (ChordivaParameters::unityLevel), "0.00 dB");
    }
    EXPECT_DOUBLE_EQ (panel->detuneKnob.getDoubleClickReturnValue(), 0.5);
    // Cents run from -50 to 50 and, unlike the semitone windows, show no plus sign.
    EXPECT_EQ (panel->detuneKnob.getTextFromValue (0.0), "-50");
    EXPECT_EQ (panel->detuneKnob.getTextFromValue (0.5), "0");
    EXPECT_EQ (panel->detuneKnob.getTextFromValue (1.0), "50");
    // The text follows the curve of the attack law: the middle of the travel is 0.4 s, shown as
    // 400.0 ms, and not half of the 4 s maximum.
    EXPECT_EQ (panel->envelopeAttackKnob.getTextFromValue (0.0), "0.0 ms");
    EXPECT_EQ (panel->envelopeAttackKnob.getTextFromValue (0.5), "400.0 ms");
    EXPECT_EQ (panel->envelopeAttackKnob.getTextFromValue (1.0), "4000.0 ms");
    // The two ends of the cutoff law, 100 Hz and 20 kHz.
    EXPECT_EQ (panel->lowpassFreqKnob.getTextFromValue (0.0), "100.00 Hz");
    EXPECT_EQ (panel->lowpassFreqKnob.getTextFromValue (1.0), "20000.00 Hz");
}

// The pop-over opens and closes at one spot and leaves every parameter as it
// was; its knobs and switches edit their parameters.
TEST_F (ChordivaPanelTest, ThePopOverOpensClosesAndEdits)
{
    // A copy of all the parameters, taken before the first click. Opening and closing must not
    // write any of them, or just looking at the settings would alter the sound.
    std::vector<float> before;
    for (int i = 0; i < model->getParameterNum(); ++i)
        before.push_back (model->getParameter (i));
    mouse.click (panel->prefButton);
    EXPECT_TRUE (panel->settings.isVisible());
    mouse.click (panel->settings.getCloseSwitch());
    EXPECT_FALSE (panel->settings.isVisible());
    for (int i = 0; i < model->getParameterNum(); ++i)
        EXPECT_EQ (model->getParameter (i), before[(size_t) i]) << i;

    mouse.click (panel->prefButton);
    // A synchronous notification runs the listeners before setValue returns, so the model can be
    // read on the next line.
    panel->settings.getKnob (Knob::pitch3Panning).setValue (0.25, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (model->getParameter (P::pitch3Panning), 0.25f);
    // DryAlignOn is off by default, so one click has to turn it on.
    mouse.click (panel->settings.getDryAlignSwitch());
    EXPECT_EQ (model->getParameter (P::dryAlignOn), 1.0f);

    // Automation of a pan reaches the knob at the next load.
    model->setParameter (P::dryPanning, 0.0f);
    // The load must reach into the pop-over as well as the panel's own widgets, even while the
    // pop-over is open.
    panel->loadParameterState();
    EXPECT_EQ (panel->settings.getKnob (Knob::dryPanning).getValue(), 0.0);
}

TEST_F (ChordivaPanelTest, RecordsItsOwnReportKindsOnly)
{
    // The first list holds the kinds this panel must record, with the floor and column prefix in
    // front; the second holds one it must leave alone. The kick button kind is accepted here
    // although a click on a step button is reported as a TolvexKnob change.
    fx_test::expectRecordsOnly (
        *panel, [this] { return sent(); }, wrap,
        { "Tolvex2StateButton paramName:DetuneDryIn oldValue:false curValue:true",
          "Tolvex2StateKickButton paramName:Pitch1SemiTone oldValue:1 curValue:2",
          "TolvexKnob paramName:DetuneCent oldValue:0.50000 curValue:0.70000",
          "TolvexVerticalSlider paramName:Level oldValue:0.50000 curValue:0.70000" },
        { "PopupMenuBool paramName:DryAlignOn oldValue:false curValue:true" });
}

TEST (ChordivaIcon, ItsRowAndItsLabel)
{
    icontest::expectIconRows ({ { 1801, "Chordiva Harmonizer", "Quad engine polyphonic pitch shifter/harmonizer.", 85 } });
    auto icon = ModuleIconView::create (1801);
    // Fatal on failure, as the icon is used right below.
    ASSERT_NE (icon.get(), nullptr);
    icon->setBounds (0, 0, 200, 52);
    const auto across = snapshot (*icon);
    // Counts the clearly visible pixels in the area right of x = 90, where the label is drawn.
    int lit = 0;
    for (int y = 0; y < 52; ++y)
        for (int x = 90; x < 197; ++x)
            lit += across.getPixelAt (x, y).getAlpha() > 60 ? 1 : 0;
    // A low bar on purpose: 20 of 107 * 52 = 5564 pixels shows that something is drawn there,
    // without tying the test to one font or its smoothing.
    EXPECT_GT (lit, 20);
}
} // namespace chordiva_panel_test
