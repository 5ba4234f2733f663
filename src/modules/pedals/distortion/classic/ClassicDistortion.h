#pragma once

#include "modules/pedals/distortion/DistortionPedal.h"
#include "modules/pedals/distortion/classic/ClassicDistortionStages.h"

// The Classic Distortion's row: gain stage, table clipper ("CDSD1"), filter
// stage, level stage at 1.6 x Level, output coupling.
struct ClassicDistortionRow
{
    static constexpr const char* coreName = "Distortion3Distortion2";
    static constexpr const ParameterTable& parameters = DistortionParameters::table;
    using Chain = ChannelChain<Distortion3GainStage, Distortion3DiodeStageOS, Distortion3FilterStage,
                               Distortion3VolumeStage, Distortion3OutputCouplingStage>;
    static constexpr DistortionRowTraits traits {};
    static constexpr float levelFactor = 1.6f;

    static bool loadCurves (Chain& chain, const juce::File& folder);
    static void push (Chain& chain, int index, float value);
    static void recompute (Chain& chain, int index);
};

using Distortion3Distortion2 = DistortionPedal<ClassicDistortionRow>;
