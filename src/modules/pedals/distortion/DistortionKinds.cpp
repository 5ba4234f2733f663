#include "modules/pedals/distortion/DistortionKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/pedals/distortion/ModuleFxClassicDistortionViewController.h"
#include "modules/pedals/distortion/ModuleFxHeavyDistortionViewController.h"
#include "modules/pedals/distortion/ModuleFxLeadDistortionViewController.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleFxClassicDistortion)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxHeavyDistortion)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxLeadDistortion)
