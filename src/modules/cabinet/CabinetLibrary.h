#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// The installed cabinet library: one folder per cabinet, one ".dat" file per
// microphone recording. Names come from presets, so each must be one plain
// path component; files are read only when they are regular files of exactly
// their layout's size. Anything else reads as a missing file.
namespace CabinetLibrary
{
// "Tolvex/Libraries/Cabinets" in the shared data folders.
juce::File installedFolder();

// Non-empty usable text without a path separator or "..".
bool isPlainName (const juce::String& name);

// The microphone file of a cabinet, or a null File when either name is refused.
juce::File microphoneFile (const juce::File& library, const juce::String& cabinet, const juce::String& microphone);

// Reads a twelve-response file into responses (12 x 8192 floats) or a Mix Ready
// file into responses (8192 floats) and gain. False, with everything zero,
// when the names are refused or the file is missing, unreadable or of another
// size.
bool readMicrophone (const juce::File& library, const juce::String& cabinet, const juce::String& microphone,
                     std::vector<float>& responses, float& gain);
} // namespace CabinetLibrary
