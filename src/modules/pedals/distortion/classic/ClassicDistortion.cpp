/*
 * Connects the row's curve and knobs to the stages of its chain, which are looked up by type, so
 * each stage type used here must occur once in the chain.
 */
#include "modules/pedals/distortion/classic/ClassicDistortion.h"

bool ClassicDistortionRow::loadCurves (Chain& chain, const juce::File& folder)
{
    return loadAll (folder, curves (std::get<Distortion3DiodeStageOS> (chain.objects), "CDSD1"));
}

// Only stores the value; the filter follows at recompute() with the same index. Level matches
// neither branch and is ignored in both.
void ClassicDistortionRow::push (Chain& chain, int index, float value)
{
    using namespace DistortionParameters;
    if (index == distortion)
        std::get<Distortion3GainStage> (chain.objects).setGain (value);
    else if (index == tone)
        std::get<Distortion3FilterStage> (chain.objects).setFilter (value);
}

void ClassicDistortionRow::recompute (Chain& chain, int index)
{
    using namespace DistortionParameters;
    if (index == distortion)
        std::get<Distortion3GainStage> (chain.objects).calc();
    else if (index == tone)
        std::get<Distortion3FilterStage> (chain.objects).calc();
}
