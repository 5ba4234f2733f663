/*
 * Lists the three Tarnhook amplifiers for the module catalogue, each row joining a module kind to
 * its id, menu placement, icon, cabinet and microphone.
 */
#include "modules/KindFamilies.h"
#include "modules/KindRow.h"
#include "modules/amps/tarnhook/ModuleAmpTarnhookViewControllers.h"

std::span<const ModuleKindRow> tarnhookKinds()
{
    // Static because the returned span only points at the rows; an automatic array would be gone
    // by the time the caller read it.
    static const ModuleKindRow rows[] = {
        QORBIT_KIND_ROW (ModuleAmpTarnhookA, { .id = 109, .browser = BrowserGroup::amp, .menu = MenuGroup::amp, .replaceGroup = 4, .icon = QORBIT_ICON (icon_amp_tarnhook_a), .cabinet = "2x12 - Black Twin", .microphone = "Dynamic 57" }),
        QORBIT_KIND_ROW (ModuleAmpTarnhookB, { .id = 110, .browser = BrowserGroup::amp, .menu = MenuGroup::amp, .replaceGroup = 4, .icon = QORBIT_ICON (icon_amp_tarnhook_b), .cabinet = "4x10 - Tweed Bass", .microphone = "Dynamic 57" }),
        QORBIT_KIND_ROW (ModuleAmpTarnhookC, { .id = 111, .browser = BrowserGroup::amp, .menu = MenuGroup::amp, .replaceGroup = 4, .icon = QORBIT_ICON (icon_amp_tarnhook_c), .cabinet = "1x12 - Hot-Rodded", .microphone = "Dynamic 57" }),
    };
    return rows;
}
