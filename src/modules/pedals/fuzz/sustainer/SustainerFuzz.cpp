/*
 * Carries knob values and the curve into one channel's chain. push stores a value and leaves the
 * filter alone, so recompute must follow with the same index to apply it.
 */
#include "modules/pedals/fuzz/sustainer/SustainerFuzz.h"

bool SustainerFuzzRow::loadCurves (Chain& chain, const juce::File& folder)
{
    return loadAll (folder, curves (std::get<PFDiodeStage> (chain.objects), "SFZD1"));
}

void SustainerFuzzRow::push (Chain& chain, int index, float value)
{
    using namespace FuzzParameters;
    auto& toneStage = std::get<PFToneStage> (chain.objects);
    if (index == fuzz)
        std::get<PFCreamStage> (chain.objects).setFuzz (value);
    else if (index == tone)
        toneStage.setTone (value);
    else if (index == level)
        toneStage.setVolume (value);
}

void SustainerFuzzRow::recompute (Chain& chain, int index)
{
    using namespace FuzzParameters;
    // Tone and Level share one network, so either rebuilds all of it.
    if (index == fuzz)
        std::get<PFCreamStage> (chain.objects).calc();
    else if (index == tone || index == level)
        std::get<PFToneStage> (chain.objects).calc();
}
