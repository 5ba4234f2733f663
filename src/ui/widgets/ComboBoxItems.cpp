/*
 * Keeps real items and separators in one vector, where an entry with empty text is a separator. A
 * requested separator stays a flag until the next accepted item turns it into an entry, so the
 * list can't begin or end with one or hold two in a row. Index lookups step over those entries.
 */
#include "ui/widgets/ComboBoxItems.h"

#include <algorithm>

void ComboBoxItems::addItem (const juce::String& text, int itemId)
{
    if (itemId == 0 || text.isEmpty())
        return;
    if (separatorPending)
    {
        separatorPending = false;
        items.push_back ({});
    }
    items.push_back ({ text, itemId, true });
}

void ComboBoxItems::addSeparator()
{
    // Repeated calls before the next item still give one separator, and a call on an empty list
    // gives none.
    separatorPending = ! items.empty();
}

void ComboBoxItems::clear()
{
    items.clear();
    separatorPending = false;
}

int ComboBoxItems::getNumItems() const
{
    return (int) std::count_if (items.begin(), items.end(), [] (const ItemInfo& item) { return ! item.isSeparator(); });
}

juce::String ComboBoxItems::getItemText (int index) const
{
    const auto* item = realItem (index);
    return item != nullptr ? item->text : juce::String();
}

const ComboBoxItems::ItemInfo* ComboBoxItems::realItem (int index) const
{
    int n = 0;
    // The counter moves only on real items: with A, separator, B, index 1 gives B. A negative
    // index matches nothing.
    for (const auto& item : items)
        if (! item.isSeparator() && n++ == index)
            return &item;
    return nullptr;
}

// The pointer leads into the vector, so adding or clearing items can invalidate it.
const ComboBoxItems::ItemInfo* ComboBoxItems::itemForId (int itemId) const
{
    // The last item with the id wins.
    if (itemId != 0)
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if (it->itemId == itemId)
                return &*it;
    return nullptr;
}

int ComboBoxItems::indexOfId (int itemId) const
{
    int n = 0;
    for (const auto& item : items)
    {
        // Separators carry id 0; without this skip, a search for 0 would return a position instead
        // of -1.
        if (item.isSeparator())
            continue;
        if (item.itemId == itemId)
            return n;
        ++n;
    }
    return -1;
}
