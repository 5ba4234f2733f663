#pragma once

#include "ui/floor/GenericModuleViewController.h"

// The panel for a module kind this build does not have, and for a model the
// view factory cannot match to its kind. For now it shows the module's name
// and whatever parameters the model has.
class ModuleFxNotAvailableViewController : public GenericModuleViewController
{
public:
    using GenericModuleViewController::GenericModuleViewController;
};
