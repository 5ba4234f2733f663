#pragma once

#include "ui/widgets/ComboBoxCustom.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// The files that lie beside a response or model file, as the loaders list
// them: the files of the folder that holds the path (not searched below,
// links followed, hidden ones included) whose names match the pattern by the
// platform's rule, in natural order of their names ignoring case (c9 before
// c10). A path that is not absolute, or whose folder is missing, has none.
namespace ResponseFiles
{
juce::Array<juce::File> beside (const juce::String& path, const juce::String& pattern = "*.wav");
// Negative when a sorts first, 0 when equal, positive otherwise.
int compareNatural (const juce::File& a, const juce::File& b);
} // namespace ResponseFiles

// A four-slot loader slot's source list: the WAV files beside the slot's file,
// a separator, then "dry signal" and "empty"; picking an entry gives the text
// the model stores as the slot's path.
class ComboBoxIRQuad : public ComboBoxCustom
{
public:
    struct FileSorter
    {
        static int compareElements (const juce::File& a, const juce::File& b) { return ResponseFiles::compareNatural (a, b); }
    };

    ComboBoxIRQuad() : ComboBoxCustom ("") {}

    // Rebuilds the list for a slot path and selects its entry, never notifying.
    void setPath (juce::String path);
    // "dry signal", "empty", the full path of the selected file, or "" when
    // nothing is selected.
    juce::String getPathFile() const;

private:
    juce::StringArray paths;
};

// A loader's file list: the files beside its file that match a pattern,
// shown by name without extension.
class BesideFilesList : public ComboBoxCustom
{
public:
    struct FileSorter
    {
        static int compareElements (const juce::File& a, const juce::File& b) { return ResponseFiles::compareNatural (a, b); }
    };

    // Lists the files beside path and selects it (the last entry of its
    // name, or the first entry), never notifying.
    void setPath (juce::String path);
    // The full path at the selected position, "" when none.
    juce::String getSelectedPath() const;

    juce::StringArray filePaths;

protected:
    explicit BesideFilesList (juce::String filePattern) : ComboBoxCustom (""), pattern (std::move (filePattern)) {}

private:
    juce::String pattern;
};

// The long loader's file list: the WAV files beside its file.
class ComboBoxWAV : public BesideFilesList
{
public:
    ComboBoxWAV() : BesideFilesList ("*.wav") {}
};

// A 139 x 25 picture of the first values of one channel of a slot's
// prepared response: up to 12 rows above the centre row for positive values,
// up to 12 below for negative ones.
class IRThumbnail : public juce::Component
{
public:
    static constexpr int numValues = 150;
    static constexpr int columns = 139;

    IRThumbnail();

    void setSecondColour (bool second) { secondColour = second; }
    // Copies values[0 .. 149] (null keeps the previous ones) and repaints.
    void repaintIR (const double* values);

    void paint (juce::Graphics& g) override;

    // What paint fills: the bars and the centre line.
    juce::RectangleList<int> getShape() const;
    juce::Colour getColour() const;

private:
    std::vector<double> values;
    bool secondColour = false;
};
