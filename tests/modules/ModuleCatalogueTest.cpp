/*
 * Holds the module catalogue to its own rules and to what the user interface offers. Each test
 * walks the catalogue's rows, so a new row is checked without being listed here. The first test
 * checks the rows and their lookups, the second hands the panel makers a foreign model, and the
 * third compares the rows with the browser's page 0 and the menu, whose nested entries are tallied
 * by id.
 */
#include "plugin/floor/ModuleCatalogue.h"
#include "plugin/floor/ModuleFactory.h"
#include "plugin/floor/ModuleFxNotAvailableModel.h"
#include "ui/floor/FxListMenu.h"
#include "ui/floor/FxListView.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{
bool isRealKind (const ModuleKindRow& kind)
{
    return kind.id != ModuleIds::container && kind.id != ModuleIds::notAvailable;
}

// Every module id the menu offers, with how often.
void countItems (const juce::PopupMenu& menu, std::map<int, int>& counts)
{
    // The iterator stays on one menu level, so submenus need the recursion below. An item that
    // opens a submenu counts only through its contents, and separators and headers, with id 0, are
    // left out.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.subMenu != nullptr)
            countItems (*item.subMenu, counts);
        else if (item.itemID > 0)
            ++counts[item.itemID];
    }
}
} // namespace

TEST (ModuleCatalogue, EveryKindHasItsPictureGroupsAndMakers)
{
    std::set<int> ids;
    std::set<juce::String> names;
    for (const auto& kind : ModuleCatalogue::rows())
    {
        SCOPED_TRACE (juce::String (kind.id) + " " + kind.identity.displayName);
        EXPECT_TRUE (ids.insert (kind.id).second) << "a second row";
        EXPECT_TRUE (names.insert (kind.identity.displayName).second) << "a second name";
        // Addresses are compared, so a lookup has to return the row itself; an equal copy would
        // fail.
        EXPECT_EQ (ModuleCatalogue::find (kind.id), &kind);
        EXPECT_EQ (ModuleCatalogue::findByName (kind.identity.displayName), &kind);
        // The placeholder still needs a unique id and name that can be looked up, but no picture,
        // groups or makers.
        if (kind.id == ModuleIds::notAvailable)
            continue;
        EXPECT_NE (kind.makeModel, nullptr);
        EXPECT_NE (kind.makePanel, nullptr);
        EXPECT_TRUE (juce::ImageCache::getFromMemory (kind.icon.data, kind.icon.size).isValid()) << "its icon";
        EXPECT_NE (kind.browser, BrowserGroup::none);
        if (isRealKind (kind))
            EXPECT_NE (kind.menu, MenuGroup::none);
        EXPECT_EQ (ModuleCatalogue::isAmp (kind.id), kind.browser == BrowserGroup::amp);
        if (kind.browser == BrowserGroup::amp)
        {
            EXPECT_NE (juce::String (kind.cabinet), "") << "the cabinet of its pair";
            EXPECT_NE (juce::String (kind.microphone), "");
        }
    }
    EXPECT_EQ (ModuleCatalogue::find (-1), nullptr);
    EXPECT_EQ (ModuleCatalogue::findByName ("digital delay"), nullptr);
}

TEST (ModuleCatalogue, APanelMakerRefusesAnotherKindsModel)
{
    // The placeholder's own row is not skipped below, so it passes only with no panel maker or
    // with one that refuses this model too.
    ModuleFxNotAvailableModel other ("x");
    for (const auto& kind : ModuleCatalogue::rows())
        if (kind.makePanel != nullptr && kind.id != ModuleIds::container)
            EXPECT_EQ (kind.makePanel (&other, nullptr), nullptr) << kind.id;
}

TEST (ModuleCatalogue, TheBrowserAndTheMenuOfferEveryKindOnce)
{
    std::map<int, int> shown;
    for (const int id : FxListView::pageModuleIds (0))
        ++shown[id];
    std::map<int, int> offered;
    FxListMenu menu;
    countItems (menu.getFxListMenu (0, 0), offered);
    for (const auto& kind : ModuleCatalogue::rows())
    {
        if (kind.id == ModuleIds::notAvailable)
            continue;
        // Reading an absent id from the map gives 0, so a forgotten kind fails here just as one
        // listed twice does.
        EXPECT_EQ (shown[kind.id], 1) << kind.id;
        // The container is its menu's first and last item.
        EXPECT_EQ (offered[kind.id], kind.id == ModuleIds::container ? 2 : 1) << kind.id;
        // An amp has a second entry under a shifted id: amp 109 must appear once as 109 and once
        // as ampCabinetOffset + 109.
        if (ModuleCatalogue::isAmp (kind.id))
            EXPECT_EQ (offered[FxListMenu::ampCabinetOffset + kind.id], 1) << kind.id;
    }
}
