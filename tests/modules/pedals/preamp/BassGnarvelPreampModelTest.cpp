#include "../PedalFrameChecks.h"

#include "modules/pedals/preamp/bass_gnarvel/ModuleFxBassGnarvelPreampModel.h"
#include "support/AudioTaperOracle.h"
#include "support/dsp/FilterFamilies.h"

#include <gtest/gtest.h>

#include <complex>

using namespace pedal_test;
namespace G = GnarvelPreampParameters;

namespace
{
const CurveFixtures fixtures = curveFixtures ("preamp");
const juce::File identity = fixtures.identity();

std::unique_ptr<ModuleFxBassGnarvelPreampModel> make (const juce::File& folder)
{
    return std::make_unique<ModuleFxBassGnarvelPreampModel> (folder);
}

GnarvelPreampAllStages& stagesOf (PedalFrame& m)
{
    return static_cast<GnarvelPreamp&> (m).stages;
}

const PedalKind bassGnarvel {
    [] (const juce::File& folder) -> std::unique_ptr<PedalFrame> { return make (folder); },
    [] (PedalFrame& m) { return stagesOf (m).getActiveOversampling(); },
    "Bass Gnarvel Preamp",
    "Gain",
    fixtures,
    { "BGNT1.meta", "BGNT1.dat", "BGNT2.meta", "BGNT2.dat" },
    G::layout,
    // Gain 0 silences the circuit: the shared grid's first knob at 0 must not.
    { G::low, G::high, G::volume },
};

using cd = std::complex<double>;
} // namespace

TEST (BassGnarvelPreampModel, IdentityNamesAndDefaults)
{
    expectModelIdentity ({ 603, "Bass Gnarvel Preamp", "Tube driven crunchy bass-booster.", "Preamp" }, 9);
    auto m = make (identity);
    expectNamesAndDefaults (*m, { "OnBypass", "InputVolume", "Gain", "Low", "Mid", "High", "Volume", "DryWet", "Oversampling" },
                            { 1.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 0.0f });
    EXPECT_EQ (m->getDefaultParameter (-1), 0.0f);
    EXPECT_TRUE (m->areTablesLoaded());
    EXPECT_TRUE (make (library)->areTablesLoaded());
    EXPECT_EQ (m->oversamplingOf (0.5f), 2) << "1.5: the even neighbour";
}

// "MODULESTATE" as one table: what each text reads as and is written back as;
// every other parameter keeps its default.
TEST (BassGnarvelPreampModel, StateAsOneTable)
{
    EXPECT_EQ (stateTexts (*make (identity)->getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "InputVolume=0.50000:number", "Gain=0.50000:number",
                                            "Low=0.50000:number", "Mid=0.50000:number", "High=0.50000:number",
                                            "Volume=0.50000:number", "DryWet=1.00000:number", "Oversampling=0:number" }));
    expectStateTable (
        [] { return make (identity); },
        { { "Oversampling", "2", G::oversampling, 2.0f / 3.0f, "2" },
          { "Oversampling", "30", G::oversampling, 1.0f, "3" },
          { "Oversampling", "nan", G::oversampling, 0.0f, "0" },
          { "OnBypass", "false", G::onBypass, 0.0f, "false" },
          { "OnBypass", "1", G::onBypass, 0.0f, "false" },
          { "Mid", "0.25", G::mid, 0.25f, "0.25000" },
          { "Low", "-1", G::low, 0.0f, "0.00000" },
          { "High", "3", G::high, 1.0f, "1.00000" },
          { "Volume", "inf", G::volume, 0.5f, "0.50000" },
          { "Gain", "nan", G::gain, 0.5f, "0.50000" },
          { "DryWet", "0.3", G::dryWet, 0.3f, "0.30000" },
          { "Tone", "0.9", -1, 0.0f, "" },
          { "mid", "0.9", -1, 0.0f, "" } },
        { 0.0f, 0.3f, 0.12345f, 0.99999f, 0.25f, 0.6f, 0.7f, 0.2f, 2.0f / 3.0f });
}

// On the identity tubes the chain is linear: a small tone sees the first
// stage, both low-passes, the Gain pot, the tone network times the Volume
// factor and x 0.144, each through the exact bilinear relation at the host
// rate (x1).
TEST (BassGnarvelPreampModel, ASmallToneSeesTheStagesOnTheIdentityTubes)
{
    struct Case
    {
        float gain, low, mid, high, volume;
        double fs, hz;
    };
    const Case cases[] { { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 44100.0, 100.0 }, { 1.0f, 0.0f, 1.0f, 0.2f, 1.0f, 48000.0, 500.0 },
                         { 0.8f, 1.0f, 0.3f, 1.0f, 0.7f, 96000.0, 3000.0 }, { 0.3f, 0.6f, 0.0f, 0.0f, 0.9f, 44100.0, 40.0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.gain << " " << c.low << " " << c.mid << " " << c.high << " " << c.volume
                                         << " at " << c.fs << ", " << c.hz << " Hz");
        auto m = make (identity);
        const std::pair<int, float> knobs[] { { G::gain, c.gain }, { G::low, c.low }, { G::mid, c.mid },
                                              { G::high, c.high }, { G::volume, c.volume } };
        for (auto [index, value] : knobs)
            m->setParameter (index, value);
        prepare (*m, (float) c.fs, 64);
        auto l = sine ((int) (1.5 * c.fs), c.hz, c.fs, 0.05), r = l;
        run (*m, l, r, 64);

        const cd s { 0.0, 2.0 * c.fs * std::tan (M_PI * c.hz / c.fs) };
        const double a = (double) TaperOracle::audio (c.gain), rc = 1.0e6 * (double) 1.0e-8f;
        double den[4], num[4];
        GnarvelPreampToneVolumeStage::network (c.low, c.mid, c.high, den, num);
        const cd tone = evaluate ({ num, num + 4 }, s) / evaluate ({ den, den + 4 }, s);
        const cd expected = 0.05 * (0.01 * s / (1.0 + 0.01068 * s)) * onePoleResponse (13270.0, c.hz, c.fs)
                            * (a * rc * s / (1.0 + rc * s)) * onePoleResponse (12300.0, c.hz, c.fs) * tone
                            * (double) TaperOracle::audio (c.volume) * 0.144;
        const cd got = componentAt (l, (size_t) (0.5 * c.fs), c.hz, c.fs);
        EXPECT_NEAR (20.0 * std::log10 (std::abs (got) / std::abs (expected)), 0.0, 0.02);
        EXPECT_NEAR (std::arg (got / expected), 0.0, 0.005);
        EXPECT_EQ (r, l);
    }
}

// Gain 0: nothing reaches the second tube; once the filters have settled the
// pedal is silent, and DryWet below 1 still passes its dry share.
TEST (BassGnarvelPreampModel, GainZeroFallsSilentAfterSettling)
{
    for (float dryWet : { 1.0f, 0.6f })
    {
        auto m = make (library);
        m->setParameter (G::gain, 0.0f);
        m->setParameter (G::dryWet, dryWet);
        prepare (*m, 48000.0f, 128);
        auto l = sine (48000, 200.0, 48000.0, 0.5), r = l;
        run (*m, l, r, 128);
        const size_t from = 24000;
        if (dryWet == 1.0f)
            EXPECT_LT (peak (l, from), 1e-6f);
        else
            EXPECT_NEAR (peak (l, from), (1.0f - dryWet) * 0.5f, 0.01f) << "the dry share";
    }
}

// The second generation's frame as this kind runs it: a warm-up of 15435
// zero pairs at 44.1 kHz, and a bypass fade reversed half-way that turns back
// from the gains it reached.
TEST (BassGnarvelPreampModel, WarmUpLengthAndAReversedBypassFade)
{
    auto m = make (library);
    prepare (*m, 44100.0f, 64);
    EXPECT_EQ (m->lengths().warmUp, 15435);
    EXPECT_EQ (m->lengths().bypassFade, 198);
    set (*m, G::onBypass, 0.0f);
    for (int i = 0; i < 99; ++i)
    {
        float l = 0.1f, r = 0.1f;
        m->processBlock (&l, &r, 1);
    }
    const double reached = m->getWetGain();
    EXPECT_NEAR (reached, 0.5, 0.01);
    set (*m, G::onBypass, 1.0f);
    EXPECT_TRUE (lengthOrOneMore (samplesUntilState (*m, ModuleFrame::on), 99));
}

// A knob change ramps the stage's coefficients from the next block start
// over the band length at the oversampled rate (4096 sub-samples at 88.2
// kHz: 2048 host samples at x2); a warm-up starts none.
TEST (BassGnarvelPreampModel, AKnobRampStartsAtTheNextBlockAndLastsTheBandLength)
{
    auto m = make (identity);
    m->setParameter (G::oversampling, 1.0f / 3.0f);
    prepare (*m, 44100.0f, 64);
    const auto gainStage = rampView (stagesOf (*m).getGainStage());
    const auto before = gainStage.current();
    set (*m, G::gain, 1.0f);
    m->serviceRequests();
    EXPECT_EQ (gainStage.current(), before) << "nothing moves before the next block";

    std::vector<float> l (64, 0.0f), r = l;
    m->processBlock (l.data(), r.data(), 64);
    const auto target = gainStage.target();
    EXPECT_NE (gainStage.current(), target) << "under way after one block";
    EXPECT_NE (gainStage.current(), before);
    // 64 of 2048 host samples: a thirty-second of the way.
    EXPECT_NEAR ((gainStage.current()[1] - before[1]) / (target[1] - before[1]), 1.0 / 32.0, 1e-3);
    for (int b = 1; b < 32; ++b)
        m->processBlock (l.data(), r.data(), 64);
    EXPECT_NEAR (gainStage.current()[1], target[1], 1e-12 * std::abs (target[1]));

    // A warm-up (after a clear from outside, behind the hold the clear takes)
    // leaves an armed ramp unstarted.
    set (*m, G::gain, 0.2f);
    m->serviceRequests();
    const auto armedFrom = gainStage.current();
    m->resetBufferASync();
    // A silent block, then the service warms up.
    m->processBlock (l.data(), r.data(), 64);
    m->serviceRequests();
    EXPECT_FALSE (m->hasPendingWork()) << "warmed up";
    EXPECT_EQ (gainStage.current(), armedFrom);
    EXPECT_NE (gainStage.target(), armedFrom);
}

// Hot input at the top of every knob, at every power: clean samples.
TEST (BassGnarvelPreampModel, CleanWhenDrivenHardAtEveryPower)
{
    // x 0.144 of the second tube's largest swing (twice some 200), through a
    // network that passes at most 1.
    expectCleanWhenDrivenHard (bassGnarvel, { G::inputVolume, G::gain, G::low, G::mid, G::high, G::volume }, 64.0f);
}

TEST (BassGnarvelPreampModel, BlocksPassUntouchedUntilTheFirstPreparation)
{
    expectUntouchedUntilPrepared (bassGnarvel);
}

TEST (BassGnarvelPreampModel, FadeLengthsByRate)
{
    expectFadeLengthsByRate (bassGnarvel);
}

TEST (BassGnarvelPreampModel, OversamplingChangeCycle)
{
    expectOversamplingChangeCycle (bassGnarvel);
}

TEST (BassGnarvelPreampModel, DryWetZeroIsTheAlignedInput)
{
    expectDryWetZeroIsTheAlignedInput (bassGnarvel);
}

TEST (BassGnarvelPreampModel, InputMeter)
{
    expectInputMeter (bassGnarvel);
}

// Each of the four files missing or malformed, in turn.
TEST (BassGnarvelPreampModel, InertWithoutItsTubeTables)
{
    expectInertWithoutItsCurves (bassGnarvel);
}

// The fitted tubes keep a few microvolts at rest, which the two coupling
// networks (neither passes DC) take down to a steady floor near -190 dBFS
// through their rounded coefficients: below -120 dBFS.
TEST (BassGnarvelPreampModel, CleanAndSilentOverTheGrid)
{
    expectCleanAndSilentOverTheGrid (bassGnarvel, 0.5f, 1e-6f);
}

TEST (BassGnarvelPreampModel, CleanWhileTheInputFadesAway)
{
    expectCleanWhileTheInputFadesAway (bassGnarvel);
}

TEST (BassGnarvelPreampModel, BitIdenticalAcrossBlockSizes)
{
    expectBitIdenticalAcrossBlockSizes (bassGnarvel);
}

TEST (BassGnarvelPreampModel, NoAllocationInProcess)
{
    expectNoAllocationInProcess (bassGnarvel);
}
