/*
 * Keeps the three amps' catalogue rows in one table and hands callers a view of it, not a copy.
 */
#include "modules/KindFamilies.h"
#include "modules/KindRow.h"
#include "modules/amps/gravorn/ModuleAmpGravornViewControllers.h"

std::span<const ModuleKindRow> gravornKinds()
{
    // Must stay static: the returned span owns nothing, so rows with automatic lifetime would be
    // gone before the caller read them. Ids differ per row, while all three share replaceGroup 7.
    static const ModuleKindRow rows[] = {
        QORBIT_KIND_ROW (ModuleAmpGravornA, { .id = 118, .browser = BrowserGroup::amp, .menu = MenuGroup::amp, .replaceGroup = 7, .icon = QORBIT_ICON (icon_amp_gravorn_a), .cabinet = "2x12 - Hybrid", .microphone = "Dynamic 57" }),
        QORBIT_KIND_ROW (ModuleAmpGravornB, { .id = 119, .browser = BrowserGroup::amp, .menu = MenuGroup::amp, .replaceGroup = 7, .icon = QORBIT_ICON (icon_amp_gravorn_b), .cabinet = "4x12 - Closed Back", .microphone = "Dynamic 57" }),
        QORBIT_KIND_ROW (ModuleAmpGravornC, { .id = 120, .browser = BrowserGroup::amp, .menu = MenuGroup::amp, .replaceGroup = 7, .icon = QORBIT_ICON (icon_amp_gravorn_c), .cabinet = "4x12 - Half Back", .microphone = "Dynamic 57" }),
    };
    return rows;
}
