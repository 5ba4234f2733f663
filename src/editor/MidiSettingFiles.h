#pragma once

#include "ui/widgets/TolvexFileBrowser.h"

#include <functional>
#include <memory>

class MidiControl;
class PresetSession;
class UserReport;

// The MIDI setting files of the live switch panel: the save and load
// browsers, writing the assignments, and reading a file of assignments or
// of the fixed controller mapping. A save and a load are each recorded as
// one history entry; a file that cannot be read or is too new changes
// nothing. Message thread.
class MidiSettingFiles
{
public:
    // What a save or a load asks of the rest of the plug-in.
    struct Links
    {
        // Locks the MIDI settings against preset loads.
        std::function<void()> lockMidiSettings;
        // Shows the processor's state on the bar and the live switch panel.
        std::function<void()> showMainState;
        // Records one history entry, telling the host.
        std::function<void (std::unique_ptr<juce::XmlElement> entry)> record;
    };

    // The browsers are centred over owner and answer to answers; pathLabel
    // shows the current file's name.
    MidiSettingFiles (PresetSession& session, MidiControl& midiControl, UserReport& reports, juce::Label& pathLabel,
                      juce::Component& owner, juce::ActionListener& answers, Links links);
    ~MidiSettingFiles();

    // A new save or load browser, at the current file's folder (else the
    // "Tolvex" folder of the user's music folder).
    void openBrowser (bool save);
    TolvexFileBrowser* getBrowser() { return browser.get(); }

    // Takes the browsers' answers; false for any other message.
    bool answer (const juce::String& message);

    // One side of a MIDI setting entry: the file's path and the assignments.
    static std::unique_ptr<juce::XmlElement> entrySide (const char* tag, const PresetSession& session,
                                                        const MidiControl& midiControl);

private:
    void save (const juce::String& message);
    void load (const juce::String& message);

    PresetSession& session;
    MidiControl& midiControl;
    UserReport& reports;
    juce::Label& pathLabel;
    juce::Component& owner;
    juce::ActionListener& answers;
    Links links;
    std::unique_ptr<TolvexFileBrowser> browser;
};
