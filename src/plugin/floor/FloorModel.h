#pragma once

#include "dsp/core/DspBase.h"
#include "dsp/core/DryDip.h"
#include "plugin/floor/ModuleMaker.h"
#include "plugin/floor/ModuleModel.h"
#include "plugin/floor/ModuleSlots.h"
#include "plugin/floor/RealtimeModuleList.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>
#include <vector>

// One signal chain: an ordered, owning array of modules processed in column
// order. The main floor (id 0) also keeps the table of every floor of the
// tree (itself, then the two lines of each container in column order) so
// that an edit addressed to any floor id can be passed down.
//
// The modules themselves, their publication to the audio thread and their
// late deletion are the floor's ModuleSlots; how a module is made and set up
// for the floor is its ModuleMaker.
//
// Edits, arrangement and the deletion timer are writers: they run on the
// message thread or a host's state thread, each under the writers' lock of
// RealtimeModuleList (see there for how writers and the audio thread share
// the array). Only processBlock, passUnheard, settle, setBpm,
// resetBufferASync and forEachModuleInChain read without it. A removed module
// is deleted late by a 300 ms queue, every entry no reader of any floor can
// reach at each tick.
//
// A change of the chain while it plays (a module added, removed, replaced or
// moved, a line cleared or loaded, a preset) never steps the signal: the
// floor's output dips to its input (DryDip, 10 ms), the chain edited is
// taken at the bottom, at a block start, and comes back. The old chain plays
// on until the edit is whole (RealtimeModuleList). A floor not heard (off,
// bypassed, never played since its preparation) takes the change at once.
class FloorModel : public DspBase
{
public:
    // The most modules one floor (the main floor or a container line) holds,
    // well above any real rig: edits beyond it are refused, and so are
    // documents that would build a floor beyond it.
    static constexpr int maxModules = 100;

    FloorModel();

    void setSampleRate (float fs) override;
    void reset() override;
    void resetBuffer() override;
    void resetBufferASync() override;
    void resetCoeffs() override;
    void calc() override;

    // Creating operations. Each returns the new module (owned by the floor),
    // or null when nothing was created: a floor id that names no floor, a
    // container asked for on a container line, or a full floor.
    ModuleModel* addModule (int floorId, int moduleId, juce::ActionListener* listener);
    ModuleModel* addModule (int floorId, const juce::XmlElement* filter, juce::ActionListener* listener);
    ModuleModel* insertModule (int floorId, int column, int moduleId, juce::ActionListener* listener);
    ModuleModel* insertModule (int floorId, int column, int moduleId, const juce::XmlElement* filter,
                               juce::ActionListener* listener);
    ModuleModel* replaceModule (int floorId, int column, int moduleId, juce::ActionListener* listener);
    ModuleModel* replaceModule (int floorId, int column, int moduleId, const juce::XmlElement* filter,
                                juce::ActionListener* listener);

    ModuleModel* getModule (int floorId, int column);

    // Inserts an existing module without setting it up. On success the floor
    // owns it and `module` is empty; when refused (unknown floor id, a
    // container for a container line, or a full floor) `module` is left with
    // the caller.
    bool insertModule (int floorId, int column, std::unique_ptr<ModuleModel>& module);

    // Takes the module off the floor and queues it for late deletion. An
    // out-of-range column changes nothing but queues a null entry.
    void removeModule (int floorId, int column);

    // toColumn names the gap before the module standing there before the move.
    void moveModule (int fromFloorId, int fromColumn, int toFloorId, int toColumn);

    void clearModule (int floorId);

    void arrangeModule();
    // Works out the channel counts of the whole tree from the floor's inputs.
    // A writer: never on the audio thread (the audio road asks the processor's
    // timer for it when the input choice changes).
    void arrangeModelInputsOutputs();

    ModuleModel* getModule (int column) const { return slots.get (column); }
    int getModuleNum() const { return slots.size(); }

    void setFloorId (int id);
    int getFloorId() const { return floorId; }

    FloorModel* getFloor (int id) const;
    int getFloorNum() const { return (int) floors.size(); }

    void setExpectedSampleFrame (int n, bool reallocate);
    int getExpectedSampleFrame() const { return expectedSampleFrame; }

    // Also called on the audio thread (tempo from the host).
    void setBpm (float newBpm);
    float getBpm() const { return bpm.load (std::memory_order_relaxed); }

    // The channel counts as arranged (writers).
    void setInputsUsed (int n) { inputsUsed = n; }
    int getInputsUsed() const { return inputsUsed.load(); }
    void setOutputsUsed (int n) { outputsUsed = n; }
    int getOutputsUsed() const { return outputsUsed.load(); }
    // Audio side: those the floor plays with, taken with its list.
    int getPlayedInputs() const { return playedInputs; }
    int getPlayedOutputs() const { return playedOutputs; }

    // Builds every module (and clears a deferral).
    void forceCalcParams();

    // Until the next forceCalcParams (the processor's first preparation),
    // modules set up on this floor, and on the lines of containers set up
    // here, are only given their state: a host restores a session before it
    // prepares, and the preparation builds each module once, at its rate.
    void deferBuildsUntilPrepared() { maker.deferBuilds(); }
    bool areBuildsDeferred() const { return maker.areBuildsDeferred(); }

    std::unique_ptr<juce::XmlElement> getFilterState (int lineId);
    // Appends one module per child element (text is not a module), up to
    // maxModules, then arranges and publishes once; the floor is not cleared
    // first.
    void setFilterState (const juce::XmlElement* floor, juce::ActionListener* listener);

    // Audio thread: every module in column order, in place.
    void processBlock (float* left, float* right, int n);
    // Audio thread: a block in which the floor is not heard (not processed):
    // a change of its chain, and of its containers' lines, is taken at once.
    void passUnheard();
    // While no block runs (a preparation): every change taken, and the next
    // ones before a block is heard taken at once too.
    void settle();

    // Any thread, without locking or allocating: calls fn on every module in
    // chain order, the modules of each container's lines right after the
    // container. Safe while the message thread edits the floor.
    template <typename Fn>
    void forEachModuleInChain (Fn&& fn);

    // The modules, their snapshots and the deletion queue with its timer
    // (which tests tick by hand).
    ModuleSlots& getSlots() { return slots; }

protected:
    explicit FloorModel (ModuleMaker::Containers containers);

private:
    FloorModel* floorFor (int id);
    // Null when the floor is full.
    ModuleModel* setUpAndInsert (std::unique_ptr<ModuleModel> module, int column, const juce::XmlElement* filter,
                                 juce::ActionListener* listener);
    // Sets the floor's and its modules' channel counts and publishes them
    // with the list; returns the outputs.
    int arrangeChannels (int inputs);
    // Audio side, a list taken: its channel counts are played from now on.
    void playChannelsOfList();
    // Audio side, the floor not heard: takes the newest chain when it can
    // (with the edit ticket its lines take theirs with); true when the floor
    // holds a chain it may play.
    bool takeUnheard (std::uint64_t ticket);
    void passUnheard (std::uint64_t ticket);
    template <typename Fn>
    void forEachPlayedLine (Fn&& fn);

    ModuleMaker maker;
    std::vector<FloorModel*> floors;
    int floorId = 0;
    int expectedSampleFrame = 0;
    std::atomic<float> bpm { 120.0f };
    std::atomic<int> inputsUsed { 1 };
    std::atomic<int> outputsUsed { 1 };
    // Audio side: the dip around a change of the chain, and the channel
    // counts of the list played.
    DryDip chainDip;
    bool heardBefore = false;
    int playedInputs = 1, playedOutputs = 1;
    // Last: its modules go first when the floor is destroyed.
    ModuleSlots slots;
};

template <typename Fn>
void FloorModel::forEachModuleInChain (Fn&& fn)
{
    RealtimeModuleList::ReadScope scope (slots.readers());
    for (auto* module : scope.modules())
    {
        fn (*module);
        for (int line = 0; module->isContainer() && line < 2; ++line)
            if (auto* floor = module->getFloor (line))
                floor->forEachModuleInChain (fn);
    }
}

// The floor class of a container's lines: refuses containers, whatever a file says.
class ContainerFloorModel : public FloorModel
{
public:
    ContainerFloorModel() : FloorModel (ModuleMaker::Containers::refused) { name = "ContainerFloorModel"; }
};
