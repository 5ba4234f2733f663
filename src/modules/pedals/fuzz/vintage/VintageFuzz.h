#pragma once

#include "modules/pedals/fuzz/FuzzPedal.h"
#include "modules/pedals/fuzz/vintage/VintageFuzzStages.h"

// The Vintage Fuzz's row: first stage, gain stage, a clipper, second stage,
// a second clipper on the one loaded "VFZD1", tone and level network; x 1.42
// after it.
struct VintageFuzzRow
{
    static constexpr const char* coreName = "VintageFuzz2";
    static constexpr const ParameterTable& parameters = FuzzParameters::table;
    using Chain = ChannelChain<VintageFuzzFirstStage, VintageFuzzGainStage, VintageFuzzFirstDiode,
                               VintageFuzzSecondStage, VintageFuzzFirstDiode, VintageFuzzToneStage>;
    static constexpr DistortionRowTraits traits { .gainAfter = 1.42f, .loadCurves = true };

    static bool loadCurves (Chain& chain, const juce::File& folder);
    using Knobs = DriveToneVolumeKnobs<VintageFuzzGainStage, &VintageFuzzGainStage::setGain, VintageFuzzToneStage>;
};

using VintageFuzz2 = DistortionPedal<VintageFuzzRow>;
