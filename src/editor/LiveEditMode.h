#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class FloorComponent;
class LiveSwitchComponent;
class LiveSwitchMacros;
class MidiControl;

// Live edit mode, in which the user sets which modules each scene turns on:
// MIDI input off, veils over the bar, the floor and (when shown) the module
// browser, the scene's overlays on the module views above their veil, and the
// live panel's controls locked; closing reverses all of it. On while the
// panel's "LIVE EDIT" switch is. Message thread only.
class LiveEditMode
{
public:
    // The veils over the bar, the floor and the module browser.
    struct Veils
    {
        juce::Component& bar;
        juce::Component& floor;
        juce::Component& browser;
    };

    LiveEditMode (MidiControl& midi, LiveSwitchMacros& scenes, LiveSwitchComponent& panel, FloorComponent& floor,
                  Veils veils, std::function<bool()> browserShown);

    void open (int scene);
    void close();
    bool isOn();

private:
    MidiControl& midi;
    LiveSwitchMacros& scenes;
    LiveSwitchComponent& panel;
    FloorComponent& floor;
    Veils veils;
    std::function<bool()> browserShown;
};
