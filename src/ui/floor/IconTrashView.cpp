/*
 * Acts as a drop target that turns a dropped panel into a text message for its action listeners;
 * it removes nothing itself. Entering and leaving drags flip the shared hovered flag, which paint
 * reads to pick the filled or the outlined look. A drop clears the flag too, because JUCE may not
 * send an exit after a drop.
 */
#include "ui/floor/IconTrashView.h"

#include "ui/floor/DragDescription.h"
#include "ui/widgets/TolvexColours.h"
#include "ui/widgets/TolvexFonts.h"

IconTrashView::IconTrashView (const juce::String& name)
    : juce::Component (name)
{
    setSize (32, 67);
}

bool IconTrashView::isInterestedInDragSource (const SourceDetails& details)
{
    return DragDescription::isPanel (details.description) && DragDescription::isFromSameWindow (details, *this);
}

void IconTrashView::itemDragEnter (const SourceDetails& details)
{
    // The flag test limits repaints to real changes of state.
    if (DragDescription::isPanel (details.description) && ! hovered)
    {
        hovered = true;
        repaint();
    }
}

void IconTrashView::itemDragExit (const SourceDetails& details)
{
    if (DragDescription::isPanel (details.description) && hovered)
    {
        hovered = false;
        repaint();
    }
}

void IconTrashView::itemDropped (const SourceDetails& details)
{
    if (! isInterestedInDragSource (details))
        return;
    // A panel that has gone names no module.
    if (auto* panel = dynamic_cast<DraggedPanel*> (details.sourceComponent.get()))
        sendActionMessage ("IconTrashView remove floorId:" + juce::String (panel->getFloorId())
                           + " column:" + juce::String (panel->getColumn()));
    // Runs even when the dragged panel has gone and no message was sent, so the zone still returns
    // to its resting look.
    if (hovered)
    {
        hovered = false;
        repaint();
    }
}

void IconTrashView::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds();
    g.setFont (TolvexFonts::arial (13.0f, juce::Font::bold));
    if (hovered)
    {
        g.fillAll (TolvexColours::accent.withAlpha (0.65f));
        g.setColour (juce::Colours::black);
    }
    else
    {
        g.fillAll (juce::Colours::black.withAlpha (0.65f));
        g.setColour (TolvexColours::accent.withAlpha (0.65f));
        g.drawRect (bounds, 1);
        g.setColour (TolvexColours::accent);
    }
    g.drawText ("DROP HERE TO REMOVE MODULE!", bounds, juce::Justification::centred, true);
}
