// The Magnarch's gain, level, contour and channel-2 tone stages against their
// printed polynomials through the exact bilinear relation, at the
// oversampled rates the chains run them at.
#include "../../PedalTestSupport.h"

#include "modules/frame/StageLaws.h"
#include "modules/pedals/distortion/magnarch/MagnarchStages.h"
#include "support/AudioTaperOracle.h"

#include <gtest/gtest.h>

#include <functional>

namespace magnarch_stages_test {

using namespace pedal_test;

namespace
{
// The printed polynomials, in double from the single-precision setting.
Polynomials magnarchDriveGain (double g)
{
    // Denominator first, then numerator, both in ascending powers of s, so index 4 is the fourth
    // order. The numerator's zero ends give no output at DC and none in the limit of high
    // frequency. The last denominator term has a factor g: it is -8.88624e-16 at gain 1 and
    // vanishes at gain 0.
    return { { -1.0, -0.0115544 + 0.009988 * g, -6.172452e-6 + 5.4053472e-6 * g + 1.2e-7 * g * g,
               -8.14572e-10 + 6.66450576e-10 * g + 6.6528e-11 * g * g, -9.774864e-15 * g + 8.88624e-15 * g * g },
             { 0.0, 0.068, 2.244e-5 + 6.80816e-4 * g, 2.6928e-10 * g, 0.0 } };
}
Polynomials magnarchGovernorGain (double g)
{
    return { { -1.0, -0.0366696 + 0.032988 * g, -1.3449392e-5 + 1.17567648e-5 * g + 3.96e-7 * g * g,
               -1.1947056e-9 + 9.24703296e-10 * g + 1.463616e-10 * g * g, -1.43364672e-14 * g + 1.3033152e-14 * g * g },
             { 0.0, 0.2244, 4.9368e-5 + 2.2466928e-3 * g, 5.92416e-10 * g, 0.0 } };
}
Polynomials magnarchShredGain (double g)
{
    return { { -1.0, -0.00455506 + 0.00389 * g, -8.22035076e-7 + 6.839834e-7 * g + 3.9e-8 * g * g,
               -2.1652158528e-11 + 1.111193364e-11 * g + 7.29534e-12 * g * g,
               -2.1652158528e-16 * g + 1.93322844e-16 * g * g },
             { 0.0, 0.02652, 4.113252e-6 + 1.249092e-4 * g, 4.113252e-11 * g, 0.0 } };
}
double reverseNine (float level)
{
    return (double) ((std::pow (9.0f, 1.0f - level) - 1.0f) * -0.125f + 1.0f);
}
double audio (float x)
{
    return (double) TaperOracle::audio (x);
}
// The l * (1 - l) terms vanish at both ends of the knob and peak in the middle. At 0.5 the DC gain
// is 1e10 / 2.054e10, about 0.487, a little under half of the value at full level.
Polynomials magnarchDriveLevel (double l)
{
    return { { 2.044e10 + 4e8 * l * (1.0 - l), 206800.0 + 188000.0 * l * (1.0 - l) }, { 2e10 * l, 0.0 } };
}
// Takes the tapered level, not the knob's own value; callers pass it through reverseNine first.
// The DC gain is then t itself.
Polynomials magnarchGovernorLevel (double t)
{
    return { { 1e5, 1.034 + 4.7 * t * (1.0 - t) }, { 1e5 * t, 0.0 } };
}
// The numerator has no constant term, so this level stage blocks DC; at high frequency its gain
// tends to l * 22000 / (22000 + 2200 * l * (1 - l)).
Polynomials magnarchShredLevel (double l)
{
    return { { 1e5, 22000.0 + 2200.0 * l * (1.0 - l) }, { 0.0, 22000.0 * l } };
}
// Equal constant terms keep DC at unity for any m. At m = 1 the numerator's cubic terms cancel
// (0.51183 + 2.59017 - 3.102 = 0, in units of 1e-9) while the denominator keeps about 3.6e-12, so
// the order does not drop.
Polynomials magnarchShredContour (double m)
{
    return { { 1.0, 0.0116317 - 0.0053 * m, 1.62846632e-5 + 3.11402e-5 * m - 4.7e-5 * m * m,
               5.1544383e-10 + 2.59017e-9 * m - 3.102e-9 * m * m },
             { 1.0, 0.010066 - 0.0053 * m, 7.11183e-7 + 4.66502e-5 * m - 4.7e-5 * m * m,
               5.1183e-10 + 2.59017e-9 * m - 3.102e-9 * m * m } };
}
// Expects Low already on the audio taper but High as set. With tL at 0 both cubic coefficients
// vanish, whatever h is.
Polynomials magnarchShredToneStack (double tL, double h)
{
    return { { 3.64e-7, 6.792632e-10 + 2.9524e-9 * tL, 2.7674152e-13 + 2.8253984e-12 * tL, 5.5348304e-16 * tL },
             { 0.0, 2.64e-11 + 5.5e-11 * h + 2.42e-9 * tL, 1.693032e-14 + 9.0508e-14 * h + 1.625272e-12 * tL,
               3.386064e-17 * tL + 1.81016e-16 * h * tL } };
}

// What a knob stage installs: a vanishing top coefficient raised to the
// 1 MHz leak pole, then the transform.
std::vector<double> expectedSet (Polynomials p, double fs)
{
    // Changes the denominator in place, which is why p is taken by value: the caller still reads
    // its own copy. It has to come before the transform, since a zero top coefficient would put a
    // pole at z = -1.
    StageLaws::boundHighestPoles (p.den.data(), (int) p.den.size() - 1);
    return bilinear (p.den, p.num, fs);
}

// The rates of the chains' stages: 44.1 kHz times 1, 2, 4 and 8.
const double rates[] { 44100.0, 88200.0, 176400.0, 352800.0 };
// Both knob ends are included because the top coefficients can vanish there. 0.8f has no exact
// binary form, so the printed side widens the same float instead of using a double 0.8.
const float grid[] { 0.0f, 0.25f, 0.5f, 0.8f, 1.0f };

// Stage is named at each call, which lets a generic lambda convert to the std::function for that
// stage type.
template <class Stage>
void expectOverTheGrid (const std::function<void (Stage&, float, float)>& set,
                        const std::function<Polynomials (float, float)>& printed, bool twoKnobs)
{
    for (double fs : rates)
        for (float a : grid)
            for (float b : grid)
            {
                // A one-knob stage runs with b at 0 alone: 4 rates by 5 settings, 20 cases instead
                // of 100. The grid must therefore keep its 0.
                if (! twoKnobs && b != 0.0f)
                    continue;
                SCOPED_TRACE (testing::Message() << fs << " Hz, " << a << " " << b);
                // A new stage for each case, so no coefficients or signal state carry over. Rate
                // and knobs are set before calc(), and the installed set is read after it.
                filtertest::Probe<Stage> stage;
                stage.setSampleRate ((float) fs);
                set (stage, a, b);
                stage.calc();
                const auto p = printed (a, b);
                expectCoefficients (installed (stage), expectedSet (p, fs), (int) p.den.size() - 1);
            }
}
} // namespace

TEST (MagnarchStages, GainStagesAreTheirPrintedPolynomials)
{
    const auto setGain = [] (auto& s, float g, float) { s.setGain (g); };
    expectOverTheGrid<MagnarchDriveGainStage> (
        setGain, [] (float g, float) { return magnarchDriveGain ((double) g); }, false);
    expectOverTheGrid<MagnarchGovernorGainStage> (
        setGain, [] (float g, float) { return magnarchGovernorGain ((double) g); }, false);
    expectOverTheGrid<MagnarchShredGainStage> (
        setGain, [] (float g, float) { return magnarchShredGain ((double) g); }, false);
    // Gain 0 drops the fourth order: the law's leak pole, not a pole on Nyquist.
    double den[5], num[5];
    // design() is asked directly for the coefficients in s, before any leak pole is put in, so the
    // zeros can be compared exactly.
    MagnarchDriveGainStage::design (0.0f, den, num);
    EXPECT_EQ (den[4], 0.0);
    EXPECT_EQ (num[4], 0.0);
}

TEST (MagnarchStages, LevelStagesAreTheirPrintedPolynomials)
{
    const auto setLevel = [] (auto& s, float l, float) { s.setLevel (l); };
    expectOverTheGrid<MagnarchDriveLevelStage> (
        setLevel, [] (float l, float) { return magnarchDriveLevel ((double) l); }, false);
    // The only level stage here whose printed polynomial needs the taper; the other two take the
    // knob linearly.
    expectOverTheGrid<MagnarchGovernorLevelStage> (
        setLevel, [] (float l, float) { return magnarchGovernorLevel (reverseNine (l)); }, false);
    expectOverTheGrid<MagnarchShredLevelStage> (
        setLevel, [] (float l, float) { return magnarchShredLevel ((double) l); }, false);

    // The reverse base-9 taper: 0, 0.75 at the middle, 1.
    double den[2], num[2];
    for (const auto& [level, t] : { std::pair { 0.0f, 0.0 }, std::pair { 0.5f, 0.75 }, std::pair { 1.0f, 1.0 } })
    {
        MagnarchGovernorLevelStage::design (level, den, num);
        EXPECT_EQ (num[0], 1e5 * t) << level;
    }
    // Level 0 silences every channel; channel 0 passes 0.978 at Level 1.
    for (auto* design :
         { &MagnarchDriveLevelStage::design, &MagnarchGovernorLevelStage::design, &MagnarchShredLevelStage::design })
    {
        // Both numerator terms at zero mean silence at any frequency. Both need checking: channels
        // 0 and 1 carry the level in num[0], channel 2 in num[1].
        design (0.0f, den, num);
        EXPECT_EQ (num[0], 0.0);
        EXPECT_EQ (num[1], 0.0);
    }
    MagnarchDriveLevelStage::design (1.0f, den, num);
    // 2e10 / 2.044e10 is 0.97847, just inside the tolerance around 0.978.
    EXPECT_NEAR (num[0] / den[0], 0.978, 5e-4);
}

TEST (MagnarchStages, ChannelTwoToneStagesAreTheirPrintedPolynomials)
{
    expectOverTheGrid<MagnarchShredContourStage> ([] (auto& s, float m, float) { s.setMid (m); },
                                                  [] (float m, float) { return magnarchShredContour ((double) m); },
                                                  false);
    expectOverTheGrid<MagnarchShredToneStackStage> (
        [] (auto& s, float low, float high)
        {
            s.setLow (low);
            s.setHigh (high);
        },
        [] (float low, float high) { return magnarchShredToneStack (audio (low), (double) high); }, true);

    // Low on the audio taper in single precision; Low 0 drops the third order.
    EXPECT_EQ ((double) StageLaws::audioTaper (0.5f), 0.100000001490116119384765625);
    double den[4], num[4];
    MagnarchShredToneStackStage::design (0.5f, 0.0f, den, num);
    EXPECT_EQ (den[3], 5.5348304e-16 * 0.100000001490116119384765625);
    // High is off zero here, so the numerator's cubic term, a product of High and the tapered Low,
    // can vanish through Low alone.
    MagnarchShredToneStackStage::design (0.0f, 0.7f, den, num);
    EXPECT_EQ (den[3], 0.0);
    EXPECT_EQ (num[3], 0.0);
}

TEST (MagnarchStages, FixedContourNetworks)
{
    // Matching outer coefficients give unity gain at DC and at high frequency. Between them the
    // gain peaks at 0.059224 / 0.010824, about 5.5, near 71 Hz.
    const Polynomials pre { { 1.0, 0.010824, 5.00456e-6 }, { 1.0, 0.059224, 5.00456e-6 } };
    // An inverting band-pass: the lone s term peaks at 0.022 / 0.0221, just under unity.
    const Polynomials post { { 1.0, 0.0221, 2.2e-6 }, { 0.0, -0.022, 0.0 } };
    for (double fs : rates)
    {
        SCOPED_TRACE (fs);
        filtertest::Probe<MagnarchShredPreContourStage> preStage;
        filtertest::Probe<MagnarchShredPostContourStage> postStage;
        preStage.setSampleRate ((float) fs);
        postStage.setSampleRate ((float) fs);
        preStage.calc();
        postStage.calc();
        // The top coefficients are fixed and nonzero, so the expected set goes straight through
        // the transform without the leak-pole step.
        expectCoefficients (installed (preStage), bilinear (pre.den, pre.num, fs), 2);
        expectCoefficients (installed (postStage), bilinear (post.den, post.num, fs), 2);
    }
    // Nothing sounds before calc().
    filtertest::Probe<MagnarchShredPreContourStage> fresh;
    // Processed in place, and started at 1 so that a stage passing its input through would fail
    // the check.
    double x = 1.0;
    fresh.process (x);
    EXPECT_EQ (x, 0.0);
}

} // namespace magnarch_stages_test
