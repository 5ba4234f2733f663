#pragma once

#include "plugin/controller/ControllerContext.h"

class ModuleContainerModel;

// The floor controller's edits of a container's preset: loading one from a
// file or from the state undo and redo pass back, and clearing it to the
// initial preset, each rebuilding the views of the container's lines.
// Message thread.
class ContainerPresetEdits
{
public:
    explicit ContainerPresetEdits (ControllerContext& shared) : context (shared) {}

    // recordHistory builds and hands over the undo entry; stateElement
    // (never owned) is the stored state undo and redo pass back.
    void moduleContainerViewControllerClearContainerPresetCallback (const juce::String& message, bool recordHistory,
                                                                    const juce::XmlElement* stateElement);
    void moduleContainerViewControllerLoadContainerPresetCallback (const juce::String& message, bool recordHistory,
                                                                   const juce::XmlElement* stateElement);

private:
    ModuleContainerModel* containerAt (int floorId, int column) const;
    bool applyContainerState (ModuleContainerModel& container, int floorId, int column, const juce::XmlElement& state,
                              const juce::String& presetName);

    ControllerContext& context;
};
