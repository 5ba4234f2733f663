/*
 * Checks a frame-strip image and a warning overlay by what they paint and what they let through.
 * Snapshots render a component so that single pixels can be compared with frameColour, which turns
 * a wrong frame choice into a wrong colour. The repaint test needs a shown window, because
 * takeRepaintRequests both counts and drains the requests. The warning tests read its label's
 * bounds, font and text, and a parent panel records the mouse events that reach it.
 */
#include "support/ui/WidgetHarness.h"
#include "ui/widgets/TolvexImage.h"

#include <gtest/gtest.h>

using namespace widgettest;

TEST (TolvexImage, ValueChoosesTheNearestFrame)
{
    TolvexImage meter ("meter");
    auto strip = solidStrip (8, 8, 7);
    meter.setImage (strip, 7);
    meter.setBounds (0, 0, 8, 8);
    // The frame is value x 6 rounded to the nearest and limited to 0..6: 0.08 gives 0.48 and frame
    // 0, 0.09 gives 0.54 and frame 1, while -0.5 and 7.0 stop at the ends.
    for (const auto& [value, frame] : std::vector<std::pair<float, int>> {
             { 0.0f, 0 }, { 1.0f, 6 }, { 0.5f, 3 }, { 0.08f, 0 }, { 0.09f, 1 }, { -0.5f, 0 }, { 7.0f, 6 } })
    {
        SCOPED_TRACE (value);
        meter.setValue (value);
        EXPECT_EQ (snapshot (meter).getPixelAt (4, 4), frameColour (frame));
    }
}

TEST (TolvexImage, RepaintsOnlyWhenTheFrameChanges)
{
    TestWindow window;
    TolvexImage meter ("meter");
    auto strip = solidStrip (8, 8, 7);
    meter.setImage (strip, 7);
    window.show (meter, { 0, 0, 8, 8 });
    // Drains whatever showing the window asked for, so that the counts below come from setValue
    // alone.
    window.takeRepaintRequests();
    meter.setValue (0.5f);
    EXPECT_EQ (window.takeRepaintRequests(), 1);
    // 0.51 x 6 = 3.06 and 0.49 x 6 = 2.94 both round to frame 3, which is already showing.
    meter.setValue (0.51f);
    meter.setValue (0.49f);
    EXPECT_EQ (window.takeRepaintRequests(), 0);
    meter.setValue (0.0f);
    EXPECT_EQ (window.takeRepaintRequests(), 1);
}

TEST (TolvexImage, DisabledAtFullOpacityAndWithoutStripNothing)
{
    TolvexImage light ("light");
    auto strip = solidStrip (8, 8, 2);
    light.setImage (strip, 2);
    light.setBounds (0, 0, 8, 8);
    light.setEnabled (false);
    light.setValue (1.0f);
    // An exact match, so a disabled image must not fade, unlike a disabled TolvexKnob.
    EXPECT_EQ (snapshot (light).getPixelAt (4, 4), frameColour (1));
    juce::Image none;
    light.setImage (none, 2);
    EXPECT_TRUE (snapshot (light).getPixelAt (4, 4).isTransparent());
}

TEST (TolvexAnchoredWarning, CoversThePanelWithItsText)
{
    TolvexAnchoredWarning warning ("anchoredWarning_");
    warning.setBounds (0, 0, 400, 200);
    auto& text = warning.getWarningText();
    EXPECT_EQ (text.getName(), "warningText_");
    EXPECT_EQ (text.getBounds(), juce::Rectangle<int> (10, 10, 380, 180));
    EXPECT_EQ (text.getText(), "Some data files in this module are MISSING or BROKEN and now become silence. "
                               "Please UPDATE or REINSTALL QuorvelOrbit \"Supporting Files\".");
    EXPECT_EQ (text.getJustificationType(), juce::Justification::centred);
    EXPECT_EQ (text.findColour (juce::Label::textColourId), juce::Colours::white);
    // Black at 75 % over the whole panel.
    EXPECT_TRUE (coloursNear (snapshot (warning).getPixelAt (2, 198), juce::Colours::black.withAlpha (0.75f)));
}

// A pedal's narrow panel: the warning takes a smaller size, and all of it
// fits its box on whole lines.
TEST (TolvexAnchoredWarning, FitsANarrowPanel)
{
    TolvexAnchoredWarning warning ("anchoredWarning_");
    warning.setBounds (0, 0, 400, 200);
    EXPECT_FLOAT_EQ (warning.getWarningText().getFont().getHeight(), 15.0f);
    warning.setBounds (0, 0, 100, 244);
    auto& text = warning.getWarningText();
    const auto font = text.getFont();
    EXPECT_LT (font.getHeight(), 15.0f);
    EXPECT_GE (font.getHeight(), 12.0f);
    // Lays the text out again as the label does. The 100 x 244 panel less 10 pixels on each side
    // leaves 80 x 224; the label's default border takes 5 more left and right and 1 above and
    // below, hence 70 and 222.
    juce::GlyphArrangement lines;
    lines.addJustifiedText (font, text.getText(), 0.0f, 0.0f, 70.0f, juce::Justification::centred);
    EXPECT_LE (lines.getBoundingBox (0, -1, true).getHeight(), 222.0f);
}

TEST (TolvexAnchoredWarning, PressesAndDragsReachThePanelBelow)
{
    struct Panel : juce::Component
    {
        juce::StringArray events;
        void mouseDown (const juce::MouseEvent&) override { events.add ("down"); }
        void mouseDrag (const juce::MouseEvent&) override { events.add ("drag"); }
        void mouseUp (const juce::MouseEvent&) override { events.add ("up"); }
    } panel;
    TestWindow window;
    Mouse mouse (window);
    TolvexAnchoredWarning warning ("anchoredWarning_");
    window.show (panel, { 0, 0, 400, 200 });
    // As a child over the whole panel, the warning would receive these events itself if it took
    // mouse clicks.
    panel.addAndMakeVisible (warning);
    warning.setBounds (panel.getLocalBounds());
    // On the text too: the label lets the mouse through.
    mouse.press (warning, { 200.0f, 100.0f });
    mouse.drag (warning, { 210.0f, 100.0f });
    mouse.release (warning, { 210.0f, 100.0f });
    EXPECT_EQ (panel.events, juce::StringArray ("down", "drag", "up"));
}
