#include "modules/amps/lite/ModuleAmpLiteModel.h"

#include "modules/frame/ChainWalk.h"

QORBIT_CHAIN_FORMS (OversampledChain<LiteAmpClean>)
QORBIT_CHAIN_FORMS (OversampledChain<LiteAmpCrunch>)
QORBIT_CHAIN_FORMS (OversampledChain<LiteAmpLead>)

namespace LiteParameters
{
namespace
{
const char* const names[count] { "OnBypass", "Channel", "Gain",   "Low",         "Mid",
                                 "High",     "Presence", "Master", "Oversampling" };
const float defaults[count] { 1.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f };
} // namespace

const ThreeChannelAmpLayout layout { "Lite", count, names, defaults, gain, low, mid, high, presence, master,
                                     oversampling, 0.8f, 1.0f };

const std::vector<FrameModelState::Entry>& stateEntries()
{
    using Kind = FrameModelState::Entry::Kind;
    static const std::vector<FrameModelState::Entry> entries {
        { onBypass, Kind::onSwitch }, { channel, Kind::stepped, 2 }, { gain, Kind::number },
        { low, Kind::number },        { mid, Kind::number },         { high, Kind::number },
        { presence, Kind::number },   { master, Kind::number },      { oversampling, Kind::stepped, 3 },
    };
    return entries;
}
} // namespace LiteParameters

QORBIT_LITE_CHAIN_OBJECTS (QORBIT_CHAIN_OBJECT)
