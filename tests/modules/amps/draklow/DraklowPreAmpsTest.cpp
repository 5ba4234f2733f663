/*
 * Runs the Draklow preamps, their filter networks, the dither, the compressor and the power amps,
 * and compares the results with fixed figures or with a second run. The stage tests share one
 * path: set the knobs, call prepareStage (reset, rate, calc), then let runMono or runBlocks call
 * fillCoeffs at each block start and process the samples in place. Sample-by-sample comparisons
 * depend on that order, because both stages must begin their dither sequences together. The
 * network tests bypass the stages and look at the filters themselves.
 */
#include "modules/amps/draklow/DraklowCompressor.h"
#include "modules/amps/draklow/DraklowPowerAmps.h"
#include "modules/amps/draklow/DraklowPreAmps.h"

#include "DraklowStageRunning.h"
#include "support/AllocationCounter.h"
#include "support/dsp/FilterResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace draklow_pre_amps_test
{
using namespace draklow_test;

// ---- the triode preamps --------------------------------------------------------

TEST (DraklowPreAmps, TriodeInputLimit)
{
    using DraklowTriode::limit;
    // Up to start the limiter returns its input unchanged, from end on exactly 50, and a knee
    // joins the two. Both signs are tried because the limiter is odd: -60 gives -50.
    const double start = 44.56256103515625, end = 56.1009368896484;
    for (double a : { 0.0, 1.0, -7.5, start, -start })
        EXPECT_EQ (limit (a), a);
    for (double a : { end, 60.0, 1e6, std::numeric_limits<double>::infinity() })
    {
        EXPECT_EQ (limit (a), 50.0) << a;
        EXPECT_EQ (limit (-a), -50.0) << a;
    }
    EXPECT_EQ (limit (std::numeric_limits<double>::quiet_NaN()), 0.0);
    // Continuous and rising through the knee.
    double previous = limit (start);
    // About 115,000 steps cover the knee, which is 11.54 wide. The slack of 1e-12 forgives
    // rounding where the curve is almost flat.
    for (double a = start; a < end; a += 1e-4)
    {
        const double y = limit (a);
        EXPECT_GE (y, previous - 1e-12) << a;
        EXPECT_LE (y, 50.0000035) << a; // the knee's top: 50.0000032
        previous = y;
    }
    EXPECT_NEAR (limit (start + 1e-9), start, 1e-6);
    // The knee ends near 50.0000032 and the flat part is exactly 50, so the joint has a step of
    // about 3.2e-6; the tolerance sits just above it.
    EXPECT_NEAR (limit (end - 1e-9), 50.0, 3.5e-6);
}

TEST (DraklowPreAmps, TriodesRestAndBlockConstantInput)
{
    // The resting point is a fixed point of the circuit.
    const auto rest = DraklowTriode::rest();
    EXPECT_NEAR (rest.vk, 1.56164, 5e-6);
    EXPECT_NEAR (rest.vp, 195.891, 5e-4);
    DraklowTriode::Timing timing;
    timing.setRate (44100.0f);
    auto settled = rest;
    for (int i = 0; i < 44100; ++i)
        EXPECT_EQ (DraklowTriode::step (0.0, settled, timing), 0.0);
    EXPECT_NEAR (settled.vk, rest.vk, 1e-12);
    EXPECT_NEAR (settled.vp, rest.vp, 1e-10);

    const float fs = 44100.0f;
    const int second = (int) fs;
    DraklowPreAmp1 valve;
    DraklowPreAmp41 drive;
    valve.setGain (0.5f);
    prepareStage (valve, fs);
    prepareStage (drive, fs);
    // From the resting point, silence stays near silence.
    EXPECT_LT (peakOf (runMono (valve, std::vector<double> ((size_t) second))), 2e-4);
    EXPECT_LT (peakOf (runMono (drive, std::vector<double> ((size_t) second))), 2e-4);
    // A constant input is blocked: once the couplings settle the output is
    // that of silence (the same dither, a few millionths).
    const auto constant = std::vector<double> ((size_t) (3 * second), 0.2);
    const auto silence = std::vector<double> ((size_t) (3 * second));
    const auto tailDifference = [&] (auto& a, auto& b) {
        const auto x = runMono (a, constant), y = runMono (b, silence);
        double worst = 0.0;
        // Both runs last three seconds and only the third is compared, from sample 88200 on, once
        // the couplings have had two seconds to settle.
        for (size_t i = (size_t) (2 * second); i < x.size(); ++i)
            worst = std::max (worst, std::abs (x[i] - y[i]));
        return worst;
    };
    DraklowPreAmp1 valveSilent;
    DraklowPreAmp41 driveSilent;
    valve.setGain (0.5f);
    valveSilent.setGain (0.5f);
    // valve has already run, so it is reset along with its silent twin; otherwise the two dither
    // sequences would stand at different points and could not cancel to within 1e-9.
    for (auto* s : { &valve, &valveSilent })
        prepareStage (*s, fs);
    for (auto* s : { &drive, &driveSilent })
        prepareStage (*s, fs);
    EXPECT_LT (tailDifference (valve, valveSilent), 1e-9);
    EXPECT_LT (tailDifference (drive, driveSilent), 1e-9);
}

TEST (DraklowPreAmps, TriodeGainZeroLeavesOnlyTheCouplingDecay)
{
    const float fs = 44100.0f;
    DraklowPreAmp1 loud, quiet;
    for (auto* s : { &loud, &quiet })
    {
        s->setGain (0.0f);
        prepareStage (*s, fs);
    }
    const auto a = runMono (loud, sineOf (22050, 110.0, fs, 0.9));
    const auto b = runMono (quiet, std::vector<double> (22050));
    EXPECT_EQ (a, b);
    EXPECT_LT (peakOf (a), 2e-4);
}

TEST (DraklowPreAmps, TriodeGainRampsFromTheBlockStart)
{
    const float fs = 48000.0f;
    DraklowPreAmp1 stage;
    stage.setGain (0.0f);
    prepareStage (stage, fs);
    // These samples let the stage take its first set at gain 0, so that the change to 1 ramps from
    // a set already in use.
    runMono (stage, std::vector<double> (256, 0.0));
    stage.setGain (1.0f);
    stage.calcGain();
    // Nothing moves before the block start; then the gain glides for 2048
    // samples: a sine's level grows over them.
    const auto out = runMono (stage, sineOf (4096, 1000.0, fs, 0.05), 4096);
    // 48 samples are one period of 1 kHz at 48 kHz and 2.3 % of the 2048-sample ramp; from sample
    // 3000 on the ramp is over. The block of 4096 means fillCoeffs is called once, so there is a
    // single ramp.
    EXPECT_LT (peakOf ({ out.begin(), out.begin() + 48 }), 0.05 * peakOf ({ out.begin() + 3000, out.end() }));
    EXPECT_LT (peakOf ({ out.begin() + 900, out.begin() + 1100 }), peakOf ({ out.begin() + 3000, out.end() }));
}

// ---- the gain network and the fixed networks ---------------------------------

TEST (DraklowPreAmps, GainNetwork)
{
    double den[5] {}, num[5] {};
    DraklowDesigns::gain1 ({ 1.0, 0.0, 44100.0f }, den, num);
    const double expected[5] { 1.0, 0.0051976, 8.1448082e-06, 3.47653031e-09, 1.45939794e-13 };
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR (den[k], expected[k], 1e-6 * expected[k]) << k;
    // A lone s^3 term over a fourth-order denominator makes a band-pass: nothing at DC and a fall
    // towards high frequencies. The minus sign inverts the signal.
    EXPECT_NEAR (num[3], -1.7061e-07, 1e-12);
    for (int k : { 0, 1, 2, 4 })
        EXPECT_EQ (num[k], 0.0);

    filtertest::Probe<DraklowGain1> g;
    g.setSampleRate (176400.0f);
    g.setGain (1.0f);
    g.calc();
    g.fillCoeffs();
    // The peak follows from the polynomials above: at 1 kHz the numerator's magnitude is about
    // 42320 and the denominator's about 835, a factor of 50.7 or 34.1 dB. The search goes over two
    // octaves in steps of 1/1000 octave.
    double best = -1e9, bestHz = 0.0;
    for (double hz = 500.0; hz < 2000.0; hz *= std::pow (2.0, 0.001))
        if (const double level = dB (digitalAt (g.current(), 4, hz, 176400.0)); level > best)
        {
            best = level;
            bestHz = hz;
        }
    EXPECT_NEAR (best, 34.1, 0.1);
    EXPECT_GE (bestHz, 950.0);
    EXPECT_LE (bestHz, 1020.0);

    // At 0 the network passes nothing at all.
    DraklowGain1 silent;
    silent.setSampleRate (48000.0f);
    silent.setGain (0.0f);
    silent.calc();
    silent.fillCoeffs();
    for (int i = 0; i < 1000; ++i)
    {
        double x = std::sin (0.1 * i);
        silent.process (x);
        ASSERT_EQ (x, 0.0);
    }
}

TEST (DraklowPreAmps, FixedNetworks)
{
    const double fs = 176400.0;
    filtertest::Probe<DraklowAFG1> afg;
    afg.setSampleRate ((float) fs);
    afg.calc();
    double x = 0.0;
    afg.process (x); // takes the set
    const auto set = afg.current();
    EXPECT_LT (std::abs (digitalAt (set, 3, 0.0, fs)), 1e-9); // no DC path, to rounding
    for (auto [hz, level] : { std::pair { 14.6, -6.82 }, std::pair { 938.0, -30.66 }, std::pair { 20000.0, -17.56 } })
        EXPECT_NEAR (dB (digitalAt (set, 3, hz, fs)), level, 0.05) << hz;

    for (float rate : { 44100.0f, 176400.0f, 192000.0f })
    {
        FreqCorrection eq;
        eq.setSampleRate (rate);
        eq.calc();
        // The impulse response is one second long at each rate, and its level at 1 kHz must come
        // out the same whatever the rate.
        const auto h = filter_response::impulse ([&] (double v) {
            eq.process (v);
            return v;
        }, (int) rate);
        EXPECT_NEAR (filter_response::dB (std::abs (filter_response::at (h, 1000.0, (double) rate))), -3.0, 0.001) << rate;
    }
}

// ---- the tanh preamps ------------------------------------------------------------

TEST (DraklowPreAmps, TanhStagesFollowTheirGainAndStayBounded)
{
    const float fs = 96000.0f;
    DraklowPreAmp2 fet;
    DraklowPreAmp4 drive;
    for (float g : { 0.0f, 0.5f, 1.0f })
    {
        fet.setGain (g);
        drive.setGain (g);
        prepareStage (fet, fs);
        prepareStage (drive, fs);
        const auto a = runMono (fet, sineOf (19200, 1000.0, fs, 1.0));
        const auto b = runMono (drive, sineOf (19200, 1000.0, fs, 1.0));
        if (g == 0.0f)
        {
            // Only the dither's trace through the fixed network is left.
            EXPECT_LT (peakOf (a), 1e-9);
            EXPECT_EQ (peakOf (b), 0.0);
        }
        else
        {
            // Only the second half counts here, from sample 9600 on, so a transient at the start
            // cannot satisfy the check by itself.
            EXPECT_GT (peakOf (a, 9600), 0.01) << g;
            EXPECT_GT (peakOf (b, 9600), 0.01) << g;
        }
        // The tanh low-pass bounds y: |So y| stays below the rail.
        EXPECT_LT (peakOf (b), 10.0);
    }
}

// ---- dither ------------------------------------------------------------------------

TEST (DraklowPreAmps, DitherRepeatsExactly)
{
    const float fs = 48000.0f;
    const auto input = sineOf (3000, 220.0, fs, 0.1);
    std::vector<std::vector<double>> outs;
    // The three block lengths cut the 3000 samples differently (64 leaves a last block of 56), and
    // the output must not depend on the cut.
    for (int block : { 1, 64, 1000 })
    {
        DraklowPreAmp1 a;
        a.setGain (0.5f);
        prepareStage (a, fs);
        // Both sides get the same input, so a difference between their outputs comes from the
        // dither alone.
        auto l = input, r = input;
        runBlocks (a, l, &r, block);
        outs.push_back (l);
        outs.push_back (r);
    }
    // outs holds left and right in turn, so i % 2 picks the same side of the first run: outs[5] is
    // compared with outs[1].
    for (size_t i = 2; i < outs.size(); ++i)
        EXPECT_EQ (outs[i], outs[i % 2]) << i;
    // Left and right draw values of their own.
    EXPECT_NE (outs[0], outs[1]);

    DraklowPreAmp2 one, two;
    for (auto* s : { &one, &two })
    {
        s->setGain (0.7f);
        prepareStage (*s, fs);
    }
    EXPECT_EQ (runMono (one, input), runMono (two, input));
    // A reset starts the sequence again.
    one.resetBuffer();
    // The full reset is followed by calc, as in prepareStage, but the rate and gain are not given
    // again: the test relies on reset keeping both.
    two.reset();
    two.calc();
    EXPECT_EQ (runMono (one, input), runMono (two, input));

    DraklowDither d;
    for (int i = 0; i < 100000; ++i)
    {
        const double v = d.next();
        ASSERT_GE (v, -1.0001e-6);
        ASSERT_LE (v, 1.0003e-6);
    }
}

// ---- every stage of the engines but the tone stages ------------------------

namespace
{
// One stage takes all five values with no reset in between, in stereo and then in mono, so a state
// spoiled by one value would show in later samples. With blocks of 64, the hits at 10 and 20 fall
// in the first block and the one at 100 in the second. A failed ASSERT leaves only this function,
// so forEach still goes on to the next stage.
template <class Stage>
void expectFiniteOnHostileInput (Stage& stage, const char* what)
{
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    const double hostile[] { nan, inf, -inf, 1e6, -1e6 };
    for (double h : hostile)
    {
        std::vector<double> l (256, 0.2), r (256, -0.2);
        l[10] = h;
        r[20] = h;
        l[100] = h;
        runBlocks (stage, l, &r, 64);
        auto m = std::vector<double> (256, 0.1);
        m[5] = h;
        m = runMono (stage, m);
        for (size_t i = 0; i < l.size(); ++i)
        {
            ASSERT_TRUE (std::isfinite (l[i]) && std::isfinite (r[i]) && std::isfinite (m[i])) << what << " " << h << " " << i;
        }
    }
}
} // namespace

namespace
{
// Every preamp, the compressor (on) and both power amps, prepared at a rate
// with their knobs up.
struct EveryStage
{
    DraklowPreAmp1 valve;
    DraklowPreAmp41 drive;
    DraklowPreAmp2 fet;
    DraklowPreAmp4 driveSecond;
    DraklowCompressor6 compressor;
    DraklowPowerAmp1 powerAmp1;
    DraklowPowerAmp2 powerAmp2;

    explicit EveryStage (float fs)
    {
        valve.setGain (1.0f);
        fet.setGain (1.0f);
        driveSecond.setGain (1.0f);
        compressor.setOnOff (1.0f);
        powerAmp1.setOutputVol (1.0f);
        powerAmp2.setOutputVol (1.0f);
        forEach ([fs] (auto& s, const char*) { prepareStage (s, fs); });
    }

    // The callback receives seven different stage types, so it has to be generic. The stages go in
    // by reference and keep their state from one pass to the next.
    template <class F>
    void forEach (F f)
    {
        f (valve, "valve");
        f (drive, "drive");
        f (fet, "fet");
        f (driveSecond, "drive, second stage");
        f (compressor, "compressor");
        f (powerAmp1, "power amp 1");
        f (powerAmp2, "power amp 2");
    }
};
} // namespace

TEST (DraklowEveryStage, HostileInputsGiveFiniteOutput)
{
    EveryStage stages (88200.0f);
    stages.forEach ([] (auto& s, const char* what) { expectFiniteOnHostileInput (s, what); });
}

TEST (DraklowEveryStage, ProcessingAllocatesNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    EveryStage stages (48000.0f);
    // Stages and signals are built before the counter, so their own allocations do not count.
    // runBlocks is used because runMono takes its vector by value, and that copy would be counted.
    auto l = sineOf (4096, 100.0, 48000.0, 0.5), r = l;
    ScopedAllocationCounter counter;
    stages.forEach ([&] (auto& s, const char*) {
        runBlocks (s, l, &r, 64);
        runBlocks (s, l, nullptr, 64);
    });
    EXPECT_EQ (counter.count(), 0);
    EXPECT_EQ (counter.locks(), 0);
}
} // namespace draklow_pre_amps_test
