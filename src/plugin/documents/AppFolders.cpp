#include "plugin/documents/AppFolders.h"

namespace AppFolders
{
juce::File userMusicFolder()
{
    return juce::File::getSpecialLocation (juce::File::userMusicDirectory);
}
} // namespace AppFolders
