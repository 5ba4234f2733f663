#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The dark scheme with the pale gold accent for every part the toolkit
// draws: popup menus, combo boxes, labels and text fields, text buttons,
// tooltips, bubbles, the file browser list, scroll bars, check boxes, the
// corner resizer and the level meter. The window makes it the default look
// and feel before it builds its children. Text in the layouts' face
// ("Arial") and the default face is drawn in the embedded typeface.
class TolvexOrbit_LookAndFeel : public juce::LookAndFeel_V3
{
public:
    TolvexOrbit_LookAndFeel();

    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height,
                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver,
                        bool isMouseDown) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h, bool ticked,
                      bool isEnabled, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Button* createFileBrowserGoUpButton() override;
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawCornerResizer (juce::Graphics&, int w, int h, bool isMouseOver, bool isMouseDragging) override;
    void drawLevelMeter (juce::Graphics&, int width, int height, float level) override;

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    // Segments of the level meter lit for a level (0..7; above 1 counts as 1).
    static int litSegments (float level);
};
