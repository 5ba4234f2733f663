#include "modules/amps/AmpTestSupport.h"
#include "modules/amps/tessary/ModuleAmpTessaryViewControllers.h"
#include "support/ui/FloorViewTestSupport.h"
#include "support/ui/WidgetHarness.h"
#include "ui/floor/ModuleIcons.h"
#include "ui/floor/ModuleViewFactory.h"

#include <gtest/gtest.h>

using namespace widgettest;
using namespace amp_test;

namespace
{
const juce::String wrap = "ModuleViewController addHistory oldFloorId:2 oldColumnId:3 ";

int idOf (Kind k)
{
    return k == Kind::a ? 106 : k == Kind::b ? 107 : 108;
}

std::unique_ptr<TessaryPanel> panelFor (AmpFrame& model, Kind k, juce::Component* editor = nullptr)
{
    auto* panel = createNewModuleViewController (&model, editor, idOf (k), nullptr);
    auto* typed = dynamic_cast<TessaryPanel*> (panel);
    if (typed == nullptr)
        delete panel;
    return std::unique_ptr<TessaryPanel> (typed);
}

struct TessaryPanelTest : ::testing::TestWithParam<Kind>
{
    TestWindow window { 500, 300 };
    Mouse mouse { window };
    MenuCapture menus;
    std::unique_ptr<AmpFrame> model = make (GetParam(), library);
    std::unique_ptr<TessaryPanel> panel;
    std::unique_ptr<MessageLog> log;

    void SetUp() override
    {
        useStandInDisplay();
        panel = panelFor (*model, GetParam(), &window);
        ASSERT_NE (panel, nullptr);
        panel->setFloorId (2);
        panel->setColumn (3);
        window.show (*panel, { 0, 0, panel->getWidth(), panel->getHeight() });
        log = std::make_unique<MessageLog> (*panel);
    }

    void TearDown() override
    {
        log.reset();
        panel.reset();
    }

    // What the panel sent to the floor controller, without the release notices of its own mouse handling.
    juce::StringArray sent()
    {
        auto messages = log->take();
        messages.removeString ("ModuleViewController mouseUp");
        return messages;
    }

    std::vector<float> parameters() const
    {
        std::vector<float> values;
        for (int i = 0; i < model->getParameterNum(); ++i)
            values.push_back (model->getParameter (i));
        return values;
    }
};

// The live-switch overlay stays hidden (and sizeless) until a scene is edited.
const std::vector<floorviewtest::ChildLayout> expectedChildren {
    { "liveSwitchEditor_", {}, false }, { "OnBypass", { 41, 178, 24, 36 } },  { "Channel", { 79, 130, 20, 20 } },
    { "Channel", { 111, 130, 20, 20 } },         { "Gain", { 71, 176, 40, 48 } },      { "Low", { 113, 176, 40, 48 } },
    { "Mid", { 155, 176, 40, 48 } },             { "High", { 197, 176, 40, 48 } },     { "Presence", { 239, 176, 40, 48 } },
    { "Master", { 320, 176, 40, 48 } },          { "Bias", { 287, 169, 20, 25 } },     { "Sag", { 287, 195, 20, 25 } },
    { "Oversampling", { 344, 130, 17, 17 } },
};
} // namespace

TEST_P (TessaryPanelTest, ChildrenFollowTheLayoutTableOnTheBackgroundsSize)
{
    EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (0, 0, 400, 244));
    EXPECT_EQ (panel->getName(), juce::String (model->getName()));
    floorviewtest::expectChildLayout (*panel, expectedChildren);
    EXPECT_EQ (panel->getDataWarning(), nullptr);
    EXPECT_EQ (panel->getModuleId(), idOf (GetParam()));
    EXPECT_EQ (DragDescription::make (panel->getDragTag(), panel->getModuleId()).toString(),
               "ModuleFxViewController moduleId:" + juce::String (idOf (GetParam())));

    // A default model: on, clean, every knob at its default, nothing sent.
    EXPECT_TRUE (panel->getPowerLamp().getToggleState());
    EXPECT_TRUE (panel->getCleanButton().getToggleState());
    EXPECT_FALSE (panel->getDriveButton().getToggleState());
    for (int p = 2; p <= 9; ++p)
        EXPECT_EQ ((float) panel->getKnob (p)->getValue(), model->getDefaultParameter (p)) << p;
    EXPECT_TRUE (sent().isEmpty());
}

TEST_P (TessaryPanelTest, MissingCurvesPutTheWarningOnTopOfEverything)
{
    const auto missing = make (GetParam(), juce::File ("/nonexistent/curves"));
    ASSERT_FALSE (missing->areTablesLoaded());
    const auto covered = panelFor (*missing, GetParam());
    ASSERT_NE (covered, nullptr);
    auto* top = covered->getChildComponent (covered->getNumChildComponents() - 1);
    EXPECT_EQ (top, covered->getDataWarning());
    EXPECT_EQ (top->getName(), "anchoredWarning_");
    EXPECT_EQ (top->getBounds(), juce::Rectangle<int> (0, 0, 400, 244));
    EXPECT_EQ (covered->getNumChildComponents(), (int) expectedChildren.size() + 1);

    // The warning darkens the picture where a knob would show.
    const auto plain = snapshot (*panel), dark = snapshot (*covered);
    EXPECT_LT (dark.getPixelAt (91, 200).getBrightness(), plain.getPixelAt (91, 200).getBrightness());
}

TEST_P (TessaryPanelTest, ChannelButtonsSendOneRadioReportAndTheLitOneNothing)
{
    mouse.click (panel->getCleanButton());
    EXPECT_TRUE (sent().isEmpty());
    EXPECT_EQ (model->getParameter (1), 0.0f);

    mouse.click (panel->getDriveButton());
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:RadioButtons paramName:Channel oldValue:0 curValue:1"));
    EXPECT_EQ (model->getParameter (1), 1.0f);
    EXPECT_TRUE (panel->getDriveButton().getToggleState());
    EXPECT_FALSE (panel->getCleanButton().getToggleState());

    mouse.click (panel->getDriveButton());
    EXPECT_TRUE (sent().isEmpty());

    mouse.click (panel->getCleanButton());
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:RadioButtons paramName:Channel oldValue:1 curValue:0"));
    EXPECT_EQ (model->getParameter (1), 0.0f);
}

TEST_P (TessaryPanelTest, ChannelValuesRoundHalvesToEven)
{
    for (auto [value, clean, drive] : { std::tuple { 0.5f, true, false }, { 0.7f, false, true }, { 0.2f, true, false } })
    {
        model->setParameter (1, value);
        panel->loadParameterState();
        EXPECT_EQ (panel->getCleanButton().getToggleState(), clean) << value;
        EXPECT_EQ (panel->getDriveButton().getToggleState(), drive) << value;
    }
}

TEST_P (TessaryPanelTest, OversamplingMenuWritesANewChoiceAndReportsIt)
{
    auto& button = panel->getOversamplingButton();
    mouse.press (button, Mouse::centreOf (button));
    ASSERT_EQ (menus.count(), 1);
    mouse.release (button, Mouse::centreOf (button));
    EXPECT_EQ (menus.lastOptions().getTargetComponent(), &button);
    const auto items = menus.items();
    ASSERT_EQ (items.size(), 4u);
    const char* texts[] { "No Oversampling", "2x Oversampling", "4x Oversampling", "8x Oversampling" };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (items[(size_t) i].id, i + 1);
        EXPECT_EQ (items[(size_t) i].text, texts[i]);
        EXPECT_TRUE (items[(size_t) i].enabled);
        EXPECT_EQ (items[(size_t) i].ticked, i == 0);
    }
    EXPECT_FALSE (button.getToggleState());

    menus.choose (4);
    EXPECT_EQ (model->getParameter (10), 1.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuNumber paramName:Oversampling oldValue:0 curValue:3"));

    // Dismissed, or the current choice: nothing written, nothing sent.
    for (const int answer : { 0, 4 })
    {
        mouse.click (button);
        menus.choose (answer);
        EXPECT_EQ (model->getParameter (10), 1.0f);
        EXPECT_TRUE (sent().isEmpty()) << answer;
    }

    // 0.5 x 3 = 1.5 rounds to 2.
    model->setParameter (10, 0.5f);
    mouse.click (button);
    EXPECT_TRUE (menus.items()[2].ticked);
    EXPECT_FALSE (menus.items()[1].ticked);
    menus.choose (2);
    EXPECT_FLOAT_EQ (model->getParameter (10), 1.0f / 3.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuNumber paramName:Oversampling oldValue:2 curValue:1"));
}

TEST_P (TessaryPanelTest, AMenuAnsweredAfterThePanelIsGoneChangesNothing)
{
    mouse.click (panel->getOversamplingButton());
    log.reset();
    panel.reset();
    menus.choose (3);
    EXPECT_EQ (model->getParameter (10), 0.0f);
}

TEST_P (TessaryPanelTest, LoadingAStateWritesNothingAndSendsNothing)
{
    const std::vector<std::pair<int, float>> values { { 0, 0.0f }, { 1, 1.0f }, { 2, 0.8f }, { 3, 0.1f }, { 4, 0.2f },
                                                      { 5, 0.3f },  { 6, 0.4f }, { 7, 0.6f }, { 8, 0.7f }, { 9, 0.9f } };
    for (auto [p, v] : values)
        model->setParameter (p, v);
    model->setMacroParameterIndex (0, 9);
    model->setMacroParameterIndex (6, 10);
    const auto before = parameters();

    panel->loadParameterState();
    EXPECT_EQ (parameters(), before);
    EXPECT_TRUE (sent().isEmpty());
    EXPECT_FALSE (panel->getPowerLamp().getToggleState());
    EXPECT_TRUE (panel->getDriveButton().getToggleState());
    for (int p = 2; p <= 9; ++p)
        EXPECT_FLOAT_EQ ((float) panel->getKnob (p)->getValue(), before[(size_t) p]) << p;
    EXPECT_EQ (panel->getPowerLamp().macroParameterIndex, 9);
    EXPECT_EQ (panel->getKnob (6)->macroParameterIndex, 10);
    EXPECT_EQ (panel->getKnob (2)->macroParameterIndex, 0);
}

TEST_P (TessaryPanelTest, AutomationResyncsOnlyWidgetsWithAMacro)
{
    model->setMacroParameterIndex (1, 9);
    model->setMacroParameterIndex (2, 10);
    model->setParameter (1, 1.0f);
    model->setParameter (2, 0.9f);
    model->setParameter (3, 0.1f);
    model->setParameter (10, 1.0f);
    panel->setParameterAutomated (7, 0.25f);
    EXPECT_TRUE (panel->getDriveButton().getToggleState());
    EXPECT_FLOAT_EQ ((float) panel->getKnob (2)->getValue(), 0.9f);
    EXPECT_FLOAT_EQ ((float) panel->getKnob (3)->getValue(), 0.5f);
    EXPECT_EQ (model->getParameter (10), 1.0f);
    EXPECT_TRUE (sent().isEmpty());
}

TEST_P (TessaryPanelTest, KnobResetAndPowerLampReportThroughTheHistoryMessage)
{
    auto& gain = *panel->getKnob (2);
    gain.setValue (0.8, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (model->getParameter (2), 0.8f);
    gain.setCurrentHistoryValue();
    mouse.doubleClick (gain);
    EXPECT_FLOAT_EQ (model->getParameter (2), 0.5f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexKnob paramName:Gain oldValue:0.80000 curValue:0.50000"));
    mouse.doubleClick (gain);
    EXPECT_TRUE (sent().isEmpty());

    // Sag's default is 0: alt-click returns it there.
    auto& sag = *panel->getKnob (8);
    sag.setValue (0.3, juce::sendNotificationSync);
    sag.setCurrentHistoryValue();
    mouse.holding (juce::ModifierKeys::altModifier).click (sag);
    mouse.holding ({});
    EXPECT_EQ (model->getParameter (8), 0.0f);

    sent();
    mouse.click (panel->getPowerLamp());
    EXPECT_EQ (model->getParameter (0), 0.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:Tolvex2StateButton paramName:OnBypass oldValue:true curValue:false"));
}

TEST_P (TessaryPanelTest, MacroReportsSetTheNamedParametersIndex)
{
    const juce::String report = "MacroParameterIndexMenu paramName:Presence oldIndex:0 curIndex:10";
    panel->actionListenerCallback (report);
    EXPECT_EQ (model->getMacroParameterIndex (6), 10);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "MacroParamIndexChanged:" + report));
    panel->actionListenerCallback ("something else entirely");
    EXPECT_TRUE (sent().isEmpty());
}

TEST_P (TessaryPanelTest, LiveSwitchOverlaySetsTheSceneAndTheModuleWithoutUndo)
{
    panel->showLiveSwitchEditor (4, true);
    auto* overlaySwitch = panel->getLiveSwitchEditor().getSwitch();
    mouse.click (*overlaySwitch);
    EXPECT_FALSE (model->getLiveSwitchValue (4));
    EXPECT_EQ (model->getParameter (0), 0.0f);
    EXPECT_FALSE (panel->getPowerLamp().getToggleState());
    mouse.click (*overlaySwitch);
    EXPECT_TRUE (model->getLiveSwitchValue (4));
    EXPECT_EQ (model->getParameter (0), 1.0f);
    EXPECT_TRUE (panel->getPowerLamp().getToggleState());
    for (const auto& message : sent())
        EXPECT_FALSE (message.contains ("addHistory")) << message;
}

TEST_P (TessaryPanelTest, SnapshotShowsTheLampAndTheKnobsTurning)
{
    const auto on = snapshot (*panel);
    juce::FileOutputStream out (juce::File (QORBIT_MODULE_TEST_OUTPUT)
                                    .getChildFile ("tessary-panel-" + juce::String (nameOf (GetParam())) + ".png"));
    out.setPosition (0);
    out.truncate();
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (on, out));

    // The lamp's centre is red and bright when on, dim when off.
    const auto lampOn = on.getPixelAt (53, 196);
    EXPECT_GT (lampOn.getRed(), lampOn.getGreen() + 60);
    model->setParameter (0, 0.0f);
    model->setParameter (2, 1.0f);
    panel->loadParameterState();
    const auto off = snapshot (*panel);
    EXPECT_LT (off.getPixelAt (53, 196).getBrightness(), lampOn.getBrightness() - 0.2f);

    // The Gain knob's frame changed; the Low knob beside it did not.
    int changedGain = 0, changedLow = 0;
    for (int y = 176; y < 224; ++y)
        for (int x = 0; x < 40; ++x)
        {
            changedGain += on.getPixelAt (71 + x, y) != off.getPixelAt (71 + x, y) ? 1 : 0;
            changedLow += on.getPixelAt (113 + x, y) != off.getPixelAt (113 + x, y) ? 1 : 0;
        }
    EXPECT_GT (changedGain, 20);
    EXPECT_EQ (changedLow, 0);
}

INSTANTIATE_TEST_SUITE_P (Kinds, TessaryPanelTest, ::testing::ValuesIn (allKinds),
                          [] (const auto& kind) { return nameOf (kind.param); });

TEST (TessaryIcons, SizeNameTooltipIdAndDrag)
{
    const std::tuple<int, const char*, const char*> table[] {
        { 106, "Tessary Amp A", "Big, crunchy, and chimey." },
        { 107, "Tessary Amp B", "Bold, fat, but still clear." },
        { 108, "Tessary Amp C", "Heavy and dirty with long sustain." },
    };
    for (auto [id, name, description] : table)
    {
        const auto icon = ModuleIconView::create (id);
        ASSERT_NE (icon, nullptr);
        EXPECT_EQ (icon->getName(), "");
        EXPECT_EQ (icon->getWidth(), 85);
        EXPECT_EQ (icon->getHeight(), 52);
        EXPECT_EQ (icon->getIconWidth(), 85);
        EXPECT_EQ (icon->getIconHeight(), 52);
        EXPECT_EQ (icon->getModuleName(), name);
        EXPECT_EQ (icon->getTooltip(), name);
        EXPECT_EQ (icon->getModuleDescription(), description);
        EXPECT_EQ (icon->getModuleId(), id);
        EXPECT_EQ (DragDescription::make (icon->getDragTag(), icon->getModuleId()).toString(),
                   "IconFxView moduleId:" + juce::String (id));
    }
    EXPECT_NE (dynamic_cast<IconAmpTessaryBView*> (ModuleIconView::create (107).get()), nullptr);
}
