#pragma once

#include "dsp/filters/FxSZFilters.h"
#include "modules/pedals/distortion/DistortionOutputCoupling.h"
#include "modules/pedals/distortion/TableClipper.h"
#include "modules/pedals/frame/PedalVolumeStage.h"

// The Metal Distortion's circuit: the inverting gain stage the Distortion
// knob drives, the table clipper on "MDSD1Output.dat", the passive tone
// filter the Tone knob drives, the level stage (-0.3 x Level, the second
// inversion) and the output coupling. Setters store a knob, which a
// coefficient reset keeps: the frame resets and recomputes each stage at a
// rebuild. calc() hands the analogue transfer function (ascending powers of
// s, denominator first) to the base. The filters run at the host rate on
// blocks.

// Gain stage around the linear 100 kOhm Distortion pot in two legs: no DC,
// inverted at low frequency, falling far above the audio band.
class MetalGainStage : public FxSZBase4
{
public:
    MetalGainStage() { reset(); }

    void setGain (float value) { gainSetting = value; }
    void calc() override;

    static void design (float gain, double* den, double* num);

private:
    float gainSetting = 0.0f;
};

// The passive tone filter: the 10 kOhm reverse-taper Tone pot with 100 Ohm
// in series; 1 at DC, a second-order roll-off above.
class MetalToneStage : public FxSZBase2
{
public:
    MetalToneStage() { reset(); }

    void setTone (float value) { toneSetting = value; }
    void calc() override;

    // The resistance of the pot and its series resistor, in ohms.
    static double resistance (float tone);
    static void design (float tone, double* den, double* num);

private:
    float toneSetting = 0.0f;
};

using MetalDiodeStageOS = TableClipper;
using MetalVolumeStage = PedalVolumeStage;
using MetalOutputCouplingStage = DistortionOutputCouplingStage;
