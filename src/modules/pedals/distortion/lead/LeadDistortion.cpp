/*
 * Loads the clipper's curve and routes all three knobs, with Tone and Level meeting in one stage.
 */
#include "modules/pedals/distortion/lead/LeadDistortion.h"

bool LeadDistortionRow::loadCurves (Chain& chain, const juce::File& folder)
{
    return loadAll (folder, curves (std::get<LeadDiodeStageOS> (chain.objects), "LDSD1"));
}

// Values are only stored here; the filters change at recompute().
void LeadDistortionRow::push (Chain& chain, int index, float value)
{
    using namespace DistortionParameters;
    auto& toneStage = std::get<LeadToneStage> (chain.objects);
    if (index == distortion)
        std::get<LeadDriveStage> (chain.objects).setDrive (value);
    else if (index == tone)
        toneStage.setTone (value);
    else if (index == level)
        toneStage.setVolume (value);
}

void LeadDistortionRow::recompute (Chain& chain, int index)
{
    using namespace DistortionParameters;
    // Tone and Level shape the same network, so a change of either redesigns it from both stored
    // values.
    if (index == distortion)
        std::get<LeadDriveStage> (chain.objects).calc();
    else if (index == tone || index == level)
        std::get<LeadToneStage> (chain.objects).calc();
}
