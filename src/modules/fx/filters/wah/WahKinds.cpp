#include "modules/fx/filters/wah/WahKinds.h"

#include "modules/KindMakersImpl.h"
#include "modules/fx/filters/wah/WahPanel.h"

QORBIT_KIND_MAKERS_DEFINED (ModuleFxCBWahFilter)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxAXWahFilter)
QORBIT_KIND_MAKERS_DEFINED (ModuleFxVGWahFilter)
