/*
 * Supplies the catalogue row of the Columbra power amp.
 */
#include "modules/KindFamilies.h"
#include "modules/KindRow.h"
#include "modules/amps/columbra/ModuleColumbraPowerAmpViewController.h"

std::span<const ModuleKindRow> columbraKinds()
{
    // Static, because the returned span only points at the rows and would dangle with a local
    // array.
    static const ModuleKindRow rows[] = {
        QORBIT_KIND_ROW (ModuleColumbraPowerAmp, { .id = 130, .browser = BrowserGroup::amp, .menu = MenuGroup::amp, .replaceGroup = 11, .icon = QORBIT_ICON (icon_poweramp_columbra), .cabinet = "Mix Ready", .microphone = "Columbra 4x12" }),
    };
    return rows;
}
