// The Blues Delvane Overdrive as a module: its identity and state, the
// whole chain on linear curves against its stages and poles, the curve and
// corner each type takes and when, Level 0, the oversampling cap, the four
// files missing or refused, and the frame's checks.
#include "../PedalFrameChecks.h"
#include "BluesDelvaneForms.h"

#include "modules/pedals/overdrive/blues_delvane/ModuleFxBluesDelvaneOverdriveModel.h"

#include <gtest/gtest.h>

#include <complex>

// This directory's tests compile as one unit: names of its own.
namespace blues_delvane_model_test {

using namespace pedal_test;
using namespace blues_delvane_forms;
namespace W = WarmUpPedalParameters;
using cd = std::complex<double>;

namespace
{
const CurveFixtures fixtures = curveFixtures ("overdrive");
const juce::File identity = fixtures.identity();

std::unique_ptr<ModuleFxBluesDelvaneOverdriveModel> make (const juce::File& folder)
{
    return std::make_unique<ModuleFxBluesDelvaneOverdriveModel> (folder);
}

BluesDelvaneAllStages& stagesOf (PedalFrame& m)
{
    return static_cast<BluesDelvaneOverdrive&> (m).stages;
}

const PedalKind bluesDelvane {
    [] (const juce::File& folder) -> std::unique_ptr<PedalFrame> { return make (folder); },
    [] (PedalFrame& m) { return stagesOf (m).getActiveOversampling(); },
    "Blues Delvane Overdrive",
    "Gain",
    fixtures,
    { "BDODD1Output.dat", "BDODG1Output.dat", "BDODL1Output.dat", "BD2OPAMP.dat" },
    W::layout,
    // Level 0 silences the circuit: the shared grid's first knob at 0 must not.
    { W::gain, W::tone, W::level },
};

float typeValue (int type)
{
    return (float) type / 9.0f;
}

// (1 - q) / (1 - q z^-1), q = exp (-2 pi f / fs); the high-pass is 1 less it.
cd lowPassAt (double corner, double hz, double fs)
{
    const double q = std::exp (-2.0 * M_PI * (double) (float) corner / fs);
    return (1.0 - q) / (1.0 - q * std::polar (1.0, -2.0 * M_PI * hz / fs));
}
cd highPassAt (double corner, double hz, double fs)
{
    return 1.0 - lowPassAt (corner, hz, fs);
}

// The corner a one-pole installed, from its low-pass impulse: q = h[1] /
// h[0]. Its state is cleared before and after.
double cornerOf (OnePole& pole, double fs)
{
    pole.resetBuffer();
    double h0 = 1.0, h1 = 0.0;
    pole.processLP (h0);
    pole.processLP (h1);
    pole.resetBuffer();
    return -std::log (h1 / h0) * fs / (2.0 * M_PI);
}
} // namespace

TEST (BluesDelvaneModel, IdentityNamesAndDefaults)
{
    expectModelIdentity ({ 305, "Blues Delvane Overdrive", "The iconic overdrive of a transparent blues pedal.", "Overdrive" },
                         8);
    auto m = make (identity);
    expectNamesAndDefaults (*m, { "OnBypass", "InputVolume", "Type", "Gain", "Tone", "Level", "DryWet", "Oversampling" },
                            { 1.0f, 0.5f, 0.0f, 0.5f, 0.5f, 0.5f, 1.0f, 0.0f });
    EXPECT_TRUE (m->areTablesLoaded());
    EXPECT_TRUE (make (library)->areTablesLoaded());
}

// "Type" is stored as its variant: a stored 9.4 reads as variant 9, and the
// state writes it back as 9.
TEST (BluesDelvaneModel, TypeReadsAsItsVariant)
{
    struct Case
    {
        const char* text;
        int variant;
    };
    for (const auto& c : { Case { "9.4", 9 }, Case { "3", 3 }, Case { "6.6", 7 }, Case { "14", 9 }, Case { "-2", 0 } })
    {
        SCOPED_TRACE (c.text);
        auto m = make (identity);
        const auto doc = juce::parseXML (juce::String ("<MODULESTATE><Value property=\"Type\" type=\"number\">") + c.text
                                         + "</Value></MODULESTATE>");
        m->readPresetElement (doc->getFirstChildElement(), nullptr, false);
        EXPECT_EQ (W::variantOf (m->getParameter (W::type)), c.variant);
        EXPECT_EQ (stateTexts (*m->getModuleStateElement())[(size_t) W::type],
                   juce::String ("Type=") + juce::String (c.variant) + ":number");
        prepare (*m, 48000.0f, 64);
        EXPECT_EQ (stagesOf (*m).getLiveType(), c.variant);
    }
}

// On linear curves a small tone at x1 sees every stage and pole of its
// type: the input stage, pole 1, gain stage 1, the coupling network, pole 2,
// gain stage 2, x 8, tone and level, pole 3, the output network, poles 4 and
// 5 and the type's output factor, each stage through the exact bilinear
// relation at 48 kHz.
TEST (BluesDelvaneModel, TheChainOnLinearCurvesIsItsStagesAndPoles)
{
    const double fs = 48000.0;
    const double factors[] { 0.901571, 0.74131, 0.944061, 0.716143, 0.568853,
                             0.562341, 1.64059,  2.570396, 2.041738, 1.584893 };
    const double gain = 0.4, tone = 0.6, level = 0.7, amplitude = 0.002;
    for (int t = 0; t < 10; ++t)
        for (double hz : { 100.0, 1000.0, 5000.0 })
        {
            SCOPED_TRACE (testing::Message() << "type " << t << " at " << hz << " Hz");
            auto m = make (identity);
            m->setParameter (W::type, typeValue (t));
            m->setParameter (W::gain, (float) gain);
            m->setParameter (W::tone, (float) tone);
            m->setParameter (W::level, (float) level);
            prepare (*m, (float) fs, 128);
            auto l = sine ((int) (1.6 * fs), hz, fs, amplitude), r = l;
            run (*m, l, r, 128);
            const cd s { 0.0, 2.0 * fs * std::tan (M_PI * hz / fs) };
            const Polynomials input { { 1.0, 2.0502939999999996, 0.07057512 }, { 0.0, 0.0, 0.068607 } };
            const cd expected = amplitude * at (input, s) * highPassAt (7.2343, hz, fs)
                                * at (gainForm (firstGain (t), gainLaw (t, gain) * firstGain (t).pot), s)
                                * at (stackForm (toneStack (t)), s) * highPassAt (t == 1 ? 1.557 : 72.343, hz, fs)
                                * at (gainForm (secondGain (t), gainLaw (t, gain) * secondGain (t).pot), s) * 8.0
                                * at (toneLevelForm (toneLevel (t), tone, level), s) * highPassAt (7.2048, hz, fs)
                                * at (postForm (post (t)), s) * lowPassAt (20000.0, hz, fs)
                                * highPassAt (10.0, hz, fs) * factors[t];
            const cd got = componentAt (l, (size_t) (0.6 * fs), hz, fs);
            EXPECT_NEAR (20.0 * std::log10 (std::abs (got) / std::abs (expected)), 0.0, 0.01);
            EXPECT_NEAR (std::arg (got / expected), 0.0, 0.002);
            EXPECT_EQ (r, l);
        }
}

// Each type reads its diode curve: L for 6, G for 7, S for the others. The
// chain on three distinct constant curves plays exactly as a chain whose
// three curves are all the one its type should read.
TEST (BluesDelvaneModel, EachTypeReadsItsDiodeCurve)
{
    const std::vector<float> s (5, 0.1f), g (5, 0.2f), lightEmitting (5, 0.3f), line { -64.0f, -32.0f, 0.0f, 32.0f, 64.0f };
    const auto build = [&] (BluesDelvaneAllStages& chain, const std::vector<float>& a, const std::vector<float>& b,
                            const std::vector<float>& c, int type) {
        chain.setDiodeStage1SMeta (-1.0f, 1.0f, 5);
        chain.setDiodeStage1STable (a.data());
        chain.setDiodeStage1GMeta (-1.0f, 1.0f, 5);
        chain.setDiodeStage1GTable (b.data());
        chain.setDiodeStage1LMeta (-1.0f, 1.0f, 5);
        chain.setDiodeStage1LTable (c.data());
        chain.setOpamp1Table (line.data(), 5, -64.0f, 64.0f);
        chain.setOpamp2Table (line.data(), 5, -64.0f, 64.0f);
        chain.setType (type);
        chain.setGain (0.5f);
        chain.setTone (0.5f);
        chain.setLevel (0.5f);
        chain.setSampleRate (44100.0f);
        chain.setLiveType (type);
        chain.resetCoeffs();
        chain.rebuildAt (0);
    };
    for (int t = 0; t < 10; ++t)
    {
        SCOPED_TRACE (t);
        const auto& expected = t == 6 ? lightEmitting : (t == 7 ? g : s);
        BluesDelvaneAllStages three, one;
        build (three, s, g, lightEmitting, t);
        build (one, expected, expected, expected, t);
        auto x = sine (512, 440.0, 44100.0, 0.3), y = x;
        three.process (x.data(), 512);
        one.process (y.data(), 512);
        EXPECT_EQ (x, y);
        EXPECT_GT (peak (x), 1e-3f) << "the curve's constant reaches the output";
    }
}

// A type change reaches the second corner at the next block start: type 1
// to 2 moves it from 1.557 to 72.343 Hz, and ramps the stages.
TEST (BluesDelvaneModel, TypeOneToTwoMovesTheSecondCornerAtTheNextBlock)
{
    auto m = make (identity);
    m->setParameter (W::type, typeValue (1));
    prepare (*m, 44100.0f, 64);
    auto& stages = stagesOf (*m);
    EXPECT_NEAR (cornerOf (stages.pole2, 44100.0), 1.557, 1e-3);
    set (*m, W::type, typeValue (2));
    m->serviceRequests();
    EXPECT_NEAR (cornerOf (stages.pole2, 44100.0), 1.557, 1e-3) << "not before the block";
    std::vector<float> l (64, 0.0f), r = l;
    m->processBlock (l.data(), r.data(), 64);
    EXPECT_NEAR (cornerOf (stages.pole2, 44100.0), 72.343, 1e-3);
    EXPECT_EQ (stages.getLiveType(), 2);
    // The other corners, through the design clamp at the host rate (x1).
    EXPECT_NEAR (cornerOf (stages.pole1, 44100.0), 7.2343, 1e-3);
    EXPECT_NEAR (cornerOf (stages.pole3, 44100.0), 7.2048, 1e-3);
    EXPECT_NEAR (cornerOf (stages.pole4, 44100.0), 19845.0, 0.05);
    EXPECT_NEAR (cornerOf (stages.pole5, 44100.0), 10.0, 1e-3);
}

// Level 0: the wet path is silent; DryWet below 1 still passes its share.
TEST (BluesDelvaneModel, LevelZeroSilencesTheWetPath)
{
    for (float dryWet : { 1.0f, 0.6f })
    {
        auto m = make (library);
        m->setParameter (W::level, 0.0f);
        m->setParameter (W::gain, 1.0f);
        m->setParameter (W::dryWet, dryWet);
        prepare (*m, 48000.0f, 128);
        auto l = sine (24000, 200.0, 48000.0, 0.5), r = l;
        run (*m, l, r, 128);
        if (dryWet == 1.0f)
            EXPECT_LT (peak (l, 4800), 1e-7f);
        else
            EXPECT_NEAR (peak (l, 4800), (1.0f - dryWet) * 0.5f, 0.01f) << "the dry share";
    }
}

// x8 at 44.1 kHz runs the chain at 352.8 kHz, its corners there; x8 asked
// at 96 kHz runs x4.
TEST (BluesDelvaneModel, OversamplingAndItsCap)
{
    for (auto [fs, power] : { std::pair { 44100.0f, 3 }, std::pair { 96000.0f, 2 } })
    {
        auto m = make (identity);
        m->setParameter (W::oversampling, 1.0f);
        prepare (*m, fs, 64);
        auto& stages = stagesOf (*m);
        EXPECT_EQ (stages.getActiveOversampling(), power) << fs;
        const double rate = (double) fs * (double) (1 << power);
        EXPECT_EQ ((double) stages.gainStage1.getSampleRate(), rate);
        EXPECT_NEAR (cornerOf (stages.pole4, rate), 20000.0, 0.05);
    }
}

TEST (BluesDelvaneModel, InertWithoutItsCurves)
{
    expectInertWithoutItsCurves (bluesDelvane);
}

TEST (BluesDelvaneModel, BlocksPassUntouchedUntilTheFirstPreparation)
{
    expectUntouchedUntilPrepared (bluesDelvane);
}

TEST (BluesDelvaneModel, FadeLengthsByRate)
{
    expectFadeLengthsByRate (bluesDelvane);
}

TEST (BluesDelvaneModel, OversamplingChangeCycle)
{
    expectOversamplingChangeCycle (bluesDelvane);
}

TEST (BluesDelvaneModel, DryWetZeroIsTheAlignedInput)
{
    expectDryWetZeroIsTheAlignedInput (bluesDelvane);
}

TEST (BluesDelvaneModel, InputMeter)
{
    expectInputMeter (bluesDelvane);
}

// The input coupling's slow pole (2 s) lets a burst die away only slowly
// through both gain stages and x 8: after 0.4 s it is below -120 dBFS.
TEST (BluesDelvaneModel, CleanAndSilentOverTheGrid)
{
    expectCleanAndSilentOverTheGrid (bluesDelvane, 0.4f, 1e-6f);
}

TEST (BluesDelvaneModel, CleanWhileTheInputFadesAway)
{
    expectCleanWhileTheInputFadesAway (bluesDelvane);
}

TEST (BluesDelvaneModel, BitIdenticalAcrossBlockSizes)
{
    expectBitIdenticalAcrossBlockSizes (bluesDelvane);
}

TEST (BluesDelvaneModel, NoAllocationInProcess)
{
    expectNoAllocationInProcess (bluesDelvane);
}
} // namespace blues_delvane_model_test
