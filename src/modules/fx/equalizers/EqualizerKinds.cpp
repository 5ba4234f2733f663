/*
 * Lists the four graphic equalizers with their ids, browser and menu groups, replace groups and
 * icons. The table is a function-local static, built once on the first call, and the returned span
 * points into it, so it stays valid after the call.
 */
#include "modules/KindFamilies.h"
#include "modules/KindRow.h"
#include "modules/fx/equalizers/EqualizerPanels.h"

std::span<const ModuleKindRow> equalizerKinds()
{
    // The three seven-band kinds share replace group 20, while the Decaplex has 21.
    static const ModuleKindRow rows[] = {
        QORBIT_KIND_ROW (ModuleFxGuitarGraphicEqualizer, { .id = 1000, .browser = BrowserGroup::equalizer, .menu = MenuGroup::equalizer, .replaceGroup = 20, .icon = QORBIT_ICON (icon_fx_eq_guitargraphic) }),
        QORBIT_KIND_ROW (ModuleFxBassGraphicEqualizer, { .id = 1001, .browser = BrowserGroup::equalizer, .menu = MenuGroup::equalizer, .replaceGroup = 20, .icon = QORBIT_ICON (icon_fx_eq_bassgraphic) }),
        QORBIT_KIND_ROW (ModuleFxWideGraphicEqualizer, { .id = 1002, .browser = BrowserGroup::equalizer, .menu = MenuGroup::equalizer, .replaceGroup = 20, .icon = QORBIT_ICON (icon_fx_eq_widegraphic) }),
        QORBIT_KIND_ROW (ModuleFxDecaplexGraphicEqualizer, { .id = 1003, .browser = BrowserGroup::equalizer, .menu = MenuGroup::equalizer, .replaceGroup = 21, .icon = QORBIT_ICON (icon_fx_eq_decaplex) }),
    };
    return rows;
}
