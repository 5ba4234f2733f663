// The reverbs under three threads at once: no sample may go bad, and under
// the thread sanitizer no access may race.
#include "../FxStressSupport.h"

#include "modules/fx/reverb/hall/ModuleFxHallReverbModel.h"
#include "modules/fx/reverb/plate/ModuleFxPlateReverbModel.h"
#include "modules/fx/reverb/room/ModuleFxRoomReverbModel.h"
#include "modules/fx/reverb/shimmer/ModuleFxShimmerReverbModel.h"
#include "modules/fx/reverb/spring/ModuleFxSpringReverbModel.h"
#include "modules/fx/reverb/sspring/ModuleFxSaffraneSpringReverbModel.h"

#include <gtest/gtest.h>

#include <utility>

namespace reverb_stress_test
{
namespace
{
using P = ReverbParameters::Index;

// Automation switches StereoOn (a clear at the next stereo block) and the
// module (a clear at each fade-out's end) and moves Reverb and Tone.
template <class Model>
long uncleanBlocksUnderAutomation()
{
    Model m;
    for (const auto& [parameter, macro] : { std::pair { P::stereoOn, 1 }, std::pair { P::onBypass, 2 },
                                            std::pair { P::reverb, 9 }, std::pair { P::tone, 9 } })
        m.setMacroParameterIndex (parameter, macro);
    return fx_test::uncleanBlocksUnderThreads (m, [] {});
}
} // namespace

TEST (ReverbStress, HallUnderPanelAutomationAndAudio)
{
    EXPECT_EQ (uncleanBlocksUnderAutomation<ModuleFxHallReverbModel>(), 0);
}

TEST (ReverbStress, RoomUnderPanelAutomationAndAudio)
{
    EXPECT_EQ (uncleanBlocksUnderAutomation<ModuleFxRoomReverbModel>(), 0);
}

TEST (ReverbStress, PlateUnderPanelAutomationAndAudio)
{
    EXPECT_EQ (uncleanBlocksUnderAutomation<ModuleFxPlateReverbModel>(), 0);
}

// The Spring keeps its tail through StereoOn changes; the fade-out's end
// clears within the reads' reach on the audio thread.
TEST (ReverbStress, SpringUnderPanelAutomationAndAudio)
{
    EXPECT_EQ (uncleanBlocksUnderAutomation<ModuleFxSpringReverbModel>(), 0);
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
// The Shimmer's clears forget its lines and its shifter's buffers.
TEST (ReverbStress, ShimmerUnderPanelAutomationAndAudio)
{
    EXPECT_EQ (uncleanBlocksUnderAutomation<ModuleFxShimmerReverbModel>(), 0);
}
} // namespace reverb_stress_test
