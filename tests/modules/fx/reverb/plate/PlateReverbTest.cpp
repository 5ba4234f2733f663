// The Plate reverb against its design: lengths, the low band's rate
// reduction and the high band's alignment.
#include "../../FxTestSupport.h"

#include "modules/fx/reverb/plate/ModuleFxPlateReverbModel.h"
#include "modules/fx/reverb/plate/PlateTank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace plate_reverb_test
{
namespace
{
using namespace fx_test;
using P = ReverbParameters::Index;

// The group delay in samples at w (radians per sample) of the first-order
// all-pass (a + z^-1) / (1 + a z^-1).
double allpassGroupDelay (double a, double w)
{
    return (1.0 - a * a) / (1.0 + 2.0 * a * std::cos (w) + a * a);
}
} // namespace

TEST (PlateReverb, LengthsTapsAndDepthAsOneTable)
{
    const struct
    {
        float fs;
        PlateLengths expected;
    } rates[] {
        { 44100.0f,
          { { 149, 223, 331, 431 }, { 751, 617, 557, 359 }, { 1181, 907, 751, 557, 1399, 1097, 941, 1151 },
            { 1499, 1867, 1607, 2347 }, { 0, 331, 281, 1721, 0, 887, 0, 2179 }, 33 } },
        { 48000.0f,
          { { 163, 233, 347, 467 }, { 821, 673, 607, 397 }, { 1289, 991, 821, 607, 1523, 1193, 1031, 1237 },
            { 1627, 2029, 1753, 2551 }, { 0, 349, 307, 1871, 0, 967, 0, 2371 }, 36 } },
    };
    ModuleFxPlateReverbModel m;
    for (const auto& rate : rates)
    {
        SCOPED_TRACE (rate.fs);
        prepare (m, rate.fs, 64);
        const auto& l = m.getTank().getLengths();
        EXPECT_EQ (l.diffusers, rate.expected.diffusers);
        EXPECT_EQ (l.modulated, rate.expected.modulated);
        EXPECT_EQ (l.allpasses, rate.expected.allpasses);
        EXPECT_EQ (l.lines, rate.expected.lines);
        EXPECT_EQ (l.taps, rate.expected.taps);
        EXPECT_EQ (l.depth, rate.expected.depth);
    }
}

// The chirp runs on one sample in mask + 1 with gain factor; below 34 050 Hz
// the mask stays 1 (every second sample, unscaled). The LFO ramps change
// band at 136 000 Hz, the reduction at 136 200 Hz.
TEST (PlateReverb, RateReductionAsOneTable)
{
    const struct
    {
        float fs;
        int factor, mask, lfoRamp;
    } rows[] {
        { 32000.0f, 1, 1, 1024 },  { 34050.0f, 2, 1, 2048 },  { 68000.0f, 4, 3, 4096 },
        { 136100.0f, 4, 3, 8192 }, { 136199.0f, 4, 3, 8192 }, { 136200.0f, 8, 7, 8192 },
    };
    ModuleFxPlateReverbModel m;
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.fs);
        prepare (m, row.fs, 64);
        EXPECT_EQ (m.getTank().getRateReduction().factor, row.factor);
        EXPECT_EQ (m.getTank().getRateReduction().mask, row.mask);
        EXPECT_EQ (m.getTank().getLfoRamp(), row.lfoRamp);
    }
}

// At 48 kHz the chirp's 100 sections of -0.85 run at 24 kHz: their group
// delay at 10 kHz, 17.372 samples, is the high band's whole delay and the
// all-pass for the fraction.
TEST (PlateReverb, TheHighBandIsAlignedWithTheChirpAt10kHz)
{
    ModuleFxPlateReverbModel m;
    prepare (m, 48000.0f, 64);
    const double w = 2.0 * 3.141592653589793 * 10000.0 / 48000.0;
    const double a = (double) -0.85f;
    const double tau = 100.0 * 2.0 * allpassGroupDelay (a, 2.0 * w);
    EXPECT_NEAR (tau, 17.372, 1e-3);
    const auto& alignment = m.getTank().getAlignment();
    EXPECT_EQ (alignment.getIntegerDelay(), 17);
    EXPECT_NEAR (allpassGroupDelay (alignment.getAllpassCoefficient(), w), tau - 17.0, 1e-5);
}

// Both bands of the 10 kHz split reach the tank: a tone below and one above
// it each come out of the wet signal.
TEST (PlateReverb, TheReverbIsFedBothBandsOfTheInput)
{
    for (double hz : { 1000.0, 15000.0 })
    {
        ModuleFxPlateReverbModel m;
        m.setParameter (P::dryLevel, 0.0f);
        m.setParameter (P::reverb, 0.0f);
        m.setParameter (P::tone, 1.0f);
        prepare (m, 48000.0f, 64, 1);
        auto l = sine (24000, hz, 48000.0, 0.5), r = constant (24000, 0.0f);
        run (m, l, r, 64);
        EXPECT_GT (amplitudeAt (l, hz, 48000.0, 12000, 12000), 0.01) << hz;
    }
}
// The low band taken a block ahead (the chirp run as one block) gives the
// samples of the tank run sample by sample, in each voicing, at each rate
// reduction.
TEST (PlateReverb, TakingTheInputsAheadGivesTheSameSamples)
{
    enum Voicing { mono, wide, dual };
    for (float fs : { 32000.0f, 48000.0f, 96000.0f, 192000.0f })
        for (Voicing v : { mono, wide, dual })
        {
            SCOPED_TRACE (juce::String (fs) + " Hz, voicing " + juce::String ((int) v));
            const auto make = [fs]
            {
                auto t = std::make_unique<PlateTank>();
                t->setSampleRate (fs);
                t->resetCoeffs();
                t->setFixed();
                t->setDecay (0.9f);
                t->setTone (0.3f);
                t->settle();
                t->calc();
                return t;
            };
            auto ahead = make(), sampled = make();
            const auto l = noise (700, 3), r = noise (700, 4);
            const auto step = [v] (PlateTank& t, double xL, double xR, double& wL, double& wR)
            {
                if (v == mono)
                    wL = wR = t.process (xL);
                else if (v == wide)
                    t.processWide (xL, xR, wL, wR);
                else
                    t.processDual (xL, xR, wL, wR);
            };
            for (int from = 0; from < 700; from += PlateTank::inputBlock)
            {
                const int n = std::min (PlateTank::inputBlock, 700 - from);
                ahead->takeInputs (l.data() + from, v == mono ? nullptr : r.data() + from, n, v == dual);
                for (int i = from; i < from + n; ++i)
                {
                    double aL = 0.0, aR = 0.0, sL = 0.0, sR = 0.0;
                    step (*ahead, l[(size_t) i], r[(size_t) i], aL, aR);
                    step (*sampled, l[(size_t) i], r[(size_t) i], sL, sR);
                    ASSERT_EQ (aL, sL) << i;
                    ASSERT_EQ (aR, sR) << i;
                }
            }
        }
}
} // namespace plate_reverb_test
