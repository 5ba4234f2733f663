/*
 * Gives the module catalogue its one row for the Mu Filter, kept in a static array so the returned
 * span stays valid.
 */
#include "modules/KindFamilies.h"
#include "modules/KindRow.h"
#include "modules/fx/filters/mu/ModuleFxMuFilterViewController.h"

std::span<const ModuleKindRow> muFilterKinds()
{
    static const ModuleKindRow rows[] = {
        QORBIT_KIND_ROW (ModuleFxMuFilter, { .id = 1103, .browser = BrowserGroup::filter, .menu = MenuGroup::filter, .replaceGroup = 22, .icon = QORBIT_ICON (icon_fx_filter_mu) }),
    };
    return rows;
}
