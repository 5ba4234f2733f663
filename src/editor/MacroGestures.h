#pragma once

#include "ui/widgets/TolvexMouseHelper.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class FloorModel;
class LiveSwitchComponent;

// The macro toggles' and macro knobs' gestures: at the press it notes every
// module parameter the macro drives, at the release it sends one history
// message for the control and all of them (none when the gesture left the
// control as it was). The panel's toggles and knobs report to it.
class MacroGestures : public TolvexMouseHelper
{
public:
    // post sends a message to the window's handler.
    MacroGestures (LiveSwitchComponent& panel, FloorModel& mainFloor, std::function<void (const juce::String&)> post);

    void remoteMouseDown (juce::Component* component, juce::String& text) override;
    void remoteMouseUp (juce::Component* component, juce::String& text) override;

private:
    LiveSwitchComponent& panel;
    FloorModel& mainFloor;
    std::function<void (const juce::String&)> post;
};
