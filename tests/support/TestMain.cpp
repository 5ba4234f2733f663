#include "support/OwnUserFolders.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

int main (int argc, char** argv)
{
    // Unit tests never talk to an X server: with a display name that cannot
    // be opened, JUCE's windowing layer stays inert even on a desktop, and
    // widget tests drive their components through a stand-in window.
    setenv ("DISPLAY", "qorbit-unit-tests-have-no-display", 1);

    OwnUserFolders folders;
    // Message-thread classes (timers, broadcasters) need JUCE initialised.
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
