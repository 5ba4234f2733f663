// The Stereo Panner and the Volume under three threads at once: no sample
// may go bad, and under the thread sanitizer no access may race.
#include "../FxStressSupport.h"

#include "modules/fx/utility/ModuleFxUtilityModels.h"

#include <gtest/gtest.h>

// Automation switches the module and moves the source or the law and
// maximum, the level and the pan; the message thread edits every parameter
// as the panel does.
TEST (PannerAndVolumeStress, UnderPanelAutomationAndAudio)
{
    {
        namespace SP = StereoPannerParameters;
        ModuleFxStereoPannerModel m;
        m.setMacroParameterIndex (SP::onBypass, 2);
        m.setMacroParameterIndex (SP::source, 1);
        for (int p : { (int) SP::level, (int) SP::panning, (int) SP::width, (int) SP::phaseOn })
            m.setMacroParameterIndex (p, 9);
        EXPECT_EQ (fx_test::uncleanBlocksUnderThreads (m, [] {}), 0);
    }
    {
        namespace VP = VolumeParameters;
        ModuleFxVolumeModel m;
        m.setMacroParameterIndex (VP::onBypass, 2);
        m.setMacroParameterIndex (VP::potType, 1);
        for (int p : { (int) VP::maxOutputType, (int) VP::level, (int) VP::phaseOn })
            m.setMacroParameterIndex (p, 9);
        EXPECT_EQ (fx_test::uncleanBlocksUnderThreads (m, [] {}), 0);
    }
}
