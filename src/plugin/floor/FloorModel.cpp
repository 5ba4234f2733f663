#include "plugin/floor/FloorModel.h"

#include "plugin/floor/ModuleContainerModel.h"
#include "plugin/floor/MessageThread.h"
#include "plugin/floor/ModuleFactory.h"
#include "plugin/documents/SafeXml.h"
#include "plugin/documents/StateXml.h"
#include "plugin/floor/ModuleFxNotAvailableModel.h"

FloorModel::FloorModel()
{
    MessageThread::recognise();
    name = "FloorModel";
    floors.push_back (this);
}

FloorModel::~FloorModel()
{
    const auto lock = RealtimeModuleList::lockWriters();
    stopTimer();
    deletionQueue.clear();
    while (! modules.empty())
        modules.pop_back();
}

void FloorModel::setSampleRate (float fs)
{
    const auto lock = RealtimeModuleList::lockWriters();
    DspBase::setSampleRate (fs);
    for (auto& m : modules)
        m->setSampleRate (fs);
}

void FloorModel::reset()
{
    const auto lock = RealtimeModuleList::lockWriters();
    for (auto& m : modules)
        m->reset();
}

void FloorModel::resetBuffer()
{
    const auto lock = RealtimeModuleList::lockWriters();
    for (auto& m : modules)
        m->resetBuffer();
}

void FloorModel::resetBufferASync()
{
    // Also called on the audio thread (a container that has faded out):
    // walks the published list, never the array being edited.
    RealtimeModuleList::ReadScope scope (realtimeModules);
    for (auto* m : scope.modules())
        m->resetBufferASync();
}

void FloorModel::resetCoeffs()
{
    const auto lock = RealtimeModuleList::lockWriters();
    for (auto& m : modules)
        m->resetCoeffs();
}

void FloorModel::calc()
{
    const auto lock = RealtimeModuleList::lockWriters();
    for (auto& m : modules)
        m->calc();
}

FloorModel* FloorModel::floorFor (int id)
{
    return id == floorId ? this : getFloor (id);
}

bool FloorModel::acceptsModule (const ModuleModel&) const
{
    return true;
}

std::unique_ptr<ModuleModel> FloorModel::createModule (int moduleId) const
{
    auto module = createNewModuleModel (moduleId);
    return acceptsModule (*module) ? std::move (module) : nullptr;
}

std::unique_ptr<ModuleModel> FloorModel::createModule (const juce::XmlElement* filter) const
{
    juce::String moduleName;
    if (SafeXml::hasTag (filter, "FILTER"))
        if (auto* desc = SafeXml::lastChild (*filter, "MODULEDESC"))
            moduleName = StateXml::attributeAt (*desc, 0);

    auto module = createNewModuleModel (moduleName);
    // A file that nests a container in a line keeps its element in a
    // placeholder: nothing is lost, and it is written back unchanged.
    if (! acceptsModule (*module))
        module = std::make_unique<ModuleFxNotAvailableModel> (moduleName);
    return module;
}

ModuleModel* FloorModel::setUpAndInsert (std::unique_ptr<ModuleModel> module, int column,
                                         const juce::XmlElement* filter, juce::ActionListener* listener)
{
    if (getModuleNum() >= maxModules)
        return nullptr;
    module->addActionListener (listener);
    module->reset();
    module->setSampleRate (getSampleRate());
    module->setExpectedSampleFrame (expectedSampleFrame, true);
    module->setBpm (getBpm());
    // A container's lines are built with the container, once: until then
    // their modules only take their state.
    for (int line = 0; module->isContainer() && line < 2; ++line)
        if (auto* floor = module->getFloor (line))
            floor->deferBuildsUntilPrepared();
    if (filter != nullptr)
        module->setFilterState (filter, listener);
    if (! areBuildsDeferred())
        module->forceCalcParams();

    auto* raw = module.get();
    putModule (column, std::move (module));
    return raw;
}

std::unique_ptr<ModuleModel> FloorModel::takeModule (int column)
{
    if (column < 0 || column >= getModuleNum())
        return nullptr;
    auto module = std::move (modules[(size_t) column]);
    modules.erase (modules.begin() + column);
    return module;
}

void FloorModel::putModule (int column, std::unique_ptr<ModuleModel> module)
{
    if (column < 0 || column >= getModuleNum())
        modules.push_back (std::move (module));
    else
        modules.insert (modules.begin() + column, std::move (module));
}

ModuleModel* FloorModel::addModule (int id, int moduleId, juce::ActionListener* listener)
{
    return insertModule (id, -1, moduleId, nullptr, listener);
}

ModuleModel* FloorModel::addModule (int id, const juce::XmlElement* filter, juce::ActionListener* listener)
{
    const auto lock = RealtimeModuleList::lockWriters();
    ModuleModel* result = nullptr;
    if (id != floorId)
    {
        if (auto* floor = getFloor (id))
            result = floor->addModule (id, filter, listener);
    }
    else
    {
        result = setUpAndInsert (createModule (filter), -1, filter, listener);
    }
    arrangeModule();
    return result;
}

ModuleModel* FloorModel::insertModule (int id, int column, int moduleId, juce::ActionListener* listener)
{
    return insertModule (id, column, moduleId, nullptr, listener);
}

ModuleModel* FloorModel::insertModule (int id, int column, int moduleId, const juce::XmlElement* filter,
                                       juce::ActionListener* listener)
{
    const auto lock = RealtimeModuleList::lockWriters();
    ModuleModel* result = nullptr;
    if (id != floorId)
    {
        if (auto* floor = getFloor (id))
            result = floor->insertModule (id, column, moduleId, filter, listener);
    }
    else if (auto module = createModule (moduleId))
    {
        result = setUpAndInsert (std::move (module), column, filter, listener);
    }
    arrangeModule();
    return result;
}

ModuleModel* FloorModel::replaceModule (int id, int column, int moduleId, juce::ActionListener* listener)
{
    return replaceModule (id, column, moduleId, nullptr, listener);
}

ModuleModel* FloorModel::replaceModule (int id, int column, int moduleId, const juce::XmlElement* filter,
                                        juce::ActionListener* listener)
{
    const auto lock = RealtimeModuleList::lockWriters();
    ModuleModel* result = nullptr;
    if (id != floorId)
    {
        if (auto* floor = getFloor (id))
            result = floor->replaceModule (id, column, moduleId, filter, listener);
    }
    else if (auto module = createModule (moduleId))
    {
        auto old = takeModule (column);
        result = setUpAndInsert (std::move (module), column, filter, listener);
        std::vector<std::unique_ptr<ModuleModel>> removed;
        removed.push_back (std::move (old));
        retire (std::move (removed));
    }
    arrangeModule();
    return result;
}

ModuleModel* FloorModel::getModule (int id, int column)
{
    if (auto* floor = floorFor (id))
        return floor->getModule (column);
    return nullptr;
}

ModuleModel* FloorModel::getModule (int column) const
{
    return column >= 0 && column < getModuleNum() ? modules[(size_t) column].get() : nullptr;
}

bool FloorModel::insertModule (int id, int column, std::unique_ptr<ModuleModel>& module)
{
    const auto lock = RealtimeModuleList::lockWriters();
    bool inserted = false;
    if (module == nullptr)
        return false;

    if (id != floorId)
    {
        if (auto* floor = getFloor (id))
            inserted = floor->insertModule (id, column, module);
    }
    else if (acceptsModule (*module) && getModuleNum() < maxModules)
    {
        putModule (column, std::move (module));
        inserted = true;
    }
    arrangeModule();
    return inserted;
}

void FloorModel::removeModule (int id, int column)
{
    const auto lock = RealtimeModuleList::lockWriters();
    if (id != floorId)
    {
        if (auto* floor = getFloor (id))
            floor->removeModule (id, column);
    }
    else
    {
        std::vector<std::unique_ptr<ModuleModel>> removed;
        removed.push_back (takeModule (column));
        retire (std::move (removed));
    }
    arrangeModule();
}

void FloorModel::moveModule (int fromFloorId, int fromColumn, int toFloorId, int toColumn)
{
    const auto lock = RealtimeModuleList::lockWriters();
    if (fromFloorId == floorId && toFloorId == floorId)
    {
        const int target = fromColumn < toColumn ? toColumn - 1 : toColumn;
        if (target != fromColumn)
            if (auto module = takeModule (fromColumn))
                putModule (target, std::move (module));
    }
    else if (fromFloorId == toFloorId)
    {
        if (auto* floor = getFloor (fromFloorId))
            floor->moveModule (fromFloorId, fromColumn, toFloorId, toColumn);
    }
    else
    {
        auto* from = floorFor (fromFloorId);
        auto* to = floorFor (toFloorId);
        auto* module = from != nullptr ? from->getModule (fromColumn) : nullptr;
        // Checked before anything moves, so a refused move leaves both floors as they were.
        if (module != nullptr && to != nullptr && to->acceptsModule (*module) && to->getModuleNum() < maxModules)
        {
            to->putModule (toColumn, from->takeModule (fromColumn));
            to->arrangeModule();
            from->arrangeModule();
        }
    }
    arrangeModule();
}

void FloorModel::clearModule (int id)
{
    const auto lock = RealtimeModuleList::lockWriters();
    if (id != floorId)
    {
        if (auto* floor = getFloor (id))
            floor->clearModule (id);
    }
    else
    {
        auto removed = std::move (modules);
        modules.clear();
        retire (std::move (removed));
        startTimer (deletionIntervalMs);
    }
    arrangeModule();
}

void FloorModel::retire (std::vector<std::unique_ptr<ModuleModel>> removed)
{
    publishModules();
    for (auto& module : removed)
    {
        deletionQueue.push_back ({ std::move (module), realtimeModules.currentGeneration() });
        startTimer (deletionIntervalMs);
    }
}

void FloorModel::timerCallback()
{
    const auto lock = RealtimeModuleList::lockWriters();
    // Every entry no reader of any floor can reach goes in this tick: a queue
    // freed one by one grows without bound under fast preset steps. An entry
    // a reader still holds (a block that outlasted a tick) waits.
    std::vector<std::unique_ptr<ModuleModel>> freed;
    for (auto it = deletionQueue.begin(); it != deletionQueue.end();)
    {
        if (it->module == nullptr || RealtimeModuleList::isSafeToFree (it->removedAtGeneration))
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

void FloorModel::publishModules()
{
    std::vector<ModuleModel*> pointers;
    pointers.reserve (modules.size());
    for (auto& m : modules)
        pointers.push_back (m.get());
    realtimeModules.publish (std::move (pointers));
}

void FloorModel::arrangeModule()
{
    const auto lock = RealtimeModuleList::lockWriters();
    floors.clear();
    floors.push_back (this);

    int nextLineId = 1;
    for (int i = 0; i < getModuleNum(); ++i)
    {
        auto* module = modules[(size_t) i].get();
        module->place().floorId = floorId;
        module->place().column = i;
        for (int line = 0; module->isContainer() && line < 2; ++line)
        {
            auto* lineFloor = module->getFloor (line);
            lineFloor->setFloorId (nextLineId++);
            floors.push_back (lineFloor);
        }
    }
    publishModules();
}

int FloorModel::arrangeChannels (int inputs)
{
    const auto lock = RealtimeModuleList::lockWriters();
    setInputsUsed (inputs);
    int channels = inputs;
    RealtimeModuleList::ReadScope scope (realtimeModules);
    for (auto* module : scope.modules())
    {
        module->setInputsUsed (channels);
        if (module->isContainer())
        {
            auto* line1 = module->getFloor (0);
            auto* line2 = module->getFloor (1);
            // Series feeds line 2 from line 1; parallel and split feed both
            // from the input and deliver the wider of the two.
            const int outputs = static_cast<ModuleContainerModel*> (module)->getType() < 1
                                    ? line2->arrangeChannels (line1->arrangeChannels (channels))
                                    : std::max (line1->arrangeChannels (channels), line2->arrangeChannels (channels));
            module->setOutputsUsed (outputs);
        }
        channels = module->getOutputsUsed();
    }
    setOutputsUsed (channels);
    return channels;
}

void FloorModel::arrangeModelInputsOutputs()
{
    arrangeChannels (getInputsUsed());
}

void FloorModel::setFloorId (int id)
{
    const auto lock = RealtimeModuleList::lockWriters();
    floorId = id;
    for (auto& m : modules)
        m->place().floorId = id;
}

FloorModel* FloorModel::getFloor (int id) const
{
    return id >= 0 && id < getFloorNum() ? floors[(size_t) id] : nullptr;
}

void FloorModel::setExpectedSampleFrame (int n, bool reallocate)
{
    const auto lock = RealtimeModuleList::lockWriters();
    expectedSampleFrame = n;
    for (auto& m : modules)
        m->setExpectedSampleFrame (n, reallocate);
}

void FloorModel::setBpm (float newBpm)
{
    bpm.store (newBpm, std::memory_order_relaxed);
    RealtimeModuleList::ReadScope scope (realtimeModules);
    for (auto* m : scope.modules())
        m->setBpm (newBpm);
}

void FloorModel::forceCalcParams()
{
    const auto lock = RealtimeModuleList::lockWriters();
    buildsDeferred.store (false, std::memory_order_relaxed);
    for (auto& m : modules)
        m->forceCalcParams();
}

std::unique_ptr<juce::XmlElement> FloorModel::getFilterState (int lineId)
{
    const auto lock = RealtimeModuleList::lockWriters();
    auto floor = std::make_unique<juce::XmlElement> ("FLOOR");
    floor->setAttribute ("lineId", lineId);
    std::vector<std::unique_ptr<juce::XmlElement>> filters;
    filters.reserve (modules.size());
    for (auto& m : modules)
        if (auto filter = m->getFilterState())
            filters.push_back (std::move (filter));
    SafeXml::adoptChildren (*floor, std::move (filters));
    return floor;
}

void FloorModel::setFilterState (const juce::XmlElement* floor, juce::ActionListener* listener)
{
    const auto lock = RealtimeModuleList::lockWriters();
    if (floor == nullptr)
        return;
    // Arranged and published once: one arrangement per module made loading
    // quadratic in the number of modules.
    for (auto* child : SafeXml::children (*floor))
    {
        if (getModuleNum() >= maxModules)
            break;
        setUpAndInsert (createModule (child), -1, child, listener);
    }
    arrangeModule();
}

int FloorModel::countModules (const juce::XmlElement& floor)
{
    int count = 0;
    for (auto* child : SafeXml::children (floor))
    {
        juce::ignoreUnused (child);
        ++count;
    }
    return count;
}

bool FloorModel::fitsLimit (const std::vector<const juce::XmlElement*>& floorElements)
{
    int total = 0;
    for (auto* floor : floorElements)
    {
        total += countModules (*floor);
        if (total > maxModules || ! ModuleFxNotAvailableModel::keepsEveryUnknownModule (*floor))
            return false;
        for (auto* child : SafeXml::children (*floor, "FILTER"))
            if (! ModuleContainerModel::linesFitLimit (*child))
                return false;
    }
    return true;
}

void FloorModel::processBlock (float* left, float* right, int n)
{
    RealtimeModuleList::ReadScope scope (realtimeModules);
    for (auto* m : scope.modules())
        m->processBlock (left, right, n);
}
