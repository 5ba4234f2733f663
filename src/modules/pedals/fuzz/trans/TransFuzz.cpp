#include "modules/pedals/fuzz/trans/TransFuzz.h"

// The two clippers play the one curve the first reads: one load, one flag.
bool TransFuzzRow::loadCurves (Chain& chain, const juce::File& folder)
{
    auto& first = std::get<1> (chain.objects);
    if (! loadAll (folder, curves (first, "TFZD1")))
        return false;
    std::get<2> (chain.objects).useCurve (first.loadedCurve());
    return true;
}

void TransFuzzRow::push (Chain& chain, int index, float value)
{
    using namespace FuzzParameters;
    if (index == fuzz)
        std::get<TransFuzzSustainStage> (chain.objects).setFuzz (value);
    else if (index == tone)
        std::get<TransFuzzToneStage> (chain.objects).setTone (value);
    else if (index == level)
        std::get<TransFuzzOutputStage> (chain.objects).setVolume (value);
}

void TransFuzzRow::recompute (Chain& chain, int index)
{
    using namespace FuzzParameters;
    if (index == fuzz)
        std::get<TransFuzzSustainStage> (chain.objects).calc();
    else if (index == tone)
        std::get<TransFuzzToneStage> (chain.objects).calc();
    else if (index == level)
        std::get<TransFuzzOutputStage> (chain.objects).calc();
}
