#pragma once

#include "modules/pedals/distortion/DistortionPedal.h"
#include "modules/pedals/overdrive/OverdriveParameters.h"
#include "modules/pedals/overdrive/boutique/BoutiqueOverdriveStages.h"

// The Boutique Overdrive's row: the input buffer, the clipper ("BODD1", its
// gain network on Overdrive), the tone and volume network on Tone and Level,
// and the output buffer with its x 0.24.
struct BoutiqueOverdriveRow
{
    static constexpr const char* coreName = "BoutiqueOverdrive2";
    static constexpr const ParameterTable& parameters = OverdriveParameters::table;
    using Chain = ChannelChain<BoutiqueOverdriveBufferIn, BoutiqueOverdriveDriveStageOS,
                               BoutiqueOverdriveToneVolumeStage, BoutiqueOverdriveBufferOut>;
    static constexpr DistortionRowTraits traits {};

    using CurveStage = BoutiqueOverdriveDriveStageOS;
    static constexpr const char* curveFile = "BODD1";
    using Knobs = DriveToneVolumeKnobs<BoutiqueOverdriveDriveStageOS, &BoutiqueOverdrivePreClipperFilter::setDrive,
                                       BoutiqueOverdriveToneVolumeStage, &BoutiqueOverdriveDriveStageOS::getPreFilter>;
};

using BoutiqueOverdrive2 = DistortionPedal<BoutiqueOverdriveRow>;
