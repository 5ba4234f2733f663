#include "modules/fx/chorus_flanger_phaser/ChorusFlangerPhaserKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/fx/chorus_flanger_phaser/chorvane/ModuleFxChorvaneChorusViewController.h"
#include "modules/fx/chorus_flanger_phaser/dimension/ModuleFxDimensionChorusViewController.h"
#include "modules/fx/chorus_flanger_phaser/ensemble/ModuleFxEnsembleChorusViewController.h"
#include "modules/fx/chorus_flanger_phaser/flanger/ModuleFxJetFlangerViewController.h"
#include "modules/fx/chorus_flanger_phaser/phaser/ModuleFxPhaserViewControllers.h"
#include "modules/fx/chorus_flanger_phaser/royal_electro/ModuleFxElectroFlangerViewController.h"
#include "modules/fx/chorus_flanger_phaser/royal_electro/ModuleFxRoyalFlangerViewController.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleFxEnsembleChorus)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxPhaseOnePhaser)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxDualPhasePhaser)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxMultiPhasePhaser)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxJetFlanger)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxDimensionChorus)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxChorvaneChorus)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxRoyalFlanger)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxElectroFlanger)
