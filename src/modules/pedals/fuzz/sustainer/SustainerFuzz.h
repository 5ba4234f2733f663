#pragma once

#include "modules/pedals/fuzz/FuzzPedal.h"
#include "modules/pedals/fuzz/sustainer/SustainerFuzzStages.h"

// The Sustainer Fuzz's row: input stage, fuzz stage, post-gain stage, the
// clipper on "SFZD1", tone and level network; x 0.65 after it.
struct SustainerFuzzRow
{
    static constexpr const char* coreName = "PF2";
    static constexpr const ParameterTable& parameters = FuzzParameters::table;
    using Chain = ChannelChain<PFInputStage, PFCreamStage, PFPostGainStage, PFDiodeStage, PFToneStage>;
    static constexpr DistortionRowTraits traits { .gainAfter = 0.65f };

    using CurveStage = PFDiodeStage;
    static constexpr const char* curveFile = "SFZD1";
    using Knobs = DriveToneVolumeKnobs<PFCreamStage, &PFCreamStage::setFuzz, PFToneStage>;
};

using PF2 = DistortionPedal<SustainerFuzzRow>;
