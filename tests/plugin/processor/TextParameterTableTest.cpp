// The scene and macro names on their own.
#include "plugin/processor/TextParameterTable.h"

#include <gtest/gtest.h>

TEST (TextParameterTable, DefaultsNamesAndIndexesOutsideTheTable)
{
    TextParameterTable texts;
    EXPECT_EQ (texts.getTextParameter (0), "A");
    EXPECT_EQ (texts.getTextParameter (16), "Exp. 1");
    // Index 27 is the last one inside the table; 28 is the first outside and reads as an empty
    // text.
    EXPECT_EQ (texts.getTextParameter (27), "12");
    EXPECT_EQ (texts.getTextParameter (28), "");
    // Writes outside the table are dropped, on either side of it.
    texts.setTextParameter (28, "x");
    texts.setTextParameter (-1, "x");
    EXPECT_EQ (texts.getTextParameter (-1), "");
    // EXPECT_STREQ tells a null pointer from an empty string, so the name must be a real, empty
    // string here.
    EXPECT_STREQ (texts.getTextParameterName (28), "");
    EXPECT_STREQ (texts.getTextParameterName (8), "MacroToggleName1");
}

TEST (TextParameterTable, TheResetBringsBackEveryDefault)
{
    TextParameterTable texts;
    // Every entry is edited first, so one that the reset left out would still show its edited
    // text.
    for (int i = 0; i < TextParameterTable::count; ++i)
        texts.setTextParameter (i, "Edited " + juce::String (i));
    texts.resetToDefaults();
    for (int i = 0; i < TextParameterTable::count; ++i)
        EXPECT_EQ (texts.getTextParameter (i), texts.getDefaultTextParameter (i)) << i;
    EXPECT_EQ (texts.getDefaultTextParameter (TextParameterTable::count), "");
}
