#pragma once

#include "plugin/controller/ControllerInterfaces.h"
#include "ui/floor/DragDescription.h"
#include "ui/floor/FloorComponent.h"
#include "ui/floor/FxListView.h"
#include "ui/floor/IconTrashView.h"

#include <juce_audio_processors/juce_audio_processors.h>

class QuorvelOneV2PluginAudioProcessor;

// The plug-in window. For now it holds the module browser as a strip across
// the top, the floor panel below it and the trash drop target over the
// browser, all wired to the processor's floor controller, so modules can be
// inserted, moved, replaced, removed and edited.
class QuorvelOneV2PluginAudioProcessorEditor : public juce::AudioProcessorEditor,
                                               public PluginEditorInterface,
                                               public DragImageSettings
{
public:
    static constexpr int defaultWidth = 1080;
    static constexpr int defaultHeight = 748;
    static constexpr int barHeight = 40;
    static constexpr int browserHeight = 76;

    explicit QuorvelOneV2PluginAudioProcessorEditor (QuorvelOneV2PluginAudioProcessor& processor);
    ~QuorvelOneV2PluginAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // PluginEditorInterface
    void addXmlHistory (std::unique_ptr<juce::XmlElement> entry, bool notifyHost) override;
    void checkUndoRedoAvailable() override {}
    void showTrashIcon() override;
    void hideTrashIcon() override;
    void copyLiveSwitchName (int, int) override {}
    void swapLiveSwitchName (int, int) override {}
    void saveCurrentLiveSwitchName (int) override {}
    void loadLiveSwitchNames() override {}
    void loadMacroParameterNames() override {}
    void loadOtherMidiAddress() override {}
    void actionListenerCallback (const juce::String&) override {}

    // DragImageSettings
    float getTransformSize() override { return 1.0f; }
    bool isAppleM1Host() override { return false; }

    FloorComponent& getFloorComponent() { return floorComponent; }
    FxListView& getModuleBrowser() { return browser; }
    IconTrashView& getTrash() { return trash; }

private:
    QuorvelOneV2PluginAudioProcessor& processor;
    // The names of the 8 macro toggles and 12 macro knobs.
    juce::StringArray macroParameterNames;
    FloorComponent floorComponent { "floorComponent_" };
    FxListView browser;
    IconTrashView trash { "iconTrash_" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorvelOneV2PluginAudioProcessorEditor)
};
