/*
 * Forwards a control's mouse gesture to an optional helper, and builds the macro menu and the
 * messages its results stand for. One text is passed by the press and again by the release, so the
 * two calls belong together as a pair.
 */
#include "ui/widgets/LiveMacroControl.h"

void LiveMacroGesture::pressed (juce::Component& control)
{
    // Cleared even without a helper, so text left by a press that had no release can't reach the
    // new gesture.
    remoteText = {};
    if (helper != nullptr)
        helper->remoteMouseDown (&control, remoteText);
}

void LiveMacroGesture::released (juce::Component& control)
{
    if (helper != nullptr)
        helper->remoteMouseUp (&control, remoteText);
    remoteText = {};
}

void LiveMacroGesture::doubleClicked (juce::Component& control)
{
    if (helper != nullptr)
        helper->remoteMouseDoubleClick (&control, remoteText);
}

namespace LiveMacroMenu
{
juce::PopupMenu build()
{
    juce::PopupMenu menu;
    menu.addItem (renameId, "Rename...");
    menu.addSeparator();
    menu.addItem (2, "Learn MIDI");
    menu.addItem (3, "Clear MIDI");
    menu.addItem (4, "Clear All MIDI");
    return menu;
}

juce::String midiMessage (const juce::String& sender, int result, const juce::String& name)
{
    switch (result)
    {
        case 2: return sender + " midiLearn paramName:" + name;
        case 3: return sender + " midiClear paramName:" + name;
        case 4: return sender + " allMidiClear paramName:" + name;
        // Covers rename and a dismissed menu (0), so callers can test for an empty text before
        // sending.
        default: return {};
    }
}
} // namespace LiveMacroMenu
