#pragma once

#include "modules/pedals/fuzz/FuzzPedal.h"
#include "modules/pedals/fuzz/sustainer/SustainerFuzzStages.h"

// The Sustainer Fuzz's row: input stage, fuzz stage, post-gain stage, the
// clipper on "SFZD1", tone and level network; x 0.65 after it.
struct SustainerFuzzRow
{
    static constexpr const char* coreName = "SustainerFuzz2";
    static constexpr const ParameterTable& parameters = FuzzParameters::table;
    using Chain = ChannelChain<SustainerFuzzInputStage, SustainerFuzzCreamStage, SustainerFuzzPostGainStage,
                               SustainerFuzzDiodeStage, SustainerFuzzToneStage>;
    static constexpr DistortionRowTraits traits { .gainAfter = 0.65f };

    using CurveStage = SustainerFuzzDiodeStage;
    static constexpr const char* curveFile = "SFZD1";
    using Knobs
        = DriveToneVolumeKnobs<SustainerFuzzCreamStage, &SustainerFuzzCreamStage::setFuzz, SustainerFuzzToneStage>;
};

using SustainerFuzz2 = DistortionPedal<SustainerFuzzRow>;
