#pragma once

#include "plugin/floor/ModuleModel.h"
#include "ui/floor/ModuleViewController.h"

// Creates the panel of a module kind for its model; the caller owns it.
// Never null. An id of no row or of the placeholder kind gives the
// placeholder panel, and so does a model of another class than the id
// expects: a panel is never given a null model. For the container the
// listener also hears the first insert point of both lines.
ModuleViewController* createNewModuleViewController (ModuleModel* model, juce::Component* editor, int moduleId,
                                                     juce::ActionListener* listener);

// A kind's panel on its model (a row of the factory): null when the model is
// not of the class the kind expects.
template <class Panel, class Model>
ModuleViewController* makeModulePanel (ModuleModel* model, juce::Component* editor)
{
    auto* typed = dynamic_cast<Model*> (model);
    if (typed == nullptr)
        return nullptr;
    return new Panel (typed, editor, juce::String (model->getName()));
}
