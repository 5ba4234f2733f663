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

    static bool loadCurves (Chain& chain, const juce::File& folder);
    static void push (Chain& chain, int index, float value);
    static void recompute (Chain& chain, int index);
};

using PF2 = DistortionPedal<SustainerFuzzRow>;
