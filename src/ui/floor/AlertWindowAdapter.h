/*
 * Passes the calls of the controller's window interface on to an alert component held by value, so
 * the alert lives exactly as long as its adapter.
 */
#pragma once

#include "plugin/controller/FloorController.h"
#include "ui/widgets/TolvexAlertComponent.h"

// The program's alert window as the floor controller's confirmation window.
class AlertWindowAdapter : public AlertWindowInterface
{
public:
    AlertWindowAdapter (const juce::String& windowName, int iconType, int a, int b, bool hasCheckBox,
                        bool checkBoxState, const juce::String& checkBoxText);

    void needChangeParentModal (bool shouldChange) override { alert.needChangeParentModal (shouldChange); }
    // The listener is registered with the inner alert, so the messages it hears are the alert's
    // own, not the adapter's.
    void addAnswerListener (juce::ActionListener* listener) override { alert.addActionListener (listener); }
    void centreOver (juce::Component& editor, int width, int height) override;
    void setTitle (const juce::String& text) override { alert.setTitle (text); }
    void show (int buttons, int iconType, juce::String tag) override { alert.show (buttons, iconType, tag); }
    void bringToFront() override { alert.toFront (true); }

    // The reference is valid only while the adapter lives.
    TolvexAlertComponent& getAlert() { return alert; }

    // For FloorController::setAlertFactory.
    static FloorController::AlertFactory factory();

private:
    TolvexAlertComponent alert;
};
