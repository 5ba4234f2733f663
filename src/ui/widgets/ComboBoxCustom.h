#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// The program's drop-down list: a flat box showing the selected item's text
// that opens a popup menu of its items when clicked. Items, ids, separators
// and selection behave as the toolkit's combo box; it differs in its own
// listener, its drawing (no arrow: the text covers the box), its font
// setting, a popup item height that follows the box, no stepping with the
// mouse wheel and no keyboard focus.
class ComboBoxCustom : public juce::Component,
                       public juce::SettableTooltipClient,
                       public juce::Label::Listener,
                       public juce::Value::Listener,
                       public juce::AsyncUpdater
{
public:
    struct ItemInfo
    {
        juce::String text;
        int itemId = 0;
        bool isEnabled = false;

        bool isSeparator() const { return text.isEmpty(); }
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void comboBoxCustomChanged (ComboBoxCustom* box) = 0;
    };

    explicit ComboBoxCustom (const juce::String& name);
    ~ComboBoxCustom() override;

    // Ignored for id 0 or an empty text.
    void addItem (const juce::String& text, int itemId);
    // A separator before the next item (none before the first).
    void addSeparator();
    void clear (juce::NotificationType notification);

    // Real items only, separators not counted.
    int getNumItems() const;
    juce::String getItemText (int index) const;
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
    void valueChanged (juce::Value& value) override;
    void handleAsyncUpdate() override;

private:
    static void popupMenuFinished (int result, ComboBoxCustom* box);
    const ItemInfo* itemForId (int itemId) const;
    const ItemInfo* realItem (int index) const;
    void showPopupIfNotActive();

    std::vector<ItemInfo> items;
    juce::Value currentId;
    int lastCurrentId = 0;
    bool isButtonDown = false;
    bool separatorPending = false;
    bool menuActive = false;
    juce::ListenerList<Listener> listeners;
    std::unique_ptr<juce::Label> label;
    juce::String textWhenNothingSelected;
    juce::String noChoicesMessage;
    juce::String fontName { "Arial" };
    float fontHeight = 12.0f;
    int fontStyle = juce::Font::plain;
};
