#pragma once

#include <juce_core/juce_core.h>

// Where the installed data library lives. On Linux the shared "Application
// Support" folder is the XDG data folders: the user's first ($XDG_DATA_HOME,
// ~/.local/share), then the system's ($XDG_DATA_DIRS, /usr/local/share:/usr/share).
namespace DataLibrary
{
// The shared application-support folders, most specific first.
juce::Array<juce::File> sharedSupportFolders();

// "Tolvex/Libraries/<library>" ("LookUpTables", "Cabinets") in the first
// support folder that has it; in the user's support folder when none has.
juce::File libraryFolder (const juce::String& library);

// Where the install step writes a library: the user's support folder.
juce::File userLibraryFolder (const juce::String& library);
} // namespace DataLibrary
