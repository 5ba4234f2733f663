#pragma once

#include "modules/pedals/distortion/DistortionPedal.h"
#include "modules/pedals/distortion/lead/LeadDistortionStages.h"

// The Lead Distortion's row: drive stage, clipper ("LDSD1"), the tone and
// volume stage (Level is its volume pot, no level stage), output coupling,
// the fixed -0.6 after the chain (it inverts).
struct LeadDistortionRow
{
    static constexpr const char* coreName = "LeadDistortion2";
    static constexpr const ParameterTable& parameters = DistortionParameters::table;
    using Chain = ChannelChain<LeadDriveStage, LeadDiodeStageOS, LeadToneStage, LeadOutputCouplingStage>;
    static constexpr DistortionRowTraits traits { .gainAfter = -0.6f };

    static bool loadCurves (Chain& chain, const juce::File& folder);
    static void push (Chain& chain, int index, float value);
    static void recompute (Chain& chain, int index);
};

using LeadDistortion2 = DistortionPedal<LeadDistortionRow>;
