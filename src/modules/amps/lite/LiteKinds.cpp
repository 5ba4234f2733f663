/*
 * Supplies the catalogue with the Lite amplifier's single row.
 */
#include "modules/KindFamilies.h"
#include "modules/KindRow.h"
#include "modules/amps/lite/ModuleAmpLiteViewController.h"

std::span<const ModuleKindRow> liteKinds()
{
    // Static because the returned span only points at the rows, which must outlive the call.
    static const ModuleKindRow rows[] = {
        QORBIT_KIND_ROW (ModuleAmpLite, { .id = 131, .browser = BrowserGroup::amp, .menu = MenuGroup::amp, .replaceGroup = 12, .icon = QORBIT_ICON (icon_amp_lite), .cabinet = "4x12 - Vintage British", .microphone = "Dynamic 57" }),
    };
    return rows;
}
