#include "modules/amps/volmund/ModuleAmpVolmundModels.h"

namespace VolmundParameters
{
const std::vector<FrameModelState::Entry>& stateEntries()
{
    using Kind = FrameModelState::Entry::Kind;
    static const std::vector<FrameModelState::Entry> entries = []
    {
        std::vector<FrameModelState::Entry> all;
        for (int i = 0; i < count; ++i)
        {
            if (i == onBypass || i == modeOn || i == eqOn)
                all.push_back ({ i, Kind::onSwitch });
            else if (i == channel)
                all.push_back ({ i, Kind::stepped, 2 });
            else if (i == oversampling)
                all.push_back ({ i, Kind::stepped, 3 });
            else
                all.push_back ({ i, Kind::number });
        }
        return all;
    }();
    return entries;
}
} // namespace VolmundParameters
