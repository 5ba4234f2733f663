/*
 * Shows a modal message box and reports its answer as a text message to action listeners. Each
 * show() stores the caller's tag, picks the icon and lays out one or two buttons; a click then
 * hides the box before any answer is sent. Modal state may be borrowed from a parent window, so
 * show() and hide() have to be used as a pair. JUCE delivers action messages later through the
 * message queue, so the box must still exist when they arrive.
 */
#include "ui/widgets/TolvexAlertComponent.h"

#include "ui/resources/dialogbrowser.h"
#include "ui/widgets/TolvexColours.h"

namespace AlertAnswers
{
juce::String tagAfterCheckBox (const juce::String& tag, bool hasCheckBox, bool checked)
{
    // The mark goes in front of the tag: "saveKit" with a checked box becomes "conditionStateTrue
    // saveKit", and okMessage() then puts its own words before that.
    return (hasCheckBox && checked) ? "conditionStateTrue " + tag : tag;
}

juce::String okMessage (const juce::String& tag)
{
    return tag.isEmpty() ? juce::String ("TolvexAlertComponent okButtonClicked")
                         : "TolvexAlertComponent okButtonClicked " + tag;
}

juce::String cancelMessage (const juce::String& tag)
{
    return tag.isEmpty() ? juce::String ("TolvexAlertComponent cancelButtonClicked")
                         : "TolvexAlertComponent cancelButtonClicked " + tag;
}
} // namespace AlertAnswers

juce::Image TolvexAlertComponent::iconFor (int type)
{
    switch (type)
    {
        case 3: return juce::ImageCache::getFromMemory (dialogbrowser::smileicon_png, dialogbrowser::smileicon_pngSize);
        case 4: return juce::ImageCache::getFromMemory (dialogbrowser::frownicon_png, dialogbrowser::frownicon_pngSize);
        default:
            return juce::ImageCache::getFromMemory (dialogbrowser::exclamationicon_png,
                                                    dialogbrowser::exclamationicon_pngSize);
    }
}

TolvexAlertComponent::TolvexAlertComponent (const juce::String& windowName, int type, int, int, bool withCheckBox,
                                            bool checkBoxState, const juce::String& checkBoxText, bool onDesktop)
    : juce::TopLevelWindow (windowName, onDesktop),
      iconType (type),
      icon (iconFor (type)),
      okButton (TRANS ("OK")),
      cancelButton (TRANS ("CANCEL")),
      hasCheckBox (withCheckBox)
{
    setSize (width, height);
    setAlwaysOnTop (true);
    titleText.setJustificationType (juce::Justification::centred);
    titleText.setColour (juce::Label::textColourId, TolvexColours::accent);
    addAndMakeVisible (titleText);
    okButton.addListener (this);
    cancelButton.addListener (this);
    addAndMakeVisible (okButton);
    addChildComponent (cancelButton);
    if (hasCheckBox)
    {
        checkBox = std::make_unique<juce::ToggleButton> (checkBoxText);
        checkBox->setToggleState (checkBoxState, juce::dontSendNotification);
        checkBox->setWantsKeyboardFocus (false);
        addAndMakeVisible (*checkBox);
    }
    needChangeParentModal (false);
    setVisible (false);
}

TolvexAlertComponent::~TolvexAlertComponent()
{
    // Passing false asks whether the window is anywhere in the modal stack, not just on top, so it
    // cannot be destroyed while still registered as modal.
    if (isCurrentlyModal (false))
        exitModalState (0);
}

void TolvexAlertComponent::buttonClicked (juce::Button* button)
{
    if (button == &okButton)
        okButtonClicked();
    else if (button == &cancelButton)
        cancelButtonClicked();
}

void TolvexAlertComponent::setTitle (const juce::String& text)
{
    titleText.setText (text, juce::dontSendNotification);
}

void TolvexAlertComponent::show (int buttons, int type, juce::String newTag)
{
    if (buttons != 1 && buttons != 2)
        return;
    // The parent gives up its modal state before this window enters its own; hide() undoes the two
    // steps in reverse order. The last argument of enterModalState keeps JUCE from deleting the
    // window when it is dismissed, so it can be shown again.
    DialogSupport::takeModalStateFromParent (*this, changeParentModal);
    enterModalState (true, nullptr, false);
    tag = newTag;
    if (type != iconType)
    {
        iconType = type;
        icon = iconFor (type);
    }
    if (hasCheckBox)
    {
        // The check box takes its 20 pixels from the message: 72 high from y 56 ends at 128, where
        // the box starts. Without it the message runs to 148, just above the buttons at 154.
        titleText.setBounds (6, 56, 472, 72);
        checkBox->setBounds (129, 128, 227, 20);
    }
    else
    {
        titleText.setBounds (6, 56, 472, 92);
    }
    if (buttons == 2)
    {
        okButton.setBounds (129, 154, 108, 30);
        cancelButton.setBounds (248, 154, 108, 30);
        cancelButton.setVisible (true);
    }
    else
    {
        okButton.setBounds (189, 154, 108, 30);
        cancelButton.setVisible (false);
    }
    setVisible (true);
}

void TolvexAlertComponent::hide()
{
    exitModalState (1);
    DialogSupport::giveModalStateBackToParent (*this, changeParentModal);
    setVisible (false);
}

void TolvexAlertComponent::okButtonClicked()
{
    // The cancel button's visibility, set by show(), tells the two kinds of box apart. With one
    // button there was no question, so nothing is sent.
    const bool twoButtons = cancelButton.isVisible();
    hide();
    if (! twoButtons)
        return;
    // The tag is changed in place; the next show() replaces it, so the mark does not pile up.
    tag = AlertAnswers::tagAfterCheckBox (tag, hasCheckBox, hasCheckBox && checkBox->getToggleState());
    sendActionMessage (AlertAnswers::okMessage (tag));
}

void TolvexAlertComponent::cancelButtonClicked()
{
    hide();
    sendActionMessage (AlertAnswers::cancelMessage (tag));
}

void TolvexAlertComponent::needChangeParentModal (bool shouldChange)
{
    changeParentModal = shouldChange;
}

void TolvexAlertComponent::paint (juce::Graphics& g)
{
    g.fillAll (TolvexColours::panel);
    // The icon is centred by its own width: one 40 wide is drawn at 243 - 20 = 223.
    if (icon.isValid())
        g.drawImageAt (icon, width / 2 - icon.getWidth() / 2, 12);
    g.setColour (TolvexColours::accent.withAlpha (TolvexColours::secondaryAlpha));
    g.drawRect (0, 0, width, height, 1);
}

void TolvexAlertComponent::mouseDown (const juce::MouseEvent& e)
{
    dragger.start (*this, e);
}

void TolvexAlertComponent::mouseDrag (const juce::MouseEvent& e)
{
    dragger.drag (*this, e);
}
