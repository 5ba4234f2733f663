#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    // The plug-in's windows write their settings and presets into the user's
    // folders: a home of this run; the data folders stay where they were.
    auto home = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("qorbit-host", {});
    home.createDirectory();
    if (std::getenv ("XDG_DATA_HOME") == nullptr)
        setenv ("XDG_DATA_HOME", juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share").getFullPathName().toRawUTF8(), 1);
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    ::testing::InitGoogleTest (&argc, argv);
    const int result = RUN_ALL_TESTS();
    home.deleteRecursively();
    return result;
}
