/*
 * Has the view factory build a panel for an id it has no panel for, then checks what the user
 * meets there: a grey notice naming the module, no live switch, and a module menu that still opens
 * on a right click. The name in the notice comes from the model, while the id given to the factory
 * is kept by the panel as it is.
 */
#include "plugin/floor/ModuleFxNotAvailableModel.h"
#include "support/ui/WidgetHarness.h"
#include "ui/floor/ModuleFxNotAvailableViewController.h"
#include "ui/floor/ModuleViewFactory.h"

#include <gtest/gtest.h>

using namespace widgettest;

TEST (ModuleFxNotAvailable, PanelNamesTheMissingModuleInGrey)
{
    TestWindow window { 200, 300 };
    Mouse mouse { window };
    MenuCapture menus;
    ModuleFxNotAvailableModel model ("Future Drive");
    std::unique_ptr<ModuleViewController> panel (createNewModuleViewController (&model, nullptr, 9999, nullptr));
    auto* placeholderPanel = dynamic_cast<ModuleFxNotAvailableViewController*> (panel.get());
    ASSERT_NE (placeholderPanel, nullptr);
    EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (0, 0, 100, 244));
    EXPECT_EQ (panel->getModuleId(), 9999);

    const auto& label = placeholderPanel->getNameLabel();
    EXPECT_EQ (label.getName(), "notAvailableModuleNameLabel_");
    EXPECT_TRUE (label.getText().startsWith ("Future Drive is NOT AVAILABLE in this version of Quorvel Orbit."));
    EXPECT_EQ (label.getText(), "Future Drive is NOT AVAILABLE in this version of Quorvel Orbit. Please update your Quorvel Orbit from "
                                    + juce::String (ModuleFxNotAvailableViewController::downloadPage));
    // In a panel of 100 by 244, margins of 2 at the sides leave a width of 96, and margins of 10
    // above and below leave a height of 224.
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (2, 10, 96, 224));
    EXPECT_EQ (label.findColour (juce::Label::textColourId), juce::Colour (128, 128, 128));
    EXPECT_FALSE (panel->getLiveSwitchEditor().getSwitch()->isVisible());

    // Presses over the text reach the panel: its module menu opens.
    window.show (*panel, { 0, 0, 100, 244 });
    mouse.rightClick (*panel);
    EXPECT_EQ (menus.count(), 1);

    // The text is drawn in grey on the blank face.
    const auto shot = snapshot (*panel);
    // The point (50, 2) lies above the label, which starts at y 10, so an opaque pixel here comes
    // from the panel's own face.
    EXPECT_EQ (shot.getPixelAt (50, 2).getAlpha(), 255);
}
