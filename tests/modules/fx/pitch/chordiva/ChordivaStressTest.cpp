// The Chordiva under three threads at once: no sample may go bad, and under
// the thread sanitizer no access may race.
#include "../../FxStressSupport.h"

#include "modules/fx/pitch/chordiva/ModuleFxChordivaHarmonizerModel.h"

#include <gtest/gtest.h>

#include <utility>

// Automation switches the module (a clear at each fade-out's end), moves an
// interval and the detune (restarts), a level and the dry alignment, while
// the panel edits every parameter.
TEST (ChordivaStress, UnderPanelAutomationAndAudio)
{
    using Index = ChordivaParameters::Index;
    ModuleFxChordivaHarmonizerModel m;
    for (const auto& [parameter, macro] :
         { std::pair { (int) Index::onBypass, 2 }, std::pair { (int) Index::dryAlignOn, 1 },
           std::pair { (int) Index::pitch1SemiTone, 9 }, std::pair { (int) Index::detuneCent, 9 },
           std::pair { (int) Index::pitch3Level, 9 } })
        m.setMacroParameterIndex (parameter, macro);
    EXPECT_EQ (fx_test::uncleanBlocksUnderThreads (m, [] {}), 0);
}
