/*
 * Computes where a floor's panels, separators and insert points go, and moves the panels there.
 * measure() sums widths and arrange() stores rectangles by column; the insert points, start
 * positions, slide() and place() all read those stored rectangles, so arrange() must run again
 * whenever panels are added, removed, reordered or resized.
 */
#include "ui/floor/FloorLayout.h"

#include "ui/floor/ModuleViewController.h"

FloorLayout::FloorLayout (const Shape& s) : shape (s)
{
}

void FloorLayout::measure (const juce::OwnedArray<ModuleViewController>& panels)
{
    int total = 0;
    for (auto* panel : panels)
        total += panel->getWidth();
    panelsWidth = total;
}

int FloorLayout::getReportedWidth() const
{
    return juce::jmax (panelsWidth, shape.minimumReportedWidth);
}

void FloorLayout::arrange (const juce::OwnedArray<ModuleViewController>& panels, int x)
{
    panelRects.clearQuick();
    separators.clearQuick();
    for (auto* panel : panels)
    {
        const int w = panel->getWidth();
        const int h = panel->getHeight();
        const bool container = panel->isContainer();
        panelRects.add ({ x, container ? 0 : shape.panelTop, w, h });
        // A container at x = 100 and 200 wide gets bars covering 99-100 and 299-300, so they
        // straddle its edges.
        if (container && shape.separatesContainers)
        {
            separators.add ({ x - 1, 0, 2, h });
            separators.add ({ x + w - 1, 0, 2, h });
        }
        x += w;
    }
}

juce::Rectangle<int> FloorLayout::getPanelRectangle (int column) const
{
    return juce::isPositiveAndBelow (column, panelRects.size()) ? panelRects.getReference (column)
                                                                 : juce::Rectangle<int>();
}

// With no panels the single insert point is the whole floor. Otherwise the first runs from the
// left edge into the first panel, the last from inside the last panel to the right edge, and the
// others are centred on a boundary: one at 300 with half width 10 covers 290 to 310.
juce::Rectangle<int> FloorLayout::getInsertRectangle (int index, int floorWidth) const
{
    const int n = panelRects.size();
    const int h = shape.height;
    if (n == 0)
        return { 0, 0, floorWidth, h };
    if (index <= 0)
        return { 0, 0, panelRects.getReference (0).getX() + shape.edgeReach, h };
    if (index < n)
        return { panelRects.getReference (index - 1).getRight() - shape.insertHalfWidth, 0, 2 * shape.insertHalfWidth, h };
    const int right = panelRects.getReference (n - 1).getRight() - shape.edgeReach;
    return { right, 0, floorWidth - right, h };
}

juce::Point<int> FloorLayout::getStartPosition (ModuleViewController& panel, int column) const
{
    const auto target = getPanelRectangle (column);
    const int x = target.isEmpty() ? 0 : target.getX();
    const int h = panel.getHeight();
    const int id = panel.getFloorId();
    // Floor 0 is even but is no bottom line, so its new panels come from above like those of an
    // odd line.
    const bool bottomLine = id != 0 && id % 2 == 0;
    return { x, bottomLine ? h : -h };
}

void FloorLayout::slide (const juce::OwnedArray<ModuleViewController>& panels, int ms) const
{
    auto& animator = juce::Desktop::getInstance().getAnimator();
    // Equal start and end speeds keep the motion uniform. Panels and rectangles are matched by
    // index, so a panel without a rectangle would shrink to nothing.
    for (int i = 0; i < panels.size(); ++i)
        animator.animateComponent (panels.getUnchecked (i), getPanelRectangle (i), 1.0f, ms, false, 1.0, 1.0);
}

void FloorLayout::place (const juce::OwnedArray<ModuleViewController>& panels) const
{
    for (int i = 0; i < panels.size(); ++i)
        panels.getUnchecked (i)->setBounds (getPanelRectangle (i));
}
