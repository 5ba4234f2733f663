// A phaser under three threads at once: no sample may go bad, and under the
// thread sanitizer no access may race. The Multi Phase has every part of the
// phasers' engine (fixed stages, the loop's inner stage, the input high-pass).
#include "../../FxStressSupport.h"

#include "modules/fx/chorus_flanger_phaser/phaser/ModuleFxPhaserModels.h"

#include <gtest/gtest.h>

TEST (PhaserStress, UnderPanelAutomationAndAudio)
{
    using P = PhaserParameters::Index;
    // StereoOn and SyncOn switched by automation, Depth, Feedback, Mix and
    // RateSync moved.
    ModuleFxMultiPhasePhaserModel m;
    m.setMacroParameterIndex (P::stereoOn, 1);
    m.setMacroParameterIndex (P::syncOn, 2);
    for (int p : { (int) P::depth, (int) P::feedback, (int) P::mix, (int) P::rateSync })
        m.setMacroParameterIndex (p, 9);
    EXPECT_EQ (fx_test::uncleanBlocksUnderThreads (m, [] {}), 0);
}
