/*
 * Builds an ordered list of shared data folders from the environment, with fixed defaults, and
 * resolves a library name against it. The user's folder is put first, and both lookups rely on
 * that order.
 */
#include "dsp/tables/DataLibrary.h"

namespace DataLibrary
{
namespace
{
juce::File fromEnvironment (const char* variable)
{
    // An empty File stands for no usable setting; sharedSupportFolders then falls back to the home
    // directory.
    const auto value = juce::SystemStats::getEnvironmentVariable (variable, {});
    // XDG folders must be absolute; a relative value is ignored.
    return juce::File::isAbsolutePath (value) ? juce::File (value) : juce::File();
}

juce::File librarySubfolder (const juce::File& support, const juce::String& library)
{
    return support.getChildFile ("Tolvex").getChildFile ("Libraries").getChildFile (library);
}
} // namespace

juce::Array<juce::File> sharedSupportFolders()
{
    juce::Array<juce::File> folders;
    auto user = fromEnvironment ("XDG_DATA_HOME");
    if (user == juce::File())
        user = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share");
    folders.add (user);

    auto systemDirs = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_DIRS", {});
    if (systemDirs.isEmpty())
        systemDirs = "/usr/local/share:/usr/share";
    for (const auto& dir : juce::StringArray::fromTokens (systemDirs, ":", {}))
        if (juce::File::isAbsolutePath (dir))
            folders.addIfNotAlreadyThere (juce::File (dir));
    return folders;
}

juce::File libraryFolder (const juce::String& library)
{
    // The first existing folder wins, so a user's copy hides a system one whole; the two are never
    // merged.
    for (const auto& support : sharedSupportFolders())
    {
        auto folder = librarySubfolder (support, library);
        if (folder.isDirectory())
            return folder;
    }
    return userLibraryFolder (library);
}

juce::File userLibraryFolder (const juce::String& library)
{
    // The list is never empty, as the user's entry is added unconditionally and before the system
    // ones.
    return librarySubfolder (sharedSupportFolders().getFirst(), library);
}
} // namespace DataLibrary
