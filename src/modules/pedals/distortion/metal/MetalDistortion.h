#pragma once

#include "modules/pedals/distortion/DistortionPedal.h"
#include "modules/pedals/distortion/metal/MetalDistortionStages.h"

// The Metal Distortion's row: gain stage, table clipper ("MDSD1"), tone
// stage, level stage at -0.3 x Level (the second inversion), output coupling.
struct MetalDistortionRow
{
    static constexpr const char* coreName = "MetalDistortion2";
    static constexpr const ParameterTable& parameters = DistortionParameters::table;
    using Chain
        = ChannelChain<MetalGainStage, MetalDiodeStageOS, MetalToneStage, MetalVolumeStage, MetalOutputCouplingStage>;
    static constexpr DistortionRowTraits traits {};
    static constexpr float levelFactor = -0.3f;

    static bool loadCurves (Chain& chain, const juce::File& folder);
    static void push (Chain& chain, int index, float value);
    static void recompute (Chain& chain, int index);
};

using MetalDistortion2 = DistortionPedal<MetalDistortionRow>;
