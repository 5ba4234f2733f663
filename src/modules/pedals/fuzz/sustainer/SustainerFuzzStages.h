#pragma once

#include "dsp/filters/FxSZFilters.h"
#include "modules/frame/FixedAnalogStage.h"
#include "modules/pedals/distortion/PcaClipper.h"
#include "modules/pedals/frame/ToneVolumeStage.h"

// The Sustainer Fuzz's circuit: an input high-pass with gain, the stage the
// Fuzz pot drives, a fixed inverting band-pass, the clipper on "SFZD1" and
// the tone and level network. Its fixed output gain follows the chain
// (SustainerFuzz.h). Setters store a knob; calc() hands the stage's
// analogue transfer function (ascending powers of s, denominator first) to
// its base. The filter stages run at the host rate on blocks.

namespace SustainerFuzzDesigns
{
// Poles near 7.2 and 10.3 Hz; about 7.667 above 100 Hz; it does not invert.
inline constexpr FixedAnalog<2> inputStage { { 1.0, 0.03751, 3.4122e-4 }, { 0.0, 0.022, 0.00261602 } };
// Poles near 48.2 and 1539 Hz; about 138 near 272 Hz; it inverts.
inline constexpr FixedAnalog<2> postGainStage { { 1.0, 0.0034034, 3.4122e-7 }, { 0.0, -0.47, 0.0 } };
} // namespace SustainerFuzzDesigns

using SustainerFuzzInputStage = FixedAnalogStage<FxSZBase2, SustainerFuzzDesigns::inputStage>;
using SustainerFuzzPostGainStage = FixedAnalogStage<FxSZBase2, SustainerFuzzDesigns::postGainStage>;

// The fuzz stage: the 50 kOhm Fuzz pot on the audio taper, 47 Ohm in series
// with its growing leg. Its legs always sum to 50047 Ohm, so only the
// numerator's s term moves with the knob; gain 1 at 0 Hz.
class SustainerFuzzCreamStage : public FxSZBase3
{
public:
    SustainerFuzzCreamStage() { reset(); }

    void setFuzz (float value) { fuzz = value; }
    void calc() override;

    // The growing leg in ohms: 47 Ohm at Fuzz 0, 50047 Ohm at Fuzz 1.
    static double growingLeg (float fuzz);
    static void design (float fuzz, double* den, double* num);

private:
    float fuzz = 0.0f;
};

// The clipper: the Vintage Fuzz's (the sample at gain 1, the limiter, the
// fed-back curve alone) on its own curve.
using SustainerFuzzDiodeStage = PcaClipper;

// The tone and level network on two 10 kOhm linear pots: a low-pass at
// Tone 0, a notch in the middle, a high-pass at Tone 1; Level scales the
// numerator, so Level 0 is silent.
namespace SustainerFuzzDesigns
{
void toneStage (float tone, float volume, double* den, double* num);
} // namespace SustainerFuzzDesigns

using SustainerFuzzToneStage = ToneVolumeStage<FxSZBase3, SustainerFuzzDesigns::toneStage>;
