#pragma once

#include <juce_core/juce_core.h>

// Opens a folder, a file or a web address with the desktop's opener
// (xdg-open). The toolkit's own way runs a shell through a list of programs,
// prints their errors on the host's terminal and leaves a defunct child in
// the host; here the opener runs detached, silent, and adopted by init.
namespace SystemOpener
{
// The opener on PATH (the system's default search path when PATH is unset);
// a file that does not exist when there is none.
juce::File findOpener();

// False when there is no opener or it could not be started; what the opener
// does with the target is not waited for.
bool open (const juce::String& target);

// What the window says when a folder cannot be shown.
juce::String noFileManagerNote (const juce::File& folder);
} // namespace SystemOpener
