#pragma once

#include "editor/EditorSettings.h"
#include "editor/PluginEditor.h"
#include "plugin/documents/AppFolders.h"
#include "support/TemporaryFolder.h"
#include "support/plugin/ProcessorTestSupport.h"
#include "support/ui/WidgetHarness.h"

#include <gtest/gtest.h>

// The plug-in window that also records every message sent to its own handler
// (the window's controls build messages and call the handler directly).
class RecordingEditor : public QuorvelOneV2PluginAudioProcessorEditor
{
public:
    using QuorvelOneV2PluginAudioProcessorEditor::QuorvelOneV2PluginAudioProcessorEditor;

    void actionListenerCallback (const juce::String& message) override
    {
        handled.add (message);
        QuorvelOneV2PluginAudioProcessorEditor::actionListenerCallback (message);
    }

    // Returns and forgets what reached the handler.
    juce::StringArray takeHandled() { return std::exchange (handled, {}); }
    // The same, one message a line (readable in a failure).
    juce::String takeHandledText() { return takeHandled().joinIntoString ("\n"); }

    juce::StringArray handled;
};

// A window with its own music folder (settings file and user presets) on a
// fresh processor.
struct EditorWindowFixture : ::testing::Test
{
    TemporaryFolder music;
    juce::File previousMusic = AppFolders::userMusicFolder();
    std::unique_ptr<ProcessorFixture> fixture;
    std::unique_ptr<RecordingEditor> editor;

    void SetUp() override
    {
        widgettest::useStandInDisplay();
        AppFolders::setUserMusicFolder (music.get());
        fixture = std::make_unique<ProcessorFixture>();
    }

    void TearDown() override
    {
        editor.reset();
        fixture.reset();
        AppFolders::setUserMusicFolder (previousMusic);
    }

    juce::File settingsFile() const { return EditorSettings::fileIn (music.get()); }

    void writeSettings (const juce::String& text)
    {
        settingsFile().getParentDirectory().createDirectory();
        settingsFile().replaceWithText (text);
    }

    RecordingEditor& open()
    {
        editor = std::make_unique<RecordingEditor> (**fixture);
        return *editor;
    }
};
