#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Told of the presses, releases and double clicks of the live panel's macro
// controls, so that one undo entry covers a control and every module
// parameter that follows it. The plug-in window implements it; the text is
// the control's, filled by the window at the press and completed at the
// release.
class TolvexMouseHelper
{
public:
    virtual ~TolvexMouseHelper() = default;

    virtual void remoteMouseDown (juce::Component*, juce::String&) {}
    virtual void remoteMouseUp (juce::Component*, juce::String&) {}
    virtual void remoteMouseDoubleClick (juce::Component*, juce::String&) {}
};
