/*
 * Checks the about picture and the holder that scales and drags it. The picture keeps its own size
 * of 710 x 430; the holder shows it through a transform, and it is the holder that moves when the
 * picture is dragged.
 */
#include "support/ui/WidgetHarness.h"
#include "ui/widgets/TolvexSplashScreen.h"

#include <gtest/gtest.h>

using namespace widgettest;

TEST (TolvexSplashScreen, PictureVersionAndCloseButton)
{
    TolvexSplashScreen about ("Tolvex About Box Window");
    EXPECT_EQ (about.getWidth(), 710);
    EXPECT_EQ (about.getHeight(), 430);
    EXPECT_FALSE (about.getWantsKeyboardFocus());
    juce::String version ("1.4.0");
    about.setVersion (version);
    EXPECT_EQ (about.getVersionLabel().getText(), "1.4.0");
    EXPECT_EQ (about.getVersionLabel().getBounds(), juce::Rectangle<int> (235, 84, 100, 30));
    EXPECT_EQ (about.getVersionLabel().getJustificationType(), juce::Justification::bottomLeft);
    EXPECT_EQ (about.getCloseButton()->getName(), "closeButton_");
    EXPECT_EQ (about.getCloseButton()->getBounds(), juce::Rectangle<int> (650, 33, 24, 24));
    EXPECT_FALSE (snapshot (about).getPixelAt (100, 300).isTransparent());
}

TEST (TolvexSplashScreen, HolderScalesThePicture)
{
    TestWindow window (1080, 748);
    TolvexSplashScreen about ("Tolvex About Box Window");
    // Taken before the holder exists, so it is the reference at full size.
    const auto full = snapshot (about);
    TolvexSplashScreenComponentDragger holder (&about, 0.5f, "About");
    EXPECT_EQ (holder.getWidth(), 710);
    // centreWithSize() centres within the parent, so the holder needs one first.
    window.addAndMakeVisible (holder);
    holder.centreWithSize (355, 215);
    EXPECT_EQ (holder.getBounds().getWidth(), 355);
    EXPECT_EQ (holder.getBounds().getHeight(), 215);
    // getBounds() leaves the transform out and getBoundsInParent() includes it: 710 x 0.5 = 355.
    EXPECT_EQ (about.getBounds(), juce::Rectangle<int> (0, 0, 710, 430));
    EXPECT_EQ (about.getBoundsInParent(), juce::Rectangle<int> (0, 0, 355, 215));
    // The close button is drawn at half size, at half its position.
    const auto half = snapshot (holder);
    // (662, 45) is the middle of the close button, 650 + 12 and 33 + 12. The wide tolerance allows
    // for smoothing when the picture is scaled.
    EXPECT_TRUE (coloursNear (half.getPixelAt (331, 22), full.getPixelAt (662, 45), 40));
    EXPECT_TRUE (coloursNear (half.getPixelAt (100, 150), full.getPixelAt (200, 300), 40));
}

TEST (TolvexSplashScreen, DragMovesTheHolderWithinTheWindow)
{
    TestWindow window (1080, 748);
    Mouse mouse (window);
    TolvexSplashScreen about ("Tolvex About Box Window");
    TolvexSplashScreenComponentDragger holder (&about, 1.0f, "About");
    window.addAndMakeVisible (holder);
    holder.setBounds (100, 100, 710, 430);
    mouse.press (about, { 300.0f, 200.0f });
    mouse.drag (about, { 340.0f, 230.0f });
    mouse.release (about, { 340.0f, 230.0f });
    // The drag of (40, 30) is added to the start at (100, 100).
    EXPECT_EQ (holder.getPosition(), juce::Point<int> (140, 130));
    EXPECT_EQ (about.getPosition(), juce::Point<int> (0, 0));
    mouse.press (about, { 300.0f, 200.0f });
    mouse.drag (about, { 2000.0f, -900.0f });
    mouse.release (about, { 2000.0f, -900.0f });
    // The whole holder stays in the window: x stops at 1080 - 710 = 370 and y at 0.
    EXPECT_EQ (holder.getBounds(), juce::Rectangle<int> (370, 0, 710, 430));
}
