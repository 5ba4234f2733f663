#include "ui/floor/FxListMenu.h"

#include "plugin/floor/ModuleFactory.h"

namespace
{
struct Category
{
    const char* title; // null: a separator
    int first, last;
};

// The top level after the first "Container" item and its separator.
constexpr Category categories[] = {
    { "Amp", 100, 131 },
    { "Cabinet", 200, 200 },
    { "Amp + Cabinet", 100, 131 },
    { nullptr, 0, 0 },
    { "Overdrive", 300, 306 },
    { "Distortion", 400, 406 },
    { "Fuzz", 500, 505 },
    { "Preamp", 600, 604 },
    { nullptr, 0, 0 },
    { "Booster", 700, 700 },
    { nullptr, 0, 0 },
    { "Compressor", 800, 802 },
    { "Gate", 900, 900 },
    { nullptr, 0, 0 },
    { "Equalizer", 1000, 1003 },
    { "Filter", 1100, 1104 },
    { nullptr, 0, 0 },
    { "Chorus", 1200, 1202 },
    { "Flanger", 1300, 1302 },
    { "Phaser", 1400, 1402 },
    { "Tremolo", 1500, 1502 },
    { "Other Modulation", 1600, 1604 },
    { "Pitch", 1800, 1802 },
    { nullptr, 0, 0 },
    { "Delay", 1900, 1905 },
    { "Reverb", 2000, 2005 },
    { nullptr, 0, 0 },
    { "Other", 2100, 2107 },
};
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
        const juce::String title (category.title);
        // The pairs return their own range.
        const int offset = title == "Amp + Cabinet" ? ampCabinetOffset : 0;
        juce::PopupMenu sub;
        for (int id = category.first; id <= category.last; ++id)
        {
            // A kind the table does not know is not offered.
            const auto name = getModuleNameFromId (id);
            if (name.isNotEmpty())
                sub.addItem (idBase + offset + id, name, true, false);
        }
        if (title == "Other")
        {
            sub.addSeparator();
            sub.addItem (idBase + ModuleIds::container, containerName, containerAllowed, false);
        }
        menu.addSubMenu (title, sub, true);
    }
    return menu;
}
