// The tremolos under three threads at once: no sample may go bad, and under
// the thread sanitizer no access may race.
#include "../../FxStressSupport.h"

#include "modules/fx/modulation/tremolo/ModuleFxTremoloModels.h"

#include <gtest/gtest.h>

using P = PulsarTremoloParameters::Index;

namespace
{
// StereoOn and SyncOn switched by automation, Depth and RateSync moved.
template <class Model>
void stress()
{
    Model m;
    m.setMacroParameterIndex (P::stereoOn, 1);
    m.setMacroParameterIndex (P::syncOn, 2);
    m.setMacroParameterIndex (P::depth, 9);
    m.setMacroParameterIndex (P::rateSync, 9);
    EXPECT_EQ (fx_test::uncleanBlocksUnderThreads (m, [] {}), 0);
}
} // namespace

TEST (TremoloStress, SineUnderPanelAutomationAndAudio)
{
    stress<ModuleFxSineTremoloModel>();
}

TEST (TremoloStress, SquareUnderPanelAutomationAndAudio)
{
    stress<ModuleFxSquareTremoloModel>();
}

TEST (TremoloStress, TriangleUnderPanelAutomationAndAudio)
{
    stress<ModuleFxTriangleTremoloModel>();
}
