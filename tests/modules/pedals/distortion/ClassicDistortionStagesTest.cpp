/*
 * Checks the gain and filter stages of the Classic Distortion from two sides. The circuit's
 * polynomials are written out below, and the coefficients that the stages install must match their
 * bilinear transform at two rates and several knob positions. The stages' own design functions are
 * then evaluated without a sample rate and held to levels in decibels at single frequencies. The
 * first side covers the path from knob to filter, the second the analogue design by itself.
 */
#include "../PedalTestSupport.h"

#include "modules/pedals/distortion/classic/ClassicDistortionStages.h"
#include "modules/pedals/frame/PedalTapers.h"
#include "support/AudioTaperOracle.h"

#include <gtest/gtest.h>

#include <complex>

using namespace pedal_test;

namespace
{
using cd = std::complex<double>;

double analogueDb (const Polynomials& p, double hz)
{
    const cd s (0.0, 2.0 * M_PI * hz);
    return 20.0 * std::log10 (std::abs (evaluate (p.num, s) / evaluate (p.den, s)));
}

// The gain stage as the circuit gives it, on the 1 MOhm audio-taper pot.
Polynomials partGainStage (float v)
{
    // The taper comes from the test oracle, so the stage's own taper is under test as well.
    const double r = 1000000.0 * (double) TaperOracle::audio (v);
    return { { 1.0, 0.00202396 + 1.2e-10 * r, 4.039992e-7 + 2.424e-13 * r, 1.56816e-12 + 4.752e-17 * r },
             { 0.0, 0.0018, 6.343128e-6 + 1.80216e-10 * r, 1.56816e-12 + 4.752e-17 * r } };
}

// The filter stage as the circuit gives it, on the two sides of the Tone pot.
Polynomials partFilterStage (float w)
{
    // The two sides add up to 20000 at each position, so the DC gain is 4700 / 9400 = 0.5 wherever
    // the knob stands.
    const double e = 20000.0 * (double) w, f = 20000.0 * (1.0 - (double) w);
    return { { 9400.0 * (e + f), 3.225516 * e + 3.821946 * f + 2.538e-4 * e * f,
               2.678286587e-4 * e + 3.990432587e-4 * f + 8.386821e-8 * e * f,
               2.898530514e-9 * (e + f) + 6.1670862e-12 * e * f },
             { 4700.0 * (e + f), 2.362643 * e + 1.093643 * f + 1.269e-4 * e * f,
               1.312146e-5 * (e + f) + 2.7918e-8 * e * f, 0.0 } };
}
} // namespace

TEST (ClassicDistortionStages, GainStageIsTheBilinearTransformOfItsPolynomials)
{
    for (float fs : { 44100.0f, 192000.0f })
        for (float v : { 0.0f, 0.3f, 0.5f, 1.0f })
        {
            SCOPED_TRACE (std::to_string (fs) + " " + std::to_string (v));
            filtertest::Probe<Distortion3GainStage> stage;
            stage.setSampleRate (fs);
            stage.setGain (v);
            stage.calc();
            const auto p = partGainStage (v);
            expectCoefficients (installed (stage), bilinear (p.den, p.num, (double) fs), 3);
        }
}

TEST (ClassicDistortionStages, GainStageFigures)
{
    struct Case
    {
        float knob;
        double resistance, db1k;
    };
    for (const auto& c : { Case { 0.0f, 0.0, 22.2 }, Case { 0.5f, 100000.0, 33.9 }, Case { 1.0f, 1000000.0, 49.5 } })
    {
        SCOPED_TRACE (c.knob);
        EXPECT_NEAR (Distortion3GainStage::resistance (c.knob), c.resistance, 0.01);
        const auto p = designOf (&Distortion3GainStage::design, c.knob);
        // At knob 0 and 1 kHz the numerator comes to 250.7 and the denominator to 19.4 in
        // magnitude: 12.9 times, or 22.2 dB.
        EXPECT_NEAR (analogueDb (p, 1000.0), c.db1k, 0.05);
        EXPECT_EQ (p.num[0], 0.0) << "nothing at DC";
        // The highest powers must match bit for bit, so the gain tends to exactly 1.
        EXPECT_EQ (p.num[3], p.den[3]) << "unity far above the band";
    }
}

TEST (ClassicDistortionStages, FilterStageIsTheBilinearTransformOfItsPolynomials)
{
    for (float fs : { 44100.0f, 192000.0f })
        for (float v : { 0.0f, 0.15f, 0.5f, 0.77f, 1.0f })
        {
            SCOPED_TRACE (std::to_string (fs) + " " + std::to_string (v));
            filtertest::Probe<Distortion3FilterStage> stage;
            stage.setSampleRate (fs);
            stage.setFilter (v);
            stage.calc();
            // partFilterStage takes the position on the pot, not the knob, so the taper is applied
            // here: 0.15 on the knob is 0.05 of the pot.
            const auto p = partFilterStage (PedalTapers::tableTaper (v));
            expectCoefficients (installed (stage), bilinear (p.den, p.num, (double) fs), 3);
        }
}

TEST (ClassicDistortionStages, FilterStageFigures)
{
    struct Case
    {
        float knob;
        double db1k, db5k;
    };
    for (const auto& c : { Case { 0.0f, -9.6, -20.8 }, Case { 0.5f, -6.0, -17.0 }, Case { 1.0f, -2.1, -10.7 } })
    {
        SCOPED_TRACE (c.knob);
        const auto p = designOf (&Distortion3FilterStage::design, c.knob);
        EXPECT_EQ (p.num[0] / p.den[0], 0.5);
        // The figures are given to a tenth of a decibel ("about").
        EXPECT_NEAR (analogueDb (p, 1000.0), c.db1k, 0.1);
        EXPECT_NEAR (analogueDb (p, 5000.0), c.db5k, 0.1);
    }
    // Between the positions with figures only what holds across the travel is checked: 0.5 at DC,
    // and no cubic term in the numerator, so the response dies away at high frequencies.
    for (float v : { 0.1f, 0.33f, 0.9f })
    {
        const auto p = designOf (&Distortion3FilterStage::design, v);
        EXPECT_EQ (p.num[0] / p.den[0], 0.5) << v;
        EXPECT_EQ (p.num[3], 0.0) << v;
    }
    struct Taper
    {
        float knob, taper;
    };
    for (const auto& t : { Taper { 0.15f, 0.05f }, Taper { 0.5f, 0.5f }, Taper { 0.85f, 0.95f }, Taper { 1.0f, 1.0f } })
        EXPECT_NEAR (PedalTapers::tableTaper (t.knob), t.taper, 2e-7f) << t.knob;
}
