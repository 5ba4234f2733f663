#pragma once

#include "modules/pedals/fuzz/FuzzPedal.h"
#include "modules/pedals/fuzz/trans/TransFuzzStages.h"

// The Trans Fuzz's row: gain stage, two clippers on one loaded "TFZD1",
// tone stage, output stage; x -1.5 after it (it inverts; the stage's filter
// keeps the value before the gain).
struct TransFuzzRow
{
    static constexpr const char* coreName = "TransFuzz2";
    static constexpr const ParameterTable& parameters = FuzzParameters::table;
    using Chain = ChannelChain<TransFuzzSustainStage, TransFuzzClippingStage, TransFuzzClippingStage, TransFuzzToneStage,
                               TransFuzzOutputStage>;
    static constexpr DistortionRowTraits traits { .gainAfter = -1.5f, .loadCurves = true };

    static bool loadCurves (Chain& chain, const juce::File& folder);
    using Knobs = KnobLinks<KnobLink<FuzzParameters::fuzz, TransFuzzSustainStage, &TransFuzzSustainStage::setFuzz>,
                            KnobLink<FuzzParameters::tone, TransFuzzToneStage, &TransFuzzToneStage::setTone>,
                            KnobLink<FuzzParameters::level, TransFuzzOutputStage, &TransFuzzOutputStage::setVolume>>;
};

using TransFuzz2 = DistortionPedal<TransFuzzRow>;
