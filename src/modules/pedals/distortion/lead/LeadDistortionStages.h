#pragma once

#include "dsp/filters/FxSZFilters.h"
#include "modules/pedals/distortion/DistortionOutputCoupling.h"
#include "modules/pedals/distortion/PcaClipper.h"

// The Lead Distortion's circuit: the high-gain drive stage the Distortion
// knob drives, the clipper on "LDSD1", and one network of the Tone and Level
// pots behind it (no level stage of its own), the output coupling. Setters store a knob, which a
// reset keeps; calc() hands the stage's analogue transfer function
// (ascending powers of s, denominator first) to its base. The filter stages
// run at the host rate on blocks.

// The drive stage around the 1 MOhm linear Distortion pot: an inverting
// band-pass without DC, its peak near 840 Hz climbing from about -2 dB to
// 93 dB over the knob.
class LeadDriveStage : public FxSZBase3
{
public:
    LeadDriveStage() { reset(); }

    void setDrive (float value) { drive = value; }
    void calc() override;

    static void design (float drive, double* den, double* num);

private:
    float drive = 0.0f;
};

// The 5 kOhm Tone pot's high cut and the 100 kOhm Level pot as one
// first-order network: Level scales the numerator (0 is silent), Tone 1 is
// flat.
class LeadToneStage : public FxSZBase1
{
public:
    LeadToneStage() { reset(); }

    void setTone (float value) { tone = value; }
    void setVolume (float value) { volume = value; }
    void calc() override;

    static void design (float tone, float volume, double* den, double* num);

private:
    float tone = 0.0f, volume = 0.0f;
};

using LeadDiodeStageOS = PcaClipper;
using LeadOutputCouplingStage = DistortionOutputCouplingStage;
