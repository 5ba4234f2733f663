#pragma once

#include "ui/floor/ModulePanel.h"

#include <memory>

class ModuleFrame;

// What every amplifier panel adds to the module panel: the data-file warning
// over the whole panel when the model's curves did not load.
class AmpPanel : public ModulePanel
{
public:
    TolvexAnchoredWarning* getDataWarning() { return dataWarning.get(); }

protected:
    AmpPanel (ModuleFrame* model, juce::Component* editor, const juce::String& name, const juce::Image& background);

    // The module panel's end of set-up, the data-file warning topmost.
    void finishSetUp (int kindId);

    ModuleFrame* ampModel;
    std::unique_ptr<TolvexAnchoredWarning> dataWarning;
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
