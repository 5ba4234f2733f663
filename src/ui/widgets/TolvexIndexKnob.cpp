#include "ui/widgets/TolvexIndexKnob.h"

#include "ui/widgets/PopupMenuPresenter.h"
#include "ui/widgets/ValueTexts.h"

#include <algorithm>
#include <cmath>

TolvexIndexKnob::TolvexIndexKnob (const juce::String& name, const IndexKnobRow& r) : TolvexKnob (name), row (r)
{
    setRange (0.0, 1.0, (double) row.interval);
}

// An open list holds the knob only through a safe pointer: the toolkit
// dismisses a menu whose target is gone, and the answer then does nothing.
TolvexIndexKnob::~TolvexIndexKnob() = default;

double TolvexIndexKnob::toHistory (double sliderValue) const
{
    return (double) ((float) row.steps * (float) sliderValue);
}

int TolvexIndexKnob::currentIndex() const
{
    const double index = std::nearbyint (toHistory (getValue()));
    return (int) std::clamp (index, 0.0, (double) row.steps);
}

juce::String TolvexIndexKnob::getTextFromValue (double value)
{
    const int index = ValueTexts::noteIndex (value, row.steps);
    return index < 0 ? juce::String() : row.text (index);
}

void TolvexIndexKnob::mouseDown (const juce::MouseEvent& e)
{
    if (! e.mods.isRightButtonDown())
        pressedAt = e.getPosition();
    TolvexKnob::mouseDown (e);
}

void TolvexIndexKnob::mouseUp (const juce::MouseEvent& e)
{
    // A click without a drag that changed nothing opens the list. An
    // alt-click's reset is an edit and is reported as after a drag; the
    // second click of a double click leaves the reset to the double click.
    const bool click = ! e.mods.isRightButtonDown() && e.getPosition() == pressedAt && e.getNumberOfClicks() < 2
                       && (float) toHistory (getValue()) == historyValue;
    if (! e.mods.isRightButtonDown())
        pressedAt = noPress;
    if (click && row.list != IndexKnobRow::List::none)
    {
        setCurrentHistoryValue();
        openList();
    }
    TolvexKnob::mouseUp (e);
}

void TolvexIndexKnob::openList()
{
    juce::PopupMenu menu;
    const int current = currentIndex();
    const auto textOf = row.listText != nullptr ? row.listText : row.text;
    for (int k = 0; k <= row.steps; ++k)
    {
        const int index = row.list == IndexKnobRow::List::firstToLast ? k : row.steps - k;
        menu.addItem (index + 1, textOf (index), true, index == current);
    }
    PopupMenuPresenter::show (menu, juce::PopupMenu::Options().withTargetComponent (this),
                              juce::ModalCallbackFunction::forComponent (listChosen, this));
}

void TolvexIndexKnob::listChosen (int result, TolvexIndexKnob* knob)
{
    if (knob == nullptr || result < 1 || result > knob->row.steps + 1)
        return;
    const int index = result - 1;
    knob->setValue ((double) index / (double) knob->row.steps, juce::sendNotificationSync);
    if ((double) index == std::nearbyint ((double) knob->historyValue))
        return;
    const auto text = knob->reportOf (knob->historyValue, index);
    knob->historyValue = (float) index;
    knob->sendActionMessage (text);
}
