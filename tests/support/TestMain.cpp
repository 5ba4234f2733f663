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
    // The user's folders (settings and presets an editor writes) are in a
    // home of this run; the data folders stay where they were.
    TemporaryFolder home;
    if (std::getenv ("XDG_DATA_HOME") == nullptr)
        setenv ("XDG_DATA_HOME", juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share").getFullPathName().toRawUTF8(), 1);
    setenv ("HOME", home.path().toRawUTF8(), 1);
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
