#pragma once

#include "modules/frame/ModulePanel.h"

#include <vector>

// The panel of an effect: a module panel with the effect's on switch at
// (width - 33, 7), the option button "prefButton_" whose menu switches the
// module's options that have no widget, and a free-rate and a synced-rate
// control on one place. A family's panel places its widgets.
class FxPanel : public ModulePanel
{
public:
    // One item of the option menu: its text and the switch it toggles.
    struct Option
    {
        const char* text;
        int parameter;
    };

    // The widgets from the model, and the rate control the sync switch shows.
    void loadParameterState() override;
    void buttonClicked (juce::Button* button) override;

protected:
    FxPanel (ModuleModel* model, juce::Component* editor, const juce::String& name, const juce::Image& background);

    // Parameter 0's switch, the black and red lamp, at (width - 33, 7).
    void setUpOnSwitch (Tolvex2StateButtonMI& button);
    // Two rate controls set up on one place: the synced one shows while the
    // sync switch is on, the free one otherwise. Loading a state and the
    // menu's sync item swap them; automation never does.
    void pairRates (juce::Component& freeRate, juce::Component& syncedRate, int syncSwitch);
    // The option button at (8, 8), fired on the press and never toggling,
    // and its menu's items in order (ids 1, 2, ...).
    void setUpOptions (Tolvex3StateButton& button, const juce::Image& strip, std::vector<Option> items);

private:
    // An asynchronous menu, each item ticked as its switch stands now; the
    // answer writes the opposite of what the menu showed and reports
    // "PopupMenuBool paramName:<name> oldValue:<old> curValue:<new>".
    void showOptions();
    void optionChosen (int result, const std::vector<bool>& shown);
    void showRates();

    Tolvex3StateButton* optionButton = nullptr;
    std::vector<Option> options;
    juce::Component* freeRateControl = nullptr;
    juce::Component* syncedRateControl = nullptr;
    int syncParameter = -1;
};
