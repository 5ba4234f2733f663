#pragma once

#include "plugin/controller/ControllerContext.h"

#include <functional>

class AmpCabinetEdits;

// The floor controller's edits of one module at a time: insert, remove,
// move and duplicate, the undo entries of a panel's control changes and
// their replay, and the folders the last file choices were made in.
// Message thread.
class FloorEdits
{
public:
    // An inserted cabinet takes its settings from the cabinet pairs.
    FloorEdits (ControllerContext& context, AmpCabinetEdits& cabinets);

    // recordHistory builds and hands over the undo entry; stateElement
    // (never owned) is the stored state undo and redo pass back.
    void insertViewInsertCallback (const juce::String& message, bool recordHistory,
                                   const juce::XmlElement* stateElement);
    void iconTrashViewRemoveCallback (const juce::String& message, bool recordHistory);
    void insertViewMoveCallback (const juce::String& message, bool recordHistory);
    void moduleViewControllerDuplicateCallback (const juce::String& message, bool recordHistory,
                                                const juce::XmlElement* stateElement);
    // A panel's report of a control it changed: records the change.
    void moduleViewControllerAddHistoryCallback (const juce::String& message, bool recordHistory,
                                                 const juce::XmlElement* stateElement);
    // Undo and redo of a control change: the stored values, then the panel reloads.
    void moduleViewControllerParamSetCallback (const juce::String& message, bool recordHistory,
                                               const juce::XmlElement* stateElement);
    void moduleViewControllerMacroParamIndexSetCallback (const juce::String& message, bool recordHistory,
                                                         const juce::XmlElement* stateElement);
    // "ModuleViewController setLastWavFolder path:<folder>".
    void setLastWavFolderCallback (const juce::String& message);

    const juce::File& getLastWavFolder() const { return lastWavFolder; }
    const juce::File& getLastResponseFolder() const { return lastResponseFolder; }
    // Both folders, for the panels' file choosers to start in.
    juce::Array<juce::File*>& getControllerFiles() { return controllerFiles; }

private:
    // Apply on the module the message names, then reload its panel.
    void applyStoredState (const juce::String& message, const juce::XmlElement* stateElement,
                           const std::function<void (ModuleModel&)>& apply);

    ControllerContext& context;
    AmpCabinetEdits& cabinets;
    juce::File lastWavFolder, lastResponseFolder;
    juce::Array<juce::File*> controllerFiles;

    JUCE_DECLARE_NON_COPYABLE (FloorEdits)
};
