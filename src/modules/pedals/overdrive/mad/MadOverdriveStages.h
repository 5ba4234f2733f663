#pragma once

#include "dsp/filters/FxSZFilters.h"
#include "dsp/filters/SZFilters.h"
#include "modules/frame/FixedAnalogStage.h"
#include "modules/pedals/distortion/DistortionOutputCoupling.h"
#include "modules/pedals/frame/DriveTableClipper.h"
#include "modules/pedals/frame/FixedHighPassStage.h"
#include "modules/pedals/frame/PedalVolumeStage.h"

// The Mad Overdrive's circuit: an input buffer of two fixed high-passes, the
// clipper whose gain network both the Overdrive pot and the Tone ("body") pot
// move, a tone stage on the same body control, and the output level. Setters
// store a knob; calc() hands the stage's analogue transfer function
// (ascending powers of s, denominator first) to its base.

// The input buffer: 33 Hz, then 16 Hz.
inline constexpr std::array<float, 2> madOverdriveInputCorners { 33.0f, 16.0f };
using MadOverdriveBufferIn = FixedHighPassStage<madOverdriveInputCorners>;

// The clipping amplifier's gain network, third order: the Overdrive pot
// (500 kOhm on the (5.445^x - 1) / 4.445 law, behind 5.6 kOhm) and the body
// pot's 20 kOhm side on the shared S-taper. Unity at DC and towards the
// highest frequencies. At the clipper's oversampled rate, per sample.
class MadOverdrivePreClipperFilter : public SZBase3x
{
public:
    MadOverdrivePreClipperFilter() { reset(); }

    void setDrive (float value) { drive = value; }
    void setBody (float value) { body = value; }
    void calc() override;

    // RD and RB in ohms.
    static double driveResistance (float drive);
    static double bodyResistance (float body);
    static void design (float drive, float body, double* den, double* num);

private:
    float drive = 0.0f, body = 0.0f;
};

// The tone stage: the body pot split into RA = 20 kOhm x W and RC the rest
// (W the S-taper). Unity at DC, falling at high frequencies. Host rate,
// blocks.
class MadOverdriveToneStage : public FxSZBase2
{
public:
    MadOverdriveToneStage() { reset(); }

    void setBody (float value) { body = value; }
    void calc() override;

    static void design (float body, double* den, double* num);

private:
    float body = 0.0f;
};

// The clipper: the gain network, limiter, the "MODD1" curve with its
// fed-back output; the sample plus the curve's output returns.
inline constexpr ClipperForm madOverdriveClipperForm { ClipperOutput::inputPlusCurve };
using MadOverdriveDriveStageOS
    = DriveTableClipper<FedBackCurve, MadOverdrivePreClipperFilter, madOverdriveClipperForm>;

// Level x 0.238, ramped over the rate band's length.
using MadOverdriveVolumeStage = PedalVolumeStage;

// The distortions' output coupling (a 7.2 Hz high-pass): the tone stage
// passes DC, and a clipped note whose halves differ leaves an offset that only
// this takes away.
using MadOverdriveOutputCoupling = DistortionOutputCouplingStage;

// Compiled once, in MadOverdriveStages.cpp.
QORBIT_EXTERN_CHAIN_OBJECT (MadOverdriveDriveStageOS)
