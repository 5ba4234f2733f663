#pragma once

#include "modules/pedals/distortion/DistortionPedal.h"
#include "modules/pedals/distortion/pro/ProDistortionStages.h"

// The Pro Distortion's row: gain stage, table clipper ("PDSD1"), filter
// stage, level stage at 0.55 x Level, output coupling.
struct ProDistortionRow
{
    static constexpr const char* coreName = "ProDistortion2";
    static constexpr const ParameterTable& parameters = DistortionParameters::table;
    using Chain = ChannelChain<ProDistortionGainStage, ProDistortionDiodeStageOS, ProDistortionFilterStage,
                               ProDistortionVolumeStage, ProDistortionOutputCouplingStage>;
    static constexpr DistortionRowTraits traits {};
    static constexpr float levelFactor = 0.55f;

    static bool loadCurves (Chain& chain, const juce::File& folder);
    static void push (Chain& chain, int index, float value);
    static void recompute (Chain& chain, int index);
};

using ProDistortion2 = DistortionPedal<ProDistortionRow>;
