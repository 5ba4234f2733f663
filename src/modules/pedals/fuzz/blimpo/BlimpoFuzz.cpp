/*
 * Connects the three knobs to two stages of the chain: push stores a value, and recompute must
 * follow to rebuild the filter from it.
 */
#include "modules/pedals/fuzz/blimpo/BlimpoFuzz.h"

bool BlimpoFuzzRow::loadCurves (Chain& chain, const juce::File& folder)
{
    return loadAll (folder, curves (std::get<BlimpoFuzzDiodeStage> (chain.objects), "YFZD1"));
}

void BlimpoFuzzRow::push (Chain& chain, int index, float value)
{
    using namespace FuzzParameters;
    auto& toneVolume = std::get<BlimpoFuzzToneVolumeStage> (chain.objects);
    if (index == fuzz)
        std::get<BlimpoFuzzGainStage> (chain.objects).setFuzz (value);
    else if (index == tone)
        toneVolume.setTone (value);
    else if (index == level)
        toneVolume.setVolume (value);
}

// Tone and Level share one network whose polynomials need both values, so a change to either
// rebuilds the same stage.
void BlimpoFuzzRow::recompute (Chain& chain, int index)
{
    using namespace FuzzParameters;
    if (index == fuzz)
        std::get<BlimpoFuzzGainStage> (chain.objects).calc();
    else if (index == tone || index == level)
        std::get<BlimpoFuzzToneVolumeStage> (chain.objects).calc();
}
