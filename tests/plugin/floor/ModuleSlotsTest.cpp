#include "support/plugin/FloorTestSupport.h"

#include "plugin/floor/ModuleSlots.h"

#include <gtest/gtest.h>

#include <vector>

namespace slots_test
{
std::vector<ModuleModel*> walked (ModuleSlots& slots)
{
    RealtimeModuleList::ReadScope scope (slots.readers());
    return scope.modules();
}

// The audio thread walks the published list only: an edit of the array is
// not seen until it is published, and a retired module leaves the list
// before it is queued.
TEST (ModuleSlots, ReadersSeeEditsOnlyOncePublished)
{
    bool destroyed[2] = {};
    ModuleSlots slots;
    for (auto& flag : destroyed)
        slots.put (-1, std::make_unique<WatchedModule> (flag));
    auto* first = slots.get (0);
    auto* second = slots.get (1);
    EXPECT_TRUE (walked (slots).empty());

    slots.publish();
    EXPECT_EQ (walked (slots), (std::vector<ModuleModel*> { first, second }));

    auto taken = slots.take (0);
    EXPECT_EQ (taken.get(), first);
    EXPECT_EQ (walked (slots), (std::vector<ModuleModel*> { first, second }));

    std::vector<std::unique_ptr<ModuleModel>> removed;
    removed.push_back (std::move (taken));
    slots.retire (std::move (removed));
    EXPECT_EQ (walked (slots), (std::vector<ModuleModel*> { second }));
    EXPECT_EQ (slots.getDeletionQueueSize(), 1);
    EXPECT_FALSE (destroyed[0]);

    slots.timerCallback();
    EXPECT_TRUE (destroyed[0]);
    EXPECT_FALSE (destroyed[1]);
}

// A floor removed with modules still queued (a session closed within the
// 300 ms of a removal) frees them with the ones it holds.
TEST (ModuleSlots, DestructionFreesOwnedAndQueuedModules)
{
    bool destroyed[3] = {};
    {
        ModuleSlots slots;
        for (auto& flag : destroyed)
            slots.put (-1, std::make_unique<WatchedModule> (flag));
        slots.publish();
        std::vector<std::unique_ptr<ModuleModel>> removed;
        removed.push_back (slots.take (1));
        slots.retire (std::move (removed));
        ASSERT_EQ (slots.getDeletionQueueSize(), 1);
        ASSERT_EQ (slots.size(), 2);
        for (bool flag : destroyed)
            ASSERT_FALSE (flag);
    }
    for (bool flag : destroyed)
        EXPECT_TRUE (flag);
}
} // namespace slots_test
