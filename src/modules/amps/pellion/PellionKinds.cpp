/*
 * Builds the catalogue rows that tie the three Pellion amp kinds to their ids, menu places and
 * icons, and to the cabinet and microphone named for each.
 */
#include "modules/KindFamilies.h"
#include "modules/KindRow.h"
#include "modules/amps/pellion/ModuleAmpPellionViewControllers.h"

std::span<const ModuleKindRow> pellionKinds()
{
    // Static because the span returned points into this array; a local one would be gone once the
    // call ends.
    static const ModuleKindRow rows[] = {
        QORBIT_KIND_ROW (ModuleAmpPellionA, { .id = 112, .browser = BrowserGroup::amp, .menu = MenuGroup::amp, .replaceGroup = 5, .icon = QORBIT_ICON (icon_amp_pellion_a), .cabinet = "2x12 - Dual Rocker", .microphone = "Dynamic 57" }),
        QORBIT_KIND_ROW (ModuleAmpPellionB, { .id = 113, .browser = BrowserGroup::amp, .menu = MenuGroup::amp, .replaceGroup = 5, .icon = QORBIT_ICON (icon_amp_pellion_b), .cabinet = "2x12 - Metal Rocker", .microphone = "Dynamic 57" }),
        QORBIT_KIND_ROW (ModuleAmpPellionC, { .id = 114, .browser = BrowserGroup::amp, .menu = MenuGroup::amp, .replaceGroup = 5, .icon = QORBIT_ICON (icon_amp_pellion_c), .cabinet = "4x12 - Heavy Duty", .microphone = "Dynamic 57" }),
    };
    return rows;
}
