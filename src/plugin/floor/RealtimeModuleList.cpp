#include "plugin/floor/RealtimeModuleList.h"

#include <algorithm>

RealtimeModuleList::RealtimeModuleList()
{
    current = std::make_unique<Snapshot>();
    published.store (current.get(), std::memory_order_seq_cst);
}

RealtimeModuleList::~RealtimeModuleList() = default;

std::uint64_t RealtimeModuleList::publish (std::vector<ModuleModel*> modules)
{
    auto next = std::make_unique<Snapshot>();
    next->modules = std::move (modules);
    next->generation = ++generation;

    published.store (next.get(), std::memory_order_seq_cst);
    retired.push_back (std::move (current));
    current = std::move (next);
    collect();
    return generation;
}

bool RealtimeModuleList::isHazard (const Snapshot* s) const
{
    // seq_cst pairs with the reader's store-then-recheck: a reader that
    // validated a retired snapshot is seen here.
    return std::any_of (readers.begin(), readers.end(),
                        [s] (const ReaderSlot& r) { return r.hazard.load (std::memory_order_seq_cst) == s; });
}

void RealtimeModuleList::collect()
{
    retired.erase (std::remove_if (retired.begin(), retired.end(),
                                   [this] (const std::unique_ptr<Snapshot>& s) { return ! isHazard (s.get()); }),
                   retired.end());
}

bool RealtimeModuleList::isSafeToFree (std::uint64_t removedAtGeneration)
{
    collect();
    return std::none_of (retired.begin(), retired.end(), [removedAtGeneration] (const std::unique_ptr<Snapshot>& s) {
        return s->generation < removedAtGeneration;
    });
}

namespace
{
template <typename Slots>
auto& claimSlot (Slots& slots)
{
    // More simultaneous readers than slots does not happen in this program;
    // should it, the extra reader waits for a slot rather than share one.
    for (;;)
        for (auto& slot : slots)
            if (! slot.claimed.load (std::memory_order_relaxed) && ! slot.claimed.exchange (true, std::memory_order_acquire))
                return slot;
}
} // namespace

RealtimeModuleList::ReadScope::ReadScope (RealtimeModuleList& list)
    : slot (claimSlot (list.readers))
{
    const Snapshot* s = list.published.load (std::memory_order_seq_cst);
    for (;;)
    {
        slot.hazard.store (s, std::memory_order_seq_cst);
        const Snapshot* again = list.published.load (std::memory_order_seq_cst);
        if (again == s)
            break;
        s = again;
    }
    snapshot = s;
}

RealtimeModuleList::ReadScope::~ReadScope()
{
    slot.hazard.store (nullptr, std::memory_order_seq_cst);
    slot.claimed.store (false, std::memory_order_release);
}
