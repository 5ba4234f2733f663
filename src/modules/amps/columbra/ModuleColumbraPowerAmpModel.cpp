#include "modules/amps/columbra/ModuleColumbraPowerAmpModel.h"

namespace ColumbraParameters
{
const std::vector<FrameModelState::Entry>& stateEntries()
{
    using Kind = FrameModelState::Entry::Kind;
    static const std::vector<FrameModelState::Entry> entries {
        { onBypass, Kind::onSwitch }, { inputBoost, Kind::stepped, 3 }, { volume, Kind::number },
        { attenuation, Kind::number }, { oversampling, Kind::stepped, 3 },
    };
    return entries;
}
} // namespace ColumbraParameters
