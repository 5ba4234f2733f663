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

    using CurveStage = BigFuzzDiodeStageOS;
    static constexpr const char* curveFile = "BFZD1";
    using Knobs = KnobLinks<KnobLink<FuzzParameters::fuzz, BigFuzzSustainStage, &BigFuzzSustainStage::setFuzz>,
                            KnobLink<FuzzParameters::tone, BigFuzzToneStage, &BigFuzzToneStage::setTone>>;
};

using BigFuzz2 = DistortionPedal<BigFuzzRow>;
