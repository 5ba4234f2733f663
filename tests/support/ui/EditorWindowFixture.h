#pragma once

#include "editor/PluginEditor.h"
#include "plugin/documents/AppFolders.h"
#include "support/TemporaryFolder.h"
#include "support/plugin/ProcessorTestSupport.h"
#include "support/ui/WidgetHarness.h"

#include <gtest/gtest.h>

// The plug-in window that also keeps every message its handler received
// (its own widgets call the handler directly).
class RecordingWindowEditor : public QuorvelOneV2PluginAudioProcessorEditor
{
public:
    using QuorvelOneV2PluginAudioProcessorEditor::QuorvelOneV2PluginAudioProcessorEditor;

    void actionListenerCallback (const juce::String& message) override
    {
        received.add (message);
        QuorvelOneV2PluginAudioProcessorEditor::actionListenerCallback (message);
    }

    // Returns and forgets what arrived.
    juce::StringArray take() { return std::exchange (received, {}); }

    juce::StringArray received;
};

// A window over a processor, both with their own folders (music folder with
// settings, user presets in a temporary Main folder). Nothing is ever opened
// with the operating system: the window's opener records the targets.
struct EditorWindowTest : ::testing::Test
{
    TemporaryFolder music;
    juce::File previousMusic = AppFolders::userMusicFolder();
    std::unique_ptr<ProcessorFixture> fixture;
    std::unique_ptr<RecordingWindowEditor> editor;
    juce::StringArray opened;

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

    QuorvelOneV2PluginAudioProcessor& processor() { return **fixture; }
    juce::File mainFolder() { return processor().getPresetSession().getMainPresetFolder(); }
    int historySize() { return processor().getHistory().getUndoHistory().getCursor(); }

    RecordingWindowEditor& open()
    {
        editor = std::make_unique<RecordingWindowEditor> (processor());
        editor->getFileMenu().openWithSystem = [this] (const juce::String& target) {
            opened.add (target);
            return true;
        };
        editor->take();
        return *editor;
    }

    // A copy of the entry below the history cursor, null when there is none
    // (undoes and redoes it to reach it).
    std::unique_ptr<juce::XmlElement> lastEntry()
    {
        auto& p = processor();
        const auto* entry = p.getHistory().undoXmlHistory();
        if (entry == nullptr)
            return nullptr;
        auto copy = std::make_unique<juce::XmlElement> (*entry);
        p.getHistory().redoXmlHistory();
        return copy;
    }

    juce::String lastEntryTag()
    {
        const auto entry = lastEntry();
        return entry != nullptr ? entry->getTagName() : juce::String();
    }
};
