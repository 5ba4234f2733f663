#pragma once

#include "ui/widgets/FilmStrip.h"

// A toolkit button that toggles when clicked, draws one frame of an image
// strip and reports every finished user change of its state as a history
// message ("Tolvex2StateButton paramName:<name> oldValue:<old>
// curValue:<new>" with true/false, or "Tolvex2StateIntButton" with 1/0).
// The two-, five- and six-frame switches derive from it.
//
// A right press opens the switch's menu (when it has one) and never reaches
// the toolkit: a right click never toggles and never touches the undo
// reference value.
class ReportingSwitch : public juce::Button, public juce::ActionBroadcaster
{
public:
    // One frame's height (0 without a strip) and the strip's width.
    virtual int getImageHeight();
    virtual int getImageWidth();
    virtual void setHistoryValueIsInt (bool isInt);
    // The undo reference: the state at the last press.
    virtual void setCurrentHistoryValue();
    virtual void setNewHistoryValue (bool state);
    virtual bool getHistoryValue();

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

protected:
    ReportingSwitch (const juce::String& name, int framesInStrip);

    // The toolkit's release (a click toggles and notifies the button
    // listeners); false for a right release, which goes no further, or when
    // a listener deleted the switch.
    bool releaseThroughToolkit (const juce::MouseEvent& e);

    // Draws a frame of the strip scaled into the button.
    void drawFrame (juce::Graphics& g, int frame, float opacity) const;

    // Opened by a right press.
    virtual void showMenu() {}

    bool historyValue = false;
    bool historyValueIsInt = false;
    FilmStrip::Strip strip;
};
