// The wahs' panel as the view factory makes it for each kind: its children,
// the option menu, the knobs' reports and defaults, the reports it records
// and a loaded state.
#include "../../FxPanelTestSupport.h"
#include "support/ui/FactoryPanelHarness.h"

#include "modules/fx/filters/wah/WahPanel.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"

#include <gtest/gtest.h>

#include <memory>

using namespace widgettest;

namespace
{
namespace WP = WahParameters;

const juce::String wrap = "ModuleViewController addHistory oldFloorId:0 oldColumnId:1 ";

// A wah's panel on floor 0 at column 1, its model of the kind's class.
struct WahPanelTest : ::testing::Test, FactoryPanelHarness<WahPanel>
{
    std::unique_ptr<ModuleModel> model;

    void openKind (int id)
    {
        close();
        model = createNewModuleModel (id);
        model->setInputsUsed (2);
        ASSERT_NE (open (*model, id, 0, 1), nullptr);
    }

    void TearDown() override { close(); }

    void pressOptions() { mouse.click (panel->getOptionButton()); }
};

using fx_test::picture;
} // namespace

// Each kind: its face and option strip, the same widgets in the same places
// (knob frames: the parameter's share of 100).
TEST_F (WahPanelTest, ChildrenAsOneTablePerKind)
{
    using namespace FxBackgroundBinImg;
    using namespace ButtonBinImg;
    const struct
    {
        int id;
        const char* name;
        juce::Image face, optionStrip;
    } kinds[] {
        { 1100, "CB Wah", picture (bg_fx_wah_cb_png, bg_fx_wah_cb_pngSize),
          picture (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize) },
        { 1101, "AX Wah", picture (bg_fx_wah_ax_png, bg_fx_wah_ax_pngSize),
          picture (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize) },
        { 1102, "VG Wah", picture (bg_fx_wah_vg_png, bg_fx_wah_vg_pngSize),
          picture (button_prefs_1751_3_png, button_prefs_1751_3_pngSize) },
    };
    const auto knob = picture (KnobBinImg::knob_blackknurled_4048_101_png, KnobBinImg::knob_blackknurled_4048_101_pngSize);
    EXPECT_EQ (knob.getBounds(), juce::Rectangle<int> (0, 0, 40, 48 * 101));
    const auto onStrip = picture (button_on_blackred_2828_2_png, button_on_blackred_2828_2_pngSize);
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE (kind.name);
        openKind (kind.id);
        EXPECT_EQ (kind.face.getBounds(), juce::Rectangle<int> (0, 0, 200, 244));
        EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (0, 0, 200, 244));
        EXPECT_EQ (panel->getModuleId(), kind.id);
        EXPECT_EQ (panel->getName(), kind.name);
        juce::Image painted (juce::Image::ARGB, 200, 244, true);
        {
            juce::Graphics g (painted);
            panel->paint (g);
        }
        for (const auto& at : { juce::Point<int> (100, 200), juce::Point<int> (30, 38), juce::Point<int> (100, 164) })
            EXPECT_EQ (painted.getPixelAt (at.x, at.y), kind.face.getPixelAt (at.x, at.y)) << at.toString();
        ASSERT_EQ (panel->getNumChildComponents(), 10);
        EXPECT_EQ (panel->getChildComponent (0), &panel->getLiveSwitchEditor());
        const auto child = [this] (int i) { return panel->getChildComponent (i); };
        const auto isKnob = [&] (int i) { return dynamic_cast<TolvexKnob10MI*> (child (i)) != nullptr; };
        // PedalPos 0, Range and Q 0.5, Level 0.5, EnvAmount 0, EnvAttack 0.2, EnvRelease 0.5.
        fx_test::expectChildren ({
            { child (1), dynamic_cast<Tolvex2StateButtonMI*> (child (1)) != nullptr, "OnBypass", { 167, 7, 28, 28 }, onStrip, 2, 1, true },
            { child (2), isKnob (2), "PedalPos", { 13, 44, 40, 48 }, knob, 101, 0, true },
            { child (3), isKnob (3), "Range", { 57, 44, 40, 48 }, knob, 101, 50, true },
            { child (4), isKnob (4), "Q", { 101, 44, 40, 48 }, knob, 101, 50, true },
            { child (5), isKnob (5), "Level", { 145, 44, 40, 48 }, knob, 101, 50, true },
            { child (6), isKnob (6), "EnvAmount", { 36, 109, 40, 48 }, knob, 101, 0, true },
            { child (7), dynamic_cast<WahAttackKnobMI*> (child (7)) != nullptr, "EnvAttack", { 80, 109, 40, 48 }, knob, 101, 20, true },
            { child (8), dynamic_cast<WahReleaseKnobMI*> (child (8)) != nullptr, "EnvRelease", { 124, 109, 40, 48 }, knob, 101, 50, true },
            { child (9), dynamic_cast<Tolvex3StateButton*> (child (9)) != nullptr, "prefButton_", { 8, 8, 17, 17 },
              kind.optionStrip, 3, 0, true },
        });
        EXPECT_TRUE (sent().isEmpty());
    }
}

// Two options: each ticked as its switch stands, a choice writes the
// opposite and reports it once; dismissed, nothing.
TEST_F (WahPanelTest, SweepDownAndTheLinkAreTheOptions)
{
    openKind (1101);
    auto& button = panel->getOptionButton();
    mouse.press (button, Mouse::centreOf (button));
    ASSERT_EQ (menus.count(), 1) << "open on the press";
    mouse.release (button, Mouse::centreOf (button));
    EXPECT_FALSE (button.getToggleState()) << "never toggles";
    const auto items = menus.items();
    ASSERT_EQ (items.size(), 2u);
    EXPECT_EQ (items[0].id, 1);
    EXPECT_EQ (items[0].text, "Sweep Down");
    EXPECT_EQ (items[1].id, 2);
    EXPECT_EQ (items[1].text, "LR Envelope Link");
    EXPECT_FALSE (items[0].ticked);
    EXPECT_FALSE (items[1].ticked);
    menus.choose (1);
    EXPECT_EQ (sent(),
               juce::StringArray (wrap + "ParamChanged:PopupMenuBool paramName:SweepDownOn oldValue:false curValue:true"));
    EXPECT_EQ (model->getParameter (WP::sweepDownOn), 1.0f);

    pressOptions();
    EXPECT_TRUE (menus.items()[0].ticked);
    EXPECT_FALSE (menus.items()[1].ticked);
    menus.choose (2);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuBool paramName:LinkOn oldValue:false curValue:true"));
    EXPECT_EQ (model->getParameter (WP::linkOn), 1.0f);

    pressOptions();
    menus.choose (1);
    EXPECT_EQ (sent(),
               juce::StringArray (wrap + "ParamChanged:PopupMenuBool paramName:SweepDownOn oldValue:true curValue:false"));
    EXPECT_EQ (model->getParameter (WP::sweepDownOn), 0.0f);

    pressOptions();
    menus.choose (0);
    EXPECT_TRUE (sent().isEmpty());
    EXPECT_EQ (model->getParameter (WP::linkOn), 1.0f);
}

// Each knob writes its parameter and reports once on release; a double click
// returns it to its default.
TEST_F (WahPanelTest, KnobsWriteTheirParameters)
{
    openKind (1100);
    for (int k = 0; k < (int) WahPanel::knobParameters.size(); ++k)
    {
        const int parameter = WahPanel::knobParameters[(size_t) k];
        const char* name = model->getParameterName (parameter);
        SCOPED_TRACE (name);
        auto& knob = panel->getKnob (k);
        const float fallback = model->getDefaultParameter (parameter);
        mouse.dragFromCentre (knob, { 0.0f, -30.0f });
        const float dragged = model->getParameter (parameter);
        EXPECT_GT (dragged, fallback);
        EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexKnob paramName:" + name + " oldValue:"
                                              + juce::String (fallback, 5) + " curValue:" + juce::String (dragged, 5)));
        mouse.doubleClick (knob);
        EXPECT_EQ (model->getParameter (parameter), fallback);
        EXPECT_FLOAT_EQ ((float) knob.getValue(), fallback);
        sent();
    }
}

// The panel records the on switch, the knobs and the option menu; a report
// of a kind it has no widget for is not an undo entry; a macro assignment is.
TEST_F (WahPanelTest, RecordsItsOwnReportKindsOnly)
{
    openKind (1102);
    panel->actionListenerCallback ("Tolvex2StateButton paramName:OnBypass oldValue:true curValue:false");
    panel->actionListenerCallback ("TolvexKnob paramName:Q oldValue:0.50000 curValue:0.70000");
    panel->actionListenerCallback ("PopupMenuBool paramName:LinkOn oldValue:false curValue:true");
    panel->actionListenerCallback ("TolvexVerticalSlider paramName:Q oldValue:0.50000 curValue:0.70000");
    panel->actionListenerCallback ("RadioButtons paramName:Q oldValue:0 curValue:1");
    juce::StringArray recorded;
    for (const char* report : { "Tolvex2StateButton paramName:OnBypass oldValue:true curValue:false",
                                "TolvexKnob paramName:Q oldValue:0.50000 curValue:0.70000",
                                "PopupMenuBool paramName:LinkOn oldValue:false curValue:true" })
        recorded.add (wrap + "ParamChanged:" + report);
    EXPECT_EQ (sent(), recorded);
    panel->actionListenerCallback ("MacroParameterIndexMenu paramName:EnvAmount oldIndex:0 curIndex:12");
    EXPECT_EQ (model->getMacroParameterIndex (WP::envAmount), 12);
    EXPECT_EQ (sent().size(), 1);
}

TEST_F (WahPanelTest, APanelOpenedOnALoadedStateShowsIt)
{
    model = createNewModuleModel (1100);
    const float values[] { 0.0f, 1.0f, 0.0f, 0.9f, 0.1f, 0.8f, 0.6f, 0.05f, 0.95f, 0.4f };
    for (int i = 0; i < WP::count; ++i)
        model->setParameter (i, values[i]);
    ASSERT_NE (open (*model, 1100, 0, 1), nullptr);
    EXPECT_FALSE (panel->getOnSwitch().getToggleState());
    for (int k = 0; k < (int) WahPanel::knobParameters.size(); ++k)
        EXPECT_FLOAT_EQ ((float) panel->getKnob (k).getValue(), values[WahPanel::knobParameters[(size_t) k]]) << k;
    pressOptions();
    EXPECT_TRUE (menus.items()[0].ticked);
    EXPECT_FALSE (menus.items()[1].ticked);
    menus.choose (0);
    EXPECT_TRUE (sent().isEmpty());
}
