// The Hall reverb under three threads at once: no sample may go bad, and
// under the thread sanitizer no access may race.
#include "../FxStressSupport.h"

#include "modules/fx/reverb/hall/ModuleFxHallReverbModel.h"
#include "modules/fx/reverb/sspring/ModuleFxSaffraneSpringReverbModel.h"

#include <gtest/gtest.h>

#include <utility>

using P = ReverbParameters::Index;

// Automation switches StereoOn (a clear at the next stereo block) and the
// module (a clear at each fade-out's end) and moves Reverb and Tone.
TEST (ReverbStress, HallUnderPanelAutomationAndAudio)
{
    ModuleFxHallReverbModel m;
    for (const auto& [parameter, macro] : { std::pair { P::stereoOn, 1 }, std::pair { P::onBypass, 2 },
                                            std::pair { P::reverb, 9 }, std::pair { P::tone, 9 } })
        m.setMacroParameterIndex (parameter, macro);
    EXPECT_EQ (fx_test::uncleanBlocksUnderThreads (m, [] {}), 0);
}

// Automation switches StereoOn (the right pair cleared at its next block)
// and the module and moves both levels.
TEST (ReverbStress, SaffraneSpringUnderPanelAutomationAndAudio)
{
    using S = SaffraneSpringParameters::Index;
    ModuleFxSaffraneSpringReverbModel m;
    for (const auto& [parameter, macro] : { std::pair { S::stereoOn, 1 }, std::pair { S::onBypass, 2 },
                                            std::pair { S::wetLevel, 9 }, std::pair { S::dryLevel, 9 } })
        m.setMacroParameterIndex (parameter, macro);
    EXPECT_EQ (fx_test::uncleanBlocksUnderThreads (m, [] {}), 0);
}
