#include "modules/fx/pitch/tunavox/TunavoxParameters.h"

#include "modules/frame/StageLaws.h"

#include <algorithm>
#include <cmath>

namespace TunavoxParameters
{
namespace
{
// The Tunavox's own copy of the pitch modules' pan taper.
constexpr float wTaperConst2[14] { 0.0f, 0.05f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 0.95f, 1.0f, 1.0f };
} // namespace

float lowpassHz (float p)
{
    return StageLaws::audioTaper (p) * 19900.0f + 100.0f;
}

float referenceHz (float p)
{
    return std::clamp (std::round (80.0f * p + 400.0f), 400.0f, 480.0f);
}

int delayMs (float p)
{
    return (int) std::round (1000.0f * std::clamp (p, 0.0f, 1.0f));
}

PanGains panOf (float p)
{
    const float x = 12.0f * std::clamp (p, 0.0f, 1.0f);
    const int i = std::min ((int) x, 12);
    const float f = x - (float) i;
    const float t = std::clamp ((1.0f - f) * wTaperConst2[i] + f * wTaperConst2[i + 1], 0.0f, 1.0f);
    // sqrt 2 sqrt u as sqrt (2 u): exactly 1 at the centre.
    return { std::sqrt (2.0f * (1.0f - t)), std::sqrt (2.0f * t) };
}
} // namespace TunavoxParameters
