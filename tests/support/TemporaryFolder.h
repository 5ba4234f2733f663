#pragma once

#include <juce_core/juce_core.h>

// A fresh folder under the system's temporary folder, deleted with
// everything in it when the object goes.
class TemporaryFolder
{
public:
    TemporaryFolder()
        // Test processes run in parallel: a random part keeps two of them from
        // taking (and later deleting) the same folder.
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getNonexistentChildFile ("qorbit-test-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()), {}))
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
