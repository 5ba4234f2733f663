/*
 * Hands the catalogue one row per NNT amplifier, each with its id, menu placement, icon and the
 * cabinet and microphone named beside it.
 */
#include "modules/KindFamilies.h"
#include "modules/KindRow.h"
#include "modules/amps/nnt/ModuleAmpNNTViewControllers.h"

std::span<const ModuleKindRow> nntKinds()
{
    // Static because the returned span only points at the rows; an automatic array would be gone
    // once the function returns.
    static const ModuleKindRow rows[] = {
        QORBIT_KIND_ROW (ModuleAmpNNTA, { .id = 121, .browser = BrowserGroup::amp, .menu = MenuGroup::amp, .replaceGroup = 8, .icon = QORBIT_ICON (icon_amp_nnt_a), .cabinet = "4x12 - Heavy Fifty", .microphone = "Dynamic 57" }),
        QORBIT_KIND_ROW (ModuleAmpNNTB, { .id = 122, .browser = BrowserGroup::amp, .menu = MenuGroup::amp, .replaceGroup = 8, .icon = QORBIT_ICON (icon_amp_nnt_b), .cabinet = "2x12 - Combo Fifty", .microphone = "Dynamic 57" }),
        QORBIT_KIND_ROW (ModuleAmpNNTC, { .id = 123, .browser = BrowserGroup::amp, .menu = MenuGroup::amp, .replaceGroup = 8, .icon = QORBIT_ICON (icon_amp_nnt_c), .cabinet = "2x12 - Oversized Fifty", .microphone = "Dynamic 57" }),
    };
    return rows;
}
