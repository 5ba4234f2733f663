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
