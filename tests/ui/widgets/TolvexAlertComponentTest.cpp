#include "support/ui/WidgetHarness.h"
#include "ui/widgets/TolvexAlertComponent.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace
{
struct AnswerCase
{
    int buttons;
    bool hasCheckBox;
    bool checked;
    const char* tag;
    const char* ok;     // empty: nothing is sent
    const char* cancel; // null: no CANCEL button
};

// The answers of the window, by buttons, check box and tag.
const AnswerCase answerCases[] = {
    { 2, false, false, "", "TolvexAlertComponent okButtonClicked", "TolvexAlertComponent cancelButtonClicked" },
    { 2, false, false, "overwriteComponent_", "TolvexAlertComponent okButtonClicked overwriteComponent_",
      "TolvexAlertComponent cancelButtonClicked overwriteComponent_" },
    { 2, true, false, "", "TolvexAlertComponent okButtonClicked", "TolvexAlertComponent cancelButtonClicked" },
    { 2, true, true, "", "TolvexAlertComponent okButtonClicked conditionStateTrue ",
      "TolvexAlertComponent cancelButtonClicked" },
    { 2, true, true, "TolvexFileBrowser", "TolvexAlertComponent okButtonClicked conditionStateTrue TolvexFileBrowser",
      "TolvexAlertComponent cancelButtonClicked TolvexFileBrowser" },
    { 2, true, false, "TolvexFileBrowser", "TolvexAlertComponent okButtonClicked TolvexFileBrowser",
      "TolvexAlertComponent cancelButtonClicked TolvexFileBrowser" },
    { 1, false, false, "", "", nullptr },
    { 1, true, true, "tag", "", nullptr },
};

juce::StringArray answer (const AnswerCase& c, bool pressOk)
{
    TolvexAlertComponent alert ("Tolvex Alert Window", 1, 1, 3, c.hasCheckBox, c.checked, "Apply to all", false);
    MessageLog log (alert);
    alert.setTitle ("Overwrite?");
    alert.show (c.buttons, 2, c.tag);
    EXPECT_TRUE (alert.isVisible());
    EXPECT_TRUE (alert.isCurrentlyModal());
    EXPECT_EQ (alert.getCancelButton().isVisible(), c.buttons == 2);
    if (pressOk)
        alert.buttonClicked (&alert.getOkButton());
    else
        alert.buttonClicked (&alert.getCancelButton());
    EXPECT_FALSE (alert.isVisible());
    EXPECT_FALSE (alert.isCurrentlyModal (false));
    return log.take();
}
} // namespace

TEST (TolvexAlertComponent, AnswerMessages)
{
    for (const auto& c : answerCases)
    {
        SCOPED_TRACE (juce::String (c.buttons) + " buttons" + (c.hasCheckBox ? (c.checked ? " checked" : " unchecked") : "")
                      + " tag '" + c.tag + "'");
        const auto ok = answer (c, true);
        EXPECT_EQ (ok, *c.ok == 0 ? juce::StringArray() : juce::StringArray (c.ok));
        if (c.cancel != nullptr)
        {
            EXPECT_EQ (answer (c, false), juce::StringArray (c.cancel));
        }
    }
}

TEST (TolvexAlertComponent, LayoutByButtonsAndCheckBox)
{
    TolvexAlertComponent plain ("Tolvex Alert Window", 1, 1, 3, false, false, {}, false);
    plain.show (1, 4, {});
    EXPECT_EQ (plain.getBounds().getWidth(), 486);
    EXPECT_EQ (plain.getBounds().getHeight(), 200);
    EXPECT_EQ (plain.getOkButton().getBounds(), juce::Rectangle<int> (189, 154, 108, 30));
    EXPECT_FALSE (plain.getCancelButton().isVisible());
    EXPECT_EQ (plain.getMessageLabel().getBounds(), juce::Rectangle<int> (6, 56, 472, 92));
    EXPECT_EQ (plain.getOkButton().getButtonText(), "OK");
    plain.hide();

    TolvexAlertComponent withBox ("Tolvex Alert Window", 1, 1, 3, true, true, "Keep", false);
    withBox.show (2, 1, {});
    EXPECT_EQ (withBox.getOkButton().getBounds(), juce::Rectangle<int> (129, 154, 108, 30));
    EXPECT_EQ (withBox.getCancelButton().getBounds(), juce::Rectangle<int> (248, 154, 108, 30));
    EXPECT_TRUE (withBox.getCancelButton().isVisible());
    EXPECT_EQ (withBox.getCancelButton().getButtonText(), "CANCEL");
    EXPECT_EQ (withBox.getMessageLabel().getBounds(), juce::Rectangle<int> (6, 56, 472, 72));
    EXPECT_EQ (withBox.getCheckBox()->getBounds(), juce::Rectangle<int> (129, 128, 227, 20));
    EXPECT_TRUE (withBox.getCheckBox()->getToggleState());
    EXPECT_EQ (withBox.getMessageLabel().getName(), "titleText_");
    withBox.hide();
}

TEST (TolvexAlertComponent, OtherButtonCountsAreIgnored)
{
    TolvexAlertComponent alert ("Tolvex Alert Window", 1, 1, 3, false, false, {}, false);
    alert.show (3, 1, "x");
    alert.show (0, 1, "x");
    EXPECT_FALSE (alert.isVisible());
    EXPECT_FALSE (alert.isCurrentlyModal (false));
}

TEST (TolvexAlertComponent, IconFollowsItsType)
{
    TolvexAlertComponent alert ("Tolvex Alert Window", 3, 1, 3, false, false, {}, false);
    EXPECT_EQ (alert.getIcon(), TolvexAlertComponent::iconFor (3));
    EXPECT_NE (TolvexAlertComponent::iconFor (3), TolvexAlertComponent::iconFor (4));
    EXPECT_EQ (TolvexAlertComponent::iconFor (1), TolvexAlertComponent::iconFor (7));
    alert.show (2, 4, {});
    EXPECT_EQ (alert.getIconType(), 4);
    EXPECT_EQ (alert.getIcon(), TolvexAlertComponent::iconFor (4));
    // Painted centred at y = 12 on the panel.
    const auto icon = alert.getIcon();
    const auto image = snapshot (alert);
    const int left = 243 - icon.getWidth() / 2;
    EXPECT_TRUE (coloursNear (image.getPixelAt (left + icon.getWidth() / 2, 12 + icon.getHeight() / 2),
                              juce::Colour (0xFF232323).overlaidWith (icon.getPixelAt (icon.getWidth() / 2, icon.getHeight() / 2))));
    EXPECT_EQ (image.getPixelAt (100, 100), juce::Colour (0xFF232323));
    alert.hide();
}

TEST (TolvexAlertComponent, ModalParentHandsOverAndBack)
{
    TestWindow window (700, 500);
    juce::Component parent;
    window.show (parent, { 0, 0, 640, 480 });
    TolvexAlertComponent alert ("Tolvex Alert Window", 1, 1, 3, false, false, {}, false);
    parent.addChildComponent (alert);
    alert.needChangeParentModal (true);
    parent.enterModalState (false);
    alert.show (2, 1, {});
    EXPECT_FALSE (parent.isCurrentlyModal (false));
    EXPECT_TRUE (alert.isCurrentlyModal());
    alert.cancelButtonClicked();
    EXPECT_TRUE (parent.isCurrentlyModal());
    EXPECT_FALSE (alert.isCurrentlyModal (false));
    parent.exitModalState (0);
}

TEST (TolvexAlertComponent, DraggedOnlyWithinItsParent)
{
    TestWindow window (700, 500);
    Mouse mouse (window);
    TolvexAlertComponent alert ("Tolvex Alert Window", 1, 1, 3, false, false, {}, false);
    window.addChildComponent (alert);
    alert.setTopLeftPosition (100, 100);
    alert.show (1, 1, {});
    mouse.press (alert, { 20.0f, 20.0f });
    mouse.drag (alert, { 50.0f, 40.0f });
    mouse.release (alert, { 50.0f, 40.0f });
    EXPECT_EQ (alert.getPosition(), juce::Point<int> (130, 120));
    mouse.press (alert, { 20.0f, 20.0f });
    mouse.drag (alert, { 900.0f, 900.0f });
    mouse.release (alert, { 900.0f, 900.0f });
    EXPECT_EQ (alert.getBounds().getBottomRight(), juce::Point<int> (700, 500));
    alert.hide();
}
