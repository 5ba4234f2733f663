/*
 * Supplies the state entries of the Pellion kinds from the parameter table.
 */
#include "modules/amps/pellion/ModuleAmpPellionModels.h"

namespace PellionParameters
{
const std::vector<FrameModelState::Entry>& stateEntries()
{
    return stateEntriesOf<table>();
}
} // namespace PellionParameters
