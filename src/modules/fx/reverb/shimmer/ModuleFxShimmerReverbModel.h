#pragma once

#include "modules/frame/FrameModel.h"
#include "modules/fx/reverb/shimmer/ShimmerReverb.h"

using ModuleFxShimmerReverbModel = FrameKind<ShimmerReverb, ReverbParameters::stateEntries, "Shimmer Reverb",
                                             "Haunting and atmospheric, created by pitch shifting the reverb tails.",
                                             "Reverb">;
