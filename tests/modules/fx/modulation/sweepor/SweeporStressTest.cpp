// The Sweepor under three threads at once: oversampling changes (fades to
// silence and rebuilds on the service), the on switch (warm-ups) and the
// knobs from the panel and from automation while the audio thread plays; no
// sample may go bad, and under the thread sanitizer no rebuild or warm-up
// may touch the distortion while a block plays it.
#include "../../FxStressSupport.h"

#include "../../../pedals/PedalTestSupport.h"
#include "modules/fx/modulation/sweepor/ModuleFxSweeporModulatedFilterModel.h"

#include <gtest/gtest.h>

namespace sweepor_stress_test
{
namespace P = SweeporParameters;

TEST (SweeporStress, OversamplingBypassKnobsAndAudio)
{
    ModuleFxSweeporModulatedFilterModel m (pedal_test::library);
    m.setParameter (P::distOn, 1.0f);
    m.setMacroParameterIndex (P::onBypass, 1);
    m.setMacroParameterIndex (P::oversampling, 2);
    m.setMacroParameterIndex (P::stereoOn, 2);
    m.setMacroParameterIndex (P::distGain, 9);
    m.setMacroParameterIndex (P::distTone, 9);
    m.setMacroParameterIndex (P::lfoRate, 9);
    m.setMacroParameterIndex (P::filStartFreq, 9);
    long work = 0;
    EXPECT_EQ (fx_test::uncleanBlocksUnderThreads (m, [&m, &work] { work += m.hasPendingWork() ? 1 : 0; }), 0);
    EXPECT_GT (work, 0);
}
} // namespace sweepor_stress_test
