/*
 * Tells the shared channel amp code which Saffrane parameter each amp control uses, and derives
 * the state entries from the same parameter table.
 */
#include "modules/amps/saffrane/ModuleAmpSaffraneModels.h"

namespace SaffraneParameters
{
const ChannelAmpLayout layout { "Saffrane",
                                table,
                                { .gain = gain, .bass = low, .middle = mid, .treble = high, .master = master,
                                  .presence = presence },
                                oversampling,
                                2.0f,
                                0.5f };

const std::vector<FrameModelState::Entry>& stateEntries()
{
    return stateEntriesOf<table>();
}
} // namespace SaffraneParameters
