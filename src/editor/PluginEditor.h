#pragma once

#include "editor/AboutBox.h"
#include "plugin/controller/ActionRoutes.h"
#include "editor/EditorControllerLink.h"
#include "editor/EditorHistory.h"
#include "editor/EditorSettingsFile.h"
#include "editor/FileMenu.h"
#include "editor/GlobalComponent.h"
#include "editor/InputChannelMenu.h"
#include "editor/LiveEditMode.h"
#include "editor/LiveSwitchComponent.h"
#include "editor/LiveSwitchScenes.h"
#include "editor/MacroGestures.h"
#include "editor/MainParametersView.h"
#include "editor/MainPresetFiles.h"
#include "editor/MidiAssignmentEditor.h"
#include "editor/MidiSettingFiles.h"
#include "editor/SlotNames.h"
#include "editor/TempoDisplay.h"
#include "editor/TunerSwitch.h"
#include "editor/WindowAlerts.h"
#include "editor/WindowScale.h"
#include "plugin/controller/ControllerInterfaces.h"
#include "plugin/controller/FloorController.h"
#include "ui/floor/DragDescription.h"
#include "ui/floor/FloorComponent.h"
#include "ui/floor/FxListView.h"
#include "ui/floor/IconTrashView.h"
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
                                               public juce::ActionBroadcaster,
                                               public juce::Timer,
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

    // DragImageSettings
    float getTransformSize() override { return windowScale->getTransformSize(); }
    bool isAppleM1Host() override { return windowScale->isAppleM1Host(); }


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
    // The objects of the live panel, the MIDI assignments, the tuner and the
    // main parameters' display; the window's listeners hand them their events.
    SlotNames& getSlotNames() { return *slotNames; }
    MidiAssignmentEditor& getMidiAssignments() { return *midiAssignments; }
    LiveEditMode& getLiveEdit() { return *liveEdit; }
    MacroGestures& getMacroGestures() { return *macroGestures; }
    TunerSwitch& getTuner() { return *tuner; }
    MainParametersView& getMainParameters() { return *mainParameters; }

    //==============================================================================
    // Message dispatch, MIDI settings, the buttons of the bar and the live
    // switch panel.


    //==============================================================================
    // Undo and redo of one history entry (the bar's undo and redo buttons),
    // and the undo entries of the window's own controls.
    EditorHistory& getHistory() { return *history; }

private:
    // What the history's replay shows again (PluginEditor.cpp).
    struct HistoryViews;
    std::unique_ptr<EditorHistory::Window> historyWindow;
    std::unique_ptr<EditorHistory> history;
    //==============================================================================

private:
    static const ActionRoute<QuorvelOneV2PluginAudioProcessorEditor> routes[];

    void clearMidiSetting (const juce::String& message);

    void wireGlobalBar();
    void wireLiveSwitchPanel();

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
    std::unique_ptr<WindowAlerts> alerts;
    std::unique_ptr<EditorSettingsFile> settingsFile;
    std::unique_ptr<WindowScale> windowScale;
    std::unique_ptr<MainPresetFiles> presetFiles;
    std::unique_ptr<MidiSettingFiles> midiSettingFiles;
    std::unique_ptr<FileMenu> fileMenu;
    std::unique_ptr<InputChannelMenu> inputChannelMenu;
    std::unique_ptr<AboutBox> aboutBox;
    std::unique_ptr<DummyDisabler> dummyDisablerGlobal, dummyDisablerFloor, dummyDisablerFxList;

    // Made once the components they drive are; each holds what it needs.
    std::unique_ptr<SlotNames> slotNames;
    std::unique_ptr<EditorControllerLink> controllerLink;
    std::unique_ptr<TunerSwitch> tuner;
    std::unique_ptr<LiveEditMode> liveEdit;
    std::unique_ptr<MidiAssignmentEditor> midiAssignments;
    std::unique_ptr<LiveSwitchScenes> scenes;
    std::unique_ptr<MacroGestures> macroGestures;
    std::unique_ptr<TempoDisplay> tempo;
    std::unique_ptr<MainParametersView> mainParameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorvelOneV2PluginAudioProcessorEditor)
};
