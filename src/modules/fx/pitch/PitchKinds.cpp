#include "modules/fx/pitch/PitchKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/fx/pitch/tunavox/ModuleFxTunavoxSmartHarmonyModel.h"
#include "ui/floor/GenericModuleViewController.h"

// The Tunavox shows the generic panel until its own is built.
using ModuleFxTunavoxSmartHarmonyViewController = GenericModuleViewController;

QORBIT_KIND_MAKERS_DEFINED (ModuleFxTunavoxSmartHarmony)
