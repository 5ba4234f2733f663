#pragma once

#include "modules/amps/brisane/ModuleAmpBrisaneViewControllers.h"
#include "modules/amps/lite/ModuleAmpLiteModel.h"

// The Lite's panel: the Brisane design with the Lite's roles and places (BrisanePanel::liteLook).
using ModuleAmpLiteViewController = AmpKindPanel<BrisanePanel, ModuleAmpLiteModel, BrisanePanel::liteLook>;
