/*
 * Makes a pair of strips for a panel and keeps them in two arrays that own them, while the floor
 * component only shows them. An arrangement calls clear first and then add per panel, otherwise
 * old strips would stay on the floor.
 */
#include "ui/floor/InsertStrips.h"

#include "ui/floor/ModuleViewController.h"

InsertStrips::InsertStrips (int top) : panelTop (top)
{
}

void InsertStrips::clear()
{
    above.clear (true);
    below.clear (true);
}

void InsertStrips::add (juce::Component& floor, int floorId, int column, juce::Rectangle<int> panel,
                        juce::ActionListener* listener, FxListMenu* menu)
{
    for (const bool top : { true, false })
    {
        auto* strip = (top ? above : below).add (new InsertViewTB (top ? "topinsert" : "bottominsert", top));
        if (listener != nullptr)
            strip->addActionListener (listener);
        strip->setFxListMenu (menu);
        strip->setFloorId (floorId);
        strip->setColumn (column);
        // Both strips are panelTop high; the lower one starts where a panel of default height
        // ends.
        strip->setBounds (panel.getX(), top ? 0 : panelTop + ModuleViewController::defaultHeight, panel.getWidth(), panelTop);
        floor.addAndMakeVisible (strip);
    }
}
