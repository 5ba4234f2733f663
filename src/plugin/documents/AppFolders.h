#pragma once

#include <juce_core/juce_core.h>

// Where the user's files live on this platform.
namespace AppFolders
{
// The user's music folder (user presets and settings live below it).
juce::File userMusicFolder();

// Puts the music folder elsewhere for the whole process (test programs, so
// they never write into the real user's folders); an empty file restores it.
void setUserMusicFolder (const juce::File& folder);
} // namespace AppFolders
