/*
 * Exercises a floor, an ordered chain of audio modules, under edits, file loading, walks and
 * playback. Tests edit a FloorModel by floor id and column, then compare its order, read through
 * floorNames, with a joined list of expected names. Modules taken out wait in the deletion queue
 * of the floor's slots, and the tests tick that queue by calling timerCallback themselves. Walks
 * and audio blocks can hold an older list of modules, so several tests edit beneath them and watch
 * destruction flags. The playback tests send ones through constant gains, so the output tells
 * which chain is sounding.
 */
#include "support/plugin/FloorTestSupport.h"

#include "plugin/floor/ModuleFxNotAvailableModel.h"
#include "plugin/floor/ModuleContainerModel.h"

#include "dsp/core/ValueGlide.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace FloorKinds;

namespace
{
// A floor of the given kinds, by identifier.
void fill (FloorModel& floor, std::initializer_list<int> ids)
{
    // The returned pointers are dropped, so a refused module would go unnoticed here; it shows up
    // in the caller's later checks.
    for (int id : ids)
        floor.addModule (floor.getFloorId(), id, nullptr);
}

// A, B and C stand in the order in which most tests fill a floor, so an expected { B, A, C } reads
// directly as a permutation of the start. X is the newcomer for insertions and replacements.
const std::string A = moduleName (amp), B = moduleName (drive), C = moduleName (delay), X = moduleName (reverb);

// Has to produce the same comma-separated form as floorNames, since the two strings are compared
// whole: join ({ B, A }) gives the name of B, a comma and the name of A.
std::string join (std::initializer_list<std::string> names)
{
    std::string out;
    // An empty result marks the first name, which therefore gets no comma in front.
    for (auto& n : names)
        out += (out.empty() ? "" : ",") + n;
    return out;
}

// Gives null both for a column that does not exist and for a module of another kind. The pointer
// is borrowed: the floor keeps ownership, and moving the container leaves the pointer usable.
ModuleContainerModel* containerAt (FloorModel& floor, int column)
{
    return dynamic_cast<ModuleContainerModel*> (floor.getModule (column));
}
} // namespace

// The target is a gap counted before the module is lifted out: gap n lies in front of column n.
// Moving column 0 to gap 2 of A, B, C drops A between B and C, so it ends at column 1. The gaps on
// both sides of a module, from and from + 1, change nothing. A gap out of range, 99 or -1, means
// the end, while a source out of range moves nothing.
TEST (FloorModel, MoveWithinAFloorUsesGaps)
{
    struct Case
    {
        int from, toGap;
        std::string expected;
    };
    const Case cases[] = {
        { 0, 2, join ({ B, A, C }) },  { 2, 0, join ({ C, A, B }) },  { 1, 1, join ({ A, B, C }) },
        { 1, 2, join ({ A, B, C }) },  { 0, 3, join ({ B, C, A }) },  { 0, 1, join ({ A, B, C }) },
        { 2, 1, join ({ A, C, B }) },  { 0, 99, join ({ B, C, A }) }, { 0, -1, join ({ B, C, A }) },
        { 5, 0, join ({ A, B, C }) },  { -1, 0, join ({ A, B, C }) },
    };
    for (const auto& c : cases)
    {
        FloorModel floor;
        fill (floor, { amp, drive, delay });
        floor.moveModule (0, c.from, 0, c.toGap);
        EXPECT_EQ (floorNames (floor), c.expected) << c.from << " -> gap " << c.toGap;
        // The order alone is not enough: modules carry their own column, which must be renumbered
        // for those the move merely shifted.
        for (int i = 0; i < floor.getModuleNum(); ++i)
            EXPECT_EQ (floor.getModule (i)->place().column, i);
    }
}

// Column n puts the newcomer in front of the module now at n. On three modules, 3 is the end, and
// 99 and -1 are treated like it, so -1 serves the other tests as "append".
TEST (FloorModel, InsertPositionsAndOutOfRangeAppends)
{
    struct Case
    {
        int column;
        std::string expected;
    };
    for (const auto& c : { Case { 0, join ({ X, A, B, C }) }, Case { 1, join ({ A, X, B, C }) },
                           Case { 3, join ({ A, B, C, X }) }, Case { 99, join ({ A, B, C, X }) },
                           Case { -1, join ({ A, B, C, X }) } })
    {
        FloorModel floor;
        fill (floor, { amp, drive, delay });
        auto* inserted = floor.insertModule (0, c.column, reverb, nullptr);
        ASSERT_NE (inserted, nullptr);
        EXPECT_EQ (floorNames (floor), c.expected) << c.column;
        // The stored place must be the real one, not the one asked for: after an insertion at 99
        // the module has to be found at its own column, 3.
        EXPECT_EQ (floor.getModule (inserted->place().column), inserted);
    }
}

// The queue sizes add up from step to step because no tick falls between the edits.
TEST (FloorModel, RemoveAndReplace)
{
    FloorModel floor;
    fill (floor, { amp, drive, delay });

    floor.removeModule (0, 1);
    EXPECT_EQ (floorNames (floor), join ({ A, C }));
    EXPECT_EQ (floor.getSlots().getDeletionQueueSize(), 1);

    // Column 5 does not exist on a floor of two: the chain stays as it is, yet the queue still
    // grows by one entry, a null.
    floor.removeModule (0, 5);
    EXPECT_EQ (floorNames (floor), join ({ A, C }));
    EXPECT_EQ (floor.getSlots().getDeletionQueueSize(), 2);

    // The replaced module is queued, not destroyed on the spot, hence the third entry.
    floor.replaceModule (0, 0, reverb, nullptr);
    EXPECT_EQ (floorNames (floor), join ({ X, C }));
    EXPECT_EQ (floor.getSlots().getDeletionQueueSize(), 3);

    // Replacing a column that does not exist appends and queues a null entry.
    floor.replaceModule (0, 7, drive, nullptr);
    EXPECT_EQ (floorNames (floor), join ({ X, C, B }));
    EXPECT_EQ (floor.getSlots().getDeletionQueueSize(), 4);
}

TEST (FloorModel, DeletionQueueFreesEveryUnreachableModuleInOneTick)
{
    // Fast preset steps queue many modules per tick: none may pile up.
    FloorModel floor;
    bool destroyed[40] = {};
    for (auto& flag : destroyed)
    {
        // The flag is handed to the module, so its destruction can be seen after the floor has let
        // go of it.
        std::unique_ptr<ModuleModel> m = std::make_unique<WatchedModule> (flag);
        ASSERT_TRUE (floor.insertModule (0, -1, m));
    }
    // Removing column 0 forty times empties the floor, since the remaining modules move down after
    // each removal.
    for (int i = 0; i < 40; ++i)
        floor.removeModule (0, 0);
    EXPECT_TRUE (floor.getSlots().isTimerRunning());
    EXPECT_EQ (floor.getSlots().getTimerInterval(), ModuleSlots::deletionIntervalMs);
    EXPECT_EQ (floor.getSlots().getDeletionQueueSize(), 40);

    // A single call must empty the whole queue, not one entry, and then stop the timer because
    // nothing is left to wait for.
    floor.getSlots().timerCallback();
    for (bool flag : destroyed)
        EXPECT_TRUE (flag);
    EXPECT_EQ (floor.getSlots().getDeletionQueueSize(), 0);
    EXPECT_FALSE (floor.getSlots().isTimerRunning());
}

// A walk goes over the list published when it began. The first visit empties the floor, and the
// two modules still to come must remain alive for the visits that follow.
TEST (FloorModel, AReaderKeepsQueuedModulesUntilItLeaves)
{
    FloorModel floor;
    bool destroyed[3] = {};
    for (auto& flag : destroyed)
    {
        std::unique_ptr<ModuleModel> m = std::make_unique<WatchedModule> (flag);
        ASSERT_TRUE (floor.insertModule (0, -1, m));
    }
    int visited = 0;
    floor.forEachModuleInChain ([&] (ModuleModel&) {
        // The edits belong to the first visit; the later ones are merely counted.
        if (visited++ > 0)
            return;
        // Inside the walk: every module is taken off and the queue ticks.
        for (int i = 0; i < 3; ++i)
            floor.removeModule (0, 0);
        for (int tick = 0; tick < 3; ++tick)
            floor.getSlots().timerCallback();
        for (bool flag : destroyed)
            EXPECT_FALSE (flag);
    });
    // Three visits, although the floor itself has been empty since the first one.
    EXPECT_EQ (visited, 3);
    // With the walk over, one tick is enough to free all three.
    floor.getSlots().timerCallback();
    for (bool flag : destroyed)
        EXPECT_TRUE (flag);
}

// Covers the twelve ordered pairs of different floors. The removed module sits in the target's
// queue while the reader holds the source's list, so a check confined to the target's own readers
// would free it too early.
TEST (FloorModel, AModuleMovedToAnotherFloorWaitsForTheReadersOfBoth)
{
    // Floors 0 (main), 1 and 2 (the first container's lines), 3 (a line of
    // the second): a reader walks the source floor while the module is moved,
    // removed at its new place and the queues tick.
    for (int from = 0; from < 4; ++from)
        for (int to = 0; to < 4; ++to)
        {
            if (from == to)
                continue;
            FloorModel main;
            fill (main, { container, container });
            bool destroyed = false;
            std::unique_ptr<ModuleModel> m = std::make_unique<WatchedModule> (destroyed);
            // The insertion takes the module out of m, so its address is kept beforehand to
            // recognise it during the walk.
            auto* watched = m.get();
            ASSERT_TRUE (main.insertModule (from, 0, m));

            // Ticks the main floor and the lines alike: two containers make five floors, ids 0 to
            // 4.
            const auto tickAll = [&main] {
                for (int id = 0; id < main.getFloorNum(); ++id)
                    main.getFloor (id)->getSlots().timerCallback();
            };
            bool seen = false;
            main.forEachModuleInChain ([&] (ModuleModel& module) {
                // The walk started on the main floor also descends into container lines, which is
                // how it meets a module that starts on floor 1, 2 or 3. The flag keeps the edit
                // from running twice.
                if (&module != watched || seen)
                    return;
                seen = true;
                main.moveModule (from, 0, to, 0);
                // A failed ASSERT returns from this lambda alone, not from the test, so the checks
                // after the walk still run.
                ASSERT_EQ (main.getModule (to, 0), watched) << from << " to " << to;
                main.removeModule (to, 0);
                tickAll();
                tickAll();
                // Still in the snapshot this walk holds.
                EXPECT_FALSE (destroyed) << from << " to " << to;
                EXPECT_STREQ (module.getName(), "Watched");
            });
            EXPECT_TRUE (seen);
            tickAll();
            EXPECT_TRUE (destroyed) << from << " to " << to;
        }
}

// Opens two readers more than there are slots. The extra ones must still get the list at once, and
// it must stay protected for them too.
TEST (FloorModel, ReadersBeyondTheSlotsPinTheListInsteadOfSpinning)
{
    RealtimeModuleList list;
    BareTestModule held ("Held"), elsewhere ("Elsewhere");
    // A list may contain null entries, and they count towards its size, hence two modules below.
    std::vector<ModuleModel*> first { &held, nullptr };
    list.publish (first);

    // Held by pointer so that the scopes can be ended one at a time and in a chosen order.
    std::vector<std::unique_ptr<RealtimeModuleList::ReadScope>> readers;
    for (int i = 0; i < RealtimeModuleList::maxReaders + 2; ++i)
        readers.push_back (std::make_unique<RealtimeModuleList::ReadScope> (list));
    for (auto& r : readers)
        EXPECT_EQ (r->modules().size(), 2u);

    // A new list: the old one stays while the readers that hold it are
    // inside, and holds back only the modules it holds.
    const auto generation = list.publish ({});
    // isSafeToFree is static and is given no list, only a module and the generation of the
    // publication that dropped it. The answer depends on whether a reader still holds an older
    // list with that module in it.
    EXPECT_FALSE (RealtimeModuleList::isSafeToFree (&held, generation));
    EXPECT_TRUE (RealtimeModuleList::isSafeToFree (&elsewhere, generation));
    // The last scope opened goes first, one of the two beyond the slots. The others still hold the
    // old list, so the module stays blocked until they have all left.
    readers.pop_back();
    EXPECT_FALSE (RealtimeModuleList::isSafeToFree (&held, generation));
    readers.clear();
    EXPECT_TRUE (RealtimeModuleList::isSafeToFree (&held, generation));
}

// A null entry must not keep the timer running for ever: the tick drops it like any other and
// finds the queue empty.
TEST (FloorModel, NullQueueEntryStopsTheTimerAfterOneTick)
{
    FloorModel floor;
    fill (floor, { amp, drive, delay });
    floor.removeModule (0, 5);
    EXPECT_EQ (floorNames (floor), join ({ A, B, C }));
    EXPECT_EQ (floor.getSlots().getDeletionQueueSize(), 1);
    floor.getSlots().timerCallback();
    EXPECT_EQ (floor.getSlots().getDeletionQueueSize(), 0);
    EXPECT_FALSE (floor.getSlots().isTimerRunning());
}

TEST (FloorModel, ClearQueuesEveryModule)
{
    FloorModel floor;
    fill (floor, { amp, drive, delay });
    floor.clearModule (0);
    EXPECT_EQ (floor.getModuleNum(), 0);
    EXPECT_EQ (floor.getSlots().getDeletionQueueSize(), 3);
    EXPECT_TRUE (floor.getSlots().isTimerRunning());
}

// Id 0 is the main floor, followed by two ids for each container in column order. Containers at
// columns 1 and 3 therefore own ids 1, 2 and 3, 4, which makes five floors. Ids are positions, not
// identities: after an edit the same line may answer to another id, so code that outlives an edit
// should hold the pointer.
TEST (FloorModel, FloorsTableFollowsTheContainers)
{
    FloorModel main;
    fill (main, { amp, container, drive, container });
    auto* x = containerAt (main, 1);
    auto* y = containerAt (main, 3);
    ASSERT_NE (x, nullptr);
    ASSERT_NE (y, nullptr);
    ASSERT_EQ (main.getFloorNum(), 5);
    EXPECT_EQ (main.getFloor (1), x->getFloor (0));
    EXPECT_EQ (main.getFloor (2), x->getFloor (1));
    EXPECT_EQ (main.getFloor (3), y->getFloor (0));
    EXPECT_EQ (main.getFloor (4), y->getFloor (1));
    EXPECT_EQ (main.getFloor (5), nullptr);
    EXPECT_EQ (main.getFloor (-1), nullptr);

    // Edits addressed to a line's id reach that line.
    auto* inY = main.addModule (4, delay, nullptr);
    ASSERT_NE (inY, nullptr);
    EXPECT_EQ (inY->place().floorId, 4);
    EXPECT_EQ (y->getFloor (1)->getModule (0), inY);

    // Moving Y before X renumbers the lines, and their modules with them.
    main.moveModule (0, 3, 0, 1);
    EXPECT_EQ (main.getFloor (1), y->getFloor (0));
    EXPECT_EQ (main.getFloor (2), y->getFloor (1));
    EXPECT_EQ (main.getFloor (3), x->getFloor (0));
    // The module itself has not moved, but its line went from id 4 to id 2 when its container came
    // first.
    EXPECT_EQ (inY->place().floorId, 2);
    EXPECT_EQ (main.getModule (2, 0), inY);
}

// A move between floors passes the same module on: it leaves one chain, joins the other and takes
// over the id of its new floor.
TEST (FloorModel, CrossFloorMoves)
{
    FloorModel main;
    fill (main, { amp, container, drive });
    auto* box = containerAt (main, 1);
    auto* line1 = box->getFloor (0);

    main.moveModule (0, 2, 1, 0);
    EXPECT_EQ (floorNames (main), join ({ A, "Container" }));
    EXPECT_EQ (floorNames (*line1), B);
    EXPECT_EQ (line1->getModule (0)->place().floorId, 1);

    main.moveModule (1, 0, 0, 0);
    EXPECT_EQ (floorNames (main), join ({ B, A, "Container" }));
    EXPECT_EQ (line1->getModuleNum(), 0);

    // A position that does not exist moves nothing.
    main.moveModule (1, 3, 0, 0);
    main.moveModule (7, 0, 0, 0);
    EXPECT_EQ (floorNames (main), join ({ B, A, "Container" }));
}

// Containers nest one level deep at most. Adding, inserting, moving and replacing must each refuse
// a container on a line, and a refusal must leave both floors as they were.
TEST (FloorModel, ContainerLinesRefuseContainers)
{
    FloorModel main;
    fill (main, { container, amp, container });
    auto* box = containerAt (main, 0);

    EXPECT_EQ (main.addModule (1, FloorKinds::container, nullptr), nullptr);
    EXPECT_EQ (main.insertModule (2, 0, FloorKinds::container, nullptr), nullptr);
    EXPECT_EQ (box->getFloor (0)->getModuleNum(), 0);
    EXPECT_EQ (box->getFloor (1)->getModuleNum(), 0);

    // Moving a container into a line leaves everything where it was.
    main.moveModule (0, 2, 1, 0);
    EXPECT_EQ (floorNames (main), join ({ "Container", A, "Container" }));
    EXPECT_EQ (main.getFloorNum(), 5);

    std::unique_ptr<ModuleModel> loose = createNewModuleModel (FloorKinds::container);
    // The unique_ptr is passed by reference, and a refused insertion leaves the module with the
    // caller, so loose must not be null afterwards.
    EXPECT_FALSE (main.insertModule (1, 0, loose));
    EXPECT_NE (loose, nullptr);

    // Replacing a line module by a container is refused as well.
    main.addModule (1, drive, nullptr);
    // The refusal has to come before the old module is taken out; otherwise the line would end up
    // empty.
    EXPECT_EQ (main.replaceModule (1, 0, FloorKinds::container, nullptr), nullptr);
    EXPECT_EQ (floorNames (*box->getFloor (0)), B);
}

// A file may contain what an edit refuses. The inner container becomes a placeholder that keeps
// its element, so loading and saving does not lose the modules inside it.
TEST (FloorModel, ANestedContainerInAFileIsKeptAsAPlaceholder)
{
    const char* nested =
        "<FLOOR lineId=\"0\">"
        "<FILTER columnId=\"0\"><MODULEDESC name=\"Container\"/><MODULESTATE>"
        "<FLOOR lineId=\"0\">"
        "<FILTER columnId=\"0\"><MODULEDESC name=\"Container\"/><MODULESTATE>"
        "<FLOOR lineId=\"1\"><FILTER columnId=\"0\"><MODULEDESC name=\"Blues Overdrive\"/></FILTER></FLOOR>"
        "</MODULESTATE></FILTER>"
        "</FLOOR></MODULESTATE></FILTER>"
        "</FLOOR>";
    auto xml = juce::parseXML (juce::String (nested));
    ASSERT_NE (xml, nullptr);

    FloorModel main;
    main.setFilterState (xml.get(), nullptr);
    ASSERT_EQ (main.getModuleNum(), 1);
    auto* outer = containerAt (main, 0);
    ASSERT_NE (outer, nullptr);
    // One main floor and two lines: the inner container is a placeholder and adds no floors to the
    // table.
    EXPECT_EQ (main.getFloorNum(), 3);

    auto* line1 = outer->getFloor (0);
    ASSERT_EQ (line1->getModuleNum(), 1);
    auto* inner = dynamic_cast<ModuleFxNotAvailableModel*> (line1->getModule (0));
    ASSERT_NE (inner, nullptr);
    EXPECT_EQ (inner->getNotAvailableModuleName(), "Container");

    // The nested element is written back as it was read.
    auto written = main.getFilterState (0);
    // The root is the FLOOR element itself. The path goes through the outer container's FILTER and
    // MODULESTATE to its first line, whose first child is the nested element.
    auto* innerWritten = written->getChildByName ("FILTER")->getChildByName ("MODULESTATE")->getChildByName ("FLOOR")->getFirstChildElement();
    ASSERT_NE (innerWritten, nullptr);
    auto* innerRead = xml->getFirstChildElement()->getChildByName ("MODULESTATE")->getChildByName ("FLOOR")->getFirstChildElement();
    // With false the order of the attributes has to match as well.
    EXPECT_TRUE (innerWritten->isEquivalentTo (innerRead, false));
}

TEST (FloorModel, UnknownKindSurvivesWriteAndReadByteForByte)
{
    // Carries an extra attribute, escaped characters, unknown elements and nesting, the things a
    // reader that rebuilt the element from known fields would drop.
    const char* unknown =
        "<FILTER columnId=\"1\" extra=\"kept &amp; escaped\">"
        "<MODULEDESC name=\"Future Amp X\" descriptiveName=\"From a later version\" format=\"Effect\" "
        "category=\"Amp\" version=\"9.1.0\" availableInputs=\"2\" availableOutputs=\"2\"/>"
        "<MODULEINOUT numInputsUsed=\"2\" numOutputsUsed=\"2\"/>"
        "<MODULESTATE><Value property=\"Warp\" type=\"number\">0.12345</Value>"
        "<Text property=\"Path\" type=\"text\">a &lt;b&gt; c</Text><Unknown deep=\"1\"><Deeper/></Unknown></MODULESTATE>"
        "</FILTER>";
    auto floorXml = juce::parseXML ("<FLOOR lineId=\"0\"><FILTER><MODULEDESC name=\"Tessary Amp A\"/></FILTER>"
                                    + juce::String (unknown) + "</FLOOR>");
    ASSERT_NE (floorXml, nullptr);

    FloorModel first;
    first.setFilterState (floorXml.get(), nullptr);
    ASSERT_EQ (first.getModuleNum(), 2);
    auto* placeholder = dynamic_cast<ModuleFxNotAvailableModel*> (first.getModule (1));
    ASSERT_NE (placeholder, nullptr);
    EXPECT_EQ (placeholder->getNotAvailableModuleName(), "Future Amp X");
    EXPECT_EQ (placeholder->getInputsUsed(), 2);

    const auto format = juce::XmlElement::TextFormat().withoutHeader();
    const auto written = first.getFilterState (0)->toString (format);

    FloorModel second;
    // The parsed document is a temporary that is gone after this statement, while the next one
    // writes the state again. The placeholder therefore needs its own copy of the element.
    second.setFilterState (juce::parseXML (written).get(), nullptr);
    EXPECT_EQ (second.getFilterState (0)->toString (format), written);

    // The literal is parsed and printed in the same format before the comparison, so that
    // differences of layout do not count, only those of content.
    auto reparsed = juce::parseXML (juce::String (unknown));
    EXPECT_EQ (first.getFilterState (0)->getChildElement (1)->toString (format), reparsed->toString (format));
}

// The floor has not played yet, so it takes the new chain without a glide and the very first
// sample must already be silent.
TEST (FloorModel, PlaceholderOutputsSilence)
{
    FloorModel floor;
    auto* m = floor.addModule (0, 150, nullptr);
    m->setInputsUsed (2);
    float left[8], right[8];
    // Inputs other than zero, so that a placeholder passing its input through would be noticed.
    std::fill (left, left + 8, 0.5f);
    std::fill (right, right + 8, -0.5f);
    floor.processBlock (left, right, 8);
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ (left[i], 0.0f);
        EXPECT_EQ (right[i], 0.0f);
    }
    // A placeholder made without an element writes nothing.
    EXPECT_EQ (floor.getFilterState (0)->getNumChildElements(), 0);
}

// Saved columns are relative to what is already there: modules 0 and 1 of the source land at
// columns 1 and 2 behind the existing one.
TEST (FloorModel, SetFilterStateAppendsAfterExistingModules)
{
    FloorModel source;
    fill (source, { drive, delay });
    auto xml = source.getFilterState (0);

    FloorModel floor;
    fill (floor, { amp });
    floor.setFilterState (xml.get(), nullptr);
    EXPECT_EQ (floorNames (floor), join ({ A, B, C }));
}

// The identifier decides the kind, and an element of another kind is not applied. The drive's
// first parameter is set to 0 so that a value carried over to the amp would differ from the
// expected 1.
TEST (FloorModel, InsertWithAnotherKindsElementCreatesTheIdentifiersKind)
{
    FloorModel source;
    auto* drive0 = source.addModule (0, drive, nullptr);
    drive0->setParameter (0, 0.0f);
    drive0->setInputsUsed (2);
    auto filter = drive0->getFilterState();

    FloorModel floor;
    auto* m = floor.insertModule (0, 0, amp, filter.get(), nullptr);
    EXPECT_EQ (std::string (m->getName()), A);
    EXPECT_FLOAT_EQ (m->getParameter (0), 1.0f);
}

TEST (FloorModel, NewModulesTakeTheFloorsSettings)
{
    FloorModel floor;
    floor.setSampleRate (96000.0f);
    floor.setExpectedSampleFrame (256, true);
    floor.setBpm (90.0f);
    auto* m = floor.addModule (0, container, nullptr);
    EXPECT_EQ (m->getSampleRate(), 96000.0f);
    EXPECT_EQ (m->getExpectedSampleFrame(), 256);
    EXPECT_EQ (m->getBpm(), 90.0f);
    // Id 2 is the container's second line. The settings must have passed from the main floor
    // through the container to its lines for a module added there later to receive them.
    auto* inLine = floor.addModule (2, amp, nullptr);
    EXPECT_EQ (inLine->getSampleRate(), 96000.0f);
    EXPECT_EQ (inLine->getBpm(), 90.0f);
}

// Channel counts run along the chain from the floor's input, and the panner turns one channel into
// two. With one input the amp gives 1, the panner 2, the delay takes 2 and the floor ends with 2.
TEST (FloorModel, ChannelArrangement)
{
    {
        FloorModel main;
        fill (main, { amp, panner, delay });
        main.setInputsUsed (1);
        main.arrangeModelInputsOutputs();
        EXPECT_EQ (main.getModule (0)->getOutputsUsed(), 1);
        EXPECT_EQ (main.getModule (1)->getOutputsUsed(), 2);
        EXPECT_EQ (main.getModule (2)->getInputsUsed(), 2);
        EXPECT_EQ (main.getOutputsUsed(), 2);
    }

    struct Case
    {
        const char* what;
        float type;
        bool pannerInLine1;
        int containerOutputs, line2Inputs, line2Outputs;
    };
    const Case cases[] = {
        { "parallel, panner in line 2", 0.5f, false, 2, 1, 2 },
        { "series, panner in line 2", 0.0f, false, 2, 1, 2 },
        { "series, panner in line 1, line 2 empty", 0.0f, true, 2, 2, 2 },
        { "split, panner in line 1", 1.0f, true, 2, 1, 1 },
    };
    for (const auto& c : cases)
    {
        FloorModel main;
        fill (main, { container, amp });
        auto* box = containerAt (main, 0);
        box->setParameter (ModuleContainerModel::typeParameter, c.type);
        // The container stands at column 0, so its lines have ids 1 and 2.
        main.addModule (c.pannerInLine1 ? 1 : 2, panner, nullptr);
        main.setInputsUsed (1);
        main.arrangeModelInputsOutputs();
        EXPECT_EQ (box->getOutputsUsed(), c.containerOutputs) << c.what;
        EXPECT_EQ (box->getFloor (1)->getInputsUsed(), c.line2Inputs) << c.what;
        EXPECT_EQ (box->getFloor (1)->getOutputsUsed(), c.line2Outputs) << c.what;
        EXPECT_EQ (main.getModule (1)->getInputsUsed(), c.containerOutputs) << c.what;
    }

    // An empty floor hands its input count on as its output count.
    FloorModel empty;
    empty.setInputsUsed (2);
    empty.arrangeModelInputsOutputs();
    EXPECT_EQ (empty.getOutputsUsed(), 2);
}

// Without a container there is just floor 0. Calls that return a pointer answer an unknown id with
// null, and the others do nothing; a move to a missing floor must not take the module out of its
// source first.
TEST (FloorModel, StaleFloorIdsAndColumnsAreIgnored)
{
    FloorModel main;
    fill (main, { amp });
    EXPECT_EQ (main.addModule (3, drive, nullptr), nullptr);
    EXPECT_EQ (main.insertModule (-2, 0, drive, nullptr), nullptr);
    EXPECT_EQ (main.replaceModule (9, 0, drive, nullptr), nullptr);
    EXPECT_EQ (main.getModule (4, 0), nullptr);
    EXPECT_EQ (main.getModule (0, 3), nullptr);
    main.removeModule (5, 0);
    main.clearModule (5);
    main.moveModule (0, 0, 6, 0);
    EXPECT_EQ (floorNames (main), A);
}

// A walk that began before a module left the main floor for a container line
// still holds it in its list, so the line must not free it while that walk
// runs, however often its timer ticks.
TEST (FloorModel, ALineKeepsAModuleFromTheMainFloorWhileAnOlderMainListIsWalked)
{
    FloorModel floor;
    fill (floor, { container });
    bool destroyed = false;
    std::unique_ptr<ModuleModel> watched = std::make_unique<WatchedModule> (destroyed);
    const auto* module = watched.get();
    ASSERT_TRUE (floor.insertModule (0, -1, watched));

    bool edited = false, destroyedDuringWalk = false, walkedItAfterTheEdit = false;
    floor.forEachModuleInChain ([&] (ModuleModel& m) {
        // Meeting the module after it has been removed proves that this walk still uses the older
        // list; without that, the check on its lifetime would show nothing.
        if (&m == module && edited)
            walkedItAfterTheEdit = true;
        // The container is at column 0 and the watched module at column 1, so the edit happens
        // before the walk reaches the module.
        if (edited || ! m.isContainer())
            return;
        edited = true;
        floor.moveModule (0, 1, 1, 0);
        ASSERT_EQ (floor.getFloor (1)->getModuleNum(), 1);
        floor.removeModule (1, 0);
        // Only the line's queue is ticked, since the line is the one that now has to wait for a
        // reader of another floor.
        for (int tick = 0; tick < 4; ++tick)
            floor.getFloor (1)->getSlots().timerCallback();
        destroyedDuringWalk = destroyed;
    });
    EXPECT_TRUE (edited);
    EXPECT_FALSE (destroyedDuringWalk);
    EXPECT_TRUE (walkedItAfterTheEdit);

    floor.getFloor (1)->getSlots().timerCallback();
    EXPECT_TRUE (destroyed);
}

namespace
{
// A floor at 48 kHz in blocks of 64, of gains.
struct PlayingFloor
{
    static constexpr int block = 64;
    FloorModel floor;

    explicit PlayingFloor (std::initializer_list<float> gains)
    {
        floor.setSampleRate (48000.0f);
        floor.setExpectedSampleFrame (block, true);
        for (float g : gains)
            put (0, -1, g);
    }

    // Column -1 appends. The floor owns the module, and the returned pointer is valid until the
    // floor frees it. EXPECT is used because ASSERT cannot stand in a function that returns a
    // value.
    GainModule* put (int floorId, int column, float gain, bool* destroyed = nullptr)
    {
        std::unique_ptr<ModuleModel> m = std::make_unique<GainModule> (gain, destroyed);
        auto* raw = static_cast<GainModule*> (m.get());
        EXPECT_TRUE (floor.insertModule (floorId, column, m));
        return raw;
    }

    // The left output for an input of ones, in blocks.
    std::vector<float> run (int samples)
    {
        // Plays whole blocks, so the length is rounded up: run (100) plays two blocks and returns
        // 128 samples.
        std::vector<float> out;
        for (int done = 0; done < samples; done += block)
        {
            // Filled anew for each block, because processBlock writes its output over the input.
            std::vector<float> left (block, 1.0f), right (block, 1.0f);
            floor.processBlock (left.data(), right.data(), block);
            out.insert (out.end(), left.begin(), left.end());
        }
        return out;
    }
};

} // namespace

// The old chain (x2) glides to the dry input over the dip, its input dipping
// with it, the new one (x3) is taken at the next block start and glides back;
// the module taken out is freed only once the floor no longer plays it.
TEST (FloorModel, AChainEditDipsToTheInputAndTakesTheNewChainAtTheBottom)
{
    PlayingFloor f ({});
    bool destroyed = false;
    f.put (0, 0, 2.0f, &destroyed);
    // The floor has to be heard once before the edit; a floor that has not played would take the
    // new chain without a dip.
    ASSERT_EQ (f.run (PlayingFloor::block).back(), 2.0f);
    {
        // Holding the writers' lock makes the removal and the insertion one edit, so the floor
        // cannot take the empty chain in between.
        const auto edit = RealtimeModuleList::lockWriters();
        f.floor.removeModule (0, 0);
        f.put (0, 0, 3.0f);
    }
    const int dip = ValueGlide<float>::lengthAt (48000.0);
    // The bottom is reached inside a block; the new chain starts at the next.
    const int bottom = (dip + PlayingFloor::block - 1) / PlayingFloor::block * PlayingFloor::block;
    std::vector<float> out;
    // Long enough for the fall and the rise, with more than a full block left over at the new
    // gain.
    for (int b = 0; b < (bottom + dip) / PlayingFloor::block + 2; ++b)
    {
        const auto part = f.run (PlayingFloor::block);
        out.insert (out.end(), part.begin(), part.end());
        f.floor.getSlots().timerCallback();
        // Up to the bottom the blocks were played with the old chain, so the tick after each of
        // them must keep its module. The first block past it plays the new chain and releases the
        // old one.
        if ((int) out.size() <= bottom)
        {
            EXPECT_FALSE (destroyed) << "still played, block " << b;
        }
    }
    EXPECT_TRUE (destroyed);
    // With the chain's share g of a dry 1: g (k g) + (1 - g).
    for (int i = 0; i < (int) out.size(); ++i)
    {
        float expected = 3.0f;
        if (i < dip)
        {
            // The first sample has already taken one step, hence i + 1, and sample dip - 1 reaches
            // a share of 0. At a share of 0.75 the old chain gives 2 * 0.5625 + 0.25 = 1.375.
            const float g = 1.0f - (float) (i + 1) / (float) dip;
            expected = 2.0f * g * g + (1.0f - g);
        }
        else if (i < bottom)
            expected = 1.0f;
        else if (i < bottom + dip)
        {
            // The rise counts from the block start at bottom, not from the end of the dip; in
            // between the floor plays the dry input alone.
            const float g = (float) (i - bottom + 1) / (float) dip;
            expected = 3.0f * g * g + (1.0f - g);
        }
        // The glide's own rounding, squared and scaled by the chain.
        ASSERT_NEAR (out[(size_t) i], expected, 6e-5f) << "sample " << i;
    }
    // Exact on purpose: once the glide is over, no remainder of it may colour the output.
    EXPECT_EQ (out.back(), 3.0f);
}

// Not heard, the floor takes an edit at once: before its first block, in a
// block it is not played (off, bypassed), after a preparation.
TEST (FloorModel, AFloorNotHeardTakesAnEditAtOnce)
{
    struct Case
    {
        const char* what;
        bool playFirst;
        std::function<void (FloorModel&)> unheard;
    };
    const Case cases[] = {
        { "never played", false, [] (FloorModel&) {} },
        { "a block not heard", true, [] (FloorModel& f) { f.passUnheard(); } },
        { "prepared again", true, [] (FloorModel& f) { f.settle(); } },
    };
    for (const auto& c : cases)
    {
        FloorModel floor;
        floor.setSampleRate (48000.0f);
        floor.setExpectedSampleFrame (64, true);
        std::unique_ptr<ModuleModel> two = std::make_unique<GainModule> (2.0f);
        floor.insertModule (0, 0, two);
        std::vector<float> left (64, 1.0f), right (64, 1.0f);
        // For the cases that play first, the floor is then sounding, and the insertion below would
        // normally begin a dip. The unheard step has to cancel that.
        if (c.playFirst)
            floor.processBlock (left.data(), right.data(), 64);
        std::unique_ptr<ModuleModel> three = std::make_unique<GainModule> (3.0f);
        floor.insertModule (0, 0, three);
        c.unheard (floor);
        // The earlier block left its output in the buffer, so the ones have to be restored. Only
        // the left channel is checked.
        std::fill (left.begin(), left.end(), 1.0f);
        floor.processBlock (left.data(), right.data(), 64);
        // The first sample already has both gains, 2 * 3; a glide would begin near the old value
        // 2.
        EXPECT_EQ (left.front(), 6.0f) << c.what;
        EXPECT_TRUE (playsItsList (floor)) << c.what;
    }
}

// While a writer is inside an edit, the floor plays the chain it has: it
// never dips into a chain half made.
TEST (FloorModel, AnEditInProgressKeepsTheOldChainPlaying)
{
    PlayingFloor f ({ 2.0f });
    ASSERT_EQ (f.run (PlayingFloor::block).back(), 2.0f);
    {
        const auto edit = RealtimeModuleList::lockWriters();
        f.put (0, -1, 3.0f);
        // The new module is already inserted, but the lock is still held: 32 blocks in a row must
        // go on with the gain of 2 alone.
        for (float v : f.run (2048))
            ASSERT_EQ (v, 2.0f);
    }
    // After the lock is released, 2048 samples leave room for the dip and the rise, and the last
    // one shows 2 * 3.
    EXPECT_EQ (f.run (2048).back(), 6.0f);
}

// A module moved between lines is in two published lists for a while: it is
// played by one line at a time, and two lines that wait for each other's
// modules both get there. Line 2 began a dip of its own two blocks earlier,
// so it reaches its bottom first.
TEST (FloorModel, AModuleMovedBetweenLinesIsNeverPlayedTwiceInABlock)
{
    PlayingFloor f ({});
    f.floor.addModule (0, container, nullptr);
    auto* a = f.put (1, -1, 0.5f);
    auto* b = f.put (2, -1, 4.0f);
    f.run (PlayingFloor::block);
    f.put (2, 0, 1.0f);
    f.run (2 * PlayingFloor::block);

    {
        const auto edit = RealtimeModuleList::lockWriters();
        f.floor.moveModule (1, 0, 2, 2);
        f.floor.moveModule (2, 1, 1, 0);
    }
    for (int block = 0; block < 40; ++block)
    {
        const int aBefore = a->blocks, bBefore = b->blocks;
        f.run (PlayingFloor::block);
        // At most one, not exactly one: a module may rest for some blocks while its new line waits
        // to take it.
        EXPECT_LE (a->blocks - aBefore, 1) << block;
        EXPECT_LE (b->blocks - bBefore, 1) << block;
    }
    EXPECT_EQ (f.floor.getFloor (1)->getModule (0), b);
    EXPECT_EQ (f.floor.getFloor (2)->getModule (1), a);
    for (int id = 0; id < 3; ++id)
        EXPECT_TRUE (playsItsList (*f.floor.getFloor (id))) << id;
    // In series the gains multiply wherever they stand.
    EXPECT_EQ (f.run (PlayingFloor::block).back(), 2.0f);
}

// A container freed frees what its lines own: their modules and the ones they
// queued. A module moved into a line may still be played (or walked) by the
// floor it came from, which took its list before the container came: the
// container waits for it too.
TEST (FloorModel, AContainerWaitsForTheFloorsThatStillPlayAModuleOfItsLines)
{
    struct Case
    {
        const char* what;
        int from;           // the floor the module leaves: 0, or line 1 of a first container
        bool queuedByLine;  // removed from the line before the container goes
        bool walked;        // held by a walk rather than by the audio side
    };
    const Case cases[] = {
        { "main floor plays it late", 0, false, false },
        { "main floor plays it late, queued by the line", 0, true, false },
        { "another container's line plays it late", 1, false, false },
        { "a walk holds it", 0, false, true },
    };
    for (const auto& c : cases)
    {
        PlayingFloor f ({});
        if (c.from == 1)
            f.floor.addModule (0, container, nullptr);
        bool destroyed = false;
        auto* moved = f.put (c.from, 0, 2.0f, &destroyed);
        // One block makes the floor take its list, so that the audio side really holds the module
        // when the edit comes.
        f.run (PlayingFloor::block);
        ASSERT_TRUE (playsItsList (*f.floor.getFloor (c.from))) << c.what;

        const auto editAndTick = [&] {
            auto* box = f.floor.addModule (0, container, nullptr);
            // Asked for rather than assumed: the new container's first line has id 1 when it is
            // the only container and id 3 when another precedes it.
            const int line = box->getFloor (0)->getFloorId();
            f.floor.moveModule (c.from, 0, line, 0);
            ASSERT_EQ (f.floor.getModule (line, 0), moved) << c.what;
            if (c.queuedByLine)
                f.floor.removeModule (line, 0);
            // The container's column depends on the case: when the module leaves the main floor,
            // the container moves down to column 0. It is the last one either way.
            ASSERT_EQ (f.floor.getModule (0, f.floor.getModuleNum() - 1), box) << c.what;
            f.floor.removeModule (0, f.floor.getModuleNum() - 1);
            // Several rounds without an audio block in between: time passing must not free the
            // container, only the end of the use of its module.
            for (int tick = 0; tick < 3; ++tick)
                for (int id = 0; id < f.floor.getFloorNum(); ++id)
                    f.floor.getFloor (id)->getSlots().timerCallback();
        };
        if (c.walked)
        {
            bool walking = false;
            f.floor.forEachModuleInChain ([&] (ModuleModel& m) {
                // The walk may meet the module again, and the edit must not run a second time.
                if (&m != moved || walking)
                    return;
                walking = true;
                editAndTick();
                EXPECT_FALSE (destroyed) << c.what;
            });
            EXPECT_TRUE (walking) << c.what;
        }
        else
        {
            // No block has run since: the floor the module left still plays it.
            editAndTick();
            EXPECT_FALSE (destroyed) << c.what;
            if (destroyed)
                continue; // playing on would touch the freed module
        }
        // Playing on lets the floors dip and take their new lists, and the ticks then free the
        // container along with the module. The loop ends at the destruction or after 40 blocks, so
        // a module that is never released fails the test instead of hanging it.
        for (int b = 0; b < 40 && ! destroyed; ++b)
        {
            f.run (PlayingFloor::block);
            for (int id = 0; id < f.floor.getFloorNum(); ++id)
                f.floor.getFloor (id)->getSlots().timerCallback();
        }
        EXPECT_TRUE (destroyed) << c.what;
    }
}
