#pragma once

#include "dsp/filters/SZFilters.h"
#include "modules/frame/FixedAnalogStage.h"

// The fixed networks of the Dimension chorus, in ascending powers of s,
// denominator first.
namespace DimensionDesigns
{
// Inverting: about -5.5 dB from 2 to 300 Hz rising to +9.6 dB (poles at
// 1.2 and 3386.3 Hz, zeros at 1.6 and 594.1 Hz).
inline constexpr FixedAnalog<2> preEmphasis { { 47000.0, 6253.209, 0.293797 },
                                              { -33000.0, -3308.8406999999997, -0.8840699999999999 } };
// Inverting: +3.1 dB falling to -12.0 dB (pole at 594.1 Hz, zero at 3386.3 Hz).
inline constexpr FixedAnalog<1> deEmphasis { { 33000.0, 8.8407 }, { -47000.0, -2.209 } };
// The second voice's way across: a 0.5 Hz high-pass into a shelf, about
// -11.7 dB below 300 Hz rising to -6.1 dB above 1.2 kHz.
inline constexpr FixedAnalog<2> cross { { 267000.0, 85168.2452, 11.3706 }, { 0.0, 21999.999999999996, 5.6232 } };
// Band-passes around the lines: about 2 Hz to 20.7 kHz, and 13.6 Hz to 20.9 kHz.
inline constexpr FixedAnalog<4> antiAliasing { { 1.0, 0.10008029999999998, 1.1307026800000002e-06, 9.99004732e-12,
                                                 1.8612e-17 },
                                               { 0.0, 0.09999999999999999, 0.0, 0.0, 0.0 } };
inline constexpr FixedAnalog<4> reconstruction { { 1.0, 0.0154405, 1.7324691999999996e-07, 1.5070470799999999e-12,
                                                   2.7843551999999997e-18 },
                                                 { 0.0, 0.01496, 0.0, 0.0, 0.0 } };
} // namespace DimensionDesigns

using DimensionPreEmphasisFilter = FixedAnalogStage<SZBase2s, DimensionDesigns::preEmphasis>;
using DimensionDeEmphasisFilter = FixedAnalogStage<SZBase1s, DimensionDesigns::deEmphasis>;
using DimensionCrossFilter = FixedAnalogStage<SZBase2s, DimensionDesigns::cross>;
using DimensionAntiAliasing = FixedAnalogStage<SZBase4s, DimensionDesigns::antiAliasing>;
using DimensionReconstructionFilter = FixedAnalogStage<SZBase4s, DimensionDesigns::reconstruction>;
