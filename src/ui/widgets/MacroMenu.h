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

} // namespace MacroMenu

// What a widget with a macro menu holds. The panel writes both members
// directly: the index when it loads its parameters, the list when the window
// hands its names to the views.
struct MacroMenuMembers
{
    int macroParameterIndex = 0;
    // The window's list of 20 macro names; not owned.
    juce::StringArray* macroParameterNames = nullptr;
};

// A reporting widget whose right press opens the macro menu of its kind (a
// disabled widget only when `evenWhenDisabled`).
template <typename Base, MacroMenu::Kind kind, bool evenWhenDisabled = false>
class MacroAssignable : public Base, public MacroMenuMembers
{
public:
    using Base::Base;

    // The menu's completion; dropped if the widget was deleted meanwhile.
    static void selectedModuleCallback (int result, MacroAssignable* widget)
    {
        if (widget == nullptr)
            return;
        const int newIndex = MacroMenu::indexForResult (kind, result, widget->macroParameterIndex);
        if (newIndex < 0)
            return;
        const auto text = MacroMenu::message (widget->getName(), widget->macroParameterIndex, newIndex);
        widget->macroParameterIndex = newIndex;
        widget->sendActionMessage (text);
    }

protected:
    void showMenu() override
    {
        if (evenWhenDisabled || this->isEnabled())
            PopupMenuPresenter::show (MacroMenu::build (kind, macroParameterIndex, macroParameterNames),
                                      juce::PopupMenu::Options(),
                                      juce::ModalCallbackFunction::forComponent (selectedModuleCallback, this));
    }
};
