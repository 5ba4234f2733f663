/*
 * Drives one generic panel through clicks, drags, menu choices and messages sent in its controls'
 * names, then checks the two places where the effects show: the messages its listener gets and the
 * values in the model. The fixture places the panel on floor 0, column 3, and these numbers come
 * back in the expected messages. Reading the log also empties it, so each check sees just what was
 * sent since the last one. Parameter changes take two steps, a stored value and a calculation
 * request, and the request is carried out when applyCalcRequests runs.
 */
#include "support/ui/FloorViewTestSupport.h"
#include "support/ui/WidgetHarness.h"
#include "ui/floor/FxListMenu.h"
#include "ui/floor/GenericModuleViewController.h"

#include <gtest/gtest.h>

using namespace widgettest;
using namespace floorviewtest;

namespace
{
struct PanelFixture : ::testing::Test
{
    TestWindow window { 600, 400 };
    Mouse mouse { window };
    MenuCapture menus;
    FxListMenu builder;
    // The model and the menu builder are declared before the panel, which is given their
    // addresses. Members are destroyed in reverse order, so the log goes first, then the panel,
    // then what it points to.
    KnobModule model;
    GenericModuleViewController panel { &model, nullptr, "Knob Module" };
    MessageLog log { panel };

    // A right click on the panel's free space, below its knobs.
    void rightClickPanel (ModuleViewController& target)
    {
        mouse.click (target, { 50.0f, 235.0f }, juce::ModifierKeys::rightButtonModifier);
    }

    // What the panel sent, without the release reports of the clicks.
    juce::StringArray edits()
    {
        auto sent = log.take();
        // Removes each entry equal to this text, so the result does not depend on how many clicks
        // a test needed to get there.
        sent.removeString ("ModuleViewController mouseUp");
        return sent;
    }

    void SetUp() override
    {
        useStandInDisplay();
        window.show (panel, { 20, 20, panel.getWidth(), panel.getHeight() });
        panel.setFxListMenu (&builder);
        // With the panel in column 3, a module added on its left takes column 3 and one added on
        // its right takes column 4.
        panel.setFloorId (0);
        panel.setColumn (3);
    }
};
} // namespace

TEST_F (PanelFixture, MenuOffersAddingReplacingDuplicatingAndRemoving)
{
    rightClickPanel (panel);
    ASSERT_EQ (menus.count(), 1);
    juce::StringArray texts;
    for (const auto& item : menus.items())
        texts.add (item.separator ? "-" : item.text);
    EXPECT_EQ (texts.joinIntoString ("|"), "Add New Module to Left|Add New Module to Right|-|Replace With|-|Duplicate|Remove");
    // Opening the menu sends nothing by itself; the one message is the release of the click.
    EXPECT_EQ (log.take(), juce::StringArray ("ModuleViewController mouseUp"));
}

TEST_F (PanelFixture, MenuResultsSendTheControllerMessages)
{
    // The result of a menu choice carries both the action and the module. The ten thousands pick
    // the action: 1 inserts to the right, 2 inserts to the left, 3 replaces. What remains is the
    // module id, so 10300 inserts module 300 in column 4. A further 5000 asks for a pair: 15106 is
    // 10000 + 5000 + 106, giving module 106 with 200 as the second. 10000 leaves id 0 and sends
    // nothing, as do 0 and 3.
    const struct
    {
        int result;
        const char* message; // null: nothing is sent
    } cases[] = {
        { 0, nullptr },
        { 1, "ModuleViewController duplicate floorId:0 column:3" },
        { 2, "ModuleViewController remove floorId:0 column:3" },
        { 3, nullptr },
        { 10000, nullptr },
        { 10300, "InsertView insert floorId:0 column:4 moduleId:300" },
        { 15106, "InsertView insertPlus floorId:0 column:4 moduleId:106 secondmoduleId:200" },
        { 20300, "InsertView insert floorId:0 column:3 moduleId:300" },
        { 25106, "InsertView insertPlus floorId:0 column:3 moduleId:106 secondmoduleId:200" },
        { 32201, "ModuleViewController replace noWarning floorId:0 column:3 moduleId:2201" },
        { 35106, "ModuleViewController replacePlus noWarning floorId:0 column:3 moduleId:106 secondmoduleId:200" },
    };
    for (const auto& c : cases)
    {
        // A choice ends the menu, so each case opens a new one. edits() empties the log as well,
        // which keeps the cases apart.
        rightClickPanel (panel);
        menus.choose (c.result);
        const auto sent = edits();
        if (c.message == nullptr)
            EXPECT_TRUE (sent.isEmpty()) << c.result << ": " << sent.joinIntoString ("; ");
        else
            EXPECT_EQ (sent, juce::StringArray (c.message)) << c.result;
    }
}

TEST_F (PanelFixture, MenuHighlightsThePanelUntilItCloses)
{
    rightClickPanel (panel);
    // The highlight is checked after a paint on purpose: the last part of this test leaves the
    // paint out, and there closing the menu does not touch the highlight.
    snapshot (panel);
    EXPECT_TRUE (panel.getHighlight().isShown());
    // Both readings use the same point, so the difference in brightness comes from the highlight
    // alone.
    const auto dimmed = snapshot (panel).getPixelAt (50, 3);
    menus.choose (0);
    EXPECT_FALSE (panel.getHighlight().isShown());
    const auto plain = snapshot (panel).getPixelAt (50, 3);
    EXPECT_LT (dimmed.getBrightness(), plain.getBrightness());

    // Dismissed before the panel repainted: the highlight of an icon hovering
    // meanwhile is left alone.
    panel.itemDragEnter (drag ("IconFxView moduleId:300", &panel));
    rightClickPanel (panel);
    menus.choose (0);
    EXPECT_TRUE (panel.getHighlight().isShown());
}

TEST_F (PanelFixture, MenuOfADeletedPanelCallsNothingBack)
{
    auto other = std::make_unique<GenericModuleViewController> (&model, nullptr, "Other");
    window.show (*other, { 300, 20, 100, 244 });
    MessageLog otherLog;
    other->addActionListener (&otherLog);
    rightClickPanel (*other);
    // Takes out the release report of the right click, so the last check speaks for the menu
    // choice alone.
    otherLog.take();
    // The panel goes while its menu is still open. Result 1 would make a living panel send its
    // duplicate message; here the choice has to end without reaching the deleted object.
    other.reset();
    menus.choose (1);
    EXPECT_TRUE (otherLog.take().isEmpty());
}

// The log is read between the steps to pin each message to its event: the drag to 52 gives
// nothing, those to 60 and 70 give one mouseDrag together, and the release gives mouseUp. The last
// gesture shows that the count starts again with a new press, since its second drag reports once
// more.
TEST_F (PanelFixture, FirstDragEventIsSwallowedSecondReportsOnceReleaseAlwaysReports)
{
    mouse.press (panel, { 50.0f, 235.0f });
    mouse.drag (panel, { 52.0f, 235.0f });
    EXPECT_TRUE (log.take().isEmpty());
    mouse.drag (panel, { 60.0f, 235.0f });
    mouse.drag (panel, { 70.0f, 235.0f });
    EXPECT_EQ (log.take(), juce::StringArray ("ModuleViewController mouseDrag"));
    mouse.release (panel, { 70.0f, 235.0f });
    EXPECT_EQ (log.take(), juce::StringArray ("ModuleViewController mouseUp"));

    // A click without movement still reports the release; the next gesture reports again.
    mouse.click (panel, { 50.0f, 235.0f });
    EXPECT_EQ (log.take(), juce::StringArray ("ModuleViewController mouseUp"));
    mouse.press (panel, { 50.0f, 235.0f });
    mouse.drag (panel, { 55.0f, 235.0f });
    mouse.drag (panel, { 60.0f, 235.0f });
    mouse.release (panel, { 60.0f, 235.0f });
    EXPECT_EQ (log.take(), juce::StringArray ("ModuleViewController mouseDrag", "ModuleViewController mouseUp"));
}

TEST_F (PanelFixture, KnobReportIsForwardedWrapped)
{
    auto& knob = *panel.getKnob (0);
    ASSERT_EQ (knob.getName(), "Gain");
    // The report is sent by hand and the knob does not turn. The panel is expected to keep the
    // text unchanged and put its own floor and column in front, which is what a history entry
    // needs to find the module again.
    knob.sendActionMessage ("TolvexKnob paramName:Gain oldValue:0.50000 curValue:0.75000");
    EXPECT_EQ (log.take(), juce::StringArray ("ModuleViewController addHistory oldFloorId:0 oldColumnId:3 "
                                              "ParamChanged:TolvexKnob paramName:Gain oldValue:0.50000 curValue:0.75000"));
}

TEST_F (PanelFixture, KnobTurnSetsThenCalculatesItsParameter)
{
    model.calculated.clear();
    // Knobs and parameters are numbered separately: knob 1 drives parameter 2. The synchronous
    // notification makes the panel react before the next line reads the model.
    panel.getKnob (1)->setValue (0.25, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (model.getParameter (2), 0.25f);
    // Computed by the thread that processes, at its next block.
    EXPECT_TRUE (model.calculated.empty());
    model.applyCalcRequests();
    EXPECT_EQ (model.calculated, std::vector<int> { 2 });
}

TEST_F (PanelFixture, MacroReportSetsTheIndexOfTheNamedParameterThenForwards)
{
    // The panel finds the parameter by the name in the text. Tone is parameter 2, so 10 is stored
    // there and parameter 0 keeps its 0.
    panel.getKnob (1)->sendActionMessage ("MacroParameterIndexMenu paramName:Tone oldIndex:0 curIndex:10");
    EXPECT_EQ (log.take(), juce::StringArray ("ModuleViewController addHistory oldFloorId:0 oldColumnId:3 "
                                              "MacroParamIndexChanged:MacroParameterIndexMenu paramName:Tone oldIndex:0 curIndex:10"));
    EXPECT_EQ (model.getMacroParameterIndex (2), 10);
    EXPECT_EQ (model.getMacroParameterIndex (0), 0);
}

TEST_F (PanelFixture, MacroReportNamingNoParameterChangesNothing)
{
    // With no parameter of that name there is nothing to store, and the report is not forwarded
    // either, so no history entry arises for a change that did not happen.
    panel.getKnob (1)->sendActionMessage ("MacroParameterIndexMenu paramName:Nonexistent oldIndex:0 curIndex:3");
    EXPECT_TRUE (log.take().isEmpty());
    for (int p = 0; p < model.getParameterNum(); ++p)
        EXPECT_EQ (model.getMacroParameterIndex (p), 0) << p;
}

TEST_F (PanelFixture, OverlaySwitchSetsTheSceneValueAndTheOnSwitch)
{
    // Parameter 0 is the module's on switch. It starts at 0 and the panel reads it in, so the 1
    // and the lit switch seen below can only come from the click on the overlay.
    model.setParameter (0, 0.0f);
    panel.loadParameterState();
    panel.showLiveSwitchEditor (5, false);
    auto& overlay = panel.getLiveSwitchEditor();
    ASSERT_TRUE (overlay.isVisible());
    EXPECT_EQ (overlay.getBounds(), panel.getLocalBounds());

    model.calculated.clear();
    mouse.click (*overlay.getSwitch());
    EXPECT_TRUE (model.liveSwitches().get (5));
    EXPECT_FLOAT_EQ (model.getParameter (0), 1.0f);
    model.applyCalcRequests();
    EXPECT_EQ (model.calculated, std::vector<int> { 0 });
    EXPECT_TRUE (panel.getOnSwitch()->getToggleState());

    // Showing again sets the switch without a click reaching the panel.
    model.calculated.clear();
    // The overlay's switch is still on from the click, so passing false really changes it. That
    // change must not count as a user's click, which would ask for a calculation and write into
    // scene 2.
    panel.showLiveSwitchEditor (2, false);
    EXPECT_FALSE (overlay.getSwitch()->getToggleState());
    EXPECT_FALSE (model.hasCalcRequests());
    EXPECT_TRUE (model.calculated.empty());
    panel.hideLiveSwitchEditor();
    EXPECT_FALSE (overlay.isVisible());
}

TEST_F (PanelFixture, OverlayCoversThePanelWithAWhiteOutlineAndTheSwitchInTheCorner)
{
    // The size is set before the overlay is shown, which proves that the overlay takes the panel's
    // present size.
    panel.setSize (160, 244);
    panel.showLiveSwitchEditor (0, true);
    auto& overlay = panel.getLiveSwitchEditor();
    EXPECT_EQ (overlay.getBounds(), juce::Rectangle<int> (0, 0, 160, 244));
    EXPECT_EQ (overlay.getSwitch()->getBounds(), juce::Rectangle<int> (4, 4, 50, 20));

    const auto image = snapshot (overlay);
    // The 1-pixel outline of (1, 1, 157, 241) straddles pixel edges; inside it is dark.
    EXPECT_GT (image.getPixelAt (1, 120).getBrightness(), 0.4f);
    // The sampled points follow from the rectangle: 1 + 157 = 158 for the right edge and 1 + 241 =
    // 242 for the lower one. A line lying across two pixels covers each in part, hence a limit of
    // 0.4 where full white would give 1.
    EXPECT_GT (image.getPixelAt (158, 120).getBrightness(), 0.4f);
    EXPECT_GT (image.getPixelAt (80, 242).getBrightness(), 0.4f);
    EXPECT_LT (image.getPixelAt (3, 120).getBrightness(), 0.05f);
    EXPECT_TRUE (coloursNear (image.getPixelAt (80, 120), juce::Colours::black.withAlpha (0.75f), 6));
}

TEST_F (PanelFixture, DefaultLookIsAFramedRandomFill)
{
    ModuleViewController* base = &panel;
    juce::Image image (juce::Image::ARGB, panel.getWidth(), panel.getHeight(), true);
    juce::Graphics g (image);
    // The qualified call switches virtual dispatch off, so the base class paints even where the
    // panel's own class overrides paint.
    base->ModuleViewController::paint (g);
    EXPECT_TRUE (coloursNear (image.getPixelAt (0, 0), juce::Colour (56, 56, 56)));
    EXPECT_TRUE (coloursNear (image.getPixelAt (50, 100), panel.getFillColour()));
    EXPECT_EQ (panel.getFillColour().getAlpha(), 255);
}
