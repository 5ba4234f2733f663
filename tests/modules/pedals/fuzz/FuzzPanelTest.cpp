/*
 * Checks the fuzz panels against the module ids, curve files and embedded images they belong to.
 * One test builds a model on each refused curve folder, has the view factory make the panel for
 * that id, and expects the data warning to lie over the whole panel. The others compare each
 * kind's look with its embedded images and the icon rows with their expected texts. The tests
 * share no state, so they can run in any order.
 */
#include "FuzzTestSupport.h"

#include "modules/pedals/fuzz/big/ModuleFxBigFuzzViewController.h"
#include "modules/pedals/fuzz/blimpo/ModuleFxBlimpoFuzzViewController.h"
#include "modules/pedals/fuzz/sustainer/ModuleFxSustainerFuzzViewController.h"
#include "modules/pedals/fuzz/trans/ModuleFxTransFuzzViewController.h"
#include "modules/pedals/fuzz/vintage/ModuleFxVintageFuzzViewController.h"
#include "support/ui/IconRowChecks.h"
#include "support/ui/WidgetHarness.h"
#include "ui/floor/ModuleViewFactory.h"
#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/FxBackgroundBinImg.h"

#include <gtest/gtest.h>

// The fuzz panels' shared behaviour is the pedal panel's (its table of kinds
// in PedalPanelTest); here what only the fuzzes show.

namespace
{
// Model and id must be a matching pair, since the factory gets both the model's address and the
// id. A failed ASSERT returns from this helper only: the remaining refused folders of that kind
// are skipped, while the caller goes on to the next kind.
template <class Model>
void expectRefusedCurvesCoverThePanel (int id, const std::vector<fuzz_test::RefusedCurve>& refused)
{
    widgettest::useStandInDisplay();
    widgettest::TestWindow window { 300, 300 };
    for (const auto& c : refused)
    {
        SCOPED_TRACE (std::to_string (id) + " " + c.fault);
        Model model (c.folder);
        ASSERT_FALSE (model.areTablesLoaded());
        // The panel is declared after the model and the window, so it is destroyed before them and
        // the pointers handed to the factory outlive it.
        std::unique_ptr<ModuleViewController> panel (createNewModuleViewController (&model, &window, id, nullptr));
        auto* pedal = dynamic_cast<PedalPanel*> (panel.get());
        ASSERT_NE (pedal, nullptr);
        ASSERT_NE (pedal->getDataWarning(), nullptr);
        // JUCE draws children in list order, so the last child is the frontmost. A control added
        // after the warning would show on top of it and fail here.
        EXPECT_EQ (pedal->getChildComponent (pedal->getNumChildComponents() - 1), pedal->getDataWarning());
        EXPECT_EQ (pedal->getDataWarning()->getBounds(), juce::Rectangle<int> (0, 0, 100, 244));
    }
}
} // namespace

// Each way a curve is refused covers the panel with the warning.
TEST (FuzzPanel, ARefusedCurveCoversThePanelWithTheWarning)
{
    const auto identity = frame_test::curveFixtures ("fuzz").identity();
    // The RefusedCurves temporary lives until the whole call returns, so whatever it holds lasts
    // while the helper walks through the cases.
    expectRefusedCurvesCoverThePanel<ModuleFxBigFuzzModel> (500, fuzz_test::RefusedCurves (identity, "BFZD1").all());
    expectRefusedCurvesCoverThePanel<ModuleFxTransFuzzModel> (501, fuzz_test::RefusedCurves (identity, "TFZD1", "BFZD1.meta").all());
    expectRefusedCurvesCoverThePanel<ModuleFxBlimpoFuzzModel> (504, fuzz_test::RefusedCubicCurves (identity, "YFZD1Output.dat").all());
    expectRefusedCurvesCoverThePanel<ModuleFxVintageFuzzModel> (502, fuzz_test::RefusedCurves (identity, "VFZD1", "SFZD1.meta").all());
    expectRefusedCurvesCoverThePanel<ModuleFxSustainerFuzzModel> (503, fuzz_test::RefusedCurves (identity, "SFZD1", "VFZD1.meta").all());
}

// Each fuzz panel: its own background, 100 x 244, and its gear strip (the
// Blimpo's the light one).
TEST (FuzzPanel, EachKindHasItsBackgroundAndGear)
{
    using namespace ButtonBinImg;
    using namespace FxBackgroundBinImg;
    // look is a function pointer, so each look is built inside the loop, under its own trace. The
    // id only labels a failure.
    struct Row
    {
        int id;
        PedalPanel::Look (*look)();
        const char* background;
        int backgroundSize;
        const char* gear;
        int gearSize;
    };
    for (const auto& row : { Row { 500, PedalPanel::bigFuzzLook, bg_fx_fuzz_big_png, bg_fx_fuzz_big_pngSize, button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize },
                             Row { 501, PedalPanel::transFuzzLook, bg_fx_fuzz_trans_png, bg_fx_fuzz_trans_pngSize, button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize },
                             Row { 504, PedalPanel::blimpoFuzzLook, bg_fx_fuzz_blimpo_png, bg_fx_fuzz_blimpo_pngSize, button_prefs_1751_3_png, button_prefs_1751_3_pngSize },
                             Row { 502, PedalPanel::vintageFuzzLook, bg_fx_fuzz_vintage_png, bg_fx_fuzz_vintage_pngSize, button_darkprefs_1751_3_png, button_darkprefs_1751_3_pngSize },
                             Row { 503, PedalPanel::sustainerFuzzLook, bg_fx_fuzz_sustainer_png, bg_fx_fuzz_sustainer_pngSize, button_darkprefs_1751_3_png,
                                   button_darkprefs_1751_3_pngSize } })
    {
        SCOPED_TRACE (row.id);
        const auto look = row.look();
        // juce::Image's == compares the shared pixel object, not the pixels. It holds only while
        // embedded gives the same image for the same data, so two separately decoded copies would
        // fail.
        EXPECT_EQ (look.background, PedalPanel::embedded (row.background, row.backgroundSize));
        EXPECT_EQ (look.background.getBounds(), juce::Rectangle<int> (0, 0, 100, 244));
        EXPECT_EQ (look.gearStrip, PedalPanel::embedded (row.gear, row.gearSize));
    }
}

// The browser's icons of the fuzz family.
TEST (FuzzIcons, SizeNameTooltipDescriptionAndId)
{
    icontest::expectIconRows ({ { 500, "Big Fuzz", "The gritty and wooly sustaining note.", 21 },
                                { 501, "Trans Fuzz", "Blistering rhythm and singing leads.", 21 },
                                { 502, "Vintage Fuzz", "The familiar fuzzy transistor sound.", 21 },
                                { 503, "Sustainer Fuzz", "Modern recreation of the sound from the 60's.", 21 },
                                { 504, "Blimpo Fuzz", "The vintage british rock sound.", 21 },
                                { 505, "Luna Crumb Fuzz",
                                  "The classic fuzz/distortion/sustainer known for its funky, soft, and muffled sound", 43 } });
    // 505 has an icon but no row in the panel tests above.
    EXPECT_NE (ModuleIconView::create (500), nullptr);
    EXPECT_NE (ModuleIconView::create (504), nullptr);
    EXPECT_NE (ModuleIconView::create (505), nullptr);
}
