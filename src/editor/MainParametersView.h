#pragma once

#include "editor/HostParameterAccess.h"

class GlobalComponent;
class LiveSwitchComponent;
class MidiAssignmentEditor;
class PresetSession;
class SlotNames;
class TempoDisplay;

// Copies the processor's host parameters, the current preset, the slot names
// and the MIDI settings into the bar and the live panel without notifying
// anyone: after the window opens, a preset or MIDI setting is read, or the
// host moved a parameter. Message thread only.
class MainParametersView
{
public:
    struct Parts
    {
        GlobalComponent& bar;
        LiveSwitchComponent& panel;
        SlotNames& names;
        MidiAssignmentEditor& midi;
        TempoDisplay& tempo;
    };

    // showUndoState: the undo and redo buttons follow the history.
    MainParametersView (HostParameterAccess parameters, PresetSession& session, Parts parts,
                        std::function<void()> showUndoState);

    void show();

private:
    HostParameterAccess parameters;
    PresetSession& session;
    Parts parts;
    std::function<void()> showUndoState;
};
