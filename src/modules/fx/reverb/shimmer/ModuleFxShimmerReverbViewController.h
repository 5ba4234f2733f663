#pragma once

#include "modules/fx/reverb/ReverbPanel.h"
#include "modules/fx/reverb/shimmer/ModuleFxShimmerReverbModel.h"

using ModuleFxShimmerReverbViewController = KindPanel<ReverbPanel, ModuleFxShimmerReverbModel, ReverbPanel::shimmerLook>;
