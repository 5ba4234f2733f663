// The Dimension and Chorvane choruses under three threads at once: no sample
// may go bad, and under the thread sanitizer no access may race.
#include "../../FxStressSupport.h"

#include "modules/fx/chorus_flanger_phaser/chorvane/ModuleFxChorvaneChorusModel.h"
#include "modules/fx/chorus_flanger_phaser/dimension/ModuleFxDimensionChorusModel.h"

#include <gtest/gtest.h>

namespace chorus_voices_stress_test
{
using P = ChorusParameters::Index;

// StereoOn and SyncOn switched by automation, Depth, Mix and RateSync moved.
template <class Model>
int uncleanBlocks()
{
    Model m;
    m.setMacroParameterIndex (P::stereoOn, 1);
    m.setMacroParameterIndex (P::syncOn, 2);
    for (int p : { (int) P::depth, (int) P::mix, (int) P::rateSync })
        m.setMacroParameterIndex (p, 9);
    return fx_test::uncleanBlocksUnderThreads (m, [] {});
}

TEST (ChorusVoicesStress, DimensionUnderPanelAutomationAndAudio)
{
    EXPECT_EQ (uncleanBlocks<ModuleFxDimensionChorusModel>(), 0);
}

TEST (ChorusVoicesStress, ChorvaneUnderPanelAutomationAndAudio)
{
    EXPECT_EQ (uncleanBlocks<ModuleFxChorvaneChorusModel>(), 0);
}
} // namespace chorus_voices_stress_test
