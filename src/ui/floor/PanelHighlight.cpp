#include "ui/floor/PanelHighlight.h"

PanelHighlight::PanelHighlight (juce::Component& owner) : panel (owner)
{
}

void PanelHighlight::setShown (bool on)
{
    if (shown == on)
        return;
    shown = on;
    panel.repaint();
}

void PanelHighlight::menuOpened()
{
    menuPending = true;
    panel.repaint();
}

void PanelHighlight::menuClosed()
{
    if (menuPending)
        menuPending = false;
    else
        shown = false;
    panel.repaint();
}

void PanelHighlight::paintOver (juce::Graphics& g)
{
    if (menuPending)
    {
        shown = true;
        menuPending = false;
    }
    if (shown)
    {
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.fillRoundedRectangle (panel.getLocalBounds().toFloat(), 3.0f);
    }
}
