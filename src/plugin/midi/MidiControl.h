#pragma once

#include "plugin/midi/MidiMapping.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>
#include <memory>

// What incoming MIDI drives outside the MIDI part; the processor implements
// it. Called from MidiControl::handleMidi on the audio thread, so an
// implementation only stores atomics and raises flags.
struct MidiTargets
{
    virtual ~MidiTargets() = default;

    // A host parameter set as the host's own change would be, the host told.
    virtual void setParameterFromMidi (int index, float normalised) = 0;
    // A switch parameter moved to its other step.
    virtual void flipParameterFromMidi (int index) = 0;
    // The preset after (next) or before the selected one, loaded later off
    // the audio thread.
    virtual void requestPresetStep (bool next) = 0;
    virtual void tapTempoFromMidi() = 0;
    // The tuner turns over (flip) or goes off.
    virtual void switchTunerFromMidi (bool flip) = 0;
    // What the first sixteen slots drive: 0 eight scenes, 1 eight macro
    // toggles, 2 four scenes and four toggles.
    virtual int getMacroSwitchTypeForMidi() const = 0;
};

// The MIDI part of the plug-in: the settings and the 32 learnable
// assignments, the fixed controller mapping, learn, program change, and the
// per-block pass that turns incoming messages into what they drive.
//
// Threads: handleMidi runs on the audio thread once per block and never
// allocates or locks (messages are read from their raw bytes). The learn
// state it shares with the editor and the processor's timer is atomic.
class MidiControl
{
public:
    explicit MidiControl (MidiTargets& targetsToDrive) : targets (targetsToDrive) {}

    // Before playing: a learn lasts three seconds of audio at this rate, and
    // one in progress ends without notice.
    void prepare (double sampleRate);
    // Audio thread, once per block of numSamples.
    void handleMidi (const juce::MidiBuffer& midiMessages, int numSamples);

    // While set, incoming MIDI is not read at all.
    void setBypassMidiRead (bool bypass) { bypassMidiRead = bypass; }
    bool getBypassMidiRead() const { return bypassMidiRead.load(); }

    MidiMapping& getMapping() { return midi; }
    const MidiMapping& getMapping() const { return midi; }
    // While on, it replaces the assignments.
    FixedControllerMapping& getFixedMapping() { return fixedMapping; }
    const FixedControllerMapping& getFixedMapping() const { return fixedMapping; }

    // One field of a slot's assignment; a slot outside 0..31 reads cleared.
    void setMidiType (int slot, int type);
    int getMidiType (int slot) const { return midi.assignments.get (slot).midiType; }
    void setMidiChannel (int slot, int channel);
    int getMidiChannel (int slot) const { return midi.assignments.get (slot).midiChannel; }
    void setMidiNumber (int slot, int number);
    int getMidiNumber (int slot) const { return midi.assignments.get (slot).midiNumber; }
    void resetMidi (int slot) { midi.assignments.set (slot, {}); }
    // Every assignment and both learn snapshots cleared.
    void resetAllMidi();
    // The settings, the assignments and the fixed mapping back to their defaults.
    void resetToDefaults();

    // Learn: start (a slot in 0..31) or stop from the message thread; the next
    // messages of the audio thread fill the slot.
    void setMidiButtonToLearn (bool start, int slot);
    bool isLearnActive() const { return learnActive.load(); }
    int getLearnSlot() const { return learnSlot.load(); }
    // The learn snapshots: the assignments before and after the last learn.
    std::unique_ptr<juce::XmlElement> getLastMidiPropertiesElement() const { return MidiMapping::getAssignmentsElement (assignmentsBefore); }
    std::unique_ptr<juce::XmlElement> getNewMidiPropertiesElement() const { return MidiMapping::getAssignmentsElement (assignmentsAfter); }

    // For the processor's timer. How the last learn ended (reported once):
    // not yet, without an assignment, or with one.
    enum class LearnEnd
    {
        none,
        ended,
        learnt
    };
    LearnEnd takeLearnEnd();
    // Counts the time a learn has waited (elapsedMs per tick); the tick
    // after it waited learnTimeoutMs ends it.
    void countLearnTime (int elapsedMs);

private:
    static constexpr int learnTimeoutMs = 5750;

    void endLearn (bool report);
    void learnPass (const juce::MidiBuffer& midiMessages);
    void normalPass (const juce::MidiBuffer& midiMessages);
    void storeLearnt (const MidiAssignment& assignment);
    void requestPresetStepForBankMove (int fromBank, int toBank, int totalBanks);
    void readMidiCCValue (int switchType, int slot, int value);
    void readMidiCCFixedValue (int switchType, int slot);
    void readMidiModuloPC (int channel, int program);
    void readHardCodedMidiSetting (const juce::MidiMessage& message);
    void readHardCodedMidiType (int group, int value, bool isPress);

    MidiTargets& targets;
    MidiMapping midi;
    FixedControllerMapping fixedMapping;
    std::atomic<bool> bypassMidiRead { false };
    std::atomic<int> lastBank { -1 };

    // Learn.
    std::atomic<int> learnSlot { MidiAssignment::unassigned };
    std::atomic<bool> learnActive { false };
    std::atomic<int> learnSamples { 132300 }, learnLengthSamples { 132300 };
    std::atomic<int> learnWaitedMs { 0 };
    std::atomic<bool> learnArmed { false };
    std::atomic<int> learnArmValue { 0 };
    std::atomic<int> learnKind { -1 };
    std::atomic<bool> learnEnded { false }, learnSucceeded { false };
    MidiAssignments assignmentsBefore, assignmentsAfter;
    juce::MidiRPNDetector rpnDetector;
    // RPN/NRPN parameter selected per channel (CC 99/98, 101/100), for the
    // assignments that listen to one.
    std::array<int, 16> selectedParameterMsb {}, selectedParameterLsb {};

    JUCE_DECLARE_NON_COPYABLE (MidiControl)
};
