#include "ui/widgets/ComboBoxItems.h"

#include <gtest/gtest.h>

namespace
{
juce::StringArray entryTexts (const ComboBoxItems& items)
{
    juce::StringArray out;
    for (const auto& entry : items.entries())
        out.add (entry.isSeparator() ? juce::String ("-") : entry.text);
    return out;
}
} // namespace

TEST (ComboBoxItems, SeparatorsOnlyBetweenItemsAndIndicesCountItems)
{
    ComboBoxItems items;
    items.addSeparator();
    items.addItem ("One", 1);
    items.addSeparator();
    items.addSeparator();
    items.addItem ("Two", 2);
    items.addItem ("", 3);    // ignored: no text
    items.addItem ("Zero", 0); // ignored: id 0
    items.addSeparator();     // none follows: never kept
    EXPECT_EQ (entryTexts (items), juce::StringArray ("One", "-", "Two"));
    EXPECT_EQ (items.getNumItems(), 2);
    EXPECT_EQ (items.getItemText (1), "Two");
    EXPECT_EQ (items.getItemText (2), "");
    EXPECT_EQ (items.realItem (1)->itemId, 2);
    EXPECT_EQ (items.realItem (-1), nullptr);
    EXPECT_EQ (items.realItem (2), nullptr);
}

TEST (ComboBoxItems, AnIdFindsItsLastItemAndTheIndexOfItsFirst)
{
    ComboBoxItems items;
    items.addItem ("A", 1);
    items.addSeparator();
    items.addItem ("B", 2);
    items.addItem ("C", 1);
    struct Case
    {
        int id;
        const char* lastText; // "" for none
        int firstIndex;
    };
    // Id 0 is the separators' and finds nothing.
    for (const auto& c : { Case { 1, "C", 0 }, Case { 2, "B", 1 }, Case { 0, "", -1 }, Case { 7, "", -1 } })
    {
        SCOPED_TRACE (c.id);
        const auto* item = items.itemForId (c.id);
        EXPECT_EQ (item != nullptr ? item->text : juce::String(), c.lastText);
        EXPECT_EQ (items.indexOfId (c.id), c.firstIndex);
    }
}

TEST (ComboBoxItems, ClearForgetsAPendingSeparator)
{
    ComboBoxItems items;
    items.addItem ("A", 1);
    items.addSeparator();
    items.clear();
    EXPECT_EQ (items.getNumItems(), 0);
    items.addItem ("B", 2);
    EXPECT_EQ (entryTexts (items), juce::StringArray ("B"));
}
