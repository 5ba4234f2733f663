#include "modules/fx/dynamics/DynamicsKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/fx/dynamics/ModuleFxCompressorViewControllers.h"
#include "modules/fx/dynamics/gate/ModuleFxSilencerGateViewController.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleFxFetCompressor)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxSilencerGate)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxOptoCompressor)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxVCACompressor)
