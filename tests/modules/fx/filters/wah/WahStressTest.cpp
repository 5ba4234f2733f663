// The wahs under three threads at once: no sample may go bad, and under the
// thread sanitizer no access may race.
#include "../../FxStressSupport.h"

#include "modules/fx/filters/wah/ModuleFxWahModels.h"

#include <gtest/gtest.h>

namespace
{
namespace WP = WahParameters;

// Automation switches the link and the module (a clear at each fade-out's
// end) and moves the pedal, Q, the envelope and the level; the message
// thread edits every parameter as the panel does.
template <class Model>
long uncleanBlocks()
{
    Model m;
    m.setMacroParameterIndex (WP::linkOn, 1);
    m.setMacroParameterIndex (WP::onBypass, 2);
    for (int p : { (int) WP::pedalPos, (int) WP::q, (int) WP::envAmount, (int) WP::envAttack, (int) WP::level })
        m.setMacroParameterIndex (p, 9);
    return fx_test::uncleanBlocksUnderThreads (m, [] {});
}
} // namespace

TEST (WahStress, EveryKindUnderPanelAutomationAndAudio)
{
    EXPECT_EQ (uncleanBlocks<ModuleFxCBWahFilterModel>(), 0);
    EXPECT_EQ (uncleanBlocks<ModuleFxAXWahFilterModel>(), 0);
    EXPECT_EQ (uncleanBlocks<ModuleFxVGWahFilterModel>(), 0);
}
