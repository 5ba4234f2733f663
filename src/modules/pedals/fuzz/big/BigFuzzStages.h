#pragma once

#include "dsp/filters/FxSZFilters.h"
#include "modules/pedals/frame/DriveTableClipper.h"
#include "modules/pedals/frame/PedalVolumeStage.h"

// The Big Fuzz's circuit: the inverting sustain stage the Fuzz knob drives,
// the diode clipper on "BFZD1", the passive tone network the Tone knob
// drives and the inverting level stage. Both pots are linear, 10 kOhm: Ra =
// 10 kOhm x knob (the leg that grows with it), Rb the rest. Setters store a
// knob; calc() hands the stage's analogue transfer function (ascending
// powers of s, denominator first) to its base. The filter stages run at the
// host rate on blocks.

// The sustain stage: its gain follows the Fuzz pot (only the numerator's s
// term moves); -165/28 at 0 Hz.
class BigFuzzSustainStage : public FxSZBase3
{
public:
    BigFuzzSustainStage() { reset(); }

    void setFuzz (float value) { fuzzSetting = value; }
    void calc() override;

    // The gain each input sample takes before the filter; it rides on the
    // numerator, which scales the output alike.
    static constexpr double inputGain = -165.0 / 28.0;
    // The circuit's polynomials, without the input gain.
    static void design (float fuzz, double* den, double* num);

private:
    float fuzzSetting = 0.0f;
};

// The clipper: 1000/33 times the sustain stage's output on the first
// sub-sample, the limiter, the "BFZD1" curve with its fed-back output; the
// curve's output alone returns.
inline constexpr ClipperForm bigFuzzClipperForm { ClipperOutput::curveAlone, 1000.0 / 33.0 };
using BigFuzzDiodeStageOS = DriveTableClipper<FedBackCurve, NoPreFilter, bigFuzzClipperForm>;

// The tone network: a low-pass leg (1 uF, 5.6 kOhm, 120 nF to ground) and a
// high-pass leg (100 nF, 1.2 kOhm to ground) at the ends of the Tone pot,
// its wiper into the next stage's 33.3 kOhm. No gain at 0 Hz; turning Tone
// up moves it from the low towards the high end.
class BigFuzzToneStage : public FxSZBase3
{
public:
    BigFuzzToneStage() { reset(); }

    void setTone (float value) { toneSetting = value; }
    void calc() override;

    static void design (float tone, double* den, double* num);

private:
    float toneSetting = 0.0f;
};

using BigFuzzVolumeStage = PedalVolumeStage;

// Compiled once, in BigFuzzStages.cpp.
QORBIT_EXTERN_CHAIN_OBJECT (BigFuzzDiodeStageOS)
