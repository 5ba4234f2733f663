/*
 * Turns a 0 to 1 slider into a choice among labelled positions and reports changes in position
 * units. A press stores the pointer position and the undo reference in history. The release then
 * opens the menu if the pointer is where it was pressed, or else reports a drag that changed the
 * value. A menu answer arrives later in menuAnswered, which sets the value and reports against the
 * same reference.
 */
#include "ui/widgets/PositionKnob.h"

#include "ui/widgets/PopupMenuPresenter.h"
#include "ui/widgets/WidgetText.h"

#include <cmath>

PositionKnob::PositionKnob (const juce::String& name, juce::StringArray positionLabels, double interval)
    : TolvexKnob (name), labels (std::move (positionLabels))
{
    setRange (0.0, 1.0, interval);
}

int PositionKnob::positionOf (double value) const
{
    // With ten labels steps() is 9, so 0.34 gives 3.06 and position 3. Non-finite values are
    // caught first because converting them to int is undefined.
    return std::isfinite (value) ? (int) std::nearbyint (steps() * value) : -1;
}

juce::String PositionKnob::getTextFromValue (double value)
{
    const int p = positionOf (value);
    return p >= 0 && p < labels.size() ? labels[p] : juce::String();
}

void PositionKnob::report (double oldPosition, double newPosition)
{
    sendActionMessage ("TolvexKnob paramName:" + getName() + " oldValue:" + positionText (oldPosition)
                       + " curValue:" + positionText (newPosition));
}

void PositionKnob::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;
    pressPosition = e.getPosition();
    // Has to be read before the toolkit handles the press, so that it holds the value from before
    // the edit.
    history = reportedPosition (getValue());
    juce::Slider::mouseDown (e);
}

void PositionKnob::mouseUp (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;
    if (e.getPosition() == pressPosition)
    {
        // A later release at this point opens no second menu.
        pressPosition = { -1000, -1000 };
        // Read again, since the toolkit's press handling ran after the first reading.
        history = reportedPosition (getValue());
        juce::PopupMenu menu;
        const int current = positionOf (getValue());
        for (int i = 0; i < labels.size(); ++i)
            menu.addItem (i + 1, labels[i], true, i == current);
        // The answer may come after the knob is deleted; this pointer then reads as null and the
        // answer is dropped.
        juce::Component::SafePointer<PositionKnob> self (this);
        PopupMenuPresenter::show (menu, juce::PopupMenu::Options().withTargetComponent (this),
                                  juce::ModalCallbackFunction::create ([self] (int id) {
                                      if (self != nullptr)
                                          self->menuAnswered (id);
                                  }));
    }
    else if (const double current = reportedPosition (getValue()); ! juce::approximatelyEqual (history, current))
    {
        report (history, current);
        history = current;
    }
    juce::Slider::mouseUp (e);
}

void PositionKnob::menuAnswered (int id)
{
    if (id <= 0 || id > labels.size())
        return;
    // Item ids start at 1 because 0 means dismissed: with ten labels, id 4 is position 3 and sets
    // 3 / 9.
    const int p = id - 1;
    // Synchronously: the panel applies the position before the report goes out.
    setValue ((double) p / steps(), juce::sendNotificationSync);
    // The ticked item reports nothing.
    if (id != (int) std::nearbyint (history) + 1)
    {
        // The reference may be unrounded, so the test above rounds it: 2.97 counts as position 3,
        // which is item 4.
        report (history, p);
        history = p;
    }
}

void PositionKnob::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;
    // Converted like the reference, so that the two can be compared in position units.
    const double resetTo = reportedPosition (getDoubleClickReturnValue());
    if (isDoubleClickReturnEnabled() && ! juce::approximatelyEqual (history, resetTo))
        report (history, resetTo);
    history = reportedPosition (getValue());
    juce::Slider::mouseDoubleClick (e);
}

juce::String CircuitTypeKnob::positionText (double position) const
{
    return WidgetText::fixed (position, 5);
}
