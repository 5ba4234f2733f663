// The Kill Switch's and the Blank Panel's panels as the view factory makes
// them, through the messages they send and the pixels they show.
#include "../FxPanelTestSupport.h"
#include "modules/fx/utility/ModuleFxUtilityViewControllers.h"
#include "support/modules/FrameTestSupport.h"
#include "support/ui/FloorViewTestSupport.h"
#include "support/ui/WidgetHarness.h"
#include "ui/floor/ModuleIcons.h"
#include "ui/floor/ModuleViewFactory.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/SwitchBinImg.h"
#include "ui/widgets/FilmStrip.h"

#include <gtest/gtest.h>

// This directory's tests compile as one unit: names of its own.
namespace utility_panel_test {

using namespace widgettest;

namespace
{
// Drives the two panels from both ends: mouse clicks and hand-written report strings go in, and
// the model's parameter, the widget's state, processed samples and recorded messages are checked.
// The tests share the prefix that a history message puts in front of a widget's report. f.sent()
// hands over what was recorded and empties the list, so an empty result after an earlier sent()
// means nothing new arrived. Where a test sets the model directly, it then calls a panel method to
// bring the widget up to date. The last test makes icons by id, without a panel.
const juce::String wrap = "ModuleViewController addHistory oldFloorId:0 oldColumnId:3 ";

using fx_test::PanelFixture;

struct KillSwitchPanel : ::testing::Test
{
    PanelFixture<ModuleFxKillSwitchModel, ModuleFxKillSwitchViewController> f { 2102 };
};

// The frame a switch shows: frame `frame` of the green-red strip in its bounds.
::testing::AssertionResult showsFrame (juce::Component& widget, int frame)
{
    using namespace SwitchBinImg;
    const auto strip = juce::ImageCache::getFromMemory (switch_led_greenred_4058_2_png, switch_led_greenred_4058_2_pngSize);
    return fx_test::showsFrame (widget, strip, 2, frame);
}

std::vector<float> ones (int n)
{
    // The parentheses select the count-and-value constructor; braces would be read as a list of
    // elements.
    return std::vector<float> ((size_t) n, 1.0f);
}
} // namespace

TEST_F (KillSwitchPanel, OneSwitchOnItsBackground)
{
    auto& panel = *f.panel;
    EXPECT_EQ (panel.getLocalBounds(), juce::Rectangle<int> (0, 0, 100, 244));
    EXPECT_EQ (panel.getModuleId(), 2102);
    ASSERT_EQ (panel.getNumChildComponents(), 2);
    // The live switch editor comes first among the children even while its switch is not in use,
    // so the panel's own widgets start at index 1.
    EXPECT_EQ (panel.getChildComponent (0), &panel.getLiveSwitchEditor());
    auto* button = dynamic_cast<Tolvex2StateButtonMI*> (panel.getChildComponent (1));
    ASSERT_NE (button, nullptr);
    EXPECT_EQ (button->getName(), "OnBypass");
    EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (8, 52, 40, 58));
    EXPECT_FALSE (button->getToggleState());
    EXPECT_TRUE (showsFrame (*button, 0)) << "green: passing";

    // The lamp at the lever's top is green while passing, red while muted.
    const auto passing = snapshot (panel).getPixelAt (28, 61);
    EXPECT_GT (passing.getGreen(), passing.getRed() + 60);
    // Writing the model comes first and loadParameterState() then makes the switch show it; this
    // route must leave no message, as the last check confirms.
    f.model.setParameter (0, 1.0f);
    panel.loadParameterState();
    EXPECT_TRUE (showsFrame (*button, 1));
    const auto muted = snapshot (panel).getPixelAt (28, 61);
    EXPECT_GT (muted.getRed(), muted.getGreen() + 60);
    EXPECT_TRUE (f.sent().isEmpty());
}

TEST_F (KillSwitchPanel, AClickMutesWithTheFadeAndSendsOneHistoryMessage)
{
    f.mouse.click (f.panel->getSwitch());
    // At 1 this parameter mutes and at 0 it lets the signal pass, whatever "OnBypass" suggests.
    EXPECT_EQ (f.model.getParameter (0), 1.0f);
    EXPECT_EQ (f.sent(), juce::StringArray (wrap + "ParamChanged:Tolvex2StateButton paramName:OnBypass oldValue:false curValue:true"));
    auto l = ones (512), r = l;
    f.model.processBlock (l.data(), r.data(), 512);
    // The first sample still at full gain shows a ramp that starts from the passing state; by
    // sample 300 it must have reached exact zero.
    EXPECT_EQ (l[0], 1.0f) << "a fade, not a cut";
    EXPECT_EQ (l[300], 0.0f);
}

TEST_F (KillSwitchPanel, OnlyTwoStateButtonReportsBecomeHistory)
{
    // The report is handed straight to the callback, so the switch itself is not clicked. The
    // parameter name stays the same in the rejected reports below, which leaves the leading widget
    // kind to decide what is recorded.
    const juce::String button = "Tolvex2StateButton paramName:OnBypass oldValue:true curValue:false";
    f.panel->actionListenerCallback (button);
    EXPECT_EQ (f.sent(), juce::StringArray (wrap + "ParamChanged:" + button));
    for (const char* other : { "TolvexKnob paramName:OnBypass oldValue:0.00000 curValue:1.00000",
                               "PopupMenuBool paramName:OnBypass oldValue:false curValue:true",
                               "RadioButtons paramName:OnBypass oldValue:0 curValue:1" })
        f.panel->actionListenerCallback (other);
    EXPECT_TRUE (f.sent().isEmpty());
}

TEST_F (KillSwitchPanel, TheLiveSwitchTogglesMutingAndMovesTheSwitchWithoutHistory)
{
    // The 5 picks the live switch whose state the model keeps at index 5, read back below.
    f.panel->showLiveSwitchEditor (5, false);
    auto& overlay = *f.panel->getLiveSwitchEditor().getSwitch();
    EXPECT_TRUE (overlay.isVisible());
    f.mouse.click (overlay);
    EXPECT_TRUE (f.model.liveSwitches().get (5));
    EXPECT_EQ (f.model.getParameter (0), 1.0f);
    EXPECT_TRUE (f.panel->getSwitch().getToggleState());
    auto l = ones (512), r = l;
    f.model.processBlock (l.data(), r.data(), 512);
    EXPECT_EQ (l[0], 1.0f);
    EXPECT_EQ (l[511], 0.0f);

    f.mouse.click (overlay);
    EXPECT_FALSE (f.model.liveSwitches().get (5));
    EXPECT_FALSE (f.panel->getSwitch().getToggleState());
    // Other messages are allowed here; only one that would add a history step fails the test.
    for (const auto& message : f.sent())
        EXPECT_FALSE (message.contains ("addHistory")) << message;
}

TEST_F (KillSwitchPanel, MacroAssignmentAutomationAndNames)
{
    // A macro report does two things: it stores curIndex in the model for the named parameter,
    // here 9, and it is recorded under MacroParamIndexChanged instead of ParamChanged.
    const juce::String report = "MacroParameterIndexMenu paramName:OnBypass oldIndex:0 curIndex:9";
    f.panel->actionListenerCallback (report);
    EXPECT_EQ (f.model.getMacroParameterIndex (0), 9);
    EXPECT_EQ (f.sent(), juce::StringArray (wrap + "MacroParamIndexChanged:" + report));

    // The index differs from the stored 9 so that a write to the wrong parameter would show. The
    // report must not reach the history either.
    f.panel->actionListenerCallback ("MacroParameterIndexMenu paramName:Wobble oldIndex:0 curIndex:10");
    EXPECT_EQ (f.model.getMacroParameterIndex (0), 9) << "a report naming no parameter changes nothing";
    EXPECT_TRUE (f.sent().isEmpty());

    f.model.setParameter (0, 1.0f);
    // The first argument is the macro index assigned above, not the parameter's own index 0. The
    // switch must follow without recording a change, since no user edit took place.
    f.panel->setParameterAutomated (9, 1.0f);
    EXPECT_TRUE (f.panel->getSwitch().getToggleState());
    EXPECT_TRUE (f.sent().isEmpty());

    // Loading also carries the assigned macro index from the model to the switch, whose own field
    // is compared next.
    f.panel->loadParameterState();
    EXPECT_EQ (f.panel->getSwitch().macroParameterIndex, 9);
    juce::StringArray names;
    f.panel->setMacroParameterNames (&names);
    // Addresses are compared, so the switch has to refer to the caller's array and not to a copy
    // of it.
    EXPECT_EQ (f.panel->getSwitch().macroParameterNames, &names);
}

TEST (BlankPanelPanel, NoWidgetsAndNoLiveSwitchAndEveryMessageIgnored)
{
    PanelFixture<ModuleFxBlankPanelModel, ModuleFxBlankPanelViewController> f { 2103 };
    ASSERT_NE (f.panel, nullptr);
    auto& panel = *f.panel;
    EXPECT_EQ (panel.getLocalBounds(), juce::Rectangle<int> (0, 0, 100, 244));
    EXPECT_EQ (panel.getModuleId(), 2103);
    ASSERT_EQ (panel.getNumChildComponents(), 1);
    EXPECT_EQ (panel.getChildComponent (0), &panel.getLiveSwitchEditor());

    // The background as it is.
    const auto shown = snapshot (panel);
    const auto face = juce::ImageCache::getFromMemory (FxBackgroundBinImg::bg_fx_blankpanel_png,
                                                       FxBackgroundBinImg::bg_fx_blankpanel_pngSize);
    // The points are the middle of the 100 by 244 panel and two places near opposite corners,
    // enough to notice a shifted or covered picture.
    for (const auto& p : { juce::Point<int> { 5, 5 }, { 50, 122 }, { 94, 238 } })
        EXPECT_EQ (shown.getPixelAt (p.x, p.y), face.getPixelAt (p.x, p.y)) << p.toString();

    // The same call makes the overlay visible on the Kill Switch; here it has to stay hidden.
    panel.showLiveSwitchEditor (5, false);
    EXPECT_FALSE (panel.getLiveSwitchEditor().getSwitch()->isVisible());

    // Both reports are of kinds the Kill Switch records, so an empty list shows that this panel
    // drops them.
    for (const char* message : { "MacroParameterIndexMenu paramName:OnBypass oldIndex:0 curIndex:9",
                                 "Tolvex2StateButton paramName:OnBypass oldValue:false curValue:true" })
        panel.actionListenerCallback (message);
    EXPECT_TRUE (f.sent().isEmpty());
}

TEST (UtilityIcons, EachIconNamesAndSizesItsKind)
{
    const struct
    {
        int id;
        const char* name;
        const char* description;
    } kinds[] { { 2102, "Kill Switch", "Mute incoming audio signal." },
                { 2103, "Blank Panel", "Module interface spacer, no processing." } };
    for (const auto& k : kinds)
    {
        // The icon is made from the id alone, so its name, description and tooltip have to come
        // from what is registered for that id.
        auto icon = ModuleIconView::create (k.id);
        ASSERT_NE (icon, nullptr);
        EXPECT_EQ (icon->getModuleName(), k.name);
        EXPECT_EQ (icon->getModuleDescription(), k.description);
        EXPECT_EQ (icon->getModuleId(), k.id);
        EXPECT_EQ (icon->getTooltip(), k.name);
        EXPECT_EQ (icon->getWidth(), 21);
        EXPECT_EQ (icon->getHeight(), 52);
    }
}

} // namespace utility_panel_test
