#pragma once

#include <juce_core/juce_core.h>

#include <unistd.h>

// A fresh folder under the system's temporary folder, deleted with
// everything in it when the object goes.
class TemporaryFolder
{
public:
    TemporaryFolder()
        // The process id keeps test binaries that run side by side from
        // picking the same free name at the same moment.
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getNonexistentChildFile ("qorbit-test-" + juce::String ((int) getpid()), {}))
    {
        folder.createDirectory();
    }
    ~TemporaryFolder() { folder.deleteRecursively (false); }

    const juce::File& get() const { return folder; }
    juce::String path() const { return folder.getFullPathName(); }

    // Creates the file (and its folders) below the folder, with some text.
    juce::File file (const juce::String& relativePath) const
    {
        auto f = folder.getChildFile (relativePath);
        f.getParentDirectory().createDirectory();
        f.replaceWithText ("x");
        return f;
    }

    juce::File subFolder (const juce::String& relativePath) const
    {
        auto f = folder.getChildFile (relativePath);
        f.createDirectory();
        return f;
    }

private:
    juce::File folder;
};
