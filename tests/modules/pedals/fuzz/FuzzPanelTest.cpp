#include "FuzzTestSupport.h"

#include "modules/pedals/fuzz/ModuleFxBigFuzzViewController.h"
#include "support/ui/IconRowChecks.h"
#include "support/ui/WidgetHarness.h"
#include "ui/floor/ModuleViewFactory.h"

#include <gtest/gtest.h>

// The fuzz panels' shared behaviour is the pedal panel's (its table of kinds
// in PedalPanelTest); here what only the fuzzes show.

// Each way the curve is refused covers the panel with the warning.
TEST (FuzzPanel, ARefusedCurveCoversThePanelWithTheWarning)
{
    widgettest::useStandInDisplay();
    widgettest::TestWindow window { 300, 300 };
    const fuzz_test::RefusedCurves refused (frame_test::curveFixtures ("fuzz").identity(), "BFZD1");
    for (const auto& c : refused.all())
    {
        SCOPED_TRACE (c.fault);
        ModuleFxBigFuzzModel model (c.folder);
        ASSERT_FALSE (model.areTablesLoaded());
        std::unique_ptr<ModuleViewController> panel (createNewModuleViewController (&model, &window, 500, nullptr));
        auto* pedal = dynamic_cast<PedalPanel*> (panel.get());
        ASSERT_NE (pedal, nullptr);
        ASSERT_NE (pedal->getDataWarning(), nullptr);
        EXPECT_EQ (pedal->getChildComponent (pedal->getNumChildComponents() - 1), pedal->getDataWarning());
        EXPECT_EQ (pedal->getDataWarning()->getBounds(), juce::Rectangle<int> (0, 0, 100, 244));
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
    EXPECT_NE (dynamic_cast<IconFxBigFuzzView*> (ModuleIconView::create (500).get()), nullptr);
    EXPECT_NE (dynamic_cast<IconFxBlimpoFuzzView*> (ModuleIconView::create (504).get()), nullptr);
    EXPECT_NE (dynamic_cast<IconFxLunaCrumbFuzzView*> (ModuleIconView::create (505).get()), nullptr);
}
