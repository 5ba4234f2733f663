#include "modules/amps/holtmere/ModuleAmpHoltmereModels.h"

namespace HoltmereParameters
{
const std::vector<FrameModelState::Entry>& stateEntries()
{
    using Kind = FrameModelState::Entry::Kind;
    static const std::vector<FrameModelState::Entry> entries = []
    {
        std::vector<FrameModelState::Entry> all { { onBypass, Kind::onSwitch } };
        for (int i = normalVolume; i < oversampling; ++i)
            all.push_back ({ i, Kind::number });
        all.push_back ({ oversampling, Kind::stepped, 3 });
        return all;
    }();
    return entries;
}
} // namespace HoltmereParameters
