// The VCA compressor's circuit against its design: the pre-filter against its
// analogue prototype through the exact bilinear relation, the detector's node
// equations and the bias-current law solved to their residuals (computed
// here from the laws), the solves' bounds and the junctions they keep, the
// VCA's table ends and the sustain ramp.
#include "modules/fx/dynamics/VcaCompressorCircuit.h"
#include "support/dsp/FilterFamilies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <utility>
#include <vector>

namespace vca_compressor_circuit_test {

namespace
{
// (1 + y / 4096)^4096, as the laws define it.
double x4096 (double y)
{
    return std::pow (1.0 + y / 4096.0, 4096.0);
}

// The residuals of the three node equations at a solution c reached from
// the state p with table outputs a, b.
std::array<double, 3> nodeResiduals (const VcaDetector::Channel& p, const VcaDetector::Channel& c, double a, double b,
                                     double k1, double k2, double g)
{
    const auto leg = [] (double v, double v3) {
        return 1e-6 * v + 1.806666667e-16 * (x4096 (40 * v) - 1) - 2.52e-9 * (x4096 (-40 * v) - 1)
               + 4.554621849e-15 * (x4096 (40 * (v - v3)) - 1);
    };
    const double g1 = x4096 (40 * (c.v1 - c.v3)), g2 = x4096 (40 * (c.v2 - c.v3));
    return { (c.v1 - p.v1) - (a - p.a) + k1 * leg (c.v1, c.v3), (c.v2 - p.v2) - (b - p.b) + k1 * leg (c.v2, c.v3),
             (p.v3 - c.v3)
                 + k2 * ((9 - c.v3) * g + 4.554621849e-15 * ((g1 - 1) + (g2 - 1))
                         - 5.42e-14 * ((x4096 (40 * c.v1) - g1) + (x4096 (40 * c.v2) - g2))) };
}

// The bias law's relative residual I - (7.4028528e-36 X (40 (V3 - I R)))^0.333333.
double biasResidual (double current, double v3, double r)
{
    return std::abs (current - std::pow (7.4028528e-36 * x4096 (40 * (v3 - current * r)), 0.333333)) / current;
}
} // namespace

// H(s) = (1000000 + 15150 s) / (1002000 + 17180.3 s + 0.3 s^2): the
// filter is linear, so its response from the saved history minus the same
// filter's on silence is the impulse response from rest.
TEST (VcaPreFilter, ResponseIsThePrototypeThroughTheBilinearRelation)
{
    for (float rate : { 16000.0f, 88200.0f, 768000.0f })
    {
        SCOPED_TRACE (rate);
        VcaPreFilter pulsed, silent;
        for (auto* f : { &pulsed, &silent })
        {
            f->setSampleRate (rate);
            f->calc();
        }
        // The slow pole (about 58 per second) has decayed by e^-35.
        std::vector<double> h ((size_t) ((double) rate * 0.6));
        for (size_t k = 0; k < h.size(); ++k)
        {
            double x = k == 0 ? 1.0 : 0.0, zero = 0.0;
            pulsed.process (x);
            silent.process (zero);
            h[k] = x - zero;
        }
        for (double hz : { 2.0, 60.0, 1000.0, 7000.0 })
        {
            const auto want = filtertest::analogueAt ({ 1002000.0, 17180.3, 0.3 }, { 1000000.0, 15150.0 }, hz,
                                                      (double) rate);
            const auto got = filtertest::responseAt (h, hz, (double) rate);
            EXPECT_LT (std::abs (got - want) / std::abs (want), 1e-7) << hz;
        }
    }
}

// From rest, steps of a sub-sample's size: each node solve meets the node
// equations within 32 iterations, and the bias-current solve the law.
TEST (VcaDetector, SolvesMeetTheNodeEquationsAndTheBiasLaw)
{
    struct Case
    {
        double a, b, sustain;
    };
    const double k1 = (1.0 / 88200.0) / 1e-8, k2 = (1.0 / 88200.0) / 1e-5, g = 1.0 / 40000.0;
    for (const Case& c : { Case { 6.80933, 2.19798, 674852.0 }, Case { 6.5, 2.5, 27000.0 },
                           Case { 7.1, 1.9, 1027000.0 }, Case { 6.0, 3.0, 674852.0 }, Case { 7.5, 1.5, 674852.0 } })
    {
        SCOPED_TRACE (::testing::Message() << c.a << " " << c.b << " " << c.sustain);
        VcaDetector::Channel previous, solved;
        const int nodeIterations = VcaDetector::solveNodes (solved, c.a, c.b, k1, k2, g);
        EXPECT_LE (nodeIterations, VcaDetector::maxIterations);
        for (double r : nodeResiduals (previous, solved, c.a, c.b, k1, k2, g))
            EXPECT_LT (std::abs (r), 1e-9);
        // One solve stops at a step of 1e-8 A, or after 32 iterations from
        // a current far from the law's; the sub-samples that follow (each one
        // solve from the last) meet the law.
        for (int k = 0; k < 64; ++k)
            EXPECT_LE (VcaDetector::solveCurrent (solved, c.sustain), VcaDetector::maxIterations);
        EXPECT_LT (biasResidual (solved.current, solved.v3, c.sustain), 1e-9);
    }
}

// A wild input whose iterates overflow: the solve stops within its bound
// and the channel keeps the previous solution.
TEST (VcaDetector, ANonFiniteIterateKeepsThePreviousSolution)
{
    const double k1 = (1.0 / 88200.0) / 1e-8, k2 = (1.0 / 88200.0) / 1e-5;
    VcaDetector::Channel c;
    const VcaDetector::Channel before = c;
    EXPECT_LE (VcaDetector::solveNodes (c, 1e6, -1e6, k1, k2, 1.0 / 40000.0), VcaDetector::maxIterations);
    EXPECT_EQ (c.v1, before.v1);
    EXPECT_EQ (c.v2, before.v2);
    EXPECT_EQ (c.v3, before.v3);
    c.v3 = 1e300;
    EXPECT_LE (VcaDetector::solveCurrent (c, 27000.0), VcaDetector::maxIterations);
    EXPECT_EQ (c.current, before.current);
}

// Two channels solved side by side: each lane's solution and iterations
// are the one-channel solve's to the bit, whether the other lane needs more
// iterations, fewer, or goes non-finite.
TEST (VcaDetector, TwoLaneSolvesEqualOneChannelSolves)
{
    struct Lane
    {
        double a, b, v3, current;
    };
    struct Case
    {
        Lane left, right;
    };
    const double k1 = (1.0 / 88200.0) / 1e-8, k2 = (1.0 / 88200.0) / 1e-5, g = 1.0 / 40000.0;
    const Lane rest { 6.810131639502825, 2.1971681542248795, 8.999999989945133, 9.486270598577127e-6 };
    const Lane small { 6.80933, 2.19798, 8.9, 9.4e-6 }, large { 6.0, 3.0, 9.2, 2e-5 };
    const Lane wild { 1e6, -1e6, 1e300, 9.486270598577127e-6 };
    for (const Case& c : { Case { rest, small }, Case { small, large }, Case { large, small }, Case { wild, small },
                           Case { large, wild } })
    {
        SCOPED_TRACE (::testing::Message() << c.left.a << " " << c.right.a);
        VcaDetector::Channel left, right;
        left.v3 = c.left.v3;
        right.v3 = c.right.v3;
        left.current = c.left.current;
        right.current = c.right.current;
        VcaDetector::Channel aloneLeft = left, aloneRight = right;
        const auto nodes = VcaDetector::solveNodes (left, right, dsp::Pair { c.left.a, c.right.a },
                                                    dsp::Pair { c.left.b, c.right.b }, k1, k2, g);
        EXPECT_EQ (nodes[0], VcaDetector::solveNodes (aloneLeft, c.left.a, c.left.b, k1, k2, g));
        EXPECT_EQ (nodes[1], VcaDetector::solveNodes (aloneRight, c.right.a, c.right.b, k1, k2, g));
        const auto currents = VcaDetector::solveCurrent (left, right, 674852.0);
        EXPECT_EQ (currents[0], VcaDetector::solveCurrent (aloneLeft, 674852.0));
        EXPECT_EQ (currents[1], VcaDetector::solveCurrent (aloneRight, 674852.0));
        for (const auto& [pair, alone] : { std::pair { left, aloneLeft }, std::pair { right, aloneRight } })
        {
            EXPECT_EQ (pair.v1, alone.v1);
            EXPECT_EQ (pair.v2, alone.v2);
            EXPECT_EQ (pair.v3, alone.v3);
            EXPECT_EQ (pair.current, alone.current);
        }
    }
}

TEST (VcaDetector, JunctionIsTwelveSquarings)
{
    for (double y : { -360.0, -40.0, 0.0, 1.0, 46.8, 360.0 })
        EXPECT_NEAR (VcaDetector::junction (y), x4096 (y), 1e-12 * x4096 (y)) << y;
}

// Compressor sets the taper and the sustain resistance (the circuit's values);
// a change glides in equal steps over the band's length of sub-samples and
// then stands exactly at its target.
TEST (VcaDetector, SustainTargetsAndTheirGlide)
{
    struct Row
    {
        float x, taper, sustain;
    };
    for (const Row& r : { Row { 0.0f, 0.0f, 1027000.0f }, Row { 0.2f, 0.352148f, 674852.0f }, Row { 1.0f, 1.0f, 27000.0f } })
    {
        VcaDetector d (TransistorCurveReader::sharedB(), TransistorCurveReader::sharedC());
        d.setCompressor (r.x);
        d.finishSustain();
        EXPECT_NEAR (d.getTaper(), r.taper, 1e-6f) << r.x;
        EXPECT_NEAR (d.getSustain(), r.sustain, 1.0f) << r.x;
    }
    struct Band
    {
        float rate;
        int length;
    };
    for (const Band& b : { Band { 16000.0f, 64 }, Band { 64000.0f, 128 }, Band { 88200.0f, 256 }, Band { 96000.0f, 256 },
                           Band { 192000.0f, 512 } })
    {
        SCOPED_TRACE (b.rate);
        VcaDetector d (TransistorCurveReader::sharedB(), TransistorCurveReader::sharedC());
        d.setSampleRate (b.rate);
        d.setCompressor (0.0f);
        d.finishSustain();
        d.setCompressor (1.0f);
        d.calcSustain();
        EXPECT_EQ (d.getSustainLength(), b.length);
        std::vector<float> path;
        for (int i = 0; i < b.length; ++i)
        {
            double v = 0.0;
            d.process (v);
            path.push_back (d.getSustain());
        }
        EXPECT_NE (path[path.size() - 2], 27000.0f);
        EXPECT_EQ (path.back(), 27000.0f);
        const float step = (27000.0f - 1027000.0f) / (float) b.length;
        EXPECT_NEAR (path[0] - 1027000.0f, step, 1e-3f * std::abs (step));
        EXPECT_NEAR (path[(size_t) b.length / 2] - path[(size_t) b.length / 2 - 1], step, 0.02f * std::abs (step));
    }
}

// A difference beyond +-1.6 V reads the tanh table's last or first entry
// (+-1 in double): the VCA gives -+I x 150 kOhm; a current below 1e-20 A
// (or not a number) is raised to it and kept.
TEST (VcaCompressorCircuit, TheVcaReadsTheTablesEndsAndKeepsItsLeastCurrent)
{
    VcaCompressorCircuit c;
    const double i = c.getCurrent (0), full = i * VcaCompressorCircuit::load;
    for (double d : { 1.6, 1.61, 3.0, 1e9 })
    {
        EXPECT_EQ (c.vca (d, 0), -full) << d;
        EXPECT_EQ (c.vca (-d, 0), full) << d;
    }
    EXPECT_GT (std::abs (c.vca (0.5, 0)), 0.0);
    EXPECT_LT (std::abs (c.vca (0.5, 0)), full);
    for (double low : { 0.0, -1.0, 1e-30, std::numeric_limits<double>::quiet_NaN() })
    {
        c.linkQuantity (1) = low;
        EXPECT_EQ (c.vca (1.0, 1), -1e-20 * std::tanh (20.0) * 150000.0) << low;
        EXPECT_EQ (c.getCurrent (1), 1e-20) << low;
    }
    c.linkQuantity (0) = 1.0;
    EXPECT_EQ (c.vca (1.0, 0), -12.0);
    EXPECT_EQ (c.vca (-1.0, 0), 12.0);
}

// Each solve starts from the junctions its channel kept: after steps of two
// channels (in either form of the solve), a clear, and steps of one, they
// are the junctions of the channel's nodes.
TEST (VcaCompressorCircuit, TheKeptJunctionsAreThoseOfTheNodes)
{
    const auto expectKept = [] (const VcaDetector::Channel& c) {
        EXPECT_EQ (c.e1, VcaDetector::junctionOfVolts (c.v1));
        EXPECT_EQ (c.e2, VcaDetector::junctionOfVolts (c.v2));
        EXPECT_EQ (c.f1, VcaDetector::junctionOfVolts (-c.v1));
        EXPECT_EQ (c.f2, VcaDetector::junctionOfVolts (-c.v2));
        EXPECT_EQ (c.g1, VcaDetector::junctionOfVolts (c.v1 - c.v3));
        EXPECT_EQ (c.g2, VcaDetector::junctionOfVolts (c.v2 - c.v3));
    };
    for (bool wide : { true, false })
    {
        SCOPED_TRACE (wide);
        VcaDetector::allowWideVectors (wide);
        VcaCompressorCircuit c;
        c.setSampleRate (96000.0f);
        c.resetCoeffs();
        c.settle (0.8f, 0.2f);
        for (int i = 0; i < 2000; ++i)
        {
            double l = 0.9 * std::sin (0.07 * i), r = 0.3 * std::sin (0.011 * i);
            c.compress (l, r);
            c.finish (l, r);
            if (i % 250 == 0)
                for (int channel : { 0, 1 })
                    expectKept (c.getDetector().getChannel (channel));
        }
        c.resetBuffer();
        for (int channel : { 0, 1 })
            expectKept (c.getDetector().getChannel (channel));
        for (int i = 0; i < 500; ++i)
        {
            double u = 0.9 * std::sin (0.05 * i);
            c.compress (u);
            c.finish (u);
        }
        for (int channel : { 0, 1 })
            expectKept (c.getDetector().getChannel (channel));
    }
    VcaDetector::allowWideVectors (true);
}

// The warm-up lasts 34 ms of sub-samples up to 192 kHz (3000 at 44.1 kHz),
// longer with the rate above: 68 ms at 384 kHz.
TEST (VcaCompressorCircuit, WarmUpIsATime)
{
    EXPECT_EQ (VcaCompressorCircuit::warmUpLength (88200.0f), 3000);
    EXPECT_EQ (VcaCompressorCircuit::warmUpLength (96000.0f), 3265);
    EXPECT_EQ (VcaCompressorCircuit::warmUpLength (384000.0f), 13061);
    EXPECT_EQ (VcaCompressorCircuit::warmUpLength (768000.0f), 52245);
    EXPECT_EQ (VcaCompressorCircuit::warmUpLength (16000.0f), 544);
}

} // namespace vca_compressor_circuit_test
