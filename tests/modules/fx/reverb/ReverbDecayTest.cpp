// Every reverb's decay time at its defaults and at Reverb 1, at 44.1, 48, 96
// and 192 kHz, as one table: the spread between the rates.
#include "../FxTestSupport.h"

#include "plugin/floor/ModuleFactory.h"
#include "support/modules/SoundMeasures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <vector>

namespace reverb_decay_test
{
namespace
{
using sound_test::parameterIndex;

constexpr double burstSeconds = 0.5, fromSeconds = 0.6, toSeconds = 1.8;

// Half a second of the same band-limited noise at every rate (64 sines,
// 60 Hz to 6 kHz, at fixed frequencies and random phases, faded in and out
// over 10 ms), then silence: a white burst would hold four times the band
// at 192 kHz as at 48 kHz, and its top, which every tank damps fast, would
// shorten the decay by itself.
std::vector<float> burstThenSilence (double fs)
{
    constexpr int sines = 64;
    std::mt19937 rng (5);
    std::uniform_real_distribution<double> phase (0.0, 2.0 * M_PI);
    std::vector<std::complex<double>> rotor (sines), value (sines);
    for (int k = 0; k < sines; ++k)
    {
        const double hz = 60.0 * std::pow (100.0, (double) k / (sines - 1));
        rotor[(size_t) k] = std::polar (1.0, 2.0 * M_PI * hz / fs);
        value[(size_t) k] = std::polar (1.0, phase (rng));
    }
    std::vector<float> x ((size_t) (toSeconds * fs), 0.0f);
    const size_t length = (size_t) (burstSeconds * fs), fade = (size_t) (0.01 * fs);
    for (size_t i = 0; i < length; ++i)
    {
        double v = 0.0;
        for (int k = 0; k < sines; ++k)
        {
            v += value[(size_t) k].imag();
            value[(size_t) k] *= rotor[(size_t) k];
        }
        const double edge = (double) std::min ({ i, length - 1 - i, fade }) / (double) fade;
        x[i] = (float) (0.03 * v * (0.5 - 0.5 * std::cos (M_PI * edge)));
    }
    return x;
}

// The burst at each rate, made once.
const std::vector<float>& burstAt (double fs)
{
    static std::map<double, std::vector<float>> bursts;
    auto found = bursts.find (fs);
    if (found == bursts.end())
        found = bursts.emplace (fs, burstThenSilence (fs)).first;
    return found->second;
}

// The decay time of the wet output after the burst: the energy of each 10 ms
// falls as exp (-t ln (10^6) / T60), so 10 log10 of it falls by 60 dB per
// T60; the least-squares slope of those levels from 0.1 s to 1.3 s after the
// burst gives T60 = -60 / slope. A long decay shows its slope in a short
// window (at Reverb 1 the slope of this early part of the tail: the slowest
// band takes tens of seconds to rule it).
double decayTime (int id, bool reverbOne, double fs)
{
    auto m = createNewModuleModel (id);
    if (const int dry = parameterIndex (*m, "DryLevel"); dry >= 0)
        m->setParameter (dry, 0.0f);
    if (reverbOne)
        m->setParameter (parameterIndex (*m, "Reverb"), 1.0f);
    frame_test::prepare (*m, (float) fs, 512, 1);
    auto l = burstAt (fs), r = l;
    frame_test::run (*m, l, r, 512);
    const size_t window = (size_t) std::lround (0.01 * fs);
    double st = 0.0, sy = 0.0, stt = 0.0, sty = 0.0;
    int count = 0;
    for (size_t from = (size_t) (fromSeconds * fs); from + window <= l.size(); from += window)
    {
        double energy = 0.0;
        for (size_t i = from; i < from + window; ++i)
            energy += (double) l[i] * (double) l[i];
        const double t = ((double) from + 0.5 * (double) window) / fs, level = 10.0 * std::log10 (energy);
        st += t;
        sy += level;
        stt += t * t;
        sty += t * level;
        ++count;
    }
    const double slope = (count * sty - st * sy) / (count * stt - st * st);
    return -60.0 / slope;
}
} // namespace

// Each kind's decay at 44.1, 48, 96 and 192 kHz, the longest over the
// shortest within 5 % unless the row says which law of the design spreads it.
TEST (ReverbDecay, TheSameAtEveryRateUnlessTheDesignSaysWhy)
{
    // The modulated all-passes of the Room, Hall, Plate and Shimmer read
    // D m samples behind their newest write, D growing with the rate:
    // linearly between two samples (a loss that falls as (f / fs)^2), and
    // below one sample blending the newest with the oldest value, for a share
    // of every LFO cycle that falls as D grows (9.7 % of it at 48 kHz, 4.8 %
    // at 192 kHz for the Room). Reverb 1 leaves little else to lose.
    const char* modulatedRead = "the modulated all-passes' read, rate by rate";
    const struct
    {
        int id;
        bool reverbOne;
        double spread;
        const char* why;
    } rows[] {
        { 2000, false, 1.05, "" },
        { 2000, true, 1.45, modulatedRead },
        { 2001, false, 1.05, "" },
        { 2001, true, 1.40, modulatedRead },
        { 2002, false, 1.05, "" },
        { 2002, true, 1.20, modulatedRead },
        // From 46 to 68 kHz the low chirps run at twice the rate between four
        // six-pole 4.2 kHz resampling filters, in every trip round the loop,
        // where the other bands have two tenth-order decimation filters: the
        // upper band dies sooner at 48 kHz.
        { 2003, false, 1.10, "the 48 kHz path's resampling filters" },
        { 2003, true, 1.35, "the 48 kHz path's resampling filters" },
        // Besides, its 4 kHz tone corner on the one-pole's exponential map
        // loses 0.096 dB a stage at 44.1 kHz and 0.080 dB at 192 kHz where
        // the ring loses least, and more in the band above.
        { 2004, false, 1.10, "its tone corner's map and the modulated read" },
        { 2004, true, 1.45, modulatedRead },
        { 2005, false, 1.05, "" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (::testing::Message() << row.id << (row.reverbOne ? " at Reverb 1" : " at its defaults") << " "
                                           << row.why);
        double shortest = 1e9, longest = 0.0;
        for (double fs : { 44100.0, 48000.0, 96000.0, 192000.0 })
        {
            const double t = decayTime (row.id, row.reverbOne, fs);
            shortest = std::min (shortest, t);
            longest = std::max (longest, t);
        }
        EXPECT_GT (shortest, row.reverbOne ? 4.0 : 1.0);
        EXPECT_LT (longest / shortest, row.spread) << shortest << " s to " << longest << " s";
    }
}
} // namespace reverb_decay_test

namespace reverb_decay_test
{
// A 220 Hz tone at Reverb 1, faded in and out over 50 ms, then its tail
// ringing alone, Reverb jumped to 0 while it rings (48 kHz, 128-sample
// blocks): the tail shortens without a step. A step shows in the second
// difference of the output, where the ringing tail's own is small: after
// the jump it stays within three times the tail's largest before it (a
// recirculation cut at once gives x19 to x380, the glide's bends x2.3 at
// most).
TEST (ReverbDecay, AShorterReverbShortensTheRingingTailWithoutAStep)
{
    const double fs = 48000.0;
    const int block = 128;
    const size_t toneEnd = (size_t) (0.9 * fs) / block * block, jumpAt = (size_t) (1.0 * fs) / block * block;
    const size_t length = jumpAt + (size_t) (0.2 * fs) / block * block;
    std::vector<float> tone (length, 0.0f);
    for (size_t i = 0; i < toneEnd; ++i)
    {
        const double edge = std::min ({ (double) i, (double) (toneEnd - i), 0.05 * fs }) / (0.05 * fs);
        tone[i] = (float) (0.25 * (0.5 - 0.5 * std::cos (M_PI * edge)) * std::sin (2.0 * M_PI * 220.0 * (double) i / fs));
    }
    const auto curvature = [] (const std::vector<float>& y, size_t from, size_t to) {
        double largest = 0.0;
        for (size_t i = from + 2; i < to; ++i)
            largest = std::max (largest, std::abs ((double) y[i] - 2.0 * (double) y[i - 1] + (double) y[i - 2]));
        return largest;
    };
    for (int id : { 2000, 2001, 2002, 2003, 2004 })
    {
        SCOPED_TRACE (id);
        auto m = createNewModuleModel (id);
        const int reverb = parameterIndex (*m, "Reverb");
        m->setParameter (reverb, 1.0f);
        frame_test::prepare (*m, (float) fs, block, 1);
        auto l = tone, r = tone;
        for (size_t from = 0; from < length; from += (size_t) block)
        {
            if (from == jumpAt)
            {
                m->setParameter (reverb, 0.0f);
                m->calcParameter (reverb);
            }
            m->processBlock (l.data() + from, r.data() + from, block);
        }
        const double ringing = curvature (l, jumpAt - (size_t) (0.05 * fs), jumpAt);
        const double after = curvature (l, jumpAt, length);
        std::printf ("%d: second difference %.2e ringing, %.2e after the jump (x%.1f)\n", id, ringing, after,
                     after / ringing);
        EXPECT_GT (ringing, 0.0);
        EXPECT_LE (after, 3.0 * ringing);
    }
}
} // namespace reverb_decay_test
