#pragma once

#include "ui/widgets/ComboBoxCustom.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// The WAV files that lie beside a response file, as both loaders list them:
// the files of the folder that holds the path (not searched below, links
// followed) whose names match "*.wav" by the platform's rule, in natural
// order of their names ignoring case (c9 before c10). A path that is not
// absolute, or whose folder is missing, has none.
namespace ResponseFiles
{
juce::Array<juce::File> beside (const juce::String& path);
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

// The long loader's file list: the WAV files beside its file.
class ComboBoxWAV : public ComboBoxCustom
{
public:
    struct FileSorter
    {
        static int compareElements (const juce::File& a, const juce::File& b) { return ResponseFiles::compareNatural (a, b); }
    };

    ComboBoxWAV() : ComboBoxCustom ("") {}

    // Lists the files beside path and selects it (or the first), never notifying.
    void setPath (juce::String path);
    // The full path at the selected position, "" when none.
    juce::String getSelectedPath() const;

    juce::StringArray filePaths;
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
