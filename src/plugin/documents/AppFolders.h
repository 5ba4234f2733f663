#pragma once

#include <juce_core/juce_core.h>

// Where the user's files live on this platform.
namespace AppFolders
{
// The user's music folder (user presets and settings live below it).
juce::File userMusicFolder();
} // namespace AppFolders
