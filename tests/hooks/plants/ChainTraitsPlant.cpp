// Refused: onCalc(): declared in the chain's traits and defined, or neither
// An oversampled chain whose traits declare onCalc, with the hook misspelt.
#include "dsp/filters/OnePoleLowpass.h"
#include "modules/frame/ChainWalk.h"

class PlantedChain : public OversampledChain<PlantedChain>
{
public:
    static constexpr OversampledChainTraits chainTraits { .onCalc = true };
    auto steps() { return stages (lowPass); }
#ifdef PLANT
    void onCalcc() {}
#else
    void onCalc() {}
#endif

private:
    OnePoleLowpass lowPass;
};

void calcPlanted (PlantedChain& chain)
{
    chain.calc();
}
