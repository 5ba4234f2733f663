#pragma once

#include <juce_core/juce_core.h>

#include <array>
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
    int midiChannel = 0;             // 0 any, 1..16
    int midiNumber = unassigned;     // controller, program or RPN/NRPN number
    int midiType = continuousCC;

    bool operator== (const MidiAssignment&) const = default;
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

    // Off, every member at its reset value.
    void reset();
    // Reads the child "CustomMidiProperties" of root and switches the mapping
    // on; false (nothing changed) when root has no such child.
    bool readElement (const juce::XmlElement* root);

    int midiChannel = 0;
    int programPerBank = 8;
    int totalBank = 16;
    bool autoPresetChange = true;
    int expressionCCNumber1 = 128;
    int expressionCCNumber2 = 128;
    std::array<int, numSwitches> switchGroups {};
    std::array<int, numSwitches> switchCCNumbers {};
    bool inUse = false;

    FixedControllerMapping() { reset(); }
};

// The MIDI settings and the 32 assignments, and the "MidiProperties" element
// that carries them in presets, host state and MIDI setting files.
class MidiMapping
{
public:
    static constexpr int numSlots = 32;
    static constexpr int maxProgramPerBank = 10;
    static constexpr int maxTotalBank = 128;

    // The slot names ("MidiLiveSwitch1" .. "Tuner"); "" outside 0..31.
    static juce::String getMidiParameterName (int slot);

    MidiMapping();

    // Input channel, program change mode and banks back to their defaults.
    void resetSettings();
    void resetAssignment (int slot);
    void resetAllAssignments();

    int midiInputChannel = 0;     // 0 any, 1..16
    int programChangeType = 0;    // 0 standard, 1 modulo
    int programPerBank = 8;       // 1..10
    int totalBank = 16;           // 1..128
    bool autoPresetChange = true;

    std::array<MidiAssignment, numSlots> assignments;

    // The full element, with "Version".
    std::unique_ptr<juce::XmlElement> getMidiPropertiesElement() const;
    // Only the 32 slot entries, from the given assignments (learn snapshots).
    static std::unique_ptr<juce::XmlElement> getAssignmentsElement (const std::array<MidiAssignment, numSlots>& from);
    // Applies the entries the element holds; slots without one keep theirs.
    // Every value is clamped to its range.
    void setMidiState (const juce::XmlElement* element);

    static std::unique_ptr<juce::XmlElement> getMidiCCElement (int slot, const MidiAssignment& assignment);
};
