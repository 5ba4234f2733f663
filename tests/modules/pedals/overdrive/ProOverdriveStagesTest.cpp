/*
 * Checks the overdrive's filter stages against references worked out from circuit values.
 * Reference polynomials in s, lowest power first, go through bilinear() at the tested rate and are
 * compared with the coefficients a stage has installed. A stage gets its sample rate and knobs
 * first and then calc(), so that the installed set belongs to those settings. Other tests leave
 * out the transform and evaluate design() at s = j 2 pi f, or check the tone taper and the silence
 * at level 0.
 */
#include "../PedalTestSupport.h"

#include "modules/pedals/frame/PedalTapers.h"
#include "modules/pedals/overdrive/pro/ProOverdriveStages.h"
#include "support/AudioTaperOracle.h"

#include <gtest/gtest.h>

#include <complex>

using namespace pedal_test;

namespace
{
using cd = std::complex<double>;
using Poly = std::vector<double>;

// The pre-filter as the circuit gives it: single-precision arithmetic on the
// 500 kOhm audio-taper pot and 51 kOhm.
struct PreFilterPolynomials
{
    Poly den, num;
};
PreFilterPolynomials partPreFilter (float d)
{
    const float r = TaperOracle::audio (d) * 500000.0f + 51000.0f;
    // Multiplying out 1 + Zf / Zg gives these terms: 4700 x 47e-9 = 2.209e-4, and 2.209e-4 x
    // 5.1e-11 = 1.12659e-14. The numerator differs from the denominator only by 4.7e-8 r in s, so
    // the gain is 1 at both ends of the spectrum. The sums stay in float until the cast, because
    // widening earlier would round differently.
    return { { 1.0, (double) (5.1e-11f * r + 2.209e-4f), (double) (1.12659e-14f * r) },
             { 1.0, (double) (5.1e-11f * r + 2.209e-4f + 4.7e-8f * r), (double) (1.12659e-14f * r) } };
}

// The tone stage as the circuit gives it, from the tapered tone and the level.
PreFilterPolynomials partToneStage (float w, float level)
{
    // The two sides of the tone pot, 10 kOhm in all: w = 0.35 gives 3500 and 6500 Ohm.
    const double ra = (double) (10000.0f * w), rb = (double) (10000.0f * (1.0f - w));
    const double v1 = (double) (100000.0f * (1.0f - level)), v2 = (double) (100000.0f * level);
    // The numerator has no constant and no cubic term, so the stage passes neither DC nor, after
    // the bilinear transform, the Nyquist frequency. Its other terms all carry v2, which is 0 at
    // level 0.
    return { { 11000.0 * (ra + rb),
               0.01099999997 * (ra + rb) * (v1 + v2) + 0.002420000044 * ra * rb + 2.73240005 * ra + 4.93240009 * rb,
               2.420000038e-9 * ra * rb * (v1 + v2) + 2.732400043e-6 * ra * (v1 + v2)
                   + 4.932400077e-6 * rb * (v1 + v2) + 4.840000176e-7 * ra * rb + 1.064800039e-4 * (ra + rb),
               4.840000163e-13 * ra * rb * (v1 + v2) + 1.064800036e-10 * (ra + rb) * (v1 + v2) },
             { 0.0, 0.009999999975 * (ra + rb) * v2,
               2.200000034e-9 * ra * rb * v2 + 2.684000042e-6 * ra * v2 + 4.840000076e-7 * rb * v2, 0.0 } };
}
} // namespace

TEST (ProOverdriveStages, InputStageIsTheBilinearTransformOfItsHighPass)
{
    // Widened from the float constant, so the reference carries the same rounding as 0.01f and not
    // the double 0.01. The corner is near 15.9 Hz.
    const double tau = (double) 0.01f;
    for (float fs : { 44100.0f, 96000.0f })
    {
        filtertest::Probe<ProOverdriveInputStage> stage;
        stage.setSampleRate (fs);
        stage.calc();
        expectCoefficients (installed (stage), bilinear ({ 1.0, tau }, { 0.0, tau }, (double) fs), 1);
    }
}

TEST (ProOverdriveStages, PreFilterIsTheBilinearTransformOfItsPolynomialsAtTheOversampledRate)
{
    // 352800 is 44100 x 8; the stage is given the raised rate directly, as no oversampler runs
    // here.
    for (float fs : { 44100.0f, 48000.0f, 352800.0f })
        for (float drive : { 0.0f, 0.37f, 0.5f, 1.0f })
        {
            SCOPED_TRACE (std::to_string (fs) + " " + std::to_string (drive));
            filtertest::Probe<ProOverdrivePreClipperFilter> stage;
            stage.setSampleRate (fs);
            stage.setDrive (drive);
            stage.calc();
            const auto p = partPreFilter (drive);
            expectCoefficients (installed (stage), bilinear (p.den, p.num, (double) fs), 2);
        }
}

// The non-inverting gain of the printed network, 1 + Zf / Zg, from its parts.
TEST (ProOverdriveStages, PreFilterIsTheGainOfItsNetwork)
{
    struct Case
    {
        float drive;
        double resistance;
    };
    // The audio taper reads 0.1 at half travel, so drive 0.5 gives 51000 + 0.1 x 500000 = 101000
    // Ohm, not the 301000 of a linear pot.
    for (const auto& c : { Case { 0.0f, 51000.0 }, Case { 0.5f, 101000.0 }, Case { 1.0f, 551000.0 } })
    {
        EXPECT_NEAR (ProOverdrivePreClipperFilter::feedbackResistance (c.drive), c.resistance, 0.01) << c.drive;
        double den[3], num[3];
        ProOverdrivePreClipperFilter::design (c.drive, den, num);
        // 720 Hz is the corner of the 4.7 kOhm and 47 nF leg; the other points lie well below and
        // above it.
        for (double hz : { 10.0, 720.0, 2000.0, 15000.0 })
        {
            const cd s (0.0, 2.0 * M_PI * hz);
            const cd zf = c.resistance / (1.0 + s * c.resistance * 51e-12);
            const cd zg = 4700.0 + 1.0 / (s * 47e-9);
            const cd expected = 1.0 + zf / zg;
            const cd got = evaluate ({ num[0], num[1], num[2] }, s) / evaluate ({ den[0], den[1], den[2] }, s);
            EXPECT_LT (std::abs (got - expected), 1e-6 * std::abs (expected)) << c.drive << " " << hz;
        }
    }
    double den[3], num[3];
    ProOverdrivePreClipperFilter::design (1.0f, den, num);
    const cd s (0.0, 2.0 * M_PI * 2000.0);
    // 2 kHz lies near the geometric middle of the corners at 720 Hz and, at full drive, 5.66 kHz,
    // where the gain peaks. There Zf is about 519.6 kOhm and Zg about 5.0 kOhm, almost in phase:
    // 104 + 1 = 105.
    EXPECT_NEAR (std::abs (evaluate ({ num[0], num[1], num[2] }, s) / evaluate ({ den[0], den[1], den[2] }, s)), 105.0, 1.0);
    // Drive 0: unity at DC, towards 1 + 51 kOhm / 4.7 kOhm far above 720 Hz.
    ProOverdrivePreClipperFilter::design (0.0f, den, num);
    EXPECT_EQ (num[0] / den[0], 1.0);
    // 8 kHz is far above 720 Hz yet well below the 61 kHz corner that 51 pF makes with 51 kOhm.
    // The gain there is about 11.72 against the limit of 11.85, hence the tolerance of 0.3.
    const cd high (0.0, 2.0 * M_PI * 8000.0);
    EXPECT_NEAR (std::abs (evaluate ({ num[0], num[1], num[2] }, high) / evaluate ({ den[0], den[1], den[2] }, high)),
                 1.0 + 51000.0 / 4700.0, 0.3);
}

TEST (ProOverdriveStages, ToneStageIsTheBilinearTransformOfItsPolynomials)
{
    for (float fs : { 44100.0f, 192000.0f })
        for (float tone : { 0.0f, 0.25f, 0.45f, 1.0f })
            for (float level : { 0.0f, 0.5f, 1.0f })
            {
                SCOPED_TRACE (std::to_string (fs) + " " + std::to_string (tone) + " " + std::to_string (level));
                filtertest::Probe<ProOverdriveToneStage> stage;
                stage.setSampleRate (fs);
                stage.setTone (tone);
                stage.setLevel (level);
                stage.calc();
                // Only the tone is tapered; the level goes in as set. The taper comes from
                // PedalTapers itself, so an error in its table would not show here but in the
                // ToneTaper test.
                const auto p = partToneStage (PedalTapers::tableTaper (tone), level);
                expectCoefficients (installed (stage), bilinear (p.den, p.num, (double) fs), 3);
            }
}

TEST (ProOverdriveStages, ToneTaper)
{
    struct Case
    {
        float knob, taper;
    };
    // 0.15 and 0.25 lie on one line of slope 1/3 from the origin (0.25 / 3 = 1/12), and 0.15 and
    // 0.85 mirror each other: 0.05 + 0.95 = 1.
    for (const auto& c : { Case { 0.5f, 0.5f }, Case { 0.45f, 0.35f }, Case { 0.25f, 1.0f / 12.0f }, Case { 1.0f, 1.0f },
                           Case { 0.0f, 0.0f }, Case { 0.15f, 0.05f }, Case { 0.85f, 0.95f },
                           // A knob outside 0..1 reads the table's ends.
                           Case { 5.0f, 1.0f }, Case { 1.1f, 1.0f }, Case { -2.0f, 0.0f }, Case { std::nanf (""), 0.0f } })
    {
        ProOverdriveToneStage stage;
        stage.setTone (c.knob);
        EXPECT_NEAR (stage.getToneTaper(), c.taper, 2e-7f) << c.knob;
    }
}

// Level 0: the level pot's lower side is 0 in every numerator term.
TEST (ProOverdriveStages, LevelZeroIsSilent)
{
    ProOverdriveToneStage stage;
    stage.setSampleRate (48000.0f);
    stage.setTone (0.7f);
    stage.setLevel (0.0f);
    stage.calc();
    auto x = noise (4096, 3);
    stage.process (x.data(), (int) x.size());
    // Exact equality holds because a zero numerator on a fresh stage leaves nothing to decay.
    EXPECT_EQ (peak (x), 0.0f);

    double den[4], num[4];
    // Full level, so the zero comes from the network and not from the level pot.
    ProOverdriveToneStage::design (0.5f, 1.0f, den, num);
    EXPECT_EQ (num[0], 0.0) << "no DC";
}
