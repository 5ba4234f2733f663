// The Panswirl under three threads at once: the on switch toggling from the
// panel and from automation, so that warm-ups run on the service timer
// while the audio thread plays; no sample may go bad, and under the thread
// sanitizer no warm-up may touch the circuit while a block plays it.
#include "../../FxStressSupport.h"

#include "modules/fx/modulation/panswirl/ModuleFxPanswirlOpticalVibeModel.h"

#include <gtest/gtest.h>

namespace
{
namespace P = VibeParameters;
} // namespace

TEST (PanswirlStress, WarmUpsPanelAutomationAndAudio)
{
    ModuleFxPanswirlOpticalVibeModel m;
    m.setMacroParameterIndex (P::onBypass, 1);
    m.setMacroParameterIndex (P::stereoOn, 2);
    m.setMacroParameterIndex (P::syncOn, 2);
    m.setMacroParameterIndex (P::depth, 9);
    m.setMacroParameterIndex (P::rateSync, 9);
    m.setMacroParameterIndex (P::mix, 9);
    long warmUps = 0;
    EXPECT_EQ (fx_test::uncleanBlocksUnderThreads (m, [&m, &warmUps] {
                   // A fade-out's end asks for one: served here as the timer serves it.
                   warmUps += m.hasPendingWork() ? 1 : 0;
               }),
               0);
    EXPECT_GT (warmUps, 0);
}
