// The Mu Filter under three threads at once: no sample may go bad, and
// under the thread sanitizer no access may race.
#include "../../FxStressSupport.h"

#include "modules/fx/filters/mu/ModuleFxMuFilterModel.h"

#include <gtest/gtest.h>

namespace mu_filter_stress_test
{
// Automation switches the module (a clear at each fade-out's end) and the
// filter type (crossfades, some waiting), and moves the knobs; the message
// thread edits every parameter as the panel does.
TEST (MuFilterStress, UnderPanelAutomationAndAudio)
{
    namespace MF = MuFilterParameters;
    ModuleFxMuFilterModel m;
    m.setMacroParameterIndex (MF::onBypass, 2);
    m.setMacroParameterIndex (MF::filterType, 1);
    for (int p : { MF::ofWah (WahParameters::pedalPos), MF::ofWah (WahParameters::envAmount), MF::ofWah (WahParameters::q),
                   MF::ofWah (WahParameters::linkOn) })
        m.setMacroParameterIndex (p, 9);
    EXPECT_EQ (fx_test::uncleanBlocksUnderThreads (m, [] {}), 0);
}
} // namespace mu_filter_stress_test
