#pragma once

#include "editor/EditorSettings.h"

class UserReport;

// The window's settings and their file "QuorvelOrbit.setting" below the
// user's music folder: read when the window opens, written when the custom
// sizes are stored and when it closes. A write that fails is told to the
// user, by the next window when this one is closing. Message thread.
class EditorSettingsFile
{
public:
    explicit EditorSettingsFile (UserReport& reports);

    juce::File getFile() const;
    EditorSettings& values() { return settings; }

    // The defaults, then what the file holds.
    void read();
    void write();
    void writeOnClose();

private:
    // The text that tells the user of a failed write; empty when it worked.
    juce::String writeFailure() const;

    UserReport& reports;
    EditorSettings settings;
};
