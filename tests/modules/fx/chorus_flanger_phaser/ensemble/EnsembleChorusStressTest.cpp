// The Ensemble chorus under three threads at once: no sample may go bad, and
// under the thread sanitizer no access may race.
#include "../../FxStressSupport.h"

#include "modules/fx/chorus_flanger_phaser/ensemble/ModuleFxEnsembleChorusModel.h"

#include <gtest/gtest.h>

TEST (EnsembleChorusStress, UnderPanelAutomationAndAudio)
{
    using P = ChorusParameters::Index;
    // StereoOn and SyncOn switched by automation, Depth, Mix and RateSync moved.
    ModuleFxEnsembleChorusModel m;
    m.setMacroParameterIndex (P::stereoOn, 1);
    m.setMacroParameterIndex (P::syncOn, 2);
    for (int p : { (int) P::depth, (int) P::mix, (int) P::rateSync })
        m.setMacroParameterIndex (p, 9);
    EXPECT_EQ (fx_test::uncleanBlocksUnderThreads (m, [] {}), 0);
}
