/*
 * Drives the Columbra power amp panel by mouse, parameter loads, automation and macro reports, and
 * compares the model's parameters, the widgets and the messages the panel sends. The fixture gives
 * its shared base a model built on a curve folder, the kind's number and name and the panel's
 * bounds. A change made in the model reaches the widgets through loadParameterState or
 * setParameterAutomated, while a click goes the other way and may leave a report in sent(). In the
 * pop-over, switches 0 to 3 choose the input boost, 4 to 7 the oversampling, and 8 closes it.
 */
#include "modules/amps/AmpPanelTestSupport.h"
#include "modules/amps/columbra/ModuleColumbraPowerAmpViewController.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/KnobBinImg.h"

#include <gtest/gtest.h>

namespace columbra_panel_test
{
using namespace widgettest;
using namespace amp_test;
using P = ColumbraParameters::Index;
using Panel = ModuleColumbraPowerAmpViewController;

namespace
{
// Goes in front of each report a test expects from the panel, so that whole messages are compared.
const juce::String wrap = historyWrap;
const CurveFixtures columbraFixtures = curveFixtures ("columbra");

struct ColumbraPanelTest : PanelFixture<Panel, int>
{
    // The folder must be used as given: the missing-curves test passes faulty ones here and
    // expects a model without tables.
    std::unique_ptr<ModuleFrame> makeModelOn (const juce::File& folder) const override
    {
        return std::make_unique<ModuleColumbraPowerAmpModel> (folder);
    }
    int kindId() const override { return 130; }
    std::string kindName() const override { return "PowerAmp"; }
    juce::Rectangle<int> panelBounds() const override { return { 0, 0, 200, 244 }; }

    // Valid indices are 0 to 8, the last being the close switch; the pointer is dereferenced, so
    // the switch must exist.
    juce::Button& step (int index) { return *panel->getSettings().getSwitch (index); }

    // The pop-over's step switches that are on.
    std::vector<int> stepsOn()
    {
        // Stops before switch 8, which closes the pop-over and is no step. With one step chosen in
        // each group the result is { boost, 4 + oversampling }, so { 1, 6 } means boost step 1 and
        // oversampling step 2.
        std::vector<int> on;
        for (int i = 0; i < 8; ++i)
            if (step (i).getToggleState())
                on.push_back (i);
        return on;
    }
};
} // namespace

TEST_F (ColumbraPanelTest, ChildrenFollowTheTableWithTheirClassesAndPictures)
{
    // The pop-over is last in the table and has the panel's full size, so once shown it lies over
    // the knobs and the settings button.
    expectTypedLayout ({
        { "liveSwitchEditor_", {}, typeid (LiveSwitchEditor) },
        { "OnBypass", { 167, 7, 28, 28 }, typeid (Tolvex2StateButtonMI) },
        { "Volume", { 47, 58, 40, 48 }, typeid (TolvexKnob10MI) },
        { "Attenuation", { 113, 58, 40, 48 }, typeid (TolvexKnob10MI) },
        { "Oversampling", { 8, 8, 17, 17 }, typeid (Tolvex3StateButton) },
        { "settingComponent_", { 0, 0, 200, 244 }, typeid (PowerAmpModuleSettingComponent), false },
    });
    EXPECT_EQ (panel->getName(), "Columbra Power Amp");

    const auto background = pictureNamed ("bg_poweramp_columbra_png");
    ASSERT_EQ (background.getBounds(), juce::Rectangle<int> (0, 0, 200, 244));
    // The knobs end at y = 58 + 48 = 106, so at (100, 200) nothing but the background is drawn.
    EXPECT_EQ (snapshot (*panel).getPixelAt (100, 200), background.getPixelAt (100, 200)) << "the background, on the cloth";

    // A new module: on, Volume 0.5 (frame 50), Attenuation 0 (frame 0).
    using namespace ButtonBinImg;
    const auto knobs = embeddedPicture (KnobBinImg::knob_blackharmonic_4048_101_png, KnobBinImg::knob_blackharmonic_4048_101_pngSize);
    // The 101 frames run from 0 to 100, so a knob at 0.5 shows frame 50.
    expectDrawsFrame (panel->getVolumeKnob(), knobs, 101, 50);
    expectDrawsFrame (panel->getAttenuationKnob(), knobs, 101, 0);
    expectDrawsFrame (panel->getPowerSwitch(), embeddedPicture (button_on_blackred_2828_2_png, button_on_blackred_2828_2_pngSize), 2, 1);
    expectDrawsFrame (panel->getSettingsButton(), embeddedPicture (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize), 3, 0);

    // The pop-over's switches carry the names of the parameters they set.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (step (i).getName(), i < 4 ? "Input Boost" : i < 8 ? "Oversampling" : "closeSwitch_") << i;
    // Both parameters start at 0, which lights the first switch of each group: 0 and 4 + 0.
    EXPECT_EQ (stepsOn(), (std::vector<int> { 0, 4 }));
    EXPECT_TRUE (sent().isEmpty());
}

TEST_F (ColumbraPanelTest, TheBoostLabelsReadTheGainOfEachStep)
{
    // Labels are looked up by component name. A name that is not found gives an empty text, so a
    // renamed label fails the comparison.
    std::map<juce::String, juce::String> texts;
    for (auto* child : panel->getSettings().getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            texts[label->getName()] = label->getText();
    EXPECT_EQ (texts["boostOFFLabel_"], "+0dB");
    EXPECT_EQ (texts["boost6Label_"], "+6dB");
    EXPECT_EQ (texts["boost12Label_"], "+12dB");
    // The texts rise by 6 dB a step, 0, 6, 12 and 18, so the label named boost24Label_ reads
    // +18dB.
    EXPECT_EQ (texts["boost24Label_"], "+18dB");
}

// Without curves (no folder, or either file missing or refused) the warning
// tops the panel and covers the settings button too: a click there opens nothing.
TEST_F (ColumbraPanelTest, MissingCurvesPutTheWarningOverEveryControlAndTheSettingsButton)
{
    expectWarningCovers ({ 100, 30 });
    std::vector<juce::File> folders;
    // Two faults times two files give four folders, so each file alone must be enough to bring up
    // the warning.
    for (const char* fault : { "missing", "malformed" })
        for (const char* file : { "CBP00TPIOutput.dat", "CBP00TPAOutput.dat" })
            folders.push_back (columbraFixtures.without (fault, file));
    for (const auto& folder : folders)
    {
        SCOPED_TRACE (folder.getFullPathName());
        // Declared before the panel built on it, so the model is destroyed after the panel.
        const auto missing = makeModelOn (folder);
        ASSERT_FALSE (missing->areTablesLoaded());
        auto covered = makePanel (*missing);
        ASSERT_NE (covered, nullptr);
        auto* warning = covered->getDataWarning();
        ASSERT_NE (warning, nullptr);
        // The last child is drawn on top and is the first to be offered the mouse, so this
        // position is what makes the warning cover the rest.
        EXPECT_EQ (covered->getChildComponent (covered->getNumChildComponents() - 1), warning);
        EXPECT_EQ (warning->getBounds(), juce::Rectangle<int> (0, 0, 200, 244));

        // This panel is not the fixture's, so it gets a window and a mouse of its own. The click
        // is aimed at the settings button, but the warning above it has to take it.
        TestWindow own { 200, 244 };
        Mouse ownMouse { own };
        own.show (*covered, covered->getLocalBounds());
        ownMouse.click (covered->getSettingsButton());
        EXPECT_FALSE (covered->getSettings().isVisible());
    }
}

TEST_F (ColumbraPanelTest, TheSettingsButtonShowsThePopOverAndOnlyItsCloseSwitchHidesIt)
{
    auto& settings = panel->getSettings();
    mouse.click (panel->getSettingsButton());
    EXPECT_TRUE (settings.isVisible());
    EXPECT_FALSE (panel->getSettingsButton().getToggleState());
    // Loading the parameters, as on a preset change, must leave an open pop-over open.
    panel->loadParameterState();
    EXPECT_TRUE (settings.isVisible());
    // The Volume knob lies under the pop-over: a double-click there does not reach it.
    model->setParameter (P::volume, 0.8f);
    panel->loadParameterState();
    // (67, 82) is the centre of the Volume knob: 47 + 20 and 58 + 24. A double-click that got
    // through would return the knob to 0.5, which is why the model was set to 0.8 first.
    mouse.doubleClick (*panel, { 67.0f, 82.0f });
    EXPECT_EQ (model->getParameter (P::volume), 0.8f);

    mouse.click (step (8));
    EXPECT_FALSE (settings.isVisible());
    EXPECT_TRUE (sent().isEmpty());
}

// Each click on a step switch writes k / 3 and reports the steps; the switch
// turned off by the same click, and a click on the step already chosen,
// change nothing.
TEST_F (ColumbraPanelTest, StepSwitchesWriteThirdsAndReportUndoableSteps)
{
    // The first switch of a group is subtracted before dividing: switch 7 is step 3 of
    // oversampling, so 3 / 3 = 1. The last two cases click the step that is already chosen; their
    // null report means that nothing may be sent.
    const struct
    {
        int switchIndex, parameter;
        float expected;
        const char* report;
    } cases[] {
        { 2, P::inputBoost, 2.0f / 3.0f, "PopupMenuNumber paramName:Input Boost oldValue:0 curValue:2" },
        { 7, P::oversampling, 1.0f, "PopupMenuNumber paramName:Oversampling oldValue:0 curValue:3" },
        { 0, P::inputBoost, 0.0f, nullptr },
        { 4, P::oversampling, 0.0f, nullptr },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.switchIndex);
        model->setParameter (P::inputBoost, 0.0f);
        model->setParameter (P::oversampling, 0.0f);
        panel->loadParameterState();
        // Taken after the reset to step 0, so that only the click can make a difference.
        auto before = parameters();
        mouse.click (panel->getSettingsButton());
        mouse.click (step (c.switchIndex));
        EXPECT_FLOAT_EQ (model->getParameter (c.parameter), c.expected);
        // Only the expected entry is replaced, so comparing the whole list shows any other
        // parameter that moved.
        before[(size_t) c.parameter] = model->getParameter (c.parameter);
        EXPECT_EQ (parameters(), before) << "no other parameter moved";
        // The comparison is with this case's report alone, so sent() must no longer hold the one
        // from the case before.
        EXPECT_EQ (sent(), c.report != nullptr ? juce::StringArray (wrap + "ParamChanged:" + c.report) : juce::StringArray());
        // The open pop-over covers the settings button, so the next case could not click that
        // button without this.
        mouse.click (step (8));
    }
}

TEST_F (ColumbraPanelTest, LoadingShowsTheStepsAndKnobsAndSendsNothing)
{
    // Steps are stored as thirds: 1/3 lights switch 1, and 2/3 lights switch 4 + 2 = 6.
    model->setParameter (P::inputBoost, 1.0f / 3.0f);
    model->setParameter (P::oversampling, 2.0f / 3.0f);
    model->setParameter (P::attenuation, 0.3f);
    model->setParameter (P::onBypass, 0.0f);
    panel->loadParameterState();
    EXPECT_EQ (stepsOn(), (std::vector<int> { 1, 6 }));
    EXPECT_FLOAT_EQ ((float) panel->getAttenuationKnob().getValue(), 0.3f);
    EXPECT_FALSE (panel->getPowerSwitch().getToggleState());
    EXPECT_TRUE (sent().isEmpty());
}

// Automation refreshes the power switch and the knobs whose parameter has a
// macro control, never the pop-over's steps.
TEST_F (ColumbraPanelTest, AutomationTouchesOnlyWidgetsWithAMacro)
{
    // OnBypass and Attenuation get no macro, so their widgets must keep the old state although the
    // model moves below. The two step parameters do get one, and their switches must stay all the
    // same.
    for (int p : { (int) P::volume, (int) P::inputBoost, (int) P::oversampling })
        model->setMacroParameterIndex (p, 2);
    model->setParameter (P::onBypass, 0.0f);
    model->setParameter (P::volume, 0.9f);
    model->setParameter (P::attenuation, 0.7f);
    model->setParameter (P::inputBoost, 1.0f);
    model->setParameter (P::oversampling, 1.0f);
    // The value passed is 0.0 and yet Volume ends at 0.9, so the refresh reads the model and not
    // this argument.
    panel->setParameterAutomated (0, 0.0f);
    EXPECT_FLOAT_EQ ((float) panel->getVolumeKnob().getValue(), 0.9f);
    EXPECT_EQ (panel->getAttenuationKnob().getValue(), 0.0);
    EXPECT_TRUE (panel->getPowerSwitch().getToggleState());
    EXPECT_EQ (stepsOn(), (std::vector<int> { 0, 4 }));
    EXPECT_TRUE (sent().isEmpty());
}

// A macro report is applied to the parameter it names whole; one naming no
// parameter of the module changes nothing and sends nothing.
TEST_F (ColumbraPanelTest, MacroReportsNameTheirParameterWhole)
{
    // "Input" is the beginning of "Input Boost", so matching on part of a name would wrongly give
    // the boost index 4. A parameter of -1 marks a report that must be ignored.
    const struct
    {
        const char* report;
        int parameter, index;
    } cases[] {
        { "MacroParameterIndexMenu paramName:Input Boost oldIndex:0 curIndex:3", P::inputBoost, 3 },
        { "MacroParameterIndexMenu paramName:Attenuation oldIndex:0 curIndex:5", P::attenuation, 5 },
        { "MacroParameterIndexMenu paramName:Input oldIndex:0 curIndex:4", -1, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.report);
        // Read anew for each case, because the indices set by earlier cases stay in the model.
        std::vector<int> before;
        for (int p = 0; p < P::count; ++p)
            before.push_back (model->getMacroParameterIndex (p));
        panel->actionListenerCallback (c.report);
        if (c.parameter >= 0)
            before[(size_t) c.parameter] = c.index;
        for (int p = 0; p < P::count; ++p)
            EXPECT_EQ (model->getMacroParameterIndex (p), before[(size_t) p]) << p;
        EXPECT_EQ (sent(), c.parameter >= 0 ? juce::StringArray (wrap + "MacroParamIndexChanged:" + c.report)
                                            : juce::StringArray());
    }
}

TEST_F (ColumbraPanelTest, LiveSwitchOverlaySetsTheSceneAndThePowerWithoutUndo)
{
    expectLiveSwitchTurnsTheModuleOffAndOn (panel->getPowerSwitch(), 2);
}

TEST_F (ColumbraPanelTest, DoubleClickAndAltClickReturnVolumeToItsDefault)
{
    auto& volume = panel->getVolumeKnob();
    volume.setValue (0.9, juce::sendNotificationSync);
    // Makes 0.9 the starting point of the next undo step; the report below gives it as oldValue.
    volume.setCurrentHistoryValue();
    mouse.doubleClick (volume);
    EXPECT_EQ (model->getParameter (P::volume), 0.5f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexKnob paramName:Volume oldValue:0.90000 curValue:0.50000"));

    volume.setValue (0.2, juce::sendNotificationSync);
    mouse.holding (juce::ModifierKeys::altModifier).click (volume);
    // Lets go of Alt, which would otherwise stay held for later clicks of this mouse.
    mouse.holding ({});
    EXPECT_EQ (model->getParameter (P::volume), 0.5f);
}

// The switch lights; a knob's pointer turns and the other stays.
TEST_F (ColumbraPanelTest, SnapshotShowsTheSwitchAndTheKnobs)
{
    const auto before = snapshotForReview ("columbra");
    model->setParameter (P::onBypass, 0.0f);
    model->setParameter (P::volume, 1.0f);
    // Changing the model does not move the widgets by itself; without this load both pictures
    // would be the same.
    panel->loadParameterState();
    const auto after = snapshot (*panel);
    // Counts the pixels of the area that differ between the two pictures; the right and bottom
    // edges are exclusive.
    const auto changedIn = [&] (juce::Rectangle<int> area) {
        int changed = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                changed += after.getPixelAt (x, y) != before.getPixelAt (x, y) ? 1 : 0;
        return changed;
    };
    // The limits are low, 10 of 784 pixels here and 20 of 1920 for the knob, so they ask for a
    // visible change and not for a certain picture. Attenuation must not differ in a single pixel.
    EXPECT_GT (changedIn ({ 167, 7, 28, 28 }), 10) << "the power switch went off";
    EXPECT_GT (changedIn ({ 47, 58, 40, 48 }), 20) << "the Volume knob turned";
    EXPECT_EQ (changedIn ({ 113, 58, 40, 48 }), 0) << "Attenuation stayed";
}
} // namespace columbra_panel_test
