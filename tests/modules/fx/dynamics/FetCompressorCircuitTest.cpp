// The FET compressor's circuit against its design: the gain stage against its
// analogue prototype through the exact bilinear relation, the knob's taper,
// the FET law, the detector against its own equations and time constants, and
// the clipper ahead of the detector and the high-pass.
#include "modules/fx/dynamics/FetCompressorCircuit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace
{
using Complex = std::complex<double>;

// The prototype tau s (1 + C1 (Ra + Rb) s) / ((1 + tau s) (1 + C1 Rb s)),
// C1 = 4.7 uF, tau = 0.010017558139534883 s.
Complex prototype (double g, Complex s)
{
    const double tau = 0.010017558139534883, c1 = 4.7e-6;
    const double ra = 150000.0 + 100000.0 * g, rb = 10000.0 + 100000.0 * (1.0 - g);
    return tau * s * (1.0 + c1 * (ra + rb) * s) / ((1.0 + tau * s) * (1.0 + c1 * rb * s));
}

// The discrete-time Fourier transform of h at hz, for a filter running at
// rate: the rotation is taken afresh every 1024 samples so that its rounding
// does not pile up.
Complex dtft (const std::vector<double>& h, double hz, double rate)
{
    const double w = 2.0 * M_PI * hz / rate;
    Complex sum = 0.0;
    for (size_t start = 0; start < h.size(); start += 1024)
    {
        Complex z = std::polar (1.0, -w * (double) start);
        const Complex step = std::polar (1.0, -w);
        for (size_t n = start; n < std::min (h.size(), start + 1024); ++n)
        {
            sum += h[n] * z;
            z *= step;
        }
    }
    return sum;
}

// The gain stage's impulse response at the filter rate, long enough for its
// slower pole (C1 Rb) to die away below 1e-12.
std::vector<double> gainStageImpulse (float compressor, float rate)
{
    FetGainStage stage;
    stage.setSampleRate (rate);
    stage.resetBuffer();
    stage.resetCoeffs();
    stage.setGain (compressor);
    stage.calc();
    const double slowest = 4.7e-6 * FetGainStage::rb (stage.getGain()) + FetGainStage::tau;
    std::vector<double> h ((size_t) (32.0 * slowest * (double) rate));
    for (size_t n = 0; n < h.size(); ++n)
    {
        double x = n == 0 ? 1.0 : 0.0;
        stage.process (x);
        h[n] = x;
    }
    return h;
}

// The detector's two equations at a step's solution (vc, vx) from vc0, each with
// the size of its largest term.
struct Residuals
{
    double f0, scale0, f1, scale1;
};

Residuals residuals (double vc0, double vc, double vx, double v, double f, double g)
{
    const double G = 1.0 / 1500.0, is = 2.6e-6;
    const double up = std::exp (25.0 * (v - vx)), down = std::exp (25.0 * (-v - vx));
    return { vc0 - vc + f * (G * (vx - vc) - g * vc),
             std::max ({ std::abs (vc0), std::abs (vc), std::abs (f * G * (vx - vc)), std::abs (f * g * vc) }),
             G * (vx - vc) - is * (up + down - 2.0),
             std::max ({ std::abs (G * (vx - vc)), is * up, is * down, 2.0 * is }) };
}
} // namespace

TEST (FetGainStage, TaperAsOneTable)
{
    const struct
    {
        float x, g;
    } rows[] { { 0.0f, 0.0f }, { 0.2f, 0.352148f }, { 0.5f, 0.700011f }, { 1.0f, 1.0f } };
    for (const auto& row : rows)
    {
        FetGainStage stage;
        stage.setGain (row.x);
        EXPECT_NEAR (stage.getGain(), row.g, 1e-6f) << row.x;
    }
}

// The z-domain response equals the prototype at s = 2 Fs (1 - z^-1) / (1 + z^-1)
// on the unit circle, i.e. at j 2 Fs tan (w / 2), for the filter rate Fs
// (twice the host's); well above the corners it is the gain 1 + Ra / Rb.
// Near the slow pole (C1 Rb, 0.31 Hz at Compressor 0, 2e-5 from z = 1 at
// 96 kHz) the recursion's rounding, which that pole sums up, moves the
// realised response at 2 Hz by about 1e-8.
TEST (FetGainStage, ResponseIsThePrototypeThroughTheBilinearRelation)
{
    const struct
    {
        float compressor;
        double highGain;
    } settings[] { { 0.0f, 2.3636 }, { 0.2f, 3.4766 }, { 0.5f, 6.5002 }, { 1.0f, 26.0 } };
    for (float hostRate : { 8000.0f, 48000.0f })
        for (const auto& setting : settings)
        {
            SCOPED_TRACE (::testing::Message() << hostRate << " Hz, Compressor " << setting.compressor);
            const float rate = 2.0f * hostRate;
            const auto h = gainStageImpulse (setting.compressor, rate);
            FetGainStage stage;
            stage.setGain (setting.compressor);
            for (double hz : { 2.0, 15.89, 100.0, 1000.0, 0.2 * (double) hostRate, 0.45 * (double) hostRate })
            {
                const double c = 2.0 * (double) rate;
                const Complex s (0.0, c * std::tan (M_PI * hz / (double) rate));
                const Complex expected = prototype ((double) stage.getGain(), s);
                const Complex measured = dtft (h, hz, (double) rate);
                const double relative = hz < 10.0 ? 3e-8 : 1e-9;
                EXPECT_LT (std::abs (measured - expected), relative * std::abs (expected)) << hz << " Hz";
            }
            if (hostRate == 48000.0f)
            {
                EXPECT_NEAR (std::abs (dtft (h, 5000.0, (double) rate)), setting.highGain, 5e-5 * setting.highGain);
            }
        }
}

TEST (FetDetector, FetLawAsOneTable)
{
    const struct
    {
        double vc, ohms, tolerance;
    } rows[] { { 0.1, 60989.0, 0.5 },   { 0.5, 2439.6, 0.05 }, { 1.0, 609.9, 0.05 },
               { 1.372, 324.0, 1e-3 }, { 2.0, 152.5, 0.05 },  { 0.0, 6.1e16, 0.05e16 },
               { -0.5, 6.1e16, 0.05e16 }, { -30.0, 6.1e16, 0.05e16 } };
    for (const auto& row : rows)
        EXPECT_NEAR (FetDetector::resistance (row.vc), row.ohms, row.tolerance) << row.vc;
}

TEST (FetDetector, ReleaseResistorsAndTheRatio)
{
    FetDetector detector;
    detector.resetCoeffs();
    EXPECT_DOUBLE_EQ (detector.getReleaseConductance(), 6.644518272425249e-6);
    const struct
    {
        float release;
        double ohms;
    } rows[] { { 0.0f, 20000.0 }, { 0.5f, 160000.0 }, { 1.0f, 300000.0 } };
    for (const auto& row : rows)
    {
        detector.setRelease (row.release);
        detector.calc();
        EXPECT_DOUBLE_EQ (1.0 / detector.getReleaseConductance(), row.ohms) << row.release;
    }
    detector.setSampleRate (96000.0f);
    EXPECT_DOUBLE_EQ (detector.getRatio(), (1.0 / 96000.0) / 5e-6);
}

// A clipped 200 Hz tone in bursts: every step that met the tolerance leaves
// both detector equations satisfied to 1e-9 of their largest term.
TEST (FetDetector, ConvergedStepsSolveTheirEquations)
{
    const float rate = 96000.0f;
    for (float release : { 0.0f, 0.3f, 1.0f })
    {
        FetDetector detector;
        detector.setSampleRate (rate);
        detector.resetBuffer();
        detector.setRelease (release);
        detector.calc();
        const double f = detector.getRatio(), g = detector.getReleaseConductance();
        FetDetector::Node node { 2.4e-7, 1e-7 };
        int converged = 0, steps = 0;
        for (int n = 0; n < 96000; ++n)
        {
            const double burst = (n / 12000) % 2 == 0 ? 1.0 : 0.05;
            const double v = std::clamp (12.0 * burst * std::sin (2.0 * M_PI * 200.0 * n / (double) rate), -9.0, 9.0);
            const double vc0 = node.vc;
            const int iterations = FetDetector::solve (node, v, f, g);
            ++steps;
            if (iterations >= FetDetector::maxIterations)
                continue;
            ++converged;
            const auto r = residuals (vc0, node.vc, node.vx, v, f, g);
            ASSERT_LE (std::abs (r.f0), 1e-9 * r.scale0) << n;
            ASSERT_LE (std::abs (r.f1), 1e-9 * r.scale1) << n;
        }
        EXPECT_GT (converged, steps * 99 / 100) << release;
    }
}

// Charged from a clipped signal, then left with silence: the capacitor
// discharges through the release resistor (the diodes leak a constant
// current meanwhile, which shifts the level it decays to, not its time
// constant). The time constant from the ratio of two equal-interval drops.
TEST (FetDetector, DischargeTimeConstantsFollowRelease)
{
    const struct
    {
        float release;
        double tau, from, to;
    } rows[] { { 0.0f, 0.1, 0.02, 0.2 }, { 1.0f, 1.5, 0.1, 1.5 } };
    const float rate = 96000.0f;
    for (const auto& row : rows)
    {
        FetDetector detector;
        detector.setSampleRate (rate);
        detector.resetBuffer();
        detector.setRelease (row.release);
        detector.calc();
        for (int n = 0; n < (int) (0.2f * rate); ++n)
            detector.process (0, 9.0);
        std::vector<double> vc;
        for (int n = 0; n < (int) (2.0 * row.to * (double) rate); ++n)
        {
            detector.process (0, 0.0);
            vc.push_back (detector.getNode (0).vc);
        }
        const auto at = [&] (double t) { return vc[(size_t) (t * (double) rate)]; };
        const double gap = 0.01;
        const double early = at (row.from) - at (row.from + gap), late = at (row.to) - at (row.to + gap);
        const double measured = (row.to - row.from) / std::log (early / late);
        EXPECT_NEAR (measured, row.tau, 0.05 * row.tau) << row.release;
        EXPECT_GT (at (row.to + gap), 0.2) << "the diodes' leak stays constant over the window";
    }
}

TEST (FetDetector, AStepEndsAfterItsIterationBoundWithFiniteVoltages)
{
    const double f = (1.0 / 96000.0) / 5e-6, g = 1.0 / 56000.0;
    // A tolerance no step can meet.
    FetDetector::Node node { 0.3, 0.2 };
    EXPECT_EQ (FetDetector::solve (node, 5.0, f, g, -1.0), FetDetector::maxIterations);
    EXPECT_TRUE (std::isfinite (node.vc) && std::isfinite (node.vx));
    // From rest to a full-scale sample: the exponentials start near e^225.
    FetDetector::Node rest { 2.4e-7, 1e-7 };
    EXPECT_EQ (FetDetector::solve (rest, 9.0, f, g), FetDetector::maxIterations);
    EXPECT_TRUE (std::isfinite (rest.vc) && std::isfinite (rest.vx));
    EXPECT_GT (rest.vx, 1.0) << "on its way";
    // A node thrown far below ground overflows the exponentials: the iterate
    // is dropped and the node keeps its voltages.
    FetDetector::Node wild { 0.5, -40.0 };
    FetDetector::solve (wild, 0.0, f, g);
    EXPECT_EQ (wild.vc, 0.5);
    EXPECT_EQ (wild.vx, -40.0);
}

// A pair's step is each channel's own step, whichever converges first: two
// lanes with different amplitudes (one loud and clipped, one quiet or silent,
// a jump from rest to full scale) against single-channel detectors, bit for bit.
TEST (FetDetector, APairStepsAsTwoSingleChannels)
{
    const struct
    {
        double left, right;
    } amplitudes[] { { 12.0, 0.02 }, { 0.0, 9.0 }, { 0.5, 0.5 }, { 9.0, -9.0 } };
    const float rate = 96000.0f;
    for (const auto& row : amplitudes)
    {
        FetDetector pair, single;
        for (auto* d : { &pair, &single })
        {
            d->setSampleRate (rate);
            d->resetBuffer();
            d->setRelease (0.3f);
            d->calc();
        }
        for (int n = 0; n < 4800; ++n)
        {
            const double s = n < 10 ? 1.0 : std::sin (2.0 * M_PI * 330.0 * n / (double) rate);
            const double l = std::clamp (row.left * s, -9.0, 9.0), r = std::clamp (row.right * s, -9.0, 9.0);
            double rl = 0.0, rr = 0.0;
            pair.process (l, r, rl, rr);
            ASSERT_EQ (rl, single.process (0, l)) << row.left << " " << n;
            ASSERT_EQ (rr, single.process (1, r)) << row.right << " " << n;
            ASSERT_EQ (pair.getNode (0).vx, single.getNode (0).vx) << n;
            ASSERT_EQ (pair.getNode (1).vx, single.getNode (1).vx) << n;
        }
    }
}

// After a clear the divider uses 2500 ohms; a loud sample leaves the gain
// stage far beyond 9 V and reaches both the detector and the output
// high-pass as exactly 9 (or -9).
TEST (FetCompressorCircuit, ALoudSampleIsClippedToNineVoltsForTheDetectorAndTheHighpass)
{
    for (double loud : { 1000.0, -1000.0 })
    {
        const float rate = 96000.0f;
        FetCompressorCircuit circuit;
        circuit.setSampleRate (rate);
        circuit.resetCoeffs();
        circuit.resetBuffer();
        circuit.settle (1.0f, 0.2f);
        EXPECT_EQ (circuit.getResistance (0), 2500.0);
        double u = loud;
        circuit.compress (u);
        EXPECT_EQ (u, std::copysign (9.0, loud));

        FetDetector detector;
        detector.setSampleRate (rate);
        detector.resetBuffer();
        detector.setRelease (0.2f);
        detector.calc();
        const double r = detector.process (0, std::copysign (9.0, loud));
        EXPECT_EQ (circuit.getResistance (0), r);
        EXPECT_EQ (circuit.getDetector().getNode (0).vc, detector.getNode (0).vc);

        OnePoleHighpass highpass;
        highpass.setSampleRate (rate);
        highpass.resetBuffer();
        highpass.setFrequency (3.3862753f);
        highpass.calc();
        double expected = std::copysign (9.0, loud);
        highpass.process (expected);
        circuit.finish (u);
        EXPECT_EQ (u, expected);
    }
}
