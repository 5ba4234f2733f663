#pragma once

#include "modules/frame/ModulePanel.h"
#include "ui/widgets/TolvexImage.h"

#include <memory>

class ModuleFrame;

// What every amplifier panel adds to the module panel: the channel buttons,
// the oversampling menu, the settings pop-over and the data-file warning. A
// family's panel places its widgets.
class AmpPanel : public ModulePanel
{
public:
    TolvexAnchoredWarning* getDataWarning() { return dataWarning.get(); }

    // The settings button shows the pop-over, its close switch hides it.
    void buttonClicked (juce::Button* button) override;

protected:
    AmpPanel (ModuleFrame* model, juce::Component* editor, const juce::String& name, const juce::Image& background);

    // Button `position` of the `positions` of the channel parameter.
    void setUpChannelButton (Tolvex2StateButton& button, int parameter, int position, int positions,
                             const juce::Image& strip, juce::Rectangle<int> bounds)
    {
        setUpRadioButton (button, parameter, position, positions, strip, bounds);
    }
    // Opens the four-entry menu of the oversampling power on the press and never toggles.
    void setUpOversamplingButton (Tolvex3StateButton& button, int parameter, juce::Rectangle<int> bounds);
    // The settings button (fired on the release, never toggling) and its
    // pop-over, hidden, over the whole panel; only they show and hide it.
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
    // An embedded picture, through the image cache.
    static juce::Image embedded (const void* data, int size) { return juce::ImageCache::getFromMemory (data, size); }
    // The end of a family panel's set-up: the data-file warning (topmost,
    // over the whole panel, only when the curves did not load), then the
    // module panel's end.
    void finishSetUp (int kindId);

    ModuleFrame* ampModel;
    std::unique_ptr<TolvexAnchoredWarning> dataWarning;

private:
    Tolvex3StateButton* settingsButton = nullptr;
    juce::Component* settingsPopOver = nullptr;
    juce::Button* settingsClose = nullptr;
};

// A kind's panel, one line each.
template <class Panel, class Model, int kindId>
using AmpKindPanel = KindPanel<Panel, Model, kindId>;
