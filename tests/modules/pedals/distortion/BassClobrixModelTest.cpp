// The Bass Clobrix Distortion as the floor runs it: identity, state, the
// warm-up frame's behaviour on this chain (its 4.7 bias settled before the
// chain is heard, also after a clear from outside), and its curves missing
// or refused.
#include "../PedalFrameChecks.h"

#include "modules/pedals/distortion/bassclobrix/ModuleFxBassClobrixDistortionModel.h"

#include <gtest/gtest.h>

// This directory's tests compile as one unit: names of its own.
namespace bass_clobrix_model_test {

using namespace pedal_test;
namespace G = ToneStackPedalParameters;

namespace
{
const CurveFixtures fixtures = curveFixtures ("bassclobrix");
const juce::File identity = fixtures.identity();

std::unique_ptr<ModuleFxBassClobrixDistortionModel> make (const juce::File& folder)
{
    return std::make_unique<ModuleFxBassClobrixDistortionModel> (folder);
}

const PedalKind bassClobrix {
    [] (const juce::File& folder) -> std::unique_ptr<PedalFrame> { return make (folder); },
    [] (PedalFrame& m) { return static_cast<BassClobrixDistortion&> (m).stages.getActiveOversampling(); },
    "Bass Clobrix Distortion",
    "Gain",
    fixtures,
    { "CXDD1Output.dat", "CXDT1Output.dat" },
    G::layout,
    // Gain 0 silences the circuit: the shared grid's first knob at 0 must not.
    { G::low, G::high, G::volume },
};

// Silent blocks, each followed by the service's work, until nothing waits;
// the largest sample of all of them.
float silentUntilSettled (ModuleFrame& m, int block = 64)
{
    float largest = 0.0f;
    for (int k = 0; k < 100 && (k < 2 || m.hasPendingWork()); ++k)
    {
        auto l = silence (block), r = silence (block);
        m.processBlock (l.data(), r.data(), block);
        largest = std::max ({ largest, peak (l), peak (r) });
        m.serviceRequests();
    }
    EXPECT_FALSE (m.hasPendingWork());
    return largest;
}
} // namespace

TEST (BassClobrixModel, IdentityNamesAndDefaults)
{
    expectModelIdentity ({ 406, "Bass Clobrix Distortion", "Chunky, meaty, and heavy bass-distortion.", "Distortion" }, 9);
    auto m = make (identity);
    expectNamesAndDefaults (*m, { "OnBypass", "InputVolume", "Gain", "Low", "Mid", "High", "Volume", "DryWet", "Oversampling" },
                            { 1.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 0.0f });
    EXPECT_STREQ (m->getParameterName (-1), "");
    EXPECT_EQ (m->getDefaultParameter (G::count), 0.0f);
    EXPECT_TRUE (m->areTablesLoaded());
    EXPECT_TRUE (make (library)->areTablesLoaded());
    EXPECT_EQ (m->oversamplingOf (0.5f), 2) << "1.5: the even neighbour";
    EXPECT_EQ (m->oversamplingOf (1.0f / 3.0f), 1);
}

// Nine values by default; a state of the three-channel distortion sets only
// the names both have (not its ChannelType and Level, nor Volume from them).
TEST (BassClobrixModel, StateByDefaultAndFromTheThreeChannelDistortion)
{
    EXPECT_EQ (stateTexts (*make (identity)->getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "InputVolume=0.50000:number", "Gain=0.50000:number",
                                            "Low=0.50000:number", "Mid=0.50000:number", "High=0.50000:number",
                                            "Volume=0.50000:number", "DryWet=1.00000:number", "Oversampling=0:number" }));

    const auto doc = juce::parseXML (
        "<MODULESTATE><Value property=\"OnBypass\" type=\"boolean\">false</Value>"
        "<Value property=\"InputVolume\" type=\"number\">0.7</Value>"
        "<Value property=\"ChannelType\" type=\"number\">2</Value>"
        "<Value property=\"Gain\" type=\"number\">0.1</Value><Value property=\"Low\" type=\"number\">0.2</Value>"
        "<Value property=\"Mid\" type=\"number\">0.3</Value><Value property=\"High\" type=\"number\">0.4</Value>"
        "<Value property=\"Level\" type=\"number\">0.9</Value><Value property=\"DryWet\" type=\"number\">0.6</Value>"
        "<Value property=\"Oversampling\" type=\"number\">3</Value></MODULESTATE>");
    auto m = make (identity);
    m->readPresetElement (doc->getFirstChildElement(), nullptr, false);
    const float expected[] { 0.0f, 0.7f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 1.0f };
    for (int i = 0; i < G::count; ++i)
        EXPECT_FLOAT_EQ (m->getParameter (i), expected[i]) << i;
}

// Each value read alone, clamped or refused; the round trip.
TEST (BassClobrixModel, StateAsOneTable)
{
    expectStateTable ([] { return make (identity); },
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
                        { "Level", "0.9", -1, 0.0f, "" },
                        { "volume", "0.9", -1, 0.0f, "" } },
                      { 0.0f, 0.3f, 0.12345f, 0.99999f, 0.25f, 0.6f, 0.7f, 0.2f, 2.0f / 3.0f });
}

// Silence in, once warmed up: below -120 dBFS at the defaults and at every
// tone knob end, on the generated curves and on the identity curves (which
// hand the whole 4.7 bias to the coupling stages behind the transistor).
TEST (BassClobrixModel, SilentOnceWarmedUpAtTheToneKnobEnds)
{
    std::vector<std::vector<std::pair<int, float>>> settings { {} };
    for (int knob : { G::low, G::mid, G::high })
        for (float end : { 0.0f, 1.0f })
            settings.push_back ({ { knob, end } });
    settings.push_back ({ { G::low, 1.0f }, { G::mid, 1.0f }, { G::high, 1.0f }, { G::volume, 1.0f } });
    for (const auto& folder : { library, identity })
        for (const auto& knobs : settings)
        {
            SCOPED_TRACE (folder.getFileName() + (knobs.empty() ? " defaults" : " knob " + juce::String (knobs[0].first)));
            auto m = make (folder);
            for (auto [index, value] : knobs)
                m->setParameter (index, value);
            prepare (*m, 48000.0f, 256);
            auto l = silence (4800), r = silence (4800);
            run (*m, l, r, 256);
            EXPECT_LT (std::max (peak (l), peak (r)), 1e-6f);
        }
}

// A container's clear (its fade-out) stops the filters where silence left
// them; the bias then steps into the coupling stages again. The module holds
// itself silent until the warm-up has run: every block heard after it stays
// below -120 dBFS, also at x8.
TEST (BassClobrixModel, AClearFromOutsideIsWarmedUpBeforeTheChainIsHeard)
{
    for (int power : { 0, 3 })
    {
        SCOPED_TRACE (power);
        auto m = make (identity);
        m->setParameter (G::low, 1.0f);
        m->setParameter (G::mid, 1.0f);
        m->setParameter (G::high, 1.0f);
        m->setParameter (G::oversampling, (float) power / 3.0f);
        prepare (*m, 44100.0f, 64);
        EXPECT_LT (silentUntilSettled (*m), 1e-6f);
        m->resetBufferASync();
        EXPECT_LT (silentUntilSettled (*m), 1e-6f);
        auto l = silence (8820), r = silence (8820);
        run (*m, l, r, 64);
        EXPECT_LT (std::max (peak (l), peak (r)), 1e-6f) << "after the warm-up";
    }
}

// Gain 0 or Volume 0: nothing reaches the output once the filters have
// settled.
TEST (BassClobrixModel, GainOrVolumeZeroFallsSilent)
{
    for (int knob : { G::gain, G::volume })
    {
        SCOPED_TRACE (knob);
        auto m = make (library);
        m->setParameter (knob, 0.0f);
        prepare (*m, 48000.0f, 128);
        auto l = sine (48000, 80.0, 48000.0, 0.5), r = l;
        run (*m, l, r, 128);
        EXPECT_LT (peak (l, 24000), 1e-6f);
    }
}

// Hot input at the top of every knob, at every power: clean and bounded.
TEST (BassClobrixModel, CleanWhenDrivenHardAtEveryPower)
{
    expectCleanWhenDrivenHard (bassClobrix, { G::inputVolume, G::gain, G::low, G::mid, G::high, G::volume }, 4.0f);
}

TEST (BassClobrixModel, BlocksPassUntouchedUntilTheFirstPreparation)
{
    expectUntouchedUntilPrepared (bassClobrix);
}

TEST (BassClobrixModel, FadeLengthsByRate)
{
    expectFadeLengthsByRate (bassClobrix);
}

TEST (BassClobrixModel, OversamplingChangeCycle)
{
    expectOversamplingChangeCycle (bassClobrix);
}

TEST (BassClobrixModel, DryWetZeroIsTheAlignedInput)
{
    expectDryWetZeroIsTheAlignedInput (bassClobrix);
}

TEST (BassClobrixModel, InputMeter)
{
    expectInputMeter (bassClobrix);
}

// Either curve missing or malformed.
TEST (BassClobrixModel, InertWithoutItsCurves)
{
    expectInertWithoutItsCurves (bassClobrix);
}

// The generated transistor curve is 0 at the bias, so silence leaves
// nothing behind the coupling stages but their rounding.
TEST (BassClobrixModel, CleanAndSilentOverTheGrid)
{
    expectCleanAndSilentOverTheGrid (bassClobrix, 0.5f, 1e-6f);
}

TEST (BassClobrixModel, CleanWhileTheInputFadesAway)
{
    expectCleanWhileTheInputFadesAway (bassClobrix);
}

TEST (BassClobrixModel, BitIdenticalAcrossBlockSizes)
{
    expectBitIdenticalAcrossBlockSizes (bassClobrix);
}

TEST (BassClobrixModel, NoAllocationInProcess)
{
    expectNoAllocationInProcess (bassClobrix);
}

} // namespace bass_clobrix_model_test
