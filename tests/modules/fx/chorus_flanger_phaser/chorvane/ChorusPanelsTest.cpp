// The Dimension and Chorvane panels: the modulation panel as the chorus rows
// lay it out, each with its face and option gear.
#include "../../FxPanelTestSupport.h"

#include "modules/fx/chorus_flanger_phaser/chorvane/ModuleFxChorvaneChorusViewController.h"
#include "modules/fx/chorus_flanger_phaser/dimension/ModuleFxDimensionChorusViewController.h"
#include "support/ui/FloorViewTestSupport.h"
#include "support/ui/WidgetHarness.h"
#include "ui/floor/ModuleIcons.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/KnobBinImg.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace chorus_panels_test
{
using namespace widgettest;
using P = ChorusParameters::Index;

// The start shared by the expected reports. The space at its end matters, as the rest of the
// message is appended directly.
const juce::String wrap = "ModuleViewController addHistory oldFloorId:0 oldColumnId:3 ";

// JUCE's cache goes by the address of the data, so asking again for a picture still cached gives
// an Image that shares its pixels instead of decoding a second one.
juce::Image embedded (const void* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}

// False for a null component as well as for one of another class, so a missing child fails its row
// instead of crashing. A class derived from Widget also passes.
template <class Widget>
bool is (juce::Component* c)
{
    return dynamic_cast<Widget*> (c) != nullptr;
}

// Ties a model, its panel and its id into one type, since a typed test suite takes a single type
// for each run.
template <class Model, class Panel, int id>
struct Kind
{
    using ModelType = Model;
    using PanelType = Panel;
    static constexpr int moduleId = id;
};

using Dimension = Kind<ModuleFxDimensionChorusModel, ModuleFxDimensionChorusViewController, 1201>;
using Chorvane = Kind<ModuleFxChorvaneChorusModel, ModuleFxChorvaneChorusViewController, 1202>;

// The panel on a model with one input in use.
template <class K>
struct ChorusPanel : ::testing::Test
{
    // Must stay above model and mouse: members are initialised in the order they are declared, and
    // both references are bound to parts of this fixture.
    fx_test::PanelFixture<typename K::ModelType, typename K::PanelType> f { K::moduleId };
    MenuCapture menus;
    typename K::ModelType& model = f.model;
    Mouse& mouse = f.mouse;

    // The panel is checked here because panel() dereferences it unchecked; a fatal failure in
    // SetUp keeps the test body from running. One input is set so that StereoOn makes a difference
    // to the outputs in use.
    void SetUp() override
    {
        ASSERT_NE (f.panel, nullptr);
        model.setInputsUsed (1);
    }

    ModulationPanel& panel() { return *f.panel; }

    // Leaves the menu waiting: the caller picks the item with menus.choose.
    void openOptions()
    {
        auto& button = panel().getOptionButton();
        mouse.press (button, Mouse::centreOf (button));
        mouse.release (button, Mouse::centreOf (button));
    }

    // The Dimension's dark gear, the Chorvane's light one.
    static juce::Image gear()
    {
        using namespace ButtonBinImg;
        return K::moduleId == 1201 ? embedded (button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize)
                                   : embedded (button_prefs_1751_3_png, button_prefs_1751_3_pngSize);
    }
};

using Kinds = ::testing::Types<Dimension, Chorvane>;
// Runs each TYPED_TEST below once for each kind. The fixture is a dependent base there, which is
// why its members are reached through this->.
TYPED_TEST_SUITE (ChorusPanel, Kinds);

// The picture positions follow from the default values: 0.2 on a knob of 101 frames is frame 20,
// 0.5 is frame 50, and RateSync's sixth on 19 frames is 18 / 6 = 3. Rate and RateSync share the
// same bounds, and with SyncOn off only Rate shows.
TYPED_TEST (ChorusPanel, ChildrenAsOneTable)
{
    auto& panel = this->panel();
    EXPECT_EQ (panel.getLocalBounds(), juce::Rectangle<int> (0, 0, 100, 244));
    EXPECT_EQ (panel.getName(), this->model.getName());
    EXPECT_EQ (panel.getModuleId(), TypeParam::moduleId);

    using namespace KnobBinImg;
    const auto knob = embedded (knob_whitedavies_4048_101_png, knob_whitedavies_4048_101_pngSize);
    const auto notes = embedded (knob_whitedavies_4048_19_png, knob_whitedavies_4048_19_pngSize);
    const auto lamp = embedded (ButtonBinImg::button_on_blackred_2828_2_png, ButtonBinImg::button_on_blackred_2828_2_pngSize);
    // JUCE returns null for an index without a child, so the rows can be built before the number
    // of children is checked.
    const auto child = [&panel] (int i) { return panel.getChildComponent (i); };
    const std::initializer_list<fx_test::ChildRow> rows {
        { child (1), is<Tolvex2StateButtonMI> (child (1)), "OnBypass", { 67, 7, 28, 28 }, lamp, 2, 1, true },
        { child (2), is<TolvexModDelayFreq20HzMaxLog10KnobMI> (child (2)), "Rate", { 7, 41, 40, 48 }, knob, 101, 20, true },
        { child (3), is<TolvexKnob10MI> (child (3)), "Depth", { 53, 41, 40, 48 }, knob, 101, 20, true },
        { child (4), is<TolvexKnob10MI> (child (4)), "Mix", { 7, 102, 40, 48 }, knob, 101, 50, true },
        { child (5), is<TolvexKnob10MI> (child (5)), "Level", { 53, 102, 40, 48 }, knob, 101, 50, true },
        { child (6), is<TolvexModDelaySyncKnobMI> (child (6)), "RateSync", { 7, 41, 40, 48 }, notes, 19, 3, false },
        { child (7), is<Tolvex3StateButton> (child (7)), "prefButton_", { 8, 8, 17, 17 }, this->gear(), 3, 0, true },
    };
    // The seven rows and the live switch editor, which comes first at index 0 and has no row of
    // its own.
    ASSERT_EQ (panel.getNumChildComponents(), 8);
    EXPECT_EQ (child (0), &panel.getLiveSwitchEditor());
    fx_test::expectChildren (rows);
    // Building and laying out the panel must not count as an edit.
    EXPECT_TRUE (this->f.sent().isEmpty());
}

TYPED_TEST (ChorusPanel, RateSyncAndStereoModReportAsTheEnsembles)
{
    auto& button = this->panel().getOptionButton();
    // Pressed by hand instead of through openOptions, to see that the menu is already there before
    // the button is released.
    this->mouse.press (button, Mouse::centreOf (button));
    ASSERT_EQ (this->menus.count(), 1);
    this->mouse.release (button, Mouse::centreOf (button));
    const auto items = this->menus.items();
    ASSERT_EQ (items.size(), 2u);
    EXPECT_EQ (items[0].text, "Rate Sync");
    EXPECT_EQ (items[1].text, "Stereo Mod");

    // Choices count from 1 while items counts from 0, so 1 picks items[0], Rate Sync.
    this->menus.choose (1);
    EXPECT_EQ (this->f.sent(),
               juce::StringArray (wrap + "ParamChanged:PopupMenuBool paramName:SyncOn oldValue:false curValue:true"));
    EXPECT_TRUE (this->panel().getRateSyncKnob().isVisible());
    EXPECT_FALSE (this->panel().getRateKnob().isVisible());

    this->openOptions();
    this->menus.choose (2);
    // The whole list is compared, so the SyncOn report read above must not turn up again here.
    EXPECT_EQ (this->f.sent(),
               juce::StringArray (wrap + "ParamChanged:PopupMenuBool paramName:StereoOn oldValue:false curValue:true"));
    // With the single input from SetUp, the second output comes from StereoOn.
    EXPECT_EQ (this->model.getOutputsUsed(), 2);
}

// The model follows the drag at once, while the report waits for the release, so one gesture gives
// one report with the value from before the press.
TYPED_TEST (ChorusPanel, ADepthDragWritesTheModelAndReportsOnRelease)
{
    auto& depth = *this->panel().getKnob (P::depth);
    const auto centre = Mouse::centreOf (depth);
    this->mouse.press (depth, centre);
    this->mouse.drag (depth, centre.translated (0.0f, -40.0f));
    EXPECT_TRUE (this->f.sent().isEmpty());
    EXPECT_GT (this->model.getParameter (P::depth), 0.2f);
    this->mouse.release (depth, centre.translated (0.0f, -40.0f));
    const auto reports = this->f.sent();
    ASSERT_EQ (reports.size(), 1);
    // Only the start is compared: the old value is the default 0.2 with five decimals, while the
    // new one depends on how far the knob turns for 40 pixels.
    EXPECT_TRUE (reports[0].startsWith (wrap + "ParamChanged:TolvexKnob paramName:Depth oldValue:0.20000 curValue:"))
        << reports[0];
}

// The name and description are checked against the model, so the icon and the model can't drift
// apart; the size is the same for both kinds.
TYPED_TEST (ChorusPanel, TheIconNamesAndSizesTheKind)
{
    auto icon = ModuleIconView::create (TypeParam::moduleId);
    ASSERT_NE (icon, nullptr);
    EXPECT_EQ (icon->getModuleName(), juce::String (this->model.getName()));
    EXPECT_EQ (icon->getModuleDescription(), this->model.getDescription().descriptiveName);
    EXPECT_EQ (icon->getWidth(), 21);
    EXPECT_EQ (icon->getHeight(), 52);
}
} // namespace chorus_panels_test
