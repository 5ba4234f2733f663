// The delays' panel, headless: its widgets, the shared knob places,
// the settings menu, the reports the floor controller records, the echo LED.
#include "support/ui/FactoryPanelHarness.h"
#include "../FxPanelTestSupport.h"
#include "../FxTestSupport.h"

#include "editor/PluginEditor.h"
#include "modules/fx/delay/analog/ModuleFxAnalogDelayViewController.h"
#include "plugin/controller/FloorUndoReplay.h"
#include "support/plugin/ProcessorTestSupport.h"
#include "support/ui/FloorViewTestSupport.h"
#include "support/ui/WidgetHarness.h"
#include "ui/floor/DragDescription.h"
#include "ui/floor/ModuleViewFactory.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"

#include <gtest/gtest.h>

#include <iterator>

using namespace widgettest;
using P = DelayParameters::Index;
using Panel = ModuleFxAnalogDelayViewController;
using Model = ModuleFxAnalogDelayModel;

namespace
{
// This prefix starts each history message expected from sent(). Its oldFloorId 0 and oldColumnId 2
// are the 0 and 2 that open() passes to the harness, so the two places must change together.
const juce::String wrap = "ModuleViewController addHistory oldFloorId:0 oldColumnId:2 ";

// Every delay panel's children at the defaults, in z-order; the sync knobs
// lie above the knobs they replace, hidden.
std::vector<floorviewtest::ChildLayout> delayChildren()
{
    // A false at the end of an entry marks a child that is hidden at the defaults. DelaySync
    // repeats the bounds of Delay, and RateSync those of Rate. The list also serves the test over
    // all five delay kinds, so an edit here changes what each of them must look like.
    return { { "liveSwitchEditor_", {}, false },
             { "OnBypass", { 167, 7, 28, 28 } },
             { "Delay", { 9, 45, 40, 48 } },
             { "Feedback", { 56, 45, 40, 48 } },
             { "WetLevel", { 103, 45, 40, 48 } },
             { "DryLevel", { 150, 45, 40, 48 } },
             { "Rate", { 103, 124, 40, 48 } },
             { "Depth", { 150, 124, 40, 48 } },
             { "DelaySync", { 9, 45, 40, 48 }, false },
             { "RateSync", { 103, 124, 40, 48 }, false },
             { "delayLed_", { 45, 32, 15, 18 } },
             { "prefButton_", { 8, 8, 17, 17 } } };
}

// SetUp opens a panel on a default model. A test that needs other values at construction sets them
// in the model and calls open() again, since the first panel was built before the test body ran.
struct DelayPanelTest : ::testing::Test, FactoryPanelHarness<Panel>
{
    // The harness is a base class, so this member is destroyed before the harness and what it
    // holds. TearDown therefore closes the panel while the model still exists.
    Model model;

    void SetUp() override { open(); }

    void TearDown() override { close(); }

    // A new panel for the model, made by the view factory, in the window.
    void open() { ASSERT_NE (FactoryPanelHarness::open (model, 1901, 0, 2), nullptr); }

    // The frame the LED shows: its pixel against the strip's two frames.
    bool ledLit()
    {
        // Pixel (7, 9) is the middle of the 15 by 18 LED. A red value above 150 counts as the lit
        // frame, anything else as the dark one.
        const auto picture = snapshot (panel->led);
        return picture.getPixelAt (7, 9).getRed() > 150;
    }
};

} // namespace

TEST_F (DelayPanelTest, WidgetsFollowTheTable)
{
    EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (0, 0, 200, 244));
    EXPECT_EQ (panel->getModuleId(), 1901);
    EXPECT_EQ (panel->getName(), "Analog Delay");
    // The drag text joins the panel's tag with its module id, so it has to be checked as one
    // string.
    EXPECT_EQ (DragDescription::make (panel->getDragTag(), panel->getModuleId()).toString(),
               "ModuleFxViewController moduleId:1901");
    // The layout is compared before the loop below moves the knobs, while the panel is still as it
    // was built.
    floorviewtest::expectChildLayout (*panel, delayChildren());
    // Each knob draws the frame of its own strip that its value selects.
    using namespace KnobBinImg;
    const auto strip = [] (const void* data, int size) { return juce::ImageCache::getFromMemory (data, size); };
    const auto fine = strip (knob_blackheptagon_4048_101_png, knob_blackheptagon_4048_101_pngSize);
    const struct
    {
        // The frame count belongs to the strip: 101 for the continuous knobs, 17 for the delay
        // sync knob (16 steps between its ends) and 19 for the rate sync knob (18 steps).
        TolvexKnob* knob;
        juce::Image strip;
        int frames;
    } knobs[] { { &panel->delayKnob, fine, 101 },
                { &panel->delaySyncKnob, strip (knob_blackheptagon_4048_17_png, knob_blackheptagon_4048_17_pngSize), 17 },
                { &panel->feedbackKnob, fine, 101 },
                { &panel->wetKnob, fine, 101 },
                { &panel->dryKnob, fine, 101 },
                { &panel->rateKnob, fine, 101 },
                { &panel->rateSyncKnob, strip (knob_blackheptagon_4048_19_png, knob_blackheptagon_4048_19_pngSize), 19 },
                { &panel->depthKnob, fine, 101 } };
    for (const auto& k : knobs)
    {
        SCOPED_TRACE (k.knob->getName());
        // Frames are stacked vertically, 48 pixels each, so a strip of 101 frames is 4848 pixels
        // high.
        EXPECT_EQ (k.strip.getHeight(), 48 * k.frames);
        EXPECT_FALSE (k.knob->isScrollWheelEnabled());
        // First, middle and last frame: 0, 50 and 100 on the fine strip, 0, 8 and 16 on the
        // 17-frame one, 0, 9 and 18 on the 19-frame one.
        for (int frame : { 0, k.frames / 2, k.frames - 1 })
        {
            // The value that selects a frame is its share of the way to the last one: frame 8 of
            // 17 is 8 / 16 = 0.5. No notification is sent, so the model keeps its defaults for the
            // reload further down.
            k.knob->setValue ((double) frame / (double) (k.frames - 1), juce::dontSendNotification);
            const auto shown = snapshot (*k.knob);
            int differing = 0;
            // Every third pixel is sampled in both directions, 16 rows of 14 points. The y offset
            // of frame * 48 moves the comparison to the wanted frame within the strip.
            for (int y = 0; y < 48; y += 3)
                for (int x = 0; x < 40; x += 3)
                    differing += coloursNear (shown.getPixelAt (x, y), k.strip.getPixelAt (x, frame * 48 + y), 8) ? 0 : 1;
            EXPECT_EQ (differing, 0) << "frame " << frame;
        }
    }
    // The loop left each knob at its last frame, value 1. Loading must bring back the model's
    // values, so feedback reads 0.5 again, and must do so without sending a report.
    panel->loadParameterState();
    EXPECT_FALSE (panel->optionButton.getClickingTogglesState());
    EXPECT_TRUE (panel->powerButton.getToggleState());
    EXPECT_EQ (panel->feedbackKnob.getValue(), 0.5);
    EXPECT_TRUE (sent().isEmpty());
}

TEST_F (DelayPanelTest, SharedPlacesFollowTheSyncSwitchesAtOpening)
{
    model.setParameter (P::delaySyncOn, 1.0f);
    model.setParameter (P::rateSyncOn, 0.0f);
    // The panel from SetUp was built with the default switches. Only a new one shows which knob is
    // chosen for each shared place when a panel opens.
    open();
    EXPECT_TRUE (panel->delaySyncKnob.isVisible());
    EXPECT_EQ (panel->delaySyncKnob.getBounds(), juce::Rectangle<int> (9, 45, 40, 48));
    EXPECT_FALSE (panel->delayKnob.isVisible());
    EXPECT_TRUE (panel->rateKnob.isVisible());
    EXPECT_FALSE (panel->rateSyncKnob.isVisible());
}

// Automation moves only the widgets on a macro and never swaps a shared place.
TEST_F (DelayPanelTest, AutomationMovesOnlyMacroDrivenWidgets)
{
    for (int p : { (int) P::onBypass, (int) P::delay, (int) P::delaySync, (int) P::feedback, (int) P::wetLevel,
                   (int) P::dryLevel, (int) P::rate, (int) P::rateSync, (int) P::depth })
    {
        SCOPED_TRACE (p);
        // A new panel for each pass starts with its widgets at the defaults, so whatever moves
        // later was moved by the automation call.
        open();
        // Only p is put on macro 3; the other parameters stay off it during this pass.
        model.setMacroParameterIndex (p, 3);
        // The model is changed behind the panel's back: the switch goes to 0 and the rest to 1.
        // Widgets that are not refreshed now differ from the model, which is how the checks tell
        // them apart.
        for (int q = 0; q < P::count; ++q)
            if (q != P::delaySyncOn && q != P::rateSyncOn)
                model.setParameter (q, q == P::onBypass ? 0.0f : 1.0f);
        // With sync on in the model, a full reload would swap the delay knobs. The automation call
        // must leave the swap undone.
        model.setParameter (P::delaySyncOn, 1.0f);
        panel->setParameterAutomated (3, 1.0f);
        // The button goes off only in the pass where onBypass itself is on the macro; in the
        // others it keeps showing on, although the model holds 0.
        EXPECT_EQ (panel->powerButton.getToggleState(), p != P::onBypass);
        const std::pair<ReportingSlider*, int> knobs[] { { &panel->delayKnob, P::delay },   { &panel->delaySyncKnob, P::delaySync },
                                                         { &panel->feedbackKnob, P::feedback }, { &panel->wetKnob, P::wetLevel },
                                                         { &panel->dryKnob, P::dryLevel }, { &panel->rateKnob, P::rate },
                                                         { &panel->rateSyncKnob, P::rateSync }, { &panel->depthKnob, P::depth } };
        // Two truths are compared: the knob agrees with the model exactly when its parameter is
        // the one on the macro. With p at feedback, the feedback knob reads 1 and the other seven
        // must not. With p at onBypass, no knob may follow.
        for (auto [knob, q] : knobs)
            EXPECT_EQ (std::abs (knob->getValue() - (double) model.getParameter (q)) < 1e-4, q == p) << q;
        EXPECT_TRUE (panel->delayKnob.isVisible()) << "no swap";
        EXPECT_FALSE (panel->delaySyncKnob.isVisible());
        // The macro index and all parameters, the sync switch included, go back to their defaults.
        // Otherwise the next pass would open a panel that already shows the values it is meant to
        // miss.
        model.setMacroParameterIndex (p, 0);
        for (int q = 0; q < P::count; ++q)
            model.setParameter (q, model.getDefaultParameter (q));
    }
}

TEST_F (DelayPanelTest, TheSettingsMenuShowsTheFourSwitches)
{
    // The switches are set after the panel was built and without a reload, so the ticks below must
    // come from the model as it is when the menu opens.
    model.setParameter (P::delaySyncOn, 1.0f);
    model.setParameter (P::stereoModOn, 1.0f);
    mouse.press (panel->optionButton, Mouse::centreOf (panel->optionButton));
    ASSERT_EQ (menus.count(), 1) << "on the press";
    mouse.release (panel->optionButton, Mouse::centreOf (panel->optionButton));
    EXPECT_FALSE (panel->optionButton.getToggleState()) << "never toggles";
    const auto items = menus.items();
    // Four switches and one separator.
    ASSERT_EQ (items.size(), 5u);
    // Id 0 marks the separator in this table. For that row only the separator flag is compared, so
    // its text and tick are placeholders.
    const std::tuple<int, const char*, bool> expected[] { { 1, "Delay Sync", true }, { 2, "Ping-Pong", false }, { 0, "", false },
                                                          { 3, "Rate Sync", false }, { 4, "Stereo Mod", true } };
    for (size_t i = 0; i < items.size(); ++i)
    {
        const auto [id, text, ticked] = expected[i];
        EXPECT_EQ (items[i].separator, id == 0) << i;
        if (id == 0)
            continue;
        EXPECT_EQ (items[i].id, id);
        EXPECT_EQ (items[i].text, text);
        EXPECT_EQ (items[i].ticked, ticked) << text;
        EXPECT_TRUE (items[i].enabled);
    }
}

TEST_F (DelayPanelTest, ChoosingATickedDelaySyncTurnsItOffAndSwapsThePlace)
{
    model.setParameter (P::delaySyncOn, 1.0f);
    // The panel is reopened so that it starts with the sync knob showing; otherwise the swap back
    // to the delay knob would prove nothing.
    open();
    mouse.press (panel->optionButton, Mouse::centreOf (panel->optionButton));
    // Item 1 was ticked when the menu opened, so choosing it writes the opposite, 0, and the
    // report reads from true to false.
    menus.choose (1);
    EXPECT_EQ (model.getParameter (P::delaySyncOn), 0.0f);
    EXPECT_TRUE (panel->delayKnob.isVisible());
    EXPECT_FALSE (panel->delaySyncKnob.isVisible());
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuBool paramName:DelaySyncOn oldValue:true curValue:false"));
}

TEST_F (DelayPanelTest, MenuAnswersAsOneTable)
{
    // The cases share one panel and one model, and each leaves its switch on for the next. A null
    // pair means the choice must not change which knobs are visible.
    const struct
    {
        int item;
        int parameter;
        juce::Component* shown;
        juce::Component* hidden;
    } cases[] { { 2, P::pingpongOn, nullptr, nullptr },
                { 3, P::rateSyncOn, &panel->rateSyncKnob, &panel->rateKnob },
                { 4, P::stereoModOn, nullptr, nullptr } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.item);
        // Visibility is noted anew for each case because the rate sync case swaps a place that
        // stays swapped in the case after it.
        const bool delayShown = panel->delayKnob.isVisible(), rateShown = panel->rateKnob.isVisible();
        mouse.press (panel->optionButton, Mouse::centreOf (panel->optionButton));
        // Changed while the menu is open: the answer still turns over the tick shown.
        model.setParameter (c.parameter, 1.0f);
        menus.choose (c.item);
        // The tick was off at the press, so the answer writes 1. Had it turned over the model's
        // current value instead, the 1 set while the menu was open would have become 0.
        EXPECT_EQ (model.getParameter (c.parameter), 1.0f);
        const juce::String name (model.getParameterName (c.parameter));
        // sent() hands over only the messages since its last call, so each case sees its own
        // report and nothing from the case before. The old value comes from the tick as well,
        // hence false although the model already held 1.
        EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuBool paramName:" + name
                                              + " oldValue:false curValue:true"));
        if (c.shown == nullptr)
        {
            EXPECT_EQ (panel->delayKnob.isVisible(), delayShown) << "no widget changes";
            EXPECT_EQ (panel->rateKnob.isVisible(), rateShown);
        }
        else
        {
            EXPECT_TRUE (c.shown->isVisible());
            EXPECT_FALSE (c.hidden->isVisible());
        }
    }
}

TEST_F (DelayPanelTest, ADismissedMenuWritesAndSendsNothing)
{
    const auto before = model.getParameter (P::delaySyncOn);
    mouse.press (panel->optionButton, Mouse::centreOf (panel->optionButton));
    // A result of 0 is what a popup menu gives when it is closed without a choice.
    menus.choose (0);
    EXPECT_EQ (model.getParameter (P::delaySyncOn), before);
    EXPECT_TRUE (sent().isEmpty());
}

TEST_F (DelayPanelTest, AnAnswerAfterThePanelIsGoneDoesNothing)
{
    mouse.press (panel->optionButton, Mouse::centreOf (panel->optionButton));
    // The log is released first and the panel after it, both while the menu is still open. The
    // answer then arrives with no panel to act on.
    log.reset();
    panel.reset();
    menus.choose (1);
    // The model outlives the panel, so it can still show that the late answer wrote nothing.
    EXPECT_EQ (model.getParameter (P::delaySyncOn), 0.0f);
}

// ---- reports ----------------------------------------------------------------------

TEST_F (DelayPanelTest, WidgetReportsAreForwardedVerbatim)
{
    // Reports are fed in as text instead of moving the widgets, so only the forwarding is tested.
    // The values pass as written: 9.99999 is not rounded to 10.
    panel->actionListenerCallback ("TolvexKnob paramName:Feedback oldValue:0.50000 curValue:0.62000");
    panel->actionListenerCallback ("TolvexKnob paramName:RateSync oldValue:9.00000 curValue:9.99999");
    panel->actionListenerCallback ("Tolvex2StateButton paramName:OnBypass oldValue:true curValue:false");
    // The first word decides whether a report is forwarded. This one names a real parameter but
    // comes from an unknown sender, so it must leave no message.
    panel->actionListenerCallback ("SomethingElse paramName:Feedback");
    EXPECT_EQ (sent(), (juce::StringArray { wrap + "ParamChanged:TolvexKnob paramName:Feedback oldValue:0.50000 curValue:0.62000",
                                            wrap + "ParamChanged:TolvexKnob paramName:RateSync oldValue:9.00000 curValue:9.99999",
                                            wrap + "ParamChanged:Tolvex2StateButton paramName:OnBypass oldValue:true curValue:false" }));
}

// A knob moved: the model follows at once (the knob itself reports the finished edit).
TEST_F (DelayPanelTest, AKnobEditWritesTheModelAtOnce)
{
    auto& knob = panel->rateSyncKnob;
    model.setParameter (P::rateSyncOn, 1.0f);
    // Loading after the switch is on swaps the rate place, so the edit is made on the sync knob
    // while it is the one showing.
    panel->loadParameterState();
    // A synchronous notification calls the listeners before setValue returns, so the model can be
    // read on the next line without pumping messages.
    knob.setValue (0.5, juce::sendNotificationSync);
    EXPECT_EQ (model.getParameter (P::rateSync), (float) knob.getValue());
    // The knob may settle on one of its 18 steps. One step is about 0.056, so 0.06 allows for a
    // neighbouring step and no more.
    EXPECT_NEAR (model.getParameter (P::rateSync), 0.5f, 0.06f);
}

TEST_F (DelayPanelTest, MacroReportsSetTheIndexThenGoOn)
{
    // The panel writes the index into the model itself and then forwards the report, unlike the
    // knob reports above, which it only passes on.
    panel->actionListenerCallback ("MacroParameterIndexMenu paramName:Delay oldIndex:0 curIndex:9");
    EXPECT_EQ (model.getMacroParameterIndex (P::delay), 9);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "MacroParamIndexChanged:MacroParameterIndexMenu paramName:Delay oldIndex:0 curIndex:9"));
    // An unknown parameter name stops the report: nothing is sent, and the loop below shows that
    // no parameter took index 4.
    panel->actionListenerCallback ("MacroParameterIndexMenu paramName:Nothing oldIndex:0 curIndex:4");
    EXPECT_TRUE (sent().isEmpty());
    for (int p = 0; p < P::count; ++p)
        EXPECT_EQ (model.getMacroParameterIndex (p), p == P::delay ? 9 : 0) << p;
}

TEST_F (DelayPanelTest, TheLiveSwitchSwitchesTheModuleWithoutHistory)
{
    // The overlay is opened for live switch 3 in its on state. One click clears that switch in the
    // model and carries the module's own switch and the power button with it.
    panel->showLiveSwitchEditor (3, true);
    auto* overlaySwitch = panel->getLiveSwitchEditor().getSwitch();
    mouse.click (*overlaySwitch);
    EXPECT_FALSE (model.liveSwitches().get (3));
    EXPECT_EQ (model.getParameter (P::onBypass), 0.0f);
    EXPECT_FALSE (panel->powerButton.getToggleState());
    // Other messages may be sent here; only those that would enter the history are ruled out.
    for (const auto& m : sent())
        EXPECT_FALSE (m.contains ("addHistory")) << m;
}

// ---- the LED ----------------------------------------------------------------------

TEST_F (DelayPanelTest, TheLedShowsTheFlagAtTheLastTick)
{
    // A new panel is dark until a tick finds the flag set.
    frame_test::prepare (model, 44100.0f, 1000);
    // This is the precondition of the first half: with the flag already set, a dark LED on the new
    // panel shows that opening alone does not read it.
    ASSERT_TRUE (model.getLedFlag());
    open();
    EXPECT_FALSE (ledLit());
    // The tick is called by hand, so the test does not wait for the timer.
    panel->timerCallback();
    EXPECT_TRUE (ledLit());
    // 22051-sample periods: the flag falls in the second half.
    std::vector<float> l (1000, 0.0f), r (1000, 0.0f);
    // Twelve blocks of 1000 make 12000 samples, past the half period of about 11025 and short of
    // the full 22051, so the flag has to be down.
    for (int k = 0; k < 12; ++k)
        model.processBlock (l.data(), r.data(), 1000);
    ASSERT_FALSE (model.getLedFlag());
    EXPECT_TRUE (ledLit()) << "not before the tick";
    panel->timerCallback();
    EXPECT_FALSE (ledLit());
    EXPECT_TRUE (panel->isTimerRunning());
    // The interval is in milliseconds, so the LED is brought up to date about 50 times a second.
    EXPECT_EQ (panel->getTimerInterval(), 20);
}

TEST_F (DelayPanelTest, ASnapshotShowsThePanel)
{
    auto picture = snapshot (*panel);
    juce::FileOutputStream out (juce::File (QORBIT_MODULE_TEST_OUTPUT).getChildFile ("delay-panel-Analog.png"));
    // JUCE opens an existing file with the position at its end. Going back to the start and
    // truncating replaces the picture of an earlier run instead of adding to it.
    out.setPosition (0);
    out.truncate();
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (picture, out));
    // The background's face where no widget lies, and a knob over it.
    EXPECT_NE (picture.getPixelAt (60, 200), picture.getPixelAt (29, 69));
}

// Each kind's panel is the Analog's: the same children in the same places,
// on the kind's face with its gear (the light one on the Analog and the
// Tape, the dark one on the others), and its id. A snapshot of each lies in the build folder for review.
TEST (DelayPanels, EachKindIsTheOnePanelOnItsOwnFace)
{
    using namespace FxBackgroundBinImg;
    using namespace ButtonBinImg;
    const auto picture = [] (const void* data, int size) { return juce::ImageCache::getFromMemory (data, size); };
    const auto darkGear = picture (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize);
    const struct
    {
        int id;
        const char* name;
        // Null for the Analog Delay, whose picture ASnapshotShowsThePanel already writes.
        const char* snapshot;
        juce::Image face, gear;
    } kinds[] {
        { 1900, "Digital Delay", "delay-panel-Digital.png", picture (bg_fx_delay_digital_png, bg_fx_delay_digital_pngSize), darkGear },
        { 1901, "Analog Delay", nullptr, picture (bg_fx_delay_analog_png, bg_fx_delay_analog_pngSize),
          picture (button_prefs_1751_3_png, button_prefs_1751_3_pngSize) },
        { 1903, "Lo-Fi Delay", "delay-panel-LoFi.png", picture (bg_fx_delay_lofi_png, bg_fx_delay_lofi_pngSize), darkGear },
        { 1902, "Tape Delay", "delay-panel-Tape.png", picture (bg_fx_delay_tape_png, bg_fx_delay_tape_pngSize),
          picture (button_prefs_1751_3_png, button_prefs_1751_3_pngSize) },
        { 1904, "Reverse Delay", "delay-panel-Reverse.png", picture (bg_fx_delay_reverse_png, bg_fx_delay_reverse_pngSize),
          darkGear },
    };
    // Faces of their own: the name plates differ.
    const auto differ = [] (const juce::Image& a, const juce::Image& b) {
        // Every third pixel in each direction is compared, and the first difference settles the
        // answer.
        for (int y = 0; y < 244; y += 3)
            for (int x = 0; x < 200; x += 3)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return true;
        return false;
    };
    // With j below k each pair of faces is compared once and none with itself: ten pairs for five
    // kinds.
    for (size_t k = 0; k < std::size (kinds); ++k)
        for (size_t j = 0; j < k; ++j)
            EXPECT_TRUE (differ (kinds[k].face, kinds[j].face)) << kinds[k].name << ", " << kinds[j].name;
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE (kind.name);
        // The model is declared before the harness, so at the end of each pass the harness is
        // destroyed first and the model after it.
        auto model = createNewModuleModel (kind.id);
        FactoryPanelHarness<DelayPanel> harness;
        auto* panel = harness.open (*model, kind.id, 0, 2);
        ASSERT_NE (panel, nullptr);
        EXPECT_EQ (kind.face.getBounds(), juce::Rectangle<int> (0, 0, 200, 244));
        EXPECT_EQ (panel->getLocalBounds(), kind.face.getBounds());
        EXPECT_EQ (panel->getModuleId(), kind.id);
        EXPECT_EQ (panel->getName(), kind.name);
        floorviewtest::expectChildLayout (*panel, delayChildren());
        // Calling paint directly draws only the panel's own face and none of its children, so the
        // pixels can be compared exactly with the image.
        juce::Image painted (juce::Image::ARGB, 200, 244, true);
        {
            juce::Graphics g (painted);
            panel->paint (g);
        }
        for (const auto& at : { juce::Point<int> (100, 200), juce::Point<int> (60, 20), juce::Point<int> (28, 100) })
            EXPECT_EQ (painted.getPixelAt (at.x, at.y), kind.face.getPixelAt (at.x, at.y)) << at.toString();
        EXPECT_TRUE (fx_test::showsFrame (panel->optionButton, kind.gear, 3, 0));
        if (kind.snapshot != nullptr)
        {
            juce::FileOutputStream out (juce::File (QORBIT_MODULE_TEST_OUTPUT).getChildFile (kind.snapshot));
            out.setPosition (0);
            out.truncate();
            EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (widgettest::snapshot (*panel), out));
        }
        // Building, painting and photographing a panel must not send a report.
        EXPECT_TRUE (harness.sent().isEmpty());
    }
}

// ---- undo through the floor controller ------------------------------------------

namespace
{
// This fixture runs the whole chain: a processor with its history, its editor, and an Analog Delay
// inserted at floor 0, column 0. Reports sent to the panel travel on to the controller, which
// records them for undo() and redo() to replay.
struct DelayUndo : ::testing::Test
{
    // The fixture is declared before the editor and so outlives it; TearDown also drops the editor
    // explicitly while the processor is still there.
    ProcessorFixture fixture;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    FloorController* controller = nullptr;
    FloorView* mainView = nullptr;
    MenuCapture menus;

    void SetUp() override
    {
        useStandInDisplay();
        editor.reset (fixture->createEditorIfNeeded());
        controller = &fixture->getFloorController();
        mainView = &floorviewtest::must (
            floorviewtest::must (dynamic_cast<QuorvelOneV2PluginAudioProcessorEditor*> (editor.get())).getFloorComponent().getFloorView());
        // Inserting through the controller's message creates the model and its view together, at
        // the place where model() and panel() look for them.
        controller->actionListenerCallback ("InsertView insert floorId:0 column:0 moduleId:1901");
        pumpMessages();
    }

    void TearDown() override { editor.reset(); }

    // The panel is looked up on each call, so a test sees the one the view holds at that moment.
    Panel& panel() { return floorviewtest::must (dynamic_cast<Panel*> (mainView->getModule (0, 0))); }
    ModuleModel& model() { return floorviewtest::must (controller->getFloorModel()->getModule (0, 0)); }

    // One step is taken from the history and replayed on the controller. The messages are then
    // pumped so that the widgets have followed before the test reads them.
    void undo()
    {
        ASSERT_TRUE (FloorUndoReplay::undo (*controller, floorviewtest::must (fixture->getHistory().undoXmlHistory())));
        pumpMessages();
    }
    void redo()
    {
        ASSERT_TRUE (FloorUndoReplay::redo (*controller, floorviewtest::must (fixture->getHistory().redoXmlHistory())));
        pumpMessages();
    }
};
} // namespace

// Each report kind as the floor controller records it: undo restores the
// parameter (sync steps and switches in the state reader's units) and the
// widgets, redo brings the edit back.
TEST_F (DelayUndo, EachReportKindUndoesAndRedoes)
{
    // This reference is kept through the whole test, so undo and redo must change the model in
    // place and not replace it.
    auto& m = model();
    // A switch from the settings menu: the shared place follows.
    panel().optionButton.triggerClick();
    // triggerClick only posts the click; the menu is not there until the message has been
    // delivered.
    pumpMessages();
    ASSERT_EQ (menus.count(), 1);
    menus.choose (1);
    pumpMessages();
    ASSERT_EQ (m.getParameter (P::delaySyncOn), 1.0f);
    ASSERT_TRUE (panel().delaySyncKnob.isVisible());
    undo();
    EXPECT_EQ (m.getParameter (P::delaySyncOn), 0.0f);
    EXPECT_TRUE (panel().delayKnob.isVisible());
    EXPECT_FALSE (panel().delaySyncKnob.isVisible());
    redo();
    EXPECT_EQ (m.getParameter (P::delaySyncOn), 1.0f);
    EXPECT_TRUE (panel().delaySyncKnob.isVisible());

    // The power button.
    m.setParameter (P::onBypass, 0.0f);
    // The report is fed in by hand, so the model was given the new value first, as a real click
    // would have done. Undo then works from the text: oldValue:true comes back as 1.
    panel().actionListenerCallback ("Tolvex2StateButton paramName:OnBypass oldValue:true curValue:false");
    pumpMessages();
    undo();
    EXPECT_EQ (m.getParameter (P::onBypass), 1.0f);
    EXPECT_TRUE (panel().powerButton.getToggleState());
    redo();
    EXPECT_EQ (m.getParameter (P::onBypass), 0.0f);
    EXPECT_FALSE (panel().powerButton.getToggleState());

    // A knob, and a sync knob's steps.
    const struct
    {
        int parameter;
        // These are the model's values between 0 and 1, while the sync reports count steps. For
        // RateSync 3 of 18 is 1/6 and 9 of 18 is 0.5; for DelaySync 10 of 16 is 0.625 and 12 of 16
        // is 0.75. Feedback is reported as the value itself.
        float from, to;
        const char* report;
    } knobs[] { { P::feedback, 0.5f, 0.62f, "TolvexKnob paramName:Feedback oldValue:0.50000 curValue:0.62000" },
                { P::rateSync, 1.0f / 6.0f, 0.5f, "TolvexKnob paramName:RateSync oldValue:3.00000 curValue:9.00000" },
                { P::delaySync, 0.625f, 0.75f, "TolvexKnob paramName:DelaySync oldValue:10.00000 curValue:12.00000" } };
    for (const auto& k : knobs)
    {
        SCOPED_TRACE (k.report);
        m.setParameter (k.parameter, k.to);
        panel().actionListenerCallback (k.report);
        pumpMessages();
        undo();
        EXPECT_NEAR (m.getParameter (k.parameter), k.from, 1e-6f);
        redo();
        EXPECT_NEAR (m.getParameter (k.parameter), k.to, 1e-6f);
    }
    // The last replay for feedback was a redo, so the knob too must stand at the edited value.
    EXPECT_NEAR (panel().feedbackKnob.getValue(), 0.62, 1e-6);

    // A macro index.
    panel().actionListenerCallback ("MacroParameterIndexMenu paramName:Delay oldIndex:0 curIndex:9");
    pumpMessages();
    // The model was not set by hand this time: the panel writes the index when the report reaches
    // it.
    EXPECT_EQ (m.getMacroParameterIndex (P::delay), 9);
    undo();
    EXPECT_EQ (m.getMacroParameterIndex (P::delay), 0);
    // The knob keeps its own copy of the index, which has to follow the model through both undo
    // and redo.
    EXPECT_EQ (panel().delayKnob.macroParameterIndex, 0);
    redo();
    EXPECT_EQ (m.getMacroParameterIndex (P::delay), 9);
    EXPECT_EQ (panel().delayKnob.macroParameterIndex, 9);
}
