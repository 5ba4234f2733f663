/*
 * Checks the popup menu from which a module is chosen: its layout, which items are enabled, and
 * the result ids. The helpers flatten one menu level into plain entries or look up an item's id by
 * its title. An id is the caller's base plus the module id, with another 5000 for items of the
 * "Amp + Cabinet" sub-menu, so one number tells both the module and the way it was chosen.
 */
#include "plugin/floor/ModuleFactory.h"
#include "ui/floor/FxListMenu.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
struct Entry
{
    juce::String text;
    int id;
    bool enabled, separator, subMenu;
};

std::vector<Entry> entries (const juce::PopupMenu& menu)
{
    std::vector<Entry> out;
    // The iterator stays on this level by default. A sub-menu appears as one entry, without its
    // contents.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        out.push_back ({ item.text, item.itemID, item.isEnabled, item.isSeparator, item.subMenu != nullptr });
    }
    return out;
}

// The pointer belongs to the menu passed in, so that menu has to outlive it. Null means no entry
// has the title.
const juce::PopupMenu* subMenu (const juce::PopupMenu& menu, const juce::String& title)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == title)
            return it.getItem().subMenu.get();
    return nullptr;
}

// An empty title searches the top level itself. The title is needed because "Lite Amp" appears
// both under "Amp" and under "Amp + Cabinet", with different ids.
int findId (const juce::PopupMenu& menu, const juce::String& title, const juce::String& item)
{
    const auto* sub = title.isEmpty() ? &menu : subMenu (menu, title);
    if (sub == nullptr)
        return -1;
    for (const auto& e : entries (*sub))
        if (e.text == item)
            return e.id;
    return -1;
}
} // namespace

TEST (FxListMenu, TopLevelHoldsOneItemTwentyOneSubMenusAndEightSeparators)
{
    FxListMenu builder;
    const auto top = entries (builder.getFxListMenu (0, 0));
    juce::StringArray layout;
    for (const auto& e : top)
        layout.add (e.separator ? "-" : e.text);
    EXPECT_EQ (layout.joinIntoString ("|"),
               "Container|-|Amp|Cabinet|Amp + Cabinet|-|Overdrive|Distortion|Fuzz|Preamp|-|Booster|-|Compressor|Gate|-|"
               "Equalizer|Filter|-|Chorus|Flanger|Phaser|Tremolo|Other Modulation|Pitch|-|Delay|Reverb|-|Other");

    int items = 0, subs = 0, separators = 0;
    for (const auto& e : top)
        (e.separator ? separators : e.subMenu ? subs : items)++;
    EXPECT_EQ (items, 1);
    EXPECT_EQ (subs, 21);
    EXPECT_EQ (separators, 8);
}

TEST (FxListMenu, ContainerItemsAreEnabledOnTheMainFloorOnly)
{
    FxListMenu builder;
    for (const int floorId : { 0, 1, 2 })
    {
        const auto menu = builder.getFxListMenu (floorId, 0);
        const auto top = entries (menu);
        EXPECT_EQ (top.front().text, "Container");
        // On a container's line the item is greyed out rather than left out, so the menu has the
        // same layout on all three floors tried.
        EXPECT_EQ (top.front().enabled, floorId == 0);
        const auto other = entries (*subMenu (menu, "Other"));
        ASSERT_EQ (other.size(), 10u);
        EXPECT_TRUE (other[8].separator);
        EXPECT_EQ (other[9].text, "Container");
        EXPECT_EQ (other[9].enabled, floorId == 0);
    }
}

TEST (FxListMenu, ResultsAreTheBasePlusTheModuleId)
{
    FxListMenu builder;
    const auto right = builder.getFxListMenu (0, 10000);
    // 10000 + 2100 for "Volume". The amp with its cabinet is 10000 + 5000 + 100, and both
    // "Container" items give the same 12201.
    EXPECT_EQ (findId (right, "Other", "Volume"), 12100);
    EXPECT_EQ (findId (right, "Amp + Cabinet", "Brisane Amp I"), 15100);
    EXPECT_EQ (findId (right, "", "Container"), 12201);
    EXPECT_EQ (findId (right, "Other", "Container"), 12201);

    const auto insert = builder.getFxListMenu (1, 0);
    EXPECT_EQ (findId (insert, "Amp", "Lite Amp"), 131);
    EXPECT_EQ (findId (insert, "Amp + Cabinet", "Lite Amp"), 5131);
}

TEST (FxListMenu, EveryItemIsNamedAfterItsModuleAndEveryKindIsOffered)
{
    FxListMenu builder;
    const int base = 30000;
    const auto menu = builder.getFxListMenu (0, base);
    std::set<int> offered;
    // The recursive iterator also returns the sub-menu headings, which have no module of their own
    // and are skipped along with the separators.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSeparator || item.subMenu != nullptr)
            continue;
        int id = item.itemID - base;
        // Brings a combined item back to its amp: 35131 - 30000 = 5131, then 131. This works
        // because plain module ids stay at or below 5000.
        if (id > 5000)
            id -= 5000;
        EXPECT_EQ (item.text, getModuleNameFromId (id)) << item.itemID;
        offered.insert (id);
    }
    for (const int id : getAllModuleIds())
    {
        EXPECT_TRUE (id == ModuleIds::notAvailable || offered.count (id) == 1) << id;
    }
    // The fuzzes in id order.
    const auto fuzz = entries (*subMenu (menu, "Fuzz"));
    ASSERT_EQ (fuzz.size(), 6u);
    EXPECT_EQ (fuzz[3].text, "Sustainer Fuzz");
}
