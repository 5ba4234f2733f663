#pragma once

#include "dsp/filters/FxSZFilters.h"
#include "dsp/filters/SZFilters.h"
#include "modules/pedals/frame/DriveTableClipper.h"

// The Pro Overdrive's circuit: an input high-pass, the clipper's gain network
// (its feedback set by the Overdrive pot) and an active tone control with the
// Level pot. Setters store a knob; calc() hands the stage's analogue transfer
// function (ascending powers of s, denominator first) to its base.

// 15.9 Hz high-pass at the input: tau s / (1 + tau s), tau = 0.01 in single
// precision. Host rate, blocks.
class ProOverdriveInputStage : public FxSZBase1
{
public:
    ProOverdriveInputStage() { reset(); }
    void calc() override;

    static void design (double* den, double* num);
};

// The non-inverting gain 1 + Zf / Zg in front of the limiter and the curve:
// Zf is 51 kOhm plus the 500 kOhm Overdrive pot (audio taper) in parallel with
// 51 pF, Zg 4.7 kOhm in series with 47 nF. At the clipper's oversampled rate.
class ProOverdrivePreClipperFilter : public SZBase2x
{
public:
    ProOverdrivePreClipperFilter() { reset(); }

    void setDrive (float value) { drive = value; }
    void calc() override;

    // The feedback resistance in ohms, in single precision.
    static float feedbackResistance (float drive);
    static void design (float drive, double* den, double* num);

private:
    float drive = 0.0f;
};

// The active tone control (10 kOhm Tone pot on the shared S-taper) loaded by
// the 100 kOhm Level pot: third order, no DC. Host rate, blocks; its output
// amplifier's x1.2 follows the chain (ProOverdrive.h).
class ProOverdriveToneStage : public FxSZBase3
{
public:
    ProOverdriveToneStage() { reset(); }

    // The knob through the taper.
    void setTone (float value);
    void setLevel (float value) { level = value; }
    void calc() override;

    float getToneTaper() const { return toneTaper; }
    static void design (float toneTaper, float level, double* den, double* num);

private:
    float toneTaper = 0.0f, level = 0.0f;
};

// The clipper: gain network, limiter, the "PDRD1" curve with its fed-back
// output; the sample plus the curve's output returns.
inline constexpr ClipperForm proOverdriveClipperForm { ClipperOutput::inputPlusCurve };
using ProOverdriveDriveStageOS = DriveTableClipper<FedBackCurve, ProOverdrivePreClipperFilter, proOverdriveClipperForm>;

// Compiled once, in ProOverdriveStages.cpp.
QORBIT_EXTERN_CHAIN_OBJECT (ProOverdriveDriveStageOS)
