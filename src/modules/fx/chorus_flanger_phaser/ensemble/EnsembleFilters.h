#pragma once

#include "dsp/filters/SZFilters.h"
#include "modules/frame/FixedAnalogStage.h"

// The fixed networks of the Ensemble chorus, in ascending powers of s.
namespace EnsembleDesigns
{
// Inverting treble shelf: -1 at low frequencies, -5.70 (+15.1 dB) above
// (zero at 410.6 Hz, pole at 2340.5 Hz).
inline constexpr FixedAnalog<1> preEmphasis { { 47000.0, 3.196 }, { -47000.0, -18.2172 } };
// Its exact inverse.
inline constexpr FixedAnalog<1> deEmphasis { { 47000.0, 18.2172 }, { -47000.0, -3.196 } };
// Band-passes around the line: about 44 Hz (13.5 Hz after it) to 7.16 kHz.
inline constexpr FixedAnalog<4> antiAliasing { { 1.0, 0.0037240999999999997, 1.6346700000000007e-07, 3.7072002e-12,
                                                 4.197006e-17 },
                                               { 0.0, 0.0033, 0.0, 0.0, 0.0 } };
inline constexpr FixedAnalog<4> reconstruction { { 1.0, 0.012181199999999998, 5.369547999999998e-07, 1.22045088e-11,
                                                   1.3850119800000002e-16 },
                                                 { 0.0, 0.010889999999999999, 0.0, 0.0, 0.0 } };
} // namespace EnsembleDesigns

using EnsemblePreEmphasisFilter = FixedAnalogStage<SZBase1s, EnsembleDesigns::preEmphasis>;
using EnsembleDeEmphasisFilter = FixedAnalogStage<SZBase1s, EnsembleDesigns::deEmphasis>;
using EnsembleAntiAliasingFilter = FixedAnalogStage<SZBase4s, EnsembleDesigns::antiAliasing>;
using EnsembleReconstructionFilter = FixedAnalogStage<SZBase4s, EnsembleDesigns::reconstruction>;
