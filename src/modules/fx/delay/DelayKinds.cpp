/*
 * Lists the six delay modules as catalogue rows, each tying a module class to its id, browser and
 * menu group, replace group and icon. The ids run from 1900 to 1905 without a repeat, and all rows
 * share one replace group.
 */
#include "modules/KindFamilies.h"
#include "modules/KindRow.h"
#include "modules/fx/delay/analog/ModuleFxAnalogDelayViewController.h"
#include "modules/fx/delay/digital/ModuleFxDigitalDelayViewController.h"
#include "modules/fx/delay/lofi/ModuleFxLoFiDelayViewController.h"
#include "modules/fx/delay/tape/ModuleFxTapeDelayViewController.h"
#include "modules/fx/delay/reverse/ModuleFxReverseDelayViewController.h"
#include "modules/fx/delay/repetra/ModuleFxRepetraAnalogDelayViewController.h"

std::span<const ModuleKindRow> delayKinds()
{
    // Static because the returned span only points at the rows: a local array would be gone when
    // the function returns. The array is built on the first call and reused after that. Only the
    // last row states a panel size; the others keep the field's default.
    static const ModuleKindRow rows[] = {
        QORBIT_KIND_ROW (ModuleFxDigitalDelay, { .id = 1900, .browser = BrowserGroup::delay, .menu = MenuGroup::delay, .replaceGroup = 29, .icon = QORBIT_ICON (icon_fx_delay_digital) }),
        QORBIT_KIND_ROW (ModuleFxAnalogDelay, { .id = 1901, .browser = BrowserGroup::delay, .menu = MenuGroup::delay, .replaceGroup = 29, .icon = QORBIT_ICON (icon_fx_delay_analog) }),
        QORBIT_KIND_ROW (ModuleFxTapeDelay, { .id = 1902, .browser = BrowserGroup::delay, .menu = MenuGroup::delay, .replaceGroup = 29, .icon = QORBIT_ICON (icon_fx_delay_tape) }),
        QORBIT_KIND_ROW (ModuleFxLoFiDelay, { .id = 1903, .browser = BrowserGroup::delay, .menu = MenuGroup::delay, .replaceGroup = 29, .icon = QORBIT_ICON (icon_fx_delay_lofi) }),
        QORBIT_KIND_ROW (ModuleFxReverseDelay, { .id = 1904, .browser = BrowserGroup::delay, .menu = MenuGroup::delay, .replaceGroup = 29, .icon = QORBIT_ICON (icon_fx_delay_reverse) }),
        QORBIT_KIND_ROW (ModuleFxRepetraAnalogDelay, { .id = 1905, .browser = BrowserGroup::delay, .menu = MenuGroup::delay, .replaceGroup = 29, .icon = QORBIT_ICON (icon_fx_delay_repetra), .panelSize = { 200, 243 } }),
    };
    return rows;
}
