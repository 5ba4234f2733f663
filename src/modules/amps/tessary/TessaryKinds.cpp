/*
 * Builds the catalogue rows of the three Tessary amps and hands them out as a span. Each row ties
 * a module type to its id, menu placement, icon, cabinet and microphone.
 */
#include "modules/KindFamilies.h"
#include "modules/KindRow.h"
#include "modules/amps/tessary/ModuleAmpTessaryViewControllers.h"

std::span<const ModuleKindRow> tessaryKinds()
{
    // Static, so the returned span still points at live rows after the function ends.
    static const ModuleKindRow rows[] = {
        QORBIT_KIND_ROW (ModuleAmpTessaryA, { .id = 106, .browser = BrowserGroup::amp, .menu = MenuGroup::amp, .replaceGroup = 3, .icon = QORBIT_ICON (icon_amp_tessary_a), .cabinet = "4x12 - Classic British", .microphone = "Dynamic 57" }),
        QORBIT_KIND_ROW (ModuleAmpTessaryB, { .id = 107, .browser = BrowserGroup::amp, .menu = MenuGroup::amp, .replaceGroup = 3, .icon = QORBIT_ICON (icon_amp_tessary_b), .cabinet = "4x12 - Reissue British", .microphone = "Dynamic 57" }),
        QORBIT_KIND_ROW (ModuleAmpTessaryC, { .id = 108, .browser = BrowserGroup::amp, .menu = MenuGroup::amp, .replaceGroup = 3, .icon = QORBIT_ICON (icon_amp_tessary_c), .cabinet = "4x12 - Lead British", .microphone = "Dynamic 57" }),
    };
    return rows;
}
