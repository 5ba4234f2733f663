/*
 * Supplies the catalogue row for the Wobblesk Vibrato as a span over a static table, which stays
 * valid after the call returns.
 */
#include "modules/KindFamilies.h"
#include "modules/KindRow.h"
#include "modules/fx/modulation/wobblesk/ModuleFxWobbleskVibratoViewController.h"

std::span<const ModuleKindRow> wobbleskKinds()
{
    static const ModuleKindRow rows[] = {
        QORBIT_KIND_ROW (ModuleFxWobbleskVibrato, { .id = 1603, .browser = BrowserGroup::modulation, .menu = MenuGroup::otherModulation, .icon = QORBIT_ICON (icon_fx_vibrato_wobblesk) }),
    };
    return rows;
}
