/*
 * Supplies the catalogue row of this effect from a static table, so the returned span stays valid
 * after the call.
 */
#include "modules/KindFamilies.h"
#include "modules/KindRow.h"
#include "modules/fx/modulation/belltwist/ModuleFxBelltwistRingModulatorViewController.h"

std::span<const ModuleKindRow> belltwistKinds()
{
    static const ModuleKindRow rows[] = {
        QORBIT_KIND_ROW (ModuleFxBelltwistRingModulator, { .id = 1601, .browser = BrowserGroup::modulation, .menu = MenuGroup::otherModulation, .icon = QORBIT_ICON (icon_fx_ringmodulator_belltwist) }),
    };
    return rows;
}
