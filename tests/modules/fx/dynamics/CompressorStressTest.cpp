// The compressors under three threads at once: no sample may go bad, and
// under the thread sanitizer no access may race.
#include "../FxStressSupport.h"

#include "modules/fx/dynamics/ModuleFxCompressorModels.h"

#include <gtest/gtest.h>

#include <utility>

// Automation switches the link and the module (a clear at each fade-out's
// end) and moves Compressor, Release and Level.
namespace
{
template <class Model>
long uncleanBlocksUnderAutomation()
{
    namespace CP = CompressorParameters;
    Model m;
    for (const auto& [parameter, macro] : { std::pair { CP::linkOn, 1 }, std::pair { CP::onBypass, 2 },
                                            std::pair { 2, 9 }, std::pair { 3, 9 }, std::pair { CP::level, 9 } })
        m.setMacroParameterIndex (parameter, macro);
    return fx_test::uncleanBlocksUnderThreads (m, [] {});
}
} // namespace

TEST (CompressorStress, FetUnderPanelAutomationAndAudio)
{
    EXPECT_EQ (uncleanBlocksUnderAutomation<ModuleFxFetCompressorModel>(), 0);
}

TEST (CompressorStress, OptoUnderPanelAutomationAndAudio)
{
    EXPECT_EQ (uncleanBlocksUnderAutomation<ModuleFxOptoCompressorModel>(), 0);
}

TEST (CompressorStress, VcaUnderPanelAutomationAndAudio)
{
    EXPECT_EQ (uncleanBlocksUnderAutomation<ModuleFxVCACompressorModel>(), 0);
}
