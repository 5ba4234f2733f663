#include "OverdriveTestSupport.h"
#include "../frame/ClipperReferenceLoop.h"

#include "modules/pedals/overdrive/boutique/BoutiqueOverdriveStages.h"
#include "support/AudioTaperOracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

// This directory's tests compile as one unit: names of its own.
namespace boutique_overdrive_stages_test {

using namespace pedal_test;
using namespace overdrive_test;

namespace
{
using cd = std::complex<double>;

const juce::File overdriveIdentity = curveFixtures ("overdrive").identity();

Polynomials designedToneVolume (float tone, float level)
{
    double den[4], num[4];
    BoutiqueOverdriveToneVolumeStage::design (tone, level, den, num);
    return { { den, den + 4 }, { num, num + 4 } };
}

} // namespace

TEST (BoutiqueOverdriveStages, PreFilterIsItsPolynomialsThroughTheBilinearTransform)
{
    expectDesignsOverTheGrid<BoutiqueOverdrivePreClipperFilter> (
        [] (auto& stage, float drive, float) { stage.setDrive (drive); },
        [] (float drive, float) { return boutiquePreFilter (drive); }, 2, false, { 352800.0f });
}

// R = 10 kOhm, 110 kOhm and 1.01 MOhm at the pot's ends and middle; the
// printed polynomials are the op-amp network solved node by node (R in
// parallel with 51 pF fed back, 1 kOhm and 0.22 uF to ground), to the
// single precision they are computed in; unity at DC and at the top.
TEST (BoutiqueOverdriveStages, PreFilterIsTheOpAmpNetwork)
{
    struct Case
    {
        float drive;
        double ohms;
    };
    for (const auto& c : { Case { 0.0f, 10000.0 }, Case { 0.5f, 110000.0 }, Case { 1.0f, 1010000.0 } })
    {
        SCOPED_TRACE (c.drive);
        const float share = TaperOracle::audio (c.drive);
        EXPECT_NEAR (BoutiqueOverdrivePreClipperFilter::feedbackResistance (share), c.ohms, c.ohms * 1e-6);
        double den[3], num[3];
        BoutiqueOverdrivePreClipperFilter::design (share, den, num);
        const Polynomials p { { den, den + 3 }, { num, num + 3 } };
        for (double hz : { 1.0, 30.0, 720.0, 3000.0, 15000.0, 1.0e6 })
        {
            const cd network = nonInvertingGain (c.ohms, 51.0e-12, 1000.0, 0.22e-6, { 0.0, 2.0 * M_PI * hz });
            EXPECT_LT (std::abs (analogueResponse (p, hz) - network), 1e-6 * std::abs (network)) << hz;
        }
        EXPECT_EQ (num[0], den[0]);
        EXPECT_EQ (num[2], den[2]);
    }
    // Full drive: of the order of 1 + 1.01 MOhm / 1 kOhm at 1 kHz, between
    // the ground leg's corner (723 Hz) and the 51 pF's (3.1 kHz).
    double den[3], num[3];
    BoutiqueOverdrivePreClipperFilter::design (1.0f, den, num);
    const double full = std::abs (analogueResponse ({ { den, den + 3 }, { num, num + 3 } }, 1000.0));
    EXPECT_GT (full, 700.0);
    EXPECT_LT (full, 1011.0);
}

TEST (BoutiqueOverdriveStages, ToneVolumeStageIsItsPolynomialsThroughTheBilinearTransform)
{
    expectDesignsOverTheGrid<BoutiqueOverdriveToneVolumeStage> (
        [] (auto& stage, float tone, float level) {
            stage.setTone (tone);
            stage.setVolume (level);
        },
        [] (float tone, float level) { return boutiqueToneVolume (tone, level); }, 3, true);
}

// RA 0, 22.5 kOhm and 25 kOhm at Tone 0, 0.5 and 1; the Level pot only
// scales the numerator (RU + RL is 1.001 MOhm at every level: the
// denominator stays), Level 0 leaves it all zero and the stage silent; no
// DC; with Level up, Tone up brings the treble up.
TEST (BoutiqueOverdriveStages, ToneVolumeStageFigures)
{
    struct Case
    {
        float tone;
        double ra;
    };
    for (const auto& c : { Case { 0.0f, 0.0 }, Case { 0.5f, 22500.0 }, Case { 1.0f, 25000.0 } })
        EXPECT_NEAR (BoutiqueOverdriveToneVolumeStage::toneResistance (c.tone), c.ra, 0.01) << c.tone;

    for (float tone : knobGrid)
    {
        const auto reference = designedToneVolume (tone, 1.0f);
        for (float level : knobGrid)
        {
            SCOPED_TRACE (std::to_string (tone) + " " + std::to_string (level));
            const auto p = designedToneVolume (tone, level);
            EXPECT_EQ (p.den, reference.den);
            EXPECT_EQ (p.num[0], 0.0);
            EXPECT_EQ (p.num[3], 0.0);
            for (size_t k = 1; k < 3; ++k)
                EXPECT_NEAR (p.num[k], reference.num[k] * (double) level, 1e-12 * std::abs (reference.num[k]));
            if (level == 0.0f)
            {
                for (double b : p.num)
                    EXPECT_EQ (b, 0.0);
            }
        }
    }
    // Tone 0: RA = 0, so the top term is the pots' sum times RU + RL alone.
    EXPECT_DOUBLE_EQ (designedToneVolume (0.0f, 0.3f).den[3], 1.0648e-14 * 25000.0 * 1001000.0);

    BoutiqueOverdriveToneVolumeStage stage;
    stage.setSampleRate (48000.0f);
    stage.setTone (0.6f);
    stage.setVolume (0.0f);
    stage.calc();
    auto x = noise (4096, 3);
    stage.process (x.data(), (int) x.size());
    EXPECT_EQ (peak (x), 0.0f);

    const auto tilt = [] (const Polynomials& p) { return std::abs (analogueResponse (p, 5000.0)) / std::abs (analogueResponse (p, 100.0)); };
    EXPECT_GT (tilt (designedToneVolume (1.0f, 1.0f)), 2.0 * tilt (designedToneVolume (0.0f, 1.0f)));
    EXPECT_NEAR (std::abs (analogueResponse (designedToneVolume (0.5f, 1.0f), 100.0)), 1.0, 0.1) << "close to unity at 100 Hz";
}

// The fixed third-order high-pass in two sections: their polynomials
// multiply to the printed ones, each goes through the bilinear transform at
// every rate up to 384 kHz, together they are -2.87 dB at 20 Hz and pass a
// tone in the band whole; real poles near 19.2, 1.57 and 0.095 Hz.
TEST (BoutiqueOverdriveStages, BufferInIsItsFixedHighPass)
{
    namespace D = BoutiqueOverdriveDesigns;
    const auto printed = boutiqueInputBuffer();
    const Polynomials slowPole { { D::inputBufferSlowPole.den, D::inputBufferSlowPole.den + 2 },
                                 { D::inputBufferSlowPole.num, D::inputBufferSlowPole.num + 2 } };
    const Polynomials rest { { D::inputBufferRest.den, D::inputBufferRest.den + 3 }, { D::inputBufferRest.num, D::inputBufferRest.num + 3 } };
    const auto product = [] (const std::vector<double>& a, const std::vector<double>& b) {
        std::vector<double> c (a.size() + b.size() - 1, 0.0);
        for (size_t i = 0; i < a.size(); ++i)
            for (size_t j = 0; j < b.size(); ++j)
                c[i + j] += a[i] * b[j];
        return c;
    };
    const auto den = product (slowPole.den, rest.den), num = product (slowPole.num, rest.num);
    for (size_t k = 0; k < 4; ++k)
    {
        EXPECT_NEAR (den[k], printed.den[k], 1e-12 * std::abs (printed.den[k])) << k;
        EXPECT_NEAR (num[k], printed.num[k], 1e-12 * std::abs (printed.num[k])) << k;
    }

    for (float fs : { 44100.0f, 48000.0f, 96000.0f, 192000.0f, 384000.0f })
    {
        SCOPED_TRACE (fs);
        BoutiqueOverdriveBufferIn stage;
        stage.setSampleRate (fs);
        stage.reset();
        stage.calc();
        auto x = sine ((int) (fs / 5.0f), 1000.0, (double) fs, 0.5);
        stage.process (x.data(), (int) x.size());
        EXPECT_NEAR (peak (x, x.size() / 2), 0.5f, 0.005f);

        const auto slow = rampView (stage.getSlowPole()).current(), second = rampView (stage.getRest()).current();
        expectCoefficients (slow, bilinear (slowPole.den, slowPole.num, (double) fs), 1);
        expectCoefficients (second, bilinear (rest.den, rest.num, (double) fs), 2);
        const auto response = [&] (double hz) { return setResponse (slow, 1, hz, (double) fs) * setResponse (second, 2, hz, (double) fs); };
        EXPECT_NEAR (20.0 * std::log10 (std::abs (response (20.0))), -2.87, 0.02);
        EXPECT_NEAR (std::abs (response (5000.0)), 1.0, 1e-4);
    }
    for (double pole : { 19.2, 1.57, 0.095 })
    {
        const auto at = [&] (double hz) { return evaluate (printed.den, { -2.0 * M_PI * hz, 0.0 }).real(); };
        EXPECT_LT (at (0.99 * pole) * at (1.01 * pole), 0.0) << pole;
    }
}

// The 4 Hz one-pole and x 0.24: the one-pole's exact impulse response times
// the gain, in both channels, again after a reset (the corner stays); a
// constant settles to 0.
TEST (BoutiqueOverdriveStages, BufferOutIsTheOnePoleTimesItsGain)
{
    for (float fs : { 44100.0f, 96000.0f })
    {
        SCOPED_TRACE (fs);
        const int n = 4096;
        const auto h = onePoleHighPassImpulse (4.0, (double) fs, n);
        BoutiqueOverdriveBufferOut stage;
        stage.setSampleRate (fs);
        for (int round = 0; round < 2; ++round)
        {
            stage.reset();
            stage.calc();
            std::vector<float> l ((size_t) n, 0.0f), r = l;
            l[0] = 1.0f;
            r[0] = 2.0f;
            stage.process (l.data(), r.data(), n);
            for (int i = 0; i < n; ++i)
            {
                ASSERT_NEAR (l[(size_t) i], (float) (h[(size_t) i] * (double) 0.24f), 2e-8) << round << " " << i;
                ASSERT_NEAR (r[(size_t) i], (float) (2.0 * h[(size_t) i] * (double) 0.24f), 4e-8) << round << " " << i;
            }
        }
        std::vector<float> dc ((size_t) (2.0f * fs), 0.5f);
        stage.process (dc.data(), (int) dc.size());
        EXPECT_LT (std::abs (dc.back()), 1e-10f);
    }
}

TEST (BoutiqueOverdriveStages, ClipperOnTheIdentityCurveAddsTheLimitedPreFilter)
{
    expectIdentityClipperAddsTheLimitedPreFilter<BoutiqueOverdriveDriveStageOS, BoutiqueOverdrivePreClipperFilter> (
        overdriveIdentity, "BODD1", [] (BoutiqueOverdrivePreClipperFilter& f) { f.setDrive (0.7f); }, 0.5f);
    EXPECT_TRUE (BoutiqueOverdriveDriveStageOS::hooks().addsInput);
}

TEST (BoutiqueOverdriveStages, ClipperEqualsTheSubSampleLoopAtEveryPower)
{
    Diode2TableDataPCA4 curve;
    ASSERT_TRUE (curve.load (library, "BODD1"));
    using Loop = ReferenceLoop<FedBackCurve, BoutiqueOverdrivePreClipperFilter>;
    expectClipperEqualsItsLoop<BoutiqueOverdriveDriveStageOS> (
        curve, [&] (float fs, int power) { return InputPlusLoop<Loop> { Loop (curve, fs, power, 0.6f) }; }, 0.01, 0.02f,
        [] (BoutiqueOverdriveDriveStageOS& c) { c.getPreFilter().setDrive (0.6f); });
}

} // namespace boutique_overdrive_stages_test
