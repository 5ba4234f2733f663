#pragma once

#include "ui/widgets/TolvexKnob.h"

// A knob of K + 1 positions, index i at the value i / K: a module's
// selector (a key, a scale, an interval). Its history is in steps (K x
// value, single precision), the unit in which the module state keeps such a
// selector, so an undo entry reads back to the same index. A kind of index
// knob is a row: its step count, interval and texts, and the list of all its
// choices that a click without a drag opens (ids index + 1, the current one
// ticked; none for some rows).
struct IndexKnobRow
{
    enum class List
    {
        none,
        firstToLast, // index 0 at the top
        lastToFirst  // index K at the top
    };

    // K: the last index.
    int steps;
    // The slider's interval, in single precision as the row gives it.
    float interval;
    // The text of index i (0..K).
    juce::String (*text) (int index);
    List list = List::none;
    // The list's text of index i; null: the knob's own text.
    juce::String (*listText) (int index) = nullptr;
};

class TolvexIndexKnob : public TolvexKnob
{
public:
    // The row outlives the knob (rows are constants).
    TolvexIndexKnob (const juce::String& name, const IndexKnobRow& row);
    ~TolvexIndexKnob() override;

    const IndexKnobRow& getRow() const { return row; }
    // The index shown for the knob's value: K x value to the nearest whole
    // number in single precision, halves to even, within 0..K.
    int currentIndex() const;

    // The text of the index K x value (nearest, halves to even); empty
    // outside 0..K.
    juce::String getTextFromValue (double value) override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    // The list's answer (id index + 1, 0 dismissed): the knob goes to the
    // index, its listeners hear it at once, and a new index is reported.
    // Nothing when the knob is gone.
    static void listChosen (int result, TolvexIndexKnob* knob);

protected:
    double toHistory (double sliderValue) const override;

private:
    void openList();

    const IndexKnobRow& row;
    // Where the left press was, to tell a click from a drag.
    static constexpr juce::Point<int> noPress { -1000, -1000 };
    juce::Point<int> pressedAt = noPress;
};
