// The treble booster's stages against their designs: the output stage's
// polynomials through the exact bilinear relation, the input high-pass and
// the low-pass against the one-poles' own responses at the oversampled rate,
// and the whole module on the identity curve against the product of its
// stages.
#include "../PedalTestSupport.h"

#include "modules/pedals/booster/htreble/ModuleFxHoltmereTrebleBoosterModel.h"
#include "support/AudioTaperOracle.h"
#include "support/dsp/FilterResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

// This directory's tests compile as one unit: names of its own.
namespace h_treble_booster_stages_test {

using namespace pedal_test;
namespace HP = HTrebleBoosterParameters;

namespace
{
using cd = std::complex<double>;

// h = (81^L - 1) x 0.0125, single precision.
double taper (float level)
{
    return (double) TaperOracle::audio (level);
}

// 0.0039 Rl s / (490000 + 390 s), Rl = 100 kOhm x h.
Polynomials outputStage (float level)
{
    return { { 490000.0, 390.0 }, { 0.0, 390.0 * taper (level) } };
}

// The trapezoidal one-pole high-pass: 1 - g (1 + z^-1) / (1 + g + (g - 1) z^-1), g = tan (pi fc / fs).
cd highPass (double fc, double hz, double fs)
{
    const double g = std::tan (M_PI * fc / fs);
    const cd zInverse = std::polar (1.0, -2.0 * M_PI * hz / fs);
    return 1.0 - g * (1.0 + zInverse) / (1.0 + g + (g - 1.0) * zInverse);
}

// The exponential one-pole low-pass: (1 - p) / (1 - p z^-1).
cd lowPass (double p, double hz, double fs)
{
    return (1.0 - p) / (1.0 - p * std::polar (1.0, -2.0 * M_PI * hz / fs));
}

// A chain built alone at a rate and power, HPFreq applied.
void build (HTrebleBoosterChain& chain, float fs, int power, float hpFreq)
{
    chain.setSampleRate (fs);
    chain.setLiveHPFreq (hpFreq);
    chain.resetCoeffs();
    chain.rebuildAt (power);
}

double rateOf (HTrebleBoosterChain& chain, float fs)
{
    return (double) fs * (double) (1 << chain.getActiveOversampling());
}

// The component at hz of x[from, from + n) against sin.
cd componentAt (const std::vector<float>& x, size_t from, size_t n, double hz, double fs)
{
    double c = 0.0, s = 0.0;
    for (size_t i = from; i < from + n; ++i)
    {
        const double w = 2.0 * M_PI * hz * (double) i / fs;
        c += (double) x[i] * std::cos (w);
        s += (double) x[i] * std::sin (w);
    }
    return { 2.0 * s / (double) n, 2.0 * c / (double) n };
}
} // namespace

// At every oversampled rate and level, the output stage installs its
// polynomials through the bilinear transform; the corner is 199.96 Hz
// whatever the level, the gain above it h: 1 at Level 1, 0.1 at 0.5, 0 at 0.
TEST (HTrebleBoosterStages, OutputStageIsItsPolynomialThroughTheBilinearTransform)
{
    for (double fs : { 44100.0, 88200.0, 176400.0, 352800.0, 96000.0, 192000.0 })
        for (float level : { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f })
        {
            SCOPED_TRACE (std::to_string (fs) + " " + std::to_string (level));
            double den[2], num[2];
            TrebleBoosterOutputStage::design (level, den, num);
            const auto p = outputStage (level);
            EXPECT_NEAR (den[0], p.den[0], 1e-9 * p.den[0]);
            EXPECT_NEAR (den[1], p.den[1], 1e-9 * p.den[1]);
            EXPECT_EQ (num[0], 0.0);
            EXPECT_NEAR (num[1], p.num[1], 1e-9 * p.den[1]);

            filtertest::Probe<TrebleBoosterOutputStage> stage;
            stage.setSampleRate ((float) fs);
            stage.setLevel (level);
            stage.calc();
            expectCoefficients (installed (stage), bilinear (p.den, p.num, fs), 1);
        }
    const auto p = outputStage (0.7f);
    EXPECT_NEAR (p.den[0] / p.den[1] / (2.0 * M_PI), 199.96, 0.005);
    for (auto [level, gain] : { std::pair { 1.0f, 1.0 }, { 0.5f, 0.1 }, { 0.0f, 0.0 } })
        EXPECT_NEAR (outputStage (level).num[1] / outputStage (level).den[1], gain, 1e-7) << level;
}

// The input high-pass at 200, 500 and 800 Hz for HPFreq 0, 0.5 and 1 is the
// trapezoidal one-pole at the oversampled rate (-3 dB exactly at its corner);
// the low-pass has p = exp (-2 pi f / fs) with f 19 kHz, or 0.45 x the
// oversampled rate where that is lower.
TEST (HTrebleBoosterStages, TheOnePolesAtTheOversampledRate)
{
    struct Case
    {
        float fs;
        int power;
        double lowPassHz;
    };
    for (const auto& c : { Case { 8000.0f, 0, 3600.0 }, Case { 8000.0f, 1, 7200.0 }, Case { 8000.0f, 2, 14400.0 },
                           Case { 8000.0f, 3, 19000.0 }, Case { 44100.0f, 0, 19000.0 }, Case { 44100.0f, 3, 19000.0 },
                           Case { 48000.0f, 1, 19000.0 }, Case { 96000.0f, 2, 19000.0 }, Case { 192000.0f, 1, 19000.0 } })
        for (auto [hpFreq, corner] : { std::pair { 0.0f, 200.0 }, { 0.5f, 500.0 }, { 1.0f, 800.0 } })
        {
            SCOPED_TRACE (std::to_string (c.fs) + " x" + std::to_string (1 << c.power) + " " + std::to_string (hpFreq));
            HTrebleBoosterChain chain;
            build (chain, c.fs, c.power, hpFreq);
            const double rate = rateOf (chain, c.fs);
            EXPECT_EQ (rate, (double) c.fs * (double) (1 << c.power));

            const auto h = filter_response::stageImpulse (chain.inputHighPass, 1 << 17);
            for (double hz : { 60.0, corner, 3000.0 })
                EXPECT_LT (std::abs (filter_response::at (h, hz, rate) - highPass (corner, hz, rate)), 1e-9) << hz;
            EXPECT_NEAR (std::abs (filter_response::at (h, corner, rate)), std::sqrt (0.5), 1e-9);

            const auto l = filter_response::stageImpulse (chain.lowPass, 2);
            const double p = std::exp (-2.0 * M_PI * c.lowPassHz / rate);
            EXPECT_NEAR (l[0], 1.0 - p, 1e-6);
            EXPECT_NEAR (l[1] / l[0], p, 1e-6);
        }
}

// With the identity curve at x1 the module is linear: -HP (f) x LP (f) x
// Out (f), within 0.01 dB and in phase, at 100 Hz, 1 kHz and 10 kHz.
TEST (HTrebleBoosterStages, OnTheIdentityCurveTheModuleIsMinusTheProductOfItsStages)
{
    const auto identity = curveFixtures ("booster").identity();
    for (double fs : { 44100.0, 96000.0 })
        for (float hpFreq : { 0.0f, 0.5f, 1.0f })
            for (float level : { 0.25f, 0.5f, 1.0f })
            {
                SCOPED_TRACE (std::to_string (fs) + " " + std::to_string (hpFreq) + " " + std::to_string (level));
                ModuleFxHoltmereTrebleBoosterModel m (identity);
                ASSERT_TRUE (m.areTablesLoaded());
                m.setParameter (HP::hpFreq, hpFreq);
                m.setParameter (HP::level, level);
                prepare (m, (float) fs, 64);
                // One second after half a second: whole periods of each tone.
                const double tones[] { 100.0, 1000.0, 10000.0 };
                const int n = (int) (1.5 * fs);
                std::vector<float> l ((size_t) n, 0.0f);
                for (double hz : tones)
                {
                    const auto s = sine (n, hz, fs, 0.05);
                    for (size_t i = 0; i < l.size(); ++i)
                        l[i] += s[i];
                }
                auto r = l;
                run (m, l, r, 64);
                EXPECT_EQ (r, l);
                const double p = std::exp (-2.0 * M_PI * 19000.0 / fs);
                for (double hz : tones)
                {
                    const cd expected = -0.05 * highPass (200.0 + 600.0 * (double) hpFreq, hz, fs) * lowPass (p, hz, fs)
                                        * filter_response::bilinearImage (outputStage (level).den, outputStage (level).num, hz, fs);
                    const cd got = componentAt (l, (size_t) (fs / 2), (size_t) fs, hz, fs);
                    EXPECT_NEAR (filter_response::dB (std::abs (got) / std::abs (expected)), 0.0, 0.01) << hz;
                    EXPECT_NEAR (std::arg (got / expected), 0.0, 0.001) << hz;
                }
            }
}

// On the generated curve at Level 1, a 1 kHz tone at -20 dBFS comes out
// louder against a 100 Hz tone of the same level than it went in: the treble
// boost the module is for.
TEST (HTrebleBoosterStages, TheGeneratedCurveBoostsTheTrebleAgainstTheBass)
{
    const auto rms = [] (float hz) {
        ModuleFxHoltmereTrebleBoosterModel m (library);
        m.setParameter (HP::level, 1.0f);
        prepare (m, 48000.0f, 128);
        auto l = sine (48000, (double) hz, 48000.0, 0.1), r = l;
        run (m, l, r, 128);
        double sum = 0.0;
        for (size_t i = 24000; i < l.size(); ++i)
            sum += (double) l[i] * (double) l[i];
        return std::sqrt (sum / 24000.0);
    };
    const double treble = rms (1000.0f), bass = rms (100.0f);
    EXPECT_GT (treble, 4.0 * bass) << treble << " against " << bass;
    EXPECT_GT (treble, 0.1 / std::sqrt (2.0)) << "louder than it went in";
}

} // namespace h_treble_booster_stages_test
