#include "FuzzTestSupport.h"
#include "../frame/ClipperReferenceLoop.h"

#include "modules/frame/FrameChannel.h"
#include "modules/pedals/fuzz/blimpo/BlimpoFuzz.h"
#include "modules/pedals/fuzz/sustainer/SustainerFuzz.h"
#include "modules/pedals/fuzz/trans/TransFuzz.h"
#include "modules/pedals/fuzz/vintage/VintageFuzz.h"
#include "modules/pedals/fuzz/big/BigFuzzStages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <type_traits>

namespace trans_blimpo_fuzz_stages_test
{
using namespace pedal_test;
using namespace fuzz_test;

const float rates[] { 44100.0f, 48000.0f, 96000.0f };

// What a stage installs at a rate once its knobs are set.
template <class Stage, class Set>
std::function<std::vector<double> (float)> installing (Set set)
{
    return [set] (float fs) {
        filtertest::Probe<Stage> stage;
        stage.setSampleRate (fs);
        set (stage);
        stage.calc();
        return installed (stage);
    };
}

struct DesignRow
{
    std::string stage;
    Polynomials expected;
    std::function<std::vector<double> (float)> install;
};

std::vector<DesignRow> designRows()
{
    std::vector<DesignRow> rows;
    const auto name = [] (const char* stage, std::initializer_list<float> knobs) {
        std::string s = stage;
        for (float k : knobs)
            s += " " + std::to_string (k);
        return s;
    };
    for (float fuzz : { 0.0f, 0.5f, 1.0f, 0.3f })
    {
        rows.push_back ({ name ("trans sustain", { fuzz }), transSustain (fuzz),
                          installing<TransFuzzSustainStage> ([fuzz] (auto& s) { s.setFuzz (fuzz); }) });
        rows.push_back ({ name ("blimpo gain", { fuzz }), blimpoGain (fuzz),
                          installing<BlimpoFuzzGainStage> ([fuzz] (auto& s) { s.setFuzz (fuzz); }) });
    }
    for (float knob : { 0.0f, 0.5f, 1.0f, 0.3f })
    {
        rows.push_back ({ name ("trans tone", { knob }), transTone (knob),
                          installing<TransFuzzToneStage> ([knob] (auto& s) { s.setTone (knob); }) });
        rows.push_back ({ name ("trans output", { knob }), transOutput (knob),
                          installing<TransFuzzOutputStage> ([knob] (auto& s) { s.setVolume (knob); }) });
    }
    for (float tone : { 0.0f, 0.5f, 1.0f })
        for (float level : { 0.0f, 0.25f, 1.0f })
            rows.push_back ({ name ("blimpo tone/level", { tone, level }), blimpoToneVolume (tone, level),
                              installing<BlimpoFuzzToneVolumeStage> ([tone, level] (auto& s) {
                                  s.setTone (tone);
                                  s.setVolume (level);
                              }) });
    const auto none = [] (auto&) {};
    rows.push_back ({ "vintage first", vintageFirst(), installing<VintageFuzzFirstStage> (none) });
    rows.push_back ({ "vintage second", vintageSecond(), installing<VintageFuzzSecondStage> (none) });
    rows.push_back ({ "sustainer input", sustainerInput(), installing<SustainerFuzzInputStage> (none) });
    rows.push_back ({ "sustainer post-gain", sustainerPostGain(), installing<SustainerFuzzPostGainStage> (none) });
    // At the knob values whose pot legs are exact in single precision.
    for (float knob : { 0.0f, 0.5f, 1.0f })
    {
        rows.push_back ({ name ("vintage gain", { knob }), vintageGain (knob),
                          installing<VintageFuzzGainStage> ([knob] (auto& s) { s.setGain (knob); }) });
        rows.push_back ({ name ("sustainer cream", { knob }), sustainerCream (knob),
                          installing<SustainerFuzzCreamStage> ([knob] (auto& s) { s.setFuzz (knob); }) });
    }
    for (float tone : { 0.0f, 0.5f, 1.0f })
        for (float level : { 0.0f, 0.5f, 1.0f })
        {
            rows.push_back ({ name ("vintage tone/level", { tone, level }), vintageTone (tone, level),
                              installing<VintageFuzzToneStage> ([tone, level] (auto& s) {
                                  s.setTone (tone);
                                  s.setVolume (level);
                              }) });
            rows.push_back ({ name ("sustainer tone/level", { tone, level }), sustainerTone (tone, level),
                              installing<SustainerFuzzToneStage> ([tone, level] (auto& s) {
                                  s.setTone (tone);
                                  s.setVolume (level);
                              }) });
        }
    return rows;
}

// Every filter stage installs its printed polynomials through the bilinear
// transform, at each rate and over its knobs (the knob stages' polynomials
// in their knob form).
TEST (TransBlimpoFuzzStages, EachStageIsItsPolynomialsThroughTheBilinearTransform)
{
    for (const auto& row : designRows())
        for (float fs : rates)
        {
            SCOPED_TRACE (row.stage + " at " + std::to_string (fs));
            const int order = (int) row.expected.den.size() - 1;
            expectCoefficients (row.install (fs), bilinear (row.expected.den, row.expected.num, (double) fs), order);
        }
}

// The circuits' own check values: the pot laws at their ends and middle,
// the gains at the band's ends, the output stage's poles.
TEST (TransBlimpoFuzzStages, TheCircuitsCheckValues)
{
    struct LawCase
    {
        float knob;
        double transFeedback, transB2, blimpoOhms;
    };
    for (const auto& c : { LawCase { 0.0f, 1000.0, -3.3e-6, 25000.0 }, LawCase { 0.5f, 11000.0, -3.63e-5, 2500.0 },
                           LawCase { 1.0f, 101000.0, -3.333e-4, 0.0 } })
    {
        SCOPED_TRACE (c.knob);
        // The single-precision law lands within its rounding of the round figures.
        EXPECT_NEAR (TransFuzzSustainStage::feedbackResistance (c.knob), c.transFeedback, 1e-6 * c.transFeedback);
        EXPECT_NEAR (designOf (&TransFuzzSustainStage::design, c.knob).num[2], c.transB2, 1e-6 * std::abs (c.transB2));
        EXPECT_NEAR (BlimpoFuzzGainStage::fuzzResistance (c.knob), c.blimpoOhms, 1e-3);
    }
    // Blimpo's gain stage at Fuzz 1, and its high-frequency gain b2 / a2.
    double den[3], num[3];
    BlimpoFuzzGainStage::design (1.0f, den, num);
    EXPECT_EQ (std::vector<double> (den, den + 3), (std::vector<double> { 1.0, 0.10047, 4.7e-5 }));
    EXPECT_EQ (std::vector<double> (num, num + 3), (std::vector<double> { 0.0, 0.1, 0.100047 }));
    EXPECT_NEAR (num[2] / den[2], 2128.7, 0.05);
    BlimpoFuzzGainStage::design (0.0f, den, num);
    EXPECT_NEAR (num[2] / den[2], 40.26, 0.005);

    // Blimpo's network: unity at the top of the band at Tone and Level 1.
    BlimpoFuzzToneVolumeStage::design (1.0f, 1.0f, den, num);
    EXPECT_NEAR (num[2] / den[2], 1.0, 1e-12);
    EXPECT_EQ (BlimpoFuzzRow::traits.gainAfter, 1.2f);

    // Trans output: poles at 6.08 and 41.7 Hz, pass-band gain the Level.
    TransFuzzOutputStage::design (1.0f, den, num);
    const double root = std::sqrt (den[1] * den[1] - 4.0 * den[2] * den[0]);
    EXPECT_NEAR ((den[1] - root) / (2.0 * den[2]) / (2.0 * M_PI), 6.08, 0.005);
    EXPECT_NEAR ((den[1] + root) / (2.0 * den[2]) / (2.0 * M_PI), 41.7, 0.05);
    EXPECT_DOUBLE_EQ (num[2] / den[2], 1.0);
    EXPECT_EQ (TransFuzzRow::traits.gainAfter, -1.5f);
}

// The Blimpo network as its components give it (single-precision pot legs)
// is the knob form, over a grid whose pot legs are exact.
TEST (TransBlimpoFuzzStages, BlimpoNetworkComponentFormIsItsKnobForm)
{
    for (int i = 0; i <= 8; ++i)
        for (int j = 0; j <= 8; ++j)
        {
            const float tone = (float) i / 8.0f, level = (float) j / 8.0f;
            SCOPED_TRACE (std::to_string (tone) + " " + std::to_string (level));
            double den[3], num[3];
            BlimpoFuzzToneVolumeStage::design (tone, level, den, num);
            const auto knob = blimpoToneVolume (tone, level);
            for (size_t k = 0; k < 3; ++k)
            {
                EXPECT_NEAR (den[k], knob.den[k], 1e-12 * std::abs (knob.den[k])) << k;
                EXPECT_NEAR (num[k], knob.num[k], 1e-12 * std::abs (knob.den[k])) << k;
            }
        }
}

// The gain after the output stage: the filter's history holds the value
// before it. Two samples in: the second is the filter's own second output
// times -1.5, not what a history of gained values would give.
TEST (TransBlimpoFuzzStages, TransOutputGainFollowsTheFilterWhoseHistoryKeepsTheValueBeforeIt)
{
    for (float fs : rates)
    {
        SCOPED_TRACE (fs);
        ChannelChain<TransFuzzOutputStage> output;
        output.setGainAfter (TransFuzzRow::traits.gainAfter);
        auto& stage = std::get<0> (output.objects);
        stage.setSampleRate (fs);
        stage.setVolume (0.8f);
        stage.calc();
        float impulse[] { 1.0f, 0.5f };
        output.process (impulse, 2);

        // The direct form on the installed set, its history before the gain.
        filtertest::Probe<TransFuzzOutputStage> probe;
        probe.setSampleRate (fs);
        probe.setVolume (0.8f);
        probe.calc();
        const auto c = installed (probe);
        const auto p = transOutput (0.8f);
        expectCoefficients (c, bilinear (p.den, p.num, (double) fs), 2);
        const double y0 = c[2] * 1.0;
        const double y1 = c[2] * 0.5 + c[3] * 1.0 - c[0] * y0;
        EXPECT_EQ (impulse[0], (float) y0 * -1.5f);
        EXPECT_EQ (impulse[1], (float) y1 * -1.5f);
        const double gainedHistory = c[2] * 0.5 + c[3] * 1.0 - c[0] * (-1.5 * y0);
        EXPECT_GT (std::abs (impulse[1] - (float) gainedHistory * -1.5f), 1e-4f);
    }
}

const juce::File fuzzIdentity = curveFixtures ("fuzz").identity();

// The Trans clipper is the Big Fuzz's with G = 30.303: the same form, the
// same curve reader, its own input gain.
static_assert (std::is_same_v<TransFuzzClippingStage,
                              DriveTableClipper<FedBackCurve, NoPreFilter, ClipperForm { bigFuzzClipperForm.output, 30.303 }>>);

template <class Curve>
struct GainedLoop : ReferenceLoop<Curve>
{
    GainedLoop (const typename Curve::Data& curve, float fs, int power, double inputGain)
        : ReferenceLoop<Curve> (curve, fs, power, 0.0f), gain (inputGain)
    {
        this->withPreFilter = false;
    }
    float step (float x) { return (float) ReferenceLoop<Curve>::step ((double) x * gain); }
    double gain;
};

// On the generated curves, at every power, one channel and two: the samples
// of the loop written sub-sample by sub-sample (30.303 for the Trans, 1 for
// the Blimpo).
TEST (TransBlimpoFuzzStages, ClippersEqualTheSubSampleLoopAtEveryPower)
{
    EXPECT_EQ (TransFuzzClippingStage {}.inputGain(), 30.303);
    EXPECT_EQ (BlimpoFuzzDiodeStage {}.inputGain(), 1.0);
    Diode2TableDataPCA4 trans;
    ASSERT_TRUE (trans.load (library, "TFZD1"));
    expectClipperEqualsItsLoop<TransFuzzClippingStage> (
        trans, [&] (float fs, int power) { return GainedLoop<FedBackCurve> (trans, fs, power, 30.303); }, 0.2, 0.05f);
    Tube1TableData blimpo;
    ASSERT_TRUE (blimpo.load (library, "YFZD1"));
    expectClipperEqualsItsLoop<BlimpoFuzzDiodeStage> (
        blimpo, [&] (float fs, int power) { return GainedLoop<CubicCurve> (blimpo, fs, power, 1.0); }, 6.0, 5.0f);
}

// Without an input gain the Blimpo clipper on the identity curve is the
// limiter alone: it starts to bend above 4.153867856.
TEST (TransBlimpoFuzzStages, BlimpoClipperOnTheIdentityCurveIsTheLimitedSample)
{
    BlimpoFuzzDiodeStage clipper;
    ASSERT_TRUE (clipper.load (fuzzIdentity, "YFZD1"));
    clipper.setSampleRate (48000.0f);
    clipper.resetCoeffs();
    clipper.rebuildAt (0);
    float x[] { 4.15f, -4.15f, 4.3f, 4.7f, -9.0f, 0.5f };
    const auto input = std::vector<float> (std::begin (x), std::end (x));
    clipper.process (x, 6);
    for (size_t i = 0; i < input.size(); ++i)
        EXPECT_FLOAT_EQ (x[i], (float) OpampLimiter::limit ((double) input[i])) << input[i];
    EXPECT_EQ (x[0], 4.15f);
    EXPECT_LT (x[2], 4.3f);
    EXPECT_FLOAT_EQ (x[3], 4.4f);
}

// The two Trans clippers play the one curve the first read; a refused
// curve leaves both without one.
TEST (TransBlimpoFuzzStages, TheTransClippersShareOneLoadedCurve)
{
    TransFuzzRow::Chain chain;
    ASSERT_TRUE (TransFuzzRow::loadCurves (chain, library));
    const auto& first = std::get<1> (chain.objects);
    const auto& second = std::get<2> (chain.objects);
    EXPECT_TRUE (first.loadedCurve().isLoaded());
    EXPECT_FALSE (second.loadedCurve().isLoaded()) << "no second copy";

    // Both sound alike on the same input.
    TransFuzzRow::Chain both;
    ASSERT_TRUE (TransFuzzRow::loadCurves (both, library));
    auto& a = std::get<1> (both.objects);
    auto& b = std::get<2> (both.objects);
    for (auto* c : { &a, &b })
    {
        c->setSampleRate (48000.0f);
        c->resetCoeffs();
        c->rebuildAt (1);
    }
    auto x = noise (2048, 5, 0.1f), y = x;
    a.process (x.data(), (int) x.size());
    b.process (y.data(), (int) y.size());
    EXPECT_EQ (x, y);

    TransFuzzRow::Chain refused;
    EXPECT_FALSE (TransFuzzRow::loadCurves (refused, curveFixtures ("fuzz").without ("missing", "TFZD1.dat")));
}
} // namespace trans_blimpo_fuzz_stages_test
