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
//
// The audio side (the audio thread, or a preparation standing in for it
// while no block runs) plays one snapshot of the list, which no writer frees,
// and takes a newer one only when it asks (takeNewest), so that the floor
// can fade around a change of its chain. It takes only lists that no writer
// is still editing (an edit is whole once its outermost lock is released),
// and claims the modules it plays: a module moved between floors is in two
// published lists for a while, and no list takes one whose module another
// list still plays. A list's channel counts travel with it: the audio side
// takes them with its modules.
class RealtimeModuleList
{
public:
    RealtimeModuleList();
    ~RealtimeModuleList();

    RealtimeModuleList (const RealtimeModuleList&) = delete;
    RealtimeModuleList& operator= (const RealtimeModuleList&) = delete;

    // The lock every writer of any floor holds (recursive: edits nest). Held
    // by the host's state calls too, so a state never sees a floor mid-edit.
    // While any writer holds it, the audio side takes no new list.
    class WriteLock
    {
    public:
        WriteLock();
        ~WriteLock();
        WriteLock (const WriteLock&) = delete;
        WriteLock& operator= (const WriteLock&) = delete;
        void unlock();

    private:
        bool owns = true;
    };
    static WriteLock lockWriters();

    // The channel counts a list is played with: each module's inputs, and
    // the floor's inputs and outputs.
    struct Channels
    {
        std::vector<int> moduleInputs;
        int inputs = 1, outputs = 1;

        bool operator== (const Channels&) const = default;
    };

    // Writer: makes `modules`, played with `channels`, the list readers walk
    // from now on (unless it is the list they walk already), and returns the
    // generation of that list. A module without an input count given plays
    // with one.
    std::uint64_t publish (std::vector<ModuleModel*> modules, Channels channels);
    std::uint64_t publish (std::vector<ModuleModel*> modules);

    // Writer: the generation of the list published last, and its channels.
    std::uint64_t currentGeneration() const { return generation; }
    const Channels& currentChannels() const { return current->channels; }

    // Writer: frees replaced lists that no reader can reach any more.
    void collect();

    // Writer: true once no list of any floor but those `inside`, older than
    // `removedAtGeneration` and holding one of `held`, can still be walked or
    // played. A module taken out of every list by then may be freed with all
    // it owns: `held` is the module and what it frees with it (a container's
    // lines' modules, queued ones too: each may have come from another floor
    // that still plays it late), `inside` the lists of those lines, which
    // nothing reaches but through the module.
    static bool isSafeToFree (const std::vector<const ModuleModel*>& held,
                              const std::vector<const RealtimeModuleList*>& inside, std::uint64_t removedAtGeneration);
    // The same for a module that owns no list.
    static bool isSafeToFree (const ModuleModel* module, std::uint64_t removedAtGeneration)
    {
        return isSafeToFree ({ module }, {}, removedAtGeneration);
    }

    // Writer: the generation the next publish of any list would get; a module
    // that leaves every list is safe once no list older than this remains.
    static std::uint64_t nextGeneration();

    struct Snapshot
    {
        std::vector<ModuleModel*> modules;
        Channels channels;
        std::uint64_t generation = 0;
    };

    struct ReaderSlot
    {
        std::atomic<bool> claimed { false };
        std::atomic<const Snapshot*> hazard { nullptr };
    };

    static constexpr int maxReaders = 4;

    // Audio side: the modules of the list played, and its channels.
    const std::vector<ModuleModel*>& playedModules() const { return played->modules; }
    const Channels& playedChannels() const { return played->channels; }
    // Audio side: a newer list waits, and no writer is inside an edit.
    bool hasNewerList() const;
    // Audio side: whether the modules of the list played are claimed by it,
    // so that it may be played (false while a take waits for another list).
    bool holdsPlayed() const { return holds; }
    // Audio side: a mark of the writers' edits as they stand now. Takes given
    // one ticket all see the lists of one moment: once a writer has been in
    // since, none succeeds.
    static std::uint64_t editTicket();
    // Audio side: plays the newest list from now on and returns true. While
    // a writer is inside an edit, or has been since the ticket, nothing
    // changes; while another list still plays one of the newest list's
    // modules, this list lets go of its own and holds nothing until a take
    // succeeds.
    bool takeNewest (std::uint64_t ticket);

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
    bool holdsRetiredBefore (const std::vector<const ModuleModel*>& held, std::uint64_t g);
    void releaseClaims (const Snapshot& s);

    std::atomic<const Snapshot*> published { nullptr };
    // The audio side's snapshot, and the one it keeps while taking another:
    // writers free neither.
    std::atomic<const Snapshot*> playing { nullptr };
    std::atomic<const Snapshot*> keeping { nullptr };
    // Audio side.
    const Snapshot* played = nullptr;
    bool holds = true;
    std::array<ReaderSlot, maxReaders> readers;
    // Readers beyond the slots: while any is inside, nothing replaced is freed.
    std::atomic<int> pinningReaders { 0 };
    std::unique_ptr<Snapshot> current;
    std::deque<std::unique_ptr<Snapshot>> retired;
    std::uint64_t generation = 0;
};
