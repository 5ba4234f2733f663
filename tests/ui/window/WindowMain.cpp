#include "XServer.h"
#include "plugin/documents/AppFolders.h"
#include "support/OwnUserFolders.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// The window tests run on a real (virtual) display: xvfb-run provides it.
int main (int argc, char** argv)
{
    OwnUserFolders folders;
    // Counted by the tests instead of ending the run.
    xserver::countErrors();
    juce::ScopedJuceInitialiser_GUI juce;
    TemporaryFolder music;
    AppFolders::setUserMusicFolder (music.get());
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
