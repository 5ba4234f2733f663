/*
 * Supplies the state entries, derived from the parameter table, that all three Gravorn kinds
 * share.
 */
#include "modules/amps/gravorn/ModuleAmpGravornModels.h"

namespace GravornParameters
{
const std::vector<FrameModelState::Entry>& stateEntries()
{
    return stateEntriesOf<table>();
}
} // namespace GravornParameters
