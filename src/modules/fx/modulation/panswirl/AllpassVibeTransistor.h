#pragma once

#include "dsp/core/DspBase.h"
#include "dsp/core/DspCommon.h"
#include "dsp/core/StereoPair.h"

// One phase-shift stage of the vibe: the phase splitter's emitter voltage a
// reaches the output node through the photocell's resistance r in series with
// the coupling capacitor C1, its collector voltage b through the stage
// capacitor Cp. With D(s) = (C1 + Cp) + s r C1 Cp the node is
// H1 a + H2 b, H1 = C1 / D and H2 = (Cp + s r C1 Cp) / D: with the
// splitter's opposite outputs a first-order all-pass turning over at about
// 1 / (r Cp). Each part is discretised by the bilinear transform with
// K = 2 fs, unwarped. Mono, or two channels with histories of their own
// (in the lanes of a pair).
class AllpassVibeTransistor : public DspBase
{
public:
    static constexpr double couplingCapacitor = 1e-6;

    AllpassVibeTransistor() { name = "AllpassVibeTransistor"; }

    void setSampleRate (float fs) override
    {
        DspBase::setSampleRate (fs);
        k = 2.0 * (double) fs;
        gPerOhm = c1 * cp * k;
    }
    void resetBuffer() override { h = {}; }
    void setCp (double farads)
    {
        cp = farads;
        gPerOhm = c1 * cp * k;
    }

    // One channel: the left one (the right one follows it, so that a
    // channel pair made from it starts alike).
    void process (double a, double b, double& out, double r)
    {
        out = process (dsp::splat (a), dsp::splat (b), dsp::splat (r))[0];
    }
    void process (double aL, double bL, double aR, double bR, double& outL, double& outR, double rL, double rR)
    {
        dsp::split (process (dsp::Pair { aL, aR }, dsp::Pair { bL, bR }, dsp::Pair { rL, rR }), outL, outR);
    }
    // Both channels in the lanes of a pair (lane 0 left).
    dsp::Pair process (dsp::Pair a, dsp::Pair b, dsp::Pair r)
    {
        // g = r C1 Cp K. Each part is
        //   y1 = (C1 a[n-1] + C1 a - (C1 + Cp - g) y1[n-1]) / (C1 + Cp + g),
        //   y2 = ((Cp - g) b[n-1] + (Cp + g) b - (C1 + Cp - g) y2[n-1]) / (C1 + Cp + g),
        // its history's share taken first: in a chain of stages (and round
        // the vibe's feedback) only the new inputs wait on the stage before.
        const dsp::Pair g = r * gPerOhm;
        const double sum = c1 + cp;
        const dsp::Pair scale = 1.0 / (sum + g), pole = sum - g;
        const dsp::Pair past1 = (c1 * h.a - pole * h.y1) * scale;
        const dsp::Pair past2 = ((cp - g) * h.b - pole * h.y2) * scale;
        const dsp::Pair y1 = (c1 * scale) * a + past1;
        const dsp::Pair y2 = ((cp + g) * scale) * b + past2;
        // The guard on what is kept, off the chain's way.
        h = { a, b, dsp::denormalGuard (y1), dsp::denormalGuard (y2) };
        return y1 + y2;
    }

private:
    struct History
    {
        dsp::Pair a {}, b {}, y1 {}, y2 {};
    };

    static constexpr double c1 = couplingCapacitor;
    double cp = 1e-6;
    double k = 88200.0;
    double gPerOhm = c1 * cp * k;
    History h;
};
