#include "modules/pedals/frame/SingleChannelPedal.h"

namespace PedalParameters
{
const std::vector<FrameModelState::Entry>& stateEntries()
{
    // The entries hold the rows' kinds, never their names: one list serves every kind.
    static constexpr auto rows = rowsWith ("", "", "");
    static const auto entries = ParameterTable (rows).stateEntries();
    return entries;
}
} // namespace PedalParameters
