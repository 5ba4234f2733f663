#pragma once

#include "plugin/documents/PresetBrowsing.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

struct FixedControllerMapping;
class FloorController;
class FloorModel;
class MidiMapping;
class TextParameterModel;

// The main preset document and where it came from: writing and reading the
// host state, preset files and whole-state undo snapshots, the version check,
// the main preset list and its stepping, the current preset path and the MIDI
// setting file a document names.
//
// Threads: documents are read and written on the message thread or, for the
// host's state calls, on any host thread; both hold the floors' writer lock.
// requestStep is the one call of the audio thread (an atomic store).
class PresetSession
{
public:
    static constexpr const char* programVersion = "1.4.0";
    static constexpr const char* presetFormatVersion = "1.1";
    static constexpr const char* productId = "QVOR-0140-TOLVEX";
    static constexpr const char* initPresetName = "Init.tqorbp";

    // What a document sets outside itself. The processor passes one in.
    class Target
    {
    public:
        virtual ~Target() = default;

        // The host parameters, by HostParameters index.
        virtual juce::AudioProcessorParameter& hostParameter (int index) = 0;
        // The normalised value the processor holds.
        virtual float parameterValue (int index) const = 0;
        virtual void setParameterNotifyingHost (int index, float normalised) = 0;
        // The scene, macro toggle and macro parameter names.
        virtual TextParameterModel& names() = 0;

        // What a preset load leaves as it is; the host state keeps them.
        virtual bool locksInputChannel() const = 0;
        virtual bool locksMidiSettings() const = 0;
        virtual void setLockInputChannel (bool lock) = 0;
        virtual void setLockMidiSettings (bool lock) = 0;

        virtual MidiMapping& midiMapping() = 0;
        virtual FixedControllerMapping& fixedControllerMapping() = 0;
        // Every assignment and the learn state.
        virtual void resetAllMidi() = 0;

        virtual FloorModel& mainFloor() = 0;
        virtual FloorController& floorController() = 0;

        // The next scene from the host is taken at once.
        virtual void allowImmediateSceneChange() = 0;
        // A whole document was applied: the window shows it at its next poll.
        virtual void documentApplied() = 0;
        // An undo entry the host hears of.
        virtual void addHistory (std::unique_ptr<juce::XmlElement> entry) = 0;
    };

    // mainPresetFolder: where user presets live; scanned at once.
    PresetSession (std::unique_ptr<Target> target, juce::File mainPresetFolder);

    //==============================================================================
    // The document; a preset file leaves out the locks and the host's values.
    std::unique_ptr<juce::XmlElement> writePreset (bool isPresetFile);
    // False when the document was refused (unreadable root, no matching
    // "Properties", too new, or over the module limit): nothing changed then.
    bool readPreset (const juce::XmlElement* document, bool isPresetLoad);
    // The children of one "Properties" from `first` on (undo sides too).
    void readPresetElement (const juce::XmlElement* first, bool isPresetLoad);
    void writeLiveSwitchNameElement (juce::XmlElement& element);
    // While set, the locks hold nothing back: an undo step is the user's own.
    void setApplyingHistory (bool applying) { applyingHistory = applying; }

    // How a document would be received: applicable, refused as too new (with
    // the versions it names), refused for building a floor or container line
    // beyond FloorModel::maxModules, or not a preset at all.
    enum class DocumentCheck
    {
        applicable,
        tooNew,
        overLimit,
        foreign
    };
    DocumentCheck checkDocument (const juce::XmlElement* document, juce::String* deviceVersionOut = nullptr,
                                 juce::String* presetVersionOut = nullptr) const;
    static int compareVersion (const juce::String& a, const juce::String& b);

    // Raised when a document was refused as too new; the window takes it.
    std::atomic<bool> presetTooNew { false };
    // The program version a refused newer document names; host threads write
    // it, so it is read through this copy under a lock.
    juce::String getRequiredVersion() const;

    //==============================================================================
    // The host state: the document with "presetPath", in JUCE's binary XML.
    void writeState (juce::MemoryBlock& destination);
    void readState (const void* data, int size);

    //==============================================================================
    // The main preset list and stepping.
    QVORPreset& getPresetList() { return presetList; }
    bool createMenuTree();
    void setSelectedFileIndex (int index) { PresetFolderScanner::setSelectedFileIndex (presetList, index); }
    // 2 next, 1 previous, anything else reloads the selected preset.
    void presetChanged (int direction);
    // Any thread (MIDI on the audio thread): a step the timer takes.
    void requestStep (bool next) { (next ? nextRequested : previousRequested) = true; }
    bool isStepRequested (bool next) const { return (next ? nextRequested : previousRequested).load(); }
    // Message thread: takes one asked-for step, the next one first.
    void takeRequestedStep();

    const juce::File& getMainPresetFolder() const { return mainPresetFolder; }
    juce::String getCurrentPresetPath() const { return currentPresetPath; }
    void setCurrentPresetPath (const juce::String& path) { currentPresetPath = path; }

    //==============================================================================
    // The MIDI setting file the document names.
    void setMidiSettingFilePath (const juce::File& file);
    // The file, or none when the path a document gave is not an absolute one.
    juce::File getMidiSettingFilePath() const { return midiSettingFile; }
    // The path as a document gave it (a relative one too).
    const juce::String& getMidiSettingFilePathText() const { return midiSettingFilePath; }

private:
    void noteTooNewDocument (const juce::String& device, const juce::String& preset);
    void setStaticParameterState (const juce::XmlElement* element);
    void belowV110PresetConversion (const juce::XmlElement* document);
    void applyMidiSettingFile (const juce::String& path);
    juce::String sanitisePresetPath (const juce::String& path) const;

    std::unique_ptr<Target> target;
    juce::File mainPresetFolder;
    juce::String currentPresetPath { initPresetName };
    QVORPreset presetList;
    juce::File midiSettingFile;
    juce::String midiSettingFilePath;
    bool applyingHistory = false;
    std::atomic<bool> nextRequested { false }, previousRequested { false };

    juce::SpinLock versionLock;
    juce::String deviceVersion { programVersion };
    juce::String presetVersion { presetFormatVersion };

    JUCE_DECLARE_NON_COPYABLE (PresetSession)
};
