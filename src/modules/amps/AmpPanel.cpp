/*
 * Forwards construction to ModulePanel and fills the oversampling menu.
 */
#include "modules/amps/AmpPanel.h"

#include "modules/frame/ModuleFrame.h"

AmpPanel::AmpPanel (ModuleFrame* model, juce::Component* editor, const juce::String& name, const juce::Image& face)
    : ModulePanel (model, editor, name, face)
{
}

void AmpPanel::setUpOversamplingButton (Tolvex3StateButton& button, int parameter, juce::Rectangle<int> bounds)
{
    // The entry's position is the power of two: entry 0 is 1x, entry 3 is 8x.
    setUpChoiceMenu (button, parameter, { "No Oversampling", "2x Oversampling", "4x Oversampling", "8x Oversampling" },
                     bounds);
}
