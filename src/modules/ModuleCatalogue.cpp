#include "plugin/floor/ModuleCatalogue.h"

#include "modules/KindRow.h"
#include "modules/amps/brisane/BrisaneKinds.h"
#include "modules/amps/columbra/ColumbraKinds.h"
#include "modules/amps/draklow/DraklowKinds.h"
#include "modules/amps/gravorn/GravornKinds.h"
#include "modules/amps/holtmere/HoltmereKinds.h"
#include "modules/amps/lite/LiteKinds.h"
#include "modules/amps/nnt/NNTKinds.h"
#include "modules/amps/pellion/PellionKinds.h"
#include "modules/amps/saffrane/SaffraneKinds.h"
#include "modules/amps/tarnhook/TarnhookKinds.h"
#include "modules/amps/tessary/TessaryKinds.h"
#include "modules/amps/volmund/VolmundKinds.h"
#include "modules/cabinet/CabinetKinds.h"
#include "modules/fx/chorus_flanger_phaser/ChorusFlangerPhaserKinds.h"
#include "modules/fx/delay/DelayKinds.h"
#include "modules/fx/dynamics/DynamicsKinds.h"
#include "modules/fx/equalizers/EqualizerKinds.h"
#include "modules/fx/filters/hplp/HPLPKinds.h"
#include "modules/fx/filters/mu/MuFilterKinds.h"
#include "modules/fx/filters/wah/WahKinds.h"
#include "modules/fx/modulation/belltwist/BelltwistKinds.h"
#include "modules/fx/modulation/panswirl/PanswirlKinds.h"
#include "modules/fx/modulation/sweepor/SweeporKinds.h"
#include "modules/fx/modulation/tremolo/TremoloKinds.h"
#include "modules/fx/modulation/whirlane/WhirlaneKinds.h"
#include "modules/fx/modulation/wobblesk/WobbleskKinds.h"
#include "modules/fx/pitch/PitchKinds.h"
#include "modules/fx/reverb/ReverbKinds.h"
#include "modules/fx/utility/UtilityKinds.h"
#include "modules/pedals/booster/BoosterKinds.h"
#include "modules/pedals/distortion/DistortionKinds.h"
#include "modules/pedals/fuzz/FuzzKinds.h"
#include "modules/pedals/overdrive/OverdriveKinds.h"
#include "modules/pedals/preamp/PreampKinds.h"
#include "modules/fx/tuner/ModuleTunerModel.h"
#include "plugin/floor/ModuleContainerModel.h"
#include "plugin/floor/ModuleFxNotAvailableModel.h"
#include "ui/floor/ModuleContainerViewController.h"

#include <vector>

namespace
{
// The families in the browser's order; within a group the browser keeps
// this order.
std::vector<ModuleKindRow> gather()
{
    std::vector<ModuleKindRow> all;
    for (auto family : { brisaneKinds, saffraneKinds, tessaryKinds, tarnhookKinds, pellionKinds, holtmereKinds,
                         gravornKinds, nntKinds, volmundKinds, draklowKinds, columbraKinds, liteKinds,
                         overdriveKinds, distortionKinds, fuzzKinds, preampKinds, boosterKinds, dynamicsKinds,
                         equalizerKinds, wahKinds, muFilterKinds, hplpKinds, chorusFlangerPhaserKinds, tremoloKinds,
                         panswirlKinds, belltwistKinds, whirlaneKinds, wobbleskKinds, sweeporKinds, pitchKinds,
                         delayKinds, reverbKinds, utilityKinds, cabinetKinds })
        for (const auto& row : family())
            all.push_back (row);
    all.push_back (QORBIT_KIND_ROW (ModuleContainer, { .id = ModuleIds::container, .browser = BrowserGroup::other,
                                                       .icon = QORBIT_ICON (icon_container) }));
    // No class: the factory's fallback makes a placeholder named after the id.
    all.push_back ({ .id = ModuleIds::notAvailable, .identity = ModuleFxNotAvailableModel::kindIdentity });
    return all;
}
} // namespace

namespace ModuleCatalogue
{
std::span<const ModuleKindRow> rows()
{
    static const std::vector<ModuleKindRow> all = gather();
    return all;
}
} // namespace ModuleCatalogue

std::unique_ptr<TunerEngine> createTunerEngine()
{
    return std::make_unique<ModuleTunerModel>();
}
