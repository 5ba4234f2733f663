// The Mu Filter's panel as the view factory makes it: its children, the type
// buttons as one radio group, the options, the reports it records and a
// loaded state.
#include "../../FxPanelTestSupport.h"
#include "support/ui/FactoryPanelHarness.h"

#include "modules/fx/filters/mu/ModuleFxMuFilterViewController.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"

#include <gtest/gtest.h>

#include <vector>

namespace mu_filter_panel_test
{
using namespace widgettest;
namespace MF = MuFilterParameters;
namespace WP = WahParameters;
using Panel = ModuleFxMuFilterViewController;

// Every expected report starts with this prefix, whose floor 0 and column 1 are the place the
// panel is opened at. The trailing space matters, since the tests append the report text directly.
const juce::String wrap = "ModuleViewController addHistory oldFloorId:0 oldColumnId:1 ";

// The tests rely on sent() handing over the reports gathered since its last call and emptying the
// list, so each check covers only the actions just before it.
struct MuFilterPanelTest : FactoryEffectPanelTest<Panel, ModuleFxMuFilterModel, 1103>
{
    // Which type button is lit, low pass first, as 0 and 1.
    juce::String lit()
    {
        // Reading all three buttons, not just the lit one, also catches two lit at once or none:
        // "010" means the second type alone.
        juce::String row;
        for (int k = 0; k < 3; ++k)
            row << (panel->getTypeButton (k).getToggleState() ? "1" : "0");
        return row;
    }

    // The menu stays open afterwards, so a test can read its items before menus.choose() ends it.
    void pressOptions() { mouse.click (panel->getOptionButton()); }
};

using fx_test::picture;

TEST_F (MuFilterPanelTest, ChildrenAsOneTable)
{
    using namespace ButtonBinImg;
    const auto face = picture (FxBackgroundBinImg::bg_fx_filter_mu_png, FxBackgroundBinImg::bg_fx_filter_mu_pngSize);
    EXPECT_EQ (face.getBounds(), juce::Rectangle<int> (0, 0, 200, 244));
    EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (0, 0, 200, 244));
    EXPECT_EQ (panel->getModuleId(), 1103);
    EXPECT_EQ (panel->getName(), "Mu Filter");
    // Only the panel's own paint runs here, without its children. The inner scope ends the
    // Graphics object before any pixel is read, so all drawing has reached the image.
    juce::Image painted (juce::Image::ARGB, 200, 244, true);
    {
        juce::Graphics g (painted);
        panel->paint (g);
    }
    // All three points lie outside the child bounds listed below; (120, 164), for instance, is
    // just under the EnvAttack knob, which ends at y 159.
    for (const auto& at : { juce::Point<int> (100, 200), juce::Point<int> (45, 106), juce::Point<int> (120, 164) })
        EXPECT_EQ (painted.getPixelAt (at.x, at.y), face.getPixelAt (at.x, at.y)) << at.toString();

    const auto onStrip = picture (button_on_blackred_2828_2_png, button_on_blackred_2828_2_pngSize);
    const auto round = picture (button_round_blackred_2020_2_png, button_round_blackred_2020_2_pngSize);
    const auto options = picture (button_prefs_1751_3_png, button_prefs_1751_3_pngSize);
    // The strip has 101 frames, so a knob at value v should show frame v * 100: EnvAttack at 0.2
    // gives 20, Range at 0.5 gives 50.
    const auto knob = picture (KnobBinImg::knob_blackknurled_4048_101_png, KnobBinImg::knob_blackknurled_4048_101_pngSize);
    // An assertion, because the rows below fetch children by fixed index: the live switch editor
    // at 0, then twelve widgets.
    ASSERT_EQ (panel->getNumChildComponents(), 13);
    EXPECT_EQ (panel->getChildComponent (0), &panel->getLiveSwitchEditor());
    const auto child = [this] (int i) { return panel->getChildComponent (i); };
    const auto isKnob = [&] (int i) { return dynamic_cast<TolvexKnob10MI*> (child (i)) != nullptr; };
    // A cast to the base type also succeeds for Tolvex2StateButtonMI, so the second cast is needed
    // to tell a plain button from the on switch's type.
    const auto isButton = [&] (int i) {
        auto* b = dynamic_cast<Tolvex2StateButton*> (child (i));
        return b != nullptr && dynamic_cast<Tolvex2StateButtonMI*> (b) == nullptr;
    };
    // PedalPos 0, Range, Q and Level 0.5, EnvAmount 0, EnvAttack 0.2, EnvRelease 0.5; low pass lit.
    fx_test::expectChildren ({
        { child (1), dynamic_cast<Tolvex2StateButtonMI*> (child (1)) != nullptr, "OnBypass", { 167, 7, 28, 28 }, onStrip, 2, 1, true },
        { child (2), isKnob (2), "PedalPos", { 13, 44, 40, 48 }, knob, 101, 0, true },
        { child (3), isKnob (3), "Range", { 57, 44, 40, 48 }, knob, 101, 50, true },
        { child (4), isKnob (4), "Q", { 101, 44, 40, 48 }, knob, 101, 50, true },
        { child (5), isKnob (5), "Level", { 145, 44, 40, 48 }, knob, 101, 50, true },
        { child (6), isKnob (6), "EnvAmount", { 57, 109, 40, 50 }, knob, 101, 0, true },
        { child (7), dynamic_cast<WahAttackKnobMI*> (child (7)) != nullptr, "EnvAttack", { 101, 109, 40, 50 }, knob, 101, 20, true },
        { child (8), dynamic_cast<WahReleaseKnobMI*> (child (8)) != nullptr, "EnvRelease", { 145, 109, 40, 50 }, knob, 101, 50, true },
        { child (9), dynamic_cast<Tolvex3StateButton*> (child (9)) != nullptr, "prefButton_", { 8, 8, 17, 17 }, options, 3, 0, true },
        { child (10), isButton (10), "kFilterType", { 18, 98, 20, 20 }, round, 2, 1, true },
        { child (11), isButton (11), "kFilterType", { 18, 118, 20, 20 }, round, 2, 0, true },
        { child (12), isButton (12), "kFilterType", { 18, 138, 20, 20 }, round, 2, 0, true },
    });
    // The shared id is what makes JUCE turn the other two off when one is lit.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ (panel->getTypeButton (k).getRadioGroupId(), 123);
    // Building the panel and setting its widgets from the model must not create a history entry.
    EXPECT_TRUE (sent().isEmpty());
}

// A click on another type writes it and reports it once; a click on the lit
// one sends nothing and leaves the parameter.
TEST_F (MuFilterPanelTest, TypeButtonsChooseTheEngine)
{
    mouse.click (panel->getTypeButton (1));
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:RadioButtons paramName:kFilterType oldValue:0 curValue:1"));
    // Type k of 0 to 2 is stored as k / 2, so the second button gives 0.5, while the report
    // carries the index 1.
    EXPECT_EQ (model.getParameter (MF::filterType), 0.5f);
    EXPECT_EQ (lit(), "010");
    mouse.click (panel->getTypeButton (1));
    EXPECT_TRUE (sent().isEmpty());
    EXPECT_EQ (model.getParameter (MF::filterType), 0.5f);
    mouse.click (panel->getTypeButton (2));
    // The old value of 1 shows that the earlier choice became the new starting point for history.
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:RadioButtons paramName:kFilterType oldValue:1 curValue:2"));
    EXPECT_EQ (model.getParameter (MF::filterType), 1.0f);
    EXPECT_EQ (lit(), "001");
}

// The two options write the module's switches 2 and 3.
TEST_F (MuFilterPanelTest, SweepDownAndTheLinkAreTheOptions)
{
    pressOptions();
    const auto items = menus.items();
    ASSERT_EQ (items.size(), 2u);
    EXPECT_EQ (items[0].text, "Sweep Down");
    EXPECT_EQ (items[1].text, "LR Envelope Link");
    // Choices count from 1 while items() counts from 0, so 2 picks items[1], the link.
    menus.choose (2);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuBool paramName:LinkOn oldValue:false curValue:true"));
    EXPECT_EQ (model.getParameter (MF::ofWah (WP::linkOn)), 1.0f);
    pressOptions();
    menus.choose (1);
    EXPECT_EQ (sent(),
               juce::StringArray (wrap + "ParamChanged:PopupMenuBool paramName:SweepDownOn oldValue:false curValue:true"));
    EXPECT_EQ (model.getParameter (MF::ofWah (WP::sweepDownOn)), 1.0f);
}

// Each knob writes its own parameter of the module (one past the wah's).
TEST_F (MuFilterPanelTest, KnobsWriteTheirParameters)
{
    for (int k = 0; k < (int) WahPanel::knobParameters.size(); ++k)
    {
        const int parameter = MF::ofWah (WahPanel::knobParameters[(size_t) k]);
        const char* name = model.getParameterName (parameter);
        SCOPED_TRACE (name);
        auto& knob = panel->getKnob (k);
        EXPECT_EQ (knob.getName(), name);
        const float fallback = model.getDefaultParameter (parameter);
        // Dragging up raises the value. One direction serves all the knobs because no default is
        // above 0.5, which leaves room to rise.
        mouse.dragFromCentre (knob, { 0.0f, -30.0f });
        const float dragged = model.getParameter (parameter);
        EXPECT_GT (dragged, fallback);
        // One array element means one report for the whole press, drag and release. Both values
        // carry five decimals, as in 0.50000.
        EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexKnob paramName:" + name + " oldValue:"
                                              + juce::String (fallback, 5) + " curValue:" + juce::String (dragged, 5)));
        mouse.doubleClick (knob);
        EXPECT_EQ (model.getParameter (parameter), fallback);
        // Discards whatever the double click reported, so the next knob's check starts from an
        // empty list.
        sent();
    }
}

// Q and kFilterType appear in both lists, so acceptance must depend on the widget kind in the
// report and not on the parameter name.
TEST_F (MuFilterPanelTest, RecordsItsOwnReportKindsOnly)
{
    fx_test::expectRecordsOnly (*panel, [this] { return sent(); }, wrap,
                                { "Tolvex2StateButton paramName:OnBypass oldValue:true curValue:false",
                                  "RadioButtons paramName:kFilterType oldValue:0 curValue:2",
                                  "TolvexKnob paramName:Q oldValue:0.50000 curValue:0.70000",
                                  "PopupMenuBool paramName:LinkOn oldValue:false curValue:true" },
                                { "TolvexVerticalSlider paramName:Q oldValue:0.50000 curValue:0.70000",
                                  "PopupMenuNumber paramName:kFilterType oldValue:0 curValue:1" });
}

TEST_F (MuFilterPanelTest, APanelShowsALoadedState)
{
    // The fixture's panel goes first, so the one opened below has to take its state from the model
    // while it is being built.
    close();
    // One value per parameter, in index order, so the list must hold MF::count entries. The knob
    // values all differ from each other and from their defaults, so a swapped or unloaded knob
    // would show.
    const std::vector<float> values { 0.0f, 1.0f, 1.0f, 0.0f, 0.9f, 0.1f, 0.8f, 0.6f, 0.05f, 0.95f, 0.4f };
    for (int i = 0; i < MF::count; ++i)
        model.setParameter (i, values[(size_t) i]);
    ASSERT_NE (open (model, 1103, 0, 1), nullptr);
    EXPECT_FALSE (panel->getOnSwitch().getToggleState());
    EXPECT_EQ (lit(), "001");
    for (int k = 0; k < (int) WahPanel::knobParameters.size(); ++k)
        EXPECT_FLOAT_EQ ((float) panel->getKnob (k).getValue(), values[(size_t) MF::ofWah (WahPanel::knobParameters[(size_t) k])])
            << k;
    pressOptions();
    EXPECT_TRUE (menus.items()[0].ticked);
    EXPECT_FALSE (menus.items()[1].ticked);
    // Choosing 0 dismisses the menu without picking an item, so neither option changes and nothing
    // is reported.
    menus.choose (0);
    model.setParameter (MF::filterType, 0.5f);
    panel->loadParameterState();
    EXPECT_EQ (lit(), "010");
    // Covers the opening, the dismissed menu and the reload together: showing a loaded state must
    // not add undo entries.
    EXPECT_TRUE (sent().isEmpty());
}
} // namespace mu_filter_panel_test
