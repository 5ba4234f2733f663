#pragma once

#include "modules/pedals/fuzz/FuzzPedal.h"
#include "modules/pedals/fuzz/blimpo/BlimpoFuzzStages.h"

// The Blimpo Fuzz's row: gain stage, clipper ("YFZD1Output.dat"), tone and
// level network, output coupling; x 1.2 after them (the filters keep the
// values before the gain).
struct BlimpoFuzzRow
{
    static constexpr const char* coreName = "BlimpoFuzz2";
    static constexpr const ParameterTable& parameters = FuzzParameters::table;
    using Chain = ChannelChain<BlimpoFuzzGainStage, BlimpoFuzzDiodeStage, BlimpoFuzzToneVolumeStage,
                               BlimpoFuzzOutputCouplingStage>;
    static constexpr DistortionRowTraits traits { .gainAfter = 1.2f };

    static bool loadCurves (Chain& chain, const juce::File& folder);
    static void push (Chain& chain, int index, float value);
    static void recompute (Chain& chain, int index);
};

using BlimpoFuzz2 = DistortionPedal<BlimpoFuzzRow>;
