#pragma once

#include <array>
#include <cmath>

// The volume pedal's gain laws, shared by the module and its fader's value
// text: a fader position L (0..1) through one of four tapers, times the
// maximum output m = 1, 2 or 4. Every law gives 0 at L = 0 and m at L = 1;
// single precision.
namespace VolumeLaws
{
enum Taper
{
    linear,
    log,
    antiLog,
    wTaper,
    tapers
};

// The W-taper's gains at L = 0, 0.1, .., 1; the twelfth repeats the last so
// that L = 1 reads inside the table (with weight 0).
inline constexpr std::array<float, 12> wTaperConst { 0.0f,         1.0f / 30.0f, 2.0f / 30.0f,  0.1f,
                                                     0.2f,         0.5f,         0.8f,          0.9f,
                                                     28.0f / 30.0f, 29.0f / 30.0f, 1.0f,         1.0f };

// m for a maximum-output index 0, 1 or 2.
inline int maximumOf (int maxOutput)
{
    return 1 << (maxOutput < 0 ? 0 : maxOutput > 2 ? 2 : maxOutput);
}

// The gain of the taper (0 outside 0..3) at L, clamped to 0..1.
inline float gain (int taper, int maxOutput, float level)
{
    const float l = level > 0.0f ? (level < 1.0f ? level : 1.0f) : 0.0f;
    const auto m = (float) maximumOf (maxOutput);
    switch (taper)
    {
        case linear: return l * m;
        case log: return m * (std::exp2 (5.0f * l) - 1.0f) / 31.0f;
        case antiLog: return m * (1.0f - (std::exp2 (5.0f * (1.0f - l)) - 1.0f) / 31.0f);
        case wTaper:
        {
            const float x = 10.0f * l;
            const auto i = (size_t) std::floor (x);
            const float f = x - (float) i;
            return m * ((1.0f - f) * wTaperConst[i] + f * wTaperConst[i + 1]);
        }
        default: return 0.0f;
    }
}
} // namespace VolumeLaws
