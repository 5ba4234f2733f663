/*
 * Loads the clipper's curve and passes Distortion and Tone to their stages, found by type in the
 * chain.
 */
#include "modules/pedals/distortion/heavy/HeavyDistortion.h"

bool HeavyDistortionRow::loadCurves (Chain& chain, const juce::File& folder)
{
    return loadAll (folder, curves (std::get<HeavyDiodeStageOS> (chain.objects), "HDSD1"));
}

// Stores without redesigning, so a recompute() of the same index must follow. Level has no branch
// here or in recompute().
void HeavyDistortionRow::push (Chain& chain, int index, float value)
{
    using namespace DistortionParameters;
    if (index == distortion)
        std::get<HeavyGainStage> (chain.objects).setGain (value);
    else if (index == tone)
        std::get<HeavyToneStage> (chain.objects).setTone (value);
}

void HeavyDistortionRow::recompute (Chain& chain, int index)
{
    using namespace DistortionParameters;
    if (index == distortion)
        std::get<HeavyGainStage> (chain.objects).calc();
    else if (index == tone)
        std::get<HeavyToneStage> (chain.objects).calc();
}
