#include "plugin/floor/ModuleSlots.h"

#include "plugin/floor/FloorModel.h"
#include "plugin/floor/ModuleModel.h"

ModuleSlots::ModuleSlots() = default;

ModuleSlots::~ModuleSlots()
{
    const auto lock = RealtimeModuleList::lockWriters();
    stopTimer();
    deletionQueue.clear();
    while (! modules.empty())
        modules.pop_back();
}

ModuleModel* ModuleSlots::get (int column) const
{
    return column >= 0 && column < size() ? modules[(size_t) column].get() : nullptr;
}

std::unique_ptr<ModuleModel> ModuleSlots::take (int column)
{
    if (column < 0 || column >= size())
        return nullptr;
    auto module = std::move (modules[(size_t) column]);
    modules.erase (modules.begin() + column);
    return module;
}

void ModuleSlots::put (int column, std::unique_ptr<ModuleModel> module)
{
    module->placeOnFloor();
    if (column < 0 || column >= size())
        modules.push_back (std::move (module));
    else
        modules.insert (modules.begin() + column, std::move (module));
}

void ModuleSlots::publish()
{
    const auto& last = realtimeModules.currentChannels();
    publish (last.inputs, last.outputs);
}

void ModuleSlots::publish (int floorInputs, int floorOutputs)
{
    std::vector<ModuleModel*> pointers;
    RealtimeModuleList::Channels channels;
    pointers.reserve (modules.size());
    channels.moduleInputs.reserve (modules.size());
    for (auto& m : modules)
    {
        pointers.push_back (m.get());
        channels.moduleInputs.push_back (m->getInputsUsed());
    }
    channels.inputs = floorInputs;
    channels.outputs = floorOutputs;
    realtimeModules.publish (std::move (pointers), std::move (channels));
}

void ModuleSlots::retire (std::vector<std::unique_ptr<ModuleModel>> removed)
{
    publish();
    for (auto& module : removed)
    {
        deletionQueue.push_back ({ std::move (module), realtimeModules.currentGeneration() });
        startTimer (deletionIntervalMs);
    }
}

void ModuleSlots::retireAll()
{
    auto removed = std::move (modules);
    modules.clear();
    retire (std::move (removed));
    startTimer (deletionIntervalMs);
}

void ModuleSlots::gatherFreedWith (const ModuleModel& module, std::vector<const ModuleModel*>& held,
                                   std::vector<const RealtimeModuleList*>& inside)
{
    held.push_back (&module);
    for (int line = 0; module.isContainer() && line < 2; ++line)
        if (auto* floor = module.getFloor (line))
        {
            auto& slots = floor->getSlots();
            inside.push_back (&slots.realtimeModules);
            for (auto& m : slots.modules)
                gatherFreedWith (*m, held, inside);
            for (auto& queued : slots.deletionQueue)
                if (queued.module != nullptr)
                    gatherFreedWith (*queued.module, held, inside);
        }
}

void ModuleSlots::timerCallback()
{
    const auto lock = RealtimeModuleList::lockWriters();
    // Every entry no reader of any floor can reach goes in this tick: a queue
    // freed one by one grows without bound under fast preset steps. An entry
    // a reader still holds (a block that outlasted a tick) waits, and so does
    // a container while a module of its lines is still held elsewhere.
    std::vector<std::unique_ptr<ModuleModel>> freed;
    std::vector<const ModuleModel*> held;
    std::vector<const RealtimeModuleList*> inside;
    for (auto it = deletionQueue.begin(); it != deletionQueue.end();)
    {
        held.clear();
        inside.clear();
        if (it->module != nullptr)
            gatherFreedWith (*it->module, held, inside);
        if (it->module == nullptr || RealtimeModuleList::isSafeToFree (held, inside, it->removedAtGeneration))
        {
            freed.push_back (std::move (it->module));
            it = deletionQueue.erase (it);
        }
        else
        {
            ++it;
        }
    }
    realtimeModules.collect();
    freed.clear();

    if (deletionQueue.empty())
        stopTimer();
}
