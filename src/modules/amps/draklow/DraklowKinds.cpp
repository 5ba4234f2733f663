/*
 * Supplies the catalogue rows of the three bass amps, each pairing a module type with its id, menu
 * placement, icon, cabinet and microphone.
 */
#include "modules/KindFamilies.h"
#include "modules/KindRow.h"
#include "modules/amps/draklow/ModuleAmpDraklowViewControllers.h"

std::span<const ModuleKindRow> draklowKinds()
{
    // Static, because the returned span only points at the rows; with an ordinary local array it
    // would dangle after the return.
    static const ModuleKindRow rows[] = {
        QORBIT_KIND_ROW (ModuleAmpDraklowValve, { .id = 127, .browser = BrowserGroup::amp, .menu = MenuGroup::amp, .replaceGroup = 10, .icon = QORBIT_ICON (icon_amp_draklow_valve), .cabinet = "8x10 - Classic USA (Bass)", .microphone = "Dynamic 57" }),
        QORBIT_KIND_ROW (ModuleAmpDraklowFet, { .id = 128, .browser = BrowserGroup::amp, .menu = MenuGroup::amp, .replaceGroup = 10, .icon = QORBIT_ICON (icon_amp_draklow_fet), .cabinet = "1x12 - German (Bass)", .microphone = "Dynamic 57" }),
        QORBIT_KIND_ROW (ModuleAmpDraklowDrive, { .id = 129, .browser = BrowserGroup::amp, .menu = MenuGroup::amp, .replaceGroup = 10, .icon = QORBIT_ICON (icon_amp_draklow_drive), .cabinet = "4x10 - California (Bass)", .microphone = "Dynamic 57" }),
    };
    return rows;
}
