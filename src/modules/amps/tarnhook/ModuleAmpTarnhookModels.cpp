/*
 * Expands the parameter table into the entries all three kinds share.
 */
#include "modules/amps/tarnhook/ModuleAmpTarnhookModels.h"

namespace TarnhookParameters
{
const std::vector<FrameModelState::Entry>& stateEntries()
{
    return stateEntriesOf<table>();
}
} // namespace TarnhookParameters
