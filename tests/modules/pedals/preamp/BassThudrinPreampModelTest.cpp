// The Bass Thudrin Preamp as the floor runs it: identity, state, its knobs'
// routing, the warm-up frame's behaviour on this chain, an oversampling
// rebuild's coefficients, and its curve missing or refused.
#include "../PedalFrameChecks.h"
#include "../RefusedCurveFolders.h"

#include "modules/pedals/preamp/bass_thudrin/ModuleFxBassThudrinPreampModel.h"

#include <gtest/gtest.h>

// This directory's tests compile as one unit: names of its own.
namespace bass_thudrin_preamp_model_test {

using namespace pedal_test;
namespace G = PresenceStackPedalParameters;

namespace
{
const CurveFixtures fixtures = curveFixtures ("preamp");
const juce::File identity = fixtures.identity();

std::unique_ptr<ModuleFxBassThudrinPreampModel> make (const juce::File& folder)
{
    return std::make_unique<ModuleFxBassThudrinPreampModel> (folder);
}

ThudrinPreampAllStages& stagesOf (PedalFrame& m)
{
    return static_cast<ThudrinPreamp&> (m).stages;
}

const PedalKind bassThudrin {
    [] (const juce::File& folder) -> std::unique_ptr<PedalFrame> { return make (folder); },
    [] (PedalFrame& m) { return stagesOf (m).getActiveOversampling(); },
    "Bass Thudrin Preamp",
    "Gain",
    fixtures,
    { "THDD1Output.dat" },
    ToneStackPedalParameters::layout,
    { G::gain, G::presence, G::volume },
};

// Made at first use, kept for the program's run.
const std::vector<RefusedCurve>& refused()
{
    static const RefusedCubicCurves folders (identity, "THDD1Output.dat");
    return folders.all();
}
} // namespace

TEST (BassThudrinPreampModel, IdentityNamesAndDefaults)
{
    expectModelIdentity ({ 604, "Bass Thudrin Preamp", "Extended range tonal shaping bass-preamp.", "Preamp" }, 9);
    auto m = make (identity);
    expectNamesAndDefaults (*m, { "OnBypass", "InputVolume", "Gain", "Low", "High", "Presence", "Volume", "DryWet", "Oversampling" },
                            { 1.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 0.0f });
    EXPECT_EQ (m->getDefaultParameter (-1), 0.0f);
    EXPECT_TRUE (m->areTablesLoaded());
    EXPECT_TRUE (make (library)->areTablesLoaded());
    EXPECT_EQ (m->oversamplingOf (0.5f), 2) << "1.5: the even neighbour";
}

// Each value read alone, clamped or refused; the round trip.
TEST (BassThudrinPreampModel, StateAsOneTable)
{
    EXPECT_EQ (stateTexts (*make (identity)->getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "InputVolume=0.50000:number", "Gain=0.50000:number",
                                            "Low=0.50000:number", "High=0.50000:number", "Presence=0.50000:number",
                                            "Volume=0.50000:number", "DryWet=1.00000:number", "Oversampling=0:number" }));
    expectStateTable ([] { return make (identity); },
                      { { "Oversampling", "2", G::oversampling, 2.0f / 3.0f, "2" },
                        { "Oversampling", "nan", G::oversampling, 0.0f, "0" },
                        { "OnBypass", "false", G::onBypass, 0.0f, "false" },
                        { "Presence", "0.25", G::presence, 0.25f, "0.25000" },
                        { "Presence", "1.5", G::presence, 1.0f, "1.00000" },
                        { "Low", "-1", G::low, 0.0f, "0.00000" },
                        { "High", "0.8", G::high, 0.8f, "0.80000" },
                        { "Volume", "2", G::volume, 1.0f, "1.00000" },
                        { "Gain", "inf", G::gain, 0.5f, "0.50000" },
                        { "DryWet", "0.3", G::dryWet, 0.3f, "0.30000" },
                        { "Mid", "0.9", -1, 0.0f, "" } },
                      { 0.0f, 0.3f, 0.12345f, 0.99999f, 0.25f, 0.6f, 0.7f, 0.2f, 2.0f / 3.0f });
}

// Each knob reaches its own stages and only them: High and Low the tone
// stage, Presence its network, Gain both gain stages, Volume its network.
TEST (BassThudrinPreampModel, KnobsReachTheirStages)
{
    auto m = make (identity);
    prepare (*m, 48000.0f, 64);
    auto& c = stagesOf (*m);
    const auto targets = [&c] {
        return std::vector { rampView (c.getToneStage()).target(), rampView (c.getPresenceStage()).target(),
                             rampView (c.getGainStage()).target(), rampView (c.getPostGainStage1()).target(),
                             rampView (c.getVolumeStage()).target() };
    };
    struct Case
    {
        int parameter;
        std::vector<int> moved;
    };
    for (const auto& [parameter, moved] : { Case { G::low, { 0 } }, Case { G::high, { 0 } }, Case { G::presence, { 1 } },
                                            Case { G::gain, { 2, 3 } }, Case { G::volume, { 4 } } })
    {
        SCOPED_TRACE (m->getParameterName (parameter));
        const auto before = targets();
        m->setParameter (parameter, 0.9f);
        EXPECT_EQ (targets(), before) << "stored only";
        m->calcParameter (parameter);
        auto l = silence (64), r = silence (64);
        m->processBlock (l.data(), r.data(), 64);
        const auto after = targets();
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ (after[(size_t) k] != before[(size_t) k], std::count (moved.begin(), moved.end(), k) == 1) << k;
    }
}

// An oversampling change: once rebuilt, the ramped stages play their set for
// the new rate at once (no ramp from the old rate's set).
TEST (BassThudrinPreampModel, ARebuildInstallsTheNewRatesSetsAtOnce)
{
    auto m = make (identity);
    m->setParameter (G::low, 0.2f);
    m->setParameter (G::high, 0.9f);
    prepare (*m, 44100.0f, 64);
    m->setParameter (G::oversampling, 2.0f / 3.0f);
    m->calcParameter (G::oversampling);
    auto& c = stagesOf (*m);
    // The fade out (0.25 s), the rebuild and warm-up, then a block heard.
    for (int k = 0; k < 1000 && (k < 2 || m->hasPendingWork() || c.getActiveOversampling() != 2); ++k)
    {
        auto l = silence (64), r = silence (64);
        m->processBlock (l.data(), r.data(), 64);
        m->serviceRequests();
    }
    auto l = silence (64), r = silence (64);
    m->processBlock (l.data(), r.data(), 64);
    ASSERT_EQ (c.getActiveOversampling(), 2);
    for (const auto& ramp : { rampView (c.getToneStage()).current(), rampView (c.getPresenceStage()).current(),
                              rampView (c.getVolumeStage()).current() })
        EXPECT_FALSE (ramp.empty());
    EXPECT_EQ (rampView (c.getToneStage()).current(), rampView (c.getToneStage()).target());
    EXPECT_EQ (rampView (c.getPresenceStage()).current(), rampView (c.getPresenceStage()).target());
    EXPECT_EQ (rampView (c.getGainStage()).current(), rampView (c.getGainStage()).target());
    EXPECT_EQ (rampView (c.getVolumeStage()).current(), rampView (c.getVolumeStage()).target());
    EXPECT_EQ (c.getToneStage().getSampleRate(), 176400.0f);
}

// The curve missing, or refused for each header fault or a short file: the
// input passes untouched and no warm-up runs the chain.
TEST (BassThudrinPreampModel, InertWithoutItsCurve)
{
    expectInertWithoutItsCurves (bassThudrin);
    for (const auto& r : refused())
    {
        SCOPED_TRACE (r.fault);
        auto m = make (r.folder);
        ASSERT_FALSE (m->areTablesLoaded());
        expectInertPassThrough (*m, { { G::gain, 0.9f }, { G::oversampling, 1.0f }, { G::presence, 0.1f } });
        m->resetBufferASync();
        m->serviceRequests();
        const auto untouched = std::make_unique<ThudrinPreampAllStages>();
        EXPECT_EQ (rampView (stagesOf (*m).getToneStage()).target(), rampView (untouched->getToneStage()).target())
            << "never rebuilt";
    }
}

TEST (BassThudrinPreampModel, CleanWhenDrivenHardAtEveryPower)
{
    expectCleanWhenDrivenHard (bassThudrin, { G::inputVolume, G::gain, G::low, G::high, G::presence, G::volume }, 4.0f);
}

TEST (BassThudrinPreampModel, BlocksPassUntouchedUntilTheFirstPreparation)
{
    expectUntouchedUntilPrepared (bassThudrin);
}

TEST (BassThudrinPreampModel, FadeLengthsByRate)
{
    expectFadeLengthsByRate (bassThudrin);
}

TEST (BassThudrinPreampModel, OversamplingChangeCycle)
{
    expectOversamplingChangeCycle (bassThudrin);
}

TEST (BassThudrinPreampModel, DryWetZeroIsTheAlignedInput)
{
    expectDryWetZeroIsTheAlignedInput (bassThudrin);
}

TEST (BassThudrinPreampModel, InputMeter)
{
    expectInputMeter (bassThudrin);
}

// Half a second after full-scale noise the two sub-hertz high-passes (the
// second gain stage's 0.66 Hz at low Gain, the output coupling's 0.7 Hz)
// still carry its tail, below -74 dBFS and falling: no floor. Silence from
// the start is exact zeros (the stages' test).
TEST (BassThudrinPreampModel, CleanAndSilentOverTheGrid)
{
    expectCleanAndSilentOverTheGrid (bassThudrin, 0.5f, 2e-4f);
}

TEST (BassThudrinPreampModel, CleanWhileTheInputFadesAway)
{
    expectCleanWhileTheInputFadesAway (bassThudrin);
}

TEST (BassThudrinPreampModel, BitIdenticalAcrossBlockSizes)
{
    expectBitIdenticalAcrossBlockSizes (bassThudrin);
}

TEST (BassThudrinPreampModel, NoAllocationInProcess)
{
    expectNoAllocationInProcess (bassThudrin);
}

} // namespace bass_thudrin_preamp_model_test
