#pragma once

#include "dsp/filters/FxSZFilters.h"
#include "modules/pedals/frame/DriveTableClipper.h"

// The Trans Fuzz's circuit: the gain stage the Fuzz pot drives, two like
// clippers on "TFZD1" in series, the tone network and the output high-pass
// with the Level pot. Its fixed output gain follows the chain (TransFuzz.h).
// Setters store a knob; calc() hands the stage's analogue transfer function
// (ascending powers of s, denominator first) to its base. The filter stages
// run at the host rate on blocks.

// The gain stage: the 100 kOhm Fuzz pot on the audio taper plus 1 kOhm in
// the feedback leg; its legs always sum to 101 kOhm, so only the numerator
// moves with the knob. No gain at 0 Hz.
class TransFuzzSustainStage : public FxSZBase3
{
public:
    TransFuzzSustainStage() { reset(); }

    void setFuzz (float value) { fuzz = value; }
    void calc() override;

    // The feedback leg in ohms: the law in single precision.
    static double feedbackResistance (float fuzz);
    static void design (float fuzz, double* den, double* num);

private:
    float fuzz = 0.0f;
};

// Each clipper: 30.303 times its input on the first sub-sample, the limiter,
// the fed-back curve; the curve's output alone returns.
inline constexpr ClipperForm transFuzzClipperForm { ClipperOutput::curveAlone, 30.303 };
using TransFuzzClippingStage = DriveTableClipper<FedBackCurve, NoPreFilter, transFuzzClipperForm>;

// The tone network on the 100 kOhm Tone pot: low frequencies at 122/161 at
// Tone 0, the high end opening to unity at Tone 1.
class TransFuzzToneStage : public FxSZBase2
{
public:
    TransFuzzToneStage() { reset(); }

    void setTone (float value) { tone = value; }
    void calc() override;

    static void design (float tone, double* den, double* num);

private:
    float tone = 0.0f;
};

// The output coupling: a second-order high-pass (poles near 6 and 42 Hz)
// whose pass-band gain is the 100 kOhm Level pot's share.
class TransFuzzOutputStage : public FxSZBase2
{
public:
    TransFuzzOutputStage() { reset(); }

    void setVolume (float value) { volume = value; }
    void calc() override;

    static void design (float volume, double* den, double* num);

private:
    float volume = 0.0f;
};

// Compiled once, in TransFuzzStages.cpp.
QORBIT_EXTERN_CHAIN_OBJECT (TransFuzzClippingStage)
