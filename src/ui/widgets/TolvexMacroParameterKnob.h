#pragma once

#include "ui/widgets/TolvexKnob.h"
#include "ui/widgets/LiveMacroControl.h"

// The live panel's macro knobs A and B. Moving one moves every module
// parameter tied to it, so the knob reports nothing itself: it tells the
// window (its mouse helper) of each left press, left release and double
// click, and the window records one undo entry for the whole gesture. Its
// right-click menu renames the macro and learns or clears its MIDI address.
// The value moves in steps of 1/127, as a MIDI controller does.
class TolvexMacroParameterKnob : public TolvexKnob
{
public:
    explicit TolvexMacroParameterKnob (const juce::String& name);

    // Neither is owned; both outlive the knob.
    void setTolvexMouseHelper (TolvexMouseHelper* helper);
    void setLabel (juce::Label* label);

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;

    static void selectedModuleCallback (int result, TolvexMacroParameterKnob* knob);

protected:
    void showMenu() override;

    LiveMacroGesture gesture;
    juce::Label* macroLabel = nullptr;
};
