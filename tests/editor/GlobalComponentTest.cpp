/*
 * Pins down the geometry, starting state and painting of the bar across the top of the editor. The
 * fixture builds a real GlobalComponent over an empty preset object, and layOut brings it into the
 * horizontal state at a given width and 40 pixels high. The tests then read the child components'
 * bounds directly or compare single pixels of a snapshot. A bar that has not been through layOut
 * is still upright, which the second test relies on.
 */
#include "editor/GlobalComponent.h"
#include "support/ui/WidgetHarness.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace
{
struct Bar : ::testing::Test
{
    // Declared before the bar, which receives its address, so it is built first and destroyed
    // last.
    QVORPreset presets;
    GlobalComponent bar { {}, &presets, juce::File() };

    void layOut (int width)
    {
        bar.setOrientation (false);
        bar.setBounds (0, 0, width, 40);
        // setBounds calls resized only when the size changes, so the explicit call lays the
        // children out even if just the orientation is new.
        bar.resized();
    }
};
} // namespace

TEST_F (Bar, ChildBoundsFollowTheMiddleAndRightGroups)
{
    using R = juce::Rectangle<int>;
    struct Case
    {
        int width;
        R presetMenu, undo, redo, tap, sync, bpm, limiter, led, outputKnob, outputLabel, meterL, on;
    };
    // From 1080 to 1500 the right group moves by the full 420 pixels (limiter 926 to 1346), while
    // the preset menu grows by 200 (227 to 427) and pushes undo to sync along by the same 200. At
    // 900 the right group still follows the width: 926 - 180 = 746.
    const Case cases[] = {
        { 1080, { 451, 8, 227, 26 }, { 680, 8, 42, 26 }, { 728, 8, 42, 26 }, { 778, 8, 44, 26 }, { 864, 8, 32, 26 },
          { 825, 9, 35, 16 }, { 926, 10, 18, 10 }, { 928, 22, 13, 5 }, { 950, 3, 34, 34 }, { 987, 9, 55, 10 },
          { 990, 22, 49, 4 }, { 1051, 8, 26, 26 } },
        { 1500, { 451, 8, 427, 26 }, { 880, 8, 42, 26 }, { 928, 8, 42, 26 }, { 978, 8, 44, 26 }, { 1064, 8, 32, 26 },
          { 1025, 9, 35, 16 }, { 1346, 10, 18, 10 }, { 1348, 22, 13, 5 }, { 1370, 3, 34, 34 }, { 1407, 9, 55, 10 },
          { 1410, 22, 49, 4 }, { 1471, 8, 26, 26 } },
        // Narrower than 1080: the middle group as if 1080 wide.
        { 900, { 451, 8, 227, 26 }, { 680, 8, 42, 26 }, { 728, 8, 42, 26 }, { 778, 8, 44, 26 }, { 864, 8, 32, 26 },
          { 825, 9, 35, 16 }, { 746, 10, 18, 10 }, { 748, 22, 13, 5 }, { 770, 3, 34, 34 }, { 807, 9, 55, 10 },
          { 810, 22, 49, 4 }, { 871, 8, 26, 26 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        layOut (c.width);
        EXPECT_EQ (bar.presetMenu->getBounds(), c.presetMenu);
        EXPECT_EQ (bar.undoButton->getBounds(), c.undo);
        EXPECT_EQ (bar.redoButton->getBounds(), c.redo);
        EXPECT_EQ (bar.tapTempoButton->getBounds(), c.tap);
        EXPECT_EQ (bar.syncButton->getBounds(), c.sync);
        EXPECT_EQ (bar.bpmLabel->getBounds(), c.bpm);
        // Both tempo labels occupy the same place, so one table entry serves for the two.
        EXPECT_EQ (bar.hostBpmLabel->getBounds(), c.bpm);
        EXPECT_EQ (bar.limiterButton->getBounds(), c.limiter);
        EXPECT_EQ (bar.limiterLed->getBounds(), c.led);
        EXPECT_EQ (bar.outputKnob->getBounds(), c.outputKnob);
        EXPECT_EQ (bar.outputLabel->getBounds(), c.outputLabel);
        EXPECT_EQ (bar.outputMeterL->getBounds(), c.meterL);
        EXPECT_EQ (bar.outputMeterR->getBounds(), c.meterL.translated (0, 6));
        EXPECT_EQ (bar.onButton->getBounds(), c.on);
        // The arrows' right edges are the menu's.
        EXPECT_EQ (bar.previousPresetButton->getBounds(), R (c.presetMenu.getRight() - 20, 8, 20, 13));
        // The two arrows share the menu's height of 26, 13 pixels each: 8 to 21 and 21 to 34. At
        // 1080 wide both start at 451 + 227 - 20 = 658.
        EXPECT_EQ (bar.nextPresetButton->getBounds(), R (c.presetMenu.getRight() - 20, 21, 20, 13));
        // The left group never moves.
        EXPECT_EQ (bar.tunerButton->getBounds(), R (3, 7, 26, 26));
        EXPECT_EQ (bar.aboutButton->getBounds(), R (33, 0, 245, 40));
        EXPECT_EQ (bar.inputKnob->getBounds(), R (287, 3, 34, 34));
        EXPECT_EQ (bar.inputChannelButton->getBounds(), R (324, 9, 55, 10));
        EXPECT_EQ (bar.inputMeterR->getBounds(), R (327, 28, 49, 4));
        EXPECT_EQ (bar.fileButton->getBounds(), R (392, 8, 52, 26));
    }
}

TEST_F (Bar, NamesStartingVisibilityAndUprightState)
{
    EXPECT_EQ (bar.fileButton->getName(), "fileButton_");
    EXPECT_EQ (bar.presetMenu->getName(), "presetMenu_");
    EXPECT_EQ (bar.limiterLed->getName(), "limiterLed_");
    EXPECT_EQ (bar.hostBpmLabel->getText(), "--");
    EXPECT_EQ (bar.outputLabel->getText(), "OUTPUT");
    EXPECT_FALSE (bar.bpmLabel->isVisible());
    EXPECT_FALSE (bar.hostBpmLabel->isVisible());
    EXPECT_TRUE (bar.onButton->isVisible());
    // Stacking order: the tuner switch last.
    EXPECT_EQ (bar.getChildComponent (bar.getNumChildComponents() - 1), bar.tunerButton.get());
    // Child 0 is painted first and so lies at the back; the last child is in front.
    EXPECT_EQ (bar.getChildComponent (0), bar.onButton.get());

    // Upright (the state before the window's first layout): the children
    // keep their bounds.
    std::vector<juce::Rectangle<int>> before;
    for (auto* child : bar.getChildren())
        before.push_back (child->getBounds());
    bar.setBounds (0, 0, 1080, 40);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ (bar.getChildComponent ((int) i)->getBounds(), before[i]);
}

TEST_F (Bar, PaintsSeparatorsAndHidesTheLogoUnderTheTuner)
{
    layOut (1080);
    auto image = snapshot (bar);
    const int c = 1080;
    // The grooves lie in the gaps of the 1080 layout: 724, for example, falls between undo, which
    // ends at 722, and redo, which starts at 728. Each is a dark column with a light one to its
    // right.
    for (int x : { 31, 278, 384, c - 356, c - 308, c - 180, 1080 - 163, 1080 - 33 })
    {
        EXPECT_EQ (image.getPixelAt (x, 20), juce::Colour (22, 22, 22)) << x;
        EXPECT_EQ (image.getPixelAt (x + 1, 20), juce::Colour (56, 55, 56)) << x;
    }
    EXPECT_EQ (image.getPixelAt (500, 1), juce::Colour (56, 56, 56));
    EXPECT_EQ (image.getPixelAt (500, 38), juce::Colour (27, 27, 27));

    // The logo area differs from the plain bar while shown, not under the tuner.
    auto logoDiffers = [] (const juce::Image& im) {
        // Scans 180 x 26 pixels inside the about button's area; one pixel off the plain bar colour
        // is enough.
        for (int x = 65; x < 245; ++x)
            for (int y = 7; y < 33; ++y)
                if (im.getPixelAt (x, y) != juce::Colour (35, 35, 35))
                    return true;
        return false;
    };
    EXPECT_TRUE (logoDiffers (image));
    bar.aboutButton->setVisible (false);
    // Set without notification, so the snapshot depends on the toggle state itself and not on a
    // listener's reaction.
    bar.tunerButton->setToggleState (true, juce::dontSendNotification);
    EXPECT_FALSE (logoDiffers (snapshot (bar)));
}
