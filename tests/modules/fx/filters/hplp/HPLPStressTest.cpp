// The HPLP filter under three threads at once: no sample may go bad, and
// under the thread sanitizer no access may race.
#include "../../FxStressSupport.h"

#include "modules/fx/filters/hplp/ModuleFxHPLPFilterModel.h"

#include <gtest/gtest.h>

// Automation switches the module (a clear at each fade-out's end) and moves
// a slope and both corners; the message thread edits every parameter as the
// panel does.
TEST (HPLPStress, UnderPanelAutomationAndAudio)
{
    namespace HP = HPLPFilterParameters;
    ModuleFxHPLPFilterModel m;
    m.setMacroParameterIndex (HP::onBypass, 2);
    m.setMacroParameterIndex (HP::lpOrderType, 1);
    for (int p : { (int) HP::hpFreq, (int) HP::lpFreq, (int) HP::hpOrderType })
        m.setMacroParameterIndex (p, 9);
    EXPECT_EQ (fx_test::uncleanBlocksUnderThreads (m, [] {}), 0);
}
