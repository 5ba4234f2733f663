/*
 * Bends a knob value through an exponential curve; the decay gain tops out at 0.99, so below
 * unity.
 */
#include "modules/fx/reverb/ReverbParameters.h"

#include <cmath>

namespace ReverbParameters
{
const std::vector<FrameModelState::Entry>& stateEntries()
{
    return stateEntriesOf<table>();
}

float curve (float p)
{
    return 1.0f + (std::exp2 (4.0f * (1.0f - p)) - 1.0f) / -15.0f;
}

float decayGain (float p)
{
    return 0.99f * curve (p);
}
} // namespace ReverbParameters
