/*
 * Turns a slider running from 0 to 1 into a selector whose value reads as one of a list of texts.
 * A release where the press began opens a menu of the positions, and a release elsewhere counts as
 * a drag. Drags, menu choices and double clicks report old and new positions, with history holding
 * the position to compare against.
 */
#include "modules/cabinet/RaduVuDAKnobs.h"

#include "ui/widgets/PopupMenuPresenter.h"

#include <cmath>

RaduVuDAPositionKnob::RaduVuDAPositionKnob (const juce::String& name, juce::StringArray positionTexts, double interval)
    : TolvexKnob (name), texts (std::move (positionTexts))
{
    setRange (0.0, 1.0, interval);
}

int RaduVuDAPositionKnob::positionOf (double value) const
{
    // Rounding absorbs an interval just short of the exact fraction: with three steps, 0.3333
    // gives 0.9999 and so position 1. A value that is not finite gives -1, which getTextFromValue
    // shows as empty text.
    return std::isfinite (value) ? (int) std::nearbyint (steps() * value) : -1;
}

juce::String RaduVuDAPositionKnob::getTextFromValue (double value)
{
    const int p = positionOf (value);
    return p >= 0 && p < texts.size() ? texts[p] : juce::String();
}

void RaduVuDAPositionKnob::report (double oldPosition, double newPosition)
{
    // Positions, written without fixed decimals.
    sendActionMessage ("TolvexKnob paramName:" + getName() + " oldValue:" + juce::String (oldPosition)
                       + " curValue:" + juce::String (newPosition));
}

void RaduVuDAPositionKnob::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;
    pressPosition = e.getPosition();
    history = steps() * getValue();
    juce::Slider::mouseDown (e);
}

void RaduVuDAPositionKnob::mouseUp (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;
    if (e.getPosition() == pressPosition)
    {
        // Moves the remembered point far off the knob, so only a new press can make the next
        // click.
        pressPosition = { -1000, -1000 };
        history = steps() * getValue();
        juce::PopupMenu menu;
        const int current = positionOf (getValue());
        // Ids start at 1 because JUCE answers 0 for a dismissed menu.
        for (int i = 0; i < texts.size(); ++i)
            menu.addItem (i + 1, texts[i], true, i == current);
        // The answer may come after the knob is deleted; the pointer is then null.
        juce::Component::SafePointer<RaduVuDAPositionKnob> self (this);
        PopupMenuPresenter::show (menu, juce::PopupMenu::Options().withTargetComponent (this),
                                  juce::ModalCallbackFunction::create ([self] (int id) {
                                      if (self != nullptr)
                                          self->menuAnswered (id);
                                  }));
    }
    else if (! juce::approximatelyEqual (history, steps() * getValue()))
    {
        report (history, steps() * getValue());
        history = steps() * getValue();
    }
    juce::Slider::mouseUp (e);
}

void RaduVuDAPositionKnob::menuAnswered (int id)
{
    if (id <= 0)
        return;
    const int p = id - 1;
    setValue ((double) p / steps(), juce::sendNotificationSync);
    // The ticked item reports nothing.
    if (id != (int) std::nearbyint (history) + 1)
    {
        report (history, p);
        history = p;
    }
}

void RaduVuDAPositionKnob::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;
    // The base class resets the value only at the end, so the target is computed here for the
    // report.
    const double resetTo = steps() * getDoubleClickReturnValue();
    if (isDoubleClickReturnEnabled() && ! juce::approximatelyEqual (history, resetTo))
        report (history, resetTo);
    history = steps() * getValue();
    juce::Slider::mouseDoubleClick (e);
}
