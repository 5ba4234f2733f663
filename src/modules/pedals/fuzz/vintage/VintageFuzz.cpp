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
