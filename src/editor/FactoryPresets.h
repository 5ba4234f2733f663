#pragma once

#include "editor/EditorSettings.h"

// Copies the factory presets, one folder per release, from the shared data
// folder into the user's preset folder, once per release (the settings'
// flags). A file that already exists in the user's folders is never
// replaced: a user's edit of a factory preset survives a lost flag, a second
// window or an earlier copy that failed half-way.
namespace FactoryPresets
{
// "Tolvex/Default Presets/QuorvelOrbit" in the first shared data folder that
// has it; a non-existent folder when none has.
juce::File sharedSource();

// "Tolvex/Presets/QuorvelOrbit" below the music folder.
juce::File productFolder (const juce::File& userMusicFolder);

struct Outcome
{
    // The files or folders that could not be written (their releases stay
    // unflagged and are tried again at the next start).
    juce::StringArray failures;
    bool failed() const { return ! failures.isEmpty(); }
};

// force clears every flag first. Releases copy in table order; when no flag is
// set afterwards and (force or the product folder is missing), the shared
// "Main" and "Container" folders are copied instead.
Outcome restore (std::array<bool, EditorSettings::numReleases>& copiedFlags, const juce::File& source,
                 const juce::File& product, bool force);

// Creates the user's "Main" folder; false when it cannot be created.
bool createPresetFolder (const juce::File& product);

// The text shown to the user for a failed installation.
juce::String failureMessage (const Outcome& outcome);
} // namespace FactoryPresets
