// The Belltwist ring modulator against its design: the laws, the carriers,
// the five LFO modes, the stereo switch, mix and level, and its state.
#include "../../FxTestSupport.h"

#include "modules/fx/modulation/belltwist/ModuleFxBelltwistRingModulatorModel.h"
#include "plugin/floor/ModuleFactory.h"
#include "support/AllocationCounter.h"
#include "support/dsp/SignalChecks.h"
#include "support/modules/ModuleTestSupport.h"
#include "support/ui/WidgetHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace belltwist_test
{
using namespace fx_test;
namespace P = RingModulatorParameters;
using Model = ModuleFxBelltwistRingModulatorModel;

constexpr double pi = 3.141592653589793;

// A module set up and prepared; `edits` are set before the preparation.
std::unique_ptr<Model> makeModule (std::initializer_list<std::pair<int, float>> edits, float fs = 48000.0f,
                                   int inputs = 1, int block = 64)
{
    auto m = std::make_unique<Model>();
    for (const auto& [p, v] : edits)
        m->setParameter (p, v);
    prepare (*m, fs, block, inputs);
    return m;
}

float modeValue (int mode) { return (float) mode / 4.0f; }

// The modulation values after each of n one-sample blocks.
std::vector<std::pair<double, double>> modulationPerSample (Model& m, int n, float input = 0.0f)
{
    std::vector<std::pair<double, double>> out;
    out.reserve ((size_t) n);
    // A modulation value can only be read between blocks, so blocks of one sample are what shows
    // the course of the LFO sample by sample.
    for (int i = 0; i < n; ++i)
    {
        // Processing is in place, so both samples are set again on each pass. Otherwise the output
        // of one block would be the input of the next, and the envelope mode would follow the
        // wrong level.
        float l = input, r = input;
        m.processBlock (&l, &r, 1);
        out.push_back ({ m.getModulation (0), m.getModulation (1) });
    }
    return out;
}

// The frequency of a signal from its rising crossings of zero after `from`.
double crossingFrequency (const std::vector<float>& y, double fs, size_t from)
{
    std::vector<double> crossings;
    // The search begins one past `from` because each step reads the sample before it. A crossing
    // is placed between the two samples by linear interpolation: values of -0.25 and 0.75 give a
    // fraction of -0.25 / -1 = 0.25 of a sample after the first.
    for (size_t i = from + 1; i < y.size(); ++i)
        if (y[i - 1] < 0.0f && y[i] >= 0.0f)
            crossings.push_back ((double) (i - 1) + (double) y[i - 1] / (double) (y[i - 1] - y[i]));
    // One crossing alone spans no period, so the answer is 0, which fails a comparison with a real
    // frequency instead of dividing by zero.
    if (crossings.size() < 2)
        return 0.0;
    // N crossings enclose N - 1 periods: 11 crossings over 1200 samples at 48 kHz give 10 * 48000
    // / 1200 = 400 Hz. Averaging over the whole span makes the error at its two ends small.
    return (double) (crossings.size() - 1) * fs / (crossings.back() - crossings.front());
}

TEST (Belltwist, FactoryMakesTheKindWithItsIdentityAndRows)
{
    expectModelIdentity ({ 1601, "Belltwist Ring Modulator", "Create complex, rhythmic, robotic, or metallic tones.",
                           "Other Modulation" },
                         12);
    Model m;
    // The rows stand in parameter order, which is not the order the state is written in.
    // LFORateSync counts in eighteenths, so its default of 1/6 is step 3.
    expectParameterRows (m, { { "OnBypass", 1.0f },
                              { "LFOMode", 0.0f },
                              { "LFORate", 0.5f },
                              { "LFORateSync", 1.0f / 6.0f },
                              { "LFODepth", 0.5f },
                              { "ModFrequency", 0.5f },
                              { "ModWaveform", 0.5f },
                              { "ModShape", 0.5f },
                              { "Mix", 0.5f },
                              { "Level", 0.5f },
                              { "StereoOn", 0.0f },
                              { "SyncOn", 0.0f } });
}

// ---- the laws ------------------------------------------------------------------

TEST (Belltwist, LawsAsOneTable)
{
    // Rows with a tolerance of 0 demand the exact value: the envelope laws hold an input of 3 to
    // 1, and the one for a single channel holds -1 to 0. The two envelope laws differ in between,
    // 0.9 against 0.8 at one half.
    const struct
    {
        const char* law;
        double (*f) (double);
        double p, expected, tolerance;
    } rows[] {
        { "rate", P::lfoRateHz, 0.0, 0.1, 1e-12 },
        { "rate", P::lfoRateHz, 0.5, 2.59, 1e-12 },
        { "rate", P::lfoRateHz, 1.0, 25.0, 1e-12 },
        { "carrier", P::carrierBaseHz, 0.0, 0.6, 1e-12 },
        { "carrier", P::carrierBaseHz, 0.5, 400.54, 1e-9 },
        { "carrier", P::carrierBaseHz, 1.0, 4000.0, 1e-9 },
        { "depth", P::sweepDepth, 0.5, 0.1, 1e-15 },
        { "depth", P::sweepDepth, 1.0, 1.0, 1e-15 },
        { "envelope, one channel", P::envelopeMonoLaw, 0.0, 0.0, 1e-15 },
        { "envelope, one channel", P::envelopeMonoLaw, 0.5, 0.9, 1e-15 },
        { "envelope, one channel", P::envelopeMonoLaw, 3.0, 1.0, 0.0 },
        { "envelope, one channel", P::envelopeMonoLaw, -1.0, 0.0, 0.0 },
        { "envelope, two channels", P::envelopeStereoLaw, 0.0, 0.0, 1e-15 },
        { "envelope, two channels", P::envelopeStereoLaw, 0.5, 0.8, 1e-15 },
        { "envelope, two channels", P::envelopeStereoLaw, 3.0, 1.0, 0.0 },
    };
    for (const auto& r : rows)
        EXPECT_NEAR (r.f (r.p), r.expected, r.tolerance) << r.law << " at " << r.p;
}

// f = F + m d (4000 - F): depth 0 holds the carrier at F in every mode; depth
// 1 with the square's m = 1 (the LFO starts at its top) reaches 4000 Hz.
TEST (Belltwist, TheCarrierSweepsFromItsBaseToFourKilohertz)
{
    for (int mode = 0; mode <= P::envelope; ++mode)
    {
        // LFORate 1 is 25 Hz, 1920 samples a period, so the 3000 samples below take the LFO
        // through more than one and a half periods. A modulation that leaked past depth 0 would
        // move the carrier within that time.
        auto m = makeModule ({ { P::lfoMode, modeValue (mode) }, { P::lfoDepth, 0.0f }, { P::lfoRate, 1.0f } });
        for (int i = 0; i < 3000; ++i)
        {
            // The input of 0.3 gives the envelope mode a level to follow; with silence its
            // modulation would be 0 and the check would prove nothing there.
            modulationPerSample (*m, 1, 0.3f);
            ASSERT_NEAR (m->getCarrierHz (0), 400.54, 1e-9) << mode;
        }
    }
    // ModFrequency 0.2 puts the base well below the top, so the sweep alone can bring the carrier
    // there: F + 1 * 1 * (4000 - F) = 4000 whatever F is.
    auto top = makeModule ({ { P::lfoMode, modeValue (P::square) }, { P::lfoDepth, 1.0f }, { P::modFrequency, 0.2f } });
    modulationPerSample (*top, 1);
    EXPECT_EQ (top->getModulation (0), 1.0);
    EXPECT_NEAR (top->getCarrierHz (0), 4000.0, 1e-9);
}

TEST (Belltwist, TheSyncedRateIsTheNoteValueAtTheTempo)
{
    auto m = makeModule ({ { P::syncOn, 1.0f } });
    // At 120 BPM a beat takes half a second, so four beats take 2 s, which is 0.5 Hz. The rate is
    // read after a block has run with the new settings.
    m->setBpm (120.0f);
    block (*m);
    EXPECT_FLOAT_EQ (m->getLfo().getFreq(), 0.5f) << "the default 1/6: four beats at 120 BPM";
    // With SyncOn off again the free rate counts, and its default of 0.5 gives 2.59 Hz by the rate
    // law.
    set (*m, P::syncOn, 0.0f);
    block (*m);
    EXPECT_FLOAT_EQ (m->getLfo().getFreq(), 2.59f);
}

// ---- the carriers ---------------------------------------------------------------

// A DC input at Mix 1 plays the carrier itself, through the two low-passes.
std::vector<float> carrierAtTheOutput (std::initializer_list<std::pair<int, float>> edits, int n, float fs = 48000.0f)
{
    auto m = makeModule (edits, fs);
    // Mix and depth are set after the edits, so they hold whatever a caller passes: full mix
    // removes the dry signal, and depth 0 keeps the carrier from sweeping.
    set (*m, P::mix, 1.0f);
    set (*m, P::lfoDepth, 0.0f);
    auto l = constant (n, 1.0f), r = l;
    run (*m, l, r, 256);
    return l;
}

TEST (Belltwist, TheCarrierAtTheOutputRunsAtItsBaseFrequency)
{
    const auto y = carrierAtTheOutput ({}, 48000);
    // The first 480 samples, 10 ms, are left out to keep the start of the filters from shifting a
    // crossing. The rest holds nearly 400 periods, enough for a tolerance of a hundredth of a
    // hertz.
    EXPECT_NEAR (crossingFrequency (y, 48000.0, 480), 400.54, 0.01);
}

// At ModShape 0.5 and the lowest base frequency (0.6 Hz, where the low-passes
// barely act): the triangle |1 - 2 phi|, the raised cosine and the 50 % soft
// square, and the blends between them.
TEST (Belltwist, TheWaveformBlendsTriangleCosineAndSquare)
{
    // The three curves run from 1 at phase 0 down to 0 at one half, the carrier's range before it
    // is made bipolar. Sharing that phase, they blend without cancelling each other.
    const auto triangle = [] (double phi) { return std::abs (1.0 - 2.0 * phi); };
    const auto cosine = [] (double phi) { return 0.5 + 0.5 * std::cos (2.0 * pi * phi); };
    // The tanh rounds the edges of the square: at phase 0.24 the cosine is about 0.063, so tanh
    // (1.57) gives about 0.96 and not yet a full 1. At 0.25 the curve passes 0.5.
    const auto square = [] (double phi) { return 0.5 * std::tanh (25.0 * std::cos (2.0 * pi * phi)) + 0.5; };
    const struct
    {
        // From 0 to 0.5 the triangle gives way to the cosine, and from 0.5 to 1 the cosine gives
        // way to the square, so 0.25 and 0.75 are even blends of two neighbours.
        float waveform;
        double triangleShare, cosineShare, squareShare;
    } rows[] { { 0.0f, 1.0, 0.0, 0.0 }, { 0.25f, 0.5, 0.5, 0.0 }, { 0.5f, 0.0, 1.0, 0.0 },
               { 0.75f, 0.0, 0.5, 0.5 }, { 1.0f, 0.0, 0.0, 1.0 } };
    const double fs = 48000.0, hz = 0.6;
    // A period at 0.6 Hz is 80000 samples, so these cover phases 0 to 0.6: the whole fall, the
    // trough at one half and the beginning of the rise.
    const int n = 48000;
    for (const auto& row : rows)
    {
        const auto y = carrierAtTheOutput ({ { P::modFrequency, 0.0f }, { P::modWaveform, row.waveform } }, n);
        double worst = 0.0;
        // The low-passes start from rest, so the comparison waits 2000 samples, by which time the
        // phase has reached only 0.025.
        for (int i = 2000; i < n; ++i)
        {
            const double phi = std::fmod ((double) i * hz / fs, 1.0);
            const double b = row.triangleShare * triangle (phi) + row.cosineShare * cosine (phi) + row.squareShare * square (phi);
            // The output is the bipolar carrier 2 b - 1. Only the largest error is kept, so a
            // wrong waveform fails once per row and not once per sample.
            worst = std::max (worst, std::abs ((double) y[(size_t) i] - (2.0 * b - 1.0)));
        }
        EXPECT_LT (worst, 0.01) << "ModWaveform " << row.waveform;
    }
}

TEST (Belltwist, TheShapeBendsEachCarrierKeepingItsEnds)
{
    for (float s : { 0.0f, 0.3f, 0.5f, 0.8f, 1.0f })
    {
        SCOPED_TRACE (s);
        RingModulatorOscTriangle t;
        t.setSlope (s);
        // The shape moves the point where the triangle passes one half: v runs from 0.19 at shape
        // 0 through 0.5 at 0.5 to 0.81 at 1. Neither v nor 1 - v drops below 0.19, so no piece of
        // the curve shrinks to zero width.
        const float v = 0.62f * s + 0.19f;
        // Continuous where its pieces meet, 1 at 0, 0 at one half.
        for (float joint : { 0.5f * v, 0.5f, 1.0f - 0.5f * v })
            EXPECT_NEAR (t.at (joint - 1e-6f), t.at (joint), 1e-4f) << joint;
        EXPECT_EQ (t.at (0.0f), 1.0f);
        EXPECT_NEAR (t.at (0.5f), 0.0f, 1e-6f);
        // At shape 0 the triangle has already fallen to one half at phase 0.095, and at shape 1
        // not before 0.405.
        EXPECT_NEAR (t.at (0.5f * v), 0.5f, 1e-6f);

        RingModulatorOsc c;
        c.setSlope (s);
        RingModulatorOscSquare q;
        q.setSlope (s);
        EXPECT_NEAR (c.at (0.0f), 1.0f, 1e-6f);
        EXPECT_NEAR (c.at (0.5f), 0.0f, 1e-6f);
        // The square's duty cycle is the share of the bent cosine above one half.
        int high = 0, cosineHigh = 0;
        // Ten thousand evenly spaced phases cover one cycle, so a count of 5000 is a duty cycle of
        // 50 %. The margin of 2 allows for a phase that lands on either edge and rounds to the
        // other side.
        for (int k = 0; k < 10000; ++k)
        {
            high += q.at ((float) k / 10000.0f) > 0.5f ? 1 : 0;
            cosineHigh += c.at ((float) k / 10000.0f) > 0.5f ? 1 : 0;
        }
        EXPECT_NEAR (high, cosineHigh, 2);
        if (s == 0.5f)
        {
            EXPECT_NEAR (high, 5000, 2);
        }
        if (s < 0.5f)
        {
            EXPECT_LT (high, 5000) << "narrower upper half";
        }
        if (s > 0.5f)
        {
            EXPECT_GT (high, 5000) << "wider upper half";
        }
    }
}

// ---- the LFO modes ------------------------------------------------------------------

// The distinct levels in the order they were held.
std::vector<double> levelsHeld (const std::vector<std::pair<double, double>>& values, bool right = false)
{
    std::vector<double> levels;
    for (const auto& v : values)
    {
        const double m = right ? v.second : v.first;
        // Levels are compared exactly because a held level does not drift; runs of one value
        // shrink to a single entry, so 0, 0, 0.25, 0.25, 0 becomes 0, 0.25, 0. The same level
        // drawn twice in a row would be merged.
        if (levels.empty() || levels.back() != m)
            levels.push_back (m);
    }
    return levels;
}

// The levels are a raised cosine taken every 30 degrees, (1 - cos (30 k)) / 2 for k from 0 to 6: k
// = 1 gives 0.0669873 and k = 2 gives 0.25. The ends 1 and 0 are held for one step, not two.
const std::vector<double> staircase { 0.0, 0.0669873, 0.25, 0.5, 0.75, 0.9330127, 1.0, 0.9330127,
                                      0.75, 0.5, 0.25, 0.0669873, 0.0, 0.0669873, 0.25 };

// At 25 Hz (1920 samples a period at 48 kHz): the first sample, then two
// steps per period.
TEST (Belltwist, SineStepClimbsAndFallsTheSevenLevels)
{
    auto m = makeModule ({ { P::lfoMode, modeValue (P::sineStep) }, { P::lfoRate, 1.0f } });
    // Seven periods with two steps each, and the step on the first sample, make the 15 entries of
    // the staircase.
    const auto values = modulationPerSample (*m, 1920 * 7);
    EXPECT_EQ (values.front().first, 0.0) << "the first sample already steps";
    const auto levels = levelsHeld (values);
    ASSERT_EQ (levels.size(), staircase.size());
    for (size_t k = 0; k < levels.size(); ++k)
        EXPECT_NEAR (levels[k], staircase[k], 1e-7) << k;
}

TEST (Belltwist, AModeOrTempoChangeRestartsTheStaircaseAtItsLowestLevel)
{
    for (const char* change : { "mode", "tempo" })
    {
        SCOPED_TRACE (change);
        // SyncOn is set for both cases, since the tempo bears on the LFO only when it is synced.
        auto m = makeModule ({ { P::lfoMode, modeValue (P::sineStep) }, { P::syncOn, 1.0f }, { P::lfoRateSync, 1.0f } });
        m->setBpm (120.0f);
        // Four steps up: the next would be 0.75.
        auto values = modulationPerSample (*m, 1);
        // Samples are added one at a time until a fourth level shows, so the loop ends on the
        // first sample at 0.5, far from the next crossing.
        while (levelsHeld (values).size() < 4)
            values.push_back (modulationPerSample (*m, 1).front());
        EXPECT_EQ (levelsHeld (values).back(), 0.5);
        // The mode is written with the value it already has, and that still restarts the
        // staircase.
        if (std::string (change) == "mode")
            set (*m, P::lfoMode, modeValue (P::sineStep));
        else
            m->setBpm (121.0f);
        // The change itself does not move the modulation: 0.5 stays until the LFO crosses again,
        // and that step goes to 0 where an undisturbed staircase would go to 0.75.
        const auto held = levelsHeld (modulationPerSample (*m, 3000));
        ASSERT_GE (held.size(), 2u);
        EXPECT_EQ (held[0], 0.5) << "held until the next crossing";
        EXPECT_EQ (held[1], 0.0);
    }
}

// Ten thousand crossings at 25 Hz and 8 kHz (160 samples between them),
// observed after each 16-sample block: every crossing draws a new level.
TEST (Belltwist, RandomNeverRepeatsAndKeepsToItsSixLevels)
{
    const float fs = 8000.0f;
    auto m = makeModule ({ { P::lfoMode, modeValue (P::randomStep) }, { P::lfoRate, 1.0f }, { P::stereoOn, 1.0f } }, fs, 2, 16);
    std::map<double, int> left, right;
    // The starting values lie outside the range of the levels, so the first level drawn counts as
    // a change whatever it is.
    double lastLeft = -1.0, lastRight = -1.0;
    bool lastGate = false;
    int gates = 0;
    std::vector<float> l (16, 0.0f), r (16, 0.0f);
    while (gates < 10000)
    {
        m->processBlock (l.data(), r.data(), 16);
        const auto& lfo = m->getLfo();
        // The LFO's phase has already moved on to the next sample, so one step is taken back to
        // get the phase the last sample used. With a step of 0.003125, a phase of 0.001 goes back
        // to -0.002125 and wraps to 0.997875.
        float phase = lfo.getPhase() - lfo.getPhaseStep();
        if (phase < 0.0f)
            phase += 1.0f;
        const bool gate = lfo.at (phase) >= 0.5f;
        // The very first block counts as a crossing too, because the first sample draws a level
        // without the gate having changed. The count is raised at once, so this holds for that
        // block alone.
        const bool crossed = gate != lastGate || gates == 0;
        lastGate = gate;
        const double ml = m->getModulation (0), mr = m->getModulation (1);
        // The check works both ways: a crossing without a new level is a repeat, and a new level
        // without a crossing is a draw at the wrong time.
        ASSERT_EQ (crossed, ml != lastLeft) << gates;
        ASSERT_EQ (crossed, mr != lastRight) << gates;
        if (crossed)
        {
            ++gates;
            ++left[ml];
            ++right[mr];
        }
        lastLeft = ml;
        lastRight = mr;
    }
    // The maps are keyed by the exact value, so a level that came out slightly different on some
    // draw would add a seventh entry.
    ASSERT_EQ (left.size(), 6u);
    ASSERT_EQ (right.size(), 6u);
    EXPECT_EQ (left.count (1.0), 0u) << "never the top level on the left";
    EXPECT_EQ (right.count (0.0), 0u) << "never 0 on the mirrored right";
    for (const auto* counts : { &left, &right })
        for (const auto& [level, count] : *counts)
            EXPECT_NEAR (count, 10000 / 6, 200) << level;
}

// A DC input of 0.1 gives the follower (sensitivity 5) e = 0.5.
TEST (Belltwist, TheEnvelopeModeMapsTheFollowerByChannelCount)
{
    // Rows at 0.1 tell the two laws apart, 0.9 for one input and 0.8 for two, and StereoOn does
    // not change which one applies. At 0.5 the follower reaches 2.5, which both laws hold to 1.
    const struct
    {
        int inputs;
        float stereo, level;
        double expected;
    } rows[] { { 1, 0.0f, 0.0f, 0.0 }, { 1, 0.0f, 0.1f, 0.9 }, { 2, 0.0f, 0.1f, 0.8 }, { 2, 1.0f, 0.1f, 0.8 },
               { 1, 0.0f, 0.5f, 1.0 }, { 2, 0.0f, 0.5f, 1.0 } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (::testing::Message() << row.inputs << " inputs, StereoOn " << row.stereo << ", level " << row.level);
        auto m = makeModule ({ { P::lfoMode, modeValue (P::envelope) }, { P::stereoOn, row.stereo } }, 48000.0f, row.inputs);
        // The right input silent: with StereoOn both sides follow the left.
        auto l = constant (48000, row.level), r = constant (48000, 0.0f);
        // One second of steady input lets the follower settle to within the tolerance of 1e-4.
        run (*m, l, r, 64);
        EXPECT_NEAR (m->getModulation (0), row.expected, 1e-4);
        if (row.inputs == 2)
        {
            EXPECT_EQ (m->getModulation (1), m->getModulation (0));
        }
        if (row.level == 0.0f)
        {
            // With silence the sweep term is 0 at the default depth as well, so the carrier equals
            // its base exactly.
            EXPECT_EQ (m->getCarrierHz (0), P::carrierBaseHz (0.5));
        }
    }
}

// ---- stereo -------------------------------------------------------------------------

TEST (Belltwist, WithoutStereoOnBothChannelsCarryTheSameCarrier)
{
    for (int mode = 0; mode <= P::envelope; ++mode)
    {
        auto m = makeModule ({ { P::lfoMode, modeValue (mode) }, { P::lfoRate, 1.0f }, { P::lfoDepth, 1.0f } }, 48000.0f, 2);
        // At 25 Hz the 9600 samples are five LFO periods. Full depth turns a difference between
        // the two modulations into a difference of carriers, which the exact comparison of the
        // channels would catch.
        auto l = constant (9600, 0.4f), r = l;
        run (*m, l, r, 64);
        EXPECT_EQ (l, r) << mode;
    }
}

TEST (Belltwist, WithStereoOnSineAndSineStepMoveTheRightOpposite)
{
    for (int mode : { (int) P::sine, (int) P::sineStep, (int) P::square })
    {
        auto m = makeModule ({ { P::lfoMode, modeValue (mode) }, { P::lfoRate, 1.0f }, { P::stereoOn, 1.0f } }, 48000.0f, 2);
        // The right side mirrors the left about one half: when the left holds 0.25 the right holds
        // 0.75.
        for (const auto& [left, right] : modulationPerSample (*m, 1920 * 7))
            ASSERT_NEAR (right, 1.0 - left, 1e-6) << mode;
    }
}

// With StereoOn the oscillators and filters restart on the audio thread at
// the block start after the dip to the dry signal: none before it.
TEST (Belltwist, AStereoOnChangeClearsAtTheBottomOfItsDip)
{
    auto m = makeModule ({ { P::lfoRate, 0.7f } }, 48000.0f, 2);
    // A thousand samples carry the phase away from its start, so a restart can be told from an LFO
    // that played on.
    block (*m, 1000);
    const float phase = m->getLfo().getPhase();
    set (*m, P::stereoOn, 1.0f);
    EXPECT_EQ (m->getLfo().getPhase(), phase);
    // This block is exactly as long as the glide to the dry signal. The restart waits for the
    // start of a following block, where the wet signal is out of the mix and the jump cannot be
    // heard.
    block (*m, ValueGlide<float>::lengthAt (48000.0));
    EXPECT_NE (m->getLfo().getPhase(), m->getLfo().getPhaseStep()) << "playing on while the dip runs";
    block (*m, 1);
    // One sample after a restart from phase 0 the phase equals a single step.
    EXPECT_EQ (m->getLfo().getPhase(), m->getLfo().getPhaseStep());
}

namespace
{
// A module as the floor adds it, heard by a listener first.
struct Announcing
{
    Model m;
    // The log is built from the module, so it must be declared after it; it is then also destroyed
    // first, while the module still exists.
    widgettest::MessageLog log { m };

    Announcing()
    {
        m.reset();
        m.setSampleRate (48000.0f);
        m.setExpectedSampleFrame (64, true);
        m.setInputsUsed (1);
        m.forceCalcParams();
    }
};
} // namespace

TEST (Belltwist, AMonoInputWithStereoOnReportsTwoOutputsOnce)
{
    Announcing a;
    // The log has listened since before the preparation, so this shows that setting up a mono
    // module announces nothing.
    EXPECT_EQ (a.log.take().size(), 0);
    EXPECT_EQ (a.m.getOutputsUsed(), 1);
    a.m.setParameter (P::stereoOn, 1.0f);
    EXPECT_EQ (a.m.getOutputsUsed(), 2);
    EXPECT_EQ (a.log.take(), juce::StringArray ("ModuleViewController arrangeModelInputsOutputs"));
    // Writing the value that is already set leaves the outputs as they are, so the view is not
    // asked to arrange them again.
    a.m.setParameter (P::stereoOn, 1.0f);
    EXPECT_EQ (a.log.take().size(), 0);
}

// ---- mix and level --------------------------------------------------------------------

TEST (Belltwist, MixZeroIsTheDrySignalTimesTheLevel)
{
    for (float level : { 0.5f, 0.25f, 1.0f })
    {
        auto m = makeModule ({ { P::mix, 0.0f }, { P::level, level } }, 48000.0f, 2);
        const auto x = noise (4800, 9);
        auto l = x, r = x;
        run (*m, l, r, 64);
        // Level has unity gain at 0.5: the factor 2 * level is 1 there, halves the signal at 0.25
        // and doubles it at 1.
        for (size_t i = 0; i < x.size(); ++i)
            ASSERT_FLOAT_EQ (l[i], x[i] * 2.0f * level) << level << " " << i;
    }
}

// ---- the frame's rules -------------------------------------------------------------------

TEST (Belltwist, SilenceInGivesExactZeros)
{
    for (int mode = 0; mode <= P::envelope; ++mode)
        for (int inputs : { 1, 2 })
        {
            Model m;
            m.setParameter (P::lfoMode, modeValue (mode));
            m.setParameter (P::stereoOn, 1.0f);
            // Full mix leaves only the modulated path, so a carrier leaking through without input
            // would not be covered by a dry signal.
            m.setParameter (P::mix, 1.0f);
            EXPECT_TRUE (silentThroughAFadeOut (m, inputs, 20000)) << mode << " " << inputs;
        }
}

TEST (Belltwist, OutputIsBitIdenticalAcrossBlockSizes)
{
    // These modes would show a dependence on the block size first: one steps at crossings that may
    // fall inside a block, the other follows the input.
    for (int mode : { (int) P::sineStep, (int) P::envelope })
        expectSameOutputAtBlockSizes ([mode] {
            auto m = std::make_unique<Model>();
            m->setParameter (P::lfoMode, modeValue (mode));
            m->setParameter (P::lfoDepth, 0.8f);
            m->setParameter (P::stereoOn, 1.0f);
            m->setParameter (P::syncOn, 1.0f);
            return m;
        });
}

TEST (Belltwist, BlocksPassUntouchedUntilTheFirstSettling)
{
    Model m;
    // The order counts: the first check needs a module that has not settled yet, and the second
    // goes on with the same one.
    EXPECT_TRUE (passesUntilSettled (m));
    EXPECT_TRUE (changesNoiseOnceSettled (m));
}

TEST (Belltwist, ProcessBlockAllocatesNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    expectNoAllocationsWhileEdited<Model> ([] (Model& m, int k) {
        // The switches repeat after 3, 5 and 2 edits, which share no factor, so their combinations
        // repeat only after 30.
        set (m, P::onBypass, k % 3 == 1 ? 0.0f : 1.0f);
        set (m, P::lfoMode, (float) (k % 5) / 4.0f);
        set (m, P::stereoOn, (float) (k % 2));
        set (m, P::modShape, (float) k / 12.0f);
    });
}

TEST (Belltwist, FiniteAndCleanOverParametersRatesAndBlockSizes)
{
    const juce::ScopedNoDenormals noDenormals;
    expectFiniteAndCleanOverParametersRatesAndBlockSizes<Model> (false);
}

TEST (Belltwist, ParametersAreClampedAndNonFiniteValuesRefused)
{
    Model m;
    expectParametersStayInRange (m);
    // A stored shape past 1 is held to 1: the triangle's 1 - v stays 0.19.
    m.setParameter (P::modShape, 1.3065f);
    EXPECT_EQ (m.getParameter (P::modShape), 1.0f);
}

// ---- "MODULESTATE" -----------------------------------------------------------------------

TEST (Belltwist, DefaultStateIsWrittenInTheModulesOrder)
{
    Model m;
    m.setParameter (P::lfoMode, 0.75f);
    // The mode and the synced rate are written as whole steps, 0.75 * 4 = 3 and 1/6 * 18 = 3; the
    // other numbers have five decimals.
    EXPECT_EQ (stateTexts (*m.getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "LFOMode=3:number", "StereoOn=false:boolean",
                                            "SyncOn=false:boolean", "LFORate=0.50000:number", "LFORateSync=3:number",
                                            "LFODepth=0.50000:number", "ModWaveform=0.50000:number",
                                            "ModShape=0.50000:number", "ModFrequency=0.50000:number",
                                            "Mix=0.50000:number", "Level=0.50000:number" }));
}

TEST (Belltwist, StateRoundTripsAndReadsAsOneTable)
{
    // The values are chosen to survive their text form: 0.25 is mode 1, 5/18 is step 5, and the
    // continuous ones need no more than five decimals.
    expectStateRoundTrip<Model> ({ 0.0f, 0.25f, 0.123f, 5.0f / 18.0f, 0.9f, 0.01f, 0.3f, 0.7f, 0.2f, 0.6f, 1.0f, 1.0f });
    const float keep = keepsDefault;
    // Finite values out of range go to the nearest end, even 1e39, which is beyond a float, while
    // nan leaves the default. An unknown property is passed over and the Level after it is still
    // read.
    expectStateValues<Model> ({
        { R"(<Value property="LFOMode" type="number">4</Value>)", P::lfoMode, 1.0f },
        { R"(<Value property="LFOMode" type="number">2</Value>)", P::lfoMode, 0.5f },
        { R"(<Value property="LFOMode" type="number">9</Value>)", P::lfoMode, 1.0f },
        { R"(<Value property="LFOMode" type="number">-2</Value>)", P::lfoMode, 0.0f },
        { R"(<Value property="LFOMode" type="number">nan</Value>)", P::lfoMode, keep },
        { R"(<Value property="LFORateSync" type="number">9</Value>)", P::lfoRateSync, 0.5f },
        { R"(<Value property="LFORateSync" type="number">1e39</Value>)", P::lfoRateSync, 1.0f },
        { R"(<Value property="StereoOn" type="boolean">true</Value>)", P::stereoOn, 1.0f },
        { R"(<Value property="ModShape" type="number">1.3065</Value>)", P::modShape, 1.0f },
        { R"(<Value property="ModFrequency" type="number">nan</Value>)", P::modFrequency, keep },
        { R"(<Value property="Mix" type="number">-3</Value>)", P::mix, 0.0f },
        { R"(<Value property="Ring" type="number">0.9</Value><Value property="Level" type="number">0.25</Value>)",
          P::level, 0.25f },
    });
    // Channel counts out of range, values without a type and an empty entry must still leave a
    // module that plays.
    expectPlayableAfterFilterState<Model> (
        R"(<FILTER><MODULEDESC name="Belltwist Ring Modulator"/><MODULEINOUT numInputsUsed="7" numOutputsUsed="-4"/>
           <MODULESTATE><Value property="LFOMode">77</Value><Value property="ModShape">1e30</Value>
           <Value property="LFORate">-1e30</Value><Value/></MODULESTATE></FILTER>)");
}
} // namespace belltwist_test
