#pragma once

#include "editor/HostParameterAccess.h"

#include <juce_gui_basics/juce_gui_basics.h>

class TapTempo;

// The bar's tempo fields: the tempo parameter in its editable label, the
// tempo in use (the host's while synced) in the other, the tapped tempo shown
// while the taps run and their applied change sent as one history message. A
// tempo shows as a whole number, or with two decimals when it is not one.
// Message thread only.
class TempoDisplay
{
public:
    struct Links
    {
        HostParameterAccess parameters;
        // The tempo in use, as the processor reads it.
        std::function<float()> currentTempo;
        // Sends a message to the window's handler.
        std::function<void (const juce::String&)> post;
    };

    TempoDisplay (TapTempo& taps, juce::Label& tempoLabel, juce::Label& tempoInUseLabel, Links links);

    // The poll: the tapped tempo while it shows, and the message of an
    // applied tap sequence.
    void serveTaps();
    // The poll: a new tempo in use; a NaN is never shown.
    void showTempoInUse();
    // The tempo parameter, in the editable label.
    void showTempoParameter();
    // The editable label took a text: clamped to 20..480 and applied, or
    // refused (no number) leaving the parameter and the history as they were.
    void labelChanged();

private:
    static void show (juce::Label& label, float bpm);

    TapTempo& taps;
    juce::Label& tempoLabel;
    juce::Label& tempoInUseLabel;
    Links links;
    float lastTempoInUse = 0.0f;
};
