#pragma once

#include "dsp/filters/FxSZFilters.h"
#include "modules/frame/FixedAnalogStage.h"

// The table distortions' output coupling, 220 nF into the 100 kOhm Level pot
// (a 7.2 Hz high-pass): the static curve keeps no coupling charge, so a
// clipped note whose halves differ in length leaves an offset that only this
// takes away.
namespace DistortionDesigns
{
inline constexpr FixedAnalog<1> outputCoupling { { 1.0, 0.022 }, { 0.0, 0.022 } };
} // namespace DistortionDesigns
using DistortionOutputCouplingStage = FixedAnalogStage<FxSZBase1, DistortionDesigns::outputCoupling>;
