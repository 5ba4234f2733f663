#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string>
#include <vector>

// What the last scan saw of each folder it entered, so that a later call can
// tell whether anything was added, removed or renamed since.
struct PresetFolderStamp
{
    std::string path;
    bool exists = false;
    std::uint64_t device = 0, inode = 0;
    std::int64_t modifiedSeconds = 0, modifiedNanoseconds = 0;

    bool operator== (const PresetFolderStamp&) const = default;
};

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
    // Every folder the last scan listed, the root last: a folder comes after
    // its sub-folders, which come in natural order.
    juce::StringArray folderPaths;
    // The selected path the preset menu last handed to its listeners.
    juce::String lastNotifiedPath;

    // The folder the list was scanned from and its folders as they were then.
    juce::String scannedDirectoryPath;
    std::vector<PresetFolderStamp> scannedFolders;
};

// Scans a main preset folder into the record: sub-folders first (depth
// first), then the folder's own presets, each level in natural order.
//
// Symbolic links are followed only while they stay inside the preset folder;
// a folder already on the way down is not entered again, and the depth, the
// folders and the files are capped, so no link or tree makes the scan run
// long. Names that are not valid UTF-8 (a folder unpacked from an archive made
// on a system with another encoding) are skipped: no path is made from them.
class PresetFolderScanner
{
public:
    static constexpr int maxDepth = 16;
    static constexpr int maxFolders = 2000;
    static constexpr int maxFiles = 20000;
    // Directory entries looked at in one scan, listed or not.
    static constexpr int maxEntries = 200000;

    // Rescans record.directoryPath (without its sub-folders when not
    // recursive); true when record.selectedFilePath was found (its index is
    // then selected).
    static bool createMenuTree (QVORPreset& record, bool recursive = true);

    // Rescans only when the folder or any folder the last scan entered has
    // changed since; otherwise looks record.selectedFilePath up in the list.
    // Returns whether it was found (its index is then selected).
    static bool refresh (QVORPreset& record);

    // Selects index (1 .. numOfFiles - 1) and its path relative to the folder;
    // anything else changes nothing.
    static void setSelectedFileIndex (QVORPreset& record, int index);

    // The index a step lands on: 2 next, 1 previous, wrapping at the ends;
    // any other direction keeps the selection.
    static int stepIndex (const QVORPreset& record, int direction);
};

// Preset paths relative to a preset folder, as documents store them.
namespace PresetPaths
{
constexpr int maxPathBytes = 4096;

// Text that may be turned into a path: at most maxPathBytes, no control
// characters and no U+FFFD (what invalid UTF-8 in a document reads as).
bool isUsableText (const juce::String& text);

// The path with "/" separators when it names something inside root: usable
// text, relative, no empty, "." or ".." part, and no symbolic link on the way
// that leads out of root. nullopt otherwise. Works on the text and the file
// system directly, without recursion.
std::optional<juce::String> insideFolder (const juce::File& root, const juce::String& relativePath);
} // namespace PresetPaths
