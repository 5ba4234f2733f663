#pragma once

#include "modules/KindMakers.h"
#include "ui/floor/ModuleViewFactory.h"

// The definitions of a kind's makers (KindMakers.h), in its family's kinds
// source file.
#define QORBIT_KIND_MAKERS_DEFINED(Kind)                                                           \
    std::unique_ptr<ModuleModel> make##Kind##Model()                                               \
    {                                                                                              \
        return std::make_unique<Kind##Model>();                                                    \
    }                                                                                              \
    ModuleViewController* make##Kind##ViewController (ModuleModel* model, juce::Component* editor) \
    {                                                                                              \
        return makeModulePanel<Kind##ViewController, Kind##Model> (model, editor);                 \
    }
