/*
 * Gives the MIDI table's labels, boxes and row backgrounds one common appearance, through free
 * functions that keep no state between calls.
 */
#include "editor/MidiTableLook.h"

#include "ui/widgets/TolvexColours.h"
#include "ui/widgets/TolvexFonts.h"

namespace
{
// Both colours let the background through. Where a box lies over its strip, the two layers
// together cover 95 percent (1 - 0.25 x 0.2), so the box stands out.
const juce::Colour rowStrip = TolvexColours::panel.withAlpha (0.75f);
const juce::Colour controlBox = TolvexColours::panel.withAlpha (0.8f);
} // namespace

void MidiTableLook::styleLabel (juce::Label& label, const juce::String& text, float alpha)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (TolvexFonts::arial (11.0f));
    label.setJustificationType (juce::Justification::centred);
    label.setColour (juce::Label::textColourId, TolvexColours::accent.withAlpha (alpha));
}

void MidiTableLook::styleBox (ComboBoxCustom& box)
{
    auto font = TolvexFonts::arial (11.0f);
    box.setFont (font);
    box.setJustificationType (juce::Justification::centred);
    box.setColour (juce::ComboBox::textColourId, TolvexColours::accent);
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
    box.setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
    box.setEditableText (false);
}

void MidiTableLook::addNumbers (ComboBoxCustom& box, int first, int last, int firstId)
{
    // Both ends are included: 0 to 127 with a first id of 1 gives ids 1 to 128. The first id must
    // be above 0, the id of an empty selection.
    for (int n = first; n <= last; ++n)
        box.getItems().addItem (juce::String (n), firstId + n - first);
}

void MidiTableLook::paintStrip (juce::Graphics& g, int y, int tableWidth)
{
    g.setColour (rowStrip);
    // Inset by two pixels on each side, matching the left edge at which the rows' controls start.
    g.fillRect (2, y, tableWidth - 4, rowHeight);
}

void MidiTableLook::paintBox (juce::Graphics& g, juce::Rectangle<int> bounds)
{
    g.setColour (controlBox);
    g.fillRect (bounds);
}
