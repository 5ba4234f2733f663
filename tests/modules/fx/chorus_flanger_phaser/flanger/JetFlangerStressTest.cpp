// The Jet flanger under three threads at once: no sample may go bad, and
// under the thread sanitizer no access may race.
#include "../../FxStressSupport.h"

#include "modules/fx/chorus_flanger_phaser/flanger/ModuleFxJetFlangerModel.h"

#include <gtest/gtest.h>

TEST (JetFlangerStress, UnderPanelAutomationAndAudio)
{
    using P = JetFlangerParameters::Index;
    // StereoOn and SyncOn switched by automation; Feedback (the loop filter's
    // coefficients), Delay, Depth and Mix moved.
    ModuleFxJetFlangerModel m;
    m.setMacroParameterIndex (P::stereoOn, 1);
    m.setMacroParameterIndex (P::syncOn, 2);
    for (int p : { (int) P::feedback, (int) P::delay, (int) P::depth, (int) P::mix })
        m.setMacroParameterIndex (p, 9);
    EXPECT_EQ (fx_test::uncleanBlocksUnderThreads (m, [] {}), 0);
}
