#include "plugin/floor/RealtimeModuleList.h"

#include "plugin/floor/ModuleModel.h"

#include <algorithm>

namespace
{
// Every list of the process, the shared generation count and the writers' lock.
struct Domain
{
    std::recursive_mutex writers;
    // The writers' nesting (under the lock), and a count that is odd while
    // a writer is inside: the audio side takes no list then.
    int depth = 0;
    std::atomic<std::uint64_t> editSequence { 0 };
    std::vector<RealtimeModuleList*> lists;
    std::uint64_t generation = 0;
};

Domain& domain()
{
    static Domain d;
    return d;
}
} // namespace

RealtimeModuleList::WriteLock::WriteLock()
{
    auto& d = domain();
    d.writers.lock();
    if (d.depth++ == 0)
        d.editSequence.fetch_add (1, std::memory_order_seq_cst);
}

RealtimeModuleList::WriteLock::~WriteLock()
{
    unlock();
}

void RealtimeModuleList::WriteLock::unlock()
{
    if (! owns)
        return;
    owns = false;
    auto& d = domain();
    if (--d.depth == 0)
        d.editSequence.fetch_add (1, std::memory_order_seq_cst);
    d.writers.unlock();
}

RealtimeModuleList::WriteLock RealtimeModuleList::lockWriters()
{
    return WriteLock();
}

RealtimeModuleList::RealtimeModuleList()
{
    const auto lock = lockWriters();
    current = std::make_unique<Snapshot>();
    current->generation = generation = ++domain().generation;
    published.store (current.get(), std::memory_order_seq_cst);
    played = current.get();
    playing.store (played, std::memory_order_seq_cst);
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
    return publish (std::move (modules), Channels {});
}

std::uint64_t RealtimeModuleList::publish (std::vector<ModuleModel*> modules, Channels channels)
{
    const auto lock = lockWriters();
    channels.moduleInputs.resize (modules.size(), 1);
    // The same list again is no change: the audio side would fade for nothing.
    if (modules == current->modules && channels == current->channels)
        return generation;
    auto next = std::make_unique<Snapshot>();
    next->modules = std::move (modules);
    next->channels = std::move (channels);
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
    // validated a retired snapshot is seen here, and so is the audio side's.
    return playing.load (std::memory_order_seq_cst) == s || keeping.load (std::memory_order_seq_cst) == s
           || std::any_of (readers.begin(), readers.end(),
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

bool RealtimeModuleList::holdsRetiredBefore (const std::vector<const ModuleModel*>& held, std::uint64_t g)
{
    collect();
    // Only a list that holds the module keeps it: a list the audio side
    // plays late holds back what it plays, not every module removed since.
    return std::any_of (retired.begin(), retired.end(), [&held, g] (const std::unique_ptr<Snapshot>& s) {
        return s->generation < g && std::find_first_of (s->modules.begin(), s->modules.end(), held.begin(), held.end())
                                        != s->modules.end();
    });
}

bool RealtimeModuleList::isSafeToFree (const std::vector<const ModuleModel*>& held,
                                       const std::vector<const RealtimeModuleList*>& inside,
                                       std::uint64_t removedAtGeneration)
{
    const auto lock = lockWriters();
    for (auto* list : domain().lists)
        if (std::find (inside.begin(), inside.end(), list) == inside.end()
            && list->holdsRetiredBefore (held, removedAtGeneration))
            return false;
    return true;
}

bool RealtimeModuleList::hasNewerList() const
{
    return published.load (std::memory_order_seq_cst) != played
           && (domain().editSequence.load (std::memory_order_seq_cst) & 1) == 0;
}

void RealtimeModuleList::releaseClaims (const Snapshot& s)
{
    for (auto* module : s.modules)
    {
        const void* mine = this;
        module->playingClaim().compare_exchange_strong (mine, nullptr, std::memory_order_relaxed);
    }
}

std::uint64_t RealtimeModuleList::editTicket()
{
    return domain().editSequence.load (std::memory_order_seq_cst);
}

bool RealtimeModuleList::takeNewest (std::uint64_t before)
{
    auto& sequence = domain().editSequence;
    if ((before & 1) != 0 || sequence.load (std::memory_order_seq_cst) != before)
        return false;

    // The played snapshot stays protected (keeping) until the new one is.
    keeping.store (played, std::memory_order_seq_cst);
    const Snapshot* s = published.load (std::memory_order_seq_cst);
    for (;;)
    {
        playing.store (s, std::memory_order_seq_cst);
        const Snapshot* again = published.load (std::memory_order_seq_cst);
        if (again == s)
            break;
        s = again;
    }

    bool taken = sequence.load (std::memory_order_seq_cst) == before;
    if (taken)
        for (auto* module : s->modules)
        {
            const void* claim = module->playingClaim().load (std::memory_order_relaxed);
            if (claim != nullptr && claim != this)
            {
                // Let go of everything, so two lists that wait for each
                // other's modules never both wait.
                releaseClaims (*played);
                holds = false;
                taken = false;
                break;
            }
        }

    if (taken)
    {
        releaseClaims (*played);
        for (auto* module : s->modules)
            module->playingClaim().store (this, std::memory_order_relaxed);
        played = s;
        holds = true;
    }
    else
    {
        playing.store (played, std::memory_order_seq_cst);
    }
    keeping.store (nullptr, std::memory_order_seq_cst);
    return taken;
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
