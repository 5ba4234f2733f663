// The Whirlane under three threads at once: the rates, the crossover, the
// all-pass ranges and the stereo switch moved from the panel and by
// automation while the audio thread plays; no sample may go bad, and under
// the thread sanitizer no coefficient may be written while a block reads it.
#include "../../FxStressSupport.h"

#include "modules/fx/modulation/whirlane/ModuleFxWhirlaneRotaryModel.h"

#include <gtest/gtest.h>

namespace whirlane_stress_test
{
namespace P = WhirlaneParameters;

TEST (WhirlaneStress, PanelAutomationAndAudio)
{
    ModuleFxWhirlaneRotaryModel m;
    m.setMacroParameterIndex (P::onBypass, 1);
    m.setMacroParameterIndex (P::stereoOn, 2);
    m.setMacroParameterIndex (P::syncOn, 2);
    m.setMacroParameterIndex (P::depth, 9);
    m.setMacroParameterIndex (P::crossoverFreq, 9);
    m.setMacroParameterIndex (P::rateSync, 9);
    m.setMacroParameterIndex (P::mix, 9);
    EXPECT_EQ (fx_test::uncleanBlocksUnderThreads (m, [] {}), 0);
}
} // namespace whirlane_stress_test
