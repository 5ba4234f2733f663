/*
 * Binds the Modern Overdrive's knobs to its chain in two steps: push stores a value in the stage
 * that uses it, and recompute runs that stage's calc, without which the filter keeps its old
 * response. Stages are looked up by type, so a type may stand in the chain once.
 */
#include "modules/pedals/overdrive/modern/ModernOverdrive.h"

bool ModernOverdriveRow::loadCurves (Chain& chain, const juce::File& folder)
{
    return loadAll (folder, curves (std::get<ModernOverdriveDiodeStageOS> (chain.objects), "MDRD1"));
}

void ModernOverdriveRow::push (Chain& chain, int index, float value)
{
    using namespace OverdriveParameters;
    auto& toneVolume = std::get<ModernOverdriveToneVolumeStage> (chain.objects);
    if (index == overdrive)
        std::get<ModernOverdriveDriveStage> (chain.objects).setDrive (value);
    else if (index == tone)
        toneVolume.setTone (value);
    else if (index == level)
        toneVolume.setVolume (value);
}

// Tone and Level sit in one network, so either index redesigns it from both stored values.
void ModernOverdriveRow::recompute (Chain& chain, int index)
{
    using namespace OverdriveParameters;
    if (index == overdrive)
        std::get<ModernOverdriveDriveStage> (chain.objects).calc();
    else if (index == tone || index == level)
        std::get<ModernOverdriveToneVolumeStage> (chain.objects).calc();
}
