#pragma once

#include "dsp/core/DspBase.h"
#include "dsp/core/DspCommon.h"

// One phase-shift stage of the vibe: the phase splitter's emitter voltage a
// reaches the output node through the photocell's resistance r in series with
// the coupling capacitor C1, its collector voltage b through the stage
// capacitor Cp. With D(s) = (C1 + Cp) + s r C1 Cp the node is
// H1 a + H2 b, H1 = C1 / D and H2 = (Cp + s r C1 Cp) / D: with the
// splitter's opposite outputs a first-order all-pass turning over at about
// 1 / (r Cp). Each part is discretised by the bilinear transform with
// K = 2 fs, unwarped. Mono, or two channels with histories of their own.
class AllpassVibeTransistor : public DspBase
{
public:
    static constexpr double couplingCapacitor = 1e-6;

    AllpassVibeTransistor() { name = "AllpassVibeTransistor"; }

    void setSampleRate (float fs) override
    {
        DspBase::setSampleRate (fs);
        k = 2.0 * (double) fs;
    }
    void resetBuffer() override { sides[0] = sides[1] = {}; }
    void setCp (double farads) { cp = farads; }

    void process (double a, double b, double& out, double r) { out = section (sides[0], a, b, r); }
    void process (double aL, double bL, double aR, double bR, double& outL, double& outR, double rL, double rR)
    {
        outL = section (sides[0], aL, bL, rL);
        outR = section (sides[1], aR, bR, rR);
    }

private:
    struct History
    {
        double a = 0.0, b = 0.0, y1 = 0.0, y2 = 0.0;
    };

    double section (History& h, double a, double b, double r) const
    {
        const double g = r * c1 * cp * k;
        const double sum = c1 + cp;
        const double scale = 1.0 / (sum + g);
        const double y1 = dsp::denormalGuard ((c1 * h.a + c1 * a - (sum - g) * h.y1) * scale);
        const double y2 = dsp::denormalGuard (((cp - g) * h.b + (cp + g) * b - (sum - g) * h.y2) * scale);
        h = { a, b, y1, y2 };
        return y1 + y2;
    }

    static constexpr double c1 = couplingCapacitor;
    double cp = 1e-6;
    double k = 88200.0;
    History sides[2];
};
