#pragma once

#include "plugin/floor/ModuleCatalogue.h"
#include "ui/floor/ModuleViewFactory.h"
#include "ui/resources/FxIconBinImg.h"

// A kind's catalogue row, written in its family's kinds file (the one file
// that compiles the family's models and panels whole): the model's identity
// and makers from its <Kind>Model and <Kind>ViewController, the rest as
// given.
template <class Model, class Panel>
constexpr ModuleKindRow kindRow (ModuleKindRow row)
{
    row.identity = Model::kindIdentity;
    row.makeModel = [] () -> std::unique_ptr<ModuleModel> { return std::make_unique<Model>(); };
    row.makePanel = &makeModulePanel<Panel, Model>;
    return row;
}

#define QORBIT_KIND_ROW(Kind, ...) kindRow<Kind##Model, Kind##ViewController> (__VA_ARGS__)
#define QORBIT_ICON(name) ModulePicture { FxIconBinImg::name##_png, FxIconBinImg::name##_pngSize }
