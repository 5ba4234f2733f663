/*
 * Plays seeded noise through a four-voice pitch shifter with a detune stage and checks silence,
 * frame sizes, delays, gain glides, panning and the cost of a clear. Most tests describe a set-up
 * in a Settings value, apply it with prepare, then feed samples one at a time, through runMono or
 * the two-channel pvocProcess. A test that compares two runs builds a separate shifter for each
 * and gives both the same noise, so a difference can come only from the one thing that was
 * changed.
 */
#include "dsp/pitch/PVPitchShifterFixLenFourVoices.h"
#include "support/dsp/FilterFamilies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pvpitch_shifter_fix_len_four_voices_test
{
constexpr float fs = 44100.0f;

using filtertest::noise;

// The defaults are silent: four voices in unison at gain 0, no detune source and detune level 0. A
// test sets only what it is about.
struct Settings
{
    // Indexed from 0, while test names and comments count voices from 1: gains[1] is voice 2.
    float gains[4] {};
    float ratios[4] { 1.0f, 1.0f, 1.0f, 1.0f };
    bool dryIn = false, p12In = false, p34In = false;
    int cents = 0;
    float detuneLevel = 0.0f;
};

// Set up as the owner does: rate, fields, calc, then a clear.
void prepare (PVPitchShifterFixLenFourVoices& s, const Settings& settings)
{
    s.setSampleRate (fs);
    for (int k = 0; k < 4; ++k)
    {
        s.voiceGain[k] = settings.gains[k];
        s.voice (k).setPitchShift (settings.ratios[k]);
    }
    s.detuneDryIn = settings.dryIn;
    s.detuneP1P2In = settings.p12In;
    s.detuneP3P4In = settings.p34In;
    s.detuneCent = settings.cents;
    s.detuneLevel = settings.detuneLevel;
    s.calc();
    // The clear comes last because it also puts the smoothed gains on their targets. Without it
    // each run would open with the gain glide, and exact comparisons of levels and silence would
    // depend on it.
    s.resetBuffer();
}

// The first argument of pvocProcess is overwritten with the output and the second is the dry
// input, so x stays intact for later comparison.
std::vector<double> runMono (PVPitchShifterFixLenFourVoices& s, const std::vector<double>& x)
{
    std::vector<double> y = x;
    for (size_t i = 0; i < y.size(); ++i)
        s.pvocProcess (y[i], x[i]);
    return y;
}

// The lag at which y correlates best with x.
int bestLag (const std::vector<double>& x, const std::vector<double>& y, int maxLag)
{
    // Needs x at least as long as y. Lags run from 0 to maxLag inclusive, and on a tie the smaller
    // one wins.
    int best = 0;
    // Starts below zero so that a silent y, whose sums are all 0, gives lag 0. That fails every
    // lag expected here instead of passing by chance.
    double bestSum = -1.0;
    for (int lag = 0; lag <= maxLag; ++lag)
    {
        double sum = 0.0;
        for (size_t i = 0; i + (size_t) lag < y.size(); ++i)
            sum += x[i] * y[i + (size_t) lag];
        if (sum > bestSum)
        {
            bestSum = sum;
            best = lag;
        }
    }
    return best;
}

TEST (PVPitchShifterFixLenFourVoices, NoGainGivesSilence)
{
    Settings settings;
    settings.ratios[0] = 0.5f;
    settings.ratios[3] = 2.0f;
    // All detune sources are on, yet the detune level is 0, so neither the voices nor the dry
    // signal may reach the output.
    settings.dryIn = settings.p12In = settings.p34In = true;
    PVPitchShifterFixLenFourVoices s;
    prepare (s, settings);
    const auto a = noise (6000, 1u), b = noise (6000, 2u);
    for (double v : runMono (s, a))
        ASSERT_EQ (v, 0.0);
    for (const bool mono : { false, true })
        for (size_t i = 0; i < a.size(); ++i)
        {
            // Both outputs enter holding the dry input, so an exact 0 afterwards shows that they
            // were overwritten, not left alone.
            double l = a[i], r = b[i];
            s.pvocProcess (l, r, a[i], b[i], mono, 1, 1, 1, 1, 1, 1, 1, 1);
            ASSERT_EQ (l, 0.0);
            ASSERT_EQ (r, 0.0);
        }
}

// The voices' frames by ratio; each calcPitch restarts them.
TEST (PVPitchShifterFixLenFourVoices, FramesFollowEachVoicesRatio)
{
    struct Row
    {
        float ratio;
        int frame, hop;
    };
    // The rows straddle the edges of the unison band: 0.999 and 1.0009 keep the 512 frame, 0.9989
    // and 1.001 leave it. The hop is a quarter frame up to unison; above it the rows fit frame /
    // (4 x ratio) rounded down, so 2048 / 4.004 = 511.49 gives 511.
    const Row rows[] = { { 0.5f, 1024, 256 },  { 0.9989f, 1024, 256 }, { 0.999f, 512, 128 }, { 1.0f, 512, 128 },
                         { 1.0009f, 512, 128 }, { 1.001f, 2048, 511 },  { 2.0f, 2048, 256 }, { 4.0f, 2048, 128 } };
    PVPitchShifterFixLenFourVoices s;
    s.setSampleRate (fs);
    for (const auto& row : rows)
    {
        s.voice (2).setPitchShift (row.ratio);
        s.calcPitch();
        EXPECT_EQ (s.voice (2).getFrameSize(), row.frame) << row.ratio;
        EXPECT_EQ (s.voice (2).getHop(), row.hop) << row.ratio;
        EXPECT_EQ (s.voice (2).getQueueStart(), row.frame - row.hop) << row.ratio;
        EXPECT_EQ (s.voice (0).getFrameSize(), 512) << "the other voices keep theirs";
    }
}

TEST (PVPitchShifterFixLenFourVoices, DetuneRatioIsCentsOverTwelveHundred)
{
    PVPitchShifterFixLenFourVoices s;
    s.setSampleRate (fs);
    for (const int cents : { -50, -1, 0, 7, 50 })
    {
        s.detuneCent = cents;
        s.calcDetune();
        // The tolerance allows for single precision. At -50 cents the ratio is about 0.97153, at
        // 50 about 1.02930.
        EXPECT_NEAR (s.detuneRatio, std::pow (2.0, cents / 1200.0), 1e-6) << cents;
        // Exact, since calcDetune must hand the shifter this very value.
        EXPECT_EQ (s.detuneShifter().pitchRatio, s.detuneRatio);
    }
}

// A voice in unison still runs the vocoder: its gained input one 512-sample
// frame late. The detune shifter at 0 cents adds a copy of its source one of
// its 512-sample frames later.
TEST (PVPitchShifterFixLenFourVoices, UnisonAndDetuneLags)
{
    const auto x = noise (8000, 3u);
    struct Row
    {
        const char* name;
        Settings settings;
        // The lag of the detuned part alone (the output less the output at detune level 0).
        bool detunedPart;
        int lag;
    };
    Row rows[3] {};
    rows[0] = { "voice 2 alone", {}, false, 512 };
    rows[0].settings.gains[1] = 1.0f;
    rows[1] = { "detune of the dry signal", {}, false, 512 };
    rows[1].settings.dryIn = true;
    rows[1].settings.detuneLevel = 1.0f;
    // The signal passes two vocoders in turn, 512 + 512 = 1024 samples. Voice 4 is also heard
    // directly at 512, which would compete for the best lag, so the run without detune is
    // subtracted first.
    rows[2] = { "voice 4 through the detune", {}, true, 1024 };
    rows[2].settings.gains[3] = 1.0f;
    rows[2].settings.p34In = true;
    rows[2].settings.detuneLevel = 1.0f;
    for (const auto& row : rows)
    {
        PVPitchShifterFixLenFourVoices s;
        prepare (s, row.settings);
        auto y = runMono (s, x);
        if (row.detunedPart)
        {
            auto without = row.settings;
            without.detuneLevel = 0.0f;
            PVPitchShifterFixLenFourVoices plain;
            prepare (plain, without);
            const auto z = runMono (plain, x);
            for (size_t i = 0; i < y.size(); ++i)
                y[i] -= z[i];
        }
        EXPECT_EQ (bestLag (x, y, 1100), row.lag) << row.name;
    }
}

TEST (PVPitchShifterFixLenFourVoices, DetuneLevelWithoutASourceDoesNothing)
{
    Settings settings;
    settings.gains[0] = settings.gains[2] = 1.0f;
    settings.ratios[0] = 1.5f;
    settings.cents = 30;
    PVPitchShifterFixLenFourVoices quiet, loud;
    // prepare copies the fields, so raising the level afterwards affects only the second shifter.
    prepare (quiet, settings);
    settings.detuneLevel = 1.0f;
    prepare (loud, settings);
    const auto x = noise (5000, 4u);
    EXPECT_EQ (runMono (quiet, x), runMono (loud, x));
}

// A gain step glides with the 100 Hz one-pole; after resetBuffer it is at once.
TEST (PVPitchShifterFixLenFourVoices, GainStepGlidesUnlessReset)
{
    PVPitchShifterFixLenFourVoices s;
    prepare (s, {});
    // The fields are written without calc or a clear: pvocProcess itself must pick up the new
    // targets and glide to them from 0.
    s.voiceGain[1] = 1.0f;
    s.detuneLevel = 0.5f;
    // The one-pole's factor per sample, about 0.98585. After n samples a step to 1 has reached 1 -
    // c^n: about 0.014 after one and 0.942 after 200.
    const double c = std::exp (-2.0 * 3.141592653589793 * 100.0 / (double) fs);
    double x = 0.0;
    for (int n = 1; n <= 200; ++n)
    {
        s.pvocProcess (x, 0.0);
        ASSERT_NEAR (s.getSmoothedGain (1), 1.0 - std::pow (c, n), 1e-9) << n;
        // Index 4, after the four voices, is the smoothed detune level.
        ASSERT_NEAR (s.getSmoothedGain (4), 0.5 * (1.0 - std::pow (c, n)), 1e-9) << n;
    }
    s.voiceGain[1] = 0.25f;
    s.resetBuffer();
    s.pvocProcess (x, 0.0);
    // 0.25 has an exact float value, so equality holds only if the reset left no remainder of the
    // glide.
    EXPECT_EQ (s.getSmoothedGain (1), 0.25);
    EXPECT_EQ (s.getSmoothedGain (0), 0.0);
}

// Two channels: a voice panned hard left reaches the output and the detune
// sum on the left only; with a mono source the voices ignore the right input,
// while the dry detune source takes both dry inputs.
TEST (PVPitchShifterFixLenFourVoices, PanningAndMonoSource)
{
    const auto a = noise (6000, 5u), b = noise (6000, 6u), c = noise (6000, 7u);
    struct Row
    {
        const char* name;
        bool mono, dryIn;
        bool rightSilent, rightInputMatters;
    };
    const Row rows[] = { { "stereo, voice 1 hard left", false, false, true, false },
                         { "mono source, voice 1 hard left", true, false, true, false },
                         { "mono source with the dry detune source", true, true, false, true } };
    for (const auto& row : rows)
    {
        Settings settings;
        settings.gains[0] = 1.0f;
        settings.p12In = true;
        settings.dryIn = row.dryIn;
        settings.detuneLevel = 1.0f;
        // Indexed by take, then channel (0 left, 1 right).
        std::vector<double> out[2][2];
        for (int take = 0; take < 2; ++take)
        {
            PVPitchShifterFixLenFourVoices s;
            prepare (s, settings);
            // Both takes share the left input and differ only in the right one, so any difference
            // between their outputs comes from the right input.
            const auto& right = take == 0 ? b : c;
            for (size_t i = 0; i < a.size(); ++i)
            {
                double l = a[i], r = right[i];
                // The last eight values are the right factors of voices 1 to 4, then their left
                // factors. Voice 1 gets 0 and sqrt (2), which keeps the summed power of the
                // centred 1 and 1. The other voices have gain 0, so their factors have no effect
                // here.
                s.pvocProcess (l, r, a[i], right[i], row.mono, 0.0f, 1.0f, 1.0f, 1.0f, std::sqrt (2.0f), 1.0f, 1.0f,
                               1.0f);
                out[take][0].push_back (l);
                out[take][1].push_back (r);
            }
        }
        double leftEnergy = 0.0, rightEnergy = 0.0;
        for (size_t i = 0; i < a.size(); ++i)
        {
            leftEnergy += out[0][0][i] * out[0][0][i];
            rightEnergy += out[0][1][i] * out[0][1][i];
        }
        EXPECT_GT (leftEnergy, 10.0) << row.name;
        if (row.rightSilent)
        {
            EXPECT_EQ (rightEnergy, 0.0) << row.name;
        }
        else
        {
            EXPECT_GT (rightEnergy, 1.0) << row.name;
        }
        if (row.mono)
        {
            // Exact comparison of whole takes: a single differing sample in either channel counts
            // as the right input being heard.
            EXPECT_EQ (out[0][0] != out[1][0] || out[0][1] != out[1][1], row.rightInputMatters) << row.name;
        }
    }
}

// The restart clears a few frames' worth, not the 20480-entry queues.
TEST (PVPitchShifterFixLenFourVoices, RestartClearsWithinItsBudget)
{
    Settings settings;
    for (auto& g : settings.gains)
        g = 1.0f;
    // Two ratios on each side of unison, so the voices leave both 1024 and 2048 frames behind to
    // clear.
    const float ratios[4] { 0.5f, 0.75f, 1.5f, 2.0f };
    for (int k = 0; k < 4; ++k)
        settings.ratios[k] = ratios[k];
    PVPitchShifterFixLenFourVoices s;
    prepare (s, settings);
    runMono (s, noise (20000, 8u));
    s.resetBuffer();
    // More than 0 shows that the run left something to clear, so the upper bound is not met by
    // doing nothing.
    EXPECT_GT (s.getClearedBytes(), 0);
    EXPECT_LT (s.getClearedBytes(), 256 * 1024);
}
} // namespace pvpitch_shifter_fix_len_four_voices_test
