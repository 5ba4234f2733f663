#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class MainPresetFiles;
class UserReport;
class WindowScale;
struct EditorSettings;

// The global bar's file menu: the main preset's save and clear, the preset
// folder, the input channel and MIDI locks, the placements of the module
// list and the live switch panel, the view sizes, the user manual and the
// web site. It opens only fixed places. Message thread.
class FileMenu
{
public:
    // The processor's locks against preset loads.
    struct Locks
    {
        std::function<bool()> inputChannel;
        std::function<void (bool lock)> lockInputChannel;
        std::function<bool()> midiSettings;
        std::function<void (bool lock)> lockMidiSettings;
    };

    // The menu opens at button; midiLockButton shows the MIDI lock.
    FileMenu (MainPresetFiles& presets, WindowScale& scale, EditorSettings& settings, UserReport& reports,
              juce::Component& button, juce::Button& midiLockButton, Locks locks);
    ~FileMenu();

    void show();
    // The menu's answer (0: dismissed).
    void itemChosen (int result);

    // The fixed places the menu opens; tests replace the opener.
    static constexpr const char* websiteAddress = "https://tolvex.example/quorvel-orbit";
    static juce::File userManualFile();
    // False when the system has no opener for it.
    static bool openWithOperatingSystem (const juce::String& target);
    std::function<bool (const juce::String& target)> openWithSystem { &openWithOperatingSystem };

private:
    MainPresetFiles& presets;
    WindowScale& scale;
    EditorSettings& settings;
    UserReport& reports;
    juce::Component& button;
    juce::Button& midiLockButton;
    Locks locks;

    JUCE_DECLARE_WEAK_REFERENCEABLE (FileMenu)
};
