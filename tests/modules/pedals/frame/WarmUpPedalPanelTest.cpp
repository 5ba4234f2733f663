// The pedal panel for any row of knobs, on the warm-up test kind: a 200 x
// 244 row with a circuit-type knob and three knobs, and a row with two
// channel buttons.
#include "../PedalTestSupport.h"

#include "modules/pedals/frame/PedalPanel.h"
#include "support/modules/WarmUpTestKind.h"
#include "support/plugin/ControllerTestDoubles.h"
#include "support/ui/FloorViewTestSupport.h"
#include "support/ui/WidgetHarness.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/KnobBinImg.h"

#include <gtest/gtest.h>

// This directory's tests compile as one unit: names of its own.
namespace warm_up_pedal_panel_test {

using namespace widgettest;
namespace W = WarmUpPedalParameters;

namespace
{
// Ten labels and a step just under 1/9: seven steps give 0.7777769, which times nine is 6.99999,
// so W::variantOf still rounds it to 7. The labels, the strip in typeRow and the ten variants of
// W::variantOf have to agree in number.
class TenVariantKnob final : public CircuitTypeKnob
{
public:
    explicit TenVariantKnob (const juce::String& name)
        : CircuitTypeKnob (name, { "V0", "V1", "V2", "V3", "V4", "V5", "V6", "V7", "V8", "V9" }, 0.11111099272966385)
    {
    }
};

juce::Image face()
{
    // The last argument clears the pixels; without it the image's contents would be undefined. The
    // layout test expects the panel's bounds to equal this size.
    juce::Image image (juce::Image::RGB, 200, 244, true);
    return image;
}

// The knobs across the top, the type knob below them.
PedalPanel::Look typeRow()
{
    const auto strip = ModulePanel::embedded (KnobBinImg::knob_blackclone_4048_101_png, KnobBinImg::knob_blackclone_4048_101_pngSize);
    PedalPanel::Look look { face(),
                            ModulePanel::embedded (ButtonBinImg::button_prefs_1751_3_png, ButtonBinImg::button_prefs_1751_3_pngSize),
                            { { W::gain, { 20, 36, 36, 46 }, strip },
                              { W::tone, { 82, 36, 36, 46 }, strip },
                              { W::level, { 143, 36, 36, 46 }, strip } },
                            { 169, 6, 27, 27 },
                            true };
    // The strip's frame size equals the width and height of the knob's bounds, with ten frames for
    // ten variants. knobOf makes the panel build a TenVariantKnob, which the layout test confirms
    // with a dynamic_cast.
    look.positionKnob = { W::type, { 48, 178, 104, 26 }, solidStrip (104, 26, 10), 10, PedalPanel::knobOf<TenVariantKnob> };
    return look;
}

// Two channel buttons in place of the type knob, on the Type parameter.
PedalPanel::Look channelRow()
{
    auto look = typeRow();
    // An empty entry leaves the panel without a position knob, so getPositionKnob() is null on
    // this row and the fixture's typeKnob() must not be called.
    look.positionKnob = {};
    // Both buttons name the same parameter, and their order gives the position: the first stands
    // for 0, the second for 1. The second therefore writes 1.0, the far end of the range, not the
    // 1/9 that variant 1 would be.
    look.channelButtons = { { W::type, { 60, 180, 30, 20 }, solidStrip (30, 20, 2) },
                            { W::type, { 110, 180, 30, 20 }, solidStrip (30, 20, 2) } };
    return look;
}

class TestPanel final : public PedalPanel
{
public:
    TestPanel (PedalFrame* model, juce::Component* editor, const Look& look)
        : PedalPanel (model, editor, "WarmUpGain", look)
    {
    }
};

// The floor and column here are the ones show() gives the panel; change them together.
const juce::String wrap = "ModuleViewController addHistory oldFloorId:0 oldColumnId:2 ";

// The panel holds a raw pointer to the model and the log is attached to the panel, so the members
// stand in the order in which they depend on each other. Tests act through the mouse or the model,
// then compare the parameter with the reports that sent() returns.
struct WarmUpPedalPanelTest : ::testing::Test
{
    TestWindow window { 300, 300 };
    Mouse mouse { window };
    MenuCapture menus;
    std::unique_ptr<warm_up_test::GainModel> model = std::make_unique<warm_up_test::GainModel>();
    std::unique_ptr<TestPanel> panel;
    std::unique_ptr<MessageLog> log;

    void SetUp() override { show (typeRow()); }
    void TearDown() override
    {
        // The log goes first because it is attached to the panel.
        log.reset();
        panel.reset();
    }

    // Puts up a panel for the given row. The model is kept, so values set before a second call are
    // still there on the new panel.
    void show (const PedalPanel::Look& look)
    {
        // The assignment below builds the new panel before it destroys the old one. The log has to
        // let go of the old panel before that happens.
        log.reset();
        panel = std::make_unique<TestPanel> (model.get(), &window, look);
        panel->setFloorId (0);
        panel->setColumn (2);
        window.show (*panel, { 0, 0, panel->getWidth(), panel->getHeight() });
        // Attached last, so anything sent while the panel is built, placed and shown stays out of
        // the tests' reports.
        log = std::make_unique<MessageLog> (*panel);
    }

    // Taking the reports empties the log, so each call covers what was sent since the one before;
    // a bare call discards them.
    juce::StringArray sent() { return log->takeReports(); }
    PositionKnob& typeKnob() { return *panel->getPositionKnob(); }
    int variant() const { return W::variantOf (model->getParameter (W::type)); }
};
} // namespace

TEST_F (WarmUpPedalPanelTest, ChildrenFollowEachRowsTable)
{
    EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (0, 0, 200, 244));
    EXPECT_EQ (panel->getModuleId(), -1);
    EXPECT_EQ (panel->getDataWarning(), nullptr);
    // The entries stand in child order from 0, so the type knob is child 2 and the pop-over child
    // 7, as used below.
    floorviewtest::expectChildLayout (*panel, { { "liveSwitchEditor_", {}, false },
                                                { "OnBypass", { 169, 6, 27, 27 } },
                                                { "Type", { 48, 178, 104, 26 } },
                                                { "Gain", { 20, 36, 36, 46 } },
                                                { "Tone", { 82, 36, 36, 46 } },
                                                { "Level", { 143, 36, 36, 46 } },
                                                { "Oversampling", { 8, 8, 17, 17 } },
                                                { "settingComponent_", { 0, 0, 200, 244 }, false } });
    EXPECT_NE (dynamic_cast<TenVariantKnob*> (panel->getChildComponent (2)), nullptr);
    EXPECT_EQ (panel->getNumKnobs(), 3);
    // typeid demands exactly this class, where a dynamic_cast would also accept one derived from
    // it.
    const auto& popOver = *panel->getChildComponent (7);
    EXPECT_EQ (typeid (popOver), typeid (DistortionModuleSettingComponentWide));
    EXPECT_EQ (panel->getSettings().getKnob (0)->getName(), "InputVolume");
    EXPECT_EQ (panel->getSettings().getKnob (1)->getName(), "DryWet");
    for (int power = 0; power < 4; ++power)
        EXPECT_EQ (panel->getSettings().getSwitch (power)->getName(), "Oversampling");

    show (channelRow());
    EXPECT_EQ (panel->getPositionKnob(), nullptr);
    // Two buttons take the type knob's single place, so the children after them move up by one and
    // the pop-over becomes child 8.
    floorviewtest::expectChildLayout (*panel, { { "liveSwitchEditor_", {}, false },
                                                { "OnBypass", { 169, 6, 27, 27 } },
                                                { "Type", { 60, 180, 30, 20 } },
                                                { "Type", { 110, 180, 30, 20 } },
                                                { "Gain", { 20, 36, 36, 46 } },
                                                { "Tone", { 82, 36, 36, 46 } },
                                                { "Level", { 143, 36, 36, 46 } },
                                                { "Oversampling", { 8, 8, 17, 17 } },
                                                { "settingComponent_", { 0, 0, 200, 244 }, false } });
    EXPECT_TRUE (sent().isEmpty());
}

// The pop-over's widgets drive the parameters the model's layout names:
// InputVolume, DryWet (6 here, not 5) and Oversampling (7, not 6).
TEST_F (WarmUpPedalPanelTest, ThePopOverDrivesTheLayoutsParameters)
{
    mouse.click (panel->getSettingsButton());
    ASSERT_TRUE (panel->getSettings().isVisible());
    panel->getSettings().getKnob (0)->setValue (0.8, juce::sendNotificationSync);
    EXPECT_EQ (model->getParameter (W::inputVolume), 0.8f);
    panel->getSettings().getKnob (1)->setValue (0.3, juce::sendNotificationSync);
    EXPECT_EQ (model->getParameter (W::dryWet), 0.3f);
    // Level is parameter 5 here, the place DryWet would have in a layout without the extra row
    // entry. Its untouched default shows that the write did not go to a fixed index.
    EXPECT_EQ (model->getParameter (W::level), 0.5f);

    // From the default 0 this order gives the changes 0 to 2, 2 to 1 and 1 to 3, so each click is
    // a real change, both up and down.
    for (int power : { 2, 1, 3 })
    {
        // Read before the click, which overwrites it. The parameter holds thirds while the report
        // counts whole powers: 2/3 times 3 gives 2.
        const int old = (int) std::nearbyint (3.0f * model->getParameter (W::oversampling));
        mouse.click (*panel->getSettings().getSwitch (power));
        EXPECT_EQ (model->getParameter (W::oversampling), (float) power / 3.0f);
        EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuNumber paramName:Oversampling oldValue:"
                                              + juce::String (old) + " curValue:" + juce::String (power)));
    }
    EXPECT_EQ (model->getParameter (W::type), 0.0f);
}

// The type knob: a menu choice applied at once and forwarded as history in
// whole variants; no macro menu, no value bubble; shown by a loaded state,
// never moved by automation.
TEST_F (WarmUpPedalPanelTest, TheTypeKnobHasNoMacroMenuAndIgnoresAutomation)
{
    mouse.click (typeKnob());
    ASSERT_EQ (menus.count(), 1);
    // Menu items count from 1, so item 8 is variant 7.
    menus.choose (8);
    EXPECT_EQ (variant(), 7);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexKnob paramName:Type oldValue:0.00000 curValue:7.00000"));

    mouse.rightClick (typeKnob());
    EXPECT_EQ (menus.count(), 1) << "no macro menu";
    // The bubble is looked for while the button is still down after a drag of ten pixels upwards,
    // since releasing could take it away.
    mouse.press (typeKnob(), { 50.0f, 13.0f });
    mouse.drag (typeKnob(), { 50.0f, 3.0f });
    EXPECT_EQ (typeKnob().getCurrentPopupDisplay(), nullptr) << "no value bubble";
    mouse.release (typeKnob(), { 50.0f, 3.0f });
    // Drops whatever the drag reported, so the last check covers only the automation and the
    // loaded state.
    sent();

    // A macro is assigned on purpose: on an ordinary knob it would let automation refresh the
    // value, so the knob staying put is down to its kind.
    model->setMacroParameterIndex (W::type, 3);
    model->setParameter (W::type, 2.0f / 9.0f);
    panel->setParameterAutomated (3, 0.0f);
    EXPECT_NE (typeKnob().positionOf (typeKnob().getValue()), 2);
    panel->loadParameterState();
    EXPECT_EQ (typeKnob().positionOf (typeKnob().getValue()), 2);
    EXPECT_TRUE (sent().isEmpty());
}

// Clicking the unlit channel button writes its position and reports it once
// ("RadioButtons"); the lit one sends nothing. The buttons have no macro menu.
TEST_F (WarmUpPedalPanelTest, ATwoButtonChannelRowIsOneRadioGroup)
{
    show (channelRow());
    auto& first = panel->getChannelButton (0);
    auto& second = panel->getChannelButton (1);
    EXPECT_TRUE (first.getToggleState());
    EXPECT_FALSE (second.getToggleState());

    mouse.click (second);
    EXPECT_EQ (model->getParameter (W::type), 1.0f);
    EXPECT_TRUE (second.getToggleState());
    EXPECT_FALSE (first.getToggleState());
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:RadioButtons paramName:Type oldValue:0 curValue:1"));

    // A second click on the lit button must neither switch it off nor add a history entry.
    mouse.click (second);
    EXPECT_TRUE (sent().isEmpty());
    EXPECT_EQ (model->getParameter (W::type), 1.0f);
    mouse.rightClick (first);
    EXPECT_EQ (menus.count(), 0);

    model->setParameter (W::type, 0.0f);
    panel->loadParameterState();
    EXPECT_TRUE (first.getToggleState());
    EXPECT_FALSE (second.getToggleState());
    // Loading a state has to stay silent, or it would itself be reported as a change.
    EXPECT_TRUE (sent().isEmpty());
}

namespace
{
// The recording floor view, with the real panel at column 0 of floor 0.
struct PanelFloorView final : RecordingFloorView
{
    PanelFloorView (CallLog& calls, ModuleViewControllerInterface& shown)
        : RecordingFloorView (calls, [] { return 0; }), panel (shown)
    {
    }
    using RecordingFloorView::getModule;
    // Answers for the one place the panel stands at and gives null for any other, so a wrong floor
    // or column does not reach it by accident.
    ModuleViewControllerInterface* getModule (int id, int column) override
    {
        return id == 0 && column == 0 ? &panel : nullptr;
    }
    ModuleViewControllerInterface& panel;
};
} // namespace

// A type chosen from the menu is one undo entry of the floor controller:
// undo and redo restore the variant through the module's state reader and
// the panel shows it.
TEST_F (WarmUpPedalPanelTest, UndoAndRedoOfATypeChoiceRestoreTheVariant)
{
    ControllerFixture fixture;
    std::unique_ptr<ModuleModel> owned = std::make_unique<warm_up_test::GainModel>();
    // Taken before `owned` is passed to the floor by reference; afterwards the test reaches the
    // model through this pointer. The cast is valid because the object was made as a GainModel one
    // line up.
    auto* onFloor = static_cast<warm_up_test::GainModel*> (owned.get());
    ASSERT_TRUE (fixture.floor.insertModule (0, 0, owned));
    TestPanel floorPanel (onFloor, &window, typeRow());
    floorPanel.setFloorId (0);
    floorPanel.setColumn (0);
    window.show (floorPanel, { 0, 0, 200, 244 });
    PanelFloorView view (fixture.log, floorPanel);
    fixture.controller.setFloorView (&view, &fixture.macroNames);
    floorPanel.addActionListener (&fixture.controller);

    // Starts from variant 3 rather than the default 0, so the undo below has to restore a stored
    // value and cannot pass by falling back to the default. Loading the state brings the knob to 3
    // before the click.
    onFloor->setParameter (W::type, 3.0f / 9.0f);
    floorPanel.loadParameterState();
    mouse.click (*floorPanel.getPositionKnob());
    ASSERT_GE (menus.count(), 1);
    menus.choose (8);
    // Action messages are delivered through the message queue. Until it has run, the controller
    // has not received the choice and there is nothing to undo.
    pumpMessages();
    ASSERT_EQ (W::variantOf (onFloor->getParameter (W::type)), 7);
    const auto variantShown = [&floorPanel] { return floorPanel.getPositionKnob()->positionOf (floorPanel.getPositionKnob()->getValue()); };

    fixture.undo();
    EXPECT_EQ (onFloor->getParameter (W::type), 3.0f / 9.0f);
    EXPECT_EQ (variantShown(), 3);
    fixture.redo();
    EXPECT_EQ (onFloor->getParameter (W::type), 7.0f / 9.0f);
    EXPECT_EQ (variantShown(), 7);

    // The view and the panel are declared after the fixture and so destroyed before it. The
    // controller is detached from both while they still exist.
    floorPanel.removeActionListener (&fixture.controller);
    fixture.controller.setFloorView (nullptr, nullptr);
}

} // namespace warm_up_pedal_panel_test
