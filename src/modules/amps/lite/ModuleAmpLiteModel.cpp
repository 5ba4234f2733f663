/*
 * Compiles the oversampled chains of the three channel amplifiers and defines the layout that ties
 * the knobs to their roles.
 */
#include "modules/amps/lite/ModuleAmpLiteModel.h"

#include "modules/frame/ChainWalk.h"

QORBIT_CHAIN_FORMS (OversampledChain<LiteAmpClean>)
QORBIT_CHAIN_FORMS (OversampledChain<LiteAmpCrunch>)
QORBIT_CHAIN_FORMS (OversampledChain<LiteAmpLead>)

namespace LiteParameters
{
// The header's extern declaration gives this const external linkage, which Lite's template
// argument relies on.
const ThreeChannelAmpLayout layout {
    "Lite", table, { .gain = gain, .bass = low, .middle = mid, .treble = high, .master = master, .presence = presence },
    oversampling, 0.8f, 1.0f
};

const std::vector<FrameModelState::Entry>& stateEntries()
{
    return stateEntriesOf<table>();
}
} // namespace LiteParameters

QORBIT_LITE_CHAIN_OBJECTS (QORBIT_CHAIN_OBJECT)
