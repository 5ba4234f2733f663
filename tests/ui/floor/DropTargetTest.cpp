/*
 * Drives the floor's drop targets (insert points, panels and the trash) with hand-made drags and
 * compares the action messages they send. The fixture lays out sources and targets in one window
 * and foreign sources in a second. The table test asks a target whether it is interested, drops
 * anyway, and expects one exact message or none; the other tests cover a source deleted during the
 * drag, the highlights and the painting of the trash. The expected messages repeat the floor ids
 * and columns given in SetUp, so both must change together.
 */
#include "support/ui/FloorViewTestSupport.h"
#include "support/ui/WidgetHarness.h"
#include "ui/floor/GenericModuleViewController.h"
#include "ui/floor/IconTrashView.h"
#include "ui/floor/InsertView.h"

#include <gtest/gtest.h>

using namespace widgettest;
using namespace floorviewtest;

namespace
{
// Every drop target of the floor against every kind of drag source, through
// the calls the toolkit's drag and drop makes.
struct DropFixture : ::testing::Test
{
    TestWindow window { 1200, 600 };
    // Sources in this window carry well-formed descriptions and are refused only because they
    // belong to another window.
    TestWindow otherWindow { 300, 300 };
    KnobModule model;

    juce::Component icon;
    juce::Component foreignIcon;
    GenericModuleViewController dragged { &model, nullptr, "Dragged" };
    GenericModuleViewController linePanel { &model, nullptr, "Line" };
    GenericModuleViewController foreignPanel { &model, nullptr, "Foreign" };

    // Columns 2 to 5 surround the dragged panel at column 3, which gives both of its own sides and
    // a real move in each direction.
    InsertView insert0_2 { "" }, insert0_3 { "" }, insert0_4 { "" }, insert0_5 { "" }, insert1_0 { "" };
    GenericModuleViewController target0 { &model, nullptr, "Target" };
    GenericModuleViewController target1 { &model, nullptr, "Line Target" };
    IconTrashView trash { "iconTrash_" };

    void SetUp() override
    {
        window.show (icon, { 0, 0, 30, 40 });
        otherWindow.show (foreignIcon, { 0, 0, 30, 40 });
        otherWindow.show (foreignPanel, { 0, 0, 100, 244 });
        window.show (dragged, { 40, 0, 100, 244 });
        // No floor id is set here, and the expected messages show the panel reporting floor 0.
        dragged.setColumn (3);
        window.show (linePanel, { 150, 0, 100, 244 });
        linePanel.setFloorId (2);
        linePanel.setColumn (0);

        // Drops are delivered by direct calls, so the positions only keep the views apart: 20 wide
        // and 30 from one to the next, ending at 400 before the first target panel at 420.
        int x = 260;
        for (auto [view, floorId, column] : { std::tuple { &insert0_2, 0, 2 }, { &insert0_3, 0, 3 }, { &insert0_4, 0, 4 },
                                              { &insert0_5, 0, 5 }, { &insert1_0, 1, 0 } })
        {
            window.show (*view, { x, 0, 20, 542 });
            view->setFloorId (floorId);
            view->setColumn (column);
            x += 30;
        }
        window.show (target0, { 420, 0, 100, 244 });
        target0.setColumn (1);
        window.show (target1, { 530, 0, 100, 244 });
        target1.setFloorId (1);
        window.show (trash, { 640, 0, 300, 40 });
    }

    // The current modifiers are global in JUCE, so a shift key left over from the last case would
    // leak into later tests of the same process.
    void TearDown() override { juce::ModifierKeys::currentModifiers = {}; }
};

// Drops even when the target has refused, so a refusing target must also ignore the drop itself.
// The log is attached before either call and therefore also catches a message sent by the mere
// question.
template <typename Target>
juce::StringArray dropOn (Target& target, const juce::DragAndDropTarget::SourceDetails& details, bool& interested)
{
    MessageLog log (target);
    interested = target.isInterestedInDragSource (details);
    target.itemDropped (details);
    return log.take();
}
} // namespace

TEST_F (DropFixture, EveryTargetAnswersEverySource)
{
    const auto shift = juce::ModifierKeys::shiftModifier;
    // Only shift on its own asks for the paired insert; with command or a mouse button added, the
    // plain message is expected.
    const auto shiftCommand = juce::ModifierKeys::shiftModifier | juce::ModifierKeys::commandModifier;
    const auto shiftButton = juce::ModifierKeys::shiftModifier | juce::ModifierKeys::leftButtonModifier;
    const char* const none = nullptr;

    struct Case
    {
        // Shown with each failed expectation, since all cases run in one loop and share its lines.
        const char* name;
        juce::DragAndDropTarget* target;
        juce::Component* source;
        const char* description;
        int modifiers;
        const char* message; // null: refused
    };
    // An amp id such as 106, 115 or 131 dropped with shift brings cabinet 200 along as the second
    // module; 200 itself and 300 do not. Containers are refused on lines, whether they come as an
    // icon or as a panel. A panel at column 3 is refused at insert points 3 and 4, since both
    // would leave it where it is, while a panel from floor 2 may use point 3 of floor 0. A move to
    // point 5 reports column 5 as it stands, not reduced for the gap the panel leaves behind.
    const Case cases[] = {
        { "icon on insert point", &insert0_2, &icon, "IconFxView moduleId:300", 0, "InsertView insert floorId:0 column:2 moduleId:300" },
        { "amp with shift", &insert0_2, &icon, "IconFxView moduleId:115", shift, "InsertView insertPlus floorId:0 column:2 moduleId:115 secondmoduleId:200" },
        { "amp with shift and command", &insert0_2, &icon, "IconFxView moduleId:115", shiftCommand, "InsertView insert floorId:0 column:2 moduleId:115" },
        { "amp with shift and a button", &insert0_2, &icon, "IconFxView moduleId:115", shiftButton, "InsertView insert floorId:0 column:2 moduleId:115" },
        { "pedal with shift", &insert0_2, &icon, "IconFxView moduleId:300", shift, "InsertView insert floorId:0 column:2 moduleId:300" },
        { "last amp with shift", &insert0_2, &icon, "IconFxView moduleId:131", shift, "InsertView insertPlus floorId:0 column:2 moduleId:131 secondmoduleId:200" },
        { "cabinet with shift", &insert0_2, &icon, "IconFxView moduleId:200", shift, "InsertView insert floorId:0 column:2 moduleId:200" },
        { "icon without id", &insert0_2, &icon, "IconFxView", 0, "InsertView insert floorId:0 column:2 moduleId:0" },
        { "container icon on main floor", &insert0_2, &icon, "IconContainerView moduleId:2201", 0, "InsertView insert floorId:0 column:2 moduleId:2201" },
        { "container icon on a line", &insert1_0, &icon, "IconContainerView moduleId:2201", 0, none },
        { "icon on a line", &insert1_0, &icon, "IconFxView moduleId:300", 0, "InsertView insert floorId:1 column:0 moduleId:300" },
        { "panel at its own left insert point", &insert0_3, &dragged, "ModuleFxViewController moduleId:-1", 0, none },
        { "panel at its own right insert point", &insert0_4, &dragged, "ModuleFxViewController moduleId:-1", 0, none },
        { "panel moved right", &insert0_5, &dragged, "ModuleFxViewController moduleId:-1", 0, "InsertView move floorId:0 column:3 tofloorId:0 tocolumn:5" },
        { "panel moved left", &insert0_2, &dragged, "ModuleFxViewController moduleId:-1", 0, "InsertView move floorId:0 column:3 tofloorId:0 tocolumn:2" },
        { "panel moved into a line", &insert1_0, &dragged, "ModuleFxViewController moduleId:-1", 0, "InsertView move floorId:0 column:3 tofloorId:1 tocolumn:0" },
        { "line panel to the main floor", &insert0_3, &linePanel, "ModuleFxViewController moduleId:-1", 0, "InsertView move floorId:2 column:0 tofloorId:0 tocolumn:3" },
        { "container panel into a line", &insert1_0, &dragged, "ModuleContainerViewController moduleId:2201", 0, none },
        { "container panel moved", &insert0_5, &dragged, "ModuleContainerViewController moduleId:2201", 0, "InsertView move floorId:0 column:3 tofloorId:0 tocolumn:5" },
        { "panel description from no panel", &insert0_5, &icon, "ModuleFxViewController moduleId:-1", 0, none },
        { "unknown drag", &insert0_2, &icon, "Something moduleId:300", 0, none },
        { "icon from another window", &insert0_2, &foreignIcon, "IconFxView moduleId:300", 0, none },
        { "panel from another window", &insert0_5, &foreignPanel, "ModuleFxViewController moduleId:-1", 0, none },

        { "icon on a panel", &target0, &icon, "IconFxView moduleId:300", 0, "ModuleViewController replace floorId:0 column:1 moduleId:300" },
        { "amp on a panel with shift", &target0, &icon, "IconFxView moduleId:106", shift, "ModuleViewController replacePlus floorId:0 column:1 moduleId:106 secondmoduleId:200" },
        { "amp on a panel with shift and command", &target0, &icon, "IconFxView moduleId:106", shiftCommand, "ModuleViewController replace floorId:0 column:1 moduleId:106" },
        { "pedal on a panel with shift", &target0, &icon, "IconFxView moduleId:300", shift, "ModuleViewController replace floorId:0 column:1 moduleId:300" },
        { "container icon on a main floor panel", &target0, &icon, "IconContainerView moduleId:2201", 0, "ModuleViewController replace floorId:0 column:1 moduleId:2201" },
        { "container icon on a line panel", &target1, &icon, "IconContainerView moduleId:2201", 0, none },
        { "icon on a line panel", &target1, &icon, "IconFxView moduleId:300", 0, "ModuleViewController replace floorId:1 column:0 moduleId:300" },
        { "panel on a panel", &target0, &dragged, "ModuleFxViewController moduleId:-1", 0, none },
        { "icon from another window on a panel", &target0, &foreignIcon, "IconFxView moduleId:300", 0, none },

        { "panel on the trash", &trash, &dragged, "ModuleFxViewController moduleId:-1", 0, "IconTrashView remove floorId:0 column:3" },
        { "line panel on the trash", &trash, &linePanel, "ModuleFxViewController moduleId:-1", 0, "IconTrashView remove floorId:2 column:0" },
        { "container panel on the trash", &trash, &dragged, "ModuleContainerViewController moduleId:2201", 0, "IconTrashView remove floorId:0 column:3" },
        { "icon on the trash", &trash, &icon, "IconFxView moduleId:300", 0, none },
        { "panel from another window on the trash", &trash, &foreignPanel, "ModuleFxViewController moduleId:-1", 0, none },
    };

    for (const auto& c : cases)
    {
        // Set before the question and the drop, because the targets read the keyboard state and
        // not the drag details; a case with 0 clears the previous keys.
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys (c.modifiers);
        const auto details = drag (c.description, c.source);
        bool interested = false;
        juce::StringArray sent;
        // The table holds plain drop target pointers, so casts recover the view type; whatever is
        // neither an insert point nor a panel is the trash.
        if (auto* insert = dynamic_cast<InsertView*> (c.target))
            sent = dropOn (*insert, details, interested);
        else if (auto* panel = dynamic_cast<ModuleViewController*> (c.target))
            sent = dropOn (*panel, details, interested);
        else
            sent = dropOn (trash, details, interested);

        // The answer and the message must agree: interest exactly where a message is expected.
        EXPECT_EQ (interested, c.message != nullptr) << c.name;
        if (c.message == nullptr)
            EXPECT_TRUE (sent.isEmpty()) << c.name << ": " << sent.joinIntoString ("; ");
        else
            EXPECT_EQ (sent, juce::StringArray (c.message)) << c.name;
    }
}

// A panel can be deleted while it is being dragged. The drag details hold only a weak reference to
// the source, which turns null, and targets must cope with that.
TEST_F (DropFixture, DropOfAPanelThatHasGoneSendsNothing)
{
    auto gone = std::make_unique<GenericModuleViewController> (&model, nullptr, "Gone");
    window.show (*gone, { 0, 300, 100, 244 });
    // Taken while the panel is alive, so the details refer to a real component before it goes.
    const auto details = drag ("ModuleFxViewController moduleId:-1", gone.get());
    gone.reset();
    // Starts as true so that the false below can only come from the target's answer.
    bool interested = true;
    EXPECT_TRUE (dropOn (trash, details, interested).isEmpty());
    EXPECT_FALSE (interested);
    EXPECT_TRUE (dropOn (insert0_5, details, interested).isEmpty());
}

// Highlights appear only for a drag the target would accept, and both leaving and dropping remove
// them.
TEST_F (DropFixture, HighlightsFollowTheDragAndEndWithTheDrop)
{
    const auto icon300 = drag ("IconFxView moduleId:300", &icon);
    const auto panelDrag = drag ("ModuleFxViewController moduleId:-1", &dragged);

    insert0_2.itemDragEnter (icon300);
    EXPECT_TRUE (insert0_2.isHighlighted());
    insert0_2.itemDragExit (icon300);
    EXPECT_FALSE (insert0_2.isHighlighted());
    // Entered again so that the drop, and not the earlier exit, has to clear the highlight.
    insert0_2.itemDragEnter (icon300);
    insert0_2.itemDropped (icon300);
    EXPECT_FALSE (insert0_2.isHighlighted());

    // A panel refuses other panels, so this drag leaves it unlit; the icon that follows lights it.
    target0.itemDragEnter (panelDrag);
    EXPECT_FALSE (target0.getHighlight().isShown());
    target0.itemDragEnter (icon300);
    EXPECT_TRUE (target0.getHighlight().isShown());
    target0.itemDropped (icon300);
    EXPECT_FALSE (target0.getHighlight().isShown());

    // The trash is the reverse case: it ignores icons and reacts to panels.
    trash.itemDragEnter (icon300);
    EXPECT_FALSE (trash.isHovered());
    trash.itemDragEnter (panelDrag);
    EXPECT_TRUE (trash.isHovered());
    trash.itemDropped (panelDrag);
    EXPECT_FALSE (trash.isHovered());
}

// Samples single pixels of a 300 by 40 snapshot: x 0 lies on the frame, x 5 on the background just
// inside it, and the middle holds the text.
TEST_F (DropFixture, TrashShowsItsTextOnDarkAndOnAccentWhenHovered)
{
    trash.setSize (300, 40);
    const auto idle = snapshot (trash);
    EXPECT_TRUE (coloursNear (idle.getPixelAt (5, 20), juce::Colours::black.withAlpha (0.65f), 6));
    // The frame is the translucent accent colour laid over the translucent black, so the expected
    // value is the blend of the two.
    EXPECT_TRUE (coloursNear (idle.getPixelAt (0, 20), juce::Colours::black.withAlpha (0.65f).overlaidWith (juce::Colour (253, 237, 162).withAlpha (0.65f)), 6));
    trash.itemDragEnter (drag ("ModuleFxViewController moduleId:-1", &dragged));
    const auto hovered = snapshot (trash);
    // Hovering swaps the background from black to the accent colour at the same opacity.
    EXPECT_TRUE (coloursNear (hovered.getPixelAt (5, 20), juce::Colour (253, 237, 162).withAlpha (0.65f), 6));
    // Text is drawn in the middle: some dark pixels on the light zone.
    int dark = 0;
    // Scans 200 pixels along row 20, half the height, and counts those too dark to be the light
    // background.
    for (int x = 50; x < 250; ++x)
        dark += hovered.getPixelAt (x, 20).getBrightness() < 0.3f ? 1 : 0;
    // Asking for more than ten keeps the check independent of the exact glyph shapes while still
    // ruling out an empty zone.
    EXPECT_GT (dark, 10);
}
