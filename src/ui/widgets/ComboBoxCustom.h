#pragma once

#include "ui/widgets/ComboBoxItems.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The program's drop-down list: a flat box showing the selected item's text
// that opens a popup menu of its items (`ComboBoxItems`) when clicked. Items,
// ids, separators and selection behave as the toolkit's combo box; it differs
// in its own listener, its drawing (no arrow: the text covers the box), its
// font setting, a popup item height that follows the box, no stepping with
// the mouse wheel and no keyboard focus.
class ComboBoxCustom : public juce::Component,
                       public juce::SettableTooltipClient,
                       public juce::Label::Listener,
                       public juce::AsyncUpdater
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void comboBoxCustomChanged (ComboBoxCustom* box) = 0;
    };

    explicit ComboBoxCustom (const juce::String& name);
    ~ComboBoxCustom() override;

    // The list the popup offers. Adding items changes neither the selection
    // nor the shown text.
    ComboBoxItems& getItems() { return items; }
    const ComboBoxItems& getItems() const { return items; }
    // Empties the list and, unless the text is editable, selects nothing.
    void clear (juce::NotificationType notification);

    // Indices count the items alone (`ComboBoxItems`).
    void setSelectedItemIndex (int index, juce::NotificationType notification);
    // -1 when nothing is selected or the shown text was edited.
    int getSelectedItemIndex() const;

    void setSelectedId (int itemId, juce::NotificationType notification);
    // 0 when nothing is selected or the shown text was edited.
    int getSelectedId() const;

    juce::String getText() const;
    void setTextWhenNothingSelected (const juce::String& text);
    void setEditableText (bool isEditable);
    void setJustificationType (juce::Justification justification);
    // Face name, height and style, applied at the next layout.
    void setFont (juce::Font& font);
    void setTooltip (const juce::String& newTooltip) override;
    juce::String getTooltip() override;

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    virtual void showPopup();
    bool nudgeSelectedItem (int delta);

    // The label that shows (and, when editable, edits) the text.
    juce::Label& getLabel() { return *label; }
    bool isPopupActive() const { return menuActive; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void enablementChanged() override;
    void colourChanged() override;
    void parentHierarchyChanged() override;
    void lookAndFeelChanged() override;
    bool keyPressed (const juce::KeyPress& key) override;
    bool keyStateChanged (bool isKeyDown) override;
    void focusGained (FocusChangeType) override;
    void focusLost (FocusChangeType) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void labelTextChanged (juce::Label* labelThatChanged) override;
    void handleAsyncUpdate() override;

private:
    static void popupMenuFinished (int result, ComboBoxCustom* box);
    void showPopupIfNotActive();

    ComboBoxItems items;
    int currentId = 0;
    bool isButtonDown = false;
    bool menuActive = false;
    juce::ListenerList<Listener> listeners;
    std::unique_ptr<juce::Label> label;
    juce::String textWhenNothingSelected;
    juce::String noChoicesMessage;
    juce::String fontName { "Arial" };
    float fontHeight = 12.0f;
    int fontStyle = juce::Font::plain;
};
