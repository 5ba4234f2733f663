/*
 * Lists the three Holtmere amps as catalogue rows, each tying a module kind to its id, menu
 * groups, icon, cabinet and microphone.
 */
#include "modules/KindFamilies.h"
#include "modules/KindRow.h"
#include "modules/amps/holtmere/ModuleAmpHoltmereViewControllers.h"

std::span<const ModuleKindRow> holtmereKinds()
{
    // Static, because the returned span only points at the array; a local one would be gone once
    // the function returns.
    static const ModuleKindRow rows[] = {
        QORBIT_KIND_ROW (ModuleAmpHoltmereA, { .id = 115, .browser = BrowserGroup::amp, .menu = MenuGroup::amp, .replaceGroup = 6, .icon = QORBIT_ICON (icon_amp_holtmere_a), .cabinet = "2x12 - AC Tone", .microphone = "Dynamic 57" }),
        QORBIT_KIND_ROW (ModuleAmpHoltmereB, { .id = 116, .browser = BrowserGroup::amp, .menu = MenuGroup::amp, .replaceGroup = 6, .icon = QORBIT_ICON (icon_amp_holtmere_b), .cabinet = "2x12 - Full Range", .microphone = "Dynamic 57" }),
        QORBIT_KIND_ROW (ModuleAmpHoltmereC, { .id = 117, .browser = BrowserGroup::amp, .menu = MenuGroup::amp, .replaceGroup = 6, .icon = QORBIT_ICON (icon_amp_holtmere_c), .cabinet = "2x12 - NT Tone", .microphone = "Dynamic 57" }),
    };
    return rows;
}
