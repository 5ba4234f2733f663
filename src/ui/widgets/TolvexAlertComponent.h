#pragma once

#include "ui/widgets/DialogSupport.h"

// The answers of the alert window, as messages its listeners receive.
namespace AlertAnswers
{
// The tag after the check-box rule: "conditionStateTrue " before it when the
// box is there and checked.
juce::String tagAfterCheckBox (const juce::String& tag, bool hasCheckBox, bool checked);
// "TolvexAlertComponent okButtonClicked" with " <tag>" for a non-empty tag.
juce::String okMessage (const juce::String& tag);
// "TolvexAlertComponent cancelButtonClicked" with " <tag>" for a non-empty tag.
juce::String cancelMessage (const juce::String& tag);
} // namespace AlertAnswers

// The program's message box, 486 x 200: an icon, a message, one or two
// buttons ("OK", "CANCEL") and an optional check box. It never blocks: it is
// modal while shown and answers by an action message carrying the tag the
// caller gave to show(). A one-button window only closes.
//
// Icon types: 3 smile, 4 frown, any other the exclamation mark. The two
// integers after the icon type are not used (callers pass 1 and 3). It is
// built off the desktop: a dialog's own alert is added to the dialog as a
// child, any other goes on the desktop when shown
// (DialogSupport::placeOver).
class TolvexAlertComponent : public juce::TopLevelWindow, public juce::Button::Listener, public juce::ActionBroadcaster
{
public:
    TolvexAlertComponent (const juce::String& windowName, int iconType, int, int, bool hasCheckBox,
                          bool checkBoxState, const juce::String& checkBoxText, bool onDesktop = false);
    ~TolvexAlertComponent() override;

    static constexpr int width = 486;
    static constexpr int height = 200;

    void buttonClicked (juce::Button* button) override;
    // The message shown (not the window's title).
    virtual void setTitle (const juce::String& text);
    // buttons: 1 or 2 (any other count is ignored).
    virtual void show (int buttons, int iconType, juce::String tag);
    virtual void hide();
    virtual void okButtonClicked();
    virtual void cancelButtonClicked();
    // Set when the window is a child of another modal window: it takes the
    // modal state over from its parent while shown and hands it back.
    virtual void needChangeParentModal (bool shouldChange);

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;

    juce::Label& getMessageLabel() { return titleText; }
    juce::TextButton& getOkButton() { return okButton; }
    juce::TextButton& getCancelButton() { return cancelButton; }
    juce::ToggleButton* getCheckBox() { return checkBox.get(); }
    int getIconType() const { return iconType; }
    const juce::Image& getIcon() const { return icon; }

    // The icon of an icon type.
    static juce::Image iconFor (int iconType);

private:
    int iconType;
    juce::Image icon;
    juce::Label titleText { "titleText_" };
    juce::TextButton okButton;
    juce::TextButton cancelButton;
    std::unique_ptr<juce::ToggleButton> checkBox;
    const bool hasCheckBox;
    juce::String tag;
    bool changeParentModal = false;
    DialogSupport::WindowDragger dragger;
};
