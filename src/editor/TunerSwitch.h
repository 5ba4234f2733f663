#pragma once

#include "modules/fx/tuner/ModuleTunerViewController.h"

class GlobalComponent;
class TunerFeed;

// The bar's tuner: makes the tuner display and hands it to the bar, and
// turns the tuner on and off from the bar's button and from MIDI requests
// (the display shows and mutes the chain, the about button gives way). A
// tuner left on when the window closes would keep the chain muted, so
// turnOff comes first in the window's closing. Message thread only.
class TunerSwitch
{
public:
    TunerSwitch (TunerFeed& tuner, GlobalComponent& bar);

    // The poll: a MIDI request for the state the button does not show.
    void serveRequest();
    // The bar's tuner button.
    void show (bool on);
    void turnOff();

    // Null after turnOff.
    ModuleTunerViewController* getView() { return view; }

private:
    TunerFeed& tuner;
    GlobalComponent& bar;
    ModuleTunerViewController* view = nullptr;
};
