/*
 * Lists the utility modules, each row tying a module kind to its id, its browser and menu groups
 * and its icon.
 */
#include "modules/KindFamilies.h"
#include "modules/KindRow.h"
#include "modules/fx/utility/ModuleFxUtilityViewControllers.h"
#include "modules/fx/utility/zennet/ModuleFxZennetViewController.h"

std::span<const ModuleKindRow> utilityKinds()
{
    // Static, so the rows are built at the first call and outlive it; the returned span points
    // into this array and would dangle over a local one.
    static const ModuleKindRow rows[] = {
        QORBIT_KIND_ROW (ModuleFxVolume, { .id = 2100, .browser = BrowserGroup::other, .menu = MenuGroup::other, .icon = QORBIT_ICON (icon_fx_volume) }),
        QORBIT_KIND_ROW (ModuleFxStereoPanner, { .id = 2101, .browser = BrowserGroup::other, .menu = MenuGroup::other, .icon = QORBIT_ICON (icon_fx_stereopanner) }),
        QORBIT_KIND_ROW (ModuleFxKillSwitch, { .id = 2102, .browser = BrowserGroup::other, .menu = MenuGroup::other, .icon = QORBIT_ICON (icon_fx_killswitch) }),
        QORBIT_KIND_ROW (ModuleFxBlankPanel, { .id = 2103, .browser = BrowserGroup::other, .menu = MenuGroup::other, .icon = QORBIT_ICON (icon_fx_blankpanel) }),
        QORBIT_KIND_ROW (ModuleFxZennet, { .id = 2104, .browser = BrowserGroup::other, .menu = MenuGroup::other, .icon = QORBIT_ICON (icon_fx_zennet) }),
    };
    // The span takes its length from the array, so a new row needs no count changed.
    return rows;
}
