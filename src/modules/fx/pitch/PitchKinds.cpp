#include "modules/fx/pitch/PitchKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/fx/pitch/tunavox/ModuleFxTunavoxSmartHarmonyViewController.h"
#include "modules/fx/pitch/pitchula/ModuleFxPitchulaPitchShifterViewController.h"
#include "modules/fx/pitch/chordiva/ModuleFxChordivaHarmonizerViewController.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleFxTunavoxSmartHarmony)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxPitchulaPitchShifter)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxChordivaHarmonizer)
