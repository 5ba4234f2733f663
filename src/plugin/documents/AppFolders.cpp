/*
 * Keeps one process-wide override for the music folder: lookups return it while it is set and
 * otherwise ask JUCE for the platform's folder.
 */
#include "plugin/documents/AppFolders.h"

namespace AppFolders
{
namespace
{
juce::File& overridden()
{
    static juce::File folder;
    return folder;
}
} // namespace

juce::File userMusicFolder()
{
    if (overridden() != juce::File())
        return overridden();
    return juce::File::getSpecialLocation (juce::File::userMusicDirectory);
}

void setUserMusicFolder (const juce::File& folder)
{
    overridden() = folder;
}
} // namespace AppFolders
