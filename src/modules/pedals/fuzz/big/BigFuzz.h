#pragma once

#include "modules/pedals/fuzz/FuzzPedal.h"
#include "modules/pedals/fuzz/big/BigFuzzStages.h"

// The Big Fuzz's row: sustain stage, diode clipper ("BFZD1"), tone stage,
// level stage at -0.54 x Level (it inverts).
struct BigFuzzRow
{
    static constexpr const char* coreName = "BigFuzz2";
    static constexpr const ParameterTable& parameters = FuzzParameters::table;
    using Chain = ChannelChain<BigFuzzSustainStage, BigFuzzDiodeStageOS, BigFuzzToneStage, BigFuzzVolumeStage>;
    static constexpr DistortionRowTraits traits {};
    static constexpr float levelFactor = -0.54f;

    static bool loadCurves (Chain& chain, const juce::File& folder);
    static void push (Chain& chain, int index, float value);
    static void recompute (Chain& chain, int index);
};

using BigFuzz2 = DistortionPedal<BigFuzzRow>;
