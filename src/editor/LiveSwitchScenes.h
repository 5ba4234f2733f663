#pragma once

#include "editor/HostParameterAccess.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ActionMessageParts;
class EditorHistory;
class FloorModel;
class LiveEditMode;
class LiveSwitchComponent;
class LiveSwitchMacros;
class PresetSession;

// The live panel's scenes: a scene button chosen, a macro switch type radio
// chosen, and a scene's settings copied, swapped or stored from its menu, each
// moved through the host parameters and the floor controller's scenes and
// recorded as the history expects (a scene choice with every module's on
// switch before and after). Message thread only.
class LiveSwitchScenes
{
public:
    struct Links
    {
        HostParameterAccess parameters;
        // The next scene change from the host parameter is applied at once.
        std::function<void()> allowImmediateSceneChange;
        // Sends a message to the window's handler.
        std::function<void (const juce::String&)> post;
    };

    LiveSwitchScenes (LiveSwitchComponent& panel, LiveSwitchMacros& scenes, FloorModel& mainFloor, PresetSession& session,
                      EditorHistory& history, LiveEditMode& liveEdit, Links links);

    // "Tolvex2StateLiveButton copyLiveSetting|swapLiveSetting|saveCurrentLiveSetting";
    // false for any other message.
    bool receive (const ActionMessageParts& message);

    // A scene button changed: the one now on becomes the scene (in live edit
    // mode, the scene being edited).
    void select();
    // Radio type (0..2) turned on.
    void selectSwitchType (int type);

private:
    void changeSetting (const ActionMessageParts& message);

    LiveSwitchComponent& panel;
    LiveSwitchMacros& scenes;
    FloorModel& mainFloor;
    PresetSession& session;
    EditorHistory& history;
    LiveEditMode& liveEdit;
    Links links;
};
