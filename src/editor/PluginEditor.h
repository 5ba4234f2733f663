#pragma once

#include "editor/AboutBox.h"
#include "editor/ActionRoutes.h"
#include "editor/EditorHistory.h"
#include "editor/EditorSettingsFile.h"
#include "editor/FileMenu.h"
#include "editor/GlobalComponent.h"
#include "editor/InputChannelMenu.h"
#include "editor/LiveSwitchComponent.h"
#include "editor/MainPresetFiles.h"
#include "editor/MidiSettingFiles.h"
#include "editor/WindowAlerts.h"
#include "editor/WindowScale.h"
#include "modules/fx/tuner/ModuleTunerViewController.h"
#include "plugin/controller/ControllerInterfaces.h"
#include "plugin/controller/FloorController.h"
#include "ui/floor/DragDescription.h"
#include "ui/floor/FloorComponent.h"
#include "ui/floor/FxListView.h"
#include "ui/floor/IconTrashView.h"
#include "ui/widgets/TolvexMouseHelper.h"
#include "ui/widgets/TolvexOrbit_LookAndFeel.h"
#include "ui/widgets/TolvexTooltipWindow.h"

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
    void labelTextChanged (juce::Label* label) override;
    void comboBoxCustomChanged (ComboBoxCustom* box) override;
    void timerCallback() override;
    void actionListenerCallback (const juce::String& message) override;
    void remoteMouseDown (juce::Component* component, juce::String& text) override;
    void remoteMouseUp (juce::Component* component, juce::String& text) override;
    void remoteMouseDoubleClick (juce::Component*, juce::String&) override {}

    // PluginEditorInterface
    void addXmlHistory (std::unique_ptr<juce::XmlElement> entry, bool notifyHost) override;
    void checkUndoRedoAvailable() override;
    void showTrashIcon() override;
    void hideTrashIcon() override;
    void copyLiveSwitchName (int source, int destination) override;
    void swapLiveSwitchName (int a, int b) override;
    void saveCurrentLiveSwitchName (int index) override;
    void loadLiveSwitchNames() override;
    void loadMacroParameterNames() override;
    void loadOtherMidiAddress() override;

    // DragImageSettings
    float getTransformSize() override { return windowScale->getTransformSize(); }
    bool isAppleM1Host() override { return windowScale->isAppleM1Host(); }

    // Copies the processor's parameters, names and MIDI settings into the bar
    // and the live switch panel without notifying anyone.
    void loadMainParametersState();
    void changeLiveSwitchComponentHeight();

    GlobalComponent& getGlobalComponent() { return *globalComponent; }
    FloorComponent& getFloorComponent() { return *floorComponent; }
    FxListView& getModuleBrowser() { return *fxListView; }
    IconTrashView& getTrash() { return *iconTrash; }
    LiveSwitchComponent& getLiveSwitchComponent() { return *liveSwitchComponent; }
    DummyDisabler& getDisabler (int i) { return i == 0 ? *dummyDisablerGlobal : i == 1 ? *dummyDisablerFloor : *dummyDisablerFxList; }

    // The window's objects: its settings file, scale, messages to the user,
    // preset and MIDI setting files, the bar's menus and the about box.
    EditorSettingsFile& getSettingsFile() { return *settingsFile; }
    WindowScale& getWindowScale() { return *windowScale; }
    WindowAlerts& getAlerts() { return *alerts; }
    MainPresetFiles& getPresetFiles() { return *presetFiles; }
    MidiSettingFiles& getMidiSettingFiles() { return *midiSettingFiles; }
    FileMenu& getFileMenu() { return *fileMenu; }
    InputChannelMenu& getInputChannelMenu() { return *inputChannelMenu; }
    AboutBox& getAboutBox() { return *aboutBox; }

    //==========================================================================
    // Polling, live edit mode, the MIDI editor's commits and the macro remote
    // (EditorPolling.cpp, EditorLiveEdit.cpp, EditorMacroRemote.cpp).

    // Sends "TolvexMacroMidi paramChanged " unless suppressed or the text's
    // number (empty: -1) equals `current`; true when it sent it.
    bool tolvexMacroMidiParamChanged (int current, juce::String text, bool suppress);
    // MIDI input off, the veils over the bar, floor and (when shown) browser,
    // the scene's overlays on the module views, and the panel's controls
    // locked; close reverses all of it.
    void openLiveEditMode (int scene);
    void closeLiveEditMode();
    // Null until the window made it.
    ModuleTunerViewController* getTunerView() { return tunerView; }
    // Macro toggle names 1-8, then macro knob names 1-12 (the module views'
    // assignment menus read it).
    const juce::StringArray& getMacroParameterNames() const { return macroParameterNames; }

    //==============================================================================
    // Message dispatch, MIDI settings, the buttons of the bar and the live
    // switch panel.

    // Hands the entry to the processor's history, then refreshes the undo buttons.
    void recordHistory (std::unique_ptr<juce::XmlElement> entry, bool notifyHost);
    // Shows the processor's MIDI settings: lock button, file name, MIDI editor.
    void showMidiSettings();

    //==============================================================================
    // Undo and redo of one history entry (the bar's undo and redo buttons),
    // and the undo entries of the window's own controls: EditorHistory.
    void undoXmlHistory() { history->undo(); }
    void redoXmlHistory() { history->redo(); }
    EditorHistory& getHistory() { return *history; }
    // The bar's buttons: an undo or redo that waits for the edits made before
    // it. A panel's edit reaches the history two posted messages after the
    // edit (widget to panel, panel to floor controller); a step queued behind
    // two posts of its own comes after both, so it acts on a history that
    // holds every edit made before the press. Acting at once, it took back
    // the edit before the last one, and the last one's late entry then
    // cleared the redo.
    void stepHistoryAfterEdits (bool undo);

private:
    std::unique_ptr<EditorHistory::Window> historyWindow;
    std::unique_ptr<EditorHistory> history;
    //==============================================================================

private:
    static const ActionRoute<QuorvelOneV2PluginAudioProcessorEditor> routes[];

    void clearMidiSetting (const juce::String& message);
    void changeLiveSetting (const juce::String& message);
    void recordMidiLearn (const juce::String& message);
    void commitMidiEditor (const juce::String& message);
    void learnScene (const juce::String& m) { learnMidi (m, 0, 7); }
    void clearScene (const juce::String& m) { clearMidi (m, 0, 7, false); }
    void clearAllScenes (const juce::String& m) { clearMidi (m, 0, 7, true); }
    void learnToggle (const juce::String& m) { learnMidi (m, 8, 15); }
    void clearToggle (const juce::String& m) { clearMidi (m, 8, 15, false); }
    void clearAllToggles (const juce::String& m) { clearMidi (m, 8, 15, true); }
    void learnKnob (const juce::String& m) { learnMidi (m, 16, 23); }
    void clearKnob (const juce::String& m) { clearMidi (m, 16, 23, false); }
    void clearAllKnobs (const juce::String& m) { clearMidi (m, 16, 23, true); }
    void learnOther (const juce::String& m) { learnMidi (m, 28, 31); }
    void clearOther (const juce::String& m) { clearMidi (m, 28, 31, false); }
    void learnMidi (const juce::String& message, int first, int last);
    void clearMidi (const juce::String& message, int first, int last, bool all);

    // The history messages of the bar, the live switch panel and live edit mode.
    void recordMacroParamChange (const juce::String& message);
    void recordSwitchTypeOrNameChange (const juce::String& message);
    void recordLiveEditMode (const juce::String& message);
    void recordMainParamChange (const juce::String& message);

    void selectScene (juce::Button& clicked);
    void selectMacroSwitchType (int type);
    void showTuner (bool on);
    bool isLiveEditOn();

    void serveTunerByMidi();
    void serveTappedTempo();
    bool handleMidiEditorSettingChanged (ComboBoxCustom* box);
    void handleMidiRowChanged (ComboBoxCustom* box);
    void handleNameLabelChanged (juce::Label* label);
    void handleTempoLabelChanged (juce::Label& label);
    // Asks the handler to copy the MIDI editor into the processor.
    void requestMidiCommit();
    ModuleTunerViewController* tunerView = nullptr;

    void wireGlobalBar();
    void wireLiveSwitchPanel();
    void showTempo (juce::Label& label, float bpm);

    QuorvelOneV2PluginAudioProcessor& processor;
    // The look and feel outlives every child.
    TolvexOrbit_LookAndFeel lookAndFeel;
    std::unique_ptr<GlobalComponent> globalComponent;
    FloorController* floorController = nullptr;
    std::unique_ptr<FxListView> fxListView;
    std::unique_ptr<IconTrashView> iconTrash;
    std::unique_ptr<FloorComponent> floorComponent;
    TolvexTooltipWindow tooltipWindow { nullptr, 700 };
    std::unique_ptr<LiveSwitchComponent> liveSwitchComponent;
    juce::StringArray macroParameterNames;
    std::unique_ptr<WindowAlerts> alerts;
    std::unique_ptr<EditorSettingsFile> settingsFile;
    std::unique_ptr<WindowScale> windowScale;
    std::unique_ptr<MainPresetFiles> presetFiles;
    std::unique_ptr<MidiSettingFiles> midiSettingFiles;
    std::unique_ptr<FileMenu> fileMenu;
    std::unique_ptr<InputChannelMenu> inputChannelMenu;
    std::unique_ptr<AboutBox> aboutBox;
    std::unique_ptr<DummyDisabler> dummyDisablerGlobal, dummyDisablerFloor, dummyDisablerFxList;
    float lastHostTempo = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorvelOneV2PluginAudioProcessorEditor)
};
