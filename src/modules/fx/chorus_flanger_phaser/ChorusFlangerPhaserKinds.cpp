/*
 * Builds the family's catalogue rows in one static table and hands them out as a span. The
 * includes bring in the view controllers of the kinds, so the rows can name these types here while
 * a caller of the function needs only the small header.
 */
#include "modules/KindFamilies.h"
#include "modules/KindRow.h"
#include "modules/fx/chorus_flanger_phaser/chorvane/ModuleFxChorvaneChorusViewController.h"
#include "modules/fx/chorus_flanger_phaser/dimension/ModuleFxDimensionChorusViewController.h"
#include "modules/fx/chorus_flanger_phaser/ensemble/ModuleFxEnsembleChorusViewController.h"
#include "modules/fx/chorus_flanger_phaser/flanger/ModuleFxJetFlangerViewController.h"
#include "modules/fx/chorus_flanger_phaser/phaser/ModuleFxPhaserViewControllers.h"
#include "modules/fx/chorus_flanger_phaser/royal_electro/ModuleFxElectroFlangerViewController.h"
#include "modules/fx/chorus_flanger_phaser/royal_electro/ModuleFxRoyalFlangerViewController.h"

// The rows come in three runs, and within a run the id counts up by one while the menu and
// replaceGroup stay the same: choruses 1200 to 1202 with group 23, flangers 1300 to 1302 with
// group 24, phasers 1400 to 1402 with group 25. The browser group is modulation throughout.
std::span<const ModuleKindRow> chorusFlangerPhaserKinds()
{
    // Static, because the returned span only points at the rows: an automatic array would be gone
    // when the caller reads it. The table is built on the first call, and the language makes that
    // safe when several threads arrive at once.
    static const ModuleKindRow rows[] = {
        QORBIT_KIND_ROW (ModuleFxEnsembleChorus, { .id = 1200, .browser = BrowserGroup::modulation, .menu = MenuGroup::chorus, .replaceGroup = 23, .icon = QORBIT_ICON (icon_fx_chorus_ensemble) }),
        QORBIT_KIND_ROW (ModuleFxDimensionChorus, { .id = 1201, .browser = BrowserGroup::modulation, .menu = MenuGroup::chorus, .replaceGroup = 23, .icon = QORBIT_ICON (icon_fx_chorus_dimension) }),
        QORBIT_KIND_ROW (ModuleFxChorvaneChorus, { .id = 1202, .browser = BrowserGroup::modulation, .menu = MenuGroup::chorus, .replaceGroup = 23, .icon = QORBIT_ICON (icon_fx_chorus_chorvane) }),
        QORBIT_KIND_ROW (ModuleFxRoyalFlanger, { .id = 1300, .browser = BrowserGroup::modulation, .menu = MenuGroup::flanger, .replaceGroup = 24, .icon = QORBIT_ICON (icon_fx_flanger_royal) }),
        QORBIT_KIND_ROW (ModuleFxJetFlanger, { .id = 1301, .browser = BrowserGroup::modulation, .menu = MenuGroup::flanger, .replaceGroup = 24, .icon = QORBIT_ICON (icon_fx_flanger_jet) }),
        QORBIT_KIND_ROW (ModuleFxElectroFlanger, { .id = 1302, .browser = BrowserGroup::modulation, .menu = MenuGroup::flanger, .replaceGroup = 24, .icon = QORBIT_ICON (icon_fx_flanger_electro) }),
        QORBIT_KIND_ROW (ModuleFxPhaseOnePhaser, { .id = 1400, .browser = BrowserGroup::modulation, .menu = MenuGroup::phaser, .replaceGroup = 25, .icon = QORBIT_ICON (icon_fx_phaser_phaseone) }),
        QORBIT_KIND_ROW (ModuleFxDualPhasePhaser, { .id = 1401, .browser = BrowserGroup::modulation, .menu = MenuGroup::phaser, .replaceGroup = 25, .icon = QORBIT_ICON (icon_fx_phaser_dualphase) }),
        QORBIT_KIND_ROW (ModuleFxMultiPhasePhaser, { .id = 1402, .browser = BrowserGroup::modulation, .menu = MenuGroup::phaser, .replaceGroup = 25, .icon = QORBIT_ICON (icon_fx_phaser_multiphase) }),
    };
    // The span takes its length from the array's type, nine here, so a row added above needs no
    // count changed.
    return rows;
}
