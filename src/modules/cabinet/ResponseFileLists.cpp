/*
 * Builds the loaders' file lists from the folder around a path and draws a short response as bars.
 * Both lists clear themselves, ask ResponseFiles::beside for the sorted files, then add each
 * file's name and its full path in the same order. The index of a selected file therefore also
 * finds its path, and the two must be refilled together. The thumbnail stands apart: it keeps its
 * own copy of the values and derives the bars from it at every paint.
 */
#include "modules/cabinet/ResponseFileLists.h"

#include <cmath>

namespace ResponseFiles
{
int compareNatural (const juce::File& a, const juce::File& b)
{
    return a.getFileName().compareNatural (b.getFileName(), false);
}

juce::Array<juce::File> beside (const juce::String& path, const juce::String& pattern)
{
    juce::Array<juce::File> files;
    // Text from a document may be anything: only an absolute path names a folder.
    if (! juce::File::isAbsolutePath (path))
        return files;
    const auto folder = juce::File (path).getParentDirectory();
    if (! folder.isDirectory())
        return files;
    files = folder.findChildFiles (juce::File::findFiles, false, pattern, juce::File::FollowSymlinks::yes);
    // The folder scan promises no order, so two or more files are sorted here; the callers number
    // their entries in this order.
    if (files.size() >= 2)
    {
        ComboBoxIRQuad::FileSorter sorter;
        files.sort (sorter);
    }
    return files;
}
} // namespace ResponseFiles

void ComboBoxIRQuad::setPath (juce::String path)
{
    clear (juce::dontSendNotification);
    // These two texts are stored in place of a path and name no folder, so the list then holds
    // just the two of them.
    if (path == "dry signal" || path == "empty")
    {
        getItems().addItem ("dry signal", 1);
        getItems().addItem ("empty", 2);
        setSelectedItemIndex (path == "dry signal" ? 0 : 1, juce::dontSendNotification);
        return;
    }

    paths.clear();
    const auto files = ResponseFiles::beside (path);
    const auto wanted = juce::File::isAbsolutePath (path) ? juce::File (path).getFileNameWithoutExtension() : juce::String();
    int selected = 0;
    for (int i = 0; i < files.size(); ++i)
    {
        paths.add (files[i].getFullPathName());
        getItems().addItem (files[i].getFileNameWithoutExtension(), i + 1);
        // The match ignores the extension but not the case. Without a match, selected stays 0.
        if (files[i].getFileNameWithoutExtension() == wanted)
            selected = i;
    }
    getItems().addSeparator();
    // The fixed entries come after the files, so file indices still line up with paths. With three
    // files the ids are 1 to 3, then 4 and 5.
    getItems().addItem ("dry signal", files.size() + 1);
    getItems().addItem ("empty", files.size() + 2);
    setSelectedItemIndex (selected, juce::dontSendNotification);
}

juce::String ComboBoxIRQuad::getPathFile() const
{
    const int index = getSelectedItemIndex();
    if (index < 0)
        return {};
    const auto text = getItems().getItemText (index);
    if (text == "dry signal" || text == "empty")
        return text;
    return paths[index];
}

void BesideFilesList::setPath (juce::String path)
{
    clear (juce::dontSendNotification);
    filePaths.clear();
    const auto files = ResponseFiles::beside (path, pattern);
    const auto wanted = juce::File::isAbsolutePath (path) ? juce::File (path).getFileNameWithoutExtension() : juce::String();
    int selected = 0;
    for (int i = 0; i < files.size(); ++i)
    {
        filePaths.add (files[i].getFullPathName());
        getItems().addItem (files[i].getFileNameWithoutExtension(), i + 1);
        if (files[i].getFileNameWithoutExtension() == wanted)
            selected = i;
    }
    if (! files.isEmpty())
        setSelectedItemIndex (selected, juce::dontSendNotification);
}

juce::String BesideFilesList::getSelectedPath() const
{
    // StringArray returns an empty string for an index out of range, which covers the -1 of no
    // selection.
    return filePaths[getSelectedItemIndex()];
}

IRThumbnail::IRThumbnail() : values ((size_t) numValues, 0.0) {}

void IRThumbnail::repaintIR (const double* newValues)
{
    if (newValues != nullptr)
        std::copy (newValues, newValues + numValues, values.begin());
    repaint();
}

juce::Colour IRThumbnail::getColour() const
{
    return secondColour ? juce::Colour::fromHSV (1.0f, 0.1f, 0.1f, 0.5f) : juce::Colour::fromHSV (0.1f, 1.0f, 0.1f, 0.5f);
}

// A value of 1 is 12 rows. 0.5 gives height 6 and fills rows 6 to 11; -0.25 gives height 3 and
// fills rows 13 to 15. Larger values are cut at 12 rows, and those under a twelfth draw no bar.
juce::RectangleList<int> IRThumbnail::getShape() const
{
    juce::RectangleList<int> shape;
    for (int i = 0; i < columns; ++i)
    {
        // NaN and infinity count as 0, since casting them to int would be undefined.
        const double v = std::isfinite (values[(size_t) i]) ? values[(size_t) i] : 0.0;
        const double h = 12.0 * v;
        if (v > 0.0)
        {
            const int height = h >= 12.0 ? 12 : (int) h;
            if (height > 0)
                shape.addWithoutMerging ({ i, 12 - height, 1, height });
        }
        else
        {
            const int height = h <= -12.0 ? 12 : (int) std::abs (h);
            if (height > 0)
                shape.addWithoutMerging ({ i, 13, 1, height });
        }
    }
    shape.addWithoutMerging ({ 0, 12, columns, 1 });
    return shape;
}

void IRThumbnail::paint (juce::Graphics& g)
{
    g.setColour (getColour());
    g.fillRectList (getShape());
}
