#pragma once

#include "ui/widgets/TolvexAlertComponent.h"
#include "ui/widgets/TolvexFileBrowser.h"

#include <functional>
#include <memory>

class FloorController;
class FloorModel;
class PresetSession;
class QVORPresetMenu;
class UserReport;
struct EditorSettings;

// The user's main presets: the preset folder and its factory copies, "Save
// Preset" (asking before it overwrites), "Save Preset As..." through the save
// browser, and "Clear Current Preset", each save and the clear recorded as
// one history entry. A path that leaves the Main folder is never written to.
// Message thread.
class MainPresetFiles
{
public:
    // What a save or the clear asks of the rest of the plug-in.
    struct Links
    {
        // A normalised host parameter, by HostParameters index.
        std::function<float (int index)> hostValue;
        // The processor's main preset reset (parameters, names, MIDI).
        std::function<void()> resetMainPreset;
        // Shows the processor's state on the bar and the live switch panel.
        std::function<void()> showMainState;
        // Records one history entry, telling the host.
        std::function<void (std::unique_ptr<juce::XmlElement> entry)> record;
    };

    // The dialogs are centred over owner and answer to answers; presetMenu
    // shows the current preset.
    MainPresetFiles (PresetSession& session, FloorModel& mainFloor, FloorController& floorController,
                     EditorSettings& settings, UserReport& reports, QVORPresetMenu& presetMenu, juce::Component& owner,
                     juce::ActionListener& answers, Links links);
    ~MainPresetFiles();

    // Copies the factory preset releases not copied yet (all when forced).
    void restoreFactoryPresets (bool force);
    void createPresetFolder();
    juce::File getFolder() const;

    // "Save Preset": asks before overwriting the current preset, or opens the
    // save browser when the current path does not name a file in the Main folder.
    void savePreset();
    void openSaveBrowser();
    void clearCurrentPreset();
    // A preset or project was refused as too new: the message names the
    // version it needs.
    void reportTooNewPreset();

    // Takes the answers of the save browser and the question; false for any
    // other message.
    bool answer (const juce::String& message);

    // The question before a preset is overwritten (null until asked).
    TolvexAlertComponent* getQuestion() { return question.get(); }
    TolvexFileBrowser* getSaveBrowser() { return saveBrowser.get(); }

private:
    void saveAs (const juce::String& message);
    void overwrite (const juce::String& message);
    // The answer of an alert that only closes.
    void closeQuestion (const juce::String& message);
    // Writes the preset to a file of the Main folder, makes presetPath the
    // current preset and records the entry; on failure tells the user and
    // leaves everything as it was.
    bool save (const juce::File& file, const juce::String& presetPath);

    PresetSession& session;
    FloorModel& mainFloor;
    FloorController& floorController;
    EditorSettings& settings;
    UserReport& reports;
    QVORPresetMenu& presetMenu;
    juce::Component& owner;
    juce::ActionListener& answers;
    Links links;
    // Made when first needed.
    std::unique_ptr<TolvexFileBrowser> saveBrowser;
    std::unique_ptr<TolvexAlertComponent> question;
};
