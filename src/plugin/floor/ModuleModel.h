#pragma once

#include "dsp/core/DspBase.h"
#include "plugin/floor/FloorPlace.h"
#include "plugin/floor/LiveSwitchValues.h"
#include "plugin/floor/ModuleDescription.h"
#include "plugin/floor/ParameterStore.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>

// Base of every module that can stand on a floor: its block processing, its
// normalised float parameters (a ParameterStore), expected block size and
// tempo, its description (ModuleDescription), channel counts, place
// (FloorPlace), live switches (LiveSwitchValues), macro indexes and the
// "FILTER" element through which it is stored (ModuleElements).
//
// Threads: description, place and the XML operations belong to the message
// thread. Channel counts, live-switch flags and macro indexes are also read or
// written on the audio thread (processBlock, scenes and macros driven by host
// automation), so they are atomics.
//
// Parameters and coefficients, the one contract every kind follows:
// - setParameter only stores the value (an atomic, ParameterStore); any thread
//   may call it: the editor, presets, host automation, scenes, MIDI.
// - calcParameter (index) makes the stored value take effect. Its callers:
//   panels and undo on the message thread; applyCalcRequests at a block start
//   on the audio thread (the requests of requestCalcParameter, which any
//   thread may raise, lock-free); set-up while no block runs; a kind's own
//   macro path on whichever thread automation arrives.
// - Off the message thread it never locks, allocates or waits: it hands
//   coefficients over (CoeffHandOver, the ramps), raises flags or marks the
//   parameter for the thread that owns the work. On the message thread, or
//   while no block runs, it may also build (a rebuild, a loader's response).
//   Whose the work is, is the frame's: the effect frame's belongs to the
//   audio thread at the next block start (FxBlockStart), the module frame's
//   to the message thread (its service timer, FrameService).
// - Work too heavy for a block start (tables, responses, models) is built off
//   the audio thread into a spare object that the audio thread swaps in whole
//   at a block start (TripleBuffer, CoeffHandOver, TableSwap).
class FloorModel;

class ModuleModel : public DspBase, public juce::ActionBroadcaster
{
public:
    static constexpr int numLiveSwitches = LiveSwitchValues::count;
    // Macro indexes: 0 none, 1..8 the macro toggles, 9..20 the macro knobs.
    static constexpr int maxMacroIndex = 20;

    ModuleModel();
    ~ModuleModel() override;

    // In-place block processing. Does nothing here: a module that overrides
    // neither passes its input through.
    virtual void process (float*, int) {}
    virtual void process (float*, float*, int) {}

    virtual void setParameter (int index, float value) = 0;
    virtual void calcParameter (int index) = 0;
    virtual float getDefaultParameter (int index) = 0;

    // 0 for an index outside the table, so a stale index never reads past it.
    float getParameter (int index) const { return parameters.get (index); }

    std::atomic<float>* getAllParameters() { return parameters.all(); }
    // "" for an index outside the table.
    virtual const char* getParameterName (int index) = 0;
    int getParameterNum() const { return parameters.count(); }

    // Most kinds only size their buffers to the host's block.
    virtual void setExpectedSampleFrame (int n, bool reallocate)
    {
        expectedSampleFrame = n > 0 ? n : 0;
        changeBufferSize (expectedSampleFrame, reallocate);
    }
    int getExpectedSampleFrame() const { return expectedSampleFrame; }
    virtual void changeBufferSize (int n, bool reallocate) = 0;

    virtual void setBpm (float newBpm) { bpm.store (newBpm, std::memory_order_relaxed); }
    float getBpm() const { return bpm.load (std::memory_order_relaxed); }

    virtual void forceCalcParams() = 0;

    bool isParameterIndex (int index) const { return parameters.contains (index); }

    // Any thread, lock-free: calcParameter (index) at the audio thread's next
    // block start (see the contract above). An index outside the table is
    // ignored.
    void requestCalcParameter (int index) { parameters.requests.request (index); }

    // Audio thread at a block start (or while no block runs): carries out the requests.
    void applyCalcRequests()
    {
        applyCalcRequests ([this] (int index) { calcParameter (index); });
    }

    // The same, the work of each request done by apply (index): for a kind
    // whose calcParameter itself only asks.
    template <class Apply>
    void applyCalcRequests (Apply&& apply)
    {
        parameters.requests.drain (apply);
    }

    bool hasCalcRequests() const { return parameters.requests.pending(); }

    // The channel counts as arranged: what the floor's arrangement, the views
    // and the documents read.
    virtual void setInputsUsed (int n)
    {
        inputsUsed.store (n, std::memory_order_relaxed);
        if (! onFloor.load (std::memory_order_relaxed))
            playedInputs.store (n, std::memory_order_relaxed);
    }
    int getInputsUsed() const { return inputsUsed.load (std::memory_order_relaxed); }
    virtual void setOutputsUsed (int n) { outputsUsed.store (n, std::memory_order_relaxed); }
    virtual int getOutputsUsed() const { return outputsUsed.load (std::memory_order_relaxed); }

    // What the processing reads: the inputs the module is played with. Off a
    // floor they follow setInputsUsed; on one, they are those of the list the
    // floor plays, set by the floor's audio side when it takes the list
    // (playWithInputs), so that an arrangement is heard only from the bottom
    // of the floor's dip, with the chain it was made for.
    int getPlayedInputs() const { return playedInputs.load (std::memory_order_relaxed); }
    void playWithInputs (int n) { playedInputs.store (n, std::memory_order_relaxed); }
    // A writer putting the module on a floor: from then on only the floor's
    // audio side sets the inputs it is played with.
    void placeOnFloor() { onFloor.store (true, std::memory_order_relaxed); }

    virtual bool isContainer() const { return false; }
    // A container's line 0 or 1; null for every other module.
    virtual FloorModel* getFloor (int) const { return nullptr; }

    FloorPlace& place() { return floorPlace; }
    const FloorPlace& place() const { return floorPlace; }

    // Empty here; every kind writes its values.
    virtual std::unique_ptr<juce::XmlElement> getModuleStateElement();
    // The whole module (ModuleElements::filter); null only for a placeholder
    // that was never given one.
    virtual std::unique_ptr<juce::XmlElement> getFilterState();
    virtual void setFilterState (const juce::XmlElement* filter, juce::ActionListener* listener);

    // Reads the children of "MODULESTATE" from first on; calc recomputes each set parameter.
    virtual void readPresetElement (const juce::XmlElement* first, juce::ActionListener* listener, bool calc) = 0;

    LiveSwitchValues& liveSwitches() { return liveSwitchValues; }
    const LiveSwitchValues& liveSwitches() const { return liveSwitchValues; }

    // Sets every parameter driven by macroIndex and asks for its recomputation.
    virtual void setParameterAutomated (int macroIndex, float value);
    void setMacroParameterIndex (int parameter, int macroIndex);
    // -1 for a parameter outside the table.
    int getMacroParameterIndex (int parameter) const;

    // The floor's per-module entry: stereo or mono-then-copy by inputs used.
    virtual void processBlock (float* left, float* right, int n);

    const ModuleDescription& getDescription() const { return description; }

    // The list that plays the module, set by the audio side of
    // RealtimeModuleList: a module moved between floors is played by one.
    std::atomic<const void*>& playingClaim() { return claimedBy; }

protected:
    // For concrete constructors: allocates the values (all 0) and their macro
    // indexes (all 0: none) before the defaults are applied through setParameter.
    void allocateParameters (int count);

    // Stores entry index; an index outside the table is ignored.
    bool storeParameter (int index, float value) { return parameters.store (index, value); }
    // Stores entry index clamped to 0..1 (ParameterStore::accepted); nothing
    // for a non-finite value or an index outside the table.
    std::optional<float> storeAcceptedParameter (int index, float value) { return parameters.storeAccepted (index, value); }

    // Sets every parameter to its default through the subclass's setter.
    void applyDefaultParameters()
    {
        for (int i = 0; i < parameters.count(); ++i)
            setParameter (i, getDefaultParameter (i));
    }

    int expectedSampleFrame = 0;
    std::atomic<float> bpm { 120.0f };
    // Tempo last acted on by a tempo-synchronised subclass; -1 forces the first
    // block to recompute.
    float lastBpm = -1.0f;

    ModuleDescription description;

private:
    // The values, and the requests for calcParameter.
    ParameterStore parameters;
    FloorPlace floorPlace;
    std::atomic<int> inputsUsed { 1 };
    std::atomic<int> outputsUsed { 1 };
    std::atomic<int> playedInputs { 1 };
    std::atomic<bool> onFloor { false };
    LiveSwitchValues liveSwitchValues;
    // Per parameter, the macro that drives it; allocated with the parameters.
    std::unique_ptr<std::atomic<int>[]> macroParameterIndex;
    std::atomic<const void*> claimedBy { nullptr };
};
