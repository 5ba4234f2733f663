#include "OverdriveTestSupport.h"

#include "modules/pedals/overdrive/blues/ModuleFxBluesOverdriveViewController.h"
#include "support/ui/IconRowChecks.h"
#include "support/ui/WidgetHarness.h"
#include "ui/floor/ModuleViewFactory.h"

#include <gtest/gtest.h>

// The overdrive panels' shared behaviour is the pedal panel's (its table of
// kinds in PedalPanelTest); here what only these kinds show.

// Each way the Blues Overdrive's curve is refused covers the panel with the
// warning.
TEST (OverdrivePanel, ARefusedBluesCurveCoversThePanelWithTheWarning)
{
    widgettest::useStandInDisplay();
    widgettest::TestWindow window { 300, 300 };
    const overdrive_test::RefusedCurves1 refused (frame_test::curveFixtures ("overdrive").identity(), "BDRD1Output.dat");
    for (const auto& c : refused.all())
    {
        SCOPED_TRACE (c.fault);
        ModuleFxBluesOverdriveModel model (c.folder);
        ASSERT_FALSE (model.areTablesLoaded());
        std::unique_ptr<ModuleViewController> panel (createNewModuleViewController (&model, &window, 300, nullptr));
        auto* pedal = dynamic_cast<PedalPanel*> (panel.get());
        ASSERT_NE (pedal, nullptr);
        ASSERT_NE (pedal->getDataWarning(), nullptr);
        EXPECT_EQ (pedal->getChildComponent (pedal->getNumChildComponents() - 1), pedal->getDataWarning());
        EXPECT_EQ (pedal->getDataWarning()->getBounds(), juce::Rectangle<int> (0, 0, 100, 244));
    }
}

// The browser's icons of the overdrives built on the single-channel pedal.
TEST (OverdriveIcons, SizeNameTooltipDescriptionAndId)
{
    icontest::expectIconRows ({ { 300, "Blues Overdrive", "Imitates overdriven British amps.", 21 },
                                { 303, "Modern Overdrive", "Overdrive model that can be pushed into dense distortion.", 21 },
                                { 304, "Pro Overdrive", "Warm and tight, the classic mid-boosted overdrive sound.", 21 },
                                { 302, "Mad Overdrive", "Hard, thick and retains the dynamic of your playing.", 21 },
                                { 301, "Boutique Overdrive", "A custom made overdrive, sounds fat and dynamic.", 21 } });
    EXPECT_NE (ModuleIconView::create (300), nullptr);
    EXPECT_NE (ModuleIconView::create (303), nullptr);
    EXPECT_NE (ModuleIconView::create (302), nullptr);
    EXPECT_NE (ModuleIconView::create (301), nullptr);
}
