/*
 * Builds the saved-state entry list once, on first use, and computes the Range and Q curves.
 */
#include "modules/fx/filters/wah/WahParameters.h"

#include <cmath>

const std::vector<FrameModelState::Entry>& WahParameters::stateEntries()
{
    static const auto entries
        = table.stateEntries ({ onBypass, pedalPos, range, q, level, envAmount, envAttack, envRelease, sweepDownOn, linkOn });
    return entries;
}

float WahParameters::rangeOf (float knob)
{
    // Not clamped: knob 0 gives about -0.0027, knob 1 about 0.9995.
    return -0.6020979f * knob * knob + 1.6042798f * knob - 0.0026783217f;
}

float WahParameters::exponentialQOf (float knob)
{
    // Knob 0.5 gives (4 - 1) / 15 = 0.2.
    return (std::exp2 (4.0f * knob) - 1.0f) / 15.0f;
}
