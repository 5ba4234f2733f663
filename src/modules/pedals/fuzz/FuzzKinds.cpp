/*
 * Lists the fuzz pedals as one constant table, in which a macro joins each pedal's name to its id,
 * browser and menu groups, icon and, where given, replace group.
 */
#include "modules/KindFamilies.h"
#include "modules/KindRow.h"
#include "modules/pedals/fuzz/big/ModuleFxBigFuzzViewController.h"
#include "modules/pedals/fuzz/blimpo/ModuleFxBlimpoFuzzViewController.h"
#include "modules/pedals/fuzz/luna_crumb/ModuleFxLunaCrumbFuzzViewController.h"
#include "modules/pedals/fuzz/trans/ModuleFxTransFuzzViewController.h"
#include "modules/pedals/fuzz/sustainer/ModuleFxSustainerFuzzViewController.h"
#include "modules/pedals/fuzz/vintage/ModuleFxVintageFuzzViewController.h"

std::span<const ModuleKindRow> fuzzKinds()
{
    // The rows must be static because the returned span only points at them; an automatic array
    // would be gone by the time the caller reads it. They stand in an order of their own, 500,
    // 503, 501, 502, 504, 505, so a row's position can't be worked out from its id. The first five
    // share replaceGroup 16, while the last row sets none.
    static const ModuleKindRow rows[] = {
        QORBIT_KIND_ROW (ModuleFxBigFuzz, { .id = 500, .browser = BrowserGroup::drive, .menu = MenuGroup::fuzz, .replaceGroup = 16, .icon = QORBIT_ICON (icon_fx_fuzz_big) }),
        QORBIT_KIND_ROW (ModuleFxSustainerFuzz, { .id = 503, .browser = BrowserGroup::drive, .menu = MenuGroup::fuzz, .replaceGroup = 16, .icon = QORBIT_ICON (icon_fx_fuzz_sustainer) }),
        QORBIT_KIND_ROW (ModuleFxTransFuzz, { .id = 501, .browser = BrowserGroup::drive, .menu = MenuGroup::fuzz, .replaceGroup = 16, .icon = QORBIT_ICON (icon_fx_fuzz_trans) }),
        QORBIT_KIND_ROW (ModuleFxVintageFuzz, { .id = 502, .browser = BrowserGroup::drive, .menu = MenuGroup::fuzz, .replaceGroup = 16, .icon = QORBIT_ICON (icon_fx_fuzz_vintage) }),
        QORBIT_KIND_ROW (ModuleFxBlimpoFuzz, { .id = 504, .browser = BrowserGroup::drive, .menu = MenuGroup::fuzz, .replaceGroup = 16, .icon = QORBIT_ICON (icon_fx_fuzz_blimpo) }),
        QORBIT_KIND_ROW (ModuleFxLunaCrumbFuzz, { .id = 505, .browser = BrowserGroup::drive, .menu = MenuGroup::fuzz, .icon = QORBIT_ICON (icon_fx_fuzz_luna_crumb) }),
    };
    return rows;
}
