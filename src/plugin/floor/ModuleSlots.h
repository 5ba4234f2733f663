#pragma once

#include "plugin/floor/RealtimeModuleList.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class ModuleModel;

// A floor's modules: the owning array in column order, the snapshots of it
// that the audio thread walks (RealtimeModuleList), and the queue that frees
// a removed module late, once no reader of any floor can reach it.
//
// Everything but the readers' list is the writers' (under
// RealtimeModuleList::lockWriters()). An edit of the array is not seen by
// readers until publish(); retire() publishes before it queues, so a queued
// module is already out of the list readers start from. The 300 ms timer
// frees, at each tick, every entry no reader can reach, nor any module a
// container entry frees with it.
class ModuleSlots : public juce::Timer
{
public:
    static constexpr int deletionIntervalMs = 300;

    ModuleSlots();
    ~ModuleSlots() override;

    ModuleSlots (const ModuleSlots&) = delete;
    ModuleSlots& operator= (const ModuleSlots&) = delete;

    int size() const { return (int) modules.size(); }
    // Null outside 0..size-1.
    ModuleModel* get (int column) const;
    const std::vector<std::unique_ptr<ModuleModel>>& owned() const { return modules; }

    // Null (and nothing changed) outside 0..size-1.
    std::unique_ptr<ModuleModel> take (int column);
    // A column outside 0..size-1 appends.
    void put (int column, std::unique_ptr<ModuleModel> module);

    // Makes the array as it stands the list readers walk from now on, played
    // with each module's inputs as arranged and the floor's channel counts
    // given (or those published last).
    void publish();
    void publish (int floorInputs, int floorOutputs);
    // Publishes the list without them, then queues them (null entries too).
    void retire (std::vector<std::unique_ptr<ModuleModel>> removed);
    // Takes every module off and queues them; the timer starts even when
    // there were none.
    void retireAll();

    // What readers walk: RealtimeModuleList::ReadScope scope (slots.readers()).
    RealtimeModuleList& readers() { return realtimeModules; }

    // Deletes every queued module no reader can reach (and null entries).
    void timerCallback() override;

    int getDeletionQueueSize() const { return (int) deletionQueue.size(); }

private:
    struct QueuedModule
    {
        std::unique_ptr<ModuleModel> module;
        std::uint64_t removedAtGeneration = 0;
    };

    // The module, and what it frees with it: a container's lines' modules,
    // owned and queued, and the lists of those lines.
    static void gatherFreedWith (const ModuleModel& module, std::vector<const ModuleModel*>& held,
                                 std::vector<const RealtimeModuleList*>& inside);

    std::vector<std::unique_ptr<ModuleModel>> modules;
    std::deque<QueuedModule> deletionQueue;
    RealtimeModuleList realtimeModules;
};
