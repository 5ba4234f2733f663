/*
 * Connects the Big Fuzz's parameter indices to the stages of its chain.
 */
#include "modules/pedals/fuzz/big/BigFuzz.h"

bool BigFuzzRow::loadCurves (Chain& chain, const juce::File& folder)
{
    return loadAll (folder, curves (std::get<BigFuzzDiodeStageOS> (chain.objects), "BFZD1"));
}

// Only stores the value: the filter keeps its old response until recompute runs for the same
// index. Level matches neither branch in either method.
void BigFuzzRow::push (Chain& chain, int index, float value)
{
    using namespace FuzzParameters;
    if (index == fuzz)
        std::get<BigFuzzSustainStage> (chain.objects).setFuzz (value);
    else if (index == tone)
        std::get<BigFuzzToneStage> (chain.objects).setTone (value);
}

void BigFuzzRow::recompute (Chain& chain, int index)
{
    using namespace FuzzParameters;
    if (index == fuzz)
        std::get<BigFuzzSustainStage> (chain.objects).calc();
    else if (index == tone)
        std::get<BigFuzzToneStage> (chain.objects).calc();
}
