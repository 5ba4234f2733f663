#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class FxListMenu;
class ModuleViewController;

// The module menu a right click opens on a panel: add a module to its left
// or right, replace it, duplicate or remove it. The item chosen goes to the
// floor controller as the panel's message; the panel is highlighted while
// the menu is open. A panel deleted meanwhile is called back for nothing.
namespace ModuleMenu
{
// The adding and replacing submenus only with a builder.
void show (ModuleViewController& panel, FxListMenu* builder);

// The controller message for item result of a panel at floorId and column;
// empty for none.
juce::String messageFor (int result, int floorId, int column);
} // namespace ModuleMenu
