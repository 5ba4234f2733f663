// The Belltwist under three threads at once: no sample may go bad, and under
// the thread sanitizer no access may race.
#include "../../FxStressSupport.h"

#include "modules/fx/modulation/belltwist/ModuleFxBelltwistRingModulatorModel.h"

#include <gtest/gtest.h>

namespace belltwist_stress_test
{
namespace P = RingModulatorParameters;

// StereoOn (the clear at a block start) and SyncOn switched by automation,
// the mode, the shape and the rate moved.
TEST (BelltwistStress, UnderPanelAutomationAndAudio)
{
    ModuleFxBelltwistRingModulatorModel m;
    m.setMacroParameterIndex (P::stereoOn, 1);
    m.setMacroParameterIndex (P::syncOn, 2);
    m.setMacroParameterIndex (P::lfoMode, 9);
    m.setMacroParameterIndex (P::modShape, 9);
    m.setMacroParameterIndex (P::lfoRateSync, 9);
    EXPECT_EQ (fx_test::uncleanBlocksUnderThreads (m, [] {}), 0);
}
} // namespace belltwist_stress_test
