/*
 * Runs the wavetable oscillators through one shared table of cases and compares their output with
 * curves computed in double precision. Each case builds an oscillator, reads its next values and
 * gives the expected curve, so the same loops can test classes with one, two or three outputs. The
 * other tests pin down position and speed: how a frequency change glides, what a forced change
 * skips, and what reset and the fixed form do to the position. Many of them use the vibe
 * oscillator, whose output can be turned back into a table position.
 */
#include "dsp/modulation/WavetableOsc.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr double twoPi = 6.283185307179586;

// Triangle over one cycle: 0 at x = 0, 0.5 at 0.25, 1 at 0.5 and back towards 0. It expects x in
// [0, 1) and does not wrap it.
double tri (double x)
{
    return x < 0.5 ? 2.0 * x : 2.0 - 2.0 * x;
}

// Maps 0 to 0 and 1 to 1 but sags in between: at t = 0.5 it gives log (2.2313 / 1.6157) / log
// (2.2313), about 0.402.
double steep (double t)
{
    const double k = 2.2313356;
    return std::log (k / (k - (k - 1.0) * t)) / std::log (k);
}

// Maps 0 to -1 and 1 to 1 and bulges upwards, more so for a larger b: at t = 0.5 it gives about
// 0.381 for b = 5.445 and 0.195 for b = 2.2313356.
double flat (double t, double b)
{
    return 2.0 * std::log (1.0 + (b - 1.0) * t) / std::log (b) - 1.0;
}

double raisedSine (double x)
{
    return 0.5 + 0.5 * std::sin (twoPi * x);
}

double raisedCos (double x)
{
    return 0.5 + 0.5 * std::cos (twoPi * x);
}

// Value of output `index` at x cycles into the table.
using Curve = std::function<double (double x, int index)>;

// One oscillator class with what is expected of it. `next` may cast the base reference down to the
// concrete class, so it must be given an object from the same case's `make`. `firstValues` are
// literal numbers, a check that does not depend on `curve`.
struct OscCase
{
    const char* name;
    std::function<std::unique_ptr<OscBaseClass>()> make;
    int outputs;
    // The next values through the widest output form of the class.
    std::function<void (OscBaseClass&, float*)> next;
    Curve curve;
    std::vector<double> firstValues;
};

// Reads through the base class, so no cast is needed here, unlike in the two helpers below.
template <typename Osc>
OscCase oneOutput (const char* name, Curve curve, double first)
{
    return { name, [] { return std::make_unique<Osc>(); }, 1,
             [] (OscBaseClass& osc, float* v) { v[0] = osc.getOscSignal(); }, curve, { first } };
}

template <typename Osc>
OscCase refOutput (const char* name, Curve curve, double first)
{
    return { name, [] { return std::make_unique<Osc>(); }, 1,
             [] (OscBaseClass& osc, float* v) { static_cast<Osc&> (osc).getOscSignal (v[0]); }, curve, { first } };
}

template <typename Osc>
OscCase twoOutputs (const char* name, Curve curve, double firstA, double firstB)
{
    return { name, [] { return std::make_unique<Osc>(); }, 2,
             [] (OscBaseClass& osc, float* v) { static_cast<Osc&> (osc).getOscSignal (v[0], v[1]); }, curve,
             { firstA, firstB } };
}

std::vector<OscCase> allOscillators()
{
    const Curve sine = [] (double x, int) { return raisedSine (x); };
    const Curve cosine = [] (double x, int) { return raisedCos (x); };
    // 1 - tri (x) equals the triangle half a cycle on, so the second output is the first one
    // shifted by 512 entries. The bend is applied after the mirroring, so the two do not sum to 1:
    // at x = 0.25 both are about 0.402.
    const Curve steepPair = [] (double x, int i) { return steep (i == 0 ? tri (x) : 1.0 - tri (x)); };
    const Curve flatPair = [] (double x, int i) { return flat (i == 0 ? tri (x) : 1.0 - tri (x), 5.445); };
    const Curve gentlePair = [] (double x, int i) { return flat (i == 0 ? tri (x) : 1.0 - tri (x), 2.2313356); };
    const Curve vibe = [] (double x, int i) { return i == 0 ? tri (x) : 1.0 - tri (x); };
    // The outputs are a third of a cycle apart. At x = 0 they sit at phases 0.5, 1.1667 and
    // 0.8333, which gives 0, 0.75 and 0.75, the first values listed below.
    const Curve chorus = [] (double x, int i) { return raisedCos (x + 0.5 + (i == 1 ? 2.0 / 3.0 : i == 2 ? 1.0 / 3.0 : 0.0)); };

    return {
        oneOutput<WavetableSineOsc> ("Sine", sine, 0.5),
        oneOutput<WavetableSineRotaryOsc> ("SineRotary", sine, 0.5),
        oneOutput<WavetableCosOsc> ("Cos", cosine, 1.0),
        oneOutput<WavetableCosRotaryOsc> ("CosRotary", cosine, 1.0),
        refOutput<WavetableVibratoOsc> ("Vibrato", cosine, 1.0),
        twoOutputs<WavetableTriangleOsc> ("Triangle", steepPair, 0.0, 1.0),
        twoOutputs<WavetableDelayOsc> ("Delay", steepPair, 0.0, 1.0),
        twoOutputs<WavetableTriOscILP30> ("TriILP30", steepPair, 0.0, 1.0),
        twoOutputs<WavetablePhaserTriOsc> ("PhaserTri", flatPair, -1.0, 1.0),
        twoOutputs<WavetablePhaserTriOsc90> ("PhaserTri90", gentlePair, -1.0, 1.0),
        twoOutputs<WavetableVibeOsc> ("Vibe", vibe, 0.0, 1.0),
        { "TriChorus", [] { return std::make_unique<WavetableTriChorusOsc>(); }, 3,
          [] (OscBaseClass& osc, float* v) { static_cast<WavetableTriChorusOsc&> (osc).getOscSignal (v[0], v[1], v[2]); },
          chorus, { 0.0, 0.75, 0.75 } },
    };
}

// Frequency for a speed of `entriesPerSample` table entries per sample.
float frequencyFor (double entriesPerSample, float rate)
{
    // One cycle is 1024 entries, so a speed of 1 at 44100 Hz is about 43.07 Hz.
    return (float) (entriesPerSample * (double) rate / 1024.0);
}

// Ready to run at `entriesPerSample` from the first call.
void start (OscBaseClass& osc, double entriesPerSample, bool glide, float rate = 44100.0f)
{
    // The frequency has to come after the reset, which sets it back to 0. `calc` then takes it up
    // as the target of a glide, and `forceCalcParams` jumps to that target at once.
    osc.setSampleRate (rate);
    osc.reset();
    osc.setFrequency (frequencyFor (entriesPerSample, rate));
    osc.calc();
    if (! glide)
        osc.forceCalcParams();
}

// The vibe's first table is 2p / 1024 below p = 512, so its output shows the position.
double vibePosition (WavetableVibeOsc& osc)
{
    // Reading also advances the oscillator, so the difference between two successive results is
    // the speed. This holds while the position stays below 512; past the peak the output falls
    // again.
    return (double) osc.getOscSignal() * 512.0;
}
} // namespace

TEST (WavetableOsc, EveryTableFollowsItsCurveAndWraps)
{
    for (const auto& c : allOscillators())
    {
        SCOPED_TRACE (c.name);
        auto osc = c.make();
        // At a speed of 1 each read lands exactly on an entry, so interpolation plays no part in
        // this comparison.
        start (*osc, 1.0, false);
        float v[3];
        c.next (*osc, v);
        for (int i = 0; i < c.outputs; ++i)
            EXPECT_NEAR (v[i], c.firstValues[(size_t) i], 1e-6) << "first value of output " << i;
        // Entry 0 was read above. The three reads past 1023 must return entries 0, 1 and 2 again.
        for (int k = 1; k < 1024 + 3; ++k)
        {
            c.next (*osc, v);
            for (int i = 0; i < c.outputs; ++i)
                ASSERT_NEAR (v[i], c.curve ((k % 1024) / 1024.0, i), 2e-6) << "entry " << k << " output " << i;
        }
    }
}

TEST (WavetableOsc, ReadsOnTheLineBetweenEntries)
{
    // A speed of 0.25 puts the tenth read at position 2.25 and the 4095th at
    // 1023.5, between the last entry and the first.
    WavetableSineOsc osc;
    start (osc, 0.25, false);
    float value = 0.0f;
    for (int n = 0; n < 10; ++n)
        value = osc.getOscSignal();
    EXPECT_NEAR (value, 0.75 * raisedSine (2.0 / 1024.0) + 0.25 * raisedSine (3.0 / 1024.0), 1e-7);
    for (int n = 10; n < 4095; ++n)
        value = osc.getOscSignal();
    EXPECT_NEAR (value, 0.5 * raisedSine (1023.0 / 1024.0) + 0.5 * raisedSine (0.0), 1e-7);
}

TEST (WavetableOsc, GlideTakesTheBandLength)
{
    struct Case
    {
        float rate;
        int length;
    };
    // Slow enough to stay on the rising half of the triangle: even the 8192-call glide covers
    // about 0.05 * 8192 / 2 = 205 entries, and the 100 calls after it add 5.
    const double speed = 0.05;
    for (const Case c : { Case { 32000.0f, 1024 }, Case { 44100.0f, 2048 }, Case { 48000.0f, 2048 },
                          Case { 96000.0f, 4096 }, Case { 192000.0f, 8192 } })
    {
        SCOPED_TRACE (c.rate);
        WavetableVibeOsc osc;
        start (osc, speed, true, c.rate);
        // The n-th call glides to n / length of the speed, then advances by it.
        double previous = vibePosition (osc);
        // The extra 100 calls check that the speed stays at the target once the glide is over. At
        // 44100 Hz, call 1024 of 2048 is expected to advance by 0.025.
        for (int n = 1; n <= c.length + 100; ++n)
        {
            const double now = vibePosition (osc);
            const double expected = speed * std::min (n, c.length) / c.length;
            ASSERT_NEAR (now - previous, expected, 1e-4) << "call " << n;
            previous = now;
        }
    }
}

TEST (WavetableOsc, ForcedRateRunsFromTheFirstCall)
{
    WavetableVibeOsc osc;
    start (osc, 0.2, false);
    EXPECT_EQ (vibePosition (osc), 0.0);
    EXPECT_NEAR (vibePosition (osc), 0.2, 1e-5);
    EXPECT_NEAR (vibePosition (osc), 0.4, 1e-5);
}

TEST (WavetableOsc, RateChangeMidGlideStartsFromTheCurrentSpeed)
{
    WavetableVibeOsc osc;
    start (osc, 0.1, true);
    double previous = 0.0;
    for (int n = 0; n <= 1024; ++n)
        previous = vibePosition (osc);
    // Half way the speed is 0.05; the new glide bends it to 0.02 over 2048 calls.
    osc.setFrequency (frequencyFor (0.02, 44100.0f));
    osc.calc();
    // Call 512 is a quarter of the new glide: 0.05 - 0.03 / 4 = 0.0425. The first difference still
    // holds the step taken before the change, about 0.05005 against 0.04999 expected, which the
    // tolerance of 1e-4 covers.
    for (int n = 1; n <= 512; ++n)
    {
        const double now = vibePosition (osc);
        ASSERT_NEAR (now - previous, 0.05 + (0.02 - 0.05) * n / 2048.0, 1e-4) << "call " << n;
        previous = now;
    }
}

TEST (WavetableOsc, ZeroFrequencyHoldsThePosition)
{
    WavetableSineOsc osc;
    start (osc, 3.7, false);
    for (int n = 0; n < 100; ++n)
        osc.getOscSignal();
    osc.setFrequency (0.0f);
    osc.calc();
    // Without the forced change the speed would glide down to 0, and the position would keep
    // moving during the exact comparisons below.
    osc.forceCalcParams();
    const float held = osc.getOscSignal();
    for (int n = 0; n < 1000; ++n)
        ASSERT_EQ (osc.getOscSignal(), held);
}

TEST (WavetableOsc, VibeOutputsAlwaysSumToOne)
{
    WavetableVibeOsc osc;
    // A fractional speed makes most reads fall between entries, and the run goes round the table
    // more than a hundred times, so the sum is also checked on interpolated values and across the
    // wrap.
    start (osc, 7.31, true);
    for (int n = 0; n < 20000; ++n)
    {
        float a = 0.0f, b = 0.0f;
        osc.getOscSignal (a, b);
        ASSERT_NEAR (a + b, 1.0f, 1e-6f) << n;
    }
}

TEST (WavetableOsc, FixedFormRunsAtTheTargetAndLeavesTheGlide)
{
    WavetableCosOsc osc;
    start (osc, 1.0, true);
    for (int k = 0; k < 8; ++k)
        ASSERT_NEAR (osc.getFixedOscSignal(), raisedCos (k / 1024.0), 1e-6) << k;
    // The glide has not begun: the next gliding call reads entry 8 and then
    // advances by only 1 / 2048 of the speed.
    EXPECT_NEAR (osc.getOscSignal(), raisedCos (8.0 / 1024.0), 1e-6);
    // The expected value lies on the straight line from entry 8 to entry 9, at 1 / 2048 of the
    // way. A full step to entry 9 would change the value by about 1.6e-4, far more than the
    // tolerance.
    const double x = (8.0 + 1.0 / 2048.0) / 1024.0;
    const double expected = raisedCos (8.0 / 1024.0) + (raisedCos (9.0 / 1024.0) - raisedCos (8.0 / 1024.0)) * (x * 1024.0 - 8.0);
    EXPECT_NEAR (osc.getOscSignal(), expected, 1e-6);
}

TEST (WavetableOsc, ChorusSingleOutputIsOneAndKeepsThePosition)
{
    WavetableTriChorusOsc osc;
    start (osc, 5.0, false);
    // Fifty steps of 5 would have moved the position to entry 250, where the first output is near
    // 0.48; the 0 expected below shows that it did not move.
    for (int n = 0; n < 50; ++n)
        ASSERT_EQ (osc.getOscSignal(), 1.0f);
    float a = 0.0f, b = 0.0f, c = 0.0f;
    osc.getOscSignal (a, b, c);
    EXPECT_NEAR (a, 0.0f, 1e-6f);
    EXPECT_NEAR (b, 0.75f, 1e-6f);
    EXPECT_NEAR (c, 0.75f, 1e-6f);
}

TEST (WavetableOsc, ResetReturnsToTheStartAtStandstill)
{
    WavetableVibeOsc osc;
    start (osc, 2.0, false);
    for (int n = 0; n < 77; ++n)
        osc.getOscSignal();
    osc.reset();
    EXPECT_EQ (osc.getFreq(), 0.0f);
    EXPECT_EQ (osc.getAmplitude(), 1.0f);
    EXPECT_EQ (osc.getPhase(), 0.0f);
    // The new speed must build up from 0 and not from the old 2.0, so the first step is 0.1 /
    // 2048, about 4.9e-5.
    osc.setFrequency (frequencyFor (0.1, 44100.0f));
    osc.calc();
    EXPECT_EQ (vibePosition (osc), 0.0);
    EXPECT_NEAR (vibePosition (osc), 0.1 / 2048.0, 1e-6);
}

TEST (WavetableOsc, OutputStaysInRangeForAnyFrequency)
{
    // Frequencies the owner should never set, and long random glides that
    // end on 0: the position must stay inside the table.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    std::mt19937 random (7);
    std::uniform_real_distribution<float> hz (0.0f, 30.0f);
    for (const auto& c : allOscillators())
    {
        SCOPED_TRACE (c.name);
        auto osc = c.make();
        start (*osc, 1.0, true);
        float v[3];
        // The oscillator is not reset between these values, so a position or speed spoilt by one
        // of them would carry over into the next, including the ordinary 0 and 3 Hz at the end.
        for (float f : { nan, inf, -inf, -5.0f, 44100.0f, 1.0e9f, 0.0f, 3.0f })
        {
            osc->setFrequency (f);
            osc->calc();
            for (int n = 0; n < 3000; ++n)
            {
                c.next (*osc, v);
                // Written as two comparisons that must hold, so a NaN output fails as well.
                for (int i = 0; i < c.outputs; ++i)
                    ASSERT_TRUE (v[i] >= -1.0f && v[i] <= 1.0f) << f << " " << v[i];
            }
        }
        for (int change = 0; change < 200; ++change)
        {
            osc->setFrequency (change % 3 == 0 ? 0.0f : hz (random));
            osc->calc();
            // 2500 calls outlast the 2048-call glide at 44100 Hz, so each glide reaches its target
            // and runs on there before the next change.
            for (int n = 0; n < 2500; ++n)
            {
                c.next (*osc, v);
                for (int i = 0; i < c.outputs; ++i)
                    ASSERT_TRUE (v[i] >= -1.0f && v[i] <= 1.0f) << v[i];
            }
        }
    }
}

TEST (WavetableOsc, OutputsDoNotAllocate)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    auto oscillators = allOscillators();
    std::vector<std::unique_ptr<OscBaseClass>> made;
    for (const auto& c : oscillators)
    {
        made.push_back (c.make());
        start (*made.back(), 3.0, true);
    }
    WavetableSineOsc sine;
    start (sine, 3.0, true);
    // Counting starts here, after the cases, the oscillators and their first frequencies are set
    // up; allocations made by that setup are not part of the claim.
    ScopedAllocationCounter counter;
    float v[3];
    for (int n = 0; n < 4096; ++n)
    {
        for (size_t i = 0; i < made.size(); ++i)
        {
            // The two lists share their index, because `next` casts to the class that case i made.
            oscillators[i].next (*made[i], v);
            made[i]->getOscSignal();
        }
        sine.getFixedOscSignal();
    }
    EXPECT_EQ (counter.count(), 0);
}
