/*
 * Derives the state entries of all three module kinds from one table.
 */
#include "modules/amps/volmund/ModuleAmpVolmundModels.h"

namespace VolmundParameters
{
const std::vector<FrameModelState::Entry>& stateEntries()
{
    return stateEntriesOf<table>();
}
} // namespace VolmundParameters
