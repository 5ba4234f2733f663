#pragma once

#include "modules/pedals/distortion/DistortionPedal.h"
#include "modules/pedals/overdrive/OverdriveParameters.h"
#include "modules/pedals/overdrive/modern/ModernOverdriveStages.h"

// The Modern Overdrive's row: the drive stage, the clipper ("MDRD1", the
// curve alone), the tone and volume network, and its fixed output scale.
struct ModernOverdriveRow
{
    static constexpr const char* coreName = "ModernOverdrive2";
    static constexpr const ParameterTable& parameters = OverdriveParameters::table;
    using Chain = ChannelChain<ModernOverdriveDriveStage, ModernOverdriveDiodeStageOS, ModernOverdriveToneVolumeStage>;
    static constexpr DistortionRowTraits traits { .gainAfter = 0.238f };

    static bool loadCurves (Chain& chain, const juce::File& folder);
    static void push (Chain& chain, int index, float value);
    static void recompute (Chain& chain, int index);
};

using ModernOverdrive2 = DistortionPedal<ModernOverdriveRow>;
