/*
 * Supplies silence, for one buffer or two, as the processed signal, and instantiates the effect
 * frame that the header declares extern, so users of KillSwitch link here.
 */
#include "modules/fx/utility/KillSwitch.h"

#include <algorithm>

namespace KillSwitchParameters
{
const std::vector<FrameModelState::Entry>& stateEntries()
{
    return stateEntriesOf<table>();
}
} // namespace KillSwitchParameters

void KillSwitchCore::processMono (float* block, int n)
{
    std::fill (block, block + n, 0.0f);
}

void KillSwitchCore::processStereo (float* left, float* right, int n)
{
    std::fill (left, left + n, 0.0f);
    std::fill (right, right + n, 0.0f);
}

template class FxFrame<KillSwitchCore>;
