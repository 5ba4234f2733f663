#include "modules/fx/pitch/PitchKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/fx/pitch/tunavox/ModuleFxTunavoxSmartHarmonyViewController.h"
#include "modules/fx/pitch/chordiva/ModuleFxChordivaHarmonizerModel.h"
#include "ui/floor/GenericModuleViewController.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleFxTunavoxSmartHarmony)

// The Chordiva shows the generic panel until its own is built.
using ModuleFxChordivaHarmonizerViewController = GenericModuleViewController;

QORBIT_KIND_MAKERS_DEFINED (ModuleFxChordivaHarmonizer)
