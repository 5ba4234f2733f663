/*
 * Checks the item list behind a combo box: where separators survive, how indices count, what an id
 * finds and what clearing drops. Two tests build their lists from a short script through itemsOf,
 * and the other two add items by hand, where chosen ids or the call to clear matter. entryTexts
 * flattens a list, so that a whole list can be compared at once.
 */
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

// A list built from a script: a letter adds an item of that text (ids
// counting from 1), "-" a separator, "_" an item without text and "0" an
// item with id 0.
ComboBoxItems itemsOf (const char* script)
{
    ComboBoxItems items;
    int id = 0;
    for (const char* c = script; *c != 0; ++c)
    {
        // Each script character uses up an id, separators and refused items too, so an item's id
        // is its place in the script: B in "A-B" has id 3.
        ++id;
        if (*c == '-')
            items.addSeparator();
        else if (*c == '_')
            items.addItem ({}, id);
        else if (*c == '0')
            items.addItem ("zero", 0);
        else
            items.addItem (juce::String::charToString (*c), id);
    }
    return items;
}
} // namespace

TEST (ComboBoxItems, SeparatorsStandOnlyBetweenItems)
{
    struct Case
    {
        const char* script;
        const char* entries;
    };
    // In "A-_0B" the item without text and the one with id 0 are refused, yet the separator asked
    // for before them still appears once B arrives.
    for (const auto& c : { Case { "-A", "A" }, Case { "A--B", "A - B" }, Case { "A-", "A" }, Case { "A-_0B", "A - B" },
                           Case { "A_0B", "A B" }, Case { "--", "" } })
    {
        SCOPED_TRACE (c.script);
        EXPECT_EQ (entryTexts (itemsOf (c.script)).joinIntoString (" "), c.entries);
    }
}

TEST (ComboBoxItems, IndicesCountItemsNotSeparators)
{
    const auto items = itemsOf ("A-B");
    EXPECT_EQ (items.getNumItems(), 2);
    EXPECT_EQ (items.getItemText (1), "B");
    EXPECT_EQ (items.getItemText (2), "");
    EXPECT_EQ (items.realItem (1)->itemId, 3);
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
        // Id 1 belongs to both A and C: the item found is C, the index is A's 0. B has index 1, as
        // the separator before it is not counted.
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
