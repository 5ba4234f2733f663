/*
 * Supplies the one-row table that describes the Whirlane Rotary; the rows are static, so the
 * returned span outlives the call.
 */
#include "modules/KindFamilies.h"
#include "modules/KindRow.h"
#include "modules/fx/modulation/whirlane/ModuleFxWhirlaneRotaryViewController.h"

std::span<const ModuleKindRow> whirlaneKinds()
{
    static const ModuleKindRow rows[] = {
        QORBIT_KIND_ROW (ModuleFxWhirlaneRotary, { .id = 1602, .browser = BrowserGroup::modulation, .menu = MenuGroup::otherModulation, .icon = QORBIT_ICON (icon_fx_rotary_whirlane) }),
    };
    return rows;
}
