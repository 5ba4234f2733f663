/*
 * Builds the catalogue rows of the three Saffrane amplifiers, tying each module kind to its id,
 * groups, icon, cabinet and microphone.
 */
#include "modules/KindFamilies.h"
#include "modules/KindRow.h"
#include "modules/amps/saffrane/ModuleAmpSaffraneViewControllers.h"

std::span<const ModuleKindRow> saffraneKinds()
{
    // Static because the returned span only points at the rows: an automatic array would be gone
    // by the time a caller read them.
    static const ModuleKindRow rows[] = {
        QORBIT_KIND_ROW (ModuleAmpSaffraneA, { .id = 103, .browser = BrowserGroup::amp, .menu = MenuGroup::amp, .replaceGroup = 2, .icon = QORBIT_ICON (icon_amp_saffrane_a), .cabinet = "2x12 - Black Tolex", .microphone = "Dynamic 57" }),
        QORBIT_KIND_ROW (ModuleAmpSaffraneB, { .id = 104, .browser = BrowserGroup::amp, .menu = MenuGroup::amp, .replaceGroup = 2, .icon = QORBIT_ICON (icon_amp_saffrane_b), .cabinet = "1 x 8 - Cloth Grill", .microphone = "Dynamic 57" }),
        QORBIT_KIND_ROW (ModuleAmpSaffraneC, { .id = 105, .browser = BrowserGroup::amp, .menu = MenuGroup::amp, .replaceGroup = 2, .icon = QORBIT_ICON (icon_amp_saffrane_c), .cabinet = "1x12 - Red Tolex", .microphone = "Dynamic 57" }),
    };
    return rows;
}
