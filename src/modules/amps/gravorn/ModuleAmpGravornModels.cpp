#include "modules/amps/gravorn/ModuleAmpGravornModels.h"

namespace GravornParameters
{
const std::vector<FrameModelState::Entry>& stateEntries()
{
    using Kind = FrameModelState::Entry::Kind;
    static const std::vector<FrameModelState::Entry> entries {
        { onBypass, Kind::onSwitch }, { channel, Kind::stepped, 2 }, { gain, Kind::number },
        { low, Kind::number },        { mid, Kind::number },         { high, Kind::number },
        { presence, Kind::number },   { master, Kind::number },      { bias, Kind::number },
        { sag, Kind::number },        { oversampling, Kind::stepped, 3 },
    };
    return entries;
}
} // namespace GravornParameters
