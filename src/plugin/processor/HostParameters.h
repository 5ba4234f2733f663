#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The thirty host parameters, in host index order.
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

// "QVOR_000000" .. ; "" outside 0..29.
juce::String getId (int index);
// "OnBypass" .. ; "" outside 0..29.
juce::String getName (int index);
// The normalised default the preset reset applies.
float getDefault (int index);

// A new JUCE parameter object for the index, at its default.
std::unique_ptr<juce::AudioProcessorParameter> create (int index);

// The parameters on steps (switches, choices, stepped knobs) give a host back
// the normalised value it wrote, between the steps too, as its wrapper keeps
// and reads it; the processor acts on the step that value stands on.
bool keepsHostValue (const juce::AudioProcessorParameter& parameter);

// The normalised step a normalised value stands on: the value itself for a
// parameter without steps.
float stepOf (const juce::AudioProcessorParameter& parameter, float normalised);

// What the processor acts on, in the parameter's own units: 0 or 1 for a
// switch, the position of a choice or step, the value of a knob or the tempo.
float actedValue (const juce::AudioProcessorParameter& parameter);
} // namespace HostParameters
