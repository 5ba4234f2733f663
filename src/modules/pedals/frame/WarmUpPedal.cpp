#include "modules/pedals/frame/WarmUpPedal.h"

#include <algorithm>

namespace WarmUpPedalParameters
{
namespace
{
// The entries hold the rows' kinds, never their names: one table serves every kind.
constexpr auto rows = rowsWith ("", "", "");
constexpr ParameterTable table { rows };
} // namespace

const std::vector<FrameModelState::Entry>& stateEntries()
{
    static const auto entries = table.stateEntries();
    return entries;
}

int variantOf (float value)
{
    return std::clamp (table.choice (type, value), 0, typeSteps);
}
} // namespace WarmUpPedalParameters
