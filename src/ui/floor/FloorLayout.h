#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class ModuleViewController;

// Where the panels of one floor go: side by side in column order from a
// start x, with the insert points over the boundaries between them. On the
// main floor an ordinary panel stands at the panel top and a container at
// the top, with a separator bar on each side; on a container's line every
// panel stands at the top.
class FloorLayout
{
public:
    struct Shape
    {
        int height;               // of the insert points
        int panelTop;             // of an ordinary panel
        int insertHalfWidth;      // of an insert point between two panels
        int edgeReach;            // how far the first and last insert points reach over their panels
        int minimumReportedWidth;
        bool separatesContainers;
    };

    explicit FloorLayout (const Shape& layoutShape);

    // The sum of the panels' widths, kept until the next call.
    void measure (const juce::OwnedArray<ModuleViewController>& panels);
    int getPanelsWidth() const { return panelsWidth; }
    // The width measured, at least the shape's minimum.
    int getReportedWidth() const;

    // The panels' rectangles from x on, and the separators.
    void arrange (const juce::OwnedArray<ModuleViewController>& panels, int x);
    // Where panel i is going, empty out of range.
    juce::Rectangle<int> getPanelRectangle (int column) const;
    const juce::Array<juce::Rectangle<int>>& getSeparators() const { return separators; }
    // Insert point i (0 to the number of panels arranged) on a floor that wide.
    juce::Rectangle<int> getInsertRectangle (int index, int floorWidth) const;
    // Where a new panel starts its slide to column: its height above, or
    // below on a bottom line (an even line id).
    juce::Point<int> getStartPosition (ModuleViewController& panel, int column) const;

    // Every panel slides to its rectangle in ms, or is put there at once.
    void slide (const juce::OwnedArray<ModuleViewController>& panels, int ms) const;
    void place (const juce::OwnedArray<ModuleViewController>& panels) const;

private:
    Shape shape;
    juce::Array<juce::Rectangle<int>> panelRects;
    juce::Array<juce::Rectangle<int>> separators;
    int panelsWidth = 100;
};
