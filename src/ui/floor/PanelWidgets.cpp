#include "ui/floor/PanelWidgets.h"

#include "ui/resources/ButtonBinImg.h"
#include "ui/widgets/MultiFrameButtons.h"
#include "ui/widgets/TolvexFonts.h"

namespace PanelWidgets
{
void setUpValueControl (juce::Slider& control, juce::Component* pluginEditor, double resetValue)
{
    control.setScrollWheelEnabled (false);
    // Without a window the bubble has nowhere to go.
    if (pluginEditor != nullptr)
        control.setPopupDisplayEnabled (true, true, pluginEditor, 2000);
    control.setDoubleClickReturnValue (true, resetValue, juce::ModifierKeys::altModifier);
}

void paintCover (juce::Graphics& g, juce::Rectangle<int> area)
{
    const auto bounds = area.toFloat();
    g.setColour (juce::Colours::black.withAlpha (0.75f));
    g.fillRoundedRectangle (bounds, 3.0f);
    g.setColour (juce::Colours::white);
    g.drawRoundedRectangle (bounds.getX() + 1.0f, bounds.getY() + 1.0f, bounds.getWidth() - 3.0f,
                            bounds.getHeight() - 3.0f, 3.0f, 1.0f);
}
} // namespace PanelWidgets

void PanelPopOver::paint (juce::Graphics& g)
{
    // The pop-over lies at the panel's origin, so the panel's face needs no offset.
    if (auto* panel = getParentComponent())
        panel->paint (g);
    PanelWidgets::paintCover (g, getLocalBounds());
}

namespace
{
// In the parent's coordinates: the panel reads the press position as its own.
void passToPanel (juce::Component& self, const juce::MouseEvent& e, void (juce::Component::*handler) (const juce::MouseEvent&))
{
    if (auto* parent = self.getParentComponent())
        (parent->*handler) (e.getEventRelativeTo (parent));
}
} // namespace

void PanelPopOver::mouseDown (const juce::MouseEvent& e)
{
    passToPanel (*this, e, &juce::Component::mouseDown);
}

void PanelPopOver::mouseDrag (const juce::MouseEvent& e)
{
    passToPanel (*this, e, &juce::Component::mouseDrag);
}

void PanelPopOver::mouseUp (const juce::MouseEvent& e)
{
    passToPanel (*this, e, &juce::Component::mouseUp);
}

void PanelPopOver::addCoverLabel (std::unique_ptr<juce::Label>& slot, const char* name, const char* text,
                                  juce::Rectangle<int> box, float height)
{
    auto& label = *(slot = std::make_unique<juce::Label> (name, text));
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setJustificationType (juce::Justification::centred);
    label.setFont (TolvexFonts::arial (height));
    label.setBounds (box);
    addAndMakeVisible (label);
}

void PanelPopOver::placeCloseSwitch (Tolvex3StateButton& button)
{
    button.setImage (juce::ImageCache::getFromMemory (ButtonBinImg::button_prefs_1751_3_png, ButtonBinImg::button_prefs_1751_3_pngSize));
    button.setImageOrientation (true);
    button.setClickingTogglesState (false);
    button.setBounds (8, 8, 17, 17);
    addAndMakeVisible (button);
}

void PopOverToggle::attach (juce::Button& button, juce::Component& over, juce::Button& close)
{
    opener = &button;
    popOver = &over;
    closeSwitch = &close;
}

bool PopOverToggle::toggledBy (const juce::Button* button)
{
    if (button == nullptr || popOver == nullptr)
        return false;
    if (button == opener)
        show (! isShown());
    else if (button == closeSwitch)
        show (false);
    else
        return false;
    return true;
}

void PopOverToggle::show (bool shown)
{
    popOver->setVisible (shown);
    if (! shown)
        return;
    // Children added after the pop-over would otherwise lie above it.
    popOver->toFront (false);
    auto* panel = opener->getParentComponent();
    if (panel->getLocalArea (closeSwitch->getParentComponent(), closeSwitch->getBounds()) != opener->getBounds())
        opener->toFront (false);
}
