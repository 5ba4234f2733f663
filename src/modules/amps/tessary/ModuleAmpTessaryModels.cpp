/*
 * Builds the list of stored Tessary parameters on the first call and returns that same list
 * afterwards.
 */
#include "modules/amps/tessary/ModuleAmpTessaryModels.h"

namespace TessaryParameters
{
const std::vector<FrameModelState::Entry>& stateEntries()
{
    static const auto entries
        = table.stateEntries ({ onBypass, channel, gain, low, mid, high, presence, master, bias, sag, oversampling });
    return entries;
}
} // namespace TessaryParameters
