/*
 * Supplies the catalogue rows of the cabinet, the IR quad, the RaduVuDA and the NAM loader
 * modules. The cabinet sits in its own browser and menu groups and is the one row here to set a
 * replaceGroup; the others are filed under "other".
 */
#include "modules/KindFamilies.h"
#include "modules/KindRow.h"
#include "modules/cabinet/ModuleCabinetStandardViewController.h"
#include "modules/cabinet/ModuleFxIRQuadViewController.h"
#include "modules/cabinet/ModuleFxNAMLoaderViewController.h"
#include "modules/cabinet/ModuleFxRaduVuDAViewController.h"

std::span<const ModuleKindRow> cabinetKinds()
{
    // Static, because the returned span only points at the rows and must stay valid after the
    // call.
    static const ModuleKindRow rows[] = {
        QORBIT_KIND_ROW (ModuleCabinetStandard, { .id = ModuleIds::cabinet, .browser = BrowserGroup::cabinet, .menu = MenuGroup::cabinet, .replaceGroup = 13, .icon = QORBIT_ICON (icon_cab_cabinet_modeler) }),
        QORBIT_KIND_ROW (ModuleFxIRQuad, { .id = 2105, .browser = BrowserGroup::other, .menu = MenuGroup::other, .icon = QORBIT_ICON (icon_fx_irquad) }),
        QORBIT_KIND_ROW (ModuleFxRaduVuDA, { .id = 2106, .browser = BrowserGroup::other, .menu = MenuGroup::other, .icon = QORBIT_ICON (icon_fx_raduvuda) }),
        QORBIT_KIND_ROW (ModuleFxNAMLoader, { .id = 2107, .browser = BrowserGroup::other, .menu = MenuGroup::other, .icon = QORBIT_ICON (icon_fx_nam_loader) }),
    };
    return rows;
}
