// Refused: a stage's knob setters and its declared chainKnobs disagree
// A stage of a knob chain that declares Gain, with its setter misspelt.
#include "modules/frame/KnobChain.h"

class PlantedStage : public ModSZBase1y
{
public:
    static constexpr StageKnobs chainKnobs { .gain = true };
#ifdef PLANT
    void setGian (float) {}
#else
    void setGain (float) {}
#endif
};

class PlantedChain : public KnobChain<PlantedChain>
{
public:
    auto steps() { return stages (stage); }

private:
    PlantedStage stage;
};

void turnPlanted (PlantedChain& chain)
{
    chain.setGain (0.5f);
}
