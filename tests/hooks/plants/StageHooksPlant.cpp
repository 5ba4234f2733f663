// Refused: fillCoeffs(): declared in the stage's stageHooks and defined, or neither
// A stage of a chain that declares the block-start hook, with the hook misspelt.
#include "dsp/filters/OnePoleLowpass.h"
#include "modules/frame/ChainWalk.h"

class PlantedStage : public OnePoleLowpass
{
public:
    static constexpr StageHooks stageHooks { .fillCoeffs = true };
#ifdef PLANT
    void fillCoefs() {}
#else
    void fillCoeffs() {}
#endif
};

class PlantedChain : public OversampledChain<PlantedChain>
{
public:
    auto steps() { return stages (stage); }

private:
    PlantedStage stage;
};

void startPlantedBlock (PlantedChain& chain)
{
    chain.fillCoeffs();
}
