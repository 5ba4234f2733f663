/*
 * Lists the three compressors and the silencer gate as catalogue rows. The compressors share menu
 * group and replaceGroup 19; the gate has a menu group of its own and leaves replaceGroup at its
 * default.
 */
#include "modules/KindFamilies.h"
#include "modules/KindRow.h"
#include "modules/fx/dynamics/ModuleFxCompressorViewControllers.h"
#include "modules/fx/dynamics/gate/ModuleFxSilencerGateViewController.h"

std::span<const ModuleKindRow> dynamicsKinds()
{
    // Static because the returned span only points at the rows: an automatic array would be gone
    // on return.
    static const ModuleKindRow rows[] = {
        QORBIT_KIND_ROW (ModuleFxVCACompressor, { .id = 800, .browser = BrowserGroup::dynamics, .menu = MenuGroup::compressor, .replaceGroup = 19, .icon = QORBIT_ICON (icon_fx_compressor_vca) }),
        QORBIT_KIND_ROW (ModuleFxFetCompressor, { .id = 801, .browser = BrowserGroup::dynamics, .menu = MenuGroup::compressor, .replaceGroup = 19, .icon = QORBIT_ICON (icon_fx_compressor_fet) }),
        QORBIT_KIND_ROW (ModuleFxOptoCompressor, { .id = 802, .browser = BrowserGroup::dynamics, .menu = MenuGroup::compressor, .replaceGroup = 19, .icon = QORBIT_ICON (icon_fx_compressor_opto) }),
        QORBIT_KIND_ROW (ModuleFxSilencerGate, { .id = 900, .browser = BrowserGroup::gate, .menu = MenuGroup::gate, .icon = QORBIT_ICON (icon_fx_gate_silencer) }),
    };
    return rows;
}
