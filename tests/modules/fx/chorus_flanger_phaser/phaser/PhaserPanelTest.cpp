// The phasers' panels: the modulation panel on its 200-wide look, 60 x 72
// knobs in two rows.
#include "../../FxPanelTestSupport.h"

#include "modules/fx/chorus_flanger_phaser/phaser/ModuleFxPhaserViewControllers.h"
#include "support/ui/WidgetHarness.h"
#include "ui/floor/ModuleIcons.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"

#include <gtest/gtest.h>

using namespace widgettest;
using P = PhaserParameters::Index;

namespace
{
// ImageCache keys the decoded image by the address of the bytes, so repeated requests for one
// resource can share a single decoded image.
juce::Image embedded (const void* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}

// A null pointer gives false here, so a missing child shows up as a failed row instead of a crash.
// Classes derived from Widget pass too.
template <class Widget>
bool is (juce::Component* c)
{
    return dynamic_cast<Widget*> (c) != nullptr;
}

// A typed test receives a single type parameter, so model, panel and module id travel together as
// one type.
template <class Model, class Panel, int kindId>
struct Kind
{
    using ModelType = Model;
    using PanelType = Panel;
    static constexpr int id = kindId;
};

using Kinds = ::testing::Types<Kind<ModuleFxPhaseOnePhaserModel, ModuleFxPhaseOnePhaserViewController, 1400>,
                               Kind<ModuleFxDualPhasePhaserModel, ModuleFxDualPhasePhaserViewController, 1401>,
                               Kind<ModuleFxMultiPhasePhaserModel, ModuleFxMultiPhasePhaserViewController, 1402>>;

// GoogleTest calls GetName for each type to build the suite's suffix, so a failure reads as 1401
// instead of the type's position in the list.
struct KindNames
{
    template <class K>
    static std::string GetName (int)
    {
        return std::to_string (K::id);
    }
};

// The panel on a model with one input in use, on floor 0 at column 3.
template <class K>
struct PhaserPanel : ::testing::Test
{
    fx_test::PanelFixture<typename K::ModelType, typename K::PanelType> f { K::id };
    MenuCapture menus;

    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so panel() is not reached
        // with a null pointer.
        ASSERT_NE (f.panel, nullptr);
        f.model.setInputsUsed (1);
    }

    ModulationPanel& panel() { return *f.panel; }
};
} // namespace

TYPED_TEST_SUITE (PhaserPanel, Kinds, KindNames);

TYPED_TEST (PhaserPanel, ChildrenAsOneTable)
{
    auto& panel = this->panel();
    using namespace FxBackgroundBinImg;
    const juce::Image faces[] { embedded (bg_fx_phaser_phaseone_png, bg_fx_phaser_phaseone_pngSize),
                                embedded (bg_fx_phaser_dualphase_png, bg_fx_phaser_dualphase_pngSize),
                                embedded (bg_fx_phaser_multiphase_png, bg_fx_phaser_multiphase_pngSize) };
    // The faces stand in id order, so the id's offset picks the image: 1401 - 1400 = 1, the dual
    // phase face.
    const auto& face = faces[TypeParam::id - 1400];
    EXPECT_EQ (face.getBounds(), juce::Rectangle<int> (0, 0, 200, 244));
    EXPECT_EQ (panel.getLocalBounds(), face.getBounds());
    EXPECT_EQ (panel.getName(), this->f.model.getName());
    EXPECT_EQ (panel.getModuleId(), TypeParam::id);
    {
        // The image starts out transparent, so an opaque face pixel that paint() leaves untouched
        // counts as a difference. Calling paint() directly draws the panel without its children,
        // which would otherwise cover parts of the face.
        juce::Image painted (juce::Image::ARGB, 200, 244, true);
        juce::Graphics g (painted);
        panel.paint (g);
        // Differences are summed so that a wrong face gives one failure with a count, not up to
        // 48800 separate ones.
        int differing = 0;
        for (int y = 0; y < 244; ++y)
            for (int x = 0; x < 200; ++x)
                differing += painted.getPixelAt (x, y) != face.getPixelAt (x, y) ? 1 : 0;
        EXPECT_EQ (differing, 0) << "its own face";
    }

    using namespace KnobBinImg;
    const auto knob = embedded (knob_whitechicken_6072_101_png, knob_whitechicken_6072_101_pngSize);
    // The synced knob has 19 positions against the 101 of the others. The default 0.5 therefore
    // falls on 0.5 x 18 = 9 here and on 0.5 x 100 = 50 there, the numbers in the rows below. Rate
    // and RateSync share one box because one replaces the other.
    const auto notes = embedded (knob_whitechicken_6072_19_png, knob_whitechicken_6072_19_pngSize);
    const auto lamp = embedded (ButtonBinImg::button_on_blackred_2828_2_png, ButtonBinImg::button_on_blackred_2828_2_pngSize);
    const auto gear = embedded (ButtonBinImg::button_darkprefs_1751_3_png, ButtonBinImg::button_darkprefs_1751_3_pngSize);
    // getChildComponent returns null for an index out of range, so the rows can be built before
    // the number of children is checked.
    const auto child = [&panel] (int i) { return panel.getChildComponent (i); };
    // The upper row 10 px above the lower one's top, so no two boxes overlap.
    const std::initializer_list<fx_test::ChildRow> rows {
        { child (1), is<Tolvex2StateButtonMI> (child (1)), "OnBypass", { 167, 7, 28, 28 }, lamp, 2, 1, true },
        { child (2), is<TolvexModDelayFreq20HzMaxLog10KnobMI> (child (2)), "Rate", { 8, 94, 60, 72 }, knob, 101, 50, true },
        { child (3), is<TolvexKnob10MI> (child (3)), "Depth", { 70, 94, 60, 72 }, knob, 101, 50, true },
        { child (4), is<TolvexKnob10MI> (child (4)), "Feedback", { 132, 94, 60, 72 }, knob, 101, 50, true },
        { child (5), is<TolvexKnob10MI> (child (5)), "Mix", { 39, 166, 60, 72 }, knob, 101, 50, true },
        { child (6), is<TolvexKnob10MI> (child (6)), "Level", { 101, 166, 60, 72 }, knob, 101, 50, true },
        { child (7), is<TolvexModDelaySyncKnobMI> (child (7)), "RateSync", { 8, 94, 60, 72 }, notes, 19, 9, false },
        { child (8), is<Tolvex3StateButton> (child (8)), "prefButton_", { 8, 8, 17, 17 }, gear, 3, 0, true },
    };
    // The live switch editor at index 0 and the eight rows make nine; a child added to the panel
    // needs a row of its own.
    ASSERT_EQ (panel.getNumChildComponents(), 9);
    EXPECT_EQ (child (0), &panel.getLiveSwitchEditor());
    fx_test::expectChildren (rows);
    EXPECT_EQ (panel.getKnob (P::feedback), child (4));
    // Checked last, so that building, painting and inspecting the panel are all shown to report
    // nothing.
    EXPECT_TRUE (this->f.sent().isEmpty());
}

TYPED_TEST (PhaserPanel, RateSyncSwapsTheRateKnobsAndReportsOnce)
{
    auto& panel = this->panel();
    auto& button = panel.getOptionButton();
    this->f.mouse.press (button, Mouse::centreOf (button));
    this->f.mouse.release (button, Mouse::centreOf (button));
    // This has to stop the test on failure, since the steps below read the menu's entries and
    // choose from it.
    ASSERT_EQ (this->menus.count(), 1);
    const auto items = this->menus.items();
    ASSERT_EQ (items.size(), 2u);
    EXPECT_EQ (items[0].text, "Rate Sync");
    EXPECT_EQ (items[1].text, "Stereo Mod");
    // The 1 stands for the first entry, items[0], as the SyncOn report below confirms.
    this->menus.choose (1);
    // The whole list is compared, so a second report would fail as surely as a wrong one.
    EXPECT_EQ (this->f.sent(), juce::StringArray ("ModuleViewController addHistory oldFloorId:0 oldColumnId:3 "
                                                  "ParamChanged:PopupMenuBool paramName:SyncOn oldValue:false curValue:true"));
    EXPECT_EQ (this->f.model.getParameter (P::syncOn), 1.0f);
    EXPECT_TRUE (panel.getRateSyncKnob().isVisible());
    EXPECT_FALSE (panel.getRateKnob().isVisible());
    // The note value belongs to position 9 of 0 to 18, the default: switching sync on shows the
    // knob without moving it.
    EXPECT_EQ (panel.getRateSyncKnob().getTextFromValue (panel.getRateSyncKnob().getValue()), "1/4T");
}

TYPED_TEST (PhaserPanel, AFeedbackDragWritesTheModelAndReportsOnRelease)
{
    auto& feedback = *this->panel().getKnob (P::feedback);
    const auto centre = Mouse::centreOf (feedback);
    this->f.mouse.press (feedback, centre);
    // Screen y grows downwards, so -40 is an upward drag, which raises the value. The model is
    // read before the release because it has to follow the drag itself.
    this->f.mouse.drag (feedback, centre.translated (0.0f, -40.0f));
    EXPECT_GT (this->f.model.getParameter (P::feedback), 0.5f);
    // Releasing at the drag's last point adds no further movement.
    this->f.mouse.release (feedback, centre.translated (0.0f, -40.0f));
    const auto reports = this->f.sent();
    // Fatal, because reports[0] is read next.
    ASSERT_EQ (reports.size(), 1);
    // Just the start is compared, as the new value depends on the knob's drag scaling. The old
    // value is the 0.5 from before the press, not one passed on the way.
    EXPECT_TRUE (reports[0].startsWith ("ModuleViewController addHistory oldFloorId:0 oldColumnId:3 "
                                        "ParamChanged:TolvexKnob paramName:Feedback oldValue:0.50000 curValue:"))
        << reports[0];
}

TYPED_TEST (PhaserPanel, TheIconNamesAndSizesTheKind)
{
    auto icon = ModuleIconView::create (TypeParam::id);
    ASSERT_NE (icon, nullptr);
    // The icon is created from the id alone, so its texts are held against the model's to keep the
    // two from drifting apart.
    EXPECT_EQ (icon->getModuleName(), this->f.model.getName());
    EXPECT_EQ (icon->getModuleDescription(), this->f.model.getDescription().descriptiveName);
    EXPECT_EQ (icon->getWidth(), 43);
    EXPECT_EQ (icon->getHeight(), 52);
}
