// The Pitchula Pitch Shifter as the floor plays it: identity and rows, the
// engine selector and its switch at a block start, the pedal, channels, the
// switch off, its state with the older versions' migrations, hostile
// documents, rates and block sizes, and the audio thread.
#include "../../FxTestSupport.h"

#include "modules/fx/pitch/pitchula/ModuleFxPitchulaPitchShifterModel.h"
#include "plugin/documents/SafeXml.h"
#include "plugin/floor/ModuleFactory.h"
#include "support/dsp/ToneAnalysis.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

// This directory's tests compile as one unit: names of its own.
namespace pitchula_pitch_shifter_test {

using namespace fx_test;

namespace
{
using Model = ModuleFxPitchulaPitchShifterModel;
using Index = PitchulaParameters::Index;

float stepOf (int s)
{
    return (float) s / 49.0f;
}
constexpr int unisonStep = 25, plus12 = 37, minus12 = 13;

std::unique_ptr<Model> made (float fs, int block, int inputs, std::initializer_list<std::pair<int, float>> settings)
{
    auto m = std::make_unique<Model>();
    for (const auto& [index, value] : settings)
        m->setParameter (index, value);
    prepare (*m, fs, block, inputs);
    return m;
}

// A "FILTER" document of the module at a version, with a state's children.
juce::String filterAt (const char* version, const char* children)
{
    const juce::String desc = version == nullptr ? juce::String (R"(<MODULEDESC name="Pitchula Pitch Shifter"/>)")
                                                 : juce::String (R"(<MODULEDESC name="Pitchula Pitch Shifter" version=")")
                                                       + version + R"("/>)";
    return "<FILTER>" + desc + "<MODULESTATE>" + children + "</MODULESTATE></FILTER>";
}
} // namespace

TEST (PitchulaPitchShifter, FactoryMakesItWithItsIdentityAndRows)
{
    expectModelIdentity ({ 1800, "Pitchula Pitch Shifter", "High precision, pitch shifter/bender effect.", "Pitch", "1.1.0" },
                         10);
    auto m = createNewModuleModel (1800);
    ASSERT_NE (dynamic_cast<Model*> (m.get()), nullptr);
    EXPECT_STREQ (Pitchula::dspName, "Pitchula");
    expectParameterRows (*m, { { "OnBypass", 1.0f },
                               { "PedalPosition", 0.0f },
                               { "PitchStart", 25.0f / 49.0f },
                               { "PitchEnd", 25.0f / 49.0f },
                               { "DryLevel", 0.0f },
                               { "WetLevel", 0.5f },
                               { "LinkOn", 1.0f },
                               { "LowpassDryIn", 0.0f },
                               { "LowpassFreq", 1.0f },
                               { "Mode", 1.0f } });
    expectParametersStayInRange (*m);
}

// Mode rounds halves away from zero, as it is saved; the block that takes a
// new Mode at the bottom of its dip settles that engine and runs it.
TEST (PitchulaPitchShifter, ModeSelectsTheEngineAtTheBottomOfItsDip)
{
    const struct
    {
        float mode;
        int engine;
    } cases[] { { 0.0f, 0 }, { 0.49f, 0 }, { 0.5f, 1 }, { 1.0f, 1 } };
    for (const auto& c : cases)
        EXPECT_EQ (PitchulaCore::engineOf (c.mode), c.engine) << c.mode;

    auto m = made (44100.0f, 256, 2, {});
    EXPECT_EQ (m->getEngine(), 1);
    auto l = sine (4096, 220.0, 44100.0), r = l;
    run (*m, l, r, 256);
    const long long second = m->getShifter (1).getSamplesRun();
    EXPECT_EQ (m->getShifter (0).getSamplesRun(), 0) << "the engine left out does not run";

    // Taken at the block after the dip to the dry signal (441 samples): the
    // second engine plays on meanwhile.
    set (*m, Index::mode, 0.0f);
    EXPECT_EQ (m->getEngine(), 1) << "not before the next block";
    std::vector<float> x, y;
    const auto play = [&] {
        x = sine (256, 220.0, 44100.0);
        y = x;
        m->processBlock (x.data(), y.data(), 256);
    };
    play();
    play();
    EXPECT_EQ (m->getEngine(), 1);
    EXPECT_EQ (m->getShifter (1).getSamplesRun(), second + 512);
    EXPECT_EQ (x[255], sine (256, 220.0, 44100.0)[255]) << "the dry signal at the bottom";
    play();
    EXPECT_EQ (m->getEngine(), 0);
    EXPECT_EQ (m->getSwitches(), 1);
    EXPECT_EQ (m->getShifter (1).getSamplesRun(), second + 512);
    EXPECT_EQ (m->getShifter (0).getSamplesRun(), 256);
    // A second write of the same Mode switches nothing.
    set (*m, Index::mode, 0.0f);
    m->processBlock (x.data(), y.data(), 256);
    EXPECT_EQ (m->getSwitches(), 1);
}

// The pedal bends from the start interval to the end one, in both engines.
TEST (PitchulaPitchShifter, ThePedalBendsBetweenTheIntervals)
{
    const double fs = 48000.0;
    for (float mode : { 0.0f, 1.0f })
        for (const auto& [pedal, hz] : { std::pair { 0.0f, 110.0 }, std::pair { 1.0f, 440.0 }, std::pair { 0.5f, 220.0 } })
        {
            SCOPED_TRACE (::testing::Message() << mode << " " << pedal);
            auto m = made ((float) fs, 128, 1,
                           { { Index::mode, mode }, { Index::pitchStart, stepOf (minus12) },
                             { Index::pitchEnd, stepOf (plus12) }, { Index::pedalPosition, pedal } });
            auto l = sine (24000, 220.0, fs), r = l;
            run (*m, l, r, 128);
            EXPECT_EQ (l, r) << "a mono chain: the right is the processed left";
            const std::vector<double> tail (l.end() - 16384, l.end());
            EXPECT_NEAR (measureTone (tail, fs, hz).frequency, hz, 0.005 * hz);
        }
}

// Levels: dry 2 v unfiltered and undelayed; wet 2 v.
TEST (PitchulaPitchShifter, DryAndWetLevels)
{
    auto m = made (44100.0f, 64, 2, { { Index::dryLevel, 0.5f }, { Index::wetLevel, 0.0f } });
    const auto x = noise (4096, 9);
    auto l = x, r = x;
    run (*m, l, r, 64);
    EXPECT_EQ (l, x);
    EXPECT_EQ (r, x);
}

// Switched off it fades to the input and then passes it untouched, running
// no engine; the fade's end clears both engines.
TEST (PitchulaPitchShifter, SwitchedOffItPassesTheInputAndRunsNoEngine)
{
    auto m = made (48000.0f, 512, 2, { { Index::pitchEnd, stepOf (plus12) }, { Index::pedalPosition, 1.0f } });
    auto l = sine (4800, 220.0, 48000.0), r = l;
    run (*m, l, r, 512);
    set (*m, Index::onBypass, 0.0f);
    auto fade = noise (1024, 3), fadeR = noise (1024, 4);
    run (*m, fade, fadeR, 512);
    const long long ran = m->getShifter (1).getSamplesRun();
    const long long cleared = m->getShifter (0).getClearedBytes();
    auto x = noise (512, 5), y = noise (512, 6);
    const auto dx = x, dy = y;
    m->processBlock (x.data(), y.data(), 512);
    EXPECT_EQ (x, dx);
    EXPECT_EQ (y, dy);
    EXPECT_EQ (m->getShifter (1).getSamplesRun(), ran);
    EXPECT_EQ (m->getShifter (0).getClearedBytes(), cleared);
    EXPECT_GT (cleared, 0);
}

TEST (PitchulaPitchShifter, DefaultStateInParameterOrder)
{
    Model m;
    EXPECT_EQ (stateTexts (*m.getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "PedalPosition=0.00000:number",
                                            "PitchStart=25:number", "PitchEnd=25:number", "DryLevel=0.00000:number",
                                            "WetLevel=0.50000:number", "LinkOn=true:boolean",
                                            "LowpassDryIn=false:boolean", "LowpassFreq=1.00000:number",
                                            "Mode=1:number" }));
}

TEST (PitchulaPitchShifter, StateReadingAsOneTable)
{
    const float keep = keepsDefault;
    expectStateValues<Model> ({
        { R"(<Value property="PitchStart" type="number">37</Value>)", Index::pitchStart, 37.0f / 49.0f },
        { R"(<Value property="PitchEnd" type="number">0</Value>)", Index::pitchEnd, 0.0f },
        { R"(<Value property="PitchEnd" type="number">99</Value>)", Index::pitchEnd, 1.0f },
        { R"(<Value property="PitchStart" type="number">nan</Value>)", Index::pitchStart, keep },
        { R"(<Value property="Mode" type="number">0</Value>)", Index::mode, 0.0f },
        { R"(<Value property="Mode" type="number">7</Value>)", Index::mode, 1.0f },
        { R"(<Value property="Mode" type="number">-1</Value>)", Index::mode, 0.0f },
        { R"(<Value property="PedalPosition" type="number">0.25</Value>)", Index::pedalPosition, 0.25f },
        { R"(<Value property="DryLevel" type="number">inf</Value>)", Index::dryLevel, keep },
        { R"(<Value property="LinkOn" type="boolean">false</Value>)", Index::linkOn, 0.0f },
        { R"(<Value property="LowpassDryIn" type="boolean">true</Value>)", Index::lowpassDryIn, 1.0f },
        { R"(<Value property="Unknown" type="number">1</Value>)", Index::mode, keep },
    });
}

// Written and read back exactly; a Mode or step on an exact half saves what
// it plays.
TEST (PitchulaPitchShifter, StateRoundTripsAndHalvesSaveWhatTheyPlay)
{
    expectStateRoundTrip<Model> ({ 0.0f, 0.123f, stepOf (3), stepOf (48), 0.7f, 0.2f, 0.0f, 1.0f, 0.33333f, 0.0f });
    Model half;
    half.setParameter (Index::mode, 0.5f);
    half.setParameter (Index::pitchStart, 24.5f / 49.0f);
    const auto state = half.getModuleStateElement();
    EXPECT_EQ (state->getChildElement (Index::mode)->getAllSubText(), "1");
    EXPECT_EQ (state->getChildElement (Index::pitchStart)->getAllSubText(), "25");
    EXPECT_EQ (PitchulaCore::engineOf (0.5f), 1);
    EXPECT_EQ (TimeVaryingShifter::convertPitch01 (24.5f / 49.0f), 0);
}

// Older presets: 1.0.0 had no link switch nor low-pass, 1.0.1 no low-pass.
// Mode is never migrated; a missing version means none.
TEST (PitchulaPitchShifter, OlderVersionsMigrate)
{
    const char* stored = R"(<Value property="LinkOn" type="boolean">false</Value>
        <Value property="LowpassDryIn" type="boolean">true</Value>
        <Value property="LowpassFreq" type="number">0.2</Value><Value property="Mode" type="number">0</Value>)";
    const struct
    {
        const char* version;
        float link, dryIn, frequency;
    } cases[] {
        { "1.0.0", 1.0f, 0.0f, 1.0f },
        { "1.0.1", 0.0f, 0.0f, 1.0f },
        { "1.1.0", 0.0f, 1.0f, 0.2f },
        { nullptr, 0.0f, 1.0f, 0.2f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.version == nullptr ? "none" : c.version);
        const auto parsed = SafeXml::parse (filterAt (c.version, stored), SafeXml::documentLimits);
        ASSERT_NE (parsed.root, nullptr);
        Model m;
        m.setFilterState (parsed.root.get(), nullptr);
        EXPECT_EQ (m.getParameter (Index::linkOn), c.link);
        EXPECT_EQ (m.getParameter (Index::lowpassDryIn), c.dryIn);
        EXPECT_FLOAT_EQ (m.getParameter (Index::lowpassFreq), c.frequency);
        EXPECT_EQ (m.getParameter (Index::mode), 0.0f);
    }
}

// Another module's "MODULEDESC" stops the reading: nothing after it is taken,
// and no migration runs.
TEST (PitchulaPitchShifter, AForeignDescriptionStopsTheReading)
{
    const auto parsed = SafeXml::parse (
        R"(<FILTER><MODULEDESC name="Tunavox Smart Harmony" version="1.0.0"/><MODULEINOUT numInputsUsed="1" numOutputsUsed="1"/>
           <MODULESTATE><Value property="PedalPosition" type="number">0.75</Value></MODULESTATE></FILTER>)",
        SafeXml::documentLimits);
    Model m;
    m.setParameter (Index::lowpassFreq, 0.3f);
    m.setInputsUsed (2);
    m.setFilterState (parsed.root.get(), nullptr);
    EXPECT_EQ (m.getParameter (Index::pedalPosition), 0.0f);
    EXPECT_FLOAT_EQ (m.getParameter (Index::lowpassFreq), 0.3f);
    EXPECT_EQ (m.getInputsUsed(), 2);
}

TEST (PitchulaPitchShifter, HostileFilterStatesLeaveAPlayableModule)
{
    for (const char* text : {
             R"(<FILTER><MODULEDESC name="Pitchula Pitch Shifter" version="1.0.0"/><MODULESTATE>
                <Value property="PitchStart" type="number">1e39</Value><Value property="Mode">-7</Value>
                <Value property="PedalPosition" type="number">nan</Value><Value/></MODULESTATE></FILTER>)",
             R"(<FILTER><MODULEINOUT numInputsUsed="9" numOutputsUsed="-3"/><MODULESTATE>
                <Value property="PitchEnd">words</Value><Value property="LinkOn">maybe</Value></MODULESTATE></FILTER>)",
         })
        expectPlayableAfterFilterState<Model> (text);
}

// Every host rate and block size, both engines, every knob at either end:
// finite samples, no subnormals; silence in, silence out.
TEST (PitchulaPitchShifter, FiniteAndCleanOverParametersRatesAndBlockSizes)
{
    const juce::ScopedNoDenormals noDenormals;
    for (float fs : { 8000.0f, 11025.0f, 22050.0f, 32000.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f, 384000.0f })
        for (int size : { 1, 64, 1000, 4096 })
            for (float v : { 0.0f, 1.0f })
            {
                const int inputs = size == 64 ? 1 : 2;
                SCOPED_TRACE (::testing::Message() << fs << " " << size << " " << v << " " << inputs);
                Model m;
                for (int p = 1; p < Index::count; ++p)
                    m.setParameter (p, p % 2 == 0 ? v : 1.0f - v);
                prepare (m, fs, size, inputs);
                auto quiet = constant (512, 0.0f), quietR = quiet;
                run (m, quiet, quietR, size);
                ASSERT_EQ (peak (quiet), 0.0f);
                ASSERT_EQ (peak (quietR), 0.0f);
                auto l = sine (2048, 196.0, (double) fs, 1.0), r = noise (2048, 3, 1.0f);
                run (m, l, r, size);
                ASSERT_EQ (firstUncleanSample (l), -1);
                ASSERT_EQ (firstUncleanSample (r), -1);
            }
}

TEST (PitchulaPitchShifter, OutputIsBitIdenticalAcrossBlockSizes)
{
    for (float mode : { 0.0f, 1.0f })
        expectSameOutputAtBlockSizes ([mode] {
            auto m = std::make_unique<Model>();
            m->setParameter (Index::mode, mode);
            m->setParameter (Index::pitchEnd, stepOf (plus12 + 3));
            m->setParameter (Index::pedalPosition, 0.8f);
            m->setParameter (Index::dryLevel, 0.3f);
            m->setParameter (Index::linkOn, 0.0f);
            return m;
        });
}

TEST (PitchulaPitchShifter, BlocksPassUntouchedUntilTheFirstSettling)
{
    Model m;
    EXPECT_TRUE (passesUntilSettled (m));
    m.forceCalcParams();
    EXPECT_TRUE (changesNoiseOnceSettled (m));
}

// On the host's audio thread: macro automation at the block start, edits of
// the pedal, intervals, link, Mode and switch (engine switches and fades with
// their clears), and blocks longer than prepared.
TEST (PitchulaPitchShifter, ProcessBlockAllocatesNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    for (int inputs : { 1, 2 })
    {
        Model m;
        for (int p = 1; p < Index::count; ++p)
            m.setMacroParameterIndex (p, 9);
        prepare (m, 48000.0f, 512, inputs);
        EXPECT_EQ (audioThreadAllocations (m, 12,
                                           [&m] (int k) {
                                               set (m, Index::onBypass, k % 5 == 2 ? 0.0f : 1.0f);
                                               set (m, Index::mode, (float) (k % 2));
                                               set (m, Index::pitchStart, stepOf (k * 4));
                                               set (m, Index::pedalPosition, (float) k / 12.0f);
                                               set (m, Index::linkOn, (float) ((k / 3) % 2));
                                           }),
                   0)
            << inputs;
    }
}
} // namespace pitchula_pitch_shifter_test
