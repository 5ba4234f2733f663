/*
 * Runs one set of parameterized tests over two distortion modules, Metal and Pro, each described
 * by a row of a table. A row holds the shared PedalKind, the expected level factor, a way to build
 * a reference cascade, and a way to read the module's current level gain. The module tests build a
 * module on the identity curve, set its knobs, prepare it and feed it blocks, then compare the
 * output with the cascade or with fixed figures. The remaining tests hand the row's kind to shared
 * pedal checks.
 */
#include "../PedalFrameChecks.h"

#include "dsp/nonlinear/OpampLimiter.h"
#include "modules/pedals/distortion/metal/ModuleFxMetalDistortionModel.h"
#include "modules/pedals/distortion/pro/ModuleFxProDistortionModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

namespace metal_pro_distortion_models_test {

using namespace pedal_test;
namespace DP = DistortionParameters;

namespace
{
// Has to stay above rows: objects in one source file are constructed from top to bottom, and rows
// reads fixtures while it is being built.
const CurveFixtures fixtures = curveFixtures ("distortion");
const juce::File identity = fixtures.identity();

// The cast is unchecked, so m must really be a Metal module. The table keeps this true by pairing
// each accessor with the factory in the same row.
MetalDistortionRow::Chain& metalChain (PedalFrame& m)
{
    return static_cast<MetalDistortion2&> (m).chain;
}
ProDistortionRow::Chain& proChain (PedalFrame& m)
{
    return static_cast<ProDistortion2&> (m).chain;
}

// The chain as the test builds it from the stage classes: gain stage, the
// identity curve (the limited sample), the tone stage, the level stage, the
// output coupling.
struct Cascade
{
    // Rows hand out a unique_ptr to Cascade, so deleting through the base needs a virtual
    // destructor.
    virtual ~Cascade() = default;
    virtual void process (float* x, int n) = 0;
    // Samples the limiter bent.
    int limited = 0;
};

// The setters are template arguments because the two kinds name them differently: the tone knob
// goes to setTone on Metal and to setFilter on Pro.
template <class Gain, class Tone, void (Gain::*setGain) (float), void (Tone::*setTone) (float)>
struct StageCascade final : Cascade
{
    Gain gain;
    Tone tone;
    PedalVolumeStage level;
    DistortionOutputCouplingStage coupling;

    StageCascade (float fs, float distortion, float toneKnob, float levelGain)
    {
        for (DspBase* stage : { (DspBase*) &gain, (DspBase*) &tone, (DspBase*) &level, (DspBase*) &coupling })
        {
            // The rate goes in before the calc calls below, since the coefficients depend on it.
            stage->setSampleRate (fs);
            stage->reset();
        }
        (gain.*setGain) (distortion);
        gain.calc();
        (tone.*setTone) (toneKnob);
        tone.calc();
        // The comparison with the module starts at its first sample, so this stage's ramp must
        // match the module's own from the start.
        level.setTarget (levelGain);
        coupling.calc();
    }

    void process (float* x, int n) override
    {
        gain.process (x, n);
        for (int i = 0; i < n; ++i)
        {
            // Counted before the next line overwrites the sample with its limited value. The count
            // adds up over successive blocks.
            limited += std::abs ((double) x[i]) > OpampLimiter::kneeStart ? 1 : 0;
            x[i] = (float) OpampLimiter::limit ((double) x[i]);
        }
        tone.process (x, n);
        level.process (x, n);
        coupling.process (x, n);
    }
};

struct DistortionRow
{
    int id;
    const char* testName;
    const char* description;
    PedalKind kind;
    // Repeated as a literal in the row's cascade lambda, which captures nothing and cannot read
    // this field. Change both together.
    float levelFactor;
    std::unique_ptr<Cascade> (*cascade) (float fs, float distortion, float tone, float level);
    float (*levelGain) (PedalFrame&);
};

const DistortionRow rows[] {
    { 403, "Metal", "Dark and thick, the solid metal gear.",
      { [] (const juce::File& folder) -> std::unique_ptr<PedalFrame> { return std::make_unique<ModuleFxMetalDistortionModel> (folder); },
        [] (PedalFrame& m) { return std::get<MetalDiodeStageOS> (metalChain (m).objects).getActiveOversampling(); },
        "Metal Distortion", "Distortion", fixtures, { "MDSD1Output.dat" } },
      -0.3f,
      [] (float fs, float d, float t, float l) -> std::unique_ptr<Cascade> {
          // The level knob arrives already scaled: l = 0.5 gives a target of -0.15, and the sign
          // supplies the second inversion.
          return std::make_unique<StageCascade<MetalGainStage, MetalToneStage, &MetalGainStage::setGain, &MetalToneStage::setTone>> (
              fs, d, t, l * -0.3f);
      },
      [] (PedalFrame& m) { return std::get<MetalVolumeStage> (metalChain (m).objects).getGain(); } },
    { 404, "Pro", "Fat and sharp edge for your tone.",
      { [] (const juce::File& folder) -> std::unique_ptr<PedalFrame> { return std::make_unique<ModuleFxProDistortionModel> (folder); },
        [] (PedalFrame& m) { return std::get<ProDistortionDiodeStageOS> (proChain (m).objects).getActiveOversampling(); },
        "Pro Distortion", "Distortion", fixtures, { "PDSD1Output.dat" } },
      0.55f,
      [] (float fs, float d, float t, float l) -> std::unique_ptr<Cascade> {
          return std::make_unique<StageCascade<ProDistortionGainStage, ProDistortionFilterStage, &ProDistortionGainStage::setGain,
                                               &ProDistortionFilterStage::setFilter>> (fs, d, t, l * 0.55f);
      },
      [] (PedalFrame& m) { return std::get<ProDistortionVolumeStage> (proChain (m).objects).getGain(); } },
};

struct DistortionModelTest : ::testing::TestWithParam<DistortionRow>
{
    const PedalKind& kind() const { return GetParam().kind; }
};

// GoogleTest finds this by argument-dependent lookup, so it must share a namespace with
// DistortionRow. Without it, a failure would print the row as raw bytes.
[[maybe_unused]] void PrintTo (const DistortionRow& row, std::ostream* out)
{
    *out << row.testName;
}

// The amplitude of the hz component of x[from..].
double amplitudeAt (const std::vector<float>& x, size_t from, double hz, double fs)
{
    return std::abs (componentAt (x, from, hz, fs));
}
} // namespace

TEST_P (DistortionModelTest, IdentityAndFactory)
{
    expectModelIdentity ({ GetParam().id, kind().displayName, GetParam().description, "Distortion" }, 7);
    auto m = kind().make (identity);
    const char* names[] { "OnBypass", "InputVolume", "Distortion", "Tone", "Level", "DryWet", "Oversampling" };
    const float defaults[] { 1.0f, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 0.0f };
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_STREQ (m->getParameterName (i), names[i]);
        EXPECT_EQ (m->getDefaultParameter (i), defaults[i]) << i;
    }
    EXPECT_STREQ (m->getParameterName (7), "");
    EXPECT_TRUE (m->areTablesLoaded());
    EXPECT_TRUE (kind().make (library)->areTablesLoaded());
}

// At x1 on the identity curve the module is the test's own cascade of its
// stage classes, each sample within one float step, over knobs and rates,
// loud enough that the limiter works.
TEST_P (DistortionModelTest, AtX1OnTheIdentityCurveItIsItsStagesInCascade)
{
    struct Case
    {
        float fs, distortion, tone, level;
    };
    for (const auto& c : { Case { 44100.0f, 0.0f, 0.0f, 1.0f }, Case { 44100.0f, 1.0f, 1.0f, 0.5f },
                           Case { 48000.0f, 0.5f, 0.5f, 0.7f }, Case { 96000.0f, 0.8f, 0.2f, 1.0f } })
    {
        SCOPED_TRACE (std::to_string (c.fs) + " " + std::to_string (c.distortion) + " " + std::to_string (c.tone));
        auto m = kind().make (identity);
        m->setParameter (DP::distortion, c.distortion);
        m->setParameter (DP::tone, c.tone);
        m->setParameter (DP::level, c.level);
        prepare (*m, c.fs, 64);
        const auto cascade = GetParam().cascade (c.fs, c.distortion, c.tone, c.level);
        auto l = noise (8192, 21, 0.2f), r = l;
        auto expected = l;
        run (*m, l, r, 64);
        // 8192 is 128 blocks of 64, so the last block ends exactly at the end of the buffer.
        // Another length would need a shorter final block.
        for (size_t start = 0; start < expected.size(); start += 64)
            cascade->process (expected.data() + start, 64);
        for (size_t i = 0; i < l.size(); ++i)
        {
            // The gap to the next larger float, so the tolerance scales with the sample: about
            // 6e-8 at 0.5, and practically exact equality at 0.
            const float tolerance = std::nextafter (std::abs (expected[i]), HUGE_VALF) - std::abs (expected[i]);
            ASSERT_LE (std::abs (l[i] - expected[i]), tolerance) << i;
        }
        EXPECT_EQ (r, l);
        // The case with Distortion 0 is left out of this check; the other three must drive the
        // limiter.
        if (c.distortion >= 0.5f)
        {
            EXPECT_GT (cascade->limited, 100) << "the limiter at work";
        }
    }
}

// Level 1 reaches Level x its factor after the 2048-sample ramp at 44.1 kHz,
// and a slow positive pulse leaves positive (the Metal inverts twice: its
// gain stage, then -0.3; its differentiating gain stage answers the pulse's
// rising half).
TEST_P (DistortionModelTest, LevelAndPolarity)
{
    auto m = kind().make (identity);
    m->setParameter (DP::level, 1.0f);
    prepare (*m, 44100.0f, 64);
    // Stopping one sample short and then taking the last one pins the ramp's length to exactly
    // 2048 samples.
    step (*m, 2047);
    EXPECT_NE (GetParam().levelGain (*m), GetParam().levelFactor);
    step (*m, 1);
    EXPECT_NEAR (GetParam().levelGain (*m), GetParam().levelFactor, 1e-5f);

    m = kind().make (identity);
    prepare (*m, 44100.0f, 64);
    std::vector<float> l (8820, 0.0f);
    // One raised-cosine period: 0 at i = 0, 0.001 at i = 2205, and back near 0 by 4410. The second
    // half of the buffer stays silent.
    for (size_t i = 0; i < 4410; ++i)
        l[i] = 0.001f * (float) (0.5 - 0.5 * std::cos (2.0 * M_PI * (double) i / 4410.0));
    auto r = l;
    run (*m, l, r, 64);
    size_t first = 0;
    const float top = peak (l);
    ASSERT_GT (top, 0.0f);
    // Skips the faint onset and tests the sign where the output first reaches a fifth of its peak.
    // The assertion above rules out a silent output, and the peak sample itself ends the loop.
    while (std::abs (l[first]) < 0.2f * top)
        ++first;
    EXPECT_GT (l[first], 0.0f) << "at " << first;
}

// An oversampling change while on ends at the level it left: every stage
// keeps its knob through the rebuild.
TEST_P (DistortionModelTest, AnOversamplingChangeEndsAtTheSameSteadyLevel)
{
    const double fs = 44100.0, hz = 3000.0;
    auto m = kind().make (identity);
    m->setParameter (DP::distortion, 0.9f);
    m->setParameter (DP::tone, 1.0f);
    m->setParameter (DP::level, 1.0f);
    prepare (*m, (float) fs, 64);
    // Skips the first 4410 samples as settling time. The 8820 left are 0.2 s, exactly 600 periods
    // of 3 kHz, so the measurement spans whole cycles.
    const auto measure = [&] {
        auto l = sine (13230, hz, fs, 1e-5), r = l;
        run (*m, l, r, 64);
        return amplitudeAt (l, 4410, hz, fs);
    };
    // The result is dropped: this run lets the start-up ramp finish before the level is recorded.
    measure();
    const double before = measure();
    set (*m, P::oversampling, 1.0f / 3.0f);
    // Alternates audio blocks with serviceRequests until no work is pending and the module is on
    // again. The cap of 400 blocks, about 0.58 s, keeps a change that never completes from hanging
    // the test.
    for (int k = 0; k < 400 && (m->hasPendingWork() || m->getProcessState() != ModuleFrame::on); ++k)
    {
        std::vector<float> l (64, 0.0f), r (64, 0.0f);
        m->processBlock (l.data(), r.data(), 64);
        m->serviceRequests();
    }
    ASSERT_EQ (kind().activePower (*m), 1);
    measure();
    const double after = measure();
    // Rules out a near-silent output, for which the ratio below would mean little.
    EXPECT_GT (before, 1e-4);
    // 0.1 dB allows a difference of about 1.2 percent in amplitude.
    EXPECT_NEAR (20.0 * std::log10 (after / before), 0.0, 0.1);
}

// From here down each test only passes the row's kind to a shared check, so Metal and Pro differ
// there only through what their PedalKind holds.
TEST_P (DistortionModelTest, BlocksPassUntouchedUntilTheFirstPreparation)
{
    expectUntouchedUntilPrepared (kind());
}

TEST_P (DistortionModelTest, FadeLengthsByRate)
{
    expectFadeLengthsByRate (kind());
}

TEST_P (DistortionModelTest, OversamplingChangeCycle)
{
    expectOversamplingChangeCycle (kind());
}

TEST_P (DistortionModelTest, DryWetZeroIsTheAlignedInput)
{
    expectDryWetZeroIsTheAlignedInput (kind());
}

TEST_P (DistortionModelTest, InputMeter)
{
    expectInputMeter (kind());
}

TEST_P (DistortionModelTest, ModuleState)
{
    expectModuleState (kind());
}

TEST_P (DistortionModelTest, AMissingOrBrokenCurveFileLeavesTheModuleInert)
{
    expectInertWithoutItsCurves (kind());
}

TEST_P (DistortionModelTest, StaysCleanAndFallsSilentOverTheParameterGrid)
{
    // The output coupling (22 ms) is the slowest pole.
    expectCleanAndSilentOverTheGrid (kind(), 0.6f);
}

TEST_P (DistortionModelTest, NothingSubnormalLeavesAsTheInputFadesAway)
{
    expectCleanWhileTheInputFadesAway (kind());
}

TEST_P (DistortionModelTest, OutputIsBitIdenticalAcrossBlockSizes)
{
    expectBitIdenticalAcrossBlockSizes (kind());
}

TEST_P (DistortionModelTest, ProcessAllocatesNothing)
{
    expectNoAllocationInProcess (kind());
}

// The row name becomes the test suffix, so it must be unique and free of spaces; displayName, with
// its space, would not do.
INSTANTIATE_TEST_SUITE_P (Kinds, DistortionModelTest, ::testing::ValuesIn (rows),
                          [] (const auto& row) { return std::string (row.param.testName); });

} // namespace metal_pro_distortion_models_test
