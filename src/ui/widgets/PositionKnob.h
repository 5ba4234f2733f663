#pragma once

#include "ui/widgets/TolvexKnob.h"

// A knob on a few positions, one label each: a click without movement opens
// a menu of the positions with the current one ticked; a drag moves through
// them. Its reports and its undo reference count positions ("TolvexKnob
// paramName:<name> oldValue:<position> curValue:<position>"), not
// normalised values; how a position is carried and written is the derived
// knob's (reportedPosition, positionText). It has no macro menu.
class PositionKnob : public TolvexKnob
{
public:
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    // The label of the position; "" outside the positions.
    juce::String getTextFromValue (double value) override;

    int getNumPositions() const { return labels.size(); }
    // The position a value stands for, halves to even; -1 for a non-finite value.
    int positionOf (double value) const;

protected:
    // interval: the knob's step on the 0..1 range (slightly below 1 / (positions - 1)).
    PositionKnob (const juce::String& name, juce::StringArray positionLabels, double interval);

    double steps() const { return (double) (labels.size() - 1); }
    // What a report and the undo reference carry for a knob value: the
    // position unrounded (steps x value).
    virtual double reportedPosition (double value) const { return steps() * value; }
    // A position as a report writes it: without fixed decimals.
    virtual juce::String positionText (double position) const { return juce::String (position); }

private:
    void report (double oldPosition, double newPosition);
    void menuAnswered (int id);

    juce::StringArray labels;
    double history = 0.0;
    juce::Point<int> pressPosition { -1000, -1000 };
};

// The knob of a circuit-type selector (ten circuit variants, or a pedal's
// channels): its reports and undo reference are whole positions written with
// five decimals ("oldValue:3.00000 curValue:7.00000"), the form in which the
// module state stores the selector, so that undo and redo restore the
// variant through the state reader. A kind's knob is one line: its labels
// and its interval.
class CircuitTypeKnob : public PositionKnob
{
protected:
    CircuitTypeKnob (const juce::String& name, juce::StringArray positionLabels, double interval)
        : PositionKnob (name, std::move (positionLabels), interval)
    {
    }

    double reportedPosition (double value) const override { return (double) positionOf (value); }
    juce::String positionText (double position) const override;
};
