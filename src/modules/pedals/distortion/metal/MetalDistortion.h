#pragma once

#include "modules/pedals/distortion/TableDistortionRow.h"
#include "modules/pedals/distortion/metal/MetalDistortionStages.h"

// The Metal Distortion's row: gain stage, table clipper ("MDSD1"), tone
// stage, level stage at -0.3 x Level (the second inversion), output coupling.
struct MetalDistortionRow
    : TableDistortionRow<"MetalDistortion2", "MDSD1", MetalGainStage,
                         MetalToneStage, &MetalToneStage::setTone>
{
    static constexpr float levelFactor = -0.3f;
};

using MetalDistortion2 = DistortionPedal<MetalDistortionRow>;
