#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A toolkit slider holding a normalised value that reports every finished
// user edit to its parent as a history message ("<prefix> paramName:<name>
// oldValue:<old> curValue:<new>", five decimals), so the edit can become an
// undo entry. The knobs and the image sliders derive from it.
//
// A right press opens the control's menu (when it has one) and never reaches
// the toolkit: right presses, drags, releases and double clicks change no
// value and no undo reference value.
class ReportingSlider : public juce::Slider, public juce::ActionBroadcaster
{
public:
    // The undo reference: the value at the last press, the old value of the
    // next report.
    virtual void setCurrentHistoryValue();
    virtual void setNewHistoryValue (float value);
    virtual float getHistoryValue();

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;

protected:
    ReportingSlider (const juce::String& name, juce::String reportPrefix, SliderStyle style);

    // Opened by a right press.
    virtual void showMenu() {}
    // Reports carry value x scale (note-value knobs count steps).
    virtual double historyScale() const { return 1.0; }
    // The value a report and the undo reference carry for a slider value.
    virtual double toHistory (double sliderValue) const { return historyScale() * sliderValue; }

    // "<prefix> paramName:<name> oldValue:<old> curValue:<new>", five decimals.
    juce::String reportOf (double oldValue, double newValue) const;

    float historyValue = 0.0f;

private:
    const juce::String prefix;
};
