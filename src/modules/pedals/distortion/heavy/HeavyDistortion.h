#pragma once

#include "modules/pedals/distortion/DistortionPedal.h"
#include "modules/pedals/distortion/heavy/HeavyDistortionStages.h"
#include "modules/pedals/frame/OpampLimiterStage.h"

// The Heavy Distortion's row: input stage, limiter, gain stage, clipper
// ("HDSD1"), tone stage, level stage at -1.2 x Level (it inverts), output
// coupling.
struct HeavyDistortionRow
{
    static constexpr const char* coreName = "HeavyDistortion2";
    static constexpr const ParameterTable& parameters = DistortionParameters::table;
    using Chain = ChannelChain<HeavyInputStage, OpampLimiterStage, HeavyGainStage, HeavyDiodeStageOS, HeavyToneStage,
                               HeavyVolumeStage, HeavyOutputCouplingStage>;
    static constexpr DistortionRowTraits traits {};
    static constexpr float levelFactor = -1.2f;

    static bool loadCurves (Chain& chain, const juce::File& folder);
    static void push (Chain& chain, int index, float value);
    static void recompute (Chain& chain, int index);
};

using HeavyDistortion2 = DistortionPedal<HeavyDistortionRow>;
