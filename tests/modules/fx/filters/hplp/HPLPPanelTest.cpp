// The HPLP filter's panel as the view factory makes it: its children, the
// two slope columns as radio groups of their own, the knobs' reports and
// texts, the reports it records and a loaded state.
#include "../../FxPanelTestSupport.h"

#include "modules/fx/filters/hplp/ModuleFxHPLPFilterViewController.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace
{
namespace HP = HPLPFilterParameters;
using Panel = ModuleFxHPLPFilterViewController;

const juce::String wrap = "ModuleViewController addHistory oldFloorId:0 oldColumnId:1 ";

struct HPLPPanelTest : FactoryEffectPanelTest<Panel, ModuleFxHPLPFilterModel, 1104>
{
    // Which button of each column is lit, as a row of 0 and 1.
    juce::String lit (bool highpass)
    {
        juce::String row;
        for (int k = 0; k < HP::sections; ++k)
            row << (panel->getSlopeButton (highpass, k).getToggleState() ? "1" : "0");
        return row;
    }
};

using fx_test::picture;
} // namespace

TEST_F (HPLPPanelTest, ChildrenAsOneTable)
{
    EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (0, 0, 100, 244));
    EXPECT_EQ (panel->getModuleId(), 1104);
    EXPECT_EQ (panel->getName(), "HPLP Filter");
    EXPECT_EQ (picture (FxBackgroundBinImg::bg_fx_filter_hplp_png, FxBackgroundBinImg::bg_fx_filter_hplp_pngSize).getBounds(),
               juce::Rectangle<int> (0, 0, 100, 244));
    const auto onStrip = picture (ButtonBinImg::button_on_blackred_2828_2_png, ButtonBinImg::button_on_blackred_2828_2_pngSize);
    const auto round = picture (ButtonBinImg::button_round_blackred_2020_2_png, ButtonBinImg::button_round_blackred_2020_2_pngSize);
    const auto knob = picture (KnobBinImg::knob_blackknurled_4048_101_png, KnobBinImg::knob_blackknurled_4048_101_pngSize);
    ASSERT_EQ (panel->getNumChildComponents(), 12);
    EXPECT_EQ (panel->getChildComponent (0), &panel->getLiveSwitchEditor());
    const auto child = [this] (int i) { return panel->getChildComponent (i); };
    const auto isButton = [&] (int i) {
        auto* b = dynamic_cast<Tolvex2StateButton*> (child (i));
        return b != nullptr && dynamic_cast<Tolvex2StateButtonMI*> (b) == nullptr;
    };
    std::vector<fx_test::ChildRow> rows {
        { child (1), dynamic_cast<Tolvex2StateButtonMI*> (child (1)) != nullptr, "OnBypass", { 67, 7, 28, 28 }, onStrip, 2, 1, true },
    };
    // The first slope of each column lit.
    for (int k = 0; k < 4; ++k)
        rows.push_back ({ child (2 + k), isButton (2 + k), "HPOrderType", { 17, 116 + 20 * k, 20, 20 }, round, 2, k == 0 ? 1 : 0, true });
    for (int k = 0; k < 4; ++k)
        rows.push_back ({ child (6 + k), isButton (6 + k), "LPOrderType", { 62, 116 + 20 * k, 20, 20 }, round, 2, k == 0 ? 1 : 0, true });
    // HPFreq 0, LPFreq 1.
    rows.push_back ({ child (10), dynamic_cast<HPLPHighpassKnobMI*> (child (10)) != nullptr, "HPFreq", { 6, 40, 40, 48 }, knob, 101, 0, true });
    rows.push_back ({ child (11), dynamic_cast<HPLPLowpassKnobMI*> (child (11)) != nullptr, "LPFreq", { 52, 40, 40, 48 }, knob, 101, 100, true });
    for (const auto& row : rows)
        fx_test::expectChildren ({ row });
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ (panel->getSlopeButton (true, k).getRadioGroupId(), 123);
        EXPECT_EQ (panel->getSlopeButton (false, k).getRadioGroupId(), 234);
    }
    EXPECT_TRUE (sent().isEmpty());
}

// A click on another button of a column writes that slope and reports it
// once; the other column stays as it was; a click on the lit button does
// nothing.
TEST_F (HPLPPanelTest, EachColumnChoosesItsOwnSlope)
{
    mouse.click (panel->getSlopeButton (true, 2));
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:RadioButtons paramName:HPOrderType oldValue:0 curValue:2"));
    EXPECT_FLOAT_EQ (model.getParameter (HP::hpOrderType), 2.0f / 3.0f);
    EXPECT_EQ (lit (true), "0010");
    EXPECT_EQ (lit (false), "1000");

    mouse.click (panel->getSlopeButton (false, 3));
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:RadioButtons paramName:LPOrderType oldValue:0 curValue:3"));
    EXPECT_EQ (model.getParameter (HP::lpOrderType), 1.0f);
    EXPECT_EQ (lit (true), "0010") << "the high-pass column keeps its choice";
    EXPECT_EQ (lit (false), "0001");

    mouse.click (panel->getSlopeButton (true, 2));
    mouse.click (panel->getSlopeButton (false, 3));
    EXPECT_TRUE (sent().isEmpty());
    EXPECT_FLOAT_EQ (model.getParameter (HP::hpOrderType), 2.0f / 3.0f);
    EXPECT_EQ (lit (true), "0010");

    mouse.click (panel->getSlopeButton (true, 0));
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:RadioButtons paramName:HPOrderType oldValue:2 curValue:0"));
    EXPECT_EQ (model.getParameter (HP::hpOrderType), 0.0f);
}

// Each knob writes its corner and reports once on release; a double click
// returns it to its default; the bubble shows the corner in whole hertz.
TEST_F (HPLPPanelTest, KnobsWriteTheCornersAndShowThemInHertz)
{
    const struct
    {
        ReportingSlider* knob;
        int parameter;
        const char *atBottom, *atTop;
    } knobs[] { { &panel->getHighpassKnob(), HP::hpFreq, "5 Hz", "1000 Hz" },
                { &panel->getLowpassKnob(), HP::lpFreq, "1000 Hz", "20000 Hz" } };
    for (const auto& k : knobs)
    {
        const char* name = model.getParameterName (k.parameter);
        SCOPED_TRACE (name);
        EXPECT_EQ (k.knob->getTextFromValue (0.0), k.atBottom);
        EXPECT_EQ (k.knob->getTextFromValue (1.0), k.atTop);
        const float fallback = model.getDefaultParameter (k.parameter);
        const auto centre = Mouse::centreOf (*k.knob);
        const float direction = fallback > 0.5f ? 1.0f : -1.0f;
        mouse.press (*k.knob, centre);
        mouse.drag (*k.knob, centre.translated (0.0f, 30.0f * direction));
        mouse.release (*k.knob, centre.translated (0.0f, 30.0f * direction));
        const float dragged = model.getParameter (k.parameter);
        EXPECT_NE (dragged, fallback);
        EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexKnob paramName:" + name + " oldValue:"
                                              + juce::String (fallback, 5) + " curValue:" + juce::String (dragged, 5)));
        mouse.doubleClick (*k.knob);
        EXPECT_EQ (model.getParameter (k.parameter), fallback);
        sent();
    }
}

// The panel records the on switch, the knobs and the slope choices; a report
// of a kind it has no widget for is no undo entry.
TEST_F (HPLPPanelTest, RecordsItsOwnReportKindsOnly)
{
    fx_test::expectRecordsOnly (*panel, [this] { return sent(); }, wrap,
                                { "Tolvex2StateButton paramName:OnBypass oldValue:true curValue:false",
                             "RadioButtons paramName:LPOrderType oldValue:0 curValue:1",
                             "TolvexKnob paramName:HPFreq oldValue:0.00000 curValue:0.70000"},
                                { "TolvexVerticalSlider paramName:HPFreq oldValue:0.50000 curValue:0.70000", "PopupMenuNumber paramName:HPOrderType oldValue:0 curValue:1" });
}

// A state loaded before the panel opens, and one loaded while it is open.
TEST_F (HPLPPanelTest, APanelShowsALoadedState)
{
    close();
    model.setParameter (HP::onBypass, 0.0f);
    model.setParameter (HP::hpOrderType, 1.0f / 3.0f);
    model.setParameter (HP::lpOrderType, 1.0f);
    model.setParameter (HP::hpFreq, 0.3f);
    model.setParameter (HP::lpFreq, 0.6f);
    ASSERT_NE (open (model, 1104, 0, 1), nullptr);
    EXPECT_FALSE (panel->getOnSwitch().getToggleState());
    EXPECT_EQ (lit (true), "0100");
    EXPECT_EQ (lit (false), "0001");
    EXPECT_FLOAT_EQ ((float) panel->getHighpassKnob().getValue(), 0.3f);
    EXPECT_FLOAT_EQ ((float) panel->getLowpassKnob().getValue(), 0.6f);

    // A stored "1.5": the button of the step the module plays.
    model.setParameter (HP::hpOrderType, 0.5f);
    panel->loadParameterState();
    EXPECT_EQ (lit (true), "0010");
    EXPECT_TRUE (sent().isEmpty());
}
