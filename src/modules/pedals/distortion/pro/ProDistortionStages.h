#pragma once

#include "dsp/filters/FxSZFilters.h"
#include "modules/pedals/distortion/DistortionOutputCoupling.h"
#include "modules/pedals/distortion/TableClipper.h"
#include "modules/pedals/frame/PedalVolumeStage.h"

// The Pro Distortion's circuit: the non-inverting gain stage the Distortion
// knob drives, the table clipper on "PDSD1Output.dat", the one-pole filter
// the Tone knob drives, the level stage (0.55 x Level) and the output
// coupling. Setters store a knob, which a coefficient reset keeps: the frame
// resets and recomputes each stage at a rebuild. calc() hands the analogue
// transfer function (ascending powers of s, denominator first) to the base.
// The filters run at the host rate on blocks.

// Gain stage on the 100 kOhm audio-taper Distortion pot: 1 at DC and far
// above the band at every setting, the identity at Distortion 0.
class ProDistortionGainStage : public FxSZBase3
{
public:
    ProDistortionGainStage() { reset(); }

    void setGain (float value) { gainSetting = value; }
    void calc() override;

    // The pot's resistance in ohms.
    static double resistance (float gain);
    static void design (float gain, double* den, double* num);

private:
    float gainSetting = 0.0f;
};

// One-pole low-pass: 3.3 nF against the 100 kOhm reverse-taper Tone pot and
// 1500 Ohm in series.
class ProDistortionFilterStage : public FxSZBase1
{
public:
    ProDistortionFilterStage() { reset(); }

    void setFilter (float value) { filterSetting = value; }
    void calc() override;

    static double resistance (float filter);
    static void design (float filter, double* den, double* num);

private:
    float filterSetting = 0.0f;
};

using ProDistortionDiodeStageOS = TableClipper;
using ProDistortionVolumeStage = PedalVolumeStage;
using ProDistortionOutputCouplingStage = DistortionOutputCouplingStage;
