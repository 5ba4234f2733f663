/*
 * Ties one EditorSettings value to its place on disk and turns a failed write into a message;
 * write and writeOnClose share writeFailure and differ only in which window is to show the text.
 */
#include "editor/EditorSettingsFile.h"

#include "editor/WindowAlerts.h"
#include "plugin/documents/AppFolders.h"

EditorSettingsFile::EditorSettingsFile (UserReport& r) : reports (r) {}

juce::File EditorSettingsFile::getFile() const
{
    return EditorSettings::fileIn (AppFolders::userMusicFolder());
}

void EditorSettingsFile::read()
{
    settings.read (getFile());
}

void EditorSettingsFile::write()
{
    if (const auto failure = writeFailure(); failure.isNotEmpty())
        reports.report (failure);
}

void EditorSettingsFile::writeOnClose()
{
    // A closing window cannot show a message any more: the next one does.
    if (const auto failure = writeFailure(); failure.isNotEmpty())
        reports.reportToNextWindow (failure);
}

// Does the write itself, so each call replaces the file with the present settings.
juce::String EditorSettingsFile::writeFailure() const
{
    const auto file = getFile();
    if (settings.write (file))
        return {};
    return "The editor settings could not be saved to:\n" + file.getFullPathName();
}
