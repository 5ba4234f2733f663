#pragma once

#include "plugin/floor/ModuleModel.h"

#include <memory>

class ModuleViewController;

// A module kind as the two factories make it, so that they include no
// family's classes: make<Kind>Model() and make<Kind>ViewController (model,
// editor), for the kind's <Kind>Model and <Kind>ViewController; the panel is
// null when the model is not of the kind's class. A family's kinds header
// declares them; its kinds source file, the one file that compiles the
// family's models and panels whole, defines them (KindMakersImpl.h).
#define QORBIT_KIND_MAKERS(Kind)                                                                   \
    std::unique_ptr<ModuleModel> make##Kind##Model();                                              \
    ModuleViewController* make##Kind##ViewController (ModuleModel* model, juce::Component* editor);
