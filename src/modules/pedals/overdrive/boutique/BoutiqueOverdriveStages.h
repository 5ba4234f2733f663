#pragma once

#include "dsp/filters/FxSZFilters.h"
#include "dsp/filters/SZFilters.h"
#include "modules/frame/FixedAnalogStage.h"
#include "modules/pedals/frame/DriveTableClipper.h"
#include "modules/pedals/frame/FixedHighPassStage.h"

// The Boutique Overdrive's circuit: a fixed third-order input high-pass, the
// clipping amplifier whose gain the Overdrive pot sets, the tone and volume
// network of the Tone and Level pots, and the output buffer. Setters store a
// knob; calc() hands the stage's analogue transfer function (ascending
// powers of s, denominator first) to its base.

namespace BoutiqueOverdriveDesigns
{
// Real poles near 19.2, 1.57 and 0.095 Hz; unity towards the highest
// frequencies.
inline constexpr FixedAnalog<3> inputBuffer { { 1.0, 1.793, 0.185402, 0.00141204 }, { 0.0, 0.0, 0.0, 0.00141204 } };

// Its slowest time constant: the largest root tau of tau^3 - 1.793 tau^2 +
// 0.185402 tau - 0.00141204 (s = -1 / tau a root of the denominator), by
// Newton's method from above.
constexpr double slowestTimeConstant()
{
    const auto& d = inputBuffer.den;
    double tau = d[1] / d[0];
    for (int i = 0; i < 60; ++i)
    {
        const double f = ((tau - d[1]) * tau + d[2]) * tau - d[3];
        const double slope = (3.0 * tau - 2.0 * d[1]) * tau + d[2];
        tau -= f / slope;
    }
    return tau;
}
inline constexpr double slowTau = slowestTimeConstant();

// The same network as two sections in series, tau s / (1 + tau s) and the
// rest b2 s^2 / (1 + b1 s + b2 s^2): in one third-order direct form the
// rounding of its coefficients moves the 0.095 Hz pole out of the unit
// circle from about 192 kHz on, and the set is refused.
inline constexpr FixedAnalog<1> inputBufferSlowPole { { 1.0, slowTau }, { 0.0, slowTau } };
inline constexpr FixedAnalog<2> inputBufferRest { { 1.0, inputBuffer.den[1] - slowTau, inputBuffer.den[3] / slowTau },
                                                  { 0.0, 0.0, inputBuffer.den[3] / slowTau } };
} // namespace BoutiqueOverdriveDesigns

// The input buffer at the host rate, on blocks: the fixed third-order
// high-pass, its slowest pole on a section of its own.
class BoutiqueOverdriveBufferIn : public FxModuleBase
{
public:
    void setSampleRate (float fs) override;
    void resetBuffer() override;
    void resetCoeffs() override;
    void calc() override;
    void process (float* block, int n) override;
    void process (float* left, float* right, int n) override;

    const auto& getSlowPole() const { return slowPole; }
    const auto& getRest() const { return rest; }

private:
    FixedAnalogStage<FxSZBase1, BoutiqueOverdriveDesigns::inputBufferSlowPole> slowPole;
    FixedAnalogStage<FxSZBase2, BoutiqueOverdriveDesigns::inputBufferRest> rest;
};

// The non-inverting gain 1 + Zf / Zg in front of the limiter and the curve:
// Zf is R = 1 MOhm x d + 10 kOhm (the Overdrive pot on the audio taper d)
// in parallel with 51 pF, Zg 1 kOhm in series with 0.22 uF. Unity at DC and
// towards the highest frequencies. At the clipper's oversampled rate.
class BoutiqueOverdrivePreClipperFilter : public SZBase2x
{
public:
    BoutiqueOverdrivePreClipperFilter() { reset(); }

    // Stores the pot's share d, not the knob.
    void setDrive (float value);
    void calc() override;

    // The feedback resistance in ohms for a share d, in single precision.
    static float feedbackResistance (float share);
    static void design (float share, double* den, double* num);

private:
    float drive = 0.0f;
};

// The tone and volume network: the 25 kOhm Tone pot on the reverse audio
// law, the 1 MOhm linear Level pot with 1 kOhm above it. No DC; the Level
// pot's lower side scales every numerator term, so Level 0 is silent. Host
// rate, blocks.
class BoutiqueOverdriveToneVolumeStage : public FxSZBase3
{
public:
    BoutiqueOverdriveToneVolumeStage() { reset(); }

    void setTone (float value) { tone = value; }
    void setVolume (float value) { volume = value; }
    void calc() override;

    // The pots' sides in ohms: RA (tone, from its top), RL (level, the
    // lower side).
    static double toneResistance (float tone);
    static double levelResistance (float level);
    static void design (float tone, float level, double* den, double* num);

private:
    float tone = 0.0f, volume = 0.0f;
};

// The output buffer: a one-pole high-pass at 4 Hz, then x 0.24 (in single
// precision, widened).
inline constexpr std::array<float, 1> boutiqueOverdriveOutputCorner { 4.0f };
inline constexpr double boutiqueOverdriveOutputGain = (double) 0.24f;
using BoutiqueOverdriveBufferOut = FixedHighPassStage<boutiqueOverdriveOutputCorner, boutiqueOverdriveOutputGain>;

// The clipper: the gain network, limiter, the "BODD1" curve with its
// fed-back output; the sample plus the curve's output returns.
inline constexpr ClipperForm boutiqueOverdriveClipperForm { ClipperOutput::inputPlusCurve };
using BoutiqueOverdriveDriveStageOS
    = DriveTableClipper<FedBackCurve, BoutiqueOverdrivePreClipperFilter, boutiqueOverdriveClipperForm>;

// Compiled once, in BoutiqueOverdriveStages.cpp.
QORBIT_EXTERN_CHAIN_OBJECT (BoutiqueOverdriveDriveStageOS)
