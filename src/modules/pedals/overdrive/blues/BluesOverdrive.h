#pragma once

#include "modules/pedals/distortion/DistortionPedal.h"
#include "modules/pedals/overdrive/OverdriveParameters.h"
#include "modules/pedals/overdrive/blues/BluesOverdriveStages.h"

// The Blues Overdrive's row: the gain stage, the clipper ("BDRD1Output.dat"
// between two limiter passes), the tone and volume network, and its fixed
// output scale, applied to the network's output rounded to single precision.
struct BluesOverdriveRow
{
    static constexpr const char* coreName = "BluesOverdrive2";
    static constexpr const ParameterTable& parameters = OverdriveParameters::table;
    using Chain = ChannelChain<BluesOverdriveGainStage, BluesOverdriveDiodeStage, BluesOverdriveFilterStage>;
    static constexpr DistortionRowTraits traits { .gainAfter = 0.3f };

    static bool loadCurves (Chain& chain, const juce::File& folder);
    static void push (Chain& chain, int index, float value);
    static void recompute (Chain& chain, int index);
};

using BluesOverdrive2 = DistortionPedal<BluesOverdriveRow>;
