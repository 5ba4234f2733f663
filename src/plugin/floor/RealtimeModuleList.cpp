#include "plugin/floor/RealtimeModuleList.h"

#include <algorithm>

namespace
{
// Every list of the process, the shared generation count and the writers' lock.
struct Domain
{
    std::recursive_mutex writers;
    std::vector<RealtimeModuleList*> lists;
    std::uint64_t generation = 0;
};

Domain& domain()
{
    static Domain d;
    return d;
}
} // namespace

RealtimeModuleList::WriteLock RealtimeModuleList::lockWriters()
{
    return WriteLock (domain().writers);
}

RealtimeModuleList::RealtimeModuleList()
{
    const auto lock = lockWriters();
    current = std::make_unique<Snapshot>();
    current->generation = generation = ++domain().generation;
    published.store (current.get(), std::memory_order_seq_cst);
    domain().lists.push_back (this);
}

RealtimeModuleList::~RealtimeModuleList()
{
    const auto lock = lockWriters();
    auto& lists = domain().lists;
    lists.erase (std::remove (lists.begin(), lists.end(), this), lists.end());
}

std::uint64_t RealtimeModuleList::publish (std::vector<ModuleModel*> modules)
{
    const auto lock = lockWriters();
    auto next = std::make_unique<Snapshot>();
    next->modules = std::move (modules);
    next->generation = generation = ++domain().generation;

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
    const auto lock = lockWriters();
    // A pinning reader may hold any replaced snapshot it found published.
    if (pinningReaders.load (std::memory_order_seq_cst) > 0)
        return;
    retired.erase (std::remove_if (retired.begin(), retired.end(),
                                   [this] (const std::unique_ptr<Snapshot>& s) { return ! isHazard (s.get()); }),
                   retired.end());
}

bool RealtimeModuleList::holdsRetiredBefore (std::uint64_t g)
{
    collect();
    return std::any_of (retired.begin(), retired.end(),
                        [g] (const std::unique_ptr<Snapshot>& s) { return s->generation < g; });
}

bool RealtimeModuleList::isSafeToFree (std::uint64_t removedAtGeneration)
{
    const auto lock = lockWriters();
    for (auto* list : domain().lists)
        if (list->holdsRetiredBefore (removedAtGeneration))
            return false;
    return true;
}

std::uint64_t RealtimeModuleList::nextGeneration()
{
    const auto lock = lockWriters();
    return domain().generation + 1;
}

RealtimeModuleList::ReadScope::ReadScope (RealtimeModuleList& l) : list (l), slot (nullptr)
{
    for (auto& s : list.readers)
        if (! s.claimed.load (std::memory_order_relaxed) && ! s.claimed.exchange (true, std::memory_order_acquire))
        {
            slot = &s;
            break;
        }

    if (slot == nullptr)
    {
        // No slot left: pin every replaced snapshot. A writer that checked the
        // pin count before this increment had already replaced the snapshots
        // it frees, so the load below cannot return one of them.
        list.pinningReaders.fetch_add (1, std::memory_order_seq_cst);
        snapshot = list.published.load (std::memory_order_seq_cst);
        return;
    }

    const Snapshot* s = list.published.load (std::memory_order_seq_cst);
    for (;;)
    {
        slot->hazard.store (s, std::memory_order_seq_cst);
        const Snapshot* again = list.published.load (std::memory_order_seq_cst);
        if (again == s)
            break;
        s = again;
    }
    snapshot = s;
}

RealtimeModuleList::ReadScope::~ReadScope()
{
    if (slot == nullptr)
    {
        list.pinningReaders.fetch_sub (1, std::memory_order_seq_cst);
        return;
    }
    slot->hazard.store (nullptr, std::memory_order_seq_cst);
    slot->claimed.store (false, std::memory_order_release);
}
