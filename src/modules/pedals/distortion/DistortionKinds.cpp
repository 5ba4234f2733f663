#include "modules/pedals/distortion/DistortionKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/pedals/distortion/ModuleFxBassClobrixDistortionViewController.h"
#include "modules/pedals/distortion/ModuleFxClassicDistortionViewController.h"
#include "modules/pedals/distortion/ModuleFxHeavyDistortionViewController.h"
#include "modules/pedals/distortion/ModuleFxLeadDistortionViewController.h"
#include "modules/pedals/distortion/ModuleFxMetalDistortionViewController.h"
#include "modules/pedals/distortion/ModuleFxProDistortionViewController.h"
#include "modules/pedals/distortion/magnarch/ModuleFxMagnarchDistortionViewController.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleFxClassicDistortion)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxBassClobrixDistortion)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxMetalDistortion)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxProDistortion)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxHeavyDistortion)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxLeadDistortion)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxMagnarchDistortion)
