#pragma once

#include "modules/fx/tuner/ModuleTunerModel.h"

#include <algorithm>
#include <cmath>
#include <vector>

// What the tuner's tests share: the engine prepared as the processor prepares
// it, and test tones.
namespace tuner_test
{
inline void prepare (TunerYin& t, double rate, int = 512)
{
    t.setSampleRate ((float) rate);
    t.forceCalcParams();
}

// A sine of amplitude 0.5 at hz, n samples at rate.
inline std::vector<float> sine (double hz, double rate, int n)
{
    std::vector<float> x ((size_t) n);
    for (int i = 0; i < n; ++i)
        x[(size_t) i] = (float) (0.5 * std::sin (2.0 * M_PI * hz * i / rate + 0.4));
    return x;
}

// A band-limited sawtooth of amplitude about 0.5: its harmonics below
// 12 kHz and 0.45 x the rate (sin k w by the recurrence of the sines).
inline std::vector<float> sawtooth (double hz, double rate, int n)
{
    const int harmonics = std::max (1, (int) (std::min (12000.0, 0.45 * rate) / hz));
    std::vector<float> x ((size_t) n);
    for (int i = 0; i < n; ++i)
    {
        const double w = 2.0 * M_PI * hz * i / rate;
        const double c = 2.0 * std::cos (w);
        double previous = 0.0, current = std::sin (w), sum = 0.0;
        for (int k = 1; k <= harmonics; ++k)
        {
            sum += ((k % 2) != 0 ? 1.0 : -1.0) * current / k;
            const double next = c * current - previous;
            previous = current;
            current = next;
        }
        x[(size_t) i] = (float) (0.32 * sum);
    }
    return x;
}

// Feeds the signal in blocks of `block` samples (mono, or left with a silent
// right channel in the stereo input mode), calling `afterBlock (blockIndex)`
// after each.
template <class AfterBlock>
void feed (TunerYin& t, const std::vector<float>& x, int block, bool stereo, AfterBlock&& afterBlock)
{
    std::vector<float> l ((size_t) block), r ((size_t) block);
    int index = 0;
    for (size_t at = 0; at + (size_t) block <= x.size(); at += (size_t) block, ++index)
    {
        std::copy_n (x.begin() + (long) at, block, l.begin());
        std::fill (r.begin(), r.end(), 0.0f);
        if (stereo)
            t.process (l.data(), r.data(), block);
        else
            t.process (l.data(), block);
        afterBlock (index);
    }
}
} // namespace tuner_test
