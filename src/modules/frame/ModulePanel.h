#pragma once

#include "ui/floor/ModuleViewController.h"
#include "ui/floor/PanelWidgets.h"
#include "ui/widgets/MultiFrameButtons.h"
#include "ui/widgets/ReportingSlider.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/TolvexImage.h"

#include <memory>
#include <type_traits>
#include <vector>

class ModuleFrame;
class PositionKnob;

// What every module panel (amplifiers, pedals, effects) shares: the
// background that gives the panel its size, and the panel contract for every
// widget bound to a parameter as it is set up: values shown, macro menus,
// edits written to the model (setParameter, then calcParameter), radio
// buttons with their "RadioButtons" reports, a numeric menu with its
// "PopupMenuNumber" reports, the live switch; the settings button and its
// pop-over; for a module on the frame, the data-file warning. A family's
// panel places its widgets.
class ModulePanel : public ModuleViewController, public juce::Slider::Listener, public juce::Button::Listener
{
public:
    ~ModulePanel() override;

    void paint (juce::Graphics& g) override;
    void actionListenerCallback (const juce::String& message) override;
    void loadParameterState() override;
    void setParameterAutomated (int, float) override;
    void setMacroParameterNames (juce::StringArray* names) override;
    void sliderValueChanged (juce::Slider* slider) override;
    // The settings button shows the pop-over and hides it again, as does
    // the pop-over's close switch.
    void buttonClicked (juce::Button* button) override;

    // The radio group of a panel's selector buttons unless it gives another.
    static constexpr int defaultRadioGroup = 123;

    // Value x (steps - 1) in single precision to the nearest integer, exact halves to the even one.
    static int nearestStep (float value, int steps);
    // An embedded picture, through the image cache.
    static juce::Image embedded (const void* data, int size) { return juce::ImageCache::getFromMemory (data, size); }

    // Shown when the module's curves did not load; null otherwise.
    TolvexAnchoredWarning* getDataWarning() { return dataWarning.get(); }

protected:
    ModulePanel (ModuleModel* model, juce::Component* editor, const juce::String& name, const juce::Image& background);
    // The panel of a module on the frame: finishSetUp adds the data-file
    // warning when the frame's curves did not load (or there is no model).
    ModulePanel (ModuleFrame* model, juce::Component* editor, const juce::String& name, const juce::Image& background);

    // Wheel off, double-click and alt-click to the parameter's default, the
    // value bubble (parented to the editor) while dragging and hovering; the
    // panel hears its values and its reports.
    template <class Knob>
    void setUpKnob (Knob& knob, int parameter, juce::Rectangle<int> bounds)
    {
        placeKnob (knob, parameter, bounds, true);
        bind ({ &knob, parameter, Binding::Kind::knob }, knob);
    }
    // A knob on positions (a selector) with its strip of `frames`: wheel
    // off, double-click and alt-click to the default, no value bubble; the
    // panel hears its values and its own reports. It has no macro index or
    // names; loadParameterState shows it, automation never refreshes it.
    void setUpPositionKnob (PositionKnob& knob, int parameter, const juce::Image& strip, int frames,
                            juce::Rectangle<int> bounds);
    // A switch of the strip (not inverted) whose clicks and reports the panel hears.
    template <class Switch>
    void setUpSwitch (Switch& button, int parameter, const juce::Image& strip, juce::Rectangle<int> bounds)
    {
        placeSwitch (button, strip, bounds);
        bind ({ &button, parameter, Binding::Kind::toggle }, button);
    }
    // Button `position` of the `positions` of a selector, in the panel's
    // radio group (or in a group of its own, for a panel with two selectors
    // shown as buttons): the panel hears its clicks only.
    void setUpRadioButton (Tolvex2StateButton& button, int parameter, int position, int positions,
                           const juce::Image& strip, juce::Rectangle<int> bounds, int radioGroup = defaultRadioGroup);
    // A toggle of the strip bound to no parameter, without a macro menu:
    // the panel hears its clicks only (not its reports) and gives its state
    // a meaning (toggles whose combination encodes a selector).
    void setUpPlainToggle (Tolvex2StateButton& button, const juce::Image& strip, juce::Rectangle<int> bounds);
    // A knob or a choice switch of a settings pop-over, laid out and set up
    // by the pop-over: the panel hears it; it shows its parameter when a
    // state is loaded, never after automation.
    void bindSettingsKnob (ReportingSlider& knob, int parameter);
    // A switch of a settings pop-over, set up by the pop-over: the panel hears
    // its clicks and reports; it shows its parameter when a state is loaded,
    // never after automation.
    void bindSettingsSwitch (ReportingSwitch& button, int parameter);
    // Switch `position` of the `positions` of the parameter, in the pop-over's
    // radio group: a new choice is written and reported as `report`.
    void bindSettingsChoice (juce::Button& button, int parameter, int position, int positions, const char* report);
    // A button that opens the menu of a selector's choices (one item per
    // choice, the current one ticked) on the press and never toggles.
    void setUpChoiceMenu (Tolvex3StateButton& button, int parameter, juce::StringArray choices, juce::Rectangle<int> bounds);
    // A button the panel hears (its own clicks), fired on the press, never
    // toggling: the option buttons.
    void placePressButton (Tolvex3StateButton& button, juce::Rectangle<int> bounds);
    // The settings button (fired on the release, never toggling) and its
    // pop-over, hidden, over the whole panel; only they show and hide it
    // (PopOverToggle).
    void setUpSettings (Tolvex3StateButton& button, const juce::Image& strip, juce::Rectangle<int> bounds,
                        juce::Component& popOver, juce::Button& closeSwitch);
    // Switches first .. first + 3 of a pop-over: the four steps of the
    // parameter, named after it, each new step written and reported as
    // "PopupMenuNumber" (an undoable edit).
    template <class PopOver>
    void bindSettingsSteps (PopOver& popOver, int firstSwitch, int parameter)
    {
        for (int step = 0; step < 4; ++step)
            bindSettingsStep (*popOver.getSwitch (firstSwitch + step), parameter, step);
    }
    void bindSettingsStep (juce::Button& choice, int parameter, int step);
    // Told when the settings pop-over is shown or hidden.
    virtual void settingsShown (bool) {}
    // Told when a choice (a radio button, a choice menu's item) has been
    // written to the parameter, before its report.
    virtual void choiceWritten (int /*parameter*/) {}
    // The end of a panel's set-up: the data-file warning of a module on the
    // frame (topmost, over the whole panel, only when the curves did not
    // load), the live switch heard, the model's values shown. The view
    // factory gives the panel its kind's identifier after construction.
    void finishSetUp();
    // For a module off the frame whose data was refused: finishSetUp shows
    // the data warning too.
    void warnOfMissingData() { dataMissing = true; }

    // Writes a stepped choice and reports "<kind> paramName:<name> oldValue:<old> curValue:<new>".
    void writeChoice (const char* kind, const juce::String& name, int parameter, float value, int oldStep, int newStep);
    // Model to widgets for one parameter, without notification.
    void showParameter (int parameter);

    juce::Image background;

private:
    // A widget and the parameter it shows and edits.
    struct Binding
    {
        juce::Component* widget;
        int parameter;
        enum class Kind
        {
            toggle,
            knob,
            radio,
            choiceMenu
        } kind;
        int position = 0, positions = 0;
        juce::StringArray choices {};
        // Of a choice: the kind of its report.
        const char* report = "RadioButtons";
        // Refreshed when automation moves the parameter (not in a pop-over).
        bool followsAutomation = true;
        // Of a widget with a macro menu.
        int* macroIndex = nullptr;
        juce::StringArray** macroNames = nullptr;
    };

    template <class Widget>
    void bind (Binding binding, Widget& widget)
    {
        static_assert (std::is_base_of_v<MacroMenuMembers, Widget> || ! requires { widget.macroParameterIndex; },
                       "a widget with a macro menu is a MacroAssignable");
        if constexpr (std::is_base_of_v<MacroMenuMembers, Widget>)
        {
            binding.macroIndex = &widget.macroParameterIndex;
            binding.macroNames = &widget.macroParameterNames;
        }
        bindings.push_back (std::move (binding));
    }
    // A pop-over's widget: heard (values and reports), shown when a state is
    // loaded, never after automation.
    template <class Widget>
    void bindSettingsWidget (Widget& widget, int parameter, Binding::Kind kind)
    {
        widget.addListener (this);
        widget.addActionListener (this);
        Binding binding { &widget, parameter, kind };
        binding.followsAutomation = false;
        bindings.push_back (std::move (binding));
    }
    void placeKnob (ReportingSlider& knob, int parameter, juce::Rectangle<int> bounds, bool valueBubble);
    void placeSwitch (Tolvex2StateButton& button, const juce::Image& strip, juce::Rectangle<int> bounds);
    // The menu of a choice button, the current choice ticked; a new choice
    // is written as index / (choices - 1) and reported.
    void showChoiceMenu (const Binding& binding);

    std::vector<Binding> bindings;
    bool hearsLiveSwitch = false;
    // Of a panel of a module on the frame.
    bool onFrame = false;
    const ModuleFrame* frameModel = nullptr;
    bool dataMissing = false;
    std::unique_ptr<TolvexAnchoredWarning> dataWarning;
    PopOverToggle settingsToggle;
};

// A kind's panel, one line each: its family's panel with the kind's face,
// `look`, a function of the family panel that gives the kind's named look
// (KindPanel<DelayPanel, Model, DelayPanel::digitalLook>).
template <class Panel, class Model, auto look>
class KindPanel final : public Panel
{
public:
    KindPanel (Model* model, juce::Component* editor, const juce::String& name)
        : Panel (model, editor, name, look())
    {
    }
};
