#pragma once

#include "editor/CustomSizeComponent.h"
#include "editor/EditorHistory.h"
#include "editor/EditorSettings.h"
#include "editor/GlobalComponent.h"
#include "editor/LiveSwitchComponent.h"
#include "plugin/controller/ControllerInterfaces.h"
#include "plugin/controller/FloorController.h"
#include "ui/floor/DragDescription.h"
#include "ui/floor/FloorComponent.h"
#include "ui/floor/FxListView.h"
#include "ui/floor/IconTrashView.h"
#include "ui/widgets/TolvexAlertComponent.h"
#include "ui/widgets/TolvexFileBrowser.h"
#include "ui/widgets/TolvexMouseHelper.h"
#include "ui/widgets/TolvexOrbit_LookAndFeel.h"

#include <juce_audio_processors/juce_audio_processors.h>

class QuorvelOneV2PluginAudioProcessor;

// A black veil over a part of the window in live edit mode; it takes every
// mouse event aimed at that part.
class DummyDisabler : public juce::Component
{
public:
    using juce::Component::Component;
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black.withAlpha (0.75f)); }
};

// The plug-in window: the global bar, the module browser, the floor panel,
// the trash target, the live switch panel and the live edit veils, laid out
// at a base size of 1080 wide and drawn through the view scale. It reads its
// settings file when built, copies the factory presets the user does not
// have yet, and writes the file when it closes.
class QuorvelOneV2PluginAudioProcessorEditor : public juce::AudioProcessorEditor,
                                               public juce::Button::Listener,
                                               public juce::Slider::Listener,
                                               public juce::Label::Listener,
                                               public ComboBoxCustom::Listener,
                                               public juce::ActionListener,
                                               public TolvexMouseHelper,
                                               public juce::ActionBroadcaster,
                                               public juce::Timer,
                                               public PluginEditorInterface,
                                               public DragImageSettings
{
public:
    explicit QuorvelOneV2PluginAudioProcessorEditor (QuorvelOneV2PluginAudioProcessor& processor);
    ~QuorvelOneV2PluginAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void buttonClicked (juce::Button* button) override;
    void sliderValueChanged (juce::Slider* slider) override;
    void labelTextChanged (juce::Label*) override {}
    void comboBoxCustomChanged (ComboBoxCustom*) override {}
    void timerCallback() override;
    void actionListenerCallback (const juce::String& message) override;
    void remoteMouseDown (juce::Component*, juce::String&) override {}
    void remoteMouseUp (juce::Component*, juce::String&) override {}
    void remoteMouseDoubleClick (juce::Component*, juce::String&) override {}

    // PluginEditorInterface
    void addXmlHistory (std::unique_ptr<juce::XmlElement> entry, bool notifyHost) override;
    void checkUndoRedoAvailable() override;
    void showTrashIcon() override;
    void hideTrashIcon() override;
    void copyLiveSwitchName (int, int) override {}
    void swapLiveSwitchName (int, int) override {}
    void saveCurrentLiveSwitchName (int) override {}
    void loadLiveSwitchNames() override;
    void loadMacroParameterNames() override;
    void loadOtherMidiAddress() override;

    // DragImageSettings
    float getTransformSize() override { return currentTransform; }
    bool isAppleM1Host() override { return appleM1Host; }

    // Copies the processor's parameters, names and MIDI settings into the bar
    // and the live switch panel without notifying anyone.
    void loadMainParametersState();
    void readSetting();
    void writeSetting();
    void restoreDefaultPreset (bool force);
    void createPresetFolder();
    // Scales the bar, floor, browser, live switch panel, veils and trash.
    void transformSize (float scale);
    // Applies the stored view scale and adjusts the size and its limits.
    void resizeTransformSize (float scale, bool force);
    // Chooses view size 0..3 (the file menu's "View Size" items).
    void chooseViewSize (int type);
    void changeLiveSwitchComponentHeight();
    // "Customize...": a new custom size window over this one, showing the
    // four sizes.
    void openCustomSizeWindow();
    CustomSizeComponent* getCustomSizeWindow() { return customSizeComponent.get(); }

    // The base height for the current placements.
    int baseHeight() const;
    double getViewScale() const { return viewScale; }
    EditorSettings& getSettings() { return settings; }
    juce::File getSettingsFile() const;

    GlobalComponent& getGlobalComponent() { return *globalComponent; }
    FloorComponent& getFloorComponent() { return *floorComponent; }
    FxListView& getModuleBrowser() { return *fxListView; }
    IconTrashView& getTrash() { return *iconTrash; }
    LiveSwitchComponent& getLiveSwitchComponent() { return *liveSwitchComponent; }
    DummyDisabler& getDisabler (int i) { return i == 0 ? *dummyDisablerGlobal : i == 1 ? *dummyDisablerFloor : *dummyDisablerFxList; }
    // The last message shown to the user (failures to copy or save); null
    // when there was none.
    TolvexAlertComponent* getMessageAlert() { return messageAlert.get(); }

    //==============================================================================
    // Undo and redo (the bar's undo and redo buttons), and the undo entries of
    // the window's own controls (EditorHistory::dispatch takes the history
    // messages no other branch of actionListenerCallback handles).
    void undoXmlHistory() { history->undo(); }
    void redoXmlHistory() { history->redo(); }
    EditorHistory& getHistory() { return *history; }
    // The MIDI editor's settings, the save button and the panel height as the
    // processor has them; the setting file's name too when showFileName.
    void showMidiSettings (bool showFileName);

private:
    std::unique_ptr<EditorHistory::Window> historyWindow;
    std::unique_ptr<EditorHistory> history;
    //==============================================================================

private:
    void wireGlobalBar();
    void wireLiveSwitchPanel();
    void report (const juce::String& text);
    void showTempo (juce::Label& label, float bpm);

    QuorvelOneV2PluginAudioProcessor& processor;
    float currentTransform = 1.0f;
    bool appleM1Host = false;
    // The look and feel outlives every child.
    TolvexOrbit_LookAndFeel lookAndFeel;
    std::unique_ptr<GlobalComponent> globalComponent;
    FloorController* floorController = nullptr;
    std::unique_ptr<FxListView> fxListView;
    std::unique_ptr<IconTrashView> iconTrash;
    std::unique_ptr<FloorComponent> floorComponent;
    // The preset dialogs, made when the file buttons first need them.
    std::unique_ptr<TolvexFileBrowser> saveFileBrowser;
    std::unique_ptr<TolvexAlertComponent> alertComponent;
    std::unique_ptr<TolvexAlertComponent> messageAlert;
    std::unique_ptr<CustomSizeComponent> customSizeComponent;
    juce::TooltipWindow tooltipWindow { nullptr, 700 };
    std::unique_ptr<LiveSwitchComponent> liveSwitchComponent;
    juce::StringArray macroParameterNames;
    EditorSettings settings;
    double viewScale = 1.0;
    std::unique_ptr<DummyDisabler> dummyDisablerGlobal, dummyDisablerFloor, dummyDisablerFxList;
    float lastHostTempo = 0.0f;
    bool constructed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorvelOneV2PluginAudioProcessorEditor)
};
