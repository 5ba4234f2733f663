#pragma once

#include "modules/fx/chorus_flanger_phaser/dimension/DimensionFilters.h"

// The Chorvane's band-passes around its lines are the Dimension's networks.
using ChorvaneAntiAliasingFilter = FixedAnalogStage<SZBase4s, DimensionDesigns::antiAliasing>;
using ChorvaneReconstructionFilter = FixedAnalogStage<SZBase4s, DimensionDesigns::reconstruction>;
