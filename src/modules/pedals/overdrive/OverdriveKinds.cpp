/*
 * Builds the table that offers seven overdrive pedals to the module catalogue, pairing each kind's
 * model and panel with its id, groups and icon.
 */
#include "modules/KindFamilies.h"
#include "modules/KindRow.h"
#include "modules/pedals/overdrive/blues_delvane/ModuleFxBluesDelvaneOverdriveViewController.h"
#include "modules/pedals/overdrive/blues/ModuleFxBluesOverdriveViewController.h"
#include "modules/pedals/overdrive/boutique/ModuleFxBoutiqueOverdriveViewController.h"
#include "modules/pedals/overdrive/mad/ModuleFxMadOverdriveViewController.h"
#include "modules/pedals/overdrive/modern/ModuleFxModernOverdriveViewController.h"
#include "modules/pedals/overdrive/pro/ModuleFxProOverdriveViewController.h"
#include "modules/pedals/overdrive/blues_yowlen/ModuleFxBluesYowlenOverdriveViewController.h"

std::span<const ModuleKindRow> overdriveKinds()
{
    // Ids run from 300 to 306, one per kind, so a new row needs an unused one; browser group, menu
    // group and replace group 14 are the same in each row. Blues Delvane alone sets panelSize, so
    // the others take the field's default. Designated fields must keep the order in which
    // ModuleKindRow declares them.
    static const ModuleKindRow rows[] = {
        QORBIT_KIND_ROW (ModuleFxBluesOverdrive, { .id = 300, .browser = BrowserGroup::drive, .menu = MenuGroup::overdrive, .replaceGroup = 14, .icon = QORBIT_ICON (icon_fx_overdrive_blues) }),
        QORBIT_KIND_ROW (ModuleFxBoutiqueOverdrive, { .id = 301, .browser = BrowserGroup::drive, .menu = MenuGroup::overdrive, .replaceGroup = 14, .icon = QORBIT_ICON (icon_fx_overdrive_boutique) }),
        QORBIT_KIND_ROW (ModuleFxMadOverdrive, { .id = 302, .browser = BrowserGroup::drive, .menu = MenuGroup::overdrive, .replaceGroup = 14, .icon = QORBIT_ICON (icon_fx_overdrive_mad) }),
        QORBIT_KIND_ROW (ModuleFxModernOverdrive, { .id = 303, .browser = BrowserGroup::drive, .menu = MenuGroup::overdrive, .replaceGroup = 14, .icon = QORBIT_ICON (icon_fx_overdrive_modern) }),
        QORBIT_KIND_ROW (ModuleFxProOverdrive, { .id = 304, .browser = BrowserGroup::drive, .menu = MenuGroup::overdrive, .replaceGroup = 14, .icon = QORBIT_ICON (icon_fx_overdrive_pro) }),
        QORBIT_KIND_ROW (ModuleFxBluesDelvaneOverdrive, { .id = 305, .browser = BrowserGroup::drive, .menu = MenuGroup::overdrive, .replaceGroup = 14, .icon = QORBIT_ICON (icon_fx_overdrive_blues_delvane), .panelSize = { 201, 244 } }),
        QORBIT_KIND_ROW (ModuleFxBluesYowlenOverdrive, { .id = 306, .browser = BrowserGroup::drive, .menu = MenuGroup::overdrive, .replaceGroup = 14, .icon = QORBIT_ICON (icon_fx_overdrive_blues_yowlen) }),
    };
    // The span only points at the rows, so the array has to be static; a plain local one would
    // dangle once the function returned.
    return rows;
}
