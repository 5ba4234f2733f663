#pragma once

#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/LiveMacroControl.h"

// The look shared by the live panel's scene buttons and macro toggles: a
// small red LED near the bottom centre and the name above it, in the accent
// colour, bright when on and dim when off. The name is an editable label
// that hands the mouse to the button below it. Neither button reports
// history of its own.
class LivePanelSwitch : public Tolvex2StateButton
{
public:
    // The label that shows the name; the owner sets its text and listens to
    // it ("Rename..." opens its editor).
    juce::Label* getLabel();

    void resized() override;

protected:
    explicit LivePanelSwitch (const juce::String& name);

    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    TolvexLabelForButton label;
};

// One of the eight macro toggles. Each left press and release is told to the
// mouse helper (the window), which records the toggle and every module
// parameter that follows it as one undo entry. The right-click menu renames
// the toggle and learns or clears its MIDI address.
class Tolvex2StateMacroParamButton : public LivePanelSwitch
{
public:
    explicit Tolvex2StateMacroParamButton (const juce::String& name);

    // Not owned; outlives the button.
    void setTolvexMouseHelper (TolvexMouseHelper* helper);

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    static void selectedModuleCallback (int result, Tolvex2StateMacroParamButton* button);

protected:
    void showMenu() override;

    LiveMacroGesture gesture;
};

// One of the eight scene buttons of the live switch (the panel puts them in
// one radio group). The right-click menu renames the scene, copies or swaps
// its stored setting with another scene, saves the current setting into it
// and learns or clears its MIDI address. Scenes are numbered from 0.
class Tolvex2StateLiveButton : public LivePanelSwitch
{
public:
    explicit Tolvex2StateLiveButton (const juce::String& name);

    // The names of all scenes, listed by "Copy to..." and "Swap with...".
    void setIndexNames (juce::StringArray names);
    // This button's own scene.
    void setIndex (int newIndex);
    // Off while the live edit mode is on: "Save Setting" and the MIDI items
    // are shown disabled.
    void setSettingEnable (bool enable);

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    // Menu ids for n scenes: 1 rename, 2..n+1 copy to scene id - 2,
    // n+2..2n+1 swap with scene id - n - 2, then save and the three MIDI
    // items (18 to 21 with eight scenes).
    static int saveSettingId (int numScenes) { return 2 * numScenes + 2; }

    static void selectedModuleCallback (int result, Tolvex2StateLiveButton* button);

protected:
    void showMenu() override;

    juce::StringArray indexNames;
    int index = 0;
    bool settingEnable = true;
    // The number of scenes the open menu lists.
    int menuScenes = 0;
};
