#pragma once

#include "modules/pedals/distortion/DistortionPedal.h"
#include "modules/pedals/overdrive/OverdriveParameters.h"
#include "modules/pedals/overdrive/boutique/BoutiqueOverdriveStages.h"

// The Boutique Overdrive's row: the input buffer, the clipper ("BODD1", its
// gain network on Overdrive), the tone and volume network on Tone and Level,
// and the output buffer with its x 0.24.
struct BoutiqueOverdriveRow
{
    static constexpr const char* coreName = "CJOverdrive2";
    static constexpr const ParameterTable& parameters = OverdriveParameters::table;
    using Chain = ChannelChain<CJBufferIn, CJDriveStageOS, CJToneVolumeStage, CJBufferOut>;
    static constexpr DistortionRowTraits traits {};

    static bool loadCurves (Chain& chain, const juce::File& folder);
    static void push (Chain& chain, int index, float value);
    static void recompute (Chain& chain, int index);
};

using CJOverdrive2 = DistortionPedal<BoutiqueOverdriveRow>;
