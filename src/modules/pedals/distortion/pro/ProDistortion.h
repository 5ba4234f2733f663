#pragma once

#include "modules/pedals/distortion/TableDistortionRow.h"
#include "modules/pedals/distortion/pro/ProDistortionStages.h"

// The Pro Distortion's row: gain stage, table clipper ("PDSD1"), filter
// stage, level stage at 0.55 x Level, output coupling.
struct ProDistortionRow
    : TableDistortionRow<"ProDistortion2", "PDSD1", ProDistortionGainStage,
                         ProDistortionFilterStage, &ProDistortionFilterStage::setFilter>
{
    static constexpr float levelFactor = 0.55f;
};

using ProDistortion2 = DistortionPedal<ProDistortionRow>;
