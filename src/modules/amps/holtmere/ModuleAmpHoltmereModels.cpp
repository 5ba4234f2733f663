/*
 * Turns the shared parameter table into the state entries of the three kinds.
 */
#include "modules/amps/holtmere/ModuleAmpHoltmereModels.h"

namespace HoltmereParameters
{
const std::vector<FrameModelState::Entry>& stateEntries()
{
    return stateEntriesOf<table>();
}
} // namespace HoltmereParameters
