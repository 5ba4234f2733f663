#include "modules/fx/reverb/ReverbKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/fx/reverb/hall/ModuleFxHallReverbViewController.h"
#include "modules/fx/reverb/plate/ModuleFxPlateReverbViewController.h"
#include "modules/fx/reverb/room/ModuleFxRoomReverbViewController.h"
#include "modules/fx/reverb/shimmer/ModuleFxShimmerReverbViewController.h"
#include "modules/fx/reverb/spring/ModuleFxSpringReverbViewController.h"
#include "modules/fx/reverb/sspring/ModuleFxSaffraneSpringReverbViewController.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleFxHallReverb)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxSpringReverb)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxRoomReverb)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxPlateReverb)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxSaffraneSpringReverb)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxShimmerReverb)
