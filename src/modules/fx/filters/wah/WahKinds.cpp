/*
 * Keeps the three wah modules in one table and returns a view of it; the rows share a replaceGroup
 * and menu place, and differ in class, id and icon.
 */
#include "modules/KindFamilies.h"
#include "modules/KindRow.h"
#include "modules/fx/filters/wah/WahPanel.h"

std::span<const ModuleKindRow> wahKinds()
{
    // Static, because the returned span owns nothing and would dangle over a local array.
    static const ModuleKindRow rows[] = {
        QORBIT_KIND_ROW (ModuleFxCBWahFilter, { .id = 1100, .browser = BrowserGroup::filter, .menu = MenuGroup::filter, .replaceGroup = 22, .icon = QORBIT_ICON (icon_fx_wah_cb) }),
        QORBIT_KIND_ROW (ModuleFxAXWahFilter, { .id = 1101, .browser = BrowserGroup::filter, .menu = MenuGroup::filter, .replaceGroup = 22, .icon = QORBIT_ICON (icon_fx_wah_ax) }),
        QORBIT_KIND_ROW (ModuleFxVGWahFilter, { .id = 1102, .browser = BrowserGroup::filter, .menu = MenuGroup::filter, .replaceGroup = 22, .icon = QORBIT_ICON (icon_fx_wah_vg) }),
    };
    return rows;
}
