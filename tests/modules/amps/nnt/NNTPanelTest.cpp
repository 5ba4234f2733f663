/*
 * Checks the panel of the three amp kinds: its layout, what its controls write to the model and to
 * the undo history, and how it shows values that come back from the model. The AmpPanelTest
 * fixture, given this file's factory and id function, provides the model, the panel, the mouse and
 * the menus. User input travels from widget to parameter to history message, whereas a direct
 * change to the model reaches the widgets only through automation or a reload of the state. The
 * last test sets the three panels side by side.
 */
#include "modules/amps/AmpPanelTestSupport.h"
#include "modules/amps/nnt/ModuleAmpNNTViewControllers.h"

#include <gtest/gtest.h>

namespace nnt_panel_test
{
using namespace widgettest;
using namespace amp_test;
using P = NNTParameters::Index;

namespace
{
// Put before the text of each expected undo message.
const juce::String wrap = historyWrap;

// A, B and C; the kinds' curve fixtures and file counts.
const std::vector<Kind> nntKinds { Kind::a, Kind::b, Kind::c };

int nntId (Kind k)
{
    // Any kind other than a and b falls through to 123.
    return k == Kind::a ? 121 : k == Kind::b ? 122 : 123;
}

const char* fixtureFamily (Kind k)
{
    return k == Kind::a ? "nnt" : k == Kind::b ? "nntb" : "nntc";
}

int curveFileCount (Kind k)
{
    // Must equal the number of files in the kind's identity fixture; a test below compares the
    // two.
    return k == Kind::a ? 14 : k == Kind::b ? 16 : 19;
}

// This function and nntId are template arguments of the fixture alias below, so their signatures
// have to stay as AmpPanelTest takes them. A kind other than b and c gets the A model.
std::unique_ptr<ModuleFrame> makeNNT (Kind k, const juce::File& folder)
{
    if (k == Kind::b)
        return std::make_unique<ModuleAmpNNTBModel> (folder);
    if (k == Kind::c)
        return std::make_unique<ModuleAmpNNTCModel> (folder);
    return std::make_unique<ModuleAmpNNTAModel> (folder);
}

using NNTPanelTest = AmpPanelTest<NNTPanel, makeNNT, nntId>;

// The live-switch overlay stays hidden (and sizeless) until a scene is edited.
const std::vector<floorviewtest::ChildLayout> expectedChildren {
    { "liveSwitchEditor_", {}, false },
    { "OnBypass", { 16, 154, 40, 62 } },
    { "Channel", { 79, 210, 20, 20 } },
    { "Channel", { 132, 210, 20, 20 } },
    { "Channel", { 185, 210, 20, 20 } },
    { "Gain", { 65, 158, 40, 48 } },
    { "Low", { 105, 158, 40, 48 } },
    { "Mid", { 145, 158, 40, 48 } },
    { "High", { 185, 158, 40, 48 } },
    { "Presence", { 225, 158, 40, 48 } },
    { "Resonance", { 265, 158, 40, 48 } },
    { "Master", { 305, 158, 40, 48 } },
    { "Bias", { 357, 154, 20, 25 } },
    { "Sag", { 357, 180, 20, 25 } },
    { "Oversampling", { 368, 213, 17, 17 } },
};
} // namespace

TEST_P (NNTPanelTest, ChildrenFollowTheLayoutTableAndShowANewModule)
{
    // Three children are all named Channel, so the table is told apart by position and bounds as
    // well as by name.
    expectLayout (expectedChildren);
    EXPECT_TRUE (panel->getPowerSwitch().getToggleState());
    EXPECT_TRUE (panel->getChannelButton (0).getToggleState());
    // The knobs form one unbroken run of parameter numbers from Gain to Sag. OnBypass and Channel
    // come before it and Oversampling after it, and these are buttons.
    for (int p = P::gain; p <= P::sag; ++p)
    {
        auto* knob = panel->getKnob (p);
        ASSERT_NE (knob, nullptr) << p;
        EXPECT_EQ (knob->getValue(), (double) model->getParameter (p)) << p;
        EXPECT_EQ (knob->getDoubleClickReturnValue(), (double) model->getDefaultParameter (p)) << p;
    }
    // Oversampling has a button that opens a menu, so asking for its knob must give null.
    EXPECT_EQ (panel->getKnob (P::oversampling), nullptr);
    // Both knobs stand at 0.5, and with 101 pictures numbered from 0 that is picture 0.5 x 100 =
    // 50.
    expectDrawsFrame (*panel->getKnob (P::gain), pictureNamed ("knob_blackholtmere_4048_101_png"), 101, 50);
    expectDrawsFrame (*panel->getKnob (P::bias), pictureNamed ("knob_regularblack_2025_101_png"), 101, 50);
    // Building the panel and loading its values must not look like a user's edit, so the history
    // is still empty.
    EXPECT_TRUE (sent().isEmpty());
}

TEST_P (NNTPanelTest, MissingCurvesPutTheWarningOverEveryControl)
{
    // The point is the centre of the Gain knob: 65 + 40/2 = 85 and 158 + 48/2 = 182. The warning
    // has to lie above a control there, not just above the background.
    expectWarningCovers ({ 85, 182 });
}

// Every file missing or refused in turn: the warning over the whole panel.
TEST_P (NNTPanelTest, EachMissingOrBrokenFileShowsTheWarning)
{
    const auto fixtures = frame_test::curveFixtures (fixtureFamily (GetParam()));
    const auto files = fixtures.identity().findChildFiles (juce::File::findFiles, false);
    // Without this count an empty fixture folder would let the loops below pass without testing
    // anything.
    EXPECT_EQ (files.size(), curveFileCount (GetParam()));
    for (const char* fault : { "missing", "malformed" })
        for (const auto& file : files)
        {
            SCOPED_TRACE (juce::String (fault) + " " + file.getFileName());
            // Declared before the panel that refers to it, so it is destroyed after that panel.
            auto without = makeNNT (GetParam(), fixtures.without (fault, file.getFileName()));
            const auto covered = panelFor<NNTPanel> (*without, nntId (GetParam()));
            ASSERT_NE (covered, nullptr);
            auto* warning = covered->getDataWarning();
            ASSERT_NE (warning, nullptr);
            EXPECT_EQ (warning->getName(), "anchoredWarning_");
            // The full 400 x 244 panel, so that no control stays within reach of the mouse.
            EXPECT_EQ (warning->getBounds(), juce::Rectangle<int> (0, 0, 400, 244));
        }
}

TEST_P (NNTPanelTest, ChannelButtonsAndOversamplingMenuReportIndexes)
{
    // Button 2 is the third channel, and index 2 of 0 to 2 is the parameter value 1.0. The history
    // message carries the indexes 0 and 2, not the 0 to 1 values.
    mouse.click (panel->getChannelButton (2));
    EXPECT_EQ (model->getParameter (P::channel), 1.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:RadioButtons paramName:Channel oldValue:0 curValue:2"));
    mouse.click (panel->getChannelButton (2));
    // Reading the messages takes them out, so an empty list here means that the second click sent
    // nothing.
    EXPECT_TRUE (sent().isEmpty()) << "the channel in use";

    expectOversamplingMenu (panel->getOversamplingButton(), 0);
    // Menu items count from 1: item 3 is index 2, which is the value 2/3, and item 4 below is
    // index 3, the value 1.0.
    menus.choose (3);
    EXPECT_EQ (model->getParameter (P::oversampling), 2.0f / 3.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuNumber paramName:Oversampling oldValue:0 curValue:2"));
    expectOversamplingMenu (panel->getOversamplingButton(), 2);
    menus.choose (4);
    EXPECT_EQ (model->getParameter (P::oversampling), 1.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuNumber paramName:Oversampling oldValue:2 curValue:3"));
}

TEST_P (NNTPanelTest, MacroMenuChoiceSetsTheIndexOfTheParameterItNames)
{
    // The menu's report is passed in as text, so the name after paramName is what selects the
    // parameter; curIndex becomes its macro number.
    panel->actionListenerCallback ("MacroParameterIndexMenu paramName:Gain oldIndex:0 curIndex:9");
    EXPECT_EQ (model->getMacroParameterIndex (P::gain), 9);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "MacroParamIndexChanged:MacroParameterIndexMenu paramName:Gain oldIndex:0 curIndex:9"));
}

// A report naming no parameter changes nothing.
TEST_P (NNTPanelTest, AMacroReportNamingNoParameterChangesNothing)
{
    // No parameter is called Contour. The loop then looks at each parameter, so a report that
    // landed on a wrong one, such as the first, would be caught.
    panel->actionListenerCallback ("MacroParameterIndexMenu paramName:Contour oldIndex:0 curIndex:9");
    for (int p = 0; p < P::count; ++p)
        EXPECT_EQ (model->getMacroParameterIndex (p), 0) << p;
    EXPECT_TRUE (sent().isEmpty());
}

// Automation shows the values of the parameters a macro drives only; the
// oversampling button shows no state.
TEST_P (NNTPanelTest, AutomationMovesOnlyTheWidgetsOfMacroParameters)
{
    // Three parameters get macro 10, while Gain stays at 0 and serves as the control. The model is
    // changed directly below, which does not move the widgets by itself.
    for (int p : { (int) P::channel, (int) P::master, (int) P::oversampling })
        model->setMacroParameterIndex (p, 10);
    model->setParameter (P::channel, 1.0f);
    model->setParameter (P::master, 0.9f);
    model->setParameter (P::gain, 0.1f);
    model->setParameter (P::oversampling, 1.0f);
    // Taken before the automation call, because the point is that the button's state does not
    // change, whatever it was.
    const bool overSamplingShown = panel->getOversamplingButton().getToggleState();
    // The 1.0 passed in is not what the widgets show: Master must read 0.9, the value in its
    // model.
    panel->setParameterAutomated (10, 1.0f);
    EXPECT_TRUE (panel->getChannelButton (2).getToggleState());
    EXPECT_FALSE (panel->getChannelButton (0).getToggleState());
    EXPECT_FLOAT_EQ ((float) panel->getKnob (P::master)->getValue(), 0.9f);
    // The model holds 0.1 by now, so 0.5 proves that the knob was not refreshed.
    EXPECT_EQ (panel->getKnob (P::gain)->getValue(), 0.5) << "no macro: not shown";
    EXPECT_EQ (panel->getOversamplingButton().getToggleState(), overSamplingShown);
    EXPECT_TRUE (sent().isEmpty());
}

TEST_P (NNTPanelTest, LiveSwitchOverlaySwitchesTheModuleWithoutUndo)
{
    expectLiveSwitchTurnsTheModuleOffAndOn (panel->getPowerSwitch(), 2);
}

TEST_P (NNTPanelTest, AMenuAnsweredAfterThePanelIsGoneChangesNothing)
{
    // The menu is still open when the panel goes. Item 3 would set Oversampling to 2/3 on a living
    // panel, so the value 0 shows that the late answer was dropped.
    mouse.click (panel->getOversamplingButton());
    log.reset();
    panel.reset();
    menus.choose (3);
    EXPECT_EQ (model->getParameter (P::oversampling), 0.0f);
}

TEST_P (NNTPanelTest, KnobsReturnToTheirDefaults)
{
    // One default lies mid-range and the other at the bottom, so a reset to a fixed position could
    // not pass for both.
    for (const auto& [p, value] : { std::pair { P::bias, 0.5f }, std::pair { P::sag, 0.0f } })
    {
        auto& knob = *panel->getKnob (p);
        // Sent synchronously, so the change has reached the model before the double-click follows.
        knob.setValue (0.9, juce::sendNotificationSync);
        knob.setCurrentHistoryValue();
        mouse.doubleClick (knob);
        EXPECT_EQ (model->getParameter (p), value) << p;
    }
}

// The lamp lights; the Resonance knob's pointer turns, its neighbours stay.
TEST_P (NNTPanelTest, SnapshotShowsTheLampAndTheKnobs)
{
    const auto before = snapshotForReview ("nnt");
    // The point lies inside the power switch, whose bounds start at 16, 154. The margin of 60 asks
    // for a clear red instead of one exact shade.
    const auto lampOn = before.getPixelAt (36, 163);
    EXPECT_GT (lampOn.getRed(), lampOn.getGreen() + 60);
    model->setParameter (P::resonance, 1.0f);
    // Setting the parameter on the model leaves the knob where it was; the reload is what makes
    // the panel draw the new value.
    panel->loadParameterState();
    const auto after = snapshot (*panel);
    int changed = 0;
    // The two loops cover exactly the Resonance knob's bounds, 40 x 48 = 1920 pixels, of which
    // more than 20 must differ.
    for (int y = 158; y < 206; ++y)
        for (int x = 265; x < 305; ++x)
            changed += after.getPixelAt (x, y) != before.getPixelAt (x, y) ? 1 : 0;
    EXPECT_GT (changed, 20) << "the Resonance knob turned";
    for (int y = 158; y < 206; ++y)
    {
        // Columns 245 and 325 run down the middle of the knobs on either side: 225 + 20 for
        // Presence and 305 + 20 for Master.
        EXPECT_EQ (after.getPixelAt (245, y), before.getPixelAt (245, y)) << "Presence stayed";
        EXPECT_EQ (after.getPixelAt (325, y), before.getPixelAt (325, y)) << "Master stayed";
    }
}

INSTANTIATE_TEST_SUITE_P (Kinds, NNTPanelTest, ::testing::ValuesIn (nntKinds),
                          [] (const auto& kind) { return nameOf (kind.param); });

// The panels differ only in background and id: the same children, each
// face its own picture.
TEST (NNTPanels, OneLayoutAFaceEach)
{
    // Window, models and panels are declared in this order so that they are destroyed in reverse,
    // the panels before the models and the window they use.
    TestWindow window { 500, 300 };
    std::vector<std::unique_ptr<ModuleFrame>> models;
    std::vector<std::unique_ptr<NNTPanel>> panels;
    for (Kind k : nntKinds)
    {
        models.push_back (makeNNT (k, frame_test::curveFixtures (fixtureFamily (k)).identity()));
        panels.push_back (panelFor<NNTPanel> (*models.back(), nntId (k), &window));
        ASSERT_NE (panels.back(), nullptr);
    }
    std::vector<juce::Image> faces;
    for (const auto& panel : panels)
        faces.push_back (snapshot (*panel));
    for (size_t k = 1; k < panels.size(); ++k)
    {
        SCOPED_TRACE (nameOf (nntKinds[k]));
        // An assertion, not an expectation, because the loop below uses the first panel's count to
        // index the other panel's children.
        ASSERT_EQ (panels[k]->getNumChildComponents(), panels[0]->getNumChildComponents());
        for (int c = 0; c < panels[0]->getNumChildComponents(); ++c)
        {
            EXPECT_EQ (panels[k]->getChildComponent (c)->getName(), panels[0]->getChildComponent (c)->getName());
            EXPECT_EQ (panels[k]->getChildComponent (c)->getBounds(), panels[0]->getChildComponent (c)->getBounds());
        }
        // Running other below k compares each pair once: B with A, then C with A and with B.
        for (size_t other = 0; other < k; ++other)
        {
            // Every fourth pixel in both directions is compared. A 400 x 244 face gives 100 x 61 =
            // 6100 points, so more than 1000 means that about a sixth of the picture differs, more
            // than a few small marks could cause.
            int differing = 0;
            for (int y = 0; y < faces[k].getHeight(); y += 4)
                for (int x = 0; x < faces[k].getWidth(); x += 4)
                    differing += faces[k].getPixelAt (x, y) != faces[other].getPixelAt (x, y) ? 1 : 0;
            EXPECT_GT (differing, 1000) << "a face of its own, against " << nameOf (nntKinds[other]);
        }
    }
}
} // namespace nnt_panel_test
