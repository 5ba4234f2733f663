#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

class ModuleModel;

// How a floor's module array is shared with the audio thread.
//
// The writer owns the modules and edits its own array freely. After each edit
// it publishes an immutable copy of the pointers (a snapshot) with one atomic
// store; a reader walks whichever snapshot it found when it began, so it never
// sees an array that is growing or moving.
//
// A reader announces the snapshot it walks in a hazard slot: it stores the
// pointer, then checks that it is still the published one, and only then reads
// it. The writer frees a replaced snapshot only while no slot points at it.
// When every slot is taken, an extra reader pins all of the list's replaced
// snapshots instead, so any number of readers is safe. Readers never lock,
// wait or allocate.
//
// Every list of the process belongs to one domain: generations count across
// all lists, and a module removed at generation g is freed only once no list
// keeps a replaced snapshot older than g. A module moved from one floor to
// another and removed there therefore waits for the readers of every floor
// that held it.
//
// Writers (publish, collect, isSafeToFree, and every edit of a floor) are
// serialised by one recursive lock, lockWriters(), that no reader takes: the
// audio thread never touches it.
class RealtimeModuleList
{
public:
    RealtimeModuleList();
    ~RealtimeModuleList();

    RealtimeModuleList (const RealtimeModuleList&) = delete;
    RealtimeModuleList& operator= (const RealtimeModuleList&) = delete;

    using WriteLock = std::unique_lock<std::recursive_mutex>;
    // The lock every writer of any floor holds (recursive: edits nest). Held
    // by the host's state calls too, so a state never sees a floor mid-edit.
    static WriteLock lockWriters();

    // Writer: makes `modules` the list readers walk from now on, and returns
    // the generation of that list.
    std::uint64_t publish (std::vector<ModuleModel*> modules);

    // Writer: the generation of the list published last.
    std::uint64_t currentGeneration() const { return generation; }

    // Writer: frees replaced lists that no reader can reach any more.
    void collect();

    // Writer: true once no list of any floor older than `removedAtGeneration`
    // can still be walked, so a module taken out of every list by then may be
    // freed.
    static bool isSafeToFree (std::uint64_t removedAtGeneration);

    // Writer: the generation the next publish of any list would get; a module
    // that leaves every list is safe once no list older than this remains.
    static std::uint64_t nextGeneration();

    struct Snapshot
    {
        std::vector<ModuleModel*> modules;
        std::uint64_t generation = 0;
    };

    struct ReaderSlot
    {
        std::atomic<bool> claimed { false };
        std::atomic<const Snapshot*> hazard { nullptr };
    };

    static constexpr int maxReaders = 4;

    // Any thread: holds the current snapshot while in scope.
    class ReadScope
    {
    public:
        explicit ReadScope (RealtimeModuleList& list);
        ~ReadScope();
        ReadScope (const ReadScope&) = delete;
        ReadScope& operator= (const ReadScope&) = delete;

        const std::vector<ModuleModel*>& modules() const { return snapshot->modules; }

    private:
        RealtimeModuleList& list;
        ReaderSlot* slot;
        const Snapshot* snapshot;
    };

private:
    bool isHazard (const Snapshot* s) const;
    bool holdsRetiredBefore (std::uint64_t g);

    std::atomic<const Snapshot*> published { nullptr };
    std::array<ReaderSlot, maxReaders> readers;
    // Readers beyond the slots: while any is inside, nothing replaced is freed.
    std::atomic<int> pinningReaders { 0 };
    std::unique_ptr<Snapshot> current;
    std::deque<std::unique_ptr<Snapshot>> retired;
    std::uint64_t generation = 0;
};
