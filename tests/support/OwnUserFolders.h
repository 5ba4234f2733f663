#pragma once

#include "support/TemporaryFolder.h"

#include <cstdlib>

// The folders the plug-in finds through the environment, for a whole test
// program: a home of its own (the settings file, the user presets and the
// music folder, ~/.config and ~/.vst3 with it) holding the data and
// configuration folders too. Set before JUCE starts, so no test reads or
// writes what the user has installed (factory presets, libraries, presets).
// A test that needs a data folder with something in it sets XDG_DATA_HOME
// itself.
class OwnUserFolders
{
public:
    OwnUserFolders()
    {
        const auto data = home.subFolder (".local/share"), config = home.subFolder (".config");
        setenv ("HOME", home.path().toRawUTF8(), 1);
        setenv ("XDG_DATA_HOME", data.getFullPathName().toRawUTF8(), 1);
        setenv ("XDG_CONFIG_HOME", config.getFullPathName().toRawUTF8(), 1);
    }

    const juce::File& get() const { return home.get(); }

private:
    TemporaryFolder home;
};
