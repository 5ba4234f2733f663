// The Lo-Fi Delay's circuit: its echo, the 12-bit line, the feedback loop's
// gain and what it does at Feedback 1 and 0.9.
#include "../FxTestSupport.h"
#include "DelayTestSupport.h"

#include "modules/fx/delay/lofi/ModuleFxLoFiDelayModel.h"

#include <gtest/gtest.h>

using namespace fx_test;
using namespace delay_test;
using P = DelayParameters::Index;
using Model = ModuleFxLoFiDelayModel;

namespace
{
namespace LD = LoFiDelayDesigns;

double rms (const std::vector<float>& y, size_t from, size_t length)
{
    return std::sqrt (energy (y, from, from + length) / (double) length);
}

// The feedback loop's small-signal gain at hz, from the designs: the first
// anti-aliasing stage, the line, the 80 Hz high-pass, the second stage, the
// tap's 0.55 and the feedback's low-pass.
double loopGain (double fs, double hz)
{
    return std::abs (responses<LoFiDelayAntiAliasing1Stage, LD::antiAliasing1> (fs, hz).first
                     * onePoleHighPass (80.0, fs, hz)
                     * responses<LoFiDelayAntiAliasing2Stage, LD::antiAliasing2> (fs, hz).first * (double) 0.55f
                     * onePoleLowPass ((double) 3386.2754f, fs, hz));
}

// The level of each turn of the loop after a burst: the RMS of the output
// over each delay period from the first echo on.
std::vector<double> turnLevels (float feedback, double hz, int turns)
{
    Model m;
    m.setParameter (P::feedback, feedback);
    m.setParameter (P::dryLevel, 0.0f);
    m.setParameter (P::delay, 0.1f);
    prepare (m, 48000.0f, 256, 1);
    const int period = (int) DelayParameters::freeDelayMs (0.1f) * 48;
    auto l = burst ((turns + 1) * period, hz, 48000.0, 8, 0.005), r = l;
    run (m, l, r, 256);
    std::vector<double> levels;
    for (int k = 1; k <= turns; ++k)
        levels.push_back (rms (l, (size_t) (k * period), (size_t) period));
    return levels;
}
} // namespace

// A quiet sine's one echo (Feedback 0, Depth 0, the dry level 0) by its
// level: the line's jitter moves the echo in time, and its reads between
// slots take the linear interpolation's mean loss at hz, 1 - (1 - cos w) / 3
// in power over evenly spread fractions (0.3 dB at 5 kHz).
TEST (LoFiDelay, TheEchoShapesTheToneAsDesigned)
{
    const double fs = 48000.0, amplitude = 0.02;
    const std::pair<double, double> figures[] { { 400.0, 0.45 }, { 3000.0, -8.3 }, { 5000.0, -22.0 } };
    for (auto [hz, db] : figures)
    {
        const auto l = echoOfSine<Model> (hz, amplitude);
        const double level = rms (l, 24000 + 2400, 9600) / (amplitude / std::sqrt (2.0));
        const double interpolationDb = 10.0 * std::log10 (1.0 - (1.0 - std::cos (2.0 * M_PI * hz / fs)) / 3.0);
        EXPECT_NEAR (20.0 * std::log10 (level), db + interpolationDb, 0.5) << hz << " Hz";
    }
}

// The tanh ahead of the quantiser: whatever comes in, even at full
// feedback, the line holds at most 1, on the steps of 12 bits.
TEST (LoFiDelay, TheLineHoldsTwelveBitStepsNoLargerThanOne)
{
    Model m;
    prepare (m, 48000.0f, 256, 1);
    auto& circuit = m.getCircuit();
    for (int i = 0; i < 48000; ++i)
    {
        double x = 40.0 * std::sin (0.05 * i) * (i % 3 == 0 ? 1.0 : -0.2);
        circuit.input (x);
        circuit.toLine (x);
        ASSERT_LE (std::abs (x), 1.0) << i;
        ASSERT_EQ (x * 2048.0, std::round (x * 2048.0)) << i;
    }

    Model loud;
    loud.setParameter (P::feedback, 1.0f);
    loud.setParameter (P::delay, 0.05f);
    prepare (loud, 48000.0f, 256, 2);
    auto l = noise (4 * 4800, 5, 20.0f), r = sine (4 * 4800, 200.0, 48000.0, 20.0);
    for (int k = 0; k < 4; ++k)
    {
        loud.processBlock (l.data() + k * 4800, r.data() + k * 4800, 4800);
        EXPECT_EQ (loud.getDelayLine().largestHeld(), 1.0) << k;
    }
}

// Feedback 0.5 after a burst: the repeats fall below the quantiser's last
// step and the line comes to exact zeros. The filters after it come to rest
// at a steady floor some 700 dB down: their states' guard against
// subnormals holds a few units of its own last place.
TEST (LoFiDelay, ADecayingRepeatEndsInExactZerosInTheLine)
{
    Model m;
    m.setParameter (P::delay, 0.1f);
    m.setParameter (P::dryLevel, 0.0f);
    prepare (m, 48000.0f, 256, 1);
    auto l = burst (48000 * 8, 500.0, 48000.0, 10, 0.5), r = l;
    run (m, l, r, 256);
    EXPECT_GT (peak (l, 2900), 0.01f);
    EXPECT_EQ (m.getDelayLine().largestHeld(), 0.0);
    EXPECT_LT (peak (l, 48000 * 7), 1e-30f) << "the last second";
}

// The loop at 48 kHz: above 1 between about 190 and 750 Hz, its peak 1.047
// near 375 Hz; below 1 everywhere else.
TEST (LoFiDelay, TheFeedbackLoopsGainAsDesigned)
{
    const auto top = expectLoopAboveOne ([] (double hz) { return loopGain (48000.0, hz); }, { 180.0, 800.0 }, { 200.0, 720.0 });
    EXPECT_NEAR (top.gain, 1.047, 0.002);
    EXPECT_NEAR (top.hz, 375.0, 20.0);
}

// Feedback 1: a burst at the loop's peak grows turn by turn until the tanh
// holds it. Feedback 0.9: every tone decays.
TEST (LoFiDelay, FullFeedbackGrowsUntilHeldAndNinetyPercentDecays)
{
    const auto grown = turnLevels (1.0f, 375.0, 160);
    EXPECT_GT (grown[80], 10.0 * grown[0]) << "it grows";
    EXPECT_GT (grown.back(), 30.0 * grown[0]);
    EXPECT_NEAR (grown.back(), grown[150], 0.1 * grown.back()) << "held";
    for (double hz : { 100.0, 375.0, 700.0, 3000.0 })
    {
        const auto levels = turnLevels (0.9f, hz, 12);
        // Until the repeats leave the line (the floor of the filters' rest).
        for (size_t k = 1; k < levels.size() && levels[k - 1] > 1e-20; ++k)
            EXPECT_LT (levels[k], levels[k - 1]) << hz << " Hz, turn " << k;
        // No slower than 0.9 times the loop's peak gain a turn allows.
        EXPECT_LT (levels.back(), 1.05 * levels.front() * std::pow (0.9 * 1.047, (double) levels.size() - 1.0)) << hz << " Hz";
    }
}

// Clicks every quarter second: their echoes come later or earlier by the
// line's smoothed jitter, within 5 % of the delay, and wander from click to
// click.
TEST (LoFiDelay, TheEchoWandersInTimeWithinFivePercent)
{
    const int fs = 48000, spacing = 12000, delay = 24000, clicks = 40;
    Model m;
    m.setParameter (P::feedback, 0.0f);
    m.setParameter (P::dryLevel, 0.0f);
    prepare (m, (float) fs, 256, 1);
    auto l = constant (clicks * spacing + delay, 0.0f);
    for (int k = 0; k < clicks; ++k)
        l[(size_t) (k * spacing)] = 0.5f;
    auto r = l;
    run (m, l, r, 256);
    double smallest = 1e9, largest = -1e9;
    for (int k = 0; k < clicks; ++k)
    {
        // The echo's centre of energy against the click's time.
        const size_t from = (size_t) (k * spacing + delay - 3000);
        double weight = 0.0, centre = 0.0;
        for (size_t i = from; i < from + 6000; ++i)
        {
            const double e = (double) l[i] * (double) l[i];
            weight += e;
            centre += e * (double) i;
        }
        const double offset = centre / weight - (double) (k * spacing + delay);
        smallest = std::min (smallest, offset);
        largest = std::max (largest, offset);
    }
    EXPECT_LT (std::max (-smallest, largest), 0.05 * delay);
    EXPECT_GT (largest - smallest, 2.0) << "the time wanders";
}
