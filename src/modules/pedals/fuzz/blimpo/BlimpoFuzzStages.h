#pragma once

#include "dsp/filters/FxSZFilters.h"
#include "modules/pedals/distortion/DistortionOutputCoupling.h"
#include "modules/pedals/frame/DriveTableClipper.h"

// The Blimpo Fuzz's circuit: the gain stage the Fuzz pot drives, the
// clipper on the static "YFZD1" curve, the one network of the Tone and
// Level pots and the output coupling; its make-up gain follows the chain
// (BlimpoFuzz.h). Setters
// store a knob; calc() hands the stage's analogue transfer function
// (ascending powers of s, denominator first) to its base. The filter stages
// run at the host rate on blocks.

// The gain stage: the 25 kOhm Fuzz pot on the reverse audio taper; no gain
// at 0 Hz, a high-frequency gain from about 40 (Fuzz 0) to 2129 (Fuzz 1).
class BlimpoFuzzGainStage : public FxSZBase2
{
public:
    BlimpoFuzzGainStage() { reset(); }

    void setFuzz (float value) { fuzz = value; }
    void calc() override;

    // The pot's resistance in ohms: 25 kOhm at Fuzz 0, 0 at Fuzz 1.
    static double fuzzResistance (float fuzz);
    static void design (float fuzz, double* den, double* num);

private:
    float fuzz = 0.0f;
};

// The clipper: the sample at gain 1 into the limiter, the cubic curve; the
// curve's output alone returns.
inline constexpr ClipperForm blimpoFuzzClipperForm { ClipperOutput::curveAlone, 1.0 };
using BlimpoFuzzDiodeStage = DriveTableClipper<CubicCurve, NoPreFilter, blimpoFuzzClipperForm>;

// The tone and level network on two 100 kOhm linear pots: Level scales the
// whole response (the denominator does not hold it), so Level 0 is silent.
class BlimpoFuzzToneVolumeStage : public FxSZBase2
{
public:
    BlimpoFuzzToneVolumeStage() { reset(); }

    void setTone (float value) { tone = value; }
    void setVolume (float value) { volume = value; }
    void calc() override;

    static void design (float tone, float volume, double* den, double* num);

private:
    float tone = 0.0f, volume = 0.0f;
};

// The output coupling the table distortions end on (7.2 Hz): the network
// passes 0 Hz, and a clipped note whose halves differ in length would leave
// an offset behind.
using BlimpoFuzzOutputCouplingStage = DistortionOutputCouplingStage;

// Compiled once, in BlimpoFuzzStages.cpp.
QORBIT_EXTERN_CHAIN_OBJECT (BlimpoFuzzDiodeStage)
