#include "ui/widgets/ComboBoxCustom.h"

#include "ui/widgets/PopupMenuPresenter.h"
#include "ui/widgets/TolvexFonts.h"

ComboBoxCustom::ComboBoxCustom (const juce::String& name)
    : juce::Component (name), noChoicesMessage (TRANS ("(no choices)"))
{
    setRepaintsOnMouseActivity (true);
    lookAndFeelChanged();
    setWantsKeyboardFocus (false);
}

ComboBoxCustom::~ComboBoxCustom()
{
    if (menuActive)
        juce::PopupMenu::dismissAllActiveMenus();
    label.reset();
}

void ComboBoxCustom::clear (juce::NotificationType notification)
{
    items.clear();
    if (! label->isEditable())
        setSelectedId (0, notification);
}

void ComboBoxCustom::setSelectedItemIndex (int index, juce::NotificationType notification)
{
    const auto* item = items.realItem (index);
    setSelectedId (item != nullptr ? item->itemId : 0, notification);
}

int ComboBoxCustom::getSelectedItemIndex() const
{
    const int index = items.indexOfId (currentId);
    return index >= 0 && items.getItemText (index) == label->getText() ? index : -1;
}

void ComboBoxCustom::setSelectedId (int itemId, juce::NotificationType notification)
{
    const auto* item = items.itemForId (itemId);
    const juce::String newText = item != nullptr ? item->text : juce::String();
    if (currentId == itemId && label->getText() == newText)
        return;
    label->setText (newText, juce::dontSendNotification);
    currentId = itemId;
    repaint();
    if (notification == juce::dontSendNotification)
        return;
    triggerAsyncUpdate();
    if (notification == juce::sendNotificationSync)
        handleUpdateNowIfNeeded();
}

int ComboBoxCustom::getSelectedId() const
{
    const auto* item = items.itemForId (currentId);
    return (item != nullptr && item->text == label->getText()) ? currentId : 0;
}

juce::String ComboBoxCustom::getText() const
{
    return label->getText();
}

void ComboBoxCustom::setTextWhenNothingSelected (const juce::String& text)
{
    if (textWhenNothingSelected != text)
    {
        textWhenNothingSelected = text;
        repaint();
    }
}

void ComboBoxCustom::setEditableText (bool isEditable)
{
    if (label->isEditableOnSingleClick() != isEditable || label->isEditableOnDoubleClick() != isEditable)
    {
        label->setEditable (isEditable, isEditable, false);
        setWantsKeyboardFocus (! isEditable);
        resized();
    }
}

void ComboBoxCustom::setJustificationType (juce::Justification justification)
{
    label->setJustificationType (justification);
}

void ComboBoxCustom::setFont (juce::Font& font)
{
    fontName = font.getTypefaceName();
    fontHeight = font.getHeight();
    fontStyle = font.getStyleFlags();
}

void ComboBoxCustom::setTooltip (const juce::String& newTooltip)
{
    juce::SettableTooltipClient::setTooltip (newTooltip);
    label->setTooltip (newTooltip);
}

juce::String ComboBoxCustom::getTooltip()
{
    return label->getTooltip();
}

void ComboBoxCustom::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.add (listener);
}

void ComboBoxCustom::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

void ComboBoxCustom::showPopup()
{
    if (menuActive)
        return;
    const int selected = getSelectedId();
    juce::PopupMenu menu;
    menu.setLookAndFeel (&getLookAndFeel());
    for (const auto& item : items.entries())
    {
        if (item.isSeparator())
            menu.addSeparator();
        else
            menu.addItem (item.itemId, item.text, item.isEnabled, item.itemId == selected);
    }
    if (items.entries().empty())
        menu.addItem (1, noChoicesMessage, false, false);

    menuActive = true;
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (this)
                             .withItemThatMustBeVisible (selected)
                             .withMinimumWidth (getWidth())
                             .withMaximumNumColumns (1)
                             .withStandardItemHeight (juce::jlimit (12, 24, getHeight()));
    PopupMenuPresenter::show (menu, options, juce::ModalCallbackFunction::forComponent (popupMenuFinished, this));
}

void ComboBoxCustom::popupMenuFinished (int result, ComboBoxCustom* box)
{
    if (box == nullptr)
        return;
    box->menuActive = false;
    if (result != 0)
        box->setSelectedId (result, juce::sendNotificationAsync);
}

void ComboBoxCustom::showPopupIfNotActive()
{
    if (! menuActive)
        showPopup();
}

bool ComboBoxCustom::nudgeSelectedItem (int delta)
{
    const int count = items.getNumItems();
    for (int i = getSelectedItemIndex() + delta; i >= 0 && i < count; i += delta)
    {
        const auto* item = items.realItem (i);
        if (item != nullptr && item->isEnabled)
        {
            setSelectedId (item->itemId, juce::sendNotificationAsync);
            return true;
        }
    }
    return false;
}

void ComboBoxCustom::paint (juce::Graphics& g)
{
    g.fillAll (findColour (juce::ComboBox::backgroundColourId));
    // A focused box keeps the same frame: a box that is not editable takes the
    // focus its panel passes on (a pop-over closing, a click on a switch), and
    // a panel's face does not change for that.
    g.setColour (findColour (juce::ComboBox::outlineColourId));
    g.drawRect (getLocalBounds(), 1);

    if (textWhenNothingSelected.isNotEmpty() && label->getText().isEmpty() && ! label->isBeingEdited())
    {
        const auto font = label->getFont();
        g.setColour (findColour (juce::ComboBox::textColourId).withMultipliedAlpha (0.5f));
        g.setFont (font);
        g.drawFittedText (textWhenNothingSelected, label->getBounds().reduced (2, 1), label->getJustificationType(),
                          juce::jmax (1, (int) ((float) label->getHeight() / font.getHeight())));
    }
}

void ComboBoxCustom::resized()
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return;
    label->setBounds (getLocalBounds());
    label->setFont (TolvexFonts::fromDescription (fontName, juce::jmin ((float) getHeight() * 0.85f, fontHeight),
                                                  fontStyle));
}

void ComboBoxCustom::enablementChanged()
{
    repaint();
}

void ComboBoxCustom::colourChanged()
{
    lookAndFeelChanged();
}

void ComboBoxCustom::parentHierarchyChanged()
{
    lookAndFeelChanged();
}

void ComboBoxCustom::lookAndFeelChanged()
{
    repaint();
    auto newLabel = std::make_unique<juce::Label>();
    if (label != nullptr)
    {
        newLabel->setEditable (label->isEditable(), false, false);
        newLabel->setJustificationType (label->getJustificationType());
        newLabel->setTooltip (label->getTooltip());
        newLabel->setText (label->getText(), juce::dontSendNotification);
    }
    label = std::move (newLabel);

    addAndMakeVisible (*label);
    setWantsKeyboardFocus (! label->isEditable());
    label->addListener (this);
    label->addMouseListener (this, false);

    label->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label->setColour (juce::Label::textColourId, findColour (juce::ComboBox::textColourId));
    label->setColour (juce::TextEditor::textColourId, findColour (juce::ComboBox::textColourId));
    label->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    label->setColour (juce::TextEditor::highlightColourId, findColour (juce::TextEditor::highlightColourId));
    label->setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    resized();
}

bool ComboBoxCustom::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::upKey || key == juce::KeyPress::leftKey)
    {
        nudgeSelectedItem (-1);
        return true;
    }
    if (key == juce::KeyPress::downKey || key == juce::KeyPress::rightKey)
    {
        nudgeSelectedItem (1);
        return true;
    }
    if (key == juce::KeyPress::returnKey)
    {
        showPopupIfNotActive();
        return true;
    }
    return false;
}

bool ComboBoxCustom::keyStateChanged (bool isKeyDown)
{
    return isKeyDown
           && (juce::KeyPress::isKeyCurrentlyDown (juce::KeyPress::upKey)
               || juce::KeyPress::isKeyCurrentlyDown (juce::KeyPress::leftKey)
               || juce::KeyPress::isKeyCurrentlyDown (juce::KeyPress::downKey)
               || juce::KeyPress::isKeyCurrentlyDown (juce::KeyPress::rightKey));
}

void ComboBoxCustom::focusGained (FocusChangeType)
{
    repaint();
}

void ComboBoxCustom::focusLost (FocusChangeType)
{
    repaint();
}

void ComboBoxCustom::mouseDown (const juce::MouseEvent& e)
{
    beginDragAutoRepeat (300);
    isButtonDown = isEnabled() && ! e.mods.isPopupMenu();
    if (isButtonDown && (e.eventComponent == this || ! label->isEditable()))
        showPopupIfNotActive();
}

void ComboBoxCustom::mouseDrag (const juce::MouseEvent& e)
{
    beginDragAutoRepeat (50);
    if (isButtonDown && e.mouseWasDraggedSinceMouseDown())
        showPopupIfNotActive();
}

void ComboBoxCustom::mouseUp (const juce::MouseEvent& e)
{
    if (! isButtonDown)
        return;
    isButtonDown = false;
    repaint();
    const auto local = e.getEventRelativeTo (this);
    if (reallyContains (local.getPosition(), true) && (e.eventComponent == this || ! label->isEditable()))
        showPopupIfNotActive();
}

void ComboBoxCustom::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    juce::Component::mouseWheelMove (e, wheel);
}

void ComboBoxCustom::labelTextChanged (juce::Label*)
{
    triggerAsyncUpdate();
}

void ComboBoxCustom::handleAsyncUpdate()
{
    juce::Component::BailOutChecker checker (this);
    listeners.callChecked (checker, [this] (Listener& l) { l.comboBoxCustomChanged (this); });
}
