#pragma once

#include "ui/floor/ModuleViewController.h"
#include "ui/widgets/ReportingSlider.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/MultiFrameButtons.h"
#include "ui/widgets/TolvexImage.h"

#include <memory>
#include <vector>

class ModuleFrame;

// What every amplifier panel shares: the background that gives the panel its
// size, the knob set-up, the data-file warning, the oversampling menu and the
// panel's own undo reports (channel and oversampling choices), and the panel
// contract for every widget bound to a parameter as it is set up: values
// shown, macro menus, edits written to the model. A family's panel places its
// widgets.
class AmpPanel : public ModuleViewController, public juce::Slider::Listener, public juce::Button::Listener
{
public:
    ~AmpPanel() override;

    void paint (juce::Graphics& g) override;
    void actionListenerCallback (const juce::String& message) override;
    void loadParameterState() override;
    void setParameterAutomated (int, float) override;
    void setMacroParameterNames (juce::StringArray* names) override;
    void sliderValueChanged (juce::Slider* slider) override;
    void buttonClicked (juce::Button* button) override;

    // Value x (steps - 1) to the nearest integer, exact halves to the even one.
    static int nearestStep (float value, int steps);

    TolvexAnchoredWarning* getDataWarning() { return dataWarning.get(); }

protected:
    AmpPanel (ModuleFrame* model, juce::Component* editor, const juce::String& name, const juce::Image& background);

    // Wheel off, double-click and alt-click to the parameter's default, the
    // value bubble (parented to the editor) while dragging and hovering; the
    // panel hears its values and its reports.
    template <class Knob>
    void setUpKnob (Knob& knob, int parameter, juce::Rectangle<int> bounds)
    {
        placeKnob (knob, parameter, bounds);
        bind ({ &knob, parameter, Binding::Kind::knob }, knob);
    }
    // A switch of the strip (not inverted) whose clicks and reports the panel hears.
    template <class Switch>
    void setUpSwitch (Switch& button, int parameter, const juce::Image& strip, juce::Rectangle<int> bounds)
    {
        placeSwitch (button, strip, bounds);
        bind ({ &button, parameter, Binding::Kind::toggle }, button);
    }
    // Button `position` of the `positions` of the channel parameter, in the
    // panel's radio group: the panel hears its clicks only.
    void setUpChannelButton (Tolvex2StateButton& button, int parameter, int position, int positions,
                             const juce::Image& strip, juce::Rectangle<int> bounds);
    // Opens the menu of the oversampling parameter on the press and never toggles.
    void setUpOversamplingButton (Tolvex3StateButton& button, int parameter, juce::Rectangle<int> bounds);
    // The end of a family panel's set-up: the data-file warning (topmost,
    // over the whole panel, only when the curves did not load), the live
    // switch heard, the model's values shown.
    void finishSetUp (int kindId);

    // The four-entry menu of the oversampling power, the current one ticked;
    // a new choice is written as index / 3 and reported.
    void showOversamplingMenu (Tolvex3StateButton& button, int parameter);
    // Writes a stepped choice and reports "<kind> paramName:<name> oldValue:<old> curValue:<new>".
    void writeChoice (const char* kind, const juce::String& name, int parameter, float value, int oldStep, int newStep);

    ModuleFrame* ampModel;
    juce::Image background;
    std::unique_ptr<TolvexAnchoredWarning> dataWarning;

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
            channel,
            oversampling
        } kind;
        int position = 0, positions = 0;
        // Of a widget with a macro menu.
        int* macroIndex = nullptr;
        juce::StringArray** macroNames = nullptr;
    };

    template <class Widget>
    void bind (Binding binding, Widget& widget)
    {
        if constexpr (requires { widget.macroParameterIndex; })
        {
            binding.macroIndex = &widget.macroParameterIndex;
            binding.macroNames = &widget.macroParameterNames;
        }
        bindings.push_back (binding);
    }
    void placeKnob (ReportingSlider& knob, int parameter, juce::Rectangle<int> bounds);
    void placeSwitch (Tolvex2StateButton& button, const juce::Image& strip, juce::Rectangle<int> bounds);
    // Model to widgets for one parameter.
    void showParameter (int parameter);

    std::vector<Binding> bindings;
    bool hearsLiveSwitch = false;
};

// A kind's panel, one line each: its family's panel with the kind's face
// (Panel::lookOf (kindId)).
template <class Panel, class Model, int kindId>
class AmpKindPanel final : public Panel
{
public:
    AmpKindPanel (Model* model, juce::Component* editor, const juce::String& name)
        : Panel (model, editor, name, Panel::lookOf (kindId), kindId)
    {
    }
};
