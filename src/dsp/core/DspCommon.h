#pragma once

// Small shared rules of the building blocks.
namespace dsp
{
// The four sample-rate bands (below 34050, below 68000, below 136000, the
// rest, a NaN rate included), as 0..3.
inline int rateBand (double sampleRate)
{
    if (sampleRate < 34050.0)
        return 0;
    if (sampleRate < 68000.0)
        return 1;
    if (sampleRate < 136000.0)
        return 2;
    return 3;
}

// 1024, 2048, 4096 or 8192 samples by rate band: the program's usual ramp and
// crossfade length.
inline int bandLength (double sampleRate)
{
    return 1024 << rateBand (sampleRate);
}

// Values too small to survive adding 1e-20 become exactly 0, so no subnormal
// number enters a recursive state.
inline double denormalGuard (double value)
{
    value += -1e-20;
    value += 1e-20;
    return value;
}
} // namespace dsp
