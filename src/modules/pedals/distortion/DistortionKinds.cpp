/*
 * Lists the distortion pedals for the catalogue, each row tying a module kind to its id, its
 * browser and menu groups and its icon. The rows sit in a static array, so the span handed out
 * stays valid after the call. Ids 400 to 404 share replaceGroup 15, while 405 and 406 do not set
 * that field.
 */
#include "modules/KindFamilies.h"
#include "modules/KindRow.h"
#include "modules/pedals/distortion/bassclobrix/ModuleFxBassClobrixDistortionViewController.h"
#include "modules/pedals/distortion/classic/ModuleFxClassicDistortionViewController.h"
#include "modules/pedals/distortion/heavy/ModuleFxHeavyDistortionViewController.h"
#include "modules/pedals/distortion/lead/ModuleFxLeadDistortionViewController.h"
#include "modules/pedals/distortion/metal/ModuleFxMetalDistortionViewController.h"
#include "modules/pedals/distortion/pro/ModuleFxProDistortionViewController.h"
#include "modules/pedals/distortion/magnarch/ModuleFxMagnarchDistortionViewController.h"

std::span<const ModuleKindRow> distortionKinds()
{
    // Designated initialisers must follow the order in which the struct declares its fields, and a
    // field left out takes its default. The ids run from 400 to 406 without a repeat.
    static const ModuleKindRow rows[] = {
        QORBIT_KIND_ROW (ModuleFxClassicDistortion, { .id = 400, .browser = BrowserGroup::drive, .menu = MenuGroup::distortion, .replaceGroup = 15, .icon = QORBIT_ICON (icon_fx_distortion_classic) }),
        QORBIT_KIND_ROW (ModuleFxHeavyDistortion, { .id = 401, .browser = BrowserGroup::drive, .menu = MenuGroup::distortion, .replaceGroup = 15, .icon = QORBIT_ICON (icon_fx_distortion_heavy) }),
        QORBIT_KIND_ROW (ModuleFxLeadDistortion, { .id = 402, .browser = BrowserGroup::drive, .menu = MenuGroup::distortion, .replaceGroup = 15, .icon = QORBIT_ICON (icon_fx_distortion_lead) }),
        QORBIT_KIND_ROW (ModuleFxMetalDistortion, { .id = 403, .browser = BrowserGroup::drive, .menu = MenuGroup::distortion, .replaceGroup = 15, .icon = QORBIT_ICON (icon_fx_distortion_metal) }),
        QORBIT_KIND_ROW (ModuleFxProDistortion, { .id = 404, .browser = BrowserGroup::drive, .menu = MenuGroup::distortion, .replaceGroup = 15, .icon = QORBIT_ICON (icon_fx_distortion_pro) }),
        QORBIT_KIND_ROW (ModuleFxMagnarchDistortion, { .id = 405, .browser = BrowserGroup::drive, .menu = MenuGroup::distortion, .icon = QORBIT_ICON (icon_fx_distortion_magnarch) }),
        QORBIT_KIND_ROW (ModuleFxBassClobrixDistortion, { .id = 406, .browser = BrowserGroup::drive, .menu = MenuGroup::distortion, .icon = QORBIT_ICON (icon_fx_distortion_bass_clobrix) }),
    };
    // The span takes its length from the array, so a row added above is counted without another
    // change.
    return rows;
}
