#pragma once

#include "ui/widgets/TolvexKnob.h"

// The long loader's selector knobs: a click without movement opens a menu of
// the positions with the current one ticked; a drag moves through them. Their
// reports count positions ("TolvexKnob paramName:EngineType oldValue:0
// curValue:2"), not normalised values.
class RaduVuDAPositionKnob : public TolvexKnob
{
public:
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    juce::String getTextFromValue (double value) override;

    int getNumPositions() const { return texts.size(); }
    // The position a value stands for, halves to even.
    int positionOf (double value) const;

protected:
    // interval: the knob's step on the 0..1 range (slightly below 1 / (positions - 1)).
    RaduVuDAPositionKnob (const juce::String& name, juce::StringArray positionTexts, double interval);

private:
    double steps() const { return (double) (texts.size() - 1); }
    void report (double oldPosition, double newPosition);
    void menuAnswered (int id);

    juce::StringArray texts;
    double history = 0.0;
    juce::Point<int> pressPosition { -1000, -1000 };
};

class TolvexRaduVuDADownSampleKnob : public RaduVuDAPositionKnob
{
public:
    explicit TolvexRaduVuDADownSampleKnob (const juce::String& name)
        : RaduVuDAPositionKnob (name, { "1x", "2x", "4x", "8x" }, 0.33333221077919006)
    {
    }
};

class TolvexRaduVuDAEasingTypeKnob : public RaduVuDAPositionKnob
{
public:
    explicit TolvexRaduVuDAEasingTypeKnob (const juce::String& name)
        : RaduVuDAPositionKnob (name,
                                { "Linear", "InOut Sine", "InOut Cubic", "InOut Exponent", "In Sine", "In Cubic",
                                  "In Exponent", "Out Sine", "Out Cubic", "Out Exponent" },
                                0.11111099272966385)
    {
    }
};
