#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class ModuleModel;

// How a floor's module array is shared with the audio thread.
//
// The message thread owns the modules and edits its own array freely. After
// each edit it publishes an immutable copy of the pointers (a snapshot) with
// one atomic store; a reader walks whichever snapshot it found when it began,
// so it never sees an array that is growing or moving.
//
// A reader announces the snapshot it walks in a hazard slot: it stores the
// pointer, then checks that it is still the published one, and only then reads
// it. The message thread frees a replaced snapshot only while no slot points
// at it, and deletes a removed module only after every snapshot older than its
// removal is freed. Readers never lock, wait or allocate.
//
// A few readers may overlap (the audio thread, and a tempo change arriving on
// another thread); each claims its own slot.
class RealtimeModuleList
{
public:
    RealtimeModuleList();
    ~RealtimeModuleList();

    RealtimeModuleList (const RealtimeModuleList&) = delete;
    RealtimeModuleList& operator= (const RealtimeModuleList&) = delete;

    // Message thread: makes `modules` the list readers walk from now on, and
    // returns the generation of that list.
    std::uint64_t publish (std::vector<ModuleModel*> modules);

    // Message thread: the generation of the list published last.
    std::uint64_t currentGeneration() const { return generation; }

    // Message thread: frees replaced lists that no reader can reach any more.
    void collect();

    // Message thread: true once no list older than `removedAtGeneration` can
    // still be walked, so a module taken out of the list of that generation
    // may be freed.
    bool isSafeToFree (std::uint64_t removedAtGeneration);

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
        ReaderSlot& slot;
        const Snapshot* snapshot;
    };

private:
    static constexpr int maxReaders = 4;

    bool isHazard (const Snapshot* s) const;

    std::atomic<const Snapshot*> published { nullptr };
    std::array<ReaderSlot, maxReaders> readers;
    std::unique_ptr<Snapshot> current;
    std::deque<std::unique_ptr<Snapshot>> retired;
    std::uint64_t generation = 0;
};
