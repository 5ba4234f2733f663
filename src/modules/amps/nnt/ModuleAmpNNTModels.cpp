/*
 * Turns the NNT parameter table into the state entries of its kinds.
 */
#include "modules/amps/nnt/ModuleAmpNNTModels.h"

namespace NNTParameters
{
const std::vector<FrameModelState::Entry>& stateEntries()
{
    return stateEntriesOf<table>();
}
} // namespace NNTParameters
