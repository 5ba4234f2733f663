/*
 * Tests the layout arithmetic of a floor without any floor view, using panels that are nothing but
 * a width and a container flag. Rows are measured and arranged, and the resulting rectangles for
 * panels, separators and insert points are compared with worked values for the main floor's shape
 * and a line's. Further tests cover where a new panel starts its way into place and the width a
 * floor reports.
 */
#include "support/ui/WidgetHarness.h"
#include "ui/floor/FloorLayout.h"
#include "ui/floor/ModuleViewController.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

namespace
{
using LayoutRects = std::vector<juce::Rectangle<int>>;

// A panel that is only a size, a container or not (a container is 542 high).
struct LayoutStandInPanel : ModuleViewController
{
    // Has neither model nor listener, as the layout asks only for size and kind.
    LayoutStandInPanel (int w, bool box) : ModuleViewController (nullptr, nullptr, "panel"), container (box)
    {
        setSize (w, box ? 542 : defaultHeight);
    }
    bool isContainer() const override { return container; }
    void actionListenerCallback (const juce::String&) override {}
    bool container;
};

// The main floor's shape and a line's: the lines' edge insert points reach
// twice as far over their panels, and only the main floor separates containers.
constexpr FloorLayout::Shape mainFloorShape { 542, 149, 10, 10, 850, true };
// Both shapes list the floor height, the top of ordinary panels, the reach of inner and of edge
// insert points, the least reported width and whether containers get separators. The main floor's
// top of 149 centres a 244 high panel: 149 + 244 + 149 = 542.
constexpr FloorLayout::Shape lineShape { 244, 0, 10, 20, 100, false };

// The array owns the panels and deletes them at the end of the test.
void fillRow (juce::OwnedArray<ModuleViewController>& panels, const std::vector<std::pair<int, bool>>& row)
{
    for (const auto& [width, box] : row)
        panels.add (new LayoutStandInPanel (width, box));
}
} // namespace

TEST (FloorLayout, PanelsSeparatorsAndInsertPointsOfBothShapes)
{
    widgettest::useStandInDisplay();
    // A row of n panels has n + 1 insert points, and an empty one has a single point covering the
    // floor. In the second case the panels end at 100, 300 and 400: inner points reach 10 to each
    // side, giving 90 to 110, and the last runs from 390 to the floor's end at 1000. Separators
    // are 2 wide and centred on the container's edges, at 99 and 299.
    const struct
    {
        const char* what;
        FloorLayout::Shape shape;
        std::vector<std::pair<int, bool>> row; // width, container
        // x is the left edge of the first panel; the centred row uses (870 - 300) / 2 = 285.
        int x, floorWidth;
        LayoutRects panels, separators, inserts;
    } cases[] = {
        { "empty main floor", mainFloorShape, {}, 0, 870, {}, {}, { { 0, 0, 870, 542 } } },
        { "container between two panels", mainFloorShape, { { 100, false }, { 200, true }, { 100, false } }, 0, 1000,
          { { 0, 149, 100, 244 }, { 100, 0, 200, 542 }, { 300, 149, 100, 244 } },
          { { 99, 0, 2, 542 }, { 299, 0, 2, 542 } },
          { { 0, 0, 10, 542 }, { 90, 0, 20, 542 }, { 290, 0, 20, 542 }, { 390, 0, 610, 542 } } },
        { "centred row", mainFloorShape, { { 300, false } }, 285, 870, { { 285, 149, 300, 244 } }, {},
          { { 0, 0, 295, 542 }, { 575, 0, 295, 542 } } },
        { "empty line", lineShape, {}, 0, 600, {}, {}, { { 0, 0, 600, 244 } } },
        { "line: all at the top, no separators", lineShape, { { 100, false }, { 200, true } }, 0, 400,
          { { 0, 0, 100, 244 }, { 100, 0, 200, 542 } }, {},
          { { 0, 0, 20, 244 }, { 90, 0, 20, 244 }, { 280, 0, 120, 244 } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        juce::OwnedArray<ModuleViewController> panels;
        fillRow (panels, c.row);
        FloorLayout layout (c.shape);
        layout.measure (panels);
        layout.arrange (panels, c.x);

        for (int i = 0; i < (int) c.panels.size(); ++i)
            EXPECT_EQ (layout.getPanelRectangle (i), c.panels[(size_t) i]) << i;
        // Indices outside the row give an empty rectangle, which callers can test for.
        EXPECT_TRUE (layout.getPanelRectangle ((int) c.panels.size()).isEmpty());
        EXPECT_TRUE (layout.getPanelRectangle (-1).isEmpty());
        EXPECT_EQ (LayoutRects (layout.getSeparators().begin(), layout.getSeparators().end()), c.separators);
        for (int i = 0; i < (int) c.inserts.size(); ++i)
            EXPECT_EQ (layout.getInsertRectangle (i, c.floorWidth), c.inserts[(size_t) i]) << i;

        // Arranging only fills the layout's rectangles; this step gives the panels their bounds.
        layout.place (panels);
        for (int i = 0; i < panels.size(); ++i)
            EXPECT_EQ (panels[i]->getBounds(), c.panels[(size_t) i]) << i;
    }
}

TEST (FloorLayout, NewPanelsStartAHeightAboveTheirPlaceAndBelowItOnBottomLines)
{
    widgettest::useStandInDisplay();
    juce::OwnedArray<ModuleViewController> panels;
    fillRow (panels, { { 100, false }, { 120, false } });
    FloorLayout layout (mainFloorShape);
    // Puts the panels at 50 and 150, the x values expected for columns 0 and 1.
    layout.arrange (panels, 50);

    // Even floors from 2 on are bottom lines and start at plus the panel height of 244; odd floors
    // and the main floor 0 start at minus 244. A column outside the row, such as 5 or -1, falls
    // back to x 0.
    const struct
    {
        int floorId, column;
        juce::Point<int> expected;
    } cases[] = {
        { 0, 1, { 150, -244 } }, { 1, 0, { 50, -244 } }, { 2, 1, { 150, 244 } }, { 3, 0, { 50, -244 } },
        { 4, 0, { 50, 244 } },   { 0, 5, { 0, -244 } },  { 2, -1, { 0, 244 } },
    };
    auto& panel = *panels[0];
    for (const auto& c : cases)
    {
        panel.setFloorId (c.floorId);
        EXPECT_EQ (layout.getStartPosition (panel, c.column), c.expected) << c.floorId << ", " << c.column;
    }
}

TEST (FloorLayout, ReportedWidthIsTheMeasuredSumAtLeastTheShapesMinimum)
{
    widgettest::useStandInDisplay();
    juce::OwnedArray<ModuleViewController> panels;
    FloorLayout mainLayout (mainFloorShape), lineLayout (lineShape);
    // Panels accumulate over the loop, so the sums are 0, 60, 360 and 1160. The minimum of 850
    // holds for the main floor until the last step, while the line's 100 is already passed at 360.
    for (auto [width, mainExpected, lineExpected] : { std::tuple { 0, 850, 100 }, { 60, 850, 100 }, { 300, 850, 360 }, { 800, 1160, 1160 } })
    {
        // The first step adds nothing and so covers an empty row.
        if (width > 0)
            panels.add (new LayoutStandInPanel (width, false));
        mainLayout.measure (panels);
        lineLayout.measure (panels);
        EXPECT_EQ (mainLayout.getReportedWidth(), mainExpected) << width;
        EXPECT_EQ (lineLayout.getReportedWidth(), lineExpected) << width;
    }
}
