/*
 * Supplies the module catalogue with the Sweepor filter's single row, as a span over a static
 * array that stays valid after the call.
 */
#include "modules/KindFamilies.h"
#include "modules/KindRow.h"
#include "modules/fx/modulation/sweepor/ModuleFxSweeporModulatedFilterViewController.h"

std::span<const ModuleKindRow> sweeporKinds()
{
    static const ModuleKindRow rows[] = {
        QORBIT_KIND_ROW (ModuleFxSweeporModulatedFilter, { .id = 1604, .browser = BrowserGroup::modulation, .menu = MenuGroup::otherModulation, .icon = QORBIT_ICON (icon_fx_modfilter_sweepor) }),
    };
    return rows;
}
