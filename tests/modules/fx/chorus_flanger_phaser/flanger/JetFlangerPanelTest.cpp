// The Jet flanger's panel: the modulation panel in the flangers' look.
#include "../../FxPanelTestSupport.h"
#include "../FlangerPanelChecks.h"

#include "modules/fx/chorus_flanger_phaser/flanger/ModuleFxJetFlangerViewController.h"
#include "support/ui/WidgetHarness.h"
#include "ui/floor/ModuleIcons.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/KnobBinImg.h"

#include <gtest/gtest.h>

using namespace widgettest;
using P = JetFlangerParameters::Index;

namespace
{
// The trailing space matters: the tests append the panel's own message directly to this prefix.
const juce::String wrap = "ModuleViewController addHistory oldFloorId:0 oldColumnId:3 ";

// The cache hands out one shared image for the same data, so this can be compared with an image
// the panel took from the cache.
juce::Image embedded (const void* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}

// The model and mouse references point into f, so f must stay declared before them: members are
// initialised in declaration order.
struct JetFlangerPanel : ::testing::Test
{
    fx_test::PanelFixture<ModuleFxJetFlangerModel, ModuleFxJetFlangerViewController> f { 1301 };
    MenuCapture menus;
    ModuleFxJetFlangerModel& model = f.model;
    Mouse& mouse = f.mouse;

    void SetUp() override
    {
        // A fatal failure here skips the test body, so panel() is not reached with a null pointer.
        ASSERT_NE (f.panel, nullptr);
        // With a single input, switching StereoOn shows as a second output, which the options test
        // reads.
        model.setInputsUsed (1);
    }

    ModulationPanel& panel() { return *f.panel; }
};
} // namespace

TEST_F (JetFlangerPanel, ChildrenAsOneTable)
{
    EXPECT_EQ (panel().getLocalBounds(), juce::Rectangle<int> (0, 0, 200, 244));
    EXPECT_EQ (panel().getName(), "Jet Flanger");
    EXPECT_EQ (panel().getModuleId(), 1301);

    flanger_panel_checks::expectTheFlangersChildren (
        panel(), embedded (ButtonBinImg::button_darkprefs_1751_3_png, ButtonBinImg::button_darkprefs_1751_3_pngSize));
    // Building the panel must not report anything, or merely opening it would add to the history.
    EXPECT_TRUE (f.sent().isEmpty());
}

TEST_F (JetFlangerPanel, TheDelayKnobShowsMilliseconds)
{
    // The knob's 0 to 1 maps linearly to 0 to 10 ms with two decimals, so 0.5 reads 5.00 ms.
    auto& delay = *panel().getKnob (P::delay);
    EXPECT_EQ (delay.getTextFromValue (0.0), "0.00 ms");
    EXPECT_EQ (delay.getTextFromValue (0.5), "5.00 ms");
    EXPECT_EQ (delay.getTextFromValue (1.0), "10.00 ms");
    // The unit belongs to the Delay knob alone and must not leak into its neighbour's text.
    EXPECT_FALSE (panel().getKnob (P::feedback)->getTextFromValue (0.5).endsWith (" ms"));
}

// A drag writes the knob's own parameter, 4 for Feedback and 5 for Delay,
// and reports it by name on release.
TEST_F (JetFlangerPanel, FeedbackAndDelayKnobsWriteTheirOwnParameters)
{
    const struct
    {
        int parameter;
        const char* name;
        // The default as the report prints it, with five decimals; std::stof turns the same text
        // into the lower bound for the dragged value.
        const char* was;
    } knobs[] { { P::feedback, "Feedback", "0.50000" }, { P::delay, "Delay", "0.00000" } };
    for (const auto& k : knobs)
    {
        SCOPED_TRACE (k.name);
        // Read before the drag, so that a knob wired to the wrong parameter shows as a change in
        // the other one.
        const float other = model.getParameter (k.parameter == P::feedback ? P::delay : P::feedback);
        auto& knob = *panel().getKnob (k.parameter);
        const auto centre = Mouse::centreOf (knob);
        mouse.press (knob, centre);
        // Up is negative y, so 40 pixels upwards raise the value.
        mouse.drag (knob, centre.translated (0.0f, -40.0f));
        mouse.release (knob, centre.translated (0.0f, -40.0f));
        EXPECT_GT (model.getParameter (k.parameter), std::stof (k.was));
        EXPECT_EQ (model.getParameter (k.parameter == P::feedback ? P::delay : P::feedback), other);
        // Exactly one report is expected on the second pass too, so this relies on sent() giving
        // only what arrived since the previous call.
        const auto reports = f.sent();
        ASSERT_EQ (reports.size(), 1);
        // The match stops at curValue because the final number depends on how far the knob turns
        // for 40 pixels.
        EXPECT_TRUE (reports[0].startsWith (wrap + "ParamChanged:TolvexKnob paramName:" + k.name + " oldValue:" + k.was
                                            + " curValue:"))
            << reports[0];
    }
}

// A loaded state shows: the knobs stand on their parameters by index.
TEST_F (JetFlangerPanel, ALoadedStateShowsOnItsKnobs)
{
    model.setParameter (P::feedback, 0.9f);
    model.setParameter (P::delay, 0.3f);
    model.setParameter (P::syncOn, 1.0f);
    // The values were written to the model directly, so the knobs are read only after this call
    // has brought them over. SyncOn at 1 also has to swap the Rate knob for the Rate Sync knob.
    panel().loadParameterState();
    EXPECT_FLOAT_EQ ((float) panel().getKnob (P::feedback)->getValue(), 0.9f);
    EXPECT_FLOAT_EQ ((float) panel().getKnob (P::delay)->getValue(), 0.3f);
    EXPECT_TRUE (panel().getRateSyncKnob().isVisible());
    EXPECT_FALSE (panel().getRateKnob().isVisible());
}

TEST_F (JetFlangerPanel, TheOptionsAreRateSyncAndStereoMod)
{
    auto& button = panel().getOptionButton();
    mouse.press (button, Mouse::centreOf (button));
    mouse.release (button, Mouse::centreOf (button));
    const auto items = menus.items();
    ASSERT_EQ (items.size(), 2u);
    EXPECT_EQ (items[0].text, "Rate Sync");
    EXPECT_EQ (items[1].text, "Stereo Mod");
    // Choices count from 1 while items counts from 0, so 2 picks items[1], Stereo Mod.
    menus.choose (2);
    // Comparing the whole list also proves that opening the menu reported nothing by itself.
    EXPECT_EQ (f.sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuBool paramName:StereoOn oldValue:false curValue:true"));
    EXPECT_EQ (model.getOutputsUsed(), 2);
}

TEST_F (JetFlangerPanel, TheIconNamesTheKind)
{
    auto icon = ModuleIconView::create (1301);
    ASSERT_NE (icon, nullptr);
    EXPECT_EQ (icon->getModuleName(), "Jet Flanger");
    // Taken from the model rather than spelled out, so the icon's text and the module's
    // description cannot drift apart.
    EXPECT_EQ (icon->getModuleDescription(), model.getDescription().descriptiveName);
    EXPECT_EQ (icon->getModuleId(), 1301);
    EXPECT_EQ (icon->getWidth(), 43);
    EXPECT_EQ (icon->getHeight(), 52);
}
