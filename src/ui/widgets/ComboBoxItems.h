#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// The items of a drop-down list in order, with the separators between them,
// as the toolkit's combo box keeps them: an item needs a text and an id
// other than 0, a separator stands only between two items, and indices count
// the items alone.
class ComboBoxItems
{
public:
    struct ItemInfo
    {
        juce::String text;
        int itemId = 0;
        bool isEnabled = false;

        bool isSeparator() const { return text.isEmpty(); }
    };

    // Ignored for id 0 or an empty text.
    void addItem (const juce::String& text, int itemId);
    // A separator before the next item (none before the first).
    void addSeparator();
    void clear();

    // Real items only, separators not counted.
    int getNumItems() const;
    // "" outside the items.
    juce::String getItemText (int index) const;
    // Null outside the items.
    const ItemInfo* realItem (int index) const;
    // The last item with the id; null for id 0 or none.
    const ItemInfo* itemForId (int itemId) const;
    // The index of the first item with the id, -1 for none.
    int indexOfId (int itemId) const;

    // Items and separators in order, as a menu shows them.
    const std::vector<ItemInfo>& entries() const { return items; }

private:
    std::vector<ItemInfo> items;
    bool separatorPending = false;
};
