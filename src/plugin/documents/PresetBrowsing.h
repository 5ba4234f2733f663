#pragma once

#include <juce_core/juce_core.h>

// The flat, ordered list of main presets that the preset menu, the step
// buttons and MIDI all step through. Index i (1-based) is entry i - 1.
struct QVORPreset
{
    int numOfFiles = 1; // files in the list plus one
    int selectedFileIndex = 0;
    int folderCount = 0;
    juce::StringArray filePaths;
    juce::StringArray fileNames;
    juce::String directoryPath;
    juce::String selectedFilePath { "Init.tqorbp" };
    juce::String fileExtension { "*.tqorbp" };
};

// Scans a main preset folder into the record: sub-folders first (depth
// first), then the folder's own presets, each level in natural order.
// Symbolic links are followed, but a folder already on the way down is not
// entered again and the depth is capped, so a link loop ends the scan.
class PresetFolderScanner
{
public:
    static constexpr int maxDepth = 16;

    // Rescans record.directoryPath; true when record.selectedFilePath was found
    // (its index is then selected).
    static bool createMenuTree (QVORPreset& record);

    // Selects index (1 .. numOfFiles - 1) and its path relative to the folder;
    // anything else changes nothing.
    static void setSelectedFileIndex (QVORPreset& record, int index);

    // The index a step lands on: 2 next, 1 previous, wrapping at the ends;
    // any other direction keeps the selection.
    static int stepIndex (const QVORPreset& record, int direction);
};
