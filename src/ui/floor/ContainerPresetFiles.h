#pragma once

#include "ui/widgets/TolvexAlertComponent.h"
#include "ui/widgets/TolvexFileBrowser.h"

#include <memory>

class ModuleContainerModel;
class ModuleContainerViewController;
class QOV2PresetMenuAndSave;

// A container panel's preset files: the folder, what the preset menu's
// items and arrows do (load, step, save, save as, clear, open the folder),
// the save browser, the overwrite question and the error alert. Loading and
// clearing are asked of the floor controller with the panel's messages.
//
// Presets are written only inside the folder, whole (a temporary file
// renamed over the target); a write that fails is reported with an alert
// and changes nothing.
class ContainerPresetFiles : public juce::ActionListener
{
public:
    static constexpr const char* presetWildcard = "*.tqorbcntr";
    static constexpr const char* presetExtension = ".tqorbcntr";
    static constexpr const char* initialPresetPath = "Init.tqorbcntr";

    ContainerPresetFiles (ModuleContainerViewController& owner, ModuleContainerModel* model,
                          QOV2PresetMenuAndSave& menu, juce::Component* editor);
    ~ContainerPresetFiles() override;

    // The user's music folder, "Tolvex", "Presets", "QuorvelOrbit", "Container".
    static juce::File presetFolder();
    // Creates the folder when it is missing; a failure is ignored.
    static void createPresetFolder();

    // The preset menu's item picked: its command, or the preset to load.
    void menuItemPicked();
    // 1 steps to the previous container preset, 2 to the next, then loads it.
    void presetChanged (int direction);

    // The dialogs' answers: the browser's "okButtonClicked ... saveFile
    // path:<path>" saves there, the question's "okButtonClicked" over the
    // current preset; " conditionStateTrue" leaves the switches and macros
    // out. Every other answer changes nothing.
    void actionListenerCallback (const juce::String& message) override;

    // The module element clean-ups for a stored preset: every live switch
    // off, every macro assignment removed.
    static void resetModuleLiveSwitchElement (juce::XmlElement* element);
    static void resetMacroParameterIndexElement (juce::XmlElement* element);

    TolvexFileBrowser& getSaveBrowser() { return *saveBrowser; }
    TolvexAlertComponent& getOverwriteAlert() { return *overwriteAlert; }
    TolvexAlertComponent& getErrorAlert() { return *errorAlert; }

private:
    void loadSelection();
    void sendClearMessage();
    void askOverwrite();
    void showSaveBrowser();
    void saveAs (const juce::String& fullPath, bool excludeMacros);
    void saveOver (bool excludeMacros);
    // Writes the container to the file at relative path rel inside the preset
    // folder; false (nothing written) when rel leads outside it or the write fails.
    bool writePreset (const juce::String& rel, bool excludeMacros);
    void reportWriteFailure (const juce::String& shownPath);
    // "Go to Container Folder...": the file manager, or a note that there is none.
    void openPresetFolder();
    // The error alert, over the window, with one button.
    void showError (const juce::String& text);
    // The lines' floor ids and the panel's place, as the controller reads them.
    juce::String linePositionText();

    ModuleContainerViewController& panel;
    ModuleContainerModel* containerModel;
    QOV2PresetMenuAndSave& presetMenu;
    juce::Component* pluginEditor;
    std::unique_ptr<TolvexFileBrowser> saveBrowser;
    std::unique_ptr<TolvexAlertComponent> overwriteAlert;
    // Tells the user a container preset could not be written; no answer is read.
    std::unique_ptr<TolvexAlertComponent> errorAlert;

    JUCE_DECLARE_NON_COPYABLE (ContainerPresetFiles)
};
