/*
 * Drives the push buttons with simulated mouse input and compares single pixels of their
 * snapshots. The image tests use a strip of solid frames, so the colour of one pixel tells which
 * frame was painted. The icon tests set no image: they sample points inside and outside each drawn
 * shape, at a size fixed by setBounds, since the points are only right for that size.
 */
#include "support/ui/WidgetHarness.h"
#include "ui/widgets/KickButtons.h"
#include "ui/widgets/TolvexColours.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace
{
struct ClickCounter : juce::Button::Listener
{
    int clicks = 0;
    void buttonClicked (juce::Button*) override { ++clicks; }
};
} // namespace

TEST (KickButtons, ClickNotifiesOnceAndLeavesNoState)
{
    TestWindow window;
    Mouse mouse (window);
    Tolvex2StateKickButton button ("Save");
    ClickCounter counter;
    button.addListener (&counter);
    window.show (button, { 0, 0, 20, 20 });
    mouse.click (button);
    EXPECT_EQ (counter.clicks, 1);
    EXPECT_FALSE (button.getToggleState());
    // A right click must not count, so the number of clicks stays at 1.
    mouse.rightClick (button);
    EXPECT_EQ (counter.clicks, 1);
}

TEST (KickButtons, DraggedOffShowsUpAndDoesNotClick)
{
    TestWindow window;
    Mouse mouse (window);
    Tolvex2StateKickButton button ("Save");
    button.setImage (solidStrip (10, 10, 2), false);
    ClickCounter counter;
    button.addListener (&counter);
    window.show (button, { 0, 0, 10, 10 });
    mouse.press (button, { 5.0f, 5.0f });
    EXPECT_EQ (snapshot (button).getPixelAt (5, 5), frameColour (1));
    // (50, 50) lies outside the 10 x 10 button, so the up frame returns while the mouse is still
    // held, and the release out there is no click.
    mouse.drag (button, { 50.0f, 50.0f });
    EXPECT_EQ (snapshot (button).getPixelAt (5, 5), frameColour (0));
    mouse.release (button, { 50.0f, 50.0f });
    EXPECT_EQ (counter.clicks, 0);
}

TEST (KickButtons, InvertedShowsTheDownFrameWhileUp)
{
    Tolvex2StateKickButton button ("Save");
    // The second argument exchanges the two frames: frame 1 is painted although nothing is
    // pressed.
    button.setImage (solidStrip (10, 10, 2), true);
    button.setBounds (0, 0, 20, 20);
    EXPECT_EQ (snapshot (button).getPixelAt (10, 10), frameColour (1));
    EXPECT_FALSE (button.getWantsKeyboardFocus());
}

TEST (KickButtons, FreeSizeFrameIsCentredWithItsOffset)
{
    Tolvex2StateKickButtonFreeImageSize button ("Close");
    button.setImage (solidStrip (17, 8, 2), false);
    button.setImageAdd (0, 1);
    // A 17 x 8 frame centred in 30 x 21 would start at (6.5, 6.5), which lands on 6, and the
    // offset adds 1 to y. It covers x 6 to 22 and y 7 to 14: the pixels below are its first and
    // last corners, then points just outside.
    button.setBounds (0, 0, 30, 21);
    const auto image = snapshot (button);
    EXPECT_EQ (image.getPixelAt (6, 7), frameColour (0));
    EXPECT_EQ (image.getPixelAt (22, 14), frameColour (0));
    EXPECT_TRUE (image.getPixelAt (5, 7).isTransparent());
    EXPECT_TRUE (image.getPixelAt (6, 6).isTransparent());
    EXPECT_TRUE (image.getPixelAt (23, 15).isTransparent());
}

TEST (KickButtons, IconColourFollowsPressAndEnablement)
{
    const auto accent = TolvexColours::accent;
    // The first argument is enablement, the second the press. Enablement wins: a disabled icon has
    // alpha 0.3, pressed or not.
    EXPECT_EQ (TolvexIconButton::iconColour (true, false), accent.withAlpha (0.5f));
    EXPECT_EQ (TolvexIconButton::iconColour (true, true), accent.withAlpha (0.8f));
    EXPECT_EQ (TolvexIconButton::iconColour (false, true), accent.withAlpha (0.3f));
    EXPECT_EQ (TolvexIconButton::iconColour (false, false), accent.withAlpha (0.3f));
}

TEST (KickButtons, DeleteButtonFillsTheTwelveCornerCross)
{
    Tolvex2StateKickDeleteButton button ("Delete");
    button.setBounds (0, 0, 20, 20);
    const auto image = snapshot (button);
    const auto fill = TolvexColours::accent.withAlpha (0.5f);
    // Inside: the centre and the four arms; outside: the notches between them.
    for (auto [x, y] : { std::pair { 10, 10 }, { 3, 2 }, { 17, 2 }, { 3, 17 }, { 17, 17 } })
        EXPECT_TRUE (coloursNear (image.getPixelAt (x, y), fill)) << x << "," << y;
    // These points lie near the middle of each side, where a filled square would have colour but a
    // cross has none.
    for (auto [x, y] : { std::pair { 10, 2 }, { 10, 17 }, { 2, 10 }, { 17, 10 } })
        EXPECT_TRUE (image.getPixelAt (x, y).isTransparent()) << x << "," << y;

    button.setEnabled (false);
    EXPECT_TRUE (coloursNear (snapshot (button).getPixelAt (10, 10), TolvexColours::accent.withAlpha (0.3f)));
}

TEST (KickButtons, SaveIconHasItsDarkShutterAndLabel)
{
    Tolvex2StateKickSaveButton button ("Save");
    button.setBounds (0, 0, 20, 20);
    const auto image = snapshot (button);
    // The shutter and the label are compared exactly. The translucent body goes through
    // coloursNear, because premultiplied pixels can round its colour.
    EXPECT_EQ (image.getPixelAt (8, 4), TolvexColours::field);   // shutter
    EXPECT_EQ (image.getPixelAt (10, 14), TolvexColours::field); // label
    EXPECT_TRUE (coloursNear (image.getPixelAt (1, 1), TolvexColours::accent.withAlpha (0.5f)));
    EXPECT_TRUE (image.getPixelAt (19, 0).isTransparent()); // the cut corner
}

TEST (KickButtons, LoadAndLearnIconsFillTheirShapes)
{
    Tolvex2StateKickLoadButton load ("Load");
    load.setBounds (0, 0, 20, 20);
    auto image = snapshot (load);
    EXPECT_TRUE (coloursNear (image.getPixelAt (10, 12), TolvexColours::accent.withAlpha (0.5f)));
    EXPECT_TRUE (image.getPixelAt (15, 2).isTransparent());

    Tolvex2StateKickLearnButton learn ("Learn");
    learn.setBounds (0, 0, 40, 40);
    image = snapshot (learn);
    // The pages are sampled 10 pixels to either side of the spine at x 20.
    EXPECT_TRUE (coloursNear (image.getPixelAt (10, 15), TolvexColours::accent.withAlpha (0.5f)));
    EXPECT_TRUE (coloursNear (image.getPixelAt (30, 15), TolvexColours::accent.withAlpha (0.5f)));
    EXPECT_TRUE (image.getPixelAt (20, 15).isTransparent()); // the spine between the pages
}
