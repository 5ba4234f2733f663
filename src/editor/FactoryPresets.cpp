/*
 * Finds the shared preset folders, copies each release that is not yet flagged into the user's
 * product folder, and words the message for copies that failed. restore drives the recursive
 * copyMissing, which adds every path it could not write to one shared Outcome. A release's flag is
 * set from whether that list grew during its copy.
 */
#include "editor/FactoryPresets.h"

#include "dsp/tables/DataLibrary.h"

namespace FactoryPresets
{
namespace
{
// Copies what the target lacks, recursively; links in the source are skipped.
void copyMissing (const juce::File& from, const juce::File& to, Outcome& outcome)
{
    // A folder that cannot be created is recorded once and its whole subtree is skipped, so one
    // failure here can stand for many files.
    if (! to.isDirectory() && ! to.createDirectory())
    {
        outcome.failures.add (to.getFullPathName());
        return;
    }
    for (const auto& entry : juce::RangedDirectoryIterator (from, false, "*",
                                                            juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles))
    {
        const auto& file = entry.getFile();
        // Following a link could lead out of the preset tree or round in a loop.
        if (file.isSymbolicLink())
            continue;
        const auto target = to.getChildFile (file.getFileName());
        if (entry.isDirectory())
            copyMissing (file, target, outcome);
        else if (! target.exists() && ! file.copyFileTo (target))
            outcome.failures.add (target.getFullPathName());
    }
}
} // namespace

juce::File sharedSource()
{
    for (const auto& support : DataLibrary::sharedSupportFolders())
    {
        auto folder = support.getChildFile ("Tolvex").getChildFile ("Default Presets").getChildFile ("QuorvelOrbit");
        if (folder.isDirectory())
            return folder;
    }
    return {};
}

juce::File productFolder (const juce::File& userMusicFolder)
{
    return userMusicFolder.getChildFile ("Tolvex").getChildFile ("Presets").getChildFile ("QuorvelOrbit");
}

Outcome restore (std::array<bool, EditorSettings::numReleases>& flags, const juce::File& source,
                 const juce::File& product, bool force)
{
    Outcome outcome;
    if (force)
        flags.fill (false);

    // Read before the loop, because copyMissing creates the product folder and the fallback below
    // must know whether it was there at the start.
    const bool productExisted = product.isDirectory();
    for (size_t i = 0; i < flags.size(); ++i)
    {
        if (flags[i])
            continue;
        const auto release = source.getChildFile (EditorSettings::releaseFolders[i]);
        // A release that is not installed keeps its flag clear, so a later call can still copy it.
        if (source == juce::File() || ! release.isDirectory())
            continue;
        const int before = outcome.failures.size();
        copyMissing (release, product, outcome);
        // With 2 failures before and 2 after, the release is flagged; with 3 after, it is not. A
        // retry then adds just the files still absent.
        flags[i] = outcome.failures.size() == before;
    }

    // Flags from earlier runs count too, unless force has cleared them.
    if (std::find (flags.begin(), flags.end(), true) != flags.end() || source == juce::File())
        return outcome;
    if (force || ! productExisted)
        for (const char* name : { "Main", "Container" })
            if (source.getChildFile (name).isDirectory())
                copyMissing (source.getChildFile (name), product.getChildFile (name), outcome);
    return outcome;
}

bool createPresetFolder (const juce::File& product)
{
    const auto main = product.getChildFile ("Main");
    return main.isDirectory() || main.createDirectory().wasOk();
}

juce::String failureMessage (const Outcome& outcome)
{
    // Three failures give the first path and "(and 2 more)"; a single one gives the path alone.
    // Call it for a failed outcome, since it quotes the first entry.
    return "The factory presets could not be copied to:\n" + outcome.failures[0]
           + (outcome.failures.size() > 1 ? "\n(and " + juce::String (outcome.failures.size() - 1) + " more)" : juce::String())
           + "\nThey will be copied again at the next start.";
}
} // namespace FactoryPresets
