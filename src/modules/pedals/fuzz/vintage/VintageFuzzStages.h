#pragma once

#include "dsp/filters/FxSZFilters.h"
#include "modules/frame/FixedAnalogStage.h"
#include "modules/frame/KnobChain.h"
#include "modules/pedals/distortion/PcaClipper.h"
#include "modules/pedals/frame/ToneVolumeStage.h"

// The Vintage Fuzz's circuit: a fixed inverting band-pass, the gain stage
// the Fuzz pot drives, a clipper on "VFZD1", a second fixed band-pass, a
// second like clipper, and the tone and level network. Its fixed output
// gain follows the chain (VintageFuzz.h). Setters store a knob; calc() hands
// the stage's analogue transfer function (ascending powers of s, denominator
// first) to its base. The filter stages run at the host rate on blocks.

namespace VintageFuzzDesigns
{
// Poles near 3.3, 47.8 and 1254 Hz; about 7.9 at 245 Hz; it inverts.
inline constexpr FixedAnalog<3> firstStage { { 1.0, 0.0513869, 1.66224894e-4, 2.0268468e-8 }, { 0.0, 0.0, -0.0013068, 0.0 } };
// Poles near 71.9 and 2600.6 Hz; about 14.2 near 433 Hz; it inverts.
inline constexpr FixedAnalog<2> secondStage { { 1.0, 0.0022752, 1.354968e-7 }, { 0.0, -0.0324, 0.0 } };
} // namespace VintageFuzzDesigns

using VintageFuzzFirstStage = FixedAnalogStage<FxSZBase3, VintageFuzzDesigns::firstStage>;
using VintageFuzzSecondStage = FixedAnalogStage<FxSZBase2, VintageFuzzDesigns::secondStage>;

// The gain stage: the 100 kOhm Fuzz pot, linear, that never goes below
// 10 kOhm; an inverting band-pass that attenuates at Fuzz 0 and gives about
// +21 dB in the midrange at Fuzz 1.
namespace VintageFuzzDesigns
{
// The pot's growing leg in ohms, in single precision: 10 kOhm to 100 kOhm.
double gainLeg (float gain);
void gainStage (float gain, double* den, double* num);
// The tone and level network on two 100 kOhm linear pots: the denominator
// holds Tone alone (the Level pot's legs always sum to 100 kOhm), Level
// scales the numerator, so Level 0 is silent.
void toneStage (float tone, float volume, double* den, double* num);
} // namespace VintageFuzzDesigns

using VintageFuzzGainStage = KnobStage<FxSZBase3, VintageFuzzDesigns::gainStage, StagePot::gain>;

// Each clipper: the sample at gain 1 into the limiter, the fed-back curve;
// the curve's output alone returns. The two play one loaded curve.
using VintageFuzzFirstDiode = PcaClipper;

using VintageFuzzToneStage = ToneVolumeStage<FxSZBase4, VintageFuzzDesigns::toneStage>;
