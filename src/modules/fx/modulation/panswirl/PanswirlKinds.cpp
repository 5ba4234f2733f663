/*
 * Hands out the vibe's single catalogue row, kept in a static array because the returned span only
 * points at it.
 */
#include "modules/KindFamilies.h"
#include "modules/KindRow.h"
#include "modules/fx/modulation/panswirl/ModuleFxPanswirlOpticalVibeViewController.h"

std::span<const ModuleKindRow> panswirlKinds()
{
    static const ModuleKindRow rows[] = {
        QORBIT_KIND_ROW (ModuleFxPanswirlOpticalVibe, { .id = 1600, .browser = BrowserGroup::modulation, .menu = MenuGroup::otherModulation, .icon = QORBIT_ICON (icon_fx_opticalvibe_panswirl) }),
    };
    return rows;
}
