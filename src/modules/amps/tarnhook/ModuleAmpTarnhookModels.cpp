#include "modules/amps/tarnhook/ModuleAmpTarnhookModels.h"

namespace TarnhookParameters
{
const std::vector<FrameModelState::Entry>& stateEntries()
{
    using Kind = FrameModelState::Entry::Kind;
    static const std::vector<FrameModelState::Entry> entries {
        { onBypass, Kind::onSwitch }, { channel, Kind::stepped, 1 }, { low, Kind::number },
        { mid, Kind::number },        { high, Kind::number },        { volume, Kind::number },
        { brightOn, Kind::onSwitch }, { bias, Kind::number },        { sag, Kind::number },
        { oversampling, Kind::stepped, 3 },
    };
    return entries;
}
} // namespace TarnhookParameters
