// The Wobblesk under three threads at once: no sample may go bad, and under
// the thread sanitizer no access may race.
#include "../../FxStressSupport.h"

#include "modules/fx/modulation/wobblesk/ModuleFxWobbleskVibratoModel.h"

#include <gtest/gtest.h>

namespace wobblesk_stress_test
{
namespace P = AutoVibratoParameters;

// StereoOn and LinkOn switched by automation, the rate, sweep and rises moved.
TEST (WobbleskStress, UnderPanelAutomationAndAudio)
{
    ModuleFxWobbleskVibratoModel m;
    m.setMacroParameterIndex (P::stereoOn, 1);
    m.setMacroParameterIndex (P::linkOn, 2);
    m.setMacroParameterIndex (P::syncOn, 3);
    m.setMacroParameterIndex (P::rateFreq, 9);
    m.setMacroParameterIndex (P::depthAmount, 9);
    m.setMacroParameterIndex (P::rateRise, 9);
    m.setMacroParameterIndex (P::depthRise, 9);
    EXPECT_EQ (fx_test::uncleanBlocksUnderThreads (m, [] {}), 0);
}
} // namespace wobblesk_stress_test
