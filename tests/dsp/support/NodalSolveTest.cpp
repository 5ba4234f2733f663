/*
 * Builds small circuits in a nodal::Network and compares the computed voltages with formulas
 * worked out by hand. Each table entry pairs a function that adds elements and returns the output
 * node with the closed form for that node. The main test runs every entry at several complex
 * frequencies, building the network before asking it for a transfer value. Further tests cover the
 * full solution vector, networks that can't be solved, and arguments that are refused.
 */
#include "support/dsp/NodalSolve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
using nodal::Complex;
using nodal::ground;
using nodal::input;

// A network, the node read as its output, and its transfer function derived
// by hand.
struct Case
{
    std::string name;
    int nodes;
    std::function<int (nodal::Network&)> build;
    std::function<Complex (Complex)> expected;
    // False where the formula has a pole at s = 0, so the zero frequency is left out for that
    // case.
    bool definedAtDc;
};

// 100k pot from the input to ground, its wiper loaded by 47k.
Case loadedPot (double position)
{
    constexpr double r = 100e3, load = 47e3;
    // The lambdas capture by value because position is gone once this function returns, while the
    // Case lives on in the table.
    return { "pot at " + std::to_string (position), 1,
             [=] (nodal::Network& n) {
                 n.pot (input, 0, ground, r, position);
                 n.resistor (0, ground, load);
                 return 0;
             },
             [=] (Complex) {
                 // Product over sum stays finite at position 0, giving 0 ohms and an output of 0.
                 // At 0.5 the lower leg is 50k parallel to 47k, about 24.2k, so the output is 24.2
                 // / 74.2 = 0.326, not the unloaded 0.5.
                 const double lower = position * r * load / (position * r + load);
                 return Complex (lower / ((1.0 - position) * r + lower));
             },
             true };
}

// Shared by the builders and the formulas, so a changed value moves both sides together.
constexpr double r1 = 10e3, r2 = 22e3, c1 = 47e-9, c2 = 6.8e-9, l = 0.5;

std::vector<Case> cases()
{
    std::vector<Case> table {
        { "RC low-pass", 1,
          [] (nodal::Network& n) {
              n.resistor (input, 0, r1);
              n.capacitor (0, ground, c1);
              return 0;
          },
          [] (Complex s) { return 1.0 / (1.0 + s * r1 * c1); }, true },
        { "RL high-pass", 1,
          [] (nodal::Network& n) {
              n.resistor (input, 0, r1);
              n.inductor (0, ground, l);
              return 0;
          },
          [] (Complex s) { return s * l / (r1 + s * l); }, true },
        // Out 0, inverting input 1.
        { "non-inverting stage", 2,
          [] (nodal::Network& n) {
              // Arguments run non-inverting input, inverting input, output. The gain here is 1 +
              // 22k / 10k = 3.2.
              n.opAmp (input, 1, 0);
              n.resistor (0, 1, r2);
              n.resistor (1, ground, r1);
              return 0;
          },
          [] (Complex) { return Complex (1.0 + r2 / r1); }, true },
        { "non-inverting stage with a feedback capacitor", 2,
          [] (nodal::Network& n) {
              n.opAmp (input, 1, 0);
              n.resistor (0, 1, r2);
              // Shorts out r2 as the frequency rises, so the gain falls from 3.2 at DC towards 1.
              n.capacitor (0, 1, c2);
              n.resistor (1, ground, r1);
              return 0;
          },
          [] (Complex s) { return 1.0 + r2 / (r1 * (1.0 + s * r2 * c2)); }, true },
        { "inverting integrator", 2,
          [] (nodal::Network& n) {
              n.resistor (input, 1, r1);
              n.capacitor (1, 0, c1);
              // With its other input grounded, the op-amp holds node 1 at 0 V. The current through
              // r1 must then flow on through c1, which gives the minus sign.
              n.opAmp (ground, 1, 0);
              return 0;
          },
          [] (Complex s) { return -1.0 / (s * r1 * c1); }, false },
        // 0 between the resistors, 1 the grounded capacitor, 2 the follower's
        // output, which C1 feeds back to 0.
        { "unity-gain Sallen-Key low-pass", 3,
          [] (nodal::Network& n) {
              n.resistor (input, 0, r1);
              n.resistor (0, 1, r2);
              n.capacitor (0, 2, c1);
              n.capacitor (1, ground, c2);
              n.opAmp (1, 2, 2);
              return 2;
          },
          [] (Complex s) { return 1.0 / (1.0 + s * c2 * (r1 + r2) + s * s * r1 * r2 * c1 * c2); }, true },
    };
    // 0.25 tells the ends of the track apart; 0 and 1 leave a leg of 0 ohms.
    for (double position : { 0.0, 0.25, 0.5, 1.0 })
        table.push_back (loadedPot (position));
    return table;
}

std::vector<Complex> frequencies (bool withDc)
{
    std::vector<Complex> s;
    if (withDc)
        s.push_back (0.0);
    for (double hz : { 20.0, 1000.0, 20000.0 })
        s.push_back ({ 0.0, 2.0 * M_PI * hz });
    s.push_back ({ -2000.0, 5000.0 }); // off the axis: s itself, not only jw
    return s;
}
} // namespace

TEST (NodalSolve, AgreesWithTransferFunctionsDerivedByHand)
{
    for (const auto& c : cases())
    {
        SCOPED_TRACE (c.name);
        nodal::Network net (c.nodes);
        const int out = c.build (net);
        for (Complex s : frequencies (c.definedAtDc))
        {
            // For the pot at 0 the expected value is 0, so the relative part of the tolerance
            // vanishes and only the absolute floor is left.
            const Complex want = c.expected (s);
            const Complex got = net.transfer (out, s);
            // ASSERT leaves the whole test at the first non-finite value, so later cases don't
            // run.
            ASSERT_TRUE (std::isfinite (got.real()) && std::isfinite (got.imag())) << s;
            // The floor covers a pot's end-stop leg of 1e-9 of the track.
            EXPECT_LE (std::abs (got - want), 1e-9 * std::abs (want) + 1e-8) << s << " " << got << " " << want;
        }
    }
}

TEST (NodalSolve, SolveReportsEveryNodeAndTransferReadsOne)
{
    // Two RC sections in a row: 0 after the first, 1 after the second.
    constexpr double r = 1e3, c = 100e-9;
    nodal::Network net (2);
    net.resistor (input, 0, r);
    net.capacitor (0, ground, c);
    // This section loads the first, so the result isn't 1 / (1 + x) squared: the denominator is 1
    // + 3x + x * x, not 1 + 2x + x * x.
    net.resistor (0, 1, r);
    net.capacitor (1, ground, c);
    const Complex s (0.0, 2.0 * M_PI * 1500.0);
    const Complex x = s * r * c;
    // V1 = V0 / (1 + x), and V0 = 1 / (1 + x + x / (1 + x)) from the first node's currents.
    const Complex v0 = 1.0 / (1.0 + x + x / (1.0 + x));
    const Complex v1 = v0 / (1.0 + x);
    const auto v = net.solve (s);
    // Must hold before v[0] and v[1] are read. Input and ground get no entry of their own.
    ASSERT_EQ (v.size(), 2u);
    EXPECT_LT (std::abs (v[0] - v0), 1e-12);
    EXPECT_LT (std::abs (v[1] - v1), 1e-12);
    // Exact equality: transfer has to return the very value solve gives, not one merely close to
    // it.
    EXPECT_EQ (net.transfer (1, s), v[1]);
    EXPECT_EQ (net.transfer (input, s), Complex (1.0));
    EXPECT_EQ (net.transfer (ground, s), Complex (0.0));
}

TEST (NodalSolve, NetworksWithoutAUniqueSolutionThrow)
{
    struct Bad
    {
        const char* name;
        std::function<void (nodal::Network&)> build;
    };
    const Bad bad[] {
        { "a node nothing touches", [] (nodal::Network& n) { n.resistor (input, 0, 1e3); } },
        { "an op-amp without feedback",
          [] (nodal::Network& n) {
              // Both op-amp inputs are at fixed voltages, so nothing ties the output at node 0 to
              // a value.
              n.opAmp (input, ground, 0);
              n.resistor (0, 1, 1e3);
              n.resistor (1, ground, 1e3);
          } },
        { "an integrator at DC",
          [] (nodal::Network& n) {
              n.resistor (input, 1, 1e3);
              // At s = 0 a capacitor carries no current, which removes the only feedback path.
              n.capacitor (1, 0, 1e-6);
              n.opAmp (ground, 1, 0);
          } },
    };
    for (const auto& b : bad)
    {
        SCOPED_TRACE (b.name);
        nodal::Network net (2);
        b.build (net);
        // Building stays outside the check, so the network must accept these elements and fail
        // only when solved.
        EXPECT_THROW (net.solve (0.0), std::runtime_error);
    }
}

TEST (NodalSolve, RejectsElementsItCannotStamp)
{
    nodal::Network net (2);
    // With two nodes the valid indices are 0 and 1, so 2 is the first one past the end.
    EXPECT_THROW (net.resistor (0, 2, 1e3), std::out_of_range);
    EXPECT_THROW (net.capacitor (-3, 0, 1e-9), std::out_of_range);
    EXPECT_THROW (net.resistor (0, 1, 0.0), std::invalid_argument);
    EXPECT_THROW (net.resistor (0, 1, -1e3), std::invalid_argument);
    EXPECT_THROW (net.capacitor (0, 1, -1e-9), std::invalid_argument);
    // Ground is fixed at 0 V, so an op-amp can't drive it as an output.
    EXPECT_THROW (net.opAmp (input, 0, ground), std::invalid_argument);
    EXPECT_THROW (net.transfer (5, 0.0), std::out_of_range);
    EXPECT_THROW (nodal::Network (0), std::invalid_argument);
}
