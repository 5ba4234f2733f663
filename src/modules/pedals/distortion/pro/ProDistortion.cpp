/*
 * Connects the pedal row to its stages: loadCurves fills the clipper's table, push stores a knob
 * without touching the filter, and recompute derives the coefficients from what was stored.
 */
#include "modules/pedals/distortion/pro/ProDistortion.h"

bool ProDistortionRow::loadCurves (Chain& chain, const juce::File& folder)
{
    return loadAll (folder, curves (std::get<ProDistortionDiodeStageOS> (chain.objects), "PDSD1"));
}

void ProDistortionRow::push (Chain& chain, int index, float value)
{
    using namespace DistortionParameters;
    if (index == distortion)
        std::get<ProDistortionGainStage> (chain.objects).setGain (value);
    else if (index == tone)
        std::get<ProDistortionFilterStage> (chain.objects).setFilter (value);
}

// Only the stage behind the changed knob is recalculated; other indices do nothing here.
void ProDistortionRow::recompute (Chain& chain, int index)
{
    using namespace DistortionParameters;
    if (index == distortion)
        std::get<ProDistortionGainStage> (chain.objects).calc();
    else if (index == tone)
        std::get<ProDistortionFilterStage> (chain.objects).calc();
}
