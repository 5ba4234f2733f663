#include "support/dsp/ToneAnalysis.h"

#include "dsp/pitch/PVPitchShifter2.h"
#include "dsp/pitch/PVPitchShifterFixLen.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace
{
std::vector<double> whiteNoise (int n, unsigned seed)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<double> dist (-0.5, 0.5);
    std::vector<double> x ((size_t) n);
    for (auto& v : x)
        v = dist (rng);
    return x;
}

std::vector<float> hann (int n)
{
    std::vector<float> w ((size_t) n);
    for (int i = 0; i < n; ++i)
        w[(size_t) i] = 0.5f * (1.0f - std::cos (6.2831855f * (float) i / (float) (n - 1)));
    return w;
}

// At ratio 1 every frame is rebuilt exactly, so the output is the input one
// frame later, weighted by the gain and the overlapping squared windows of
// the queue slot the sample was written to. (The single-precision phase
// arithmetic at high bins leaves errors of some 1e-4 after a few frames.)
void expectPureDelay (const std::function<void (double&)>& process, int n, int hop, float gain)
{
    const int queueStart = n - hop;
    const auto w = hann (n);
    const auto x = whiteNoise (12 * n, 5u);
    std::vector<double> y = x;
    for (auto& v : y)
        process (v);

    for (int i = 0; i < n; ++i)
        ASSERT_NEAR (y[(size_t) i], 0.0, 1e-3) << i;
    for (int i = 0; i + n < (int) x.size(); ++i)
    {
        const int slot = queueStart + i % hop;
        double weight = 0.0;
        for (int m = slot; m >= 0; m -= hop)
            weight += (double) w[(size_t) m] * (double) w[(size_t) m];
        ASSERT_NEAR (y[(size_t) (i + n)], x[(size_t) i] * weight * (double) gain, 1e-3) << i;
    }
}

struct ShiftCase
{
    const char* name;
    std::function<std::unique_ptr<ModuleBase> (float ratio)> make;
    // Unrotated frames squeezed to half their length overlap only twice and
    // ripple in level: that set-up serves downward and small upward shifts.
    float highestCleanRatio;
};

const ShiftCase shifters[] = {
    { "PVPitchShifter2",
      [] (float ratio) {
          auto s = std::make_unique<PVPitchShifter2> (1024, 4.0f, false);
          s->setSampleRate (48000.0f);
          s->pitchRatio = ratio;
          return std::unique_ptr<ModuleBase> (std::move (s));
      },
      1.5f },
    { "PVPitchShifter2 rotated",
      [] (float ratio) {
          auto s = std::make_unique<PVPitchShifter2> (2048, 4.0f, true);
          s->setSampleRate (48000.0f);
          s->pitchRatio = ratio;
          return std::unique_ptr<ModuleBase> (std::move (s));
      },
      2.0f },
    { "PVPitchShifterFixLen",
      [] (float ratio) {
          auto s = std::make_unique<PVPitchShifterFixLen>();
          s->setSampleRate (48000.0f);
          s->setPitchShift (ratio);
          s->calc();
          return std::unique_ptr<ModuleBase> (std::move (s));
      },
      2.0f },
};
} // namespace

TEST (PVPitchShifter2, FrameFollowsTheSampleRate)
{
    struct Case
    {
        float rate;
        int frame, hop, queueStart;
    };
    for (const auto& c : { Case { 44100.0f, 512, 128, 384 }, Case { 68100.0f, 512, 128, 384 },
                           Case { 96000.0f, 1024, 256, 768 }, Case { 136200.0f, 1024, 256, 768 },
                           Case { 192000.0f, 2048, 512, 1536 } })
    {
        PVPitchShifter2 shifter (512, 4.0f, false);
        shifter.setSampleRate (c.rate);
        EXPECT_EQ (shifter.getFrameSize(), c.frame) << c.rate;
        EXPECT_EQ (shifter.getHop(), c.hop) << c.rate;
        EXPECT_EQ (shifter.getQueueStart(), c.queueStart) << c.rate;
    }
}

TEST (PVPitchShifterFixLen, FrameFollowsTheRatio)
{
    struct Case
    {
        float ratio;
        int frame, hop, queueStart, selector;
        bool rotating;
    };
    for (const auto& c : { Case { 1.0f, 512, 128, 384, 0, false }, Case { 1.0009f, 512, 128, 384, 0, false },
                           Case { 0.9985f, 1024, 256, 768, 1, false }, Case { 0.5f, 1024, 256, 768, 1, false },
                           Case { 1.001f, 2048, 511, 1537, 2, true }, Case { 2.0f, 2048, 256, 1792, 2, true } })
    {
        PVPitchShifterFixLen shifter;
        shifter.setPitchShift (c.ratio);
        shifter.calc();
        EXPECT_EQ (shifter.getFrameSize(), c.frame) << c.ratio;
        EXPECT_EQ (shifter.getHop(), c.hop) << c.ratio;
        EXPECT_EQ (shifter.getQueueStart(), c.queueStart) << c.ratio;
        EXPECT_EQ (shifter.getFftSelector(), c.selector) << c.ratio;
        EXPECT_EQ (shifter.isRotating(), c.rotating) << c.ratio;
    }
}

// The gain rule: 2 (0.3 (log2 ratio + 2) + 0.4) (N / window sum) / overlap x 0.75.
TEST (PVPitchShifterFixLen, GainRisesSixTenthsPerOctave)
{
    auto gainAt = [] (float ratio) {
        PVPitchShifterFixLen shifter;
        shifter.setPitchShift (ratio);
        shifter.calc();
        return shifter.getGain();
    };
    const float w512 = 255.5f, w1024 = 511.5f, w2048 = 1023.5f; // sums of the Hann windows
    EXPECT_NEAR (gainAt (1.0f), 2.0f * (512.0f / w512) / 4.0f * 0.75f, 1e-4f);
    EXPECT_NEAR (gainAt (0.5f), 1.4f * (1024.0f / w1024) / 4.0f * 0.75f, 1e-4f);
    EXPECT_NEAR (gainAt (2.0f), 2.6f * (2048.0f / w2048) / 8.0f * 0.75f, 1e-4f);
}

TEST (PVPitchShifterFixLen, RatioOutsideItsRangeIsLimited)
{
    struct Case
    {
        float requested, applied;
    };
    for (const auto& c : { Case { std::nanf (""), 1.0f }, Case { 0.01f, PVPitchShifterFixLen::minRatio },
                           Case { -3.0f, PVPitchShifterFixLen::minRatio }, Case { 1e9f, PVPitchShifterFixLen::maxRatio },
                           Case { INFINITY, PVPitchShifterFixLen::maxRatio } })
    {
        PVPitchShifterFixLen shifter;
        shifter.setPitchShift (c.requested);
        shifter.calc();
        EXPECT_EQ (shifter.getAppliedRatio(), c.applied) << c.requested;
        double x = 0.5;
        for (int i = 0; i < 30000; ++i)
        {
            x = std::sin (0.01 * i);
            shifter.process (x);
            ASSERT_TRUE (std::isfinite (x)) << c.requested;
        }
    }
}

TEST (PVPitchShifter2, RatioOutsideItsRangeIsLimited)
{
    for (float ratio : { std::nanf (""), 0.0f, -1.0f, 0.1f, 1000.0f, INFINITY })
    {
        PVPitchShifter2 shifter (512, 4.0f, true);
        shifter.setSampleRate (48000.0f);
        shifter.pitchRatio = ratio;
        for (int i = 0; i < 30000; ++i)
        {
            double x = std::sin (0.01 * i);
            shifter.process (x);
            ASSERT_TRUE (std::isfinite (x)) << ratio;
        }
    }
    PVPitchShifter2 shifter (512, 4.0f, false);
    const int n = shifter.getFrameSize(), hop = shifter.getHop();
    const float lowest = shifter.getMinRatio();
    EXPECT_LE ((int) std::floor ((float) n / lowest) + hop, 5 * n);
    EXPECT_GT ((int) std::floor ((float) n / (lowest * 0.999f)) + hop, 5 * n);
}

TEST (PVPitchShifter2, RatioOneIsAPureDelayOfOneFrame)
{
    PVPitchShifter2 shifter (512, 4.0f, false);
    shifter.setSampleRate (44100.0f);
    shifter.reset();
    expectPureDelay ([&] (double& x) { shifter.process (x); }, 512, 128, shifter.getGain());
}

TEST (PVPitchShifterFixLen, RatioOneIsAPureDelayOfOneFrame)
{
    PVPitchShifterFixLen shifter;
    shifter.setSampleRate (44100.0f);
    shifter.reset();
    shifter.setPitchShift (1.0f);
    shifter.calc();
    expectPureDelay ([&] (double& x) { shifter.process (x); }, 512, 128, shifter.getGain());
}

// A sine comes out at ratio times its frequency, as one clean tone. The low
// E string lies in the lowest bins, where the phase deviation of a bin is
// small and negative: it must be taken as such, not one turn higher, or
// every ratio that is not a whole number smears the tone.
TEST (PVPitchShifters, ShiftedSineHasTheShiftedFrequency)
{
    const double sr = 48000.0;
    for (const auto& kind : shifters)
        for (double f0 : { 82.41, 440.0 })
            for (float ratio : { 0.5f, 0.75f, 1.0f, 1.2599211f, 1.5f, 2.0f })
            {
                if (ratio > kind.highestCleanRatio)
                    continue;
                auto shifter = kind.make (ratio);
                std::vector<double> y;
                for (int i = 0; i < 40000; ++i)
                {
                    double x = 0.5 * std::sin (6.283185307179586 * f0 * i / sr);
                    shifter->process (x);
                    if (i >= 40000 - 16384)
                        y.push_back (x);
                }
                const double expected = f0 * (double) ratio;
                const auto tone = measureTone (y, sr, expected);
                EXPECT_NEAR (centsBetween (tone.frequency, expected), 0.0, 3.0) << kind.name << " " << f0 << " " << ratio;
                EXPECT_GT (tone.purity, 0.9) << kind.name << " " << f0 << " " << ratio;
            }
}

TEST (PVPitchShifters, SilenceGivesSilenceAndTailsEnd)
{
    for (const auto& kind : shifters)
    {
        auto shifter = kind.make (0.5f);
        for (int i = 0; i < 20000; ++i)
        {
            double x = 0.0;
            shifter->process (x);
            ASSERT_EQ (x, 0.0) << kind.name;
        }
        for (int i = 0; i < 20000; ++i)
        {
            double x = std::sin (0.05 * i);
            shifter->process (x);
        }
        // after a ratio change, the longer frames of the old ratio must clear too
        if (auto* pv = dynamic_cast<PVPitchShifter2*> (shifter.get()))
            pv->pitchRatio = 2.0f;
        if (auto* fix = dynamic_cast<PVPitchShifterFixLen*> (shifter.get()))
        {
            fix->setPitchShift (0.8f);
            fix->calc();
        }
        int lastNonZero = -1;
        for (int i = 0; i < 40000; ++i)
        {
            double x = 0.0;
            shifter->process (x);
            if (x != 0.0)
                lastNonZero = i;
        }
        EXPECT_LT (lastNonZero, 20000) << kind.name;
    }
}

TEST (PVPitchShifters, NonFiniteInputDoesNotPoisonTheOutput)
{
    for (const auto& kind : shifters)
    {
        auto shifter = kind.make (1.5f);
        for (int i = 0; i < 30000; ++i)
        {
            double x = i == 5000 ? std::nan ("") : (i == 5001 ? (double) INFINITY : std::sin (0.05 * i));
            shifter->process (x);
            ASSERT_TRUE (std::isfinite (x)) << kind.name << " " << i;
        }
    }
}

// Each channel of the stereo form is the mono form on that channel.
TEST (PVPitchShifters, StereoChannelsAreIndependent)
{
    for (const auto& kind : shifters)
    {
        auto stereo = kind.make (1.5f), left = kind.make (1.5f), right = kind.make (1.5f);
        const auto a = whiteNoise (10000, 1u), b = whiteNoise (10000, 2u);
        for (size_t i = 0; i < a.size(); ++i)
        {
            double l = a[i], r = b[i], ml = a[i], mr = b[i];
            stereo->process (l, r);
            left->process (ml);
            right->process (mr);
            ASSERT_EQ (l, ml) << kind.name << " " << i;
            ASSERT_EQ (r, mr) << kind.name << " " << i;
        }
    }
}

TEST (PVPitchShifterFixLen, CopiedRightChannelContinuesLikeTheLeft)
{
    PVPitchShifterFixLen shifter;
    shifter.setPitchShift (1.5f);
    shifter.calc();
    const auto a = whiteNoise (6000, 3u), b = whiteNoise (6000, 4u);
    for (double v : a)
        shifter.process (v);
    shifter.copyBufferLtoR();
    for (double v : b)
    {
        double l = v, r = v;
        shifter.process (l, r);
        ASSERT_EQ (l, r);
    }
}

// resetBuffer clears only what frames since the last clear wrote: a shifter
// that ran long and short frames and is then reset plays like a new one.
TEST (PVPitchShifterFixLen, ResetShifterPlaysLikeANewOne)
{
    const auto a = whiteNoise (9000, 11u), b = whiteNoise (9000, 12u);
    for (const float next : { 0.5f, 1.0f, 3.0f })
    {
        PVPitchShifterFixLen used;
        for (const float ratio : { 0.051f, 2.0f, 1.0f })
        {
            used.setPitchShift (ratio);
            used.calc();
            for (size_t i = 0; i < 6000; ++i)
            {
                double l = a[i], r = b[i];
                used.process (l, r);
            }
        }
        used.setPitchShift (next);
        used.calc();
        used.resetBuffer();
        EXPECT_LT (used.getClearedBytes(), 2 * 3 * 20480 * 4) << "bounded, not the whole queues";

        PVPitchShifterFixLen fresh;
        fresh.setPitchShift (next);
        fresh.calc();
        for (size_t i = 0; i < a.size(); ++i)
        {
            double l = a[i], r = b[i], fl = a[i], fr = b[i];
            used.process (l, r);
            fresh.process (fl, fr);
            ASSERT_EQ (l, fl) << next << " " << i;
            ASSERT_EQ (r, fr) << next << " " << i;
        }
    }
}

// The quick remainder must give the library's fmod bit for bit: every
// shifter's phases, and so its output, rest on it.
TEST (PhaseVocoder, WrapPhaseIsTheLibraryRemainderBitForBit)
{
    constexpr float pi = 3.1415927f, twoPi = 6.2831855f;
    const auto reference = [&] (float phase) {
        float wrapped = std::fmod (phase + pi, twoPi);
        if (wrapped < 0.0f)
            wrapped += twoPi;
        return wrapped - pi;
    };
    const auto bits = [] (float v) {
        unsigned u;
        std::memcpy (&u, &v, sizeof u);
        return u;
    };
    std::vector<float> phases { 0.0f, -0.0f, pi, -pi, twoPi, -twoPi, 1.0e-30f, -1.0e-30f, 999999.9f, -999999.9f,
                                1.0e6f, 3.0e7f, -3.0e38f, INFINITY, -INFINITY };
    // Both sides of multiples of 2 pi (less pi), where the quotient rounds over.
    for (int k = -200000; k <= 200000; k += 7)
    {
        float at = (float) k * twoPi - pi;
        for (int step = 0; step < 3; ++step)
            at = std::nextafter (at, -INFINITY);
        for (int step = 0; step < 7; ++step, at = std::nextafter (at, INFINITY))
            phases.push_back (at);
    }
    std::mt19937 rng (9u);
    std::uniform_real_distribution<float> wide (-2.0e5f, 2.0e5f), narrow (-40.0f, 40.0f);
    for (int i = 0; i < 400000; ++i)
        phases.push_back (i % 2 == 0 ? wide (rng) : narrow (rng));

    for (const float p : phases)
        ASSERT_EQ (bits (PhaseVocoder::wrapPhase (p)), bits (reference (p))) << p;
    EXPECT_TRUE (std::isnan (PhaseVocoder::wrapPhase (std::nanf (""))));

    // The frame's phase step, several bins at a time, against the same
    // reference bin by bin: frames of plain phases, and frames where one
    // bin's phase is out of the quick range or not a number.
    for (const int m : { 8, 11, 1024 })
        for (const float odd : { 0.0f, 3.0e7f, std::nanf ("") })
        {
            std::vector<float> measured ((size_t) m), last ((size_t) m), synthesis ((size_t) m), next ((size_t) m);
            for (int k = 0; k < m; ++k)
            {
                measured[(size_t) k] = narrow (rng);
                last[(size_t) k] = narrow (rng);
                synthesis[(size_t) k] = narrow (rng);
            }
            if (odd != 0.0f)
                measured[(size_t) m - 2] = odd;
            const float omega = 6.2831855f * 128.0f / (float) (2 * m), ratio = 2.9f;
            PhaseVocoder::newSynthesisPhases (m, omega, ratio, measured.data(), last.data(), synthesis.data(), next.data());
            for (int k = 1; k < m; ++k)
            {
                const float expected = (float) k * omega;
                const float deviation = reference (measured[(size_t) k] - last[(size_t) k] - expected);
                const float want = reference ((expected + deviation) * ratio + synthesis[(size_t) k]);
                if (std::isnan (want))
                    EXPECT_TRUE (std::isnan (next[(size_t) k])) << m << " " << k;
                else
                    ASSERT_EQ (bits (next[(size_t) k]), bits (want)) << m << " " << odd << " " << k;
            }
        }
}

// A bin is its magnitude times the cosine and the negated sine of its phase,
// over every phase the rephasing gives (-pi .. pi, and the floats beside the
// sine's and cosine's zeros): near the library's products and with their
// signs, a silent bin's zeros included. A phase that is not a number (a fault
// upstream) gives a finite bin.
TEST (PhaseVocoder, BinsAreTheProductsOfTheSineAndCosine)
{
    std::vector<float> phases { 0.0f, -0.0f, 1.0e-38f, -1.0e-38f, 1.0e-45f, -1.0e-45f };
    for (const float at : { 1.5707963f, 3.1415927f })
        for (const float sign : { 1.0f, -1.0f })
        {
            float p = sign * at;
            for (int step = 0; step < 4; ++step)
                p = std::nextafter (p, 0.0f);
            for (int step = 0; step < 9 && std::fabs (p) <= 3.1415927f; ++step, p = std::nextafter (p, sign * 10.0f))
                phases.push_back (p);
        }
    for (int i = 0; i <= 200000; ++i)
        phases.push_back (-3.1415927f + 6.2831855f * (float) i / 200000.0f);
    for (const float magnitude : { 0.0f, 0.25f })
        for (const float p : phases)
        {
            float re = 1.0f, im = 1.0f;
            PhaseVocoder::bin (magnitude, p, re, im);
            const float wantRe = magnitude * std::cos (p), wantIm = -magnitude * std::sin (p);
            ASSERT_NEAR (re, wantRe, 2.0e-7f * magnitude) << magnitude << " " << p;
            ASSERT_NEAR (im, wantIm, 2.0e-7f * magnitude) << magnitude << " " << p;
            ASSERT_EQ (std::signbit (re), std::signbit (wantRe)) << magnitude << " " << p;
            ASSERT_EQ (std::signbit (im), std::signbit (wantIm)) << magnitude << " " << p;
        }
    for (const float magnitude : { 0.0f, 1.0f })
    {
        float re = 0.0f, im = 0.0f;
        PhaseVocoder::bin (magnitude, std::nanf (""), re, im);
        EXPECT_TRUE (std::isfinite (re) && std::isfinite (im));
    }
}

// The frame's bin loops in 4 lanes and, where the processor has AVX, in 8
// give the same bits: both shifters, frames whose bin counts leave a tail
// after the vectors, several ratios and a ratio change.
TEST (PhaseVocoder, WideAndPortableBinLoopsPlayAlike)
{
    const auto x = whiteNoise (9000, 31u);
    const auto render = [&] (bool wide, float ratio) {
        PhaseVocoder::allowWideVectors (wide);
        PVPitchShifter2 detune (512, 4.0f, false);
        detune.setSampleRate (48000.0f);
        PVPitchShifterFixLen voice;
        voice.setPitchShift (ratio);
        voice.calc();
        std::vector<double> y;
        for (size_t i = 0; i < x.size(); ++i)
        {
            detune.pitchRatio = i < 5000 ? ratio : 1.0f / ratio;
            double l = x[i], r = -0.5 * x[i], v = x[i];
            detune.process (l, r);
            voice.process (v);
            y.insert (y.end(), { l, r, v });
        }
        PhaseVocoder::allowWideVectors (true);
        return y;
    };
    for (const float ratio : { 0.5f, 1.0f, 1.26f, 2.0f })
    {
        const auto wide = render (true, ratio), portable = render (false, ratio);
        for (size_t i = 0; i < wide.size(); ++i)
            ASSERT_EQ (wide[i], portable[i]) << ratio << " " << i / 3;
    }
}

// Shifters that share their frame analyses play bit for bit as they would
// alone, whether their frames coincide (one input, one frame size), differ
// in size, or hold other samples for a while.
TEST (PVPitchShifterFixLen, SharedAnalysesChangeNothing)
{
    const auto a = whiteNoise (12000, 21u), b = whiteNoise (12000, 22u);
    const float pairs[][2] { { 2.0f, 4.0f }, { 0.5f, 0.25f }, { 0.5f, 2.0f }, { 1.0f, 3.0f } };
    for (const auto& ratios : pairs)
    {
        PhaseVocoder::Analysis left (PVPitchShifterFixLen::frameCapacity), right (PVPitchShifterFixLen::frameCapacity);
        PVPitchShifterFixLen shared[2], alone[2];
        for (int v = 0; v < 2; ++v)
        {
            shared[v].shareAnalyses (&left, &right);
            for (auto* s : { &shared[v], &alone[v] })
            {
                s->setPitchShift (ratios[v]);
                s->calc();
            }
        }
        for (size_t i = 0; i < a.size(); ++i)
        {
            // The second voice hears the first's input, then a quieter one,
            // then the same again; the right channel is the left for a while.
            const double gain = i >= 4000 && i < 7000 ? 0.5 : 1.0;
            const double r = i < 3000 ? a[i] : b[i];
            for (int v = 0; v < 2; ++v)
            {
                const double g = v == 1 ? gain : 1.0;
                double sl = g * a[i], sr = g * r, al = sl, ar = sr;
                shared[v].process (sl, sr);
                alone[v].process (al, ar);
                ASSERT_EQ (sl, al) << ratios[0] << " " << ratios[1] << " voice " << v << " " << i;
                ASSERT_EQ (sr, ar) << ratios[0] << " " << ratios[1] << " voice " << v << " " << i;
            }
        }
    }
}

TEST (PVPitchShifters, ProcessingAndRatioChangesAllocateNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    PVPitchShifter2 pv (1024, 4.0f, true);
    pv.setSampleRate (48000.0f);
    PVPitchShifterFixLen fix;

    ScopedAllocationCounter counter;
    for (int i = 0; i < 20000; ++i)
    {
        if (i % 5000 == 0)
        {
            pv.pitchRatio = 0.5f + (float) i / 10000.0f;
            fix.setPitchShift (0.5f + (float) i / 10000.0f);
            fix.calc();
        }
        double l = std::sin (0.01 * i), r = l;
        pv.process (l, r);
        fix.process (l, r);
        fix.process (l);
    }
    EXPECT_EQ (counter.count(), 0);
}
