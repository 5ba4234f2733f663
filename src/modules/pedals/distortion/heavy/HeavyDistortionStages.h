#pragma once

#include "dsp/filters/FxSZFilters.h"
#include "modules/pedals/distortion/DistortionOutputCoupling.h"
#include "modules/pedals/distortion/PcaClipper.h"
#include "modules/pedals/frame/PedalVolumeStage.h"

// The Heavy Distortion's circuit: the inverting input high-pass, the op-amp
// limiter (OpampLimiterStage), the gain stage the Distortion knob drives, the
// clipper on "HDSD1", the tone network the Tone knob drives, the level stage
// and the output coupling. Setters store a knob, which a reset keeps; calc() hands the stage's
// analogue transfer function (ascending powers of s, denominator first) to
// its base. The filter stages run at the host rate on blocks.

// The input stage: an inverting second-order high-pass, poles near 3.08 Hz
// and 707 Hz, -56.97 far above the band.
class HeavyInputStage : public FxSZBase2
{
public:
    HeavyInputStage() { reset(); }

    void calc() override;

    static void design (double* den, double* num);
};

// The gain stage around the 100 kOhm Distortion pot (reverse audio taper):
// no DC, unity far above the band, about 0 to 27 dB at 1 kHz.
class HeavyGainStage : public FxSZBase3
{
public:
    HeavyGainStage() { reset(); }

    void setGain (float value) { gainSetting = value; }
    void calc() override;

    // The pot's resistance in ohms: the law in single precision.
    static double resistance (float gain);
    static void design (float gain, double* den, double* num);

private:
    float gainSetting = 0.0f;
};

// The tone network around the 20 kOhm linear Tone pot: its denominator does
// not move (the pot's legs always sum to 20 kOhm); from a low-pass at 0 to a
// high tilt at 1, with a mid dip between.
class HeavyToneStage : public FxSZBase2
{
public:
    HeavyToneStage() { reset(); }

    void setTone (float value) { toneSetting = value; }
    void calc() override;

    static void design (float tone, double* den, double* num);

private:
    float toneSetting = 0.0f;
};

using HeavyDiodeStageOS = PcaClipper;
using HeavyVolumeStage = PedalVolumeStage;
using HeavyOutputCouplingStage = DistortionOutputCouplingStage;
