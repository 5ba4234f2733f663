/*
 * Builds four rows of label, number box and APPLY button plus one CLOSE button, and turns clicks
 * into action messages. The arrays of a row's parts share an index from 0 to 3, while the messages
 * number the sizes from 1. show() fills the boxes and goes modal, the buttons read the boxes at
 * the moment of the click, and hide() ends the modal state. Both hand changeParentModal to
 * DialogSupport, so it has to be set before show().
 */
#include "editor/CustomSizeComponent.h"

namespace
{
const juce::Colour accent (253, 237, 162);
constexpr const char* labelNames[] = { "smallLabel_", "mediumLabel_", "largeLabel_", "xLargeLabel_" };
constexpr const char* labelTexts[] = { "Small:", "Medium:", "Large:", "X-Large:" };
constexpr const char* sliderNames[] = { "smallSlider_", "mediumSlider_", "largeSlider_", "xLargeSlider_" };
constexpr int rowY[] = { 34, 61, 88, 115 };

// Whole numbers, as the sliders hold them.
juce::String sizeText (const juce::Slider& slider)
{
    return juce::String (juce::roundToInt (slider.getValue()));
}
} // namespace

CustomSizeComponent::CustomSizeComponent (const juce::String& name, bool onDesktop)
    : juce::TopLevelWindow (name, onDesktop)
{
    setAlwaysOnTop (true);
    for (int i = 0; i < 4; ++i)
    {
        const auto row = (size_t) i;
        labels[row] = std::make_unique<juce::Label> (labelNames[i], labelTexts[i]);
        labels[row]->setJustificationType (juce::Justification::centredRight);
        labels[row]->setColour (juce::Label::textColourId, accent);
        labels[row]->setBounds (100, rowY[i], 79, 24);
        addAndMakeVisible (*labels[row]);

        sliders[row] = std::make_unique<juce::Slider> (sliderNames[i]);
        sliders[row]->setSliderStyle (juce::Slider::IncDecButtons);
        sliders[row]->setTextBoxStyle (juce::Slider::TextBoxLeft, false, 50, 24);
        sliders[row]->setIncDecButtonsMode (juce::Slider::incDecButtonsDraggable_Vertical);
        sliders[row]->setRange (50.0, 400.0, 1.0);
        sliders[row]->setBounds (189, rowY[i], 108, 24);
        addAndMakeVisible (*sliders[row]);

        applyButtons[row] = std::make_unique<juce::TextButton> ("APPLY");
        applyButtons[row]->setBounds (307, rowY[i], 54, 24);
        // i is captured by value because the loop goes on changing it. The second row at 150 sends
        // "newViewSize2:150".
        applyButtons[row]->onClick = [this, i] {
            sendActionMessage ("CustomSizeComponent applyButtonClicked newViewSize" + juce::String (i + 1) + ":"
                               + sizeText (*sliders[(size_t) i]));
        };
        addAndMakeVisible (*applyButtons[row]);
    }
    closeButton.setBounds (189, 154, 108, 30);
    closeButton.onClick = [this] {
        juce::String message ("CustomSizeComponent closeButtonClicked");
        for (int i = 0; i < 4; ++i)
            message << " newViewSize" << (i + 1) << ":" << sizeText (*sliders[(size_t) i]);
        // An action message is delivered through the message queue, so listeners run after hide()
        // has returned; the text therefore carries all four values.
        sendActionMessage (message);
        hide();
    };
    addAndMakeVisible (closeButton);
}

CustomSizeComponent::~CustomSizeComponent() = default;

void CustomSizeComponent::show (juce::String newTag, int small, int medium, int large, int xLarge)
{
    DialogSupport::takeModalStateFromParent (*this, changeParentModal);
    const int values[] = { small, medium, large, xLarge };
    // Filling the boxes is not an edit, so no listener is told. The slider range holds each value
    // to 50..400: a size of 30 shows as 50.
    for (size_t i = 0; i < 4; ++i)
        sliders[i]->setValue (values[i], juce::dontSendNotification);
    // The last argument keeps the window from being deleted when the modal state ends, so it can
    // be shown again.
    enterModalState (true, nullptr, false);
    tag = std::move (newTag);
    setVisible (true);
}

void CustomSizeComponent::hide()
{
    exitModalState (0);
    DialogSupport::giveModalStateBackToParent (*this, changeParentModal);
    setVisible (false);
}

void CustomSizeComponent::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (35, 35, 35));
    g.fillRect (0, 0, width, height);
    g.setColour (accent.withAlpha (0.45f));
    g.drawRect (0, 0, width, height, 1);
}
