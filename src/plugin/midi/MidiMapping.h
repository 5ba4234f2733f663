#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

// One learnable MIDI assignment. Cleared: {false, 0, 128, 0}.
//
// Values outside the ranges below are kept as they were read: they match no
// message, so the assignment does nothing (a type 7 never fires, a number -1
// never matches CC 0). Only their size is bounded, by `maxMagnitude`.
struct MidiAssignment
{
    static constexpr int unassigned = 128;
    // Every field fits 21 signed bits, so an assignment is one atomic word.
    static constexpr int maxMagnitude = (1 << 20) - 1;

    enum Type
    {
        continuousCC = 0,
        fixedValueCC = 1,
        programChange = 2,
        moduloProgramChange = 3
    };

    bool useRPNNRPN = false;
    int midiChannel = 0;         // 0 any, 1..16
    int midiNumber = unassigned; // controller, program or 14-bit RPN/NRPN number
    int midiType = continuousCC;

    bool operator== (const MidiAssignment&) const = default;

    // Every field held to +-maxMagnitude.
    MidiAssignment bounded() const;
    // One word, so the audio thread reads an assignment whole.
    std::uint64_t pack() const;
    static MidiAssignment unpack (std::uint64_t word);
};

// 32 assignments shared between the message thread (editor, documents) and
// the audio thread (MIDI handling): each is read and written as one atomic word.
class MidiAssignments
{
public:
    static constexpr int numSlots = 32;

    MidiAssignments() { clear(); }
    MidiAssignments (const MidiAssignments& other) { copyFrom (other); }
    MidiAssignments& operator= (const MidiAssignments& other)
    {
        copyFrom (other);
        return *this;
    }

    // A slot outside 0..31 reads cleared and ignores writes.
    MidiAssignment get (int slot) const;
    void set (int slot, const MidiAssignment& assignment);
    void clear();
    void copyFrom (const MidiAssignments& other);

private:
    std::array<std::atomic<std::uint64_t>, numSlots> words;
    static_assert (std::atomic<std::uint64_t>::is_always_lock_free);
};

// The fixed controller mapping read from a "CustomMidiProperties" element:
// two expression pedals and ten switches. While on, it replaces the assignments.
struct FixedControllerMapping
{
    static constexpr int numSwitches = 10;
    static constexpr int noGroup = 128;

    // "LiveAToggle1".."LiveHToggle8" 0..7, "TapTempo" 30, "Tuner" 31,
    // "Empty" 128, anything else the fallback.
    static int getSwitchGroupTypeByName (const juce::String& name, int fallback);

    FixedControllerMapping() { reset(); }

    // Off, every member at its reset value.
    void reset();
    // Reads the child "CustomMidiProperties" of root and switches the mapping
    // on; false (nothing changed) when root has no such child.
    bool readElement (const juce::XmlElement* root);

    // Numbers and channels are kept as read (bounded): one outside the MIDI
    // range matches no message.
    std::atomic<int> midiChannel { 0 };
    std::atomic<int> programPerBank { 8 };  // 1..10: one switch per position
    std::atomic<int> totalBank { 16 };
    std::atomic<bool> autoPresetChange { true };
    std::atomic<int> expressionCCNumber1 { 128 };
    std::atomic<int> expressionCCNumber2 { 128 };
    std::array<std::atomic<int>, numSwitches> switchGroups {};
    std::array<std::atomic<int>, numSwitches> switchCCNumbers {};
    std::atomic<bool> inUse { false };
};

// The MIDI settings and the 32 assignments, and the "MidiProperties" element
// that carries them in presets, host state and MIDI setting files.
class MidiMapping
{
public:
    static constexpr int numSlots = MidiAssignments::numSlots;

    // The slot names ("MidiLiveSwitch1" .. "Tuner"); "" outside 0..31.
    static juce::String getMidiParameterName (int slot);

    MidiMapping() { resetSettings(); }

    // Input channel, program change mode and banks back to their defaults.
    void resetSettings();

    // Out-of-range settings mean "nothing" (an input channel 17 takes no
    // message, a program change type 2 does nothing) and are kept; the
    // setters only bound their size, and keep the bank divisor at least 1.
    void setMidiInputChannel (int channel) { midiInputChannel = bound (channel); }
    int getMidiInputChannel() const { return midiInputChannel.load(); }
    void setProgramChangeType (int t) { programChangeType = bound (t); }
    int getProgramChangeType() const { return programChangeType.load(); }
    void setProgramPerBank (int n) { programPerBank = juce::jlimit (1, MidiAssignment::maxMagnitude, n); }
    int getProgramPerBank() const { return programPerBank.load(); }
    void setTotalBank (int n) { totalBank = bound (n); }
    // The bank counts the editor offers: one bank up to one per program.
    static constexpr int minTotalBank = 1;
    static constexpr int maxTotalBank = 128;
    int getTotalBank() const { return totalBank.load(); }

    // Held to +-MidiAssignment::maxMagnitude, so bank arithmetic cannot overflow.
    static int bound (int value) { return juce::jlimit (-MidiAssignment::maxMagnitude, MidiAssignment::maxMagnitude, value); }
    void setAutoPresetChange (bool on) { autoPresetChange = on; }
    bool getAutoPresetChange() const { return autoPresetChange.load(); }

    MidiAssignments assignments;

    // The full element, with "Version".
    std::unique_ptr<juce::XmlElement> getMidiPropertiesElement() const;
    // Only the 32 slot entries, from the given assignments (learn snapshots).
    static std::unique_ptr<juce::XmlElement> getAssignmentsElement (const MidiAssignments& from);
    // Applies the entries the element holds; slots without one keep theirs.
    void setMidiState (const juce::XmlElement* element);

    static std::unique_ptr<juce::XmlElement> getMidiCCElement (int slot, const MidiAssignment& assignment);

private:
    std::atomic<int> midiInputChannel { 0 };
    std::atomic<int> programChangeType { 0 };
    std::atomic<int> programPerBank { 8 };
    std::atomic<int> totalBank { 16 };
    std::atomic<bool> autoPresetChange { true };
};
