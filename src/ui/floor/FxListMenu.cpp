/*
 * Turns the module catalogue into a nested popup menu. A fixed table sets the order of the
 * submenus and separators, and each submenu is filled with the catalogue rows whose menu group
 * matches its entry. Nothing is kept between calls: the menu is built afresh for the floor and id
 * base passed in. The chosen item's number is all a caller gets back, so the id ranges must not
 * overlap.
 */
#include "ui/floor/FxListMenu.h"

#include "plugin/floor/ModuleFactory.h"

#include <algorithm>
#include <vector>

namespace
{
struct Category
{
    const char* title; // null: a separator
    MenuGroup group;
};

// The top level after the first "Container" item and its separator.
constexpr Category categories[] = {
    { "Amp", MenuGroup::amp },
    { "Cabinet", MenuGroup::cabinet },
    { "Amp + Cabinet", MenuGroup::amp },
    { nullptr, MenuGroup::none },
    { "Overdrive", MenuGroup::overdrive },
    { "Distortion", MenuGroup::distortion },
    { "Fuzz", MenuGroup::fuzz },
    { "Preamp", MenuGroup::preamp },
    { nullptr, MenuGroup::none },
    { "Booster", MenuGroup::booster },
    { nullptr, MenuGroup::none },
    { "Compressor", MenuGroup::compressor },
    { "Gate", MenuGroup::gate },
    { nullptr, MenuGroup::none },
    { "Equalizer", MenuGroup::equalizer },
    { "Filter", MenuGroup::filter },
    { nullptr, MenuGroup::none },
    { "Chorus", MenuGroup::chorus },
    { "Flanger", MenuGroup::flanger },
    { "Phaser", MenuGroup::phaser },
    { "Tremolo", MenuGroup::tremolo },
    { "Other Modulation", MenuGroup::otherModulation },
    { "Pitch", MenuGroup::pitch },
    { nullptr, MenuGroup::none },
    { "Delay", MenuGroup::delay },
    { "Reverb", MenuGroup::reverb },
    { nullptr, MenuGroup::none },
    { "Other", MenuGroup::other },
};

// A submenu's kinds in id order.
std::vector<const ModuleKindRow*> kindsOf (MenuGroup group)
{
    // The pointers outlive this function, so they rely on rows() handing out lasting storage and
    // not a temporary.
    std::vector<const ModuleKindRow*> kinds;
    for (const auto& kind : ModuleCatalogue::rows())
        if (kind.menu == group)
            kinds.push_back (&kind);
    std::sort (kinds.begin(), kinds.end(), [] (auto* a, auto* b) { return a->id < b->id; });
    return kinds;
}
} // namespace

juce::PopupMenu FxListMenu::getFxListMenu (int floorId, int idBase)
{
    const bool containerAllowed = floorId == 0;
    const auto containerName = getModuleNameFromId (ModuleIds::container);

    juce::PopupMenu menu;
    menu.addItem (idBase + ModuleIds::container, containerName, containerAllowed, false);
    menu.addSeparator();

    for (const auto& category : categories)
    {
        if (category.title == nullptr)
        {
            menu.addSeparator();
            continue;
        }
        // The text is also a key: renaming "Amp + Cabinet" in the table drops the offset, and
        // renaming "Other" drops its container item.
        const juce::String title (category.title);
        // The pairs return their own range.
        const int offset = title == "Amp + Cabinet" ? ampCabinetOffset : 0;
        juce::PopupMenu sub;
        // With idBase 10000, an amplifier of id 12 gives 10012 under "Amp" and 15012 under "Amp +
        // Cabinet". Kind ids must stay below 5000 to keep the two apart.
        for (const auto* kind : kindsOf (category.group))
            sub.addItem (idBase + offset + kind->id, kind->identity.displayName, true, false);
        if (title == "Other")
        {
            sub.addSeparator();
            sub.addItem (idBase + ModuleIds::container, containerName, containerAllowed, false);
        }
        menu.addSubMenu (title, sub, true);
    }
    return menu;
}
