#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The dark cover over a module panel while an icon dragged over it would
// replace its module, or while its module menu is open. The menu's cover
// comes at the panel's next paint, so that a menu dismissed before that
// leaves the cover of an icon hovering meanwhile alone.
class PanelHighlight
{
public:
    explicit PanelHighlight (juce::Component& owner);

    bool isShown() const { return shown; }
    // Repaints the panel when it changes.
    void setShown (bool on);

    void menuOpened();
    void menuClosed();

    // From the panel's paintOverChildren.
    void paintOver (juce::Graphics& g);

private:
    juce::Component& panel;
    bool shown = false;
    bool menuPending = false;
};
