#include "OverdriveTestSupport.h"
#include "../frame/ClipperReferenceLoop.h"

#include "modules/pedals/overdrive/modern/ModernOverdriveStages.h"
#include "support/dsp/NodalSolve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

// This directory's tests compile as one unit: names of its own.
namespace modern_overdrive_stages_test {

using namespace pedal_test;
using namespace overdrive_test;

namespace
{
using cd = std::complex<double>;


// The gain stage node by node: R in parallel with 220 pF fed back, 2.2 kOhm
// and 68 nF to ground.
cd driveNetwork (double r, cd s)
{
    return nonInvertingGain (r, 220.0e-12, 2200.0, 68.0e-9, s);
}

Polynomials designed (void (*design) (float, float, double*, double*), float a, float b)
{
    double den[5], num[5];
    design (a, b, den, num);
    return { { den, den + 5 }, { num, num + 5 } };
}
} // namespace

TEST (ModernOverdriveStages, DriveStageIsItsPolynomialsThroughTheBilinearTransform)
{
    expectDesignsOverTheGrid<ModernOverdriveDriveStage> ([] (auto& stage, float drive, float) { stage.setDrive (drive); },
                                                         [] (float drive, float) { return modernDrive (drive); }, 2, false);
}

// The feedback resistance at the pot's ends and middle; the printed
// polynomials are the op-amp network solved node by node (so are the
// component products: 1.496e-4 = 2200 x 68 nF, 6.822e-8 = 220 pF + 68 nF,
// 3.2912e-14 = 2200 x 68 nF x 220 pF); unity at DC and far above the band.
TEST (ModernOverdriveStages, DriveStageIsTheOpAmpNetwork)
{
    struct Case
    {
        float drive;
        double ohms;
    };
    for (const auto& c : { Case { 0.0f, 18000.0 }, Case { 0.5f, 93110.0 }, Case { 1.0f, 518000.0 } })
        EXPECT_NEAR (ModernOverdriveDriveStage::feedbackResistance (c.drive), c.ohms, c.ohms * 1e-4) << c.drive;

    for (float drive : knobGrid)
    {
        const double r = ModernOverdriveDriveStage::feedbackResistance (drive);
        double den[3], num[3];
        ModernOverdriveDriveStage::design (drive, den, num);
        const Polynomials p { { den, den + 3 }, { num, num + 3 } };
        for (double hz : { 1.0, 50.0, 400.0, 1064.0, 3000.0, 8000.0, 20000.0 })
        {
            SCOPED_TRACE (std::to_string (drive) + " " + std::to_string (hz));
            const cd network = driveNetwork (r, { 0.0, 2.0 * M_PI * hz });
            EXPECT_LT (std::abs (analogueResponse (p, hz) - network), 1e-9 * std::abs (network));
        }
        EXPECT_EQ (num[0] / den[0], 1.0);
        EXPECT_EQ (num[2] / den[2], 1.0) << "unity towards the highest frequencies";
    }
    // The pot turns the gain up in the band, all the way.
    double last = 0.0;
    for (float drive : knobGrid)
    {
        const double gain = std::abs (driveNetwork (ModernOverdriveDriveStage::feedbackResistance (drive), { 0.0, 2.0 * M_PI * 1000.0 }));
        EXPECT_GT (gain, 1.3 * last) << drive;
        last = gain;
    }
    EXPECT_GT (last, 100.0);
}

TEST (ModernOverdriveStages, ToneVolumeStageIsItsPolynomialsThroughTheBilinearTransform)
{
    expectDesignsOverTheGrid<ModernOverdriveToneVolumeStage> (
        [] (auto& stage, float tone, float level) {
            stage.setTone (tone);
            stage.setVolume (level);
        },
        [] (float tone, float level) { return modernToneVolume (tone, level); }, 4, true);
}

// Both pots on the audio taper: 10 kOhm of Level at mid travel; no DC; Level
// 0 leaves every numerator term at 0 and the stage silent; Tone 0 leaves
// only the terms in the Level pot's resistance.
TEST (ModernOverdriveStages, ToneVolumeStageFigures)
{
    EXPECT_NEAR (ModernOverdriveToneVolumeStage::volumeResistance (0.5f), 10000.0, 1e-3);
    EXPECT_NEAR (ModernOverdriveToneVolumeStage::toneResistance (0.5f), 2500.0, 1e-3);
    EXPECT_EQ (ModernOverdriveToneVolumeStage::toneResistance (0.0f), 0.0);
    EXPECT_NEAR (ModernOverdriveToneVolumeStage::volumeResistance (1.0f), 100000.0, 1e-2);

    for (float tone : knobGrid)
        for (float level : knobGrid)
        {
            const auto p = designed (&ModernOverdriveToneVolumeStage::design, tone, level);
            EXPECT_EQ (p.num[0], 0.0) << "no DC";
            if (level == 0.0f)
            {
                for (double b : p.num)
                    EXPECT_EQ (b, 0.0);
            }
        }
    const auto toneZero = designed (&ModernOverdriveToneVolumeStage::design, 0.0f, 0.5f);
    const double rv = ModernOverdriveToneVolumeStage::volumeResistance (0.5f);
    EXPECT_EQ (toneZero.num[2], 1.8933e-8 * rv);
    EXPECT_EQ (toneZero.num[4], 0.0);

    ModernOverdriveToneVolumeStage stage;
    stage.setSampleRate (48000.0f);
    stage.setTone (0.7f);
    stage.setVolume (0.0f);
    stage.calc();
    auto x = noise (4096, 3);
    stage.process (x.data(), (int) x.size());
    EXPECT_EQ (peak (x), 0.0f);

    // Turning Tone up brings the treble up against the mids.
    const auto dark = designed (&ModernOverdriveToneVolumeStage::design, 0.0f, 0.5f);
    const auto bright = designed (&ModernOverdriveToneVolumeStage::design, 1.0f, 0.5f);
    const auto tilt = [] (const Polynomials& p) { return std::abs (analogueResponse (p, 5000.0)) / std::abs (analogueResponse (p, 500.0)); };
    EXPECT_GT (tilt (bright), 2.0 * tilt (dark));
}

namespace
{
const juce::File overdriveIdentity = curveFixtures ("overdrive").identity();

void build (ModernOverdriveDiodeStageOS& clipper, float fs, int power)
{
    clipper.setSampleRate (fs);
    clipper.resetCoeffs();
    clipper.rebuildAt (power);
}
// The clipper as its steps say: the limiter and the curve with its own
// previous output on each sub-sample, no pre-filter; the first kept.
struct ModernClipperLoop : ReferenceLoop<FedBackCurve>
{
    ModernClipperLoop (const Diode2TableDataPCA4& curve, float fs, int power) : ReferenceLoop (curve, fs, power, 0.0f)
    {
        withPreFilter = false;
    }
};
} // namespace

// On the identity curve at x1 the clipper is the limiter alone, to a float
// step: the input is not added back.
TEST (ModernOverdriveStages, ClipperOnTheIdentityCurveIsTheLimitedSample)
{
    ModernOverdriveDiodeStageOS clipper;
    ASSERT_TRUE (clipper.load (overdriveIdentity, "MDRD1"));
    build (clipper, 48000.0f, 0);
    auto x = noise (8192, 7, 6.0f);
    const auto input = x;
    clipper.process (x.data(), (int) x.size());
    int limited = 0;
    for (size_t i = 0; i < x.size(); ++i)
    {
        // The identity surface is read in single precision: a float step.
        const float expected = (float) OpampLimiter::limit ((double) input[i]);
        ASSERT_GE (x[i], std::nextafter (expected, -INFINITY)) << i;
        ASSERT_LE (x[i], std::nextafter (expected, INFINITY)) << i;
        limited += std::abs (input[i]) > 4.660716391f ? 1 : 0;
    }
    EXPECT_GT (limited, 1000);
    EXPECT_FALSE (ModernOverdriveDiodeStageOS::hooks().addsInput);
    EXPECT_EQ (clipper.inputGain(), 1.0);
}

// Where the curve is 0 the clipper gives 0, whatever comes in.
TEST (ModernOverdriveStages, ClipperOnAZeroCurveIsSilent)
{
    Diode2TableDataPCA4 zero;
    zero.rows = zero.cols = 2;
    zero.min1 = -8.0f;
    zero.max1 = 8.0f;
    zero.min2 = -1.0f;
    zero.max2 = 1.0f;
    zero.grid.assign (4 * 2 * 2, 0.0f);
    zero.weights.assign (32, 0.0f);
    zero.bias.assign (8, 0.0f);
    for (int power : { 0, 2 })
    {
        ModernOverdriveDiodeStageOS clipper;
        clipper.useCurve (zero);
        build (clipper, 44100.0f, power);
        auto x = noise (4096, 2, 3.0f), r = noise (4096, 3, 3.0f);
        clipper.process (x.data(), r.data(), (int) x.size());
        EXPECT_EQ (peak (x), 0.0f) << power;
        EXPECT_EQ (peak (r), 0.0f) << power;
    }
}

// On the generated curve, at every power, one channel and two: the samples
// of the loop written above (the limiter and the fed-back curve, no
// pre-filter, the first sub-sample kept).
TEST (ModernOverdriveStages, ClipperEqualsTheSubSampleLoopAtEveryPower)
{
    Diode2TableDataPCA4 curve;
    ASSERT_TRUE (curve.load (library, "MDRD1"));
    expectClipperEqualsItsLoop<ModernOverdriveDiodeStageOS> (
        curve, [&] (float fs, int power) { return ModernClipperLoop (curve, fs, power); }, 3.0, 2.0f);
}

} // namespace modern_overdrive_stages_test
