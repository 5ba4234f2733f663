#include "plugin/floor/ModuleSlots.h"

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
    if (column < 0 || column >= size())
        modules.push_back (std::move (module));
    else
        modules.insert (modules.begin() + column, std::move (module));
}

void ModuleSlots::publish()
{
    std::vector<ModuleModel*> pointers;
    pointers.reserve (modules.size());
    for (auto& m : modules)
        pointers.push_back (m.get());
    realtimeModules.publish (std::move (pointers));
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

void ModuleSlots::timerCallback()
{
    const auto lock = RealtimeModuleList::lockWriters();
    // Every entry no reader of any floor can reach goes in this tick: a queue
    // freed one by one grows without bound under fast preset steps. An entry
    // a reader still holds (a block that outlasted a tick) waits.
    std::vector<std::unique_ptr<ModuleModel>> freed;
    for (auto it = deletionQueue.begin(); it != deletionQueue.end();)
    {
        if (it->module == nullptr || RealtimeModuleList::isSafeToFree (it->module.get(), it->removedAtGeneration))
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
