#include "modules/KindFamilies.h"
#include "modules/KindRow.h"
#include "modules/fx/filters/hplp/ModuleFxHPLPFilterViewController.h"

std::span<const ModuleKindRow> hplpKinds()
{
    static const ModuleKindRow rows[] = {
        QORBIT_KIND_ROW (ModuleFxHPLPFilter, { .id = 1104, .browser = BrowserGroup::filter, .menu = MenuGroup::filter, .icon = QORBIT_ICON (icon_fx_filter_hplp) }),
    };
    return rows;
}
