#include "modules/fx/chorus_flanger_phaser/ChorusFlangerPhaserKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/fx/chorus_flanger_phaser/ensemble/ModuleFxEnsembleChorusViewController.h"
#include "modules/fx/chorus_flanger_phaser/phaser/ModuleFxPhaserViewControllers.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleFxEnsembleChorus)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxPhaseOnePhaser)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxDualPhasePhaser)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxMultiPhasePhaser)
#include "modules/fx/chorus_flanger_phaser/flanger/ModuleFxJetFlangerViewController.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleFxJetFlanger)

#include "modules/fx/chorus_flanger_phaser/royal_electro/ModuleFxElectroFlangerViewController.h"
#include "modules/fx/chorus_flanger_phaser/royal_electro/ModuleFxRoyalFlangerViewController.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleFxRoyalFlanger)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxElectroFlanger)
