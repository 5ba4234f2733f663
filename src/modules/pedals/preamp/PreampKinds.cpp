/*
 * Lists the preamp pedals as catalogue rows, pairing each module kind with its id, browser group,
 * menu group and icon. All five share the drive browser group and the preamp menu group, and their
 * ids run from 600 to 604 without repeats.
 */
#include "modules/KindFamilies.h"
#include "modules/KindRow.h"
#include "modules/pedals/preamp/bass_gnarvel/ModuleFxBassGnarvelPreampViewController.h"
#include "modules/pedals/preamp/bass_thudrin/ModuleFxBassThudrinPreampViewController.h"
#include "modules/pedals/preamp/rovane_hb/ModuleFxRovaneHBPreampViewController.h"
#include "modules/pedals/preamp/rovane_td/ModuleFxRovaneTDPreampViewController.h"
#include "modules/pedals/preamp/rovane_xt/ModuleFxRovaneXTPreampViewController.h"

std::span<const ModuleKindRow> preampKinds()
{
    // Static storage is required because the returned span only points at these rows; a local
    // array would be gone once the function returns.
    static const ModuleKindRow rows[] = {
        QORBIT_KIND_ROW (ModuleFxRovaneHBPreamp, { .id = 600, .browser = BrowserGroup::drive, .menu = MenuGroup::preamp, .icon = QORBIT_ICON (icon_fx_preamp_rovane_hb) }),
        QORBIT_KIND_ROW (ModuleFxRovaneTDPreamp, { .id = 601, .browser = BrowserGroup::drive, .menu = MenuGroup::preamp, .icon = QORBIT_ICON (icon_fx_preamp_rovane_td) }),
        QORBIT_KIND_ROW (ModuleFxRovaneXTPreamp, { .id = 602, .browser = BrowserGroup::drive, .menu = MenuGroup::preamp, .icon = QORBIT_ICON (icon_fx_preamp_rovane_xt) }),
        QORBIT_KIND_ROW (ModuleFxBassGnarvelPreamp, { .id = 603, .browser = BrowserGroup::drive, .menu = MenuGroup::preamp, .icon = QORBIT_ICON (icon_fx_preamp_bass_gnarvel) }),
        QORBIT_KIND_ROW (ModuleFxBassThudrinPreamp, { .id = 604, .browser = BrowserGroup::drive, .menu = MenuGroup::preamp, .icon = QORBIT_ICON (icon_fx_preamp_bass_thudrin) }),
    };
    // The span takes its length from the array, so a new row needs no separate count.
    return rows;
}
