/*
 * Supplies the booster family's catalogue rows, here a single one, from a static array, so the
 * returned span outlives the call.
 */
#include "modules/KindFamilies.h"
#include "modules/KindRow.h"
#include "modules/pedals/booster/htreble/ModuleFxHoltmereTrebleBoosterViewController.h"

std::span<const ModuleKindRow> boosterKinds()
{
    static const ModuleKindRow rows[] = {
        QORBIT_KIND_ROW (ModuleFxHoltmereTrebleBooster, { .id = 700, .browser = BrowserGroup::booster, .menu = MenuGroup::booster, .replaceGroup = 18, .icon = QORBIT_ICON (icon_fx_booster_htreble) }),
    };
    return rows;
}
