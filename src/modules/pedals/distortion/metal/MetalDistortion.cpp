/*
 * Connects the pedal row to its stages: loadCurves fills the clipper's table, push stores a knob
 * and recompute turns the stored value into coefficients, so it has to follow push.
 */
#include "modules/pedals/distortion/metal/MetalDistortion.h"

bool MetalDistortionRow::loadCurves (Chain& chain, const juce::File& folder)
{
    return loadAll (folder, curves (std::get<MetalDiodeStageOS> (chain.objects), "MDSD1"));
}

// Indices other than distortion and tone are ignored here and in recompute.
void MetalDistortionRow::push (Chain& chain, int index, float value)
{
    using namespace DistortionParameters;
    if (index == distortion)
        std::get<MetalGainStage> (chain.objects).setGain (value);
    else if (index == tone)
        std::get<MetalToneStage> (chain.objects).setTone (value);
}

void MetalDistortionRow::recompute (Chain& chain, int index)
{
    using namespace DistortionParameters;
    if (index == distortion)
        std::get<MetalGainStage> (chain.objects).calc();
    else if (index == tone)
        std::get<MetalToneStage> (chain.objects).calc();
}
