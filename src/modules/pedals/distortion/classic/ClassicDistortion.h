#pragma once

#include "modules/pedals/distortion/TableDistortionRow.h"
#include "modules/pedals/distortion/classic/ClassicDistortionStages.h"

// The Classic Distortion's row: gain stage, table clipper ("CDSD1"), filter
// stage, level stage at 1.6 x Level, output coupling.
struct ClassicDistortionRow
    : TableDistortionRow<"Distortion3Distortion2", "CDSD1", Distortion3GainStage,
                         Distortion3FilterStage, &Distortion3FilterStage::setFilter>
{
    static constexpr float levelFactor = 1.6f;
};

using Distortion3Distortion2 = DistortionPedal<ClassicDistortionRow>;
