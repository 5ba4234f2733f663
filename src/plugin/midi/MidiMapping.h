#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

// One learnable MIDI assignment. Cleared: {false, 0, 128, 0}.
struct MidiAssignment
{
    static constexpr int unassigned = 128;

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

    // Every field clamped to its range.
    MidiAssignment clamped() const;
    // One word, so the audio thread reads an assignment whole.
    std::uint32_t pack() const;
    static MidiAssignment unpack (std::uint32_t word);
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
    std::array<std::atomic<std::uint32_t>, numSlots> words;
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
    static constexpr int maxProgramPerBank = 16;
    static constexpr int maxTotalBank = 128;

    // The slot names ("MidiLiveSwitch1" .. "Tuner"); "" outside 0..31.
    static juce::String getMidiParameterName (int slot);

    MidiMapping() { resetSettings(); }

    // Input channel, program change mode and banks back to their defaults.
    void resetSettings();

    // Setters clamp: a value from a document or the editor never makes the
    // bank arithmetic divide by zero.
    void setMidiInputChannel (int channel) { midiInputChannel = juce::jlimit (0, 16, channel); }
    int getMidiInputChannel() const { return midiInputChannel.load(); }
    void setProgramChangeType (int t) { programChangeType = juce::jlimit (0, 1, t); }
    int getProgramChangeType() const { return programChangeType.load(); }
    void setProgramPerBank (int n) { programPerBank = juce::jlimit (1, maxProgramPerBank, n); }
    int getProgramPerBank() const { return programPerBank.load(); }
    void setTotalBank (int n) { totalBank = juce::jlimit (1, maxTotalBank, n); }
    int getTotalBank() const { return totalBank.load(); }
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
