/*
 * Checks the two file lists and the thumbnail used to choose and show a response. Both lists take
 * the path of one file, list the WAV files of its folder without their extension and select that
 * file, and then turn the selection back into a path. ComboBoxIRQuad adds two sources that are not
 * files, while ComboBoxWAV has files only. The thumbnail is checked pixel by pixel in a snapshot.
 */
#include "modules/cabinet/ResponseFileLists.h"

#include "LoaderPanelTestSupport.h"
#include "support/TemporaryFolder.h"
#include "support/ui/WidgetHarness.h"

#include <gtest/gtest.h>

TEST (ComboBoxIRQuad, ListsTheFolderInNaturalOrderThenTheSpecialSources)
{
    TemporaryFolder folder;
    // Created out of order, with mixed case and with numbers of different length: natural order
    // ignores case and puts c9 before c10, where a plain text sort would not. The text file must
    // be left out.
    for (auto* name : { "c10.wav", "a.wav", "B.wav", "c9.wav", "notes.txt" })
        folder.file (name);
    // A folder whose name ends in .wav must not be listed as a file.
    folder.subFolder ("sub.wav");
    ComboBoxIRQuad list;
    list.setPath (folder.get().getChildFile ("c9.wav").getFullPathName());
    EXPECT_EQ (itemTexts (list), juce::StringArray ({ "a", "B", "c9", "c10", "dry signal", "empty" }));
    EXPECT_EQ (list.getSelectedItemIndex(), 2);
    EXPECT_EQ (list.getSelectedId(), 3);
    EXPECT_EQ (list.getPathFile(), folder.get().getChildFile ("c9.wav").getFullPathName());

    // Item ids are the index plus one, so the four files take 1 to 4, "dry signal" 5 and "empty"
    // 6. A special source has no file, and its path is its own label.
    list.setSelectedId (5, juce::dontSendNotification);
    EXPECT_EQ (list.getPathFile(), "dry signal");

    // A file missing from an existing folder shows the folder's first file.
    list.setPath (folder.get().getChildFile ("gone.wav").getFullPathName());
    EXPECT_EQ (list.getSelectedItemIndex(), 0);
}

TEST (ComboBoxIRQuad, SpecialSourcesAndEmptyFolders)
{
    ComboBoxIRQuad list;
    list.setPath ("empty");
    EXPECT_EQ (itemTexts (list), juce::StringArray ({ "dry signal", "empty" }));
    EXPECT_EQ (list.getPathFile(), "empty");
    list.setPath ("dry signal");
    EXPECT_EQ (list.getPathFile(), "dry signal");

    TemporaryFolder folder;
    // With no files to list, as in a bare folder, a missing one or a relative path, the special
    // sources move up and "dry signal" gets id 1, the fallback selection.
    for (const auto& path : { folder.get().getChildFile ("x.wav").getFullPathName(), juce::String ("/nonexistent/folder/x.wav"),
                              juce::String ("relative/x.wav"), juce::String() })
    {
        list.setPath (path);
        EXPECT_EQ (itemTexts (list), juce::StringArray ({ "dry signal", "empty" })) << path;
        EXPECT_EQ (list.getSelectedId(), 1);
        EXPECT_EQ (list.getPathFile(), "dry signal");
    }
}

TEST (ComboBoxWAV, ListsTheFolderInNaturalOrder)
{
    TemporaryFolder folder;
    for (auto* name : { "b.wav", "a10.wav", "a2.wav", "A1.wav" })
        folder.file (name);
    ComboBoxWAV list;
    list.setPath (folder.get().getChildFile ("a2.wav").getFullPathName());
    // Numbers compare by value and case is ignored: 1, 2, 10, then b. No special sources follow.
    EXPECT_EQ (itemTexts (list), juce::StringArray ({ "A1", "a2", "a10", "b" }));
    EXPECT_EQ (list.getSelectedId(), 2);
    EXPECT_EQ (list.getSelectedPath(), folder.get().getChildFile ("a2.wav").getFullPathName());
    list.setPath ("");
    EXPECT_EQ (list.getItems().getNumItems(), 0);
    EXPECT_EQ (list.getSelectedPath(), "");
}

TEST (IRThumbnail, DrawsBarsAboveAndBelowTheCentreRow)
{
    IRThumbnail thumbnail;
    thumbnail.setSize (139, 25);
    std::vector<double> values (150, 0.0);
    // With 25 rows the centre is row 12, with 12 rows on each side. A value of 0.5 draws 6 rows
    // above it, 6 to 11, and -0.5 draws 13 to 18. 2.0 is cut off at the full 12 rows, and 0.04
    // gives 0.48 of a row, so nothing.
    const double column[] = { 0.5, -0.5, 2.0, -1.0, 0.04 };
    for (int i = 0; i < 5; ++i)
        values[(size_t) (10 * i)] = column[i];
    values[140] = 1.0; // beyond the drawn columns
    thumbnail.repaintIR (values.data());

    const auto image = widgettest::snapshot (thumbnail);
    const auto drawn = [&] (int x, int y) { return image.getPixelAt (x, y).getAlpha() > 0; };
    struct Rows
    {
        int x, first, last; // drawn rows, first > last for none
    };
    for (const auto& c : { Rows { 0, 6, 11 }, Rows { 10, 13, 18 }, Rows { 20, 0, 11 }, Rows { 30, 13, 24 }, Rows { 40, 1, 0 } })
    {
        for (int y = 0; y < 25; ++y)
        {
            // The centre row is drawn in each column whatever its value, so it is checked
            // separately below.
            if (y == 12)
                continue;
            EXPECT_EQ (drawn (c.x, y), y >= c.first && y <= c.last) << c.x << "," << y;
        }
    }
    for (int x = 0; x < 139; ++x)
        EXPECT_TRUE (drawn (x, 12)) << x;

    // The second colour, and values kept by a null update.
    thumbnail.setSecondColour (true);
    // Column 20 must still reach row 0 after this call, which shows that the earlier values
    // survive.
    thumbnail.repaintIR (nullptr);
    EXPECT_EQ (thumbnail.getColour(), juce::Colour::fromHSV (1.0f, 0.1f, 0.1f, 0.5f));
    EXPECT_TRUE (widgettest::snapshot (thumbnail).getPixelAt (20, 0).getAlpha() > 0);

    IRThumbnail silent;
    EXPECT_EQ (silent.getShape().getNumRectangles(), 1);
}
