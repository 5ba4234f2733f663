/*
 * Runs the GoogleTest suite while the folders object and JUCE's GUI initialiser stay alive.
 */
#include "support/OwnUserFolders.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

int main (int argc, char** argv)
{
    OwnUserFolders folders;
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
