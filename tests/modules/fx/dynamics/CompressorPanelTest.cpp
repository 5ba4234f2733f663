// The compressors' panel as the view factory makes it for the Fet
// Compressor (and the others where they differ): its children, the link
// menu, the knobs' reports and defaults, a loaded state.
#include "support/ui/FactoryPanelHarness.h"
#include "../FxPanelTestSupport.h"

#include "dsp/tables/CurveTableFormat.h"
#include "dsp/tables/EmbeddedCurveBlocks.h"
#include "modules/fx/dynamics/ModuleFxCompressorViewControllers.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"
#include "ui/resources/KnobBinImg.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// This directory's tests compile as one unit: names of its own.
namespace compressor_panel_test {

using namespace widgettest;
using fx_test::showsFrame;

namespace
{
namespace CP = CompressorParameters;
// Indexes in the Fet's order. The VCA has the two swapped, so the knob test below carries its own
// pair for each kind.
constexpr int compressor = 2, release = 3;

// The start of each expected report. Its floor 0 and column 1 are the position given to open(), so
// the two have to change together.
const juce::String wrap = "ModuleViewController addHistory oldFloorId:0 oldColumnId:1 ";

// The Fet Compressor's panel on floor 0 at column 1.
struct CompressorPanelTest : ::testing::Test, FactoryPanelHarness<CompressorPanel>
{
    ModuleFxFetCompressorModel model;

    void SetUp() override
    {
        model.setInputsUsed (2);
        // A fatal failure here keeps the test body from running, so the tests can use panel
        // without checking it first.
        ASSERT_NE (open (model, 801, 0, 1), nullptr);
    }

    // The panel has to go while the model still exists: the fixture's own members are destroyed
    // before its harness base.
    void TearDown() override { close(); }

    void chooseLink()
    {
        auto& button = panel->optionButton;
        mouse.press (button, Mouse::centreOf (button));
        mouse.release (button, Mouse::centreOf (button));
        menus.choose (1);
    }
};
} // namespace

// Each kind's panel: the one table of children, with its own background
// and option strip.
TEST_F (CompressorPanelTest, ChildrenAsOneTable)
{
    ModuleFxOptoCompressorModel opto;
    ModuleFxVCACompressorModel vca;
    const auto image = [] (const char* data, int size) { return FxPanel::embedded (data, size); };
    const struct
    {
        ModuleModel* model;
        int id;
        const char* name;
        juce::Image background, options;
    } kinds[] {
        { &model, 801, "Fet Compressor",
          image (FxBackgroundBinImg::bg_fx_compressor_fet_png, FxBackgroundBinImg::bg_fx_compressor_fet_pngSize),
          image (ButtonBinImg::button_prefs_1751_3_png, ButtonBinImg::button_prefs_1751_3_pngSize) },
        { &opto, 802, "Opto Compressor",
          image (FxBackgroundBinImg::bg_fx_compressor_opto_png, FxBackgroundBinImg::bg_fx_compressor_opto_pngSize),
          image (ButtonBinImg::button_darkprefs_1751_3_png, ButtonBinImg::button_darkprefs_1751_3_pngSize) },
        { &vca, 800, "VCA Compressor",
          image (FxBackgroundBinImg::bg_fx_compressor_vca_png, FxBackgroundBinImg::bg_fx_compressor_vca_pngSize),
          image (ButtonBinImg::button_darkprefs_1751_3_png, ButtonBinImg::button_darkprefs_1751_3_pngSize) },
    };
    const auto knob = FxPanel::embedded (KnobBinImg::knob_whitescallop_4048_101_png,
                                         KnobBinImg::knob_whitescallop_4048_101_pngSize);
    // 101 frames of 48 pixels stacked in one column. They divide the knob's travel into 100 steps,
    // so the default 0.2 shows frame 20 and 0.5 frame 50, as the table of children expects.
    EXPECT_EQ (knob.getBounds(), juce::Rectangle<int> (0, 0, 40, 48 * 101));
    const auto onStrip = FxPanel::embedded (ButtonBinImg::button_on_blackred_2828_2_png,
                                            ButtonBinImg::button_on_blackred_2828_2_pngSize);
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE (kind.name);
        // Each pass replaces the panel of the pass before, the first one the panel that SetUp
        // opened.
        ASSERT_NE (open (*kind.model, kind.id, 0, 1), nullptr);
        EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (0, 0, 100, 244));
        EXPECT_EQ (panel->getModuleId(), kind.id);
        EXPECT_EQ (panel->getName(), kind.name);
        EXPECT_EQ (kind.background.getBounds(), juce::Rectangle<int> (0, 0, 100, 244));
        // Its own background, sampled away from the widgets.
        const auto shown = snapshot (*panel);
        // These points lie clear of the widgets: y = 95 falls between the upper knobs, which end
        // at 88, and the Level knob, which starts at 102. A moved widget may need a moved point.
        for (const auto& at : { juce::Point<int> (50, 95), juce::Point<int> (4, 160), juce::Point<int> (50, 200) })
            EXPECT_EQ (shown.getPixelAt (at.x, at.y), kind.background.getPixelAt (at.x, at.y)) << at.toString();
        // The live switch editor and five widgets. The count is fatal because child (i) gives null
        // past the end and is dereferenced below; it also shows that no data warning was added.
        ASSERT_EQ (panel->getNumChildComponents(), 6);
        EXPECT_EQ (panel->getChildComponent (0), &panel->getLiveSwitchEditor());
        const auto child = [this] (int i) { return panel->getChildComponent (i); };
        // Knob frames: 0.2 of the way and the middle.
        fx_test::expectChildren ({
            { child (1), dynamic_cast<Tolvex2StateButtonMI*> (child (1)) != nullptr, "OnBypass", { 67, 7, 28, 28 }, onStrip, 2, 1, true },
            { child (2), dynamic_cast<TolvexKnob10MI*> (child (2)) != nullptr, "Release", { 53, 40, 40, 48 }, knob, 101, 20, true },
            { child (3), dynamic_cast<TolvexKnob10MI*> (child (3)) != nullptr, "Compressor", { 7, 40, 40, 48 }, knob, 101, 20, true },
            { child (4), dynamic_cast<TolvexKnob10MI*> (child (4)) != nullptr, "Level", { 30, 102, 40, 48 }, knob, 101, 50, true },
            { child (5), dynamic_cast<Tolvex3StateButton*> (child (5)) != nullptr, "prefButton_", { 8, 8, 17, 17 }, kind.options, 3, 0, true },
        });
        // Every child inside the panel, no two interactive children overlapping.
        for (int i = 1; i < 6; ++i)
        {
            // Child 0, the live switch editor, is left out of both checks. Starting j after i
            // visits each pair of widgets once, ten in all. Compressor, for example, ends at x =
            // 47 and Release begins at 53.
            EXPECT_TRUE (panel->getLocalBounds().contains (child (i)->getBounds())) << i;
            for (int j = i + 1; j < 6; ++j)
                EXPECT_FALSE (child (i)->getBounds().intersects (child (j)->getBounds())) << i << " " << j;
        }
        // Opening a panel is not an edit, so it must report nothing.
        EXPECT_TRUE (sent().isEmpty());
    }
    // The last panel shows vca, a local that ends with this body, before TearDown runs; it has to
    // be closed here.
    close();
}

// A refused drive table: the panel shows the data warning over itself; with
// the embedded table, none.
TEST_F (CompressorPanelTest, ARefusedTableShowsTheDataWarning)
{
    EXPECT_EQ (panel->getDataWarning(), nullptr);
    const auto b = EmbeddedCurveBlocks::find ("TABBD");
    // The embedded block is read-only, so the change is made in a copy. The reader is given a
    // pointer into this vector, which therefore has to outlive the reader.
    std::vector<unsigned char> doctored (b.data, b.data + b.size);
    // One float changes and the size stays, so it is the content that gets refused, not the
    // length.
    CurveTableFormat::writeFloat (doctored.data() + 132, 2.0f);
    OptoDriveTableReader table ({ doctored.data(), doctored.size() });
    table.load();
    // The refused pass comes first, so the second also shows that a warning does not linger into
    // the next panel.
    for (bool refused : { true, false })
    {
        SCOPED_TRACE (refused);
        auto opto = refused ? std::make_unique<ModuleFxOptoCompressorModel> (table)
                            : std::make_unique<ModuleFxOptoCompressorModel>();
        ASSERT_NE (open (*opto, 802, 0, 1), nullptr);
        EXPECT_EQ (panel->getDataWarning() != nullptr, refused);
        if (refused)
        {
            EXPECT_EQ (panel->getDataWarning()->getBounds(), panel->getLocalBounds());
            // JUCE paints children in order, so the last one lies on top of the widgets.
            EXPECT_EQ (panel->getChildComponent (panel->getNumChildComponents() - 1), panel->getDataWarning());
        }
        // opto is destroyed at the end of each pass, so its panel has to close before that.
        close();
    }
}

// The one option: ticked as LinkOn stands, each choice writes the opposite
// and reports it; twice returns LinkOn to its first value.
TEST_F (CompressorPanelTest, LrEnvelopeLinkIsTheOnlyOption)
{
    auto& button = panel->optionButton;
    mouse.press (button, Mouse::centreOf (button));
    // Checked before the release, since a menu opened by the finished click would come too late.
    // The check is fatal because the items are read next.
    ASSERT_EQ (menus.count(), 1) << "open on the press";
    mouse.release (button, Mouse::centreOf (button));
    // Press and release make a full click, which would flip an ordinary toggle button; the tick in
    // the menu carries the state instead.
    EXPECT_FALSE (button.getToggleState()) << "never toggles";
    const auto items = menus.items();
    ASSERT_EQ (items.size(), 1u);
    EXPECT_EQ (items[0].id, 1);
    EXPECT_EQ (items[0].text, "LR Envelope Link");
    EXPECT_FALSE (items[0].ticked);
    menus.choose (1);
    // The whole list is compared, so a second report would fail. Reading the list also empties it,
    // which lets the next comparison see only its own choice.
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuBool paramName:LinkOn oldValue:false curValue:true"));
    EXPECT_EQ (model.getParameter (CP::linkOn), 1.0f);

    mouse.press (button, Mouse::centreOf (button));
    mouse.release (button, Mouse::centreOf (button));
    // The menu is opened anew and its tick follows the LinkOn written by the first choice.
    EXPECT_TRUE (menus.items()[0].ticked);
    menus.choose (1);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuBool paramName:LinkOn oldValue:true curValue:false"));
    EXPECT_EQ (model.getParameter (CP::linkOn), 0.0f);

    // Dismissed: nothing.
    mouse.press (button, Mouse::centreOf (button));
    mouse.release (button, Mouse::centreOf (button));
    // 0 is JUCE's result for a menu closed without a choice, which is why the item's id starts at
    // 1.
    menus.choose (0);
    EXPECT_TRUE (sent().isEmpty());
    EXPECT_EQ (model.getParameter (CP::linkOn), 0.0f);
}

// Each knob writes the parameter of its name (the Fet's Compressor is index
// 2, the VCA's 3) and reports once on release; a double click returns it to
// its default.
TEST_F (CompressorPanelTest, KnobsWriteTheirParametersByName)
{
    ModuleFxVCACompressorModel vca;
    vca.setInputsUsed (2);
    const struct
    {
        ModuleModel* model;
        // The compressor index comes before the release index, so the VCA's row reads 3, 2. A knob
        // bound to a fixed index would pass for one kind and fail for the other.
        int id, compressorIndex, releaseIndex;
    } kinds[] { { &model, 801, compressor, release }, { &vca, 800, 3, 2 } };
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE (kind.id);
        ASSERT_NE (open (*kind.model, kind.id, 0, 1), nullptr);
        const struct
        {
            TolvexKnob10MI* knob;
            int parameter;
            const char* name;
            float fallback;
        } knobs[] { { &panel->releaseKnob, kind.releaseIndex, "Release", 0.2f },
                    { &panel->compressorKnob, kind.compressorIndex, "Compressor", 0.2f },
                    { &panel->levelKnob, CP::level, "Level", 0.5f } };
        for (const auto& k : knobs)
        {
            SCOPED_TRACE (k.name);
            auto& knob = *k.knob;
            // Thirty pixels upwards, as y grows downwards. The distance per pixel is not fixed
            // here: the value reached is read back from the model and put into the expected text.
            mouse.dragFromCentre (knob, { 0.0f, -30.0f });
            const float dragged = kind.model->getParameter (k.parameter);
            EXPECT_GT (dragged, k.fallback);
            // One report covers the whole drag, from the value before the press to the value at
            // release, both with five decimals, such as 0.20000.
            EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexKnob paramName:" + k.name + " oldValue:"
                                                  + juce::String (k.fallback, 5) + " curValue:" + juce::String (dragged, 5)));
            mouse.doubleClick (knob);
            // The model must hold the default exactly, while the knob's own value is a double and
            // is compared as a float with a small tolerance.
            EXPECT_EQ (kind.model->getParameter (k.parameter), k.fallback);
            EXPECT_FLOAT_EQ ((float) knob.getValue(), k.fallback);
            // Discards what the double click reported, so that the next knob's comparison starts
            // from an empty list.
            sent();
        }
        // Closed inside the loop because the second model is a local of this test and is gone
        // before TearDown.
        close();
    }
}

TEST_F (CompressorPanelTest, APanelOpenedOnALoadedStateShowsIt)
{
    // None of these values is a default, so a panel that failed to read the model would show. They
    // are set while SetUp's panel is still open; the open below then makes the one under test.
    model.setParameter (compressor, 0.8f);
    model.setParameter (release, 0.1f);
    model.setParameter (CP::level, 0.9f);
    model.setParameter (CP::onBypass, 0.0f);
    model.setParameter (CP::linkOn, 1.0f);
    ASSERT_NE (open (model, 801, 0, 1), nullptr);
    EXPECT_FLOAT_EQ ((float) panel->compressorKnob.getValue(), 0.8f);
    EXPECT_FLOAT_EQ ((float) panel->releaseKnob.getValue(), 0.1f);
    EXPECT_FLOAT_EQ ((float) panel->levelKnob.getValue(), 0.9f);
    // OnBypass at 0 shows as the switch being off: the button follows the parameter without
    // inversion.
    EXPECT_FALSE (panel->onSwitch.getToggleState());
    auto& button = panel->optionButton;
    mouse.press (button, Mouse::centreOf (button));
    mouse.release (button, Mouse::centreOf (button));
    EXPECT_TRUE (menus.items()[0].ticked);
    menus.choose (0);
    // Neither showing the loaded state nor dismissing the menu may leave a report, or a mere look
    // at the panel would enter the history.
    EXPECT_TRUE (sent().isEmpty());
}

} // namespace compressor_panel_test
