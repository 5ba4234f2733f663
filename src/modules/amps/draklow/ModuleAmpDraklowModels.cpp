/*
 * Returns the parameter entries that all three Draklow kinds share.
 */
#include "modules/amps/draklow/ModuleAmpDraklowModels.h"

namespace DraklowParameters
{
const std::vector<FrameModelState::Entry>& stateEntries()
{
    return stateEntriesOf<table>();
}
} // namespace DraklowParameters
