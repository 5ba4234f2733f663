// The noise gate under three threads at once: no sample may go bad, and
// under the thread sanitizer no access may race.
#include "../../FxStressSupport.h"

#include "modules/fx/dynamics/gate/ModuleFxSilencerGateModel.h"

#include <gtest/gtest.h>

#include <utility>

// Automation switches the link and the module (a clear at each fade-out's
// end) and moves Threshold, Attack and Decay.
TEST (SilencerGateStress, UnderPanelAutomationAndAudio)
{
    namespace GP = NoiseGateParameters;
    ModuleFxSilencerGateModel m;
    for (const auto& [parameter, macro] : { std::pair { (int) GP::linkOn, 1 }, std::pair { (int) GP::onBypass, 2 },
                                            std::pair { (int) GP::threshold, 9 }, std::pair { (int) GP::attack, 9 },
                                            std::pair { (int) GP::decay, 9 } })
        m.setMacroParameterIndex (parameter, macro);
    EXPECT_EQ (fx_test::uncleanBlocksUnderThreads (m, [] {}), 0);
}
