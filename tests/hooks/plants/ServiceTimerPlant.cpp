// Refused: a core with a service timer is a ModuleFrame
// A module kind's core with a service timer of its own beside the module frame's.
#include "modules/frame/FrameModel.h"

class PlantedCore : public ModuleModel
{
public:
    void setParameter (int, float) override {}
    void calcParameter (int) override {}
    float getDefaultParameter (int) override { return 0.0f; }
    const char* getParameterName (int) override { return ""; }
    void changeBufferSize (int, bool) override {}
    void forceCalcParams() override {}
#ifdef PLANT
    void stopService() {}
#endif
};

const std::vector<FrameModelState::Entry>& plantedEntries()
{
    static const std::vector<FrameModelState::Entry> none;
    return none;
}

void makePlanted()
{
    FrameKind<PlantedCore, plantedEntries, "Planted", "A planted core.", "Other", "1.0.0"> planted;
}
