// The modulation frame's rules as they play in the Dimension and Chorvane
// choruses: the voices' sweeps, a full recompute, silence, the stereo
// switch, block sizes, the audio thread and hostile values.
#include "../ChorusChecks.h"

#include "modules/fx/chorus_flanger_phaser/chorvane/ModuleFxChorvaneChorusModel.h"
#include "modules/fx/chorus_flanger_phaser/dimension/ModuleFxDimensionChorusModel.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>

namespace many_voice_chorus_test
{
using namespace chorus_test;
using P = ChorusParameters::Index;

// Runs one set of checks on both many-voice choruses by compiling each test once for every Kind in
// the type list. A Kind pairs a model class with its voice count, and both reach the shared
// templates of the chorus checks as compile-time values. The fixture holds no state, so the tests
// depend on no order; what a test adds here is the model's settings, the rates or the block sizes.
template <class M, int voiceCount>
struct Kind
{
    using Model = M;
    static constexpr int voices = voiceCount;
};

template <class K>
struct ManyVoiceChorus : ::testing::Test
{
};

using Kinds = ::testing::Types<Kind<ModuleFxDimensionChorusModel, 2>, Kind<ModuleFxChorvaneChorusModel, 3>>;
// Another many-voice chorus joins by one more Kind in the list, and its voice count must match the
// model's, since the sweep test relies on it.
TYPED_TEST_SUITE (ManyVoiceChorus, Kinds);

// Handed over by name as the setup step of the stereo checks. Full depth gives the widest sweep,
// where a difference between two voices shows most.
template <class Model>
void deep (Model& m)
{
    m.setParameter (P::depth, 1.0f);
}

TYPED_TEST (ManyVoiceChorus, EveryVoiceSweepsSevenToSevenPlusTheWidth)
{
    expectEveryVoiceSweepsSevenToSevenPlusTheWidth<typename TypeParam::Model> (TypeParam::voices);
}

TYPED_TEST (ManyVoiceChorus, DualLeavesTheOtherSideSilent)
{
    expectDualLeavesTheOtherSideSilent<typename TypeParam::Model>();
}

TYPED_TEST (ManyVoiceChorus, AFullRecomputeRestartsFromSilenceAndEditsDoNot)
{
    expectAFullRecomputeRestartsFromSilenceAndEditsDoNot<typename TypeParam::Model>();
}

TYPED_TEST (ManyVoiceChorus, SilenceInGivesExactZerosOverAParameterGrid)
{
    expectSilenceGivesExactZeros<typename TypeParam::Model>();
}

TYPED_TEST (ManyVoiceChorus, OneInputWithStereoOnGivesTwoDifferingOutputs)
{
    expectAMonoInputMadeStereo<typename TypeParam::Model> (deep<typename TypeParam::Model>);
}

TYPED_TEST (ManyVoiceChorus, TwoIdenticalInputsWithStereoOffGiveIdenticalOutputs)
{
    expectIdenticalInputsGiveIdenticalOutputs<typename TypeParam::Model> (deep<typename TypeParam::Model>);
}

TYPED_TEST (ManyVoiceChorus, SwitchedOnAgainAfterAFadeOutNothingOfTheOldSignalReturns)
{
    using Model = typename TypeParam::Model;
    expectAFadeOutsEndClearsTheOldSignal<Model> (
        [] (Model& m)
        {
            // Full depth and full mix leave no dry signal to cover a remnant that a delay line
            // might still hold.
            m.setParameter (P::depth, 1.0f);
            m.setParameter (P::mix, 1.0f);
        },
        0.0f);
}

TYPED_TEST (ManyVoiceChorus, OutputIsBitIdenticalAcrossBlockSizes)
{
    using Model = typename TypeParam::Model;
    // The check gets a maker, not a model, so that runs can start from a fresh instance, without
    // the LFO phase and line contents of an earlier run.
    expectSameOutputAtBlockSizes (
        []
        {
            auto m = std::make_unique<Model>();
            m->setParameter (P::depth, 0.8f);
            m->setParameter (P::stereoOn, 1.0f);
            return m;
        });
}

// Macro automation (StereoOn, SyncOn, Depth, Mix) and edits applied at the
// block start, fades, and blocks longer than prepared.
TYPED_TEST (ManyVoiceChorus, ProcessBlockAllocatesNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    expectProcessBlockAllocatesNothing<typename TypeParam::Model> ({ P::stereoOn, P::syncOn, P::depth, P::mix });
}

TYPED_TEST (ManyVoiceChorus, FiniteAndCleanOverParametersRatesAndBlockSizes)
{
    using Model = typename TypeParam::Model;
    // The empty callback adds no settings of its own; the block sizes are a single sample and a
    // long block.
    expectFiniteAndClean<Model> ({ 8000.0f, 44100.0f, 96000.0f, 384000.0f }, { 1, 4096 }, 0.9, [] (Model&, float) {});
}

TYPED_TEST (ManyVoiceChorus, AMonoInputMadeStereoIsAnnouncedOnceEachWay)
{
    expectAMonoInputMadeStereoIsAnnouncedOnceEachWay<typename TypeParam::Model>();
}
} // namespace many_voice_chorus_test
