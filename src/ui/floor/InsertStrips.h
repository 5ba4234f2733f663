#pragma once

#include "ui/floor/InsertView.h"

// The insert strips of the main floor: one above and one below each
// ordinary panel, made again at every arrangement. Each offers the insert
// menu and sends its messages to the floor's listener.
class InsertStrips
{
public:
    // Strips stripHeight high (the panel top): above the panels and below them.
    explicit InsertStrips (int stripHeight);

    // Deletes every strip.
    void clear();
    // A strip above and one below the panel at column, children of the floor.
    void add (juce::Component& floor, int floorId, int column, juce::Rectangle<int> panel,
              juce::ActionListener* listener, FxListMenu* menu);

    int size() const { return above.size() + below.size(); }
    InsertViewTB* getTop (int i) { return above[i]; }
    InsertViewTB* getBottom (int i) { return below[i]; }

private:
    int panelTop;
    juce::OwnedArray<InsertViewTB> above;
    juce::OwnedArray<InsertViewTB> below;

    JUCE_DECLARE_NON_COPYABLE (InsertStrips)
};
