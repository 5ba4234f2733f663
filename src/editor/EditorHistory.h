#pragma once

#include <juce_core/juce_core.h>

#include <memory>

class ActionMessageParts;
class FloorController;
class FloorModel;
class ModuleModel;
class QuorvelOneV2PluginAudioProcessor;

// The editor's side of undo: turns the history messages of the window's own
// controls into undo entries of the processor's history, and replays every
// kind of entry on undo and redo. Floor edits are replayed through the floor
// controller's operations with recording off; the window's own changes
// through the preset session's readPresetElement. Message thread only.
//
// An undo or redo that cannot act (nothing left, an entry whose side is
// missing, a live edit entry without its partner) leaves the history where it
// was, so no later step is skipped.
class EditorHistory
{
public:
    // What recording and replay need of the window.
    class Window
    {
    public:
        virtual ~Window() = default;
        virtual void checkUndoRedoAvailable() = 0;
        virtual void loadLiveSwitchNames() = 0;
        virtual void loadMacroParameterNames() = 0;
        virtual void loadOtherMidiAddress() = 0;
        virtual void loadMainParametersState() = 0;
        // After MIDI settings were replayed: the lock, the setting file's
        // name, the MIDI editor, the save button and the panel height.
        virtual void showMidiSettings() = 0;
        // The live switch panel's edit button is on.
        virtual bool isLiveEditOn() = 0;
        virtual void openLiveEditMode (int scene) = 0;
        virtual void closeLiveEditMode() = 0;
    };

    EditorHistory (QuorvelOneV2PluginAudioProcessor& processor, FloorController& controller, Window& window);

    // The history messages of the window's own controls: macro changes
    // (scene, macro knob, macro toggle), macro switch type and names, live
    // edit mode opened and closed, and the bar's parameters
    // ("<sender> paramName:<name> oldValue:.. curValue:.."). False for any
    // other message.
    bool receive (const ActionMessageParts& message);

    // Each checks its sender and ignores what is not its own.
    void recordMacroChange (const juce::String& message);
    void recordSwitchTypeOrName (const juce::String& message);
    void recordLiveEdit (const juce::String& message);
    void recordMainParameter (const juce::String& message);

    // Hands the entry to the processor's history and refreshes the buttons.
    void record (std::unique_ptr<juce::XmlElement> entry, bool notifyHost);

    void undo();
    void redo();
    // The bar's buttons: an undo or redo that waits for the edits made before
    // it. A panel's edit reaches the history two posted messages after the
    // edit (widget to panel, panel to floor controller); a step queued behind
    // two posts of its own comes after both, so it acts on a history that
    // holds every edit made before the press. Acting at once, it took back
    // the edit before the last one, and the last one's late entry then
    // cleared the redo.
    void stepAfterEdits (bool undoing);

    // A "ParamNum" element from the module records of a macro message; text
    // begins with " paramNum:". Reads at most as many records as the text holds.
    static std::unique_ptr<juce::XmlElement> createMacroParamChildElement (const juce::String& text,
                                                                            const juce::String& type);

    // Appends one "FILTER" per module in floor tree order, holding the
    // module's live switch values and, withOnSwitch, its on switch.
    static void addLiveSwitchStates (FloorModel& mainFloor, juce::XmlElement& parent, bool withOnSwitch);

private:
    enum class Side
    {
        undo,
        redo
    };

    void step (Side side);
    // The entry the step would take, or null.
    const juce::XmlElement* next (Side side) const;
    const juce::XmlElement* take (Side side);
    bool canReplay (const juce::XmlElement& entry, Side side) const;
    void replay (const juce::XmlElement& entry, Side side);
    // Undo of the closing entry, redo of the opening one: every entry since
    // the partner is stepped over and replayed, then the partner's state applied.
    void stepLiveEdit (Side side);
    int findLiveEditPartner (Side side) const;

    void replayMainPreset (const juce::XmlElement* properties);
    void replayMidi (const juce::XmlElement* properties);
    void replayLiveSwitchStates (const juce::XmlElement* firstFilter);
    void readProperties (const juce::XmlElement* side);

    QuorvelOneV2PluginAudioProcessor& processor;
    FloorController& controller;
    Window& window;

    JUCE_DECLARE_WEAK_REFERENCEABLE (EditorHistory)
};
