/*
 * Routes the Overdrive, Tone and Level knobs and the clipper's curve to the stages of one channel.
 * A push changes a stored value alone; until the matching recompute runs, the filter keeps its old
 * coefficients.
 */
#include "modules/pedals/overdrive/blues/BluesOverdrive.h"

bool BluesOverdriveRow::loadCurves (Chain& chain, const juce::File& folder)
{
    return loadAll (folder, curves (std::get<BluesOverdriveDiodeStage> (chain.objects), "BDRD1"));
}

void BluesOverdriveRow::push (Chain& chain, int index, float value)
{
    using namespace OverdriveParameters;
    auto& filter = std::get<BluesOverdriveFilterStage> (chain.objects);
    if (index == overdrive)
        std::get<BluesOverdriveGainStage> (chain.objects).setGain (value);
    else if (index == tone)
        filter.setTone (value);
    else if (index == level)
        filter.setVolume (value);
}

void BluesOverdriveRow::recompute (Chain& chain, int index)
{
    using namespace OverdriveParameters;
    // Tone and Level interact in one network, so either rebuilds all of it.
    if (index == overdrive)
        std::get<BluesOverdriveGainStage> (chain.objects).calc();
    else if (index == tone || index == level)
        std::get<BluesOverdriveFilterStage> (chain.objects).calc();
}
