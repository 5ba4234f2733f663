#include "plugin/documents/AppFolders.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

int main (int argc, char** argv)
{
    // Unit tests never talk to an X server: with a display name that cannot
    // be opened, JUCE's windowing layer stays inert even on a desktop, and
    // widget tests drive their components through a stand-in window.
    setenv ("DISPLAY", "qorbit-unit-tests-have-no-display", 1);

    // Message-thread classes (timers, broadcasters) need JUCE initialised.
    juce::ScopedJuceInitialiser_GUI juce;
    // Settings and presets an editor writes land in a folder of this run.
    TemporaryFolder music;
    AppFolders::setUserMusicFolder (music.get());
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
