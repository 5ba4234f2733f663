/*
 * Derives the Columbra state entries from the core's parameter table.
 */
#include "modules/amps/columbra/ModuleColumbraPowerAmpModel.h"

namespace ColumbraParameters
{
const std::vector<FrameModelState::Entry>& stateEntries()
{
    return stateEntriesOf<table>();
}
} // namespace ColumbraParameters
