#pragma once

#include "modules/pedals/fuzz/FuzzPedal.h"
#include "modules/pedals/fuzz/vintage/VintageFuzzStages.h"

// The Vintage Fuzz's row: first stage, gain stage, a clipper, second stage,
// a second clipper on the one loaded "VFZD1", tone and level network; x 1.42
// after it.
struct VintageFuzzRow
{
    static constexpr const char* coreName = "IFZ52";
    static constexpr const ParameterTable& parameters = FuzzParameters::table;
    using Chain = ChannelChain<IFZ5FirstStage, IFZ5GainStage, IFZ5FirstDiode, IFZ5SecondStage, IFZ5FirstDiode, IFZ5ToneStage>;
    static constexpr DistortionRowTraits traits { .gainAfter = 1.42f, .loadCurves = true };

    static bool loadCurves (Chain& chain, const juce::File& folder);
    using Knobs = DriveToneVolumeKnobs<IFZ5GainStage, &IFZ5GainStage::setGain, IFZ5ToneStage>;
};

using IFZ52 = DistortionPedal<VintageFuzzRow>;
