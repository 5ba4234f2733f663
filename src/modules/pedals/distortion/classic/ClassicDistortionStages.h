#pragma once

#include "dsp/filters/FxSZFilters.h"
#include "modules/pedals/distortion/DistortionOutputCoupling.h"
#include "modules/pedals/distortion/TableClipper.h"
#include "modules/pedals/frame/PedalVolumeStage.h"

// The Classic Distortion's circuit: the gain stage the Distortion knob
// drives, the table clipper on "CDSD1Output.dat", the passive tone network
// the Tone knob drives, the level stage and the output coupling. Setters
// store a knob; calc() hands the stage's analogue transfer function
// (ascending powers of s, denominator first) to its base. The filter stages
// run at the host rate on blocks.

// Gain stage with the 1 MOhm Distortion pot (audio taper): no DC, unity far
// above the audio band.
class Distortion3GainStage : public FxSZBase3
{
public:
    Distortion3GainStage() { reset(); }

    void setGain (float value) { gainSetting = value; }
    void calc() override;

    // The pot's resistance in ohms.
    static double resistance (float gain);
    static void design (float gain, double* den, double* num);

private:
    float gainSetting = 0.0f;
};

// The passive tone network around the 20 kOhm Tone pot on the shared
// S-taper: half the input at DC, falling above.
class Distortion3FilterStage : public FxSZBase3
{
public:
    Distortion3FilterStage() { reset(); }

    void setFilter (float value) { filterSetting = value; }
    void calc() override;

    static void design (float filter, double* den, double* num);

private:
    float filterSetting = 0.0f;
};

using Distortion3DiodeStageOS = TableClipper;
using Distortion3VolumeStage = PedalVolumeStage;

// The pedal's output coupling: the table distortions' one.
namespace ClassicDistortionDesigns
{
inline constexpr const auto& outputCoupling = DistortionDesigns::outputCoupling;
} // namespace ClassicDistortionDesigns
using Distortion3OutputCouplingStage = DistortionOutputCouplingStage;
