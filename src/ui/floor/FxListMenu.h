#pragma once

#include "plugin/controller/ControllerInterfaces.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Builds the menu of every module kind by category, behind every action that
// adds or replaces a module. An item returns idBase + its module id, an
// "Amp + Cabinet" item idBase + 5000 + the amplifier's id. The floor
// controller owns the one instance and hands it to the views.
class FxListMenu : public FxListMenuInterface
{
public:
    // Offsets of the callers' menus.
    static constexpr int insertBase = 0;
    static constexpr int addRightBase = 10000;
    static constexpr int addLeftBase = 20000;
    static constexpr int replaceBase = 30000;
    static constexpr int ampCabinetOffset = 5000;

    // The "Container" items are enabled only for the main floor (floorId 0).
    virtual juce::PopupMenu getFxListMenu (int floorId, int idBase);
};
