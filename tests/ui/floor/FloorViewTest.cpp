/*
 * Checks how a floor view lays out a row of module panels, the insert points around them and the
 * two-line containers that can stand in the row. The tests build a row through add, addContainer
 * or insertModule, then read back rectangles, columns and floor ids. Floor 0 is the main row, and
 * container lines take the following ids from left to right, so moving a container renumbers
 * lines. A row of n panels has n + 1 insert points, and the target of a move is an insert point,
 * not a panel.
 */
#include "plugin/floor/ModuleFactory.h"
#include "support/ui/FloorViewTestSupport.h"
#include "support/ui/WidgetHarness.h"
#include "ui/floor/FloorView.h"
#include "ui/floor/FxListMenu.h"
#include "ui/floor/ModuleContainerViewController.h"

#include <gtest/gtest.h>

using namespace widgettest;
using namespace floorviewtest;

namespace
{
// The main floor view in a parent as wide as a viewport, with models the
// test owns (the floor controller would own them through the floor model).
struct FloorFixture : ::testing::Test
{
    // Members are destroyed in reverse order, so the floor goes before the area that holds it, and
    // the area before the window.
    TestWindow window { 1400, 600 };
    juce::Component viewportArea;
    FloorView floor;
    FxListMenu builder;
    MessageLog log;
    std::vector<std::unique_ptr<ModuleModel>> models;

    void SetUp() override
    {
        useStandInDisplay();
        window.show (viewportArea, { 0, 0, 870, 542 });
        viewportArea.addAndMakeVisible (floor);
        floor.setBounds (0, 0, 870, FloorView::floorHeight);
        floor.setFxListMenu (&builder);
        floor.setActionListener (&log);
    }

    // The returned pointer stays valid while the vector grows, because only the unique_ptrs move,
    // not the models they own. A test never deletes it.
    ModuleModel* model (int id)
    {
        models.push_back (createNewModuleModel (id));
        return models.back().get();
    }

    // Appends a panel of that width (a knob module's generic panel).
    ModuleViewController* add (int width, int floorId = 0)
    {
        models.push_back (std::make_unique<KnobModule>());
        // Column 1000 lies past the end of these short rows, which makes the insertion an append.
        auto* panel = floor.insertModule (models.back().get(), floorId, 1000, 300, &log);
        if (panel != nullptr)
        {
            // The panel gets its test width only after it was inserted, so the row has to be
            // arranged again before positions are read.
            panel->setSize (width, panel->getHeight());
            floor.arrangeModule();
        }
        return panel;
    }

    // The cast yields null both when the insertion returned null and when the panel is not a
    // container, so callers check one value for both.
    ModuleContainerViewController* addContainer (int column)
    {
        return dynamic_cast<ModuleContainerViewController*> (
            floor.insertModule (model (ModuleIds::container), 0, column, ModuleIds::container, &log));
    }

    // Panel names from left to right, such as "A,C,B,D", which lets one string comparison check a
    // whole row.
    juce::String order()
    {
        juce::StringArray names;
        for (int i = 0; i < floor.getModuleNum(); ++i)
            names.add (must (floor.getModule (i)).getName());
        return names.joinIntoString (",");
    }
};
} // namespace

TEST_F (FloorFixture, EmptyFloorIsOneInsertPointAcrossTheFloor)
{
    floor.arrangeModule();
    ASSERT_EQ (floor.getInsertComponentNum(), 1);
    EXPECT_EQ (must (floor.getInsertComponent (0)).getBounds(), juce::Rectangle<int> (0, 0, 870, 542));
    EXPECT_EQ (floor.getStrips().size(), 0);
    EXPECT_TRUE (floor.getLayout().getSeparators().isEmpty());
    EXPECT_EQ (floor.getFloorNum(), 1);
    EXPECT_EQ (floor.getFloor (0), &floor);
    EXPECT_EQ (floor.getFloor (1), nullptr);
}

// The panels need 300 + 250 = 550 of 870 pixels, which leaves 160 on each side: they span 160 to
// 460 and 460 to 710. Vertically, 542 - 244 leaves 149 above and below.
TEST_F (FloorFixture, NarrowRowIsCentredWithInsertPointsOverTheBoundaries)
{
    add (300);
    add (250);
    EXPECT_EQ (floor.getWidth(), 870);
    EXPECT_EQ (floor.getLayout().getPanelRectangle (0), juce::Rectangle<int> (160, 149, 300, 244));
    EXPECT_EQ (floor.getLayout().getPanelRectangle (1), juce::Rectangle<int> (460, 149, 250, 244));
    ASSERT_EQ (floor.getInsertComponentNum(), 3);
    // Insert points reach 10 pixels over a panel's edge. The first ends at 160 + 10, the middle
    // one covers 460 - 10 to 460 + 10, and the last starts at 710 - 10. The outer ones also take
    // the free margin up to the floor's edge.
    EXPECT_EQ (must (floor.getInsertComponent (0)).getBounds(), juce::Rectangle<int> (0, 0, 170, 542));
    EXPECT_EQ (must (floor.getInsertComponent (1)).getBounds(), juce::Rectangle<int> (450, 0, 20, 542));
    EXPECT_EQ (must (floor.getInsertComponent (2)).getBounds(), juce::Rectangle<int> (700, 0, 170, 542));
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (must (floor.getInsertComponent (i)).getColumn(), i);
        EXPECT_EQ (must (floor.getInsertComponent (i)).getFloorId(), 0);
    }
    // Two panels give four strips, one above and one below each, filling the 149 pixels that the
    // panel leaves free.
    ASSERT_EQ (floor.getStrips().size(), 4);
    EXPECT_EQ (must (floor.getStrips().getTop (1)).getBounds(), juce::Rectangle<int> (460, 0, 250, 149));
    EXPECT_EQ (must (floor.getStrips().getBottom (1)).getBounds(), juce::Rectangle<int> (460, 393, 250, 149));
    EXPECT_EQ (must (floor.getStrips().getTop (1)).getColumn(), 1);
    EXPECT_EQ (must (floor.getModule (1)).getColumn(), 1);
}

// 600 + 400 exceeds the 870 pixels of the viewport area, so the floor grows to 1000 and the row
// starts at 0 with no margin. The last insert point then has only its 10 pixels over the final
// panel.
TEST_F (FloorFixture, WideRowWidensTheFloor)
{
    add (600);
    add (400);
    EXPECT_EQ (floor.getWidth(), 1000);
    EXPECT_EQ (floor.getLayout().getPanelRectangle (0).getX(), 0);
    EXPECT_EQ (must (floor.getInsertComponent (2)).getBounds(), juce::Rectangle<int> (990, 0, 10, 542));
}

// The reported width is the larger of 850 and the sum of the panel widths. 500 + 350 meets the
// minimum exactly, and 500 + 351 is the first sum to pass it.
TEST_F (FloorFixture, AllModuleWidthIsAtLeast850)
{
    const struct
    {
        std::vector<int> widths;
        int expected;
    } cases[] = { { {}, 850 }, { { 100 }, 850 }, { { 500, 350 }, 850 }, { { 500, 351 }, 851 }, { { 900, 100 }, 1000 } };
    for (const auto& c : cases)
    {
        // The floor is shared by the cases, so each one starts by emptying the row left by the one
        // before.
        floor.clearModule (0);
        for (const int w : c.widths)
            add (w);
        floor.getLayout().measure (floor.getModuleOwnedArray());
        EXPECT_EQ (floor.getLayout().getReportedWidth(), c.expected);
    }
}

// The row is panel, container, panel, container. The main floor and two lines for each container
// make five floors: the first container has ids 1 and 2, the second 3 and 4. Plain panels take no
// id of their own.
TEST_F (FloorFixture, ContainerLinesAreNumberedInColumnOrder)
{
    add (100);
    auto* first = addContainer (1);
    add (100);
    auto* second = addContainer (3);
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);
    ASSERT_EQ (floor.getFloorNum(), 5);
    EXPECT_EQ (floor.getFloor (1), first->getFloor (0));
    EXPECT_EQ (floor.getFloor (2), first->getFloor (1));
    EXPECT_EQ (floor.getFloor (3), second->getFloor (0));
    EXPECT_EQ (floor.getFloor (4), second->getFloor (1));
    EXPECT_EQ (must (second->getFloor (1)).getFloorId(), 4);

    // Containers get no strips but a separator bar on each side.
    EXPECT_EQ (floor.getStrips().size(), 4);
    const auto rect = floor.getLayout().getPanelRectangle (1);
    EXPECT_EQ (rect.getY(), 0);
    // The bar is 2 pixels wide and starts 1 pixel before the edge, so it straddles the boundary
    // between the container and its neighbour.
    EXPECT_TRUE (floor.getLayout().getSeparators().contains ({ rect.getX() - 1, 0, 2, rect.getHeight() }));
    EXPECT_TRUE (floor.getLayout().getSeparators().contains ({ rect.getRight() - 1, 0, 2, rect.getHeight() }));

    // Swapping the containers swaps the ids.
    floor.moveModule (0, 1, 0, 4);
    EXPECT_EQ (floor.getModule (3), first);
    EXPECT_EQ (floor.getFloor (1), second->getFloor (0));
    EXPECT_EQ (must (first->getFloor (0)).getFloorId(), 3);
    EXPECT_EQ (must (first->getFloor (1)).getFloorId(), 4);
}

// The target is counted in the row as it stands before the panel is taken out. Moving B from 1 to
// 3 puts it before D, giving A,C,B,D. For a panel in column 0, targets 0 and 1 are the two sides
// of its own place, so nothing changes. A target past the end, such as 99, means the end, while a
// source column that does not exist leaves the row alone.
TEST_F (FloorFixture, MoveOnOneFloorLandsBeforeTheInsertPoint)
{
    const struct
    {
        int from, to;
        const char* order;
    } cases[] = {
        { 1, 3, "A,C,B,D" }, { 3, 1, "A,D,B,C" }, { 0, 0, "A,B,C,D" }, { 0, 1, "A,B,C,D" },
        { 0, 4, "B,C,D,A" }, { 2, 99, "A,B,D,C" }, { 7, 1, "A,B,C,D" }, { -1, 2, "A,B,C,D" },
    };
    for (const auto& c : cases)
    {
        floor.clearModule (0);
        for (const char* name : { "A", "B", "C", "D" })
            add (100)->setName (name);
        floor.moveModule (0, c.from, 0, c.to);
        EXPECT_EQ (order(), c.order) << c.from << " -> " << c.to;
        // A move must neither lose nor add an insert point, and the columns stored in the panels
        // must follow the new order.
        EXPECT_EQ (floor.getInsertComponentNum(), 5);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (must (floor.getModule (i)).getColumn(), i);
    }
}

// The pointer comparisons matter here: a panel that was rebuilt on the target floor could have the
// same name and contents but would be another object.
TEST_F (FloorFixture, PanelsMoveBetweenTheFloorAndALineWithoutBeingRecreated)
{
    add (100)->setName ("A");
    auto* container = &must (addContainer (1));
    auto* a = floor.getModule (0);
    // Floor 2 is the container's second line, since its lines have ids 1 and 2. The panel changes
    // parent and floor id, and both rows settle again at one more insert point than panels.
    floor.moveModule (0, 0, 2, 0);
    auto* line = &must (container->getFloor (1));
    ASSERT_EQ (line->getModuleNum(), 1);
    EXPECT_EQ (line->getModule (0), a);
    EXPECT_EQ (a->getParentComponent(), line);
    EXPECT_EQ (a->getFloorId(), 2);
    EXPECT_EQ (floor.getModuleNum(), 1);
    EXPECT_EQ (floor.getInsertComponentNum(), 2);
    EXPECT_EQ (line->getInsertComponentNum(), 2);
    // The container took the line's width.
    EXPECT_EQ (container->getWidth(), 100);

    // Going back empties the line, and the panel stands before the container again, as at the
    // start.
    floor.moveModule (2, 0, 0, 0);
    EXPECT_EQ (floor.getModule (0), a);
    EXPECT_EQ (a->getFloorId(), 0);
    EXPECT_EQ (line->getModuleNum(), 0);
}

// The y positions are read straight after insertModule, with no arrangement in between, so they
// show where a panel starts its way in. It is above the visible area on the main floor and the top
// line, but has a positive y on the bottom line.
TEST_F (FloorFixture, NewPanelsSlideInFromAboveExceptOnBottomLines)
{
    auto* container = addContainer (0);
    add (100);
    auto* top = floor.insertModule (model (300), 1, 0, 300, &log);
    auto* bottom = floor.insertModule (model (300), 2, 0, 300, &log);
    auto* main = floor.insertModule (model (300), 0, 2, 300, &log);
    ASSERT_NE (top, nullptr);
    ASSERT_NE (bottom, nullptr);
    EXPECT_LT (top->getY(), 0);
    EXPECT_GT (bottom->getY(), 0);
    EXPECT_LT (main->getY(), 0);
    EXPECT_EQ (must (container->getFloor (0)).getModule (0), top);
    EXPECT_EQ (top->getFloorId(), 1);
}

TEST_F (FloorFixture, RemovingWithoutDeletingLeavesThePanelAlive)
{
    auto* panel = add (100);
    add (100);
    juce::Component::SafePointer<ModuleViewController> alive (panel);
    // Passing false to removeModule leaves the panel to the caller, so this pointer deletes it at
    // the end of the test. The SafePointer would turn null if the floor had deleted it.
    std::unique_ptr<ModuleViewController> owned (panel);
    floor.removeModule (0, 0, false);
    EXPECT_NE (alive.getComponent(), nullptr);
    EXPECT_EQ (panel->getParentComponent(), nullptr);
    EXPECT_EQ (floor.getModuleNum(), 1);
    EXPECT_EQ (floor.getInsertComponentNum(), 2);

    // The second panel has moved up to column 0 by now. This time the floor deletes the panel
    // itself.
    floor.removeModule (0, 0, true);
    EXPECT_EQ (floor.getModuleNum(), 0);
    EXPECT_EQ (floor.getInsertComponentNum(), 1);
}

// Only floor 0 with a single panel exists, so each floor id or column used here points at nothing.
// Calls that return a panel give null, the others do nothing, and the row keeps its one panel and
// two insert points.
TEST_F (FloorFixture, StaleFloorsAndColumnsChangeNothing)
{
    add (100);
    EXPECT_EQ (floor.insertModule (model (300), 5, 0, 300, &log), nullptr);
    EXPECT_EQ (floor.replaceModule (model (300), 0, 4, 300, &log), nullptr);
    floor.removeModule (0, 9, true);
    floor.removeModule (3, 0, true);
    floor.moveModule (0, 0, 6, 0);
    floor.moveModule (6, 0, 0, 0);
    floor.clearModule (9);
    EXPECT_EQ (floor.getModule (3, 0), nullptr);
    EXPECT_EQ (floor.getModule (0, 5), nullptr);
    EXPECT_EQ (floor.getModuleNum(), 1);
    EXPECT_EQ (floor.getInsertComponentNum(), 2);
}

TEST_F (FloorFixture, ReplaceKeepsThePlaceAndClearKeepsTheFirstInsertPoint)
{
    add (100)->setName ("A");
    add (100)->setName ("B");
    // Kept to show that clearing the row leaves this very object in place instead of creating a
    // new one.
    auto* first = floor.getInsertComponent (0);
    auto* replaced = floor.replaceModule (model (2000), 0, 1, 2000, &log);
    EXPECT_EQ (floor.getModule (1), replaced);
    EXPECT_EQ (replaced->getName(), "Room Reverb");
    EXPECT_EQ (floor.getInsertComponentNum(), 3);
    floor.clearModule (0);
    EXPECT_EQ (floor.getModuleNum(), 0);
    EXPECT_EQ (floor.getInsertComponentNum(), 1);
    EXPECT_EQ (floor.getInsertComponent (0), first);
}

TEST_F (FloorFixture, LiveSwitchModeDimsTheFloorUnderThePanels)
{
    add (100);
    floor.showLiveSwitchEditor();
    auto& cover = floor.getLiveSwitchCover();
    EXPECT_TRUE (cover.isVisible());
    EXPECT_EQ (cover.getBounds(), floor.getLocalBounds());
    // A higher child index is drawn further in front. The panels therefore stay above the cover,
    // while the insert points lie beneath it.
    EXPECT_GT (floor.getIndexOfChildComponent (floor.getModule (0)), floor.getIndexOfChildComponent (&cover));
    EXPECT_LT (floor.getIndexOfChildComponent (floor.getInsertComponent (0)), floor.getIndexOfChildComponent (&cover));
    floor.hideLiveSwitchEditor();
    EXPECT_FALSE (cover.isVisible());
}

TEST (ContainerFloorView, LineGeometryAndFreeBox)
{
    useStandInDisplay();
    ContainerFloorView line ("");
    line.setBounds (0, 0, 600, 244);
    line.arrangeModule();
    line.getLayout().measure (line.getModuleOwnedArray());
    // A line without panels still reports a width of 100, far below the 850 of the main floor.
    EXPECT_EQ (line.getLayout().getReportedWidth(), 100);
    EXPECT_EQ (must (line.getInsertComponent (0)).getBounds(), juce::Rectangle<int> (0, 0, 600, 244));
    auto empty = snapshot (line);
    EXPECT_TRUE (coloursNear (empty.getPixelAt (300, 120), juce::Colour (23, 23, 23)));

    KnobModule a, b;
    for (auto [model, width] : { std::pair { &a, 180 }, { &b, 220 } })
    {
        // Column 9 is past the end, so the panels are appended: a spans 0 to 180 and b 180 to 400.
        auto* panel = line.insertModule (model, 0, 9, 300, nullptr);
        panel->setSize (width, 244);
    }
    line.arrangeModule();
    line.getLayout().place (line.getModuleOwnedArray());
    // A line packs its panels from the left instead of centring them. The outer insert points
    // reach 20 pixels over the panels, to 20 and from 400 - 20, while the middle one keeps 10 on
    // each side of 180.
    EXPECT_EQ (must (line.getInsertComponent (0)).getBounds(), juce::Rectangle<int> (0, 0, 20, 244));
    EXPECT_EQ (must (line.getInsertComponent (1)).getBounds(), juce::Rectangle<int> (170, 0, 20, 244));
    EXPECT_EQ (must (line.getInsertComponent (2)).getBounds(), juce::Rectangle<int> (380, 0, 220, 244));
    EXPECT_EQ (line.getStrips().size(), 0);

    juce::Image image (juce::Image::ARGB, 600, 244, true);
    juce::Graphics g (image);
    // Calling paint directly draws the line without its children, so what shows is its own
    // background. The box covers only the free part from 400 to 600: x 398 stays transparent, 402
    // and 597 are filled.
    line.paint (g);
    EXPECT_TRUE (image.getPixelAt (398, 120).isTransparent());
    EXPECT_TRUE (coloursNear (image.getPixelAt (402, 120), juce::Colour (23, 23, 23)));
    EXPECT_TRUE (coloursNear (image.getPixelAt (597, 120), juce::Colour (23, 23, 23)));
}
