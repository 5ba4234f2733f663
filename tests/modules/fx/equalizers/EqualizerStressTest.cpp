// The equalizers under three threads at once: no sample may go bad, and
// under the thread sanitizer no access may race.
#include "../FxStressSupport.h"

#include "modules/fx/equalizers/ModuleFxEqualizerModels.h"

#include <gtest/gtest.h>

namespace
{
// Automation switches the module (a clear at each fade-out's end), moves a
// band (a coefficient glide, or a circuit solved at the block start) and the
// level; the message thread edits every parameter as the panel does.
template <class Model>
long uncleanBlocks (int band, int level)
{
    Model m;
    m.setMacroParameterIndex (0, 1);
    m.setMacroParameterIndex (band, 2);
    m.setMacroParameterIndex (level, 9);
    return fx_test::uncleanBlocksUnderThreads (m, [] {});
}
} // namespace

TEST (EqualizerStress, EveryKindUnderPanelAutomationAndAudio)
{
    EXPECT_EQ (uncleanBlocks<ModuleFxGuitarGraphicEqualizerModel> (4, 8), 0);
    EXPECT_EQ (uncleanBlocks<ModuleFxBassGraphicEqualizerModel> (1, 8), 0);
    EXPECT_EQ (uncleanBlocks<ModuleFxWideGraphicEqualizerModel> (7, 8), 0);
    EXPECT_EQ (uncleanBlocks<ModuleFxDecaplexGraphicEqualizerModel> (3, 11), 0);
}
