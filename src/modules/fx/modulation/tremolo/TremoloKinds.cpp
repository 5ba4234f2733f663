/*
 * Supplies the catalogue's rows for the sine, square and triangle tremolos. The three share their
 * browser, menu and replace groups and differ in id and icon. The span views a static array, so it
 * stays valid after the call.
 */
#include "modules/KindFamilies.h"
#include "modules/KindRow.h"
#include "modules/fx/modulation/tremolo/ModuleFxTremoloViewControllers.h"

std::span<const ModuleKindRow> tremoloKinds()
{
    static const ModuleKindRow rows[] = {
        QORBIT_KIND_ROW (ModuleFxSineTremolo, { .id = 1500, .browser = BrowserGroup::modulation, .menu = MenuGroup::tremolo, .replaceGroup = 26, .icon = QORBIT_ICON (icon_fx_tremolo_sine) }),
        QORBIT_KIND_ROW (ModuleFxSquareTremolo, { .id = 1501, .browser = BrowserGroup::modulation, .menu = MenuGroup::tremolo, .replaceGroup = 26, .icon = QORBIT_ICON (icon_fx_tremolo_square) }),
        QORBIT_KIND_ROW (ModuleFxTriangleTremolo, { .id = 1502, .browser = BrowserGroup::modulation, .menu = MenuGroup::tremolo, .replaceGroup = 26, .icon = QORBIT_ICON (icon_fx_tremolo_triangle) }),
    };
    return rows;
}
