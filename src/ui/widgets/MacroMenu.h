#pragma once

#include "ui/widgets/PopupMenuPresenter.h"

// The right-click menu that ties a module parameter to a macro of the live
// panel. Macro index 0 is none, 1 to 8 the macro toggles, 9 to 20 the macro
// knobs; index i is entry i - 1 of the window's list of 20 macro names.
namespace MacroMenu
{
enum class Kind
{
    knob,  // offers macro knobs 1 and 2 (indexes 9 and 10)
    toggle // offers macro toggles 1 to 8 (indexes 1 to 8)
};

// "None" (ticked for index 0), a separator and, with a name list, the
// macros that the kind may follow, the current one ticked.
juce::PopupMenu build (Kind kind, int currentIndex, const juce::StringArray* names);

// The macro index a menu result selects, or -1 when it changes nothing (a
// dismissed menu, an item the menu does not have, the current index).
int indexForResult (Kind kind, int result, int currentIndex);

// "MacroParameterIndexMenu paramName:<name> oldIndex:<old> curIndex:<new>".
juce::String message (const juce::String& paramName, int oldIndex, int newIndex);

// Opens the menu for a macro-assignable widget (members macroParameterIndex
// and macroParameterNames, static selectedModuleCallback); the callback is
// dropped if the widget is deleted while the menu is open.
template <typename Widget>
void open (Widget& widget, Kind kind)
{
    PopupMenuPresenter::show (build (kind, widget.macroParameterIndex, widget.macroParameterNames),
                              juce::PopupMenu::Options(),
                              juce::ModalCallbackFunction::forComponent (Widget::selectedModuleCallback, &widget));
}

// Applies a menu result: sets the index and sends the message when it changed.
template <typename Widget>
void apply (Widget& widget, Kind kind, int result)
{
    const int newIndex = indexForResult (kind, result, widget.macroParameterIndex);
    if (newIndex < 0)
        return;
    const auto text = message (widget.getName(), widget.macroParameterIndex, newIndex);
    widget.macroParameterIndex = newIndex;
    widget.sendActionMessage (text);
}
} // namespace MacroMenu
