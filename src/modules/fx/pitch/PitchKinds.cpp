/*
 * Supplies the catalogue rows of the three pitch effects, each tying a module kind to its id,
 * browser and menu groups and icon.
 */
#include "modules/KindFamilies.h"
#include "modules/KindRow.h"
#include "modules/fx/pitch/tunavox/ModuleFxTunavoxSmartHarmonyViewController.h"
#include "modules/fx/pitch/pitchula/ModuleFxPitchulaPitchShifterViewController.h"
#include "modules/fx/pitch/chordiva/ModuleFxChordivaHarmonizerViewController.h"

std::span<const ModuleKindRow> pitchKinds()
{
    // Static because the returned span does not own the rows: a plain local array would be gone
    // once the function returned.
    static const ModuleKindRow rows[] = {
        QORBIT_KIND_ROW (ModuleFxPitchulaPitchShifter, { .id = 1800, .browser = BrowserGroup::modulation, .menu = MenuGroup::pitch, .icon = QORBIT_ICON (icon_fx_pitch_pitchula) }),
        QORBIT_KIND_ROW (ModuleFxChordivaHarmonizer, { .id = 1801, .browser = BrowserGroup::modulation, .menu = MenuGroup::pitch, .icon = QORBIT_ICON (icon_fx_pitch_chordiva), .iconLabel = "Chor diva Harmonizer" }),
        QORBIT_KIND_ROW (ModuleFxTunavoxSmartHarmony, { .id = 1802, .browser = BrowserGroup::modulation, .menu = MenuGroup::pitch, .icon = QORBIT_ICON (icon_fx_pitch_tunavox) }),
    };
    return rows;
}
