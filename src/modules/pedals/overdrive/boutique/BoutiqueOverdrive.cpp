/*
 * Routes the Overdrive, Tone and Level knobs to the clipper's gain network and the tone and volume
 * stage. push stores a value and recompute redesigns the filter, so a change needs both calls, in
 * that order and with the same index.
 */
#include "modules/pedals/overdrive/boutique/BoutiqueOverdrive.h"

bool BoutiqueOverdriveRow::loadCurves (Chain& chain, const juce::File& folder)
{
    return loadAll (folder, curves (std::get<CJDriveStageOS> (chain.objects), "BODD1"));
}

void BoutiqueOverdriveRow::push (Chain& chain, int index, float value)
{
    using namespace OverdriveParameters;
    auto& toneVolume = std::get<CJToneVolumeStage> (chain.objects);
    if (index == overdrive)
        std::get<CJDriveStageOS> (chain.objects).getPreFilter().setDrive (value);
    else if (index == tone)
        toneVolume.setTone (value);
    else if (index == level)
        toneVolume.setVolume (value);
}

void BoutiqueOverdriveRow::recompute (Chain& chain, int index)
{
    using namespace OverdriveParameters;
    // Tone and Level share one transfer function, so either index redesigns it whole.
    if (index == overdrive)
        std::get<CJDriveStageOS> (chain.objects).getPreFilter().calc();
    else if (index == tone || index == level)
        std::get<CJToneVolumeStage> (chain.objects).calc();
}
