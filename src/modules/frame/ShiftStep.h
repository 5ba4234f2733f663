#pragma once

#include "modules/frame/SubSampleBlock.h"

// A constant added to every value, as a stage of a group (a bias in front of
// a curve).
inline auto shiftedBy (double k)
{
    return eachSample ([k] (auto&... v) { ((v += k), ...); });
}
