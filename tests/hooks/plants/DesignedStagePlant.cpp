// Refused: a stage that reads the family's settings is a DesignedStage
// A stage that reads settings of its own beside the designed stages.
#include "dsp/filters/SZFilters.h"
#include "modules/frame/DesignedStage.h"

struct PlantedSettings
{
    float drive = 0.0f;
};

class PlantedStage : public SZBase1s
{
public:
#ifdef PLANT
    bool reads (unsigned) const { return true; }
#endif
};

struct PlantedChain
{
    template <class F>
    void forEachFilter (F&& f)
    {
        f (stage);
    }
    PlantedStage stage;
};

void recalcPlanted (PlantedChain& chain)
{
    recalcReaders (chain, 1u);
}
