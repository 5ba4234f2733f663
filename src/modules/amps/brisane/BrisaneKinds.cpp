/*
 * Keeps the catalogue rows of the three Brisane amplifiers in one table and hands out a view of
 * it.
 */
#include "modules/KindFamilies.h"
#include "modules/KindRow.h"
#include "modules/amps/brisane/ModuleAmpBrisaneViewControllers.h"

std::span<const ModuleKindRow> brisaneKinds()
{
    // Static because the returned span only refers to the rows: an automatic array would be gone
    // once the function returns, leaving the caller with a dangling view.
    static const ModuleKindRow rows[] = {
        QORBIT_KIND_ROW (ModuleAmpBrisaneI, { .id = 100, .browser = BrowserGroup::amp, .menu = MenuGroup::amp, .replaceGroup = 1, .icon = QORBIT_ICON (icon_amp_brisane_i), .cabinet = "4x12 - Standard British", .microphone = "Dynamic 57" }),
        QORBIT_KIND_ROW (ModuleAmpBrisaneII, { .id = 101, .browser = BrowserGroup::amp, .menu = MenuGroup::amp, .replaceGroup = 1, .icon = QORBIT_ICON (icon_amp_brisane_ii), .cabinet = "4x12 - Modern US", .microphone = "Dynamic 57" }),
        QORBIT_KIND_ROW (ModuleAmpBrisaneIII, { .id = 102, .browser = BrowserGroup::amp, .menu = MenuGroup::amp, .replaceGroup = 1, .icon = QORBIT_ICON (icon_amp_brisane_iii), .cabinet = "4x12 - Metal US", .microphone = "Dynamic 57" }),
    };
    return rows;
}
