#include "modules/amps/saffrane/ModuleAmpSaffraneModels.h"

namespace SaffraneParameters
{
const ChannelAmpLayout layout { "Saffrane", table, gain, low, mid, high, presence, master, oversampling, 2.0f, 0.5f };

const std::vector<FrameModelState::Entry>& stateEntries()
{
    return stateEntriesOf<table>();
}
} // namespace SaffraneParameters
