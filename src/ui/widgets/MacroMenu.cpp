/*
 * Builds the macro menu and turns a chosen item id back into a macro index. Id 1 is "None" and id
 * 2 + k is the k-th macro of the kind, so build and indexForResult have to keep the same numbering
 * and share the two helpers for it.
 */
#include "ui/widgets/MacroMenu.h"

namespace
{
// Macro knob 1 is index 9, name-list entry 8.
constexpr int firstKnobIndex = 9;
constexpr int knobItems = 2;
constexpr int toggleItems = 8;

int itemCount (MacroMenu::Kind kind)
{
    return kind == MacroMenu::Kind::knob ? knobItems : toggleItems;
}

// Macro index of menu item 2 + k.
int indexOfItem (MacroMenu::Kind kind, int k)
{
    return kind == MacroMenu::Kind::knob ? firstKnobIndex + k : 1 + k;
}
} // namespace

namespace MacroMenu
{
juce::PopupMenu build (Kind kind, int currentIndex, const juce::StringArray* names)
{
    juce::PopupMenu menu;
    menu.addItem (1, "None", true, currentIndex == 0);
    menu.addSeparator();
    if (names != nullptr)
        for (int k = 0; k < itemCount (kind); ++k)
        {
            const int index = indexOfItem (kind, k);
            // The second knob item (k = 1) has id 3 and index 10, and shows name entry 9.
            menu.addItem (2 + k, (*names)[index - 1], true, currentIndex == index);
        }
    return menu;
}

int indexForResult (Kind kind, int result, int currentIndex)
{
    // Knob menus have ids 1 to 3, so 0 (dismissed) and 4 both give -1.
    if (result < 1 || result > 1 + itemCount (kind))
        return -1;
    const int index = result == 1 ? 0 : indexOfItem (kind, result - 2);
    return index == currentIndex ? -1 : index;
}

juce::String message (const juce::String& paramName, int oldIndex, int newIndex)
{
    return "MacroParameterIndexMenu paramName:" + paramName + " oldIndex:" + juce::String (oldIndex)
           + " curIndex:" + juce::String (newIndex);
}
} // namespace MacroMenu
