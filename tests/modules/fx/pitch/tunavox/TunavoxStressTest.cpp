// The Tunavox under three threads at once: no sample may go bad, and under
// the thread sanitizer no access may race.
#include "../../FxStressSupport.h"

#include "modules/fx/pitch/tunavox/ModuleFxTunavoxSmartHarmonyModel.h"

#include <gtest/gtest.h>

#include <utility>

// Automation switches the module (a restart at each fade-out's end) and the
// link, and moves the key, the steps (restarts), a level and a delay, while
// the panel edits every parameter.
TEST (TunavoxStress, UnderPanelAutomationAndAudio)
{
    using Index = TunavoxParameters::Index;
    ModuleFxTunavoxSmartHarmonyModel m;
    for (const auto& [parameter, macro] :
         { std::pair { (int) Index::onBypass, 2 }, std::pair { (int) Index::linkOn, 1 }, std::pair { (int) Index::key, 9 },
           std::pair { (int) Index::harmony1Note, 9 }, std::pair { (int) Index::harmony2Level, 9 },
           std::pair { (int) Index::harmony2Delay, 9 } })
        m.setMacroParameterIndex (parameter, macro);
    EXPECT_EQ (fx_test::uncleanBlocksUnderThreads (m, [] {}), 0);
}
