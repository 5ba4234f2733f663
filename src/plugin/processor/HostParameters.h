#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The thirty host parameters, in host index order: one row each, which the
// host path, the applying path, the documents and MIDI all read.
namespace HostParameters
{
enum Index
{
    onBypass = 0,
    inputChannel = 1,
    inputVolume = 2,
    outputVolume = 3,
    limiterOn = 4,
    bpmSyncOn = 5,
    bpm = 6,
    macroSwitchType = 7,
    liveSwitchController = 8,
    firstMacroToggle = 9,   // 9..16: "MacroToggle1".."MacroToggle8"
    firstMacroParameter = 17, // 17..28: "MacroParameter1".."MacroParameter12"
    dummyParameter = 29,
    count = 30
};

constexpr int numMacroToggles = 8;
constexpr int numMacroKnobs = 12;

// The tempo of "BPM" on 0..1, in single precision for the processor and in
// double for the documents' five decimals.
constexpr float minTempo = 20.0f, maxTempo = 480.0f;
template <typename T>
constexpr T tempoOf (T normalised)
{
    return T (minTempo) + T (maxTempo - minTempo) * normalised;
}
template <typename T>
constexpr T normalisedTempo (T bpm)
{
    return (bpm - T (minTempo)) / T (maxTempo - minTempo);
}

// How the processor reads a normalised value.
enum class Law
{
    onOff,     // on from 0.5, as the host shows a switch: 0 or 1
    positions, // the nearest of last + 1 positions, halves to the even one
    level,     // the value itself
    tempo      // tempoOf
};

// How the documents store it ("Value" entries).
enum class Stored
{
    boolean,     // "true"/"false"
    booleanWord, // the same words under type "number" (macro toggles)
    position,    // the position, a whole number
    number,      // five decimals
    tempo,       // beats per minute, five decimals
    none         // not stored
};

// What it sets in the processor.
enum class Drives
{
    onState,
    inputMode,
    inputGain,
    outputGain,
    limiter,
    tempoSync,
    tempo,
    macroSwitchType,
    liveSwitch,
    macroToggle, // macro index 1..8
    macroKnob,   // macro index 9..20
    nothing
};

struct Row
{
    const char* id;
    const char* name;
    Law law;
    int last;                  // the last position; 1 for a switch
    const char* const* texts;  // the positions' texts, or null for numbers
    float hostStep;            // the host's step of a level, 0 for none
    float defaultValue;        // normalised, as the preset reset applies it
    Stored stored;
    Drives drives;
};

// The row of an index 0..count - 1.
const Row& row (int index);

// "QVOR_000000" .. ; "" outside 0..29.
juce::String getId (int index);
// "OnBypass" .. ; "" outside 0..29.
juce::String getName (int index);
// The normalised default the preset reset applies.
float getDefault (int index);

// What the processor acts on for a normalised value (0..1), in the
// parameter's own units: 0 or 1 for a switch, the position, the value of a
// level, the tempo in beats per minute.
float actedOf (int index, float normalised);
// The normalised value the processor holds for it: a switch's or a
// position's step, a level or tempo as it is.
float heldOf (int index, float normalised);

// A new JUCE parameter object for the index, at its default.
std::unique_ptr<juce::AudioProcessorParameter> create (int index);

// The parameters on steps (switches, choices, stepped levels) give a host back
// the normalised value it wrote, between the steps too, as its wrapper keeps
// and reads it; the processor acts on the step that value stands on.
bool keepsHostValue (const juce::AudioProcessorParameter& parameter);

// The normalised step a host's normalised value stands on: a switch's or a
// position's by the law, a level's on the host's own steps, the value itself
// for a parameter without steps.
float stepOf (const juce::AudioProcessorParameter& parameter, float normalised);
} // namespace HostParameters
