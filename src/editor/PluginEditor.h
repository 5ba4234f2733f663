#pragma once

#include "editor/CustomSizeComponent.h"
#include "editor/EditorControllerLink.h"
#include "editor/EditorHistory.h"
#include "editor/EditorSettings.h"
#include "editor/GlobalComponent.h"
#include "editor/LiveEditMode.h"
#include "editor/LiveSwitchComponent.h"
#include "editor/LiveSwitchScenes.h"
#include "editor/MacroGestures.h"
#include "editor/MainParametersView.h"
#include "editor/MidiAssignmentEditor.h"
#include "editor/SlotNames.h"
#include "editor/TempoDisplay.h"
#include "editor/TunerSwitch.h"
#include "plugin/controller/ControllerInterfaces.h"
#include "plugin/controller/FloorController.h"
#include "ui/floor/DragDescription.h"
#include "ui/floor/FloorComponent.h"
#include "ui/floor/FxListView.h"
#include "ui/floor/IconTrashView.h"
#include "ui/widgets/TolvexAlertComponent.h"
#include "ui/widgets/TolvexFileBrowser.h"
#include "ui/widgets/TolvexOrbit_LookAndFeel.h"
#include "ui/widgets/TolvexSplashScreen.h"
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
    float getTransformSize() override { return currentTransform; }
    bool isAppleM1Host() override { return appleM1Host; }

    void readSetting();
    void writeSetting();
    void restoreDefaultPreset (bool force);
    void createPresetFolder();
    // Scales the bar, floor, browser, live switch panel, veils and trash.
    void transformSize (float scale);
    // Stores a new view scale and applies it: the height follows the base
    // height, the width keeps the layout width (unscaled), so a smaller size
    // narrows the window.
    void setViewScale (double scale);
    // Applies the stored view scale and adjusts the size and its limits; the
    // width becomes the layout width at the new scale.
    void resizeTransformSize (float scale, bool force, int layoutWidth);
    // Chooses view size 0..3 (the file menu's "View Size" items).
    void chooseViewSize (int type);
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
    // Message dispatch, main preset and MIDI setting files, the buttons of the
    // bar and the live switch panel, the file and input channel menus.

    // The file menu's answer (0: dismissed).
    void fileMenuItemChosen (int result);
    // The input channel menu's answer; channel is the one shown when it opened.
    void inputChannelMenuItemChosen (int result, int channel);
    // "Save Preset": asks before overwriting the current preset, or opens the
    // save browser when the current path does not name a file in the Main folder.
    void savePreset();
    void openSavePresetBrowser();
    void clearCurrentPreset();
    void openAboutBox();
    void closeAboutBox();
    void openMidiSettingBrowser (bool save);

    // The fixed places the file menu opens; tests replace the opener.
    static constexpr const char* websiteAddress = "https://tolvex.example/quorvel-orbit";
    static juce::File userManualFile();
    // False when the system has no opener for it.
    static bool openWithOperatingSystem (const juce::String& target);
    std::function<bool (const juce::String& target)> openWithSystem { &openWithOperatingSystem };

    // The question before a preset is overwritten (null until asked).
    TolvexAlertComponent* getAlert() { return alertComponent.get(); }
    TolvexFileBrowser* getSaveFileBrowser() { return saveFileBrowser.get(); }
    TolvexFileBrowser* getMidiSettingBrowser() { return midiSettingBrowser.get(); }
    TolvexSplashScreen* getAboutBox() { return aboutBox.get(); }
    juce::Component* getAboutHolder() { return aboutHolder.get(); }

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
    struct Route;
    static const Route routes[];

    void applyViewSize (const juce::String& message);
    void storeViewSizes (const juce::String& message);
    void savePresetAs (const juce::String& message);
    void overwritePreset (const juce::String& message);
    void deleteAlert (const juce::String& message);
    void saveMidiSettingFile (const juce::String& message);
    void loadMidiSettingFile (const juce::String& message);
    void clearMidiSetting (const juce::String& message);

    void showFileMenu();
    void showInputChannelMenu();
    // The window follows a new module list or macro panel placement.
    void followPlacement();
    // Writes the preset to a file of the Main folder, makes presetPath the
    // current preset and records the entry; on failure tells the user and
    // leaves everything as it was.
    bool saveMainPreset (const juce::File& file, const juce::String& presetPath);

    std::unique_ptr<TolvexFileBrowser> midiSettingBrowser;
    // The holder goes first: it shows the box.
    std::unique_ptr<TolvexSplashScreen> aboutBox;
    std::unique_ptr<TolvexSplashScreenComponentDragger> aboutHolder;

    void showTooNewPresetAlert();

    void wireGlobalBar();
    void wireLiveSwitchPanel();
    void report (const juce::String& text);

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
    TolvexTooltipWindow tooltipWindow { nullptr, 700 };
    std::unique_ptr<LiveSwitchComponent> liveSwitchComponent;
    EditorSettings settings;
    double viewScale = 1.0;
    std::unique_ptr<DummyDisabler> dummyDisablerGlobal, dummyDisablerFloor, dummyDisablerFxList;
    bool constructed = false;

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
