#pragma once

#include "dsp/filters/OnePole.h"
#include "modules/fx/filters/wah/WahControls.h"
#include "modules/fx/filters/wah/WahParameters.h"

#include <array>

// The digital biquad of one sample, b over a (a0 not divided out).
struct MuCoefficients
{
    double b0, b1, b2, a0, a1, a2;
};

// One output of the Mu filter's analog model: a state-variable filter whose
// tuning resistor follows the pedal plus the envelope, its capacitance the
// Range, its resonance resistor the Q. Output gives the numerator:
//
//   numerator (Cf, Rq, Rt, K, c)   c.b0, c.b1, c.b2 at K = 2 fs
//
// The engine is a plain processor owned by the Mu Filter module, which is
// its only on switch and fade: it takes the wah pedals' ten parameters by
// index (the on switch ignored) and runs its filter on every call.
//
// Threads: parameters, settling and clears come from the audio thread at a
// block start, or while no block runs.
template <class Output>
class MuEngine
{
public:
    using Coefficients = MuCoefficients;
    // The per-sample coefficients of taper t, smoothed range and q, at K = 2 fs.
    static Coefficients coefficients (float t, float range, float q, double K);

    MuEngine();

    // The smoothers' and the follower's rate, the DC blockers' coefficients.
    void setSampleRate (float fs);
    // Filter memories, follower and DC blockers cleared; the smoothers at
    // 1e-20, from where they glide up.
    void resetBuffer();
    void resetCoeffs();
    // The follower's times and the DC blockers' poles.
    void calc();
    // A raw value 0..1 of WahParameters' index; derived at once.
    void setParameter (int index, float value);
    // The follower's attack or release time takes effect.
    void calcParameter (int index);
    // SweepDownOn changed while it may play: the control chain turned round
    // where it stands (WahControls::turnSweep).
    void turnSweep (bool down) { controls.turnSweep (down); }
    // The smoothers on their targets, every coefficient recomputed; the
    // memories kept.
    void forceCalcParams();

    void process (float* block, int n);
    void process (float* left, float* right, int n);

    const WahControls<MuLaws>& getControls() const { return controls; }

private:
    struct Memory
    {
        double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;

        double filter (const Coefficients& c, double x);
    };

    float fs = 44100.0f;
    WahControls<MuLaws> controls;
    OnePole dcBlockers[2];
    Memory left, right;
};

struct MuLowpassOutput
{
    static void numerator (double Cf, double Rq, double Rt, double K, MuCoefficients& c);
};
struct MuBandpassOutput
{
    static void numerator (double Cf, double Rq, double Rt, double K, MuCoefficients& c);
};
struct MuHighpassOutput
{
    static void numerator (double Cf, double Rq, double Rt, double K, MuCoefficients& c);
};

using MuLP = MuEngine<MuLowpassOutput>;
using MuBP = MuEngine<MuBandpassOutput>;
using MuHP = MuEngine<MuHighpassOutput>;

extern template class MuEngine<MuLowpassOutput>;
extern template class MuEngine<MuBandpassOutput>;
extern template class MuEngine<MuHighpassOutput>;
