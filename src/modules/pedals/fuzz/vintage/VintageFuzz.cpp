#include "modules/pedals/fuzz/vintage/VintageFuzz.h"

// The two clippers play the one curve the first reads: one load, one flag.
bool VintageFuzzRow::loadCurves (Chain& chain, const juce::File& folder)
{
    auto& first = std::get<2> (chain.objects);
    if (! loadAll (folder, curves (first, "VFZD1")))
        return false;
    std::get<4> (chain.objects).useCurve (first.loadedCurve());
    return true;
}

void VintageFuzzRow::push (Chain& chain, int index, float value)
{
    using namespace FuzzParameters;
    auto& toneStage = std::get<IFZ5ToneStage> (chain.objects);
    if (index == fuzz)
        std::get<IFZ5GainStage> (chain.objects).setGain (value);
    else if (index == tone)
        toneStage.setTone (value);
    else if (index == level)
        toneStage.setVolume (value);
}

void VintageFuzzRow::recompute (Chain& chain, int index)
{
    using namespace FuzzParameters;
    if (index == fuzz)
        std::get<IFZ5GainStage> (chain.objects).calc();
    else if (index == tone || index == level)
        std::get<IFZ5ToneStage> (chain.objects).calc();
}
