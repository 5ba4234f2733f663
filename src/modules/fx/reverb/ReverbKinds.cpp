/*
 * Gathers the six reverb modules into one constant table and hands it out as a span, so a caller
 * walks the rows without owning or copying them. The rows share the browser group, the menu group
 * and replaceGroup 30; the module, the id (2000 to 2005, none used twice) and the icon set them
 * apart.
 */
#include "modules/KindFamilies.h"
#include "modules/KindRow.h"
#include "modules/fx/reverb/hall/ModuleFxHallReverbViewController.h"
#include "modules/fx/reverb/plate/ModuleFxPlateReverbViewController.h"
#include "modules/fx/reverb/room/ModuleFxRoomReverbViewController.h"
#include "modules/fx/reverb/shimmer/ModuleFxShimmerReverbViewController.h"
#include "modules/fx/reverb/spring/ModuleFxSpringReverbViewController.h"
#include "modules/fx/reverb/sspring/ModuleFxSaffraneSpringReverbViewController.h"

std::span<const ModuleKindRow> reverbKinds()
{
    // Static because the returned span only points at the rows: they have to outlive the call.
    // They are built once, on the first call.
    static const ModuleKindRow rows[] = {
        QORBIT_KIND_ROW (ModuleFxRoomReverb, { .id = 2000, .browser = BrowserGroup::reverb, .menu = MenuGroup::reverb, .replaceGroup = 30, .icon = QORBIT_ICON (icon_fx_reverb_room) }),
        QORBIT_KIND_ROW (ModuleFxHallReverb, { .id = 2001, .browser = BrowserGroup::reverb, .menu = MenuGroup::reverb, .replaceGroup = 30, .icon = QORBIT_ICON (icon_fx_reverb_hall) }),
        QORBIT_KIND_ROW (ModuleFxPlateReverb, { .id = 2002, .browser = BrowserGroup::reverb, .menu = MenuGroup::reverb, .replaceGroup = 30, .icon = QORBIT_ICON (icon_fx_reverb_plate) }),
        QORBIT_KIND_ROW (ModuleFxSpringReverb, { .id = 2003, .browser = BrowserGroup::reverb, .menu = MenuGroup::reverb, .replaceGroup = 30, .icon = QORBIT_ICON (icon_fx_reverb_spring) }),
        QORBIT_KIND_ROW (ModuleFxShimmerReverb, { .id = 2004, .browser = BrowserGroup::reverb, .menu = MenuGroup::reverb, .replaceGroup = 30, .icon = QORBIT_ICON (icon_fx_reverb_shimmer) }),
        QORBIT_KIND_ROW (ModuleFxSaffraneSpringReverb, { .id = 2005, .browser = BrowserGroup::reverb, .menu = MenuGroup::reverb, .replaceGroup = 30, .icon = QORBIT_ICON (icon_fx_reverb_sspring) }),
    };
    // The span takes its length from the array, so an added row needs no count changed.
    return rows;
}
