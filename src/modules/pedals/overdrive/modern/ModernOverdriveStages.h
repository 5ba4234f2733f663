#pragma once

#include "dsp/filters/FxSZFilters.h"
#include "modules/pedals/distortion/PcaClipper.h"

// The Modern Overdrive's circuit: the op-amp gain stage the Overdrive pot
// drives, in front of the clipper at the host rate; the clipper on "MDRD1";
// the one network of the Tone and Level pots behind it. Setters store a knob;
// calc() hands the stage's analogue transfer function (ascending powers of s,
// denominator first) to its base. The filter stages run at the host rate on
// blocks.

// The non-inverting gain 1 + Zf / Zg: Zf is 18 kOhm plus the 500 kOhm
// Overdrive pot (law (2^(5x) - 1) / 31) in parallel with 220 pF, Zg 2.2 kOhm
// in series with 68 nF. Unity at DC and towards the highest frequencies.
class ModernOverdriveDriveStage : public FxSZBase2
{
public:
    ModernOverdriveDriveStage() { reset(); }

    void setDrive (float value) { drive = value; }
    void calc() override;

    // The feedback resistance in ohms: the law in single precision.
    static double feedbackResistance (float drive);
    static void design (float drive, double* den, double* num);

private:
    float drive = 0.0f;
};

// The clipper: the limiter and the "MDRD1" curve with its fed-back output,
// no pre-filter; the curve's output alone returns.
using ModernOverdriveDiodeStageOS = PcaClipper;

// The tone and volume network: the 25 kOhm Tone pot and the 100 kOhm Level
// pot, both on the audio taper, in one fourth-order network. No DC; the
// Level pot's resistance is a factor of every numerator term, so Level 0 is
// silent. Its output scale follows the chain (ModernOverdrive.h).
class ModernOverdriveToneVolumeStage : public FxSZBase4
{
public:
    ModernOverdriveToneVolumeStage() { reset(); }

    void setTone (float value) { tone = value; }
    void setVolume (float value) { volume = value; }
    void calc() override;

    // The pots' resistances in ohms: 25 kOhm (Tone), 100 kOhm (Level).
    static double toneResistance (float tone);
    static double volumeResistance (float volume);
    static void design (float tone, float volume, double* den, double* num);

private:
    float tone = 0.0f, volume = 0.0f;
};
