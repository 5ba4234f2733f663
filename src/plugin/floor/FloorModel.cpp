/*
 * Runs a chain of modules over a stereo block in column order and lets it be edited while it
 * plays. An edit carrying a floor id is done here when the id is this floor's own, and otherwise
 * handed to the line that the floor table gives for it; arrangeModule then renumbers the lines,
 * rebuilds the table and publishes the list. arrangeChannels publishes the channel counts by the
 * same road. The audio side keeps playing the list it holds until takeUnheard swaps in the newer
 * one, at the bottom of the dip in processBlock or at once in passUnheard.
 */
#include "plugin/floor/FloorModel.h"

#include "plugin/floor/ModuleContainerModel.h"
#include "plugin/floor/MessageThread.h"
#include "plugin/documents/SafeXml.h"

FloorModel::FloorModel() : FloorModel (ModuleMaker::Containers::accepted) {}

FloorModel::FloorModel (ModuleMaker::Containers containers) : maker (containers)
{
    MessageThread::recognise();
    name = "FloorModel";
    // The floor is entry 0 of its own table from the start, so getFloorNum is 1 and id 0 resolves
    // before the first arrangement.
    floors.push_back (this);
    chainDip.settle();
}

void FloorModel::setSampleRate (float fs)
{
    const auto lock = RealtimeModuleList::lockWriters();
    DspBase::setSampleRate (fs);
    chainDip.setSampleRate ((double) fs);
    for (auto& m : slots.owned())
        m->setSampleRate (fs);
}

void FloorModel::reset()
{
    const auto lock = RealtimeModuleList::lockWriters();
    for (auto& m : slots.owned())
        m->reset();
}

void FloorModel::resetBuffer()
{
    const auto lock = RealtimeModuleList::lockWriters();
    for (auto& m : slots.owned())
        m->resetBuffer();
}

void FloorModel::resetBufferASync()
{
    // Also called on the audio thread (a container that has faded out):
    // walks the published list, never the array being edited.
    RealtimeModuleList::ReadScope scope (slots.readers());
    for (auto* m : scope.modules())
        m->resetBufferASync();
}

void FloorModel::resetCoeffs()
{
    const auto lock = RealtimeModuleList::lockWriters();
    for (auto& m : slots.owned())
        m->resetCoeffs();
}

void FloorModel::calc()
{
    const auto lock = RealtimeModuleList::lockWriters();
    for (auto& m : slots.owned())
        m->calc();
}

// The floor's own id is compared first, because a container line has an id such as 3 while its own
// table holds only itself, at index 0.
FloorModel* FloorModel::floorFor (int id)
{
    return id == floorId ? this : getFloor (id);
}

// Takes the module by value, so one refused by a full floor is destroyed on return. With 99
// modules standing one more goes in; with 100 the result is null. Callers arrange afterwards: this
// neither numbers columns nor publishes.
ModuleModel* FloorModel::setUpAndInsert (std::unique_ptr<ModuleModel> module, int column,
                                         const juce::XmlElement* filter, juce::ActionListener* listener)
{
    if (getModuleNum() >= maxModules)
        return nullptr;
    // Rate, block size and tempo are handed over before the module enters the slots, so it is set
    // up for this floor before a list can carry it.
    maker.setUp (*module, { getSampleRate(), expectedSampleFrame, getBpm() }, filter, listener);

    // Ownership moves into the slots on the next line, so the pointer to return has to be read
    // first.
    auto* raw = module.get();
    slots.put (column, std::move (module));
    return raw;
}

// Column -1 asks for the end of the chain, as setFilterState does for each child it loads.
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
        // The line found has this id as its own floorId, given by arrangeModule, so the call takes
        // the other branch there and goes no deeper.
        if (auto* floor = getFloor (id))
            result = floor->addModule (id, filter, listener);
    }
    else
    {
        result = setUpAndInsert (maker.create (filter), -1, filter, listener);
    }
    // Runs after a handed-down edit too: the line has arranged and published itself, and this
    // floor then renumbers its tree and publishes its own list.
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
    else if (auto module = maker.create (moduleId))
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

// The new module is made before the old one is touched: when the maker gives none, the chain keeps
// what it had.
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
    else if (auto module = maker.create (moduleId))
    {
        // Taking the old module first frees its place under maxModules: a full floor drops from
        // 100 to 99, so the replacement is not refused.
        auto old = slots.take (column);
        result = setUpAndInsert (std::move (module), column, filter, listener);
        // The old module goes to the late deletion queue and is not destroyed here, since the
        // audio thread may still be playing a list that names it.
        std::vector<std::unique_ptr<ModuleModel>> removed;
        removed.push_back (std::move (old));
        slots.retire (std::move (removed));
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

bool FloorModel::insertModule (int id, int column, std::unique_ptr<ModuleModel>& module)
{
    const auto lock = RealtimeModuleList::lockWriters();
    bool inserted = false;
    if (module == nullptr)
        return false;

    // Both checks of the branch below come before the move, which is what leaves a refused module
    // in the caller's hands.
    if (id != floorId)
    {
        if (auto* floor = getFloor (id))
            inserted = floor->insertModule (id, column, module);
    }
    else if (maker.accepts (*module) && getModuleNum() < maxModules)
    {
        slots.put (column, std::move (module));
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
        removed.push_back (slots.take (column));
        slots.retire (std::move (removed));
    }
    arrangeModule();
}

void FloorModel::moveModule (int fromFloorId, int fromColumn, int toFloorId, int toColumn)
{
    const auto lock = RealtimeModuleList::lockWriters();
    if (fromFloorId == floorId && toFloorId == floorId)
    {
        // Taking the module out shifts the later ones left by one, so a gap to its right loses
        // one. In A B C D, moving column 1 to gap 4 gives target 3: A C D is left and B lands at
        // its end. Moving column 3 to gap 1 keeps target 1. Gaps 2 and 3 for column 2 both give
        // target 2, and nothing moves.
        const int target = fromColumn < toColumn ? toColumn - 1 : toColumn;
        if (target != fromColumn)
            if (auto module = slots.take (fromColumn))
                slots.put (target, std::move (module));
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
        if (module != nullptr && to != nullptr && to->maker.accepts (*module) && to->getModuleNum() < maxModules)
        {
            // toColumn is used as it stands: the module leaves another floor, so no column shifts
            // on this one. Both floors are then arranged, since each has a changed list to
            // publish.
            to->slots.put (toColumn, from->slots.take (fromColumn));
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
        slots.retireAll();
    }
    arrangeModule();
}

// Must follow every change of the slots: until it has run, places and line ids are stale and the
// audio side cannot see the edit. Callers already hold the writers' lock, so taking it again here
// relies on the lock being re-entrant.
void FloorModel::arrangeModule()
{
    const auto lock = RealtimeModuleList::lockWriters();
    floors.clear();
    floors.push_back (this);

    int nextLineId = 1;
    for (int i = 0; i < getModuleNum(); ++i)
    {
        auto* module = slots.get (i);
        module->place().floorId = floorId;
        module->place().column = i;
        for (int line = 0; module->isContainer() && line < 2; ++line)
        {
            auto* lineFloor = module->getFloor (line);
            lineFloor->setFloorId (nextLineId++);
            floors.push_back (lineFloor);
        }
    }
    slots.publish();
}

// Walks the chain with a running count: each module is told what arrives, then asked what it
// delivers, and that feeds the next. A parallel container whose lines deliver 1 and 2 gives 2 to
// its successor. An empty floor or line returns its inputs unchanged.
int FloorModel::arrangeChannels (int inputs)
{
    const auto lock = RealtimeModuleList::lockWriters();
    setInputsUsed (inputs);
    int channels = inputs;
    for (auto& owned : slots.owned())
    {
        auto* module = owned.get();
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
    // Published with the list (a new one only when a count changed): the
    // audio side takes them at the bottom of the floor's dip, with the chain
    // they were arranged for.
    slots.publish (inputs, channels);
    return channels;
}

void FloorModel::arrangeModelInputsOutputs()
{
    // Starts from the count last stored with setInputsUsed, so a new input choice has to be stored
    // before this is called.
    arrangeChannels (getInputsUsed());
}

void FloorModel::setFloorId (int id)
{
    const auto lock = RealtimeModuleList::lockWriters();
    floorId = id;
    for (auto& m : slots.owned())
        m->place().floorId = id;
}

FloorModel* FloorModel::getFloor (int id) const
{
    // Negative ids and ids past the table give null, which the editing methods take as nothing to
    // do.
    return id >= 0 && id < getFloorNum() ? floors[(size_t) id] : nullptr;
}

void FloorModel::setExpectedSampleFrame (int n, bool reallocate)
{
    const auto lock = RealtimeModuleList::lockWriters();
    expectedSampleFrame = n;
    // A size of 0 leaves the dip's capacity alone. While that capacity is 0, processBlock takes
    // changes without a fade.
    if (n > 0)
        chainDip.setCapacity (n);
    for (auto& m : slots.owned())
        m->setExpectedSampleFrame (n, reallocate);
}

void FloorModel::setBpm (float newBpm)
{
    // Stored before the walk, so a module set up from here on reads the new tempo through getBpm
    // even if the published list does not hold it yet.
    bpm.store (newBpm, std::memory_order_relaxed);
    RealtimeModuleList::ReadScope scope (slots.readers());
    for (auto* m : scope.modules())
        m->setBpm (newBpm);
}

void FloorModel::forceCalcParams()
{
    const auto lock = RealtimeModuleList::lockWriters();
    // Ends the deferral before the builds, so modules added later are built when they are set up.
    maker.stopDeferring();
    for (auto& m : slots.owned())
        m->forceCalcParams();
}

std::unique_ptr<juce::XmlElement> FloorModel::getFilterState (int lineId)
{
    const auto lock = RealtimeModuleList::lockWriters();
    auto floor = std::make_unique<juce::XmlElement> ("FLOOR");
    floor->setAttribute ("lineId", lineId);
    // Modules that return no state are skipped; the others are saved in column order, the order
    // setFilterState appends them in.
    std::vector<std::unique_ptr<juce::XmlElement>> filters;
    filters.reserve ((size_t) slots.size());
    for (auto& m : slots.owned())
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
        // Counts what already stands on the floor: with 98 modules, two children are loaded and
        // the rest of the document is dropped.
        if (getModuleNum() >= maxModules)
            break;
        setUpAndInsert (maker.create (child), -1, child, listener);
    }
    arrangeModule();
}

void FloorModel::processBlock (float* left, float* right, int n)
{
    auto& list = slots.readers();
    // Read before heardBefore is set, so the first block after a settle has no fade: nothing of
    // the old chain was heard that would need one.
    const bool canFade = heardBefore && chainDip.capacity() > 0;
    heardBefore = true;
    // A floor that holds no chain (a take waiting for another floor) plays
    // nothing: it stands at the bottom of its dip.
    if (! list.holdsPlayed() && canFade)
        chainDip.dropToBottom();
    const bool asked = list.hasNewerList() || ! list.holdsPlayed();
    // The dip is only moved down when a change is waiting and a fade is possible. Until it reaches
    // the bottom, takes stays false and the old chain plays on, getting quieter over as many
    // blocks as that needs.
    const bool takes = asked && (! canFade || chainDip.follow (true));
    // The bottom (or never heard): nothing of the chain is heard now.
    const bool playing = takes ? takeUnheard (RealtimeModuleList::editTicket()) : true;
    // One input: the right channel is the left one, in the dry signal a dip
    // crossfades to too.
    if (playedInputs == 1)
        std::copy (left, left + n, right);
    // The buffers are processed in place, so returning here lets the input through untouched,
    // which is what the bottom of the dip sounds like. The mono copy comes before it so that this
    // dry signal has both channels.
    if (! playing)
        return;
    if (takes)
    {
        if (canFade)
            chainDip.comeBack();
        else
            chainDip.settle();
    }
    else if (! asked)
    {
        // Not reached while a change waits above the bottom, because follow (true) has already
        // moved the dip for this block.
        chainDip.follow (false);
    }
    // The chain's input dips with its output: what its modules remember
    // (an echo, a chorus's line) holds the edit's switch at silence.
    chainDip.runSharing (left, right, n, [&list] (float* l, float* r, int m, const float* shares) {
        DryDip::dipBy (shares, l, r, m);
        for (auto* module : list.playedModules())
            module->processBlock (l, r, m);
    });
}

// Goes by the list the audio side plays, not the slots being edited, so a container already
// removed by an edit is still visited until its list is let go.
template <typename Fn>
void FloorModel::forEachPlayedLine (Fn&& fn)
{
    for (auto* module : slots.readers().playedModules())
        for (int line = 0; module->isContainer() && line < 2; ++line)
            if (auto* floor = module->getFloor (line))
                fn (*floor);
}

bool FloorModel::takeUnheard (std::uint64_t ticket)
{
    auto& list = slots.readers();
    // The lines of the containers played are not heard either: they let go
    // of what leaves them first, take what comes to them after. All with one
    // ticket: a container is dropped only with its lines on the lists of the
    // same moment, so none it leaves behind still claims a module that went
    // to another floor.
    const auto lines = [ticket] (FloorModel& line) { line.passUnheard (ticket); };
    forEachPlayedLine (lines);
    if (list.hasNewerList() || ! list.holdsPlayed())
    {
        const bool taken = list.takeNewest (ticket);
        if (taken)
            playChannelsOfList();
        // The first pass reached the lines of the old chain. After a swap the played modules may
        // be others, so the lines are walked again, with the same ticket.
        if (taken || ! list.holdsPlayed())
            forEachPlayedLine (lines);
    }
    return list.holdsPlayed();
}

// Module inputs pair with modules by index, so both must come from the same list. Applying them
// only now keeps an arrangement made meanwhile from changing the counts under the chain still
// playing.
void FloorModel::playChannelsOfList()
{
    auto& list = slots.readers();
    const auto& channels = list.playedChannels();
    const auto& modules = list.playedModules();
    for (size_t i = 0; i < modules.size(); ++i)
        modules[i]->playWithInputs (channels.moduleInputs[i]);
    playedInputs = channels.inputs;
    playedOutputs = channels.outputs;
}

void FloorModel::passUnheard()
{
    // The ticket is read once here and handed down, so this floor and its lines judge their lists
    // by the same moment.
    passUnheard (RealtimeModuleList::editTicket());
}

void FloorModel::passUnheard (std::uint64_t ticket)
{
    takeUnheard (ticket);
    chainDip.settle();
}

void FloorModel::settle()
{
    // Comes first so that the lines settled below belong to the chain just taken. Clearing
    // heardBefore then makes the next processBlock take a waiting change without a dip.
    passUnheard();
    heardBefore = false;
    forEachPlayedLine ([] (FloorModel& line) { line.settle(); });
}
