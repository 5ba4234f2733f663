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

    using CurveStage = ModernOverdriveDiodeStageOS;
    static constexpr const char* curveFile = "MDRD1";
    using Knobs = DriveToneVolumeKnobs<ModernOverdriveDriveStage, &ModernOverdriveDriveStage::setDrive,
                                        ModernOverdriveToneVolumeStage>;
};

using ModernOverdrive2 = DistortionPedal<ModernOverdriveRow>;
