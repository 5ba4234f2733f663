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

    using CurveStage = HeavyDiodeStageOS;
    static constexpr const char* curveFile = "HDSD1";
    using Knobs = KnobLinks<KnobLink<DistortionParameters::distortion, HeavyGainStage, &HeavyGainStage::setGain>,
                            KnobLink<DistortionParameters::tone, HeavyToneStage, &HeavyToneStage::setTone>>;
};

using HeavyDistortion2 = DistortionPedal<HeavyDistortionRow>;
