/*
 * Lists the three amplifiers for the module catalogue, each row joining a kind to its id, its
 * browser and menu groups, its icon and the names of a cabinet and a microphone.
 */
#include "modules/KindFamilies.h"
#include "modules/KindRow.h"
#include "modules/amps/volmund/ModuleAmpVolmundViewControllers.h"

std::span<const ModuleKindRow> volmundKinds()
{
    // Static storage keeps the rows alive after the return; a span over an ordinary local array
    // would dangle.
    static const ModuleKindRow rows[] = {
        QORBIT_KIND_ROW (ModuleAmpVolmundA, { .id = 124, .browser = BrowserGroup::amp, .menu = MenuGroup::amp, .replaceGroup = 9, .icon = QORBIT_ICON (icon_amp_volmund_a), .cabinet = "1x12 - MK3 Combo", .microphone = "Dynamic 57" }),
        QORBIT_KIND_ROW (ModuleAmpVolmundB, { .id = 125, .browser = BrowserGroup::amp, .menu = MenuGroup::amp, .replaceGroup = 9, .icon = QORBIT_ICON (icon_amp_volmund_b), .cabinet = "1x12 - MK5 Combo", .microphone = "Dynamic 57" }),
        QORBIT_KIND_ROW (ModuleAmpVolmundC, { .id = 126, .browser = BrowserGroup::amp, .menu = MenuGroup::amp, .replaceGroup = 9, .icon = QORBIT_ICON (icon_amp_volmund_c), .cabinet = "4x12 - Shadow", .microphone = "Dynamic 57" }),
    };
    return rows;
}
