// The Mu Filter as the floor plays it: identity and rows, the type
// crossfade against engines played alone, a choice made during a
// crossfade, the on/off fade beside it, the state, and the frame's checks.
#include "../../FxTestSupport.h"

#include "modules/fx/filters/mu/ModuleFxMuFilterModel.h"
#include "plugin/floor/ModuleFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace mu_filter_test
{
using namespace fx_test;
namespace MF = MuFilterParameters;
using Model = ModuleFxMuFilterModel;

// The raw "kFilterType" of type k.
float typeValue (int k)
{
    return 0.5f * (float) k;
}

// A module of type k, knobs moved off their defaults, prepared at fs.
std::unique_ptr<Model> prepared (int type, float fs, int inputs, int block = 64)
{
    auto m = std::make_unique<Model>();
    m->setParameter (MF::filterType, typeValue (type));
    m->setParameter (MF::ofWah (WahParameters::pedalPos), 0.3f);
    m->setParameter (MF::ofWah (WahParameters::envAmount), 0.4f);
    m->setParameter (MF::ofWah (WahParameters::q), 0.7f);
    prepare (*m, fs, block, inputs);
    return m;
}

TEST (MuFilter, FactoryMakesItWithItsIdentityAndRows)
{
    expectModelIdentity ({ 1103, "Mu Filter", "Envelope variable filter with three modes: low pass, high pass, and band pass.",
                           "Filter" },
                         11);
    EXPECT_NE (dynamic_cast<Model*> (createNewModuleModel (1103).get()), nullptr);
    Model m;
    expectParameterRows (m, { { "OnBypass", 1.0f },
                              { "kFilterType", 0.0f },
                              { "SweepDownOn", 0.0f },
                              { "LinkOn", 0.0f },
                              { "PedalPos", 0.0f },
                              { "Range", 0.5f },
                              { "Q", 0.5f },
                              { "EnvAmount", 0.0f },
                              { "EnvAttack", 0.2f },
                              { "EnvRelease", 0.5f },
                              { "Level", 0.5f } });
}

TEST (MuFilter, CrossfadeLengthByRate)
{
    struct Case
    {
        float fs;
        int length;
    };
    for (const auto& c : { Case { 8000.0f, 1024 }, Case { 32000.0f, 1024 }, Case { 34049.0f, 1024 }, Case { 34050.0f, 2048 },
                           Case { 44100.0f, 2048 }, Case { 48000.0f, 2048 }, Case { 96000.0f, 4096 },
                           Case { 136000.0f, 8192 }, Case { 192000.0f, 8192 }, Case { 384000.0f, 8192 } })
        EXPECT_EQ (MF::crossfadeLength (c.fs), c.length) << c.fs;
}

// Low pass to band pass from a fresh module: both engines play the block,
// the mix steps by 1 / length per sample, the sample at an out-gain of 0
// is band pass alone, and from there on the module is the band-pass module.
TEST (MuFilter, CrossfadeMixesTheTwoEnginesThenPlaysTheTargetAlone)
{
    for (float fs : { 32000.0f, 48000.0f })
        for (int inputs : { 1, 2 })
        {
            SCOPED_TRACE (::testing::Message() << fs << " Hz, " << inputs);
            const int length = MF::crossfadeLength (fs), n = length + 1500;
            auto switching = prepared (0, fs, inputs), lowpass = prepared (0, fs, inputs), bandpass = prepared (1, fs, inputs);
            set (*switching, MF::filterType, typeValue (1));
            const auto l = noise (n, 21), r = inputs == 2 ? noise (n, 22) : constant (n, 0.0f);
            auto sl = l, sr = r, ll = l, lr = r, bl = l, br = r;
            run (*switching, sl, sr, 64);
            run (*lowpass, ll, lr, 64);
            run (*bandpass, bl, br, 64);
            EXPECT_FALSE (switching->isCrossfading());
            EXPECT_EQ (switching->getRunningEngine(), 1);
            for (int i = 0; i < n; ++i)
            {
                const float in = i <= length ? (float) i / (float) length : 1.0f, out = 1.0f - in;
                ASSERT_FLOAT_EQ (sl[(size_t) i], out * ll[(size_t) i] + in * bl[(size_t) i]) << i;
                if (inputs == 2)
                {
                    ASSERT_FLOAT_EQ (sr[(size_t) i], out * lr[(size_t) i] + in * br[(size_t) i]) << i;
                }
            }
            EXPECT_NE (sl[(size_t) length / 2], bl[(size_t) length / 2]);
            EXPECT_EQ (std::vector<float> (sl.begin() + length, sl.end()), std::vector<float> (bl.begin() + length, bl.end()));
        }
}

// A choice made while a crossfade runs waits for its end, then fades from
// there; a choice of the running engine starts nothing.
TEST (MuFilter, ChoicesDuringACrossfadeWaitAndTheRunningOneStartsNothing)
{
    auto m = prepared (0, 48000.0f, 2);
    set (*m, MF::filterType, typeValue (0));
    block (*m, 64);
    EXPECT_FALSE (m->isCrossfading());

    set (*m, MF::filterType, typeValue (1));
    block (*m, 1024);
    ASSERT_TRUE (m->isCrossfading());
    EXPECT_FLOAT_EQ (m->getOutGain(), 1.0f - 1024.0f / 2048.0f);
    set (*m, MF::filterType, typeValue (0));
    set (*m, MF::filterType, typeValue (2));
    block (*m, 1024);
    EXPECT_EQ (m->getTargetEngine(), 1);
    EXPECT_FLOAT_EQ (m->getOutGain(), 0.0f);
    block (*m, 1);
    EXPECT_EQ (m->getRunningEngine(), 1);
    EXPECT_FALSE (m->isCrossfading());
    // The newest choice, at the next block start, from the full gains.
    block (*m, 1);
    EXPECT_TRUE (m->isCrossfading());
    EXPECT_EQ (m->getRunningEngine(), 1);
    EXPECT_EQ (m->getTargetEngine(), 2);
    EXPECT_FLOAT_EQ (m->getOutGain(), 1.0f - 1.0f / 2048.0f);
}

// The module switched off 512 samples into a crossfade: after its fade of
// (int) (fs x 0.0045) steps the input passes untouched, the crossfade having
// kept its own step all the while; on again, the crossfade goes on to its
// end.
TEST (MuFilter, OnOffFadeKeepsItsStepBesideACrossfade)
{
    const float fs = 48000.0f;
    const int fade = (int) (fs * 0.0045f), played = 512 + fade + 1;
    auto m = prepared (0, fs, 2, 1);
    set (*m, MF::filterType, typeValue (2));
    auto l = noise (512, 3), r = noise (512, 4);
    run (*m, l, r, 1);
    set (*m, MF::onBypass, 0.0f);
    l = noise (fade + 1, 5);
    r = noise (fade + 1, 6);
    run (*m, l, r, 1);
    EXPECT_FLOAT_EQ (m->getOutGain(), 1.0f - (float) played / 2048.0f);
    auto dl = noise (256, 7), dr = noise (256, 8);
    const auto il = dl, ir = dr;
    run (*m, dl, dr, 1);
    EXPECT_EQ (dl, il);
    EXPECT_EQ (dr, ir);
    set (*m, MF::onBypass, 1.0f);
    auto rest = noise (2048 - played, 9), restR = rest;
    run (*m, rest, restR, 1);
    EXPECT_TRUE (m->isCrossfading());
    block (*m, 1);
    EXPECT_FALSE (m->isCrossfading());
    EXPECT_EQ (m->getRunningEngine(), 2);
}

// Off clears all three engines: switched on again over silence the module
// stays silent, and the smoothed level rises from zero behind the fade-in.
TEST (MuFilter, SwitchingOffClearsEveryEngine)
{
    auto m = prepared (1, 44100.0f, 2, 256);
    EXPECT_EQ (peakWhenSwitchedOnAgainAfterAFadeOut (*m), 0.0f);
    auto quiet = prepared (2, 44100.0f, 1);
    EXPECT_TRUE (silentThroughAFadeOut (*quiet, 1, 4096));
}

TEST (MuFilter, DefaultStateInTheWrittenOrder)
{
    Model m;
    EXPECT_EQ (stateTexts (*m.getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "kFilterType=0:number", "PedalPos=0.00000:number",
                                            "Range=0.50000:number", "Q=0.50000:number", "Level=0.50000:number",
                                            "EnvAmount=0.00000:number", "EnvAttack=0.20000:number",
                                            "EnvRelease=0.50000:number", "SweepDownOn=false:boolean",
                                            "LinkOn=false:boolean" }));
}

// Raw values to the engine played: halves to the even choice.
TEST (MuFilter, RawTypeValuesToEngines)
{
    struct Case
    {
        float raw;
        int engine;
    };
    for (const auto& c : { Case { 0.0f, 0 }, Case { 0.25f, 0 }, Case { 0.26f, 1 }, Case { 0.5f, 1 }, Case { 0.74f, 1 },
                           Case { 0.75f, 2 }, Case { 1.0f, 2 } })
    {
        Model m;
        m.setParameter (MF::filterType, c.raw);
        prepare (m, 48000.0f, 64, 1);
        EXPECT_EQ (m.getRunningEngine(), c.engine) << c.raw;
        const auto texts = stateTexts (*m.getModuleStateElement());
        EXPECT_EQ (texts[1], "kFilterType=" + juce::String (c.engine) + ":number") << c.raw;
    }
}

TEST (MuFilter, StateReadingAsOneTable)
{
    const float keep = keepsDefault;
    expectStateValues<Model> ({
        { R"(<Value property="kFilterType" type="number">2</Value>)", MF::filterType, 1.0f },
        { R"(<Value property="kFilterType" type="number">1</Value>)", MF::filterType, 0.5f },
        { R"(<Value property="kFilterType" type="number">7</Value>)", MF::filterType, 1.0f },
        { R"(<Value property="kFilterType" type="number">nan</Value>)", MF::filterType, keep },
        { R"(<Value property="Level" type="number">0.25</Value>)", MF::ofWah (WahParameters::level), 0.25f },
        { R"(<Value property="LinkOn" type="boolean">true</Value>)", MF::ofWah (WahParameters::linkOn), 1.0f },
        { R"(<Value property="SweepDownOn" type="boolean">yes</Value>)", MF::ofWah (WahParameters::sweepDownOn), 0.0f },
        { R"(<Value property="Q" type="number">-3</Value>)", MF::ofWah (WahParameters::q), 0.0f },
        { R"(<Value property="Nothing" type="number">0.3</Value>)", MF::ofWah (WahParameters::range), keep },
    });

    Model m;
    const auto parsed = SafeXml::parse (R"(<MODULESTATE><Value property="kFilterType" type="number">2</Value></MODULESTATE>)",
                                        SafeXml::documentLimits);
    ASSERT_NE (parsed.root, nullptr);
    m.readPresetElement (parsed.root->getFirstChildElement(), nullptr, true);
    prepare (m, 48000.0f, 64, 1);
    EXPECT_EQ (m.getRunningEngine(), 2);
}

TEST (MuFilter, StateRoundTripsExactly)
{
    expectStateRoundTrip<Model> ({ 0.0f, 0.5f, 1.0f, 0.0f, 0.12345f, 0.9f, 0.33333f, 0.7f, 0.1f, 0.98765f, 0.25f });
}

TEST (MuFilter, HostileStatesLeaveAPlayableModule)
{
    expectPlayableAfterFilterState<Model> (
        R"(<FILTER><MODULESTATE><Value property="kFilterType" type="number">-1e39</Value>
           <Value property="Level" type="number">1e39</Value><Value property="Range" type="number">nan</Value>
           <Value/><Value property="OnBypass">maybe</Value></MODULESTATE></FILTER>)");
    Model m;
    expectParametersStayInRange (m);
}

TEST (MuFilter, OutputIsBitIdenticalAcrossBlockSizes)
{
    expectSameOutputAtBlockSizes ([] {
        auto m = std::make_unique<Model>();
        m->setParameter (MF::filterType, 0.5f);
        m->setParameter (MF::ofWah (WahParameters::envAmount), 0.8f);
        m->setParameter (MF::ofWah (WahParameters::range), 0.9f);
        return m;
    });
}

TEST (MuFilter, BlocksPassUntouchedUntilTheFirstSettling)
{
    Model m;
    EXPECT_TRUE (passesUntilSettled (m));
    EXPECT_TRUE (changesNoiseOnceSettled (m));
}

TEST (MuFilter, ProcessBlockAllocatesNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    expectNoAllocationsWhileEdited<Model> ([] (Model& m, int k) {
        set (m, MF::onBypass, k % 5 == 3 ? 0.0f : 1.0f);
        set (m, MF::filterType, typeValue (k % 3));
        set (m, MF::ofWah (WahParameters::envAttack), (float) k / 12.0f);
    });
}

TEST (MuFilter, FiniteAndCleanOverParametersRatesAndBlockSizes)
{
    expectFiniteAndCleanOverParametersRatesAndBlockSizes<Model> (false);
}
} // namespace mu_filter_test
