// The Pitchula under three threads at once: no sample may go bad, and under
// the thread sanitizer no access may race.
#include "../../FxStressSupport.h"

#include "modules/fx/pitch/pitchula/ModuleFxPitchulaPitchShifterModel.h"

#include <gtest/gtest.h>

#include <utility>

// Automation switches the module (both engines cleared at each fade-out's
// end), the engine (settled at a block start) and the link, and sweeps the
// pedal and an interval, while the panel edits every parameter.
TEST (PitchulaStress, UnderPanelAutomationAndAudio)
{
    using Index = PitchulaParameters::Index;
    ModuleFxPitchulaPitchShifterModel m;
    for (const auto& [parameter, macro] :
         { std::pair { (int) Index::onBypass, 2 }, std::pair { (int) Index::mode, 1 }, std::pair { (int) Index::linkOn, 1 },
           std::pair { (int) Index::pedalPosition, 9 }, std::pair { (int) Index::pitchEnd, 9 } })
        m.setMacroParameterIndex (parameter, macro);
    EXPECT_EQ (fx_test::uncleanBlocksUnderThreads (m, [] {}), 0);
}
