#include "modules/fx/pitch/PitchKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/fx/pitch/tunavox/ModuleFxTunavoxSmartHarmonyViewController.h"
#include "modules/fx/pitch/pitchula/ModuleFxPitchulaPitchShifterModel.h"
#include "ui/floor/GenericModuleViewController.h"

// The Pitchula shows the generic panel until its own is built.
using ModuleFxPitchulaPitchShifterViewController = GenericModuleViewController;

QORBIT_KIND_MAKERS_DEFINED (ModuleFxTunavoxSmartHarmony)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxPitchulaPitchShifter)
