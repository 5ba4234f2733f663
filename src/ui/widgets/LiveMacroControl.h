#pragma once

#include "ui/widgets/TolvexMouseHelper.h"

// What the live panel's macro knobs and macro toggles share: the calls to
// the window around a left gesture, and the right-click menu that renames the
// macro and learns or clears its MIDI address.

// The window (mouse helper) and the text it fills at a left press and
// completes at the release.
class LiveMacroGesture
{
public:
    // Not owned; outlives the control.
    void setHelper (TolvexMouseHelper* newHelper) { helper = newHelper; }

    // Clears the text, then tells the helper.
    void pressed (juce::Component& control);
    // Tells the helper, then clears the text.
    void released (juce::Component& control);
    void doubleClicked (juce::Component& control);

private:
    TolvexMouseHelper* helper = nullptr;
    juce::String remoteText;
};

namespace LiveMacroMenu
{
constexpr int renameId = 1;

// "Rename...", a separator, "Learn MIDI" (2), "Clear MIDI" (3) and
// "Clear All MIDI" (4).
juce::PopupMenu build();

// "<sender> midiLearn paramName:<name>" for 2, midiClear for 3, allMidiClear
// for 4; empty for any other result.
juce::String midiMessage (const juce::String& sender, int result, const juce::String& name);
} // namespace LiveMacroMenu
