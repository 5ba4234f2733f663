#pragma once

#include "modules/pedals/distortion/DistortionPedal.h"
#include "modules/pedals/overdrive/OverdriveParameters.h"
#include "modules/pedals/overdrive/mad/MadOverdriveStages.h"

// The Mad Overdrive's row: the input buffer, the clipper ("MODD1", its gain
// network on Overdrive and Tone), the tone stage on Tone, the level stage
// at 0.238 x Level and the output coupling.
struct MadOverdriveRow
{
    static constexpr const char* coreName = "MadOverdrive2";
    static constexpr const ParameterTable& parameters = OverdriveParameters::table;
    using Chain = ChannelChain<MadOverdriveBufferIn, MadOverdriveDriveStageOS, MadOverdriveToneStage, MadOverdriveVolumeStage,
                               MadOverdriveOutputCoupling>;
    static constexpr DistortionRowTraits traits {};
    static constexpr float levelFactor = 0.238f;

    static bool loadCurves (Chain& chain, const juce::File& folder);
    static void push (Chain& chain, int index, float value);
    static void recompute (Chain& chain, int index);
};

using MadOverdrive2 = DistortionPedal<MadOverdriveRow>;
