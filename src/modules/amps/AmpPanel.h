#pragma once

#include "ui/floor/ModuleViewController.h"
#include "ui/widgets/ReportingSlider.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/MultiFrameButtons.h"
#include "ui/widgets/TolvexImage.h"

#include <memory>

class ModuleFrame;

// What every amplifier panel shares: the background that gives the panel its
// size, the knob set-up, the data-file warning, the oversampling menu and the
// panel's own undo reports (channel and oversampling choices). A family's
// panel adds its widgets and maps them to parameters.
class AmpPanel : public ModuleViewController, public juce::Slider::Listener, public juce::Button::Listener
{
public:
    ~AmpPanel() override;

    void paint (juce::Graphics& g) override;
    void actionListenerCallback (const juce::String& message) override;

    // Value x (steps - 1) to the nearest integer, exact halves to the even one.
    static int nearestStep (float value, int steps);

    TolvexAnchoredWarning* getDataWarning() { return dataWarning.get(); }

protected:
    AmpPanel (ModuleFrame* model, juce::Component* editor, const juce::String& name, const void* background, int backgroundSize);

    // Wheel off, double-click and alt-click to the parameter's default, the
    // value bubble (parented to the editor) while dragging and hovering; the
    // panel hears its values and its reports.
    void setUpKnob (ReportingSlider& knob, int parameter, juce::Rectangle<int> bounds);
    // A switch of the strip (not inverted) whose clicks and reports the panel hears.
    void setUpSwitch (Tolvex2StateButton& button, const juce::Image& strip, juce::Rectangle<int> bounds);
    // A channel button of the panel's radio group: the panel hears its clicks only.
    void setUpChannelButton (Tolvex2StateButton& button, const juce::Image& strip, juce::Rectangle<int> bounds);
    // Opens on the press and never toggles.
    void setUpOversamplingButton (Tolvex3StateButton& button, juce::Rectangle<int> bounds);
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
    bool hearsLiveSwitch = false;
    juce::Image background;
    std::unique_ptr<TolvexAnchoredWarning> dataWarning;
};

// A kind's panel, one line each: its family's panel with the kind's face.
template <class Panel, class Model, auto look, int kindId>
class AmpKindPanel final : public Panel
{
public:
    AmpKindPanel (Model* model, juce::Component* editor, const juce::String& name)
        : Panel (model, editor, name, look(), kindId)
    {
    }
};
