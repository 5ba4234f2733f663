// The Ensemble chorus's panel: the modulation panel as the chorus rows lay it out.
#include "../../FxPanelTestSupport.h"

#include "modules/fx/chorus_flanger_phaser/ensemble/ModuleFxEnsembleChorusViewController.h"
#include "support/ui/FloorViewTestSupport.h"
#include "support/ui/WidgetHarness.h"
#include "ui/floor/ModuleIcons.h"
#include "ui/floor/ModuleViewFactory.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/KnobBinImg.h"
#include "ui/widgets/FilmStrip.h"

#include <gtest/gtest.h>

using namespace widgettest;
using P = ChorusParameters::Index;
using fx_test::showsFrame;

namespace
{
// Mounts the panel on a real model, works it with a simulated mouse and a captured popup menu, and
// checks both ends: the model's parameters and the history messages the panel sends. The fixture
// owns model, panel and mouse, and the tests read the messages through f.sent(), which hands over
// those that came since the last call, so a test must read them after each action to tell two
// actions apart. This string is the prefix those messages share; the tests append the part that
// names the parameter and its values.
const juce::String wrap = "ModuleViewController addHistory oldFloorId:0 oldColumnId:3 ";

// ImageCache gives the same shared image for the same data address, and JUCE compares images by
// their shared pixels, so a strip loaded here can equal the one a widget loaded.
juce::Image embedded (const void* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}

// The panel on a model with one input in use.
struct EnsembleChorusPanel : ::testing::Test
{
    fx_test::PanelFixture<ModuleFxEnsembleChorusModel, ModuleFxEnsembleChorusViewController> f { 1200 };
    MenuCapture menus;
    // The two references point into f, so f has to stay declared above them: members are built in
    // the order of declaration.
    ModuleFxEnsembleChorusModel& model = f.model;
    Mouse& mouse = f.mouse;

    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so panel() does not
        // dereference a null pointer there.
        ASSERT_NE (f.panel, nullptr);
        // With one input, StereoOn decides the number of outputs; the menu test relies on this
        // when it expects two.
        model.setInputsUsed (1);
    }

    ModulationPanel& panel() { return *f.panel; }

    // The menu opens on the press; the release ends the gesture, so that the next press counts as
    // a new one.
    void openOptions()
    {
        auto& button = panel().getOptionButton();
        mouse.press (button, Mouse::centreOf (button));
        mouse.release (button, Mouse::centreOf (button));
    }
};

// A null component gives false, so a missing child fails its row instead of crashing.
template <class Widget>
bool is (juce::Component* c)
{
    return dynamic_cast<Widget*> (c) != nullptr;
}
} // namespace

TEST_F (EnsembleChorusPanel, ChildrenAsOneTable)
{
    EXPECT_EQ (panel().getLocalBounds(), juce::Rectangle<int> (0, 0, 100, 244));
    EXPECT_EQ (panel().getName(), "Ensemble Chorus");
    EXPECT_EQ (panel().getModuleId(), 1200);

    using namespace KnobBinImg;
    const auto knob = embedded (knob_whitedavies_4048_101_png, knob_whitedavies_4048_101_pngSize);
    const auto notes = embedded (knob_whitedavies_4048_19_png, knob_whitedavies_4048_19_pngSize);
    const auto lamp = embedded (ButtonBinImg::button_on_blackred_2828_2_png, ButtonBinImg::button_on_blackred_2828_2_pngSize);
    const auto gear = embedded (ButtonBinImg::button_darkprefs_1751_3_png, ButtonBinImg::button_darkprefs_1751_3_pngSize);
    const auto child = [this] (int i) { return panel().getChildComponent (i); };
    // The last three columns are the strip's frame count, the frame shown and the visibility. The
    // frame follows the default value: Rate 0.2 over 101 frames is 0.2 x 100 = 20, RateSync 1/6
    // over 19 frames is 18 / 6 = 3. Rate and RateSync share one rectangle, so just one of them may
    // be visible.
    const std::initializer_list<fx_test::ChildRow> rows {
        { child (1), is<Tolvex2StateButtonMI> (child (1)), "OnBypass", { 67, 7, 28, 28 }, lamp, 2, 1, true },
        { child (2), is<TolvexModDelayFreq20HzMaxLog10KnobMI> (child (2)), "Rate", { 7, 41, 40, 48 }, knob, 101, 20, true },
        { child (3), is<TolvexKnob10MI> (child (3)), "Depth", { 53, 41, 40, 48 }, knob, 101, 20, true },
        { child (4), is<TolvexKnob10MI> (child (4)), "Mix", { 7, 102, 40, 48 }, knob, 101, 50, true },
        { child (5), is<TolvexKnob10MI> (child (5)), "Level", { 53, 102, 40, 48 }, knob, 101, 50, true },
        { child (6), is<TolvexModDelaySyncKnobMI> (child (6)), "RateSync", { 7, 41, 40, 48 }, notes, 19, 3, false },
        { child (7), is<Tolvex3StateButton> (child (7)), "prefButton_", { 8, 8, 17, 17 }, gear, 3, 0, true },
    };
    ASSERT_EQ (panel().getNumChildComponents(), 8);
    EXPECT_EQ (child (0), &panel().getLiveSwitchEditor());
    fx_test::expectChildren (rows);
    // Building the panel and loading its values must not look like an edit in the history.
    EXPECT_TRUE (f.sent().isEmpty());
}

TEST_F (EnsembleChorusPanel, TheRateShowsHertzAndTheSyncedRateItsNote)
{
    auto& rate = panel().getRateKnob();
    EXPECT_EQ (rate.getTextFromValue (0.0), "0.01 Hz");
    // Half way is 2 Hz, neither the linear middle (about 10 Hz) nor the geometric one (about 0.45
    // Hz) of the range.
    EXPECT_EQ (rate.getTextFromValue (0.5), "2.00 Hz");
    EXPECT_EQ (rate.getTextFromValue (1.0), "20.00 Hz");
    model.setParameter (P::syncOn, 1.0f);
    // The parameter was set on the model directly; this call makes the panel read it and swap the
    // knobs.
    panel().loadParameterState();
    auto& synced = panel().getRateSyncKnob();
    EXPECT_EQ (synced.getTextFromValue (synced.getValue()), "1/1");
    EXPECT_TRUE (synced.isVisible());
    EXPECT_FALSE (rate.isVisible());
}

TEST_F (EnsembleChorusPanel, RateSyncSwapsTheKnobsAndReportsOnce)
{
    auto& button = panel().getOptionButton();
    mouse.press (button, Mouse::centreOf (button));
    ASSERT_EQ (menus.count(), 1);
    mouse.release (button, Mouse::centreOf (button));
    const auto items = menus.items();
    ASSERT_EQ (items.size(), 2u);
    EXPECT_EQ (items[0].text, "Rate Sync");
    EXPECT_EQ (items[1].text, "Stereo Mod");

    // Choices count from 1 while items count from 0: 1 picks items[0], "Rate Sync".
    menus.choose (1);
    EXPECT_EQ (f.sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuBool paramName:SyncOn oldValue:false curValue:true"));
    EXPECT_EQ (model.getParameter (P::syncOn), 1.0f);
    EXPECT_TRUE (panel().getRateSyncKnob().isVisible());
    EXPECT_FALSE (panel().getRateKnob().isVisible());

    openOptions();
    menus.choose (2);
    EXPECT_EQ (f.sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuBool paramName:StereoOn oldValue:false curValue:true"));
    EXPECT_EQ (model.getOutputsUsed(), 2);
    EXPECT_TRUE (panel().getRateSyncKnob().isVisible()) << "no swap for this item";
}

TEST_F (EnsembleChorusPanel, AMixDragWritesTheModelAndReportsOnRelease)
{
    auto& mix = *panel().getKnob (P::mix);
    const auto centre = Mouse::centreOf (mix);
    mouse.press (mix, centre);
    mouse.drag (mix, centre.translated (0.0f, -40.0f));
    // The model follows the drag at once, but the history waits for the release, so one drag makes
    // one undo step that holds the value from before it.
    EXPECT_TRUE (f.sent().isEmpty());
    EXPECT_GT (model.getParameter (P::mix), 0.5f);
    mouse.release (mix, centre.translated (0.0f, -40.0f));
    const auto reports = f.sent();
    ASSERT_EQ (reports.size(), 1);
    // The final value is left open because it depends on how far the knob turns per pixel.
    EXPECT_TRUE (reports[0].startsWith (wrap + "ParamChanged:TolvexKnob paramName:Mix oldValue:0.50000 curValue:"))
        << reports[0];
    // The two switches live in the options menu and have no knob to look up.
    EXPECT_EQ (panel().getKnob (P::stereoOn), nullptr);
    EXPECT_EQ (panel().getKnob (P::syncOn), nullptr);
}

TEST_F (EnsembleChorusPanel, TheIconNamesAndSizesTheKind)
{
    auto icon = ModuleIconView::create (1200);
    ASSERT_NE (icon, nullptr);
    EXPECT_EQ (icon->getModuleName(), "Ensemble Chorus");
    EXPECT_EQ (icon->getModuleDescription(), model.getDescription().descriptiveName);
    EXPECT_EQ (icon->getModuleId(), 1200);
    EXPECT_EQ (icon->getWidth(), 21);
    EXPECT_EQ (icon->getHeight(), 52);
}
