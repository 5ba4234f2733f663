// The Royal and Electro flangers under three threads at once: no sample may
// go bad, and under the thread sanitizer no access may race.
#include "../../FxStressSupport.h"

#include "modules/fx/chorus_flanger_phaser/royal_electro/ModuleFxElectroFlangerModel.h"
#include "modules/fx/chorus_flanger_phaser/royal_electro/ModuleFxRoyalFlangerModel.h"

#include <gtest/gtest.h>

namespace royal_electro_flanger_stress_test
{
// StereoOn and SyncOn switched by automation; Feedback (a gliding set
// computed at the block start), Delay, Depth and Mix moved.
template <class Model>
void expectCleanUnderThreads()
{
    using P = FlangerParameters::Index;
    Model m;
    m.setMacroParameterIndex (P::stereoOn, 1);
    m.setMacroParameterIndex (P::syncOn, 2);
    for (int p : { (int) P::feedback, (int) P::delay, (int) P::depth, (int) P::mix })
        m.setMacroParameterIndex (p, 9);
    EXPECT_EQ (fx_test::uncleanBlocksUnderThreads (m, [] {}), 0);
}

TEST (RoyalElectroFlangerStress, UnderPanelAutomationAndAudio)
{
    expectCleanUnderThreads<ModuleFxRoyalFlangerModel>();
    expectCleanUnderThreads<ModuleFxElectroFlangerModel>();
}
} // namespace royal_electro_flanger_stress_test
