// What every compressor kind does alike, as one table of kinds: its state in
// the shared order of names, hostile states, block sizes, settling, the
// audio thread's allocations, and rates and block sizes with finite output.
#include "../FxTestSupport.h"

#include "modules/fx/dynamics/ModuleFxCompressorModels.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace compressor_kinds_test {

using namespace fx_test;

namespace
{
namespace CP = CompressorParameters;

// Fixture for the typed tests. Compressor and Release swap places between kinds, so both indexes
// come from the model's own order; LinkOn, Level and OnBypass are the same CP constants for each
// kind. The tests must write TestFixture:: before these names because the base class depends on
// the type parameter.
template <class Model>
struct CompressorKinds : ::testing::Test
{
    static constexpr int compressorIndex = Model::order.compressor, releaseIndex = Model::order.release;
};

using Kinds = ::testing::Types<ModuleFxFetCompressorModel, ModuleFxOptoCompressorModel, ModuleFxVCACompressorModel>;
} // namespace

TYPED_TEST_SUITE (CompressorKinds, Kinds);

TYPED_TEST (CompressorKinds, DefaultStateInTheOrderOfNames)
{
    TypeParam m;
    // The comparison is of exact text, so "booelan" has to stay as the model writes it for LinkOn;
    // the reading table below takes both spellings.
    EXPECT_EQ (stateTexts (*m.getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "LinkOn=false:booelan", "Release=0.20000:number",
                                            "Compressor=0.20000:number", "Level=0.50000:number" }));
}

TYPED_TEST (CompressorKinds, StateReadingAsOneTable)
{
    const float keep = keepsDefault;
    const int compressor = TestFixture::compressorIndex, release = TestFixture::releaseIndex;
    // Numbers beyond the range clamp (1.5 to 1, -0.2 to 0), while nan and inf leave the default. A
    // word reads as 0, which Level's default of 0.5 tells apart from being ignored. Of two Level
    // entries the later, 0.6, stands.
    expectStateValues<TypeParam> ({
        { R"(<Value property="LinkOn" type="booelan">true</Value>)", CP::linkOn, 1.0f },
        { R"(<Value property="LinkOn" type="boolean">true</Value>)", CP::linkOn, 1.0f },
        { R"(<Value property="LinkOn" type="boolean">TRUE</Value>)", CP::linkOn, 0.0f },
        { R"(<Value property="LinkOn" type="booelan">1</Value>)", CP::linkOn, 0.0f },
        { R"(<Value property="OnBypass" type="boolean">false</Value>)", CP::onBypass, 0.0f },
        { R"(<Value property="Compressor" type="number">0.75</Value>)", compressor, 0.75f },
        { R"(<Value property="Compressor" type="number">1.5</Value>)", compressor, 1.0f },
        { R"(<Value property="Release" type="number">-0.2</Value>)", release, 0.0f },
        { R"(<Value property="Release" type="number">nan</Value>)", release, keep },
        { R"(<Value property="Level" type="number">inf</Value>)", CP::level, keep },
        { R"(<Value property="Level" type="number" extra="x">0.3</Value>)", CP::level, 0.3f },
        { R"(<Value type="number" property="Level">0.9</Value>)", CP::level, keep },
        { R"(<Value property="Level" type="number">words</Value>)", CP::level, 0.0f },
        { R"(<Value property="Level" type="number">0.1</Value><Value property="Level" type="number">0.6</Value>)",
          CP::level, 0.6f },
    });
}

TYPED_TEST (CompressorKinds, StateRoundTripsExactly)
{
    // The state text holds five decimals, so 0.12345 and 0.98765 use them all and still come back
    // exactly; a sixth decimal would be lost.
    expectStateRoundTrip<TypeParam> ({ 0.0f, 1.0f, 0.12345f, 0.98765f, 0.5f });
}

TYPED_TEST (CompressorKinds, HostileFilterStatesLeaveAPlayableModule)
{
    // The first document has sound structure but bad numbers: 7 is out of range, -1e39 is beyond a
    // float, nan is no number. The second has impossible channel counts, values without a type, an
    // empty Value and a switch word that is neither true nor false.
    const char* documents[] {
        R"(<FILTER><MODULEDESC name="Compressor"/><MODULESTATE><Value property="Compressor" type="number">7</Value>
           <Value property="Release" type="number">-1e39</Value><Value property="Level" type="number">nan</Value>
           <Value property="LinkOn" type="booelan">true</Value></MODULESTATE></FILTER>)",
        R"(<FILTER><MODULEINOUT numInputsUsed="9" numOutputsUsed="-4"/><MODULESTATE>
           <Value property="Level">1e39</Value><Value/><Value property="OnBypass">maybe</Value></MODULESTATE></FILTER>)",
    };
    for (const char* text : documents)
        expectPlayableAfterFilterState<TypeParam> (text);
}

TYPED_TEST (CompressorKinds, OutputIsBitIdenticalAcrossBlockSizes)
{
    for (int inputs : { 1, 2 })
    {
        // The helper is handed a factory rather than a model, so that a run need not inherit
        // envelopes or ramps from the one before.
        const auto outputs = outputsByBlockSize (inputs, 6000, [] {
            auto m = std::make_unique<TypeParam>();
            m->setParameter (TestFixture::compressorIndex, 0.9f);
            m->setParameter (CP::linkOn, 1.0f);
            return m;
        });
        // Exact equality, without a tolerance: state advanced per block instead of per sample
        // would show here.
        EXPECT_EQ (outputs[0], outputs[1]) << inputs;
        EXPECT_EQ (outputs[0], outputs[2]) << inputs;
    }
}

TYPED_TEST (CompressorKinds, BlocksPassUntouchedUntilTheFirstSettling)
{
    TypeParam m;
    // The order matters: both calls share m, and the pass-through can only be seen before the
    // module has settled.
    EXPECT_TRUE (passesUntilSettled (m));
    EXPECT_TRUE (changesNoiseOnceSettled (m));
}

// On the host's audio thread: macro automation at the block start, edits of
// every knob, the link and the switch (fades with their clears), and blocks
// longer than prepared.
TYPED_TEST (CompressorKinds, ProcessBlockAllocatesNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    const int compressor = TestFixture::compressorIndex, release = TestFixture::releaseIndex;
    for (int inputs : { 1, 2 })
    {
        TypeParam m;
        // The casts give the braced list a single element type, which the range-for needs to
        // deduce it.
        for (int p : { (int) CP::linkOn, compressor, release, (int) CP::level })
            m.setMacroParameterIndex (p, 9);
        prepare (m, 48000.0f, 512, inputs);
        EXPECT_EQ (audioThreadAllocations (m, 12,
                                           [&m, compressor, release] (int k) {
                                               // Blocks 2 and 7 switch off and blocks 3 and 8 on
                                               // again, so both fade directions run more than once.
                                               // The two knobs move in opposite directions, for
                                               // example 0.25 and 0.75 at k = 3.
                                               set (m, CP::onBypass, k % 5 == 2 ? 0.0f : 1.0f);
                                               set (m, compressor, (float) k / 12.0f);
                                               set (m, release, 1.0f - (float) k / 12.0f);
                                           }),
                   0)
            << inputs;
    }
}

// Every host rate and block size the plug-in meets, every knob at either
// end, loud and quiet input: finite samples, no subnormals.
TYPED_TEST (CompressorKinds, FiniteAndCleanOverParametersRatesAndBlockSizes)
{
    // Flushes subnormal results to zero on this thread until the test ends; the check for
    // subnormals below depends on it.
    const juce::ScopedNoDenormals noDenormals;
    for (float fs : { 8000.0f, 11025.0f, 22050.0f, 32000.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f, 384000.0f })
        for (int size : { 1, 64, 1000, 4096 })
            for (float v : { 0.0f, 1.0f })
                for (int inputs : { 1, 2 })
                {
                    TypeParam m;
                    // Neighbouring indexes get opposite ends: v = 1 gives 0, 1, 0 from index 1 on.
                    // Index 0 is left at its default.
                    for (int p = 1; p < CP::count; ++p)
                        m.setParameter (p, p % 2 == 0 ? v : 1.0f - v);
                    // Set after the loop, which would otherwise overwrite it: a NaN given to
                    // Release must not reach the output.
                    m.setParameter (TestFixture::releaseIndex, std::numeric_limits<float>::quiet_NaN());
                    prepare (m, fs, size, inputs);
                    auto l = sine (8192, 1000.0, (double) fs, 1.0), r = noise (8192, 3, 1.0f);
                    // The second half is silence, so decaying states get the time to shrink
                    // towards the subnormal range. With blocks of 1000 the silence starts inside
                    // the fifth block, with 4096 exactly at the second.
                    for (size_t i = 4096; i < l.size(); ++i)
                        l[i] = r[i] = 0.0f;
                    run (m, l, r, size);
                    ASSERT_EQ (firstUncleanSample (l), -1) << fs << " " << size << " " << v << " " << inputs;
                    ASSERT_EQ (firstUncleanSample (r), -1) << fs << " " << size << " " << v << " " << inputs;
                }
}

} // namespace compressor_kinds_test
