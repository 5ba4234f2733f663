// The S-Spring on the effect frame: identity, parameters, state, block
// sizes, the audio thread, hostile input, and the clears it must not do.
#include "../../FxTestSupport.h"

#include "modules/fx/reverb/sspring/ModuleFxSaffraneSpringReverbModel.h"
#include "plugin/floor/ModuleFactory.h"

#include <gtest/gtest.h>

#include <limits>

using namespace fx_test;

namespace saffrane_spring_reverb_test
{
using P = SaffraneSpringParameters::Index;

TEST (SaffraneSpringReverb, FactoryMakesItWithItsIdentityAndRows)
{
    expectModelIdentity ({ 2005, "S-Spring Reverb", "Spring reverb emulation.", "Reverb" }, 4);
    auto m = createNewModuleModel (2005);
    ASSERT_NE (dynamic_cast<ModuleFxSaffraneSpringReverbModel*> (m.get()), nullptr);
    // These defaults are what the state and panel tests start from, so a changed default has to be
    // followed there too.
    expectParameterRows (*m, { { "OnBypass", 1.0f }, { "StereoOn", 0.0f }, { "WetLevel", 0.5f }, { "DryLevel", 0.5f } });
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (m->getMacroParameterIndex (i), 0);
    EXPECT_STREQ (SaffraneSpringReverb::dspName, "Saffrane Spring Reverb");
}

TEST (SaffraneSpringReverb, StateInParameterOrderAndHostileValues)
{
    ModuleFxSaffraneSpringReverbModel m;
    EXPECT_EQ (stateTexts (*m.getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "StereoOn=false:boolean", "WetLevel=0.50000:number",
                                            "DryLevel=0.50000:number" }));
    // Marks rows whose text must be refused, leaving the parameter at its default.
    const float keep = keepsDefault;
    // Finite values out of range are clamped, so 1.1 becomes 1 and -3 becomes 0. The nan and inf
    // rows are not clamped but ignored, which leaves 0.5.
    expectStateValues<ModuleFxSaffraneSpringReverbModel> ({
        { R"(<Value property="WetLevel" type="number">0.25</Value>)", P::wetLevel, 0.25f },
        { R"(<Value property="WetLevel" type="number">1.1</Value>)", P::wetLevel, 1.0f },
        { R"(<Value property="WetLevel" type="number">nan</Value>)", P::wetLevel, keep },
        { R"(<Value property="DryLevel" type="number">-3</Value>)", P::dryLevel, 0.0f },
        { R"(<Value property="DryLevel" type="number">inf</Value>)", P::dryLevel, keep },
        { R"(<Value property="StereoOn" type="boolean">true</Value>)", P::stereoOn, 1.0f },
    });
    // All four values differ from the defaults 1, 0, 0.5 and 0.5, so a parameter lost on the way
    // cannot pass by falling back to its default.
    expectStateRoundTrip<ModuleFxSaffraneSpringReverbModel> ({ 0.0f, 1.0f, 0.3f, 0.8f });
}

TEST (SaffraneSpringReverb, OutputIsBitIdenticalAcrossBlockSizes)
{
    for (bool stereo : { false, true })
        expectSameOutputAtBlockSizes ([stereo] {
            // A new model per call, so no ringing tail carries over from one block size to the
            // next.
            auto m = std::make_unique<ModuleFxSaffraneSpringReverbModel>();
            m->setParameter (P::stereoOn, stereo ? 1.0f : 0.0f);
            return m;
        });
}

TEST (SaffraneSpringReverb, BlocksPassUntouchedUntilTheFirstSettling)
{
    ModuleFxSaffraneSpringReverbModel m;
    EXPECT_TRUE (passesUntilSettled (m));
    // Settled, the springs answer after their first tap.
    m.forceCalcParams();
    auto l = noise (4096, 1), r = noise (4096, 2);
    const auto dl = l;
    run (m, l, r, 64);
    // 1719 samples is the first tap at 48 kHz. Until then only the dry signal is heard, and
    // DryLevel 0.5 is unity gain, so the output equals the input bit for bit; the next check shows
    // that the springs do arrive later.
    EXPECT_EQ (std::vector<float> (l.begin(), l.begin() + 1719), std::vector<float> (dl.begin(), dl.begin() + 1719));
    EXPECT_NE (l, dl);
}

// Fades with their clears, StereoOn switched (the right pair cleared on the
// audio thread), levels edited, blocks longer than prepared.
TEST (SaffraneSpringReverb, ProcessBlockAllocatesNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    expectNoAllocationsWhileEdited<ModuleFxSaffraneSpringReverbModel> ([] (ModuleModel& m, int k) {
        // The periods 5 and 3 differ so that fades and stereo switches meet in changing
        // combinations: k = 2 and 7 switch off, k = 0, 3 and 6 turn stereo on.
        set (m, P::onBypass, k % 5 == 2 ? 0.0f : 1.0f);
        set (m, P::stereoOn, (float) (k % 3 == 0));
        set (m, P::wetLevel, (float) k / 12.0f);
    });
}

TEST (SaffraneSpringReverb, FiniteAndCleanOverParametersRatesAndBlockSizes)
{
    expectFiniteAndCleanOverParametersRatesAndBlockSizes<ModuleFxSaffraneSpringReverbModel> (false);
}

TEST (SaffraneSpringReverb, ForceCalcParamsLetsATailRingOn)
{
    auto m = std::make_unique<ModuleFxSaffraneSpringReverbModel>();
    // With the dry path muted, whatever is heard later can only come from the springs.
    m->setParameter (P::dryLevel, 0.0f);
    prepare (*m, 48000.0f, 128, 1);
    // 3000 samples outlast the first tap of 1719, so the springs are already ringing when the
    // parameters are recalculated.
    auto l = impulse (3000), r = constant (3000, 0.0f);
    run (*m, l, r, 128);
    // Must recalculate without clearing the delay lines; a clear here would leave the silent
    // second run at zero.
    m->forceCalcParams();
    l = constant (2000, 0.0f);
    r = l;
    run (*m, l, r, 128);
    EXPECT_GT (peak (l), 1e-4f);
}

TEST (SaffraneSpringReverb, AFadeOutClearsTheSprings)
{
    auto m = std::make_unique<ModuleFxSaffraneSpringReverbModel>();
    prepare (*m, 48000.0f, 256, 2);
    // Exactly zero, not merely quiet: any sample left in the springs would replay when the effect
    // comes back on.
    EXPECT_EQ (peakWhenSwitchedOnAgainAfterAFadeOut (*m), 0.0f);
    // A second model, so that the first one's noise and fades cannot affect the silence check.
    ModuleFxSaffraneSpringReverbModel quiet;
    EXPECT_TRUE (silentThroughAFadeOut (quiet, 2, 4096));
}
} // namespace saffrane_spring_reverb_test
