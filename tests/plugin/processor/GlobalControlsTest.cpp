// The global controls on their own: the preset reset and the tempo in use.
#include "plugin/processor/GlobalControls.h"

#include <gtest/gtest.h>

TEST (GlobalControls, ThePresetResetKeepsTheLocksAndALockedInputMode)
{
    for (const bool lockInput : { false, true })
    {
        GlobalControls controls;
        controls.setLockInputChannel (lockInput);
        controls.setLockMidiSettings (true);
        controls.setOnState (false);
        // The values lie away from the defaults, so a reset that missed one would show: the tempo
        // has to go from 200 back to 120, and the mode from 3 to 0 unless its lock is on.
        controls.setInputMode (3);
        controls.setGain (true, 0.5f);
        controls.setGain (false, 1.5f);
        controls.setLimiterOn (true);
        controls.setTempoSyncOn (true);
        controls.setTempo (200.0f);
        controls.setMacroSwitchType (2);

        controls.reset();
        EXPECT_EQ (controls.getInputMode(), lockInput ? 3 : 0);
        EXPECT_TRUE (controls.getOnState());
        EXPECT_EQ (controls.getInputGain(), 1.0f);
        EXPECT_EQ (controls.getOutputGain(), 1.0f);
        EXPECT_FALSE (controls.isLimiterOn());
        EXPECT_FALSE (controls.isTempoSyncOn());
        EXPECT_EQ (controls.getTempo(), 120.0f);
        EXPECT_EQ (controls.getMacroSwitchType(), 0);
        // The input lock comes through in both positions, so the reset neither clears nor sets it.
        EXPECT_EQ (controls.getLockInputChannel(), lockInput);
        EXPECT_TRUE (controls.getLockMidiSettings());
    }
}

TEST (GlobalControls, TheTempoInUseIsTheHostsOnlyWhileSynced)
{
    GlobalControls controls;
    controls.setTempo (90.0f);
    // The host's 140 is held but has no effect until the sync is on; then it wins over the 90 set
    // by hand.
    controls.hostTempo = 140.0f;
    EXPECT_EQ (controls.getCurrentTempo(), 90.0f);
    controls.setTempoSyncOn (true);
    EXPECT_EQ (controls.getCurrentTempo(), 140.0f);
}
