// Refused: a core with a service timer is a ModuleFrame
// A module kind's core with a service timer of its own beside the module frame's.
#include "modules/fx/utility/ModuleFxUtilityModels.h"

class PlantedCore : public NoProcessing
{
public:
#ifdef PLANT
    void stopService() {}
#endif
};

void makePlanted()
{
    FrameKind<PlantedCore, NoProcessing::stateEntries, "Planted", "A planted core.", "Other"> planted;
}
