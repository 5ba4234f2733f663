// The player's ring, the recorder's ring and the recording's hand-over under
// three threads at once (the audio thread, the host's, the message thread
// with the module's own worker beside them): no sample may go bad, and under
// the thread sanitizer no access may race.
#include "../../FxStressSupport.h"
#include "ZennetTestSupport.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

// This directory's tests compile as one unit: names of its own.
namespace zennet_stress_test {

using namespace zennet_test;

TEST (ZennetStress, LoadsSeeksLoopsAndRecordingsWhileItPlays)
{
    TemporaryFolder folder;
    const juce::File files[] { folder.get().getChildFile ("a.wav"), folder.get().getChildFile ("b.flac") };
    ASSERT_TRUE (writeTone (files[0], Format::wav16, 44100.0, 0.3, 440.0, 0.5f));
    ASSERT_TRUE (writeTone (files[1], Format::flac, 48000.0, 0.2, 660.0, 0.5f, 1));
    const auto take = folder.get().getChildFile ("take.wav");

    ModuleFxZennetModel m;
    m.setMacroParameterIndex (ModuleFxZennetModel::outputLevelParameter, 9);
    int step = 0;
    EXPECT_EQ (fx_test::uncleanBlocksUnderThreads (m,
                                                   [&] {
                                                       switch (step++ % 8)
                                                       {
                                                           case 0: m.setAudioFilePath (files[(step / 8) % 2]); break;
                                                           case 1: m.playAudioFile(); break;
                                                           case 2: m.setLooping (step % 16 < 8); break;
                                                           case 3: m.setPosition (0.1); break;
                                                           case 4: m.recordingStart (take); break;
                                                           case 5: m.pauseAudioFile(); break;
                                                           case 6: m.recordingStop(); break;
                                                           default: m.stopAudioFile(); break;
                                                       }
                                                       (void) m.getCurrentPosition();
                                                       (void) m.isRecording();
                                                   }),
               0);
    EXPECT_GT (step, 8);
    m.recordingStop();
}

} // namespace zennet_stress_test
