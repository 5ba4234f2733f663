/*
 * Checks the panels of the distortion, overdrive and fuzz pedals by running the same tests over a
 * table with one row per kind. A row supplies the model, the names and the knob places that
 * differ; the fixture pairs that model with its panel, and the tests work the panel with a
 * simulated mouse. Edits are followed both ways: from widget to model and to the message sent
 * upwards, and from model back to the widgets through a state load or automation. Reading the sent
 * messages also empties them, so each check sees just what came after the previous one.
 */
#include "../PedalPanelSupport.h"
#include "../PedalTestSupport.h"

#include "modules/pedals/distortion/classic/ModuleFxClassicDistortionViewController.h"
#include "modules/pedals/distortion/metal/ModuleFxMetalDistortionViewController.h"
#include "modules/pedals/distortion/pro/ModuleFxProDistortionViewController.h"
#include "modules/pedals/distortion/heavy/ModuleFxHeavyDistortionViewController.h"
#include "modules/pedals/distortion/lead/ModuleFxLeadDistortionViewController.h"
#include "modules/pedals/fuzz/big/ModuleFxBigFuzzViewController.h"
#include "modules/pedals/fuzz/blimpo/ModuleFxBlimpoFuzzViewController.h"
#include "modules/pedals/fuzz/sustainer/ModuleFxSustainerFuzzViewController.h"
#include "modules/pedals/fuzz/trans/ModuleFxTransFuzzViewController.h"
#include "modules/pedals/fuzz/vintage/ModuleFxVintageFuzzViewController.h"
#include "modules/pedals/overdrive/blues/ModuleFxBluesOverdriveViewController.h"
#include "modules/pedals/overdrive/boutique/ModuleFxBoutiqueOverdriveViewController.h"
#include "modules/pedals/overdrive/mad/ModuleFxMadOverdriveViewController.h"
#include "modules/pedals/overdrive/modern/ModuleFxModernOverdriveViewController.h"
#include "modules/pedals/overdrive/pro/ModuleFxProOverdriveViewController.h"
#include "support/ui/FloorViewTestSupport.h"
#include "support/ui/WidgetHarness.h"
#include "ui/floor/ModuleViewFactory.h"

#include <gtest/gtest.h>

#include <thread>

using namespace widgettest;

namespace
{
using P = PedalParameters::Index;

// The panel made by the view factory for a kind, and what tells the kinds apart.
struct PanelRow
{
    // The module id handed to the view factory, which the finished panel must report back.
    int id;
    // Ends up in the test's name and in the snapshot's file name, so it must be unique among the
    // rows and made of letters, digits or underscores.
    const char* name;
    // Picks the set of curve fixtures that curveFile is taken out of.
    const char* family;
    // The name of the knob on parameter 2. It is both the widget's name and the paramName in its
    // reports, so a wrong entry fails the layout test and the report test alike.
    const char* firstKnob;
    // A curve file of the kind, missing in its fixture set.
    const char* curveFile;
    // A plain function pointer, so the lambdas in the table can capture nothing and must spell out
    // the base pointer as their return type; otherwise they would return a pointer to their own
    // model class and not convert.
    std::unique_ptr<PedalFrame> (*make) (const juce::File& folder);
    // The knob strip: pale for the distortions, dark for the overdrives and the fuzzes.
    bool paleKnobs;
    // Bounds inside the panel, in parameter order: first knob, Tone, Level.
    std::array<juce::Rectangle<int>, 3> knobs;
};

// The drive pedals' knobs down the left; the fuzzes' two side by side over
// the third.
const std::array<juce::Rectangle<int>, 3> knobColumn { { { 17, 28, 40, 48 }, { 17, 98, 40, 48 }, { 17, 168, 40, 48 } } };
// Still in parameter order, so Tone is the lower one: the first knob spans x 7 to 47 and Level 53
// to 93, both at y 41, while Tone sits at y 102 between them.
const std::array<juce::Rectangle<int>, 3> fuzzKnobs { { { 7, 41, 40, 48 }, { 30, 102, 40, 48 }, { 53, 41, 40, 48 } } };

// The rows copy the two knob arrays when they are built at start-up, so those arrays must stay
// defined above the table. A row added here runs through every test below.
const PanelRow rows[] {
    { 304, "ProOverdrive", "overdrive", "Overdrive", "PDRD1.meta",
      [] (const juce::File& f) -> std::unique_ptr<PedalFrame> { return std::make_unique<ModuleFxProOverdriveModel> (f); },
      false, knobColumn },
    { 400, "ClassicDistortion", "distortion", "Distortion", "CDSD1Output.dat",
      [] (const juce::File& f) -> std::unique_ptr<PedalFrame> { return std::make_unique<ModuleFxClassicDistortionModel> (f); },
      true, knobColumn },
    { 500, "BigFuzz", "fuzz", "Fuzz", "BFZD1.dat",
      [] (const juce::File& f) -> std::unique_ptr<PedalFrame> { return std::make_unique<ModuleFxBigFuzzModel> (f); },
      false, fuzzKnobs },
    { 501, "TransFuzz", "fuzz", "Fuzz", "TFZD1.meta",
      [] (const juce::File& f) -> std::unique_ptr<PedalFrame> { return std::make_unique<ModuleFxTransFuzzModel> (f); },
      false, fuzzKnobs },
    { 504, "BlimpoFuzz", "fuzz", "Fuzz", "YFZD1Output.dat",
      [] (const juce::File& f) -> std::unique_ptr<PedalFrame> { return std::make_unique<ModuleFxBlimpoFuzzModel> (f); },
      false, fuzzKnobs },
    { 502, "VintageFuzz", "fuzz", "Fuzz", "VFZD1.dat",
      [] (const juce::File& f) -> std::unique_ptr<PedalFrame> { return std::make_unique<ModuleFxVintageFuzzModel> (f); },
      false, fuzzKnobs },
    { 503, "SustainerFuzz", "fuzz", "Fuzz", "SFZD1.meta",
      [] (const juce::File& f) -> std::unique_ptr<PedalFrame> { return std::make_unique<ModuleFxSustainerFuzzModel> (f); },
      false, fuzzKnobs },
    { 303, "ModernOverdrive", "overdrive", "Overdrive", "MDRD1.dat",
      [] (const juce::File& f) -> std::unique_ptr<PedalFrame> { return std::make_unique<ModuleFxModernOverdriveModel> (f); },
      false, knobColumn },
    { 300, "BluesOverdrive", "overdrive", "Overdrive", "BDRD1Output.dat",
      [] (const juce::File& f) -> std::unique_ptr<PedalFrame> { return std::make_unique<ModuleFxBluesOverdriveModel> (f); },
      false, knobColumn },
    { 403, "MetalDistortion", "distortion", "Distortion", "MDSD1Output.dat",
      [] (const juce::File& f) -> std::unique_ptr<PedalFrame> { return std::make_unique<ModuleFxMetalDistortionModel> (f); },
      true, knobColumn },
    { 404, "ProDistortion", "distortion", "Distortion", "PDSD1Output.dat",
      [] (const juce::File& f) -> std::unique_ptr<PedalFrame> { return std::make_unique<ModuleFxProDistortionModel> (f); },
      true, knobColumn },
    { 401, "HeavyDistortion", "distortion", "Distortion", "HDSD1.dat",
      [] (const juce::File& f) -> std::unique_ptr<PedalFrame> { return std::make_unique<ModuleFxHeavyDistortionModel> (f); },
      true, knobColumn },
    { 402, "LeadDistortion", "distortion", "Distortion", "LDSD1.dat",
      [] (const juce::File& f) -> std::unique_ptr<PedalFrame> { return std::make_unique<ModuleFxLeadDistortionModel> (f); },
      true, knobColumn },
    { 302, "MadOverdrive", "overdrive", "Overdrive", "MODD1.meta",
      [] (const juce::File& f) -> std::unique_ptr<PedalFrame> { return std::make_unique<ModuleFxMadOverdriveModel> (f); },
      false, knobColumn },
    { 301, "BoutiqueOverdrive", "overdrive", "Overdrive", "BODD1.dat",
      [] (const juce::File& f) -> std::unique_ptr<PedalFrame> { return std::make_unique<ModuleFxBoutiqueOverdriveModel> (f); },
      false, knobColumn },
};

// The envelope around each undoable report. The space at its end matters, since the tests append
// the report directly.
const juce::String wrap = "ModuleViewController addHistory oldFloorId:0 oldColumnId:2 ";

using pedal_test::panelFor;

// One instance is built per test and row, so parameter changes do not carry over from one test to
// the next.
struct PedalPanelTest : pedal_test::PedalPanelRowFixture<PanelRow>
{
    PedalPanelTest() : PedalPanelRowFixture (pedal_test::library) {}

    // Reads the whole model in index order. Comparing the result with a seven-value list therefore
    // checks the number of parameters as well as their values.
    std::vector<float> parameters() const
    {
        std::vector<float> values;
        for (int i = 0; i < model->getParameterNum(); ++i)
            values.push_back (model->getParameter (i));
        return values;
    }

    // Takes the power of two, not the factor: 0 is 1x, 1 is 2x, 2 is 4x and 3 is 8x. The
    // pop-over's switch 4 is not a choice but closes it.
    juce::Button& oversamplingSwitch (int power) { return *panel->getSettings().getSwitch (power); }
    // Index 0 is InputVolume and 1 is DryWet; both live in the pop-over, apart from the three main
    // knobs.
    juce::Slider& settingsKnob (int index) { return *panel->getSettings().getKnob (index); }

    // A failed ASSERT leaves just this helper, not the calling test, which then carries on with
    // the pop-over closed.
    void openSettings()
    {
        mouse.click (panel->getSettingsButton());
        ASSERT_TRUE (panel->getSettings().isVisible());
    }

    // Turns a knob to `from` as a drag would end, then double-clicks it.
    void doubleClickFrom (juce::Slider& knob, double from)
    {
        // Sent synchronously, so the model already holds the start value when the double-click
        // arrives.
        knob.setValue (from, juce::sendNotificationSync);
        // Marks the start value as the one the next report gives as oldValue. The cast is
        // unchecked, so the knob passed in must be a ReportingSlider.
        static_cast<ReportingSlider&> (knob).setCurrentHistoryValue();
        mouse.doubleClick (knob);
    }
};
} // namespace

TEST_P (PedalPanelTest, ChildrenFollowTheLayoutTable)
{
    EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (0, 0, 100, 244));
    EXPECT_EQ (panel->getName(), juce::String (model->getName()));
    EXPECT_EQ (panel->getModuleId(), GetParam().id) << "the factory gives it its kind's id";
    EXPECT_EQ (panel->getDataWarning(), nullptr);
    // The order is part of the check: the child indices used below, 1 for the on switch, 2 to 4
    // for the knobs, 5 for the settings button and 6 for the pop-over, rely on it.
    floorviewtest::expectChildLayout (*panel, { { "liveSwitchEditor_", {}, false },
                                                { "OnBypass", { 67, 7, 28, 28 } },
                                                { GetParam().firstKnob, GetParam().knobs[0] },
                                                { "Tone", GetParam().knobs[1] },
                                                { "Level", GetParam().knobs[2] },
                                                { "Oversampling", { 8, 8, 17, 17 } },
                                                { "settingComponent_", { 0, 0, 100, 244 }, false } });
    EXPECT_NE (dynamic_cast<Tolvex2StateButtonMI*> (panel->getChildComponent (1)), nullptr);
    for (int i = 2; i <= 4; ++i)
        EXPECT_NE (dynamic_cast<TolvexKnob10MI*> (panel->getChildComponent (i)), nullptr) << i;
    EXPECT_NE (dynamic_cast<Tolvex3StateButton*> (panel->getChildComponent (5)), nullptr);
    const auto& popOver = *panel->getChildComponent (6);
    // Compares the exact class, where the casts above would also accept a derived one.
    EXPECT_EQ (typeid (popOver), typeid (DistortionModuleSettingComponent));

    // The pop-over's widgets carry their parameters' names.
    EXPECT_EQ (settingsKnob (0).getName(), "InputVolume");
    EXPECT_EQ (settingsKnob (1).getName(), "DryWet");
    for (int power = 0; power < 4; ++power)
        EXPECT_EQ (oversamplingSwitch (power).getName(), "Oversampling");

    // A default model: on, knobs at 0.5, "1x" lit, nothing sent.
    EXPECT_TRUE (panel->getOnSwitch().getToggleState());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (panel->getKnob (i).getValue(), 0.5);
    EXPECT_TRUE (oversamplingSwitch (0).getToggleState());
    EXPECT_TRUE (sent().isEmpty());
}

// The warning tops every child when the curve did not load; the widgets
// under it still work.
TEST_P (PedalPanelTest, MissingCurvesPutTheWarningOnTop)
{
    // A second model of the same kind, loaded from a folder that lacks one of its curve files. The
    // fixture's own pair stays complete and serves as the comparison.
    const auto missing = GetParam().make (frame_test::curveFixtures (GetParam().family).without ("missing", GetParam().curveFile));
    ASSERT_FALSE (missing->areTablesLoaded());
    const auto covered = panelFor (*missing, GetParam().id, &window);
    ASSERT_NE (covered, nullptr);
    // JUCE paints children in index order, so the last child is the one in front.
    auto* top = covered->getChildComponent (covered->getNumChildComponents() - 1);
    EXPECT_EQ (top, covered->getDataWarning());
    EXPECT_EQ (top->getName(), "anchoredWarning_");
    EXPECT_EQ (top->getBounds(), juce::Rectangle<int> (0, 0, 100, 244));
    EXPECT_EQ (covered->getNumChildComponents(), panel->getNumChildComponents() + 1);

    covered->getKnob (1).setValue (0.9, juce::sendNotificationSync);
    EXPECT_EQ (missing->getParameter (P::secondKnob), 0.9f);
    // Setting the model alone does not move the knob; the state load that follows does.
    missing->setParameter (P::thirdKnob, 0.2f);
    covered->loadParameterState();
    EXPECT_FLOAT_EQ ((float) covered->getKnob (2).getValue(), 0.2f);

    const auto plain = snapshot (*panel), dark = snapshot (*covered);
    // The pixel lies near the lower right corner, away from the knobs and the on switch, so the
    // drop in brightness comes from the warning.
    EXPECT_LT (dark.getPixelAt (90, 232).getBrightness(), plain.getPixelAt (90, 232).getBrightness() - 0.2f);
}

TEST_P (PedalPanelTest, ANewOversamplingChoiceIsWrittenAndReportedOnce)
{
    // The parameter holds the power divided by three, so 2/3 stands for power 2, the "4x" switch.
    model->setParameter (P::oversampling, 2.0f / 3.0f);
    panel->loadParameterState();
    openSettings();
    EXPECT_TRUE (oversamplingSwitch (2).getToggleState());

    mouse.click (oversamplingSwitch (1));
    EXPECT_EQ (model->getParameter (P::oversampling), 1.0f / 3.0f);
    // The report carries powers, not factors: 2 to 1 means from 4x to 2x.
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuNumber paramName:Oversampling oldValue:2 curValue:1"));
    EXPECT_TRUE (oversamplingSwitch (1).getToggleState());
    EXPECT_FALSE (oversamplingSwitch (2).getToggleState());

    // The lit switch again: nothing written, nothing sent.
    model->setParameter (P::oversampling, 1.0f / 3.0f + 0.01f);
    // The model was nudged 0.01 off the exact third first. A click that wrote again would put back
    // 1/3 and show up in the next check.
    mouse.click (oversamplingSwitch (1));
    EXPECT_EQ (model->getParameter (P::oversampling), 1.0f / 3.0f + 0.01f);
    EXPECT_TRUE (sent().isEmpty());

    mouse.click (oversamplingSwitch (3));
    EXPECT_EQ (model->getParameter (P::oversampling), 1.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuNumber paramName:Oversampling oldValue:1 curValue:3"));
}

// Reports go out verbatim after "ParamChanged:", once each.
TEST_P (PedalPanelTest, WidgetReportsAreForwardedVerbatim)
{
    const juce::String first = GetParam().firstKnob;
    doubleClickFrom (panel->getKnob (0), 0.8);
    EXPECT_EQ (model->getParameter (P::firstKnob), 0.5f);
    // Knob values are reported with five decimals, and the new value is the default the
    // double-click restored.
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexKnob paramName:" + first
                                          + " oldValue:0.80000 curValue:0.50000"));

    // Alt-click returns Level to its default too.
    panel->getKnob (2).setValue (0.3, juce::sendNotificationSync);
    static_cast<ReportingSlider&> (panel->getKnob (2)).setCurrentHistoryValue();
    mouse.holding (juce::ModifierKeys::altModifier).click (panel->getKnob (2));
    // The modifier stays held until it is cleared; left on, the clicks below would be alt-clicks
    // too.
    mouse.holding ({});
    EXPECT_EQ (model->getParameter (P::thirdKnob), 0.5f);
    // Drops the Level knob's report, so that the on switch's is the only one compared next.
    sent();

    mouse.click (panel->getOnSwitch());
    EXPECT_EQ (model->getParameter (P::onBypass), 0.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:Tolvex2StateButton paramName:OnBypass oldValue:true curValue:false"));

    openSettings();
    doubleClickFrom (settingsKnob (0), 0.25);
    EXPECT_EQ (model->getParameter (P::inputVolume), 0.5f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexKnob paramName:InputVolume oldValue:0.25000 curValue:0.50000"));
    doubleClickFrom (settingsKnob (1), 0.4);
    // DryWet defaults to 1.0, unlike the other knobs, which return to 0.5.
    EXPECT_EQ (model->getParameter (P::dryWet), 1.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexKnob paramName:DryWet oldValue:0.40000 curValue:1.00000"));
}

TEST_P (PedalPanelTest, MacroReportsSetTheNamedParametersIndex)
{
    const juce::String report = "MacroParameterIndexMenu paramName:Tone oldIndex:0 curIndex:9";
    panel->actionListenerCallback (report);
    // The name in the report is resolved to a parameter: Tone is the second knob.
    EXPECT_EQ (model->getMacroParameterIndex (P::secondKnob), 9);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "MacroParamIndexChanged:" + report));

    // No parameter here is called Drive. The report must change no macro index, not even to 7, and
    // must not be passed on.
    panel->actionListenerCallback ("MacroParameterIndexMenu paramName:Drive oldIndex:0 curIndex:7");
    for (int i = 0; i < P::count; ++i)
        EXPECT_EQ (model->getMacroParameterIndex (i), i == P::secondKnob ? 9 : 0) << i;
    EXPECT_TRUE (sent().isEmpty());
}

TEST_P (PedalPanelTest, LoadingAStateWritesAndSendsNothing)
{
    // In index order: on, input volume, the three knobs, dry/wet, oversampling. All seven differ,
    // so a widget wired to the wrong parameter shows.
    const std::vector<float> values { 0.0f, 0.7f, 0.1f, 0.2f, 0.3f, 0.6f, 0.5f };
    for (int i = 0; i < P::count; ++i)
        model->setParameter (i, values[(size_t) i]);
    model->setMacroParameterIndex (P::onBypass, 4);
    model->setMacroParameterIndex (P::thirdKnob, 11);

    panel->loadParameterState();
    // An exact comparison: had the load written back the lit switch, the oversampling value 0.5
    // would have become 2/3.
    EXPECT_EQ (parameters(), values);
    EXPECT_TRUE (sent().isEmpty());
    EXPECT_FALSE (panel->getOnSwitch().getToggleState());
    // The main knobs start at parameter 2, hence the offset: knob 0 shows 0.1, knob 1 shows 0.2
    // and knob 2 shows 0.3.
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ ((float) panel->getKnob (i).getValue(), values[(size_t) i + 2]) << i;
    EXPECT_FLOAT_EQ ((float) settingsKnob (0).getValue(), 0.7f);
    EXPECT_FLOAT_EQ ((float) settingsKnob (1).getValue(), 0.6f);
    // 0.5 x 3 = 1.5: the even neighbour, "4x".
    for (int power = 0; power < 4; ++power)
        EXPECT_EQ (oversamplingSwitch (power).getToggleState(), power == 2) << power;
    EXPECT_EQ (panel->getOnSwitch().macroParameterIndex, 4);
    EXPECT_EQ (panel->getKnob (2).macroParameterIndex, 11);
    EXPECT_EQ (panel->getKnob (0).macroParameterIndex, 0);
}

// Automation moves the on switch and the main knobs that follow a macro,
// never the pop-over's widgets.
TEST_P (PedalPanelTest, AutomationMovesOnlyMainWidgetsWithAMacro)
{
    // The first and third knobs get no macro, while the pop-over's three parameters do. That
    // separates the two reasons for a widget to stay still: no macro, or a place in the pop-over.
    for (int p : { (int) P::onBypass, (int) P::secondKnob, (int) P::inputVolume, (int) P::dryWet, (int) P::oversampling })
        model->setMacroParameterIndex (p, 3);
    const std::vector<float> values { 0.0f, 0.9f, 0.8f, 0.1f, 0.2f, 0.3f, 1.0f };
    for (int i = 0; i < P::count; ++i)
        model->setParameter (i, values[(size_t) i]);

    // Names parameter 0 alone, yet Tone moves as well: the panel takes the values of its
    // macro-driven widgets from the model.
    panel->setParameterAutomated (0, 0.0f);
    EXPECT_FALSE (panel->getOnSwitch().getToggleState());
    EXPECT_EQ (panel->getKnob (0).getValue(), 0.5);
    EXPECT_FLOAT_EQ ((float) panel->getKnob (1).getValue(), 0.1f);
    EXPECT_EQ (panel->getKnob (2).getValue(), 0.5);
    EXPECT_EQ (settingsKnob (0).getValue(), 0.5);
    // Still the default, although the model holds 0.3.
    EXPECT_EQ (settingsKnob (1).getValue(), 1.0);
    EXPECT_TRUE (oversamplingSwitch (0).getToggleState());
    EXPECT_EQ (parameters(), values);
    EXPECT_TRUE (sent().isEmpty());
}

// The meter runs while the pop-over is open: frame round (10 x level) of 11.
TEST_P (PedalPanelTest, TheMeterFollowsTheFrameWhileThePopOverIsOpen)
{
    pedal_test::prepare (*model, 48000.0f, 64);
    // A single frame is enough: the level reads 0.34, and 10 x 0.34 = 3.4 rounds to frame 3.
    float l = 0.34f, r = -0.1f;
    model->processBlock (&l, &r, 1);
    ASSERT_EQ (model->getInputMeterLevel(), 0.34f);
    EXPECT_FALSE (panel->isMeterRunning());

    openSettings();
    EXPECT_TRUE (panel->isMeterRunning());
    // The frame is moved by a timer, so the test has to wait for it before reading the meter.
    pedal_test::waitForMeterFrame (*panel, 3);
    EXPECT_EQ (panel->getSettings().getInputMeter()->getFrame(), 3);

    mouse.click (*panel->getSettings().getSwitch (4));
    EXPECT_FALSE (panel->getSettings().isVisible());
    EXPECT_FALSE (panel->isMeterRunning());
    EXPECT_TRUE (sent().isEmpty());

    // Gone while open: its timer goes with it.
    openSettings();
    log.reset();
    panel.reset();
    // Gives a callback left over from the deleted panel its chance to run, so that a timer
    // outliving the panel would be noticed here.
    pumpMessages();
}

TEST_P (PedalPanelTest, TheLiveSwitchOverlaySwitchesTheModuleWithoutHistory)
{
    // Opens the overlay for live switch 3, the slot read back below.
    panel->showLiveSwitchEditor (3, true);
    auto* overlaySwitch = panel->getLiveSwitchEditor().getSwitch();
    mouse.click (*overlaySwitch);
    // One click changes three things together: the slot, the model's on parameter and the panel's
    // own switch.
    EXPECT_FALSE (model->liveSwitches().get (3));
    EXPECT_EQ (model->getParameter (P::onBypass), 0.0f);
    EXPECT_FALSE (panel->getOnSwitch().getToggleState());
    mouse.click (*overlaySwitch);
    EXPECT_TRUE (model->liveSwitches().get (3));
    EXPECT_EQ (model->getParameter (P::onBypass), 1.0f);
    EXPECT_TRUE (panel->getOnSwitch().getToggleState());
    // Messages may go out, but none may ask for an undo entry.
    for (const auto& message : sent())
        EXPECT_FALSE (message.contains ("addHistory")) << message;
}

// The panel's picture, kept in the build folder for review: the knob strip
// of the row, a knob that turns, the lamp that lights.
TEST_P (PedalPanelTest, SnapshotShowsTheRowsPicturesAndTheWidgetsMoving)
{
    const auto on = snapshot (*panel);
    juce::FileOutputStream out (juce::File (QORBIT_MODULE_TEST_OUTPUT)
                                    .getChildFile (juce::String ("pedal-panel-") + GetParam().name + ".png"));
    // JUCE opens an existing file for writing at its end. Without going back to the start and
    // truncating, a second run would append its picture to the old one.
    out.setPosition (0);
    out.truncate();
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (on, out));

    // The knob's cap beside its pointer: pale or dark by the row.
    const auto& knobs = GetParam().knobs;
    // An offset of 11 and 24 from the knob's corner: pixel (28, 52) for the column layout and (18,
    // 65) for the fuzzes. The limits of 0.45 and 0.35 leave a gap, so a middling shade fails for
    // both kinds.
    const auto cap = on.getPixelAt (knobs[0].getX() + 11, knobs[0].getY() + 24);
    if (GetParam().paleKnobs)
        EXPECT_GT (cap.getBrightness(), 0.45f);
    else
        EXPECT_LT (cap.getBrightness(), 0.35f);

    model->setParameter (P::onBypass, 0.0f);
    // Tone goes from 0.5 to full while Level is left alone, which makes Level the control for the
    // pixel count.
    model->setParameter (P::secondKnob, 1.0f);
    panel->loadParameterState();
    const auto off = snapshot (*panel);
    // The centre of the on switch, which starts at (67, 7) and is 28 pixels wide and high.
    EXPECT_LT (off.getPixelAt (81, 21).getBrightness(), on.getPixelAt (81, 21).getBrightness());
    // Counts the pixels that differ between the two pictures over each knob's 40 by 48 area.
    int changedTone = 0, changedLevel = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 40; ++x)
        {
            const auto tone = knobs[1].getPosition() + juce::Point<int> (x, y), level = knobs[2].getPosition() + juce::Point<int> (x, y);
            changedTone += on.getPixelAt (tone.x, tone.y) != off.getPixelAt (tone.x, tone.y) ? 1 : 0;
            changedLevel += on.getPixelAt (level.x, level.y) != off.getPixelAt (level.x, level.y) ? 1 : 0;
        }
    EXPECT_GT (changedTone, 20);
    // Must be exactly zero: the knob areas do not overlap, so any change here would mean that
    // Level was redrawn differently without its value moving.
    EXPECT_EQ (changedLevel, 0);
}

// Names each run after its row instead of a number, so a failure says which pedal it concerns.
INSTANTIATE_TEST_SUITE_P (Kinds, PedalPanelTest, ::testing::ValuesIn (rows), [] (const auto& row) { return row.param.name; });
