/*
 * Checks filter families against the analogue transfer function num(s) / den(s) they were given,
 * at five sample rates. The helpers build a denominator and a numerator for an order as ascending
 * powers of s; the test installs them, records a unit impulse's response and compares it with the
 * expected value at eight frequencies. The values compared are complex, so a phase error fails
 * just as a gain error does.
 */
#include "support/dsp/FilterFamilies.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace filtertest;

namespace
{
// 1 + s / (w q) + s^2 / w^2: at s = jw the outer terms cancel and j / q is left, so the reciprocal
// has magnitude q there.
Poly resonance (double hz, double q)
{
    const double w = 2.0 * M_PI * hz;
    return { 1.0, 1.0 / (w * q), 1.0 / (w * w) };
}

Poly corner (double hz)
{
    return { 1.0, 1.0 / (2.0 * M_PI * hz) };
}

// A circuit-like denominator: a resonant pair and real poles spread over the band.
Poly denominatorOf (int order)
{
    const Poly real[] = { corner (150.0), corner (4000.0), corner (2500.0) };
    if (order == 1)
        return corner (300.0);
    Poly den = resonance (900.0, 1.5);
    // Orders 3 to 5 add one to three real poles to the pair. Order 6 also takes three here, as
    // real[] holds no fourth, and gets its last pole below.
    for (int k = 0; k < std::min (order - 2, 3); ++k)
        den = multiply (den, real[k]);
    if (order == 6)
        den = multiply (den, multiply (corner (6000.0), { 1.0 }));
    return den;
}

// Shelving zeros for even orders, a high-pass zero at DC for odd orders.
Poly numeratorOf (int order)
{
    const double zeros[] = { 60.0, 1800.0, 5000.0, 400.0, 9000.0, 12000.0 };
    Poly num { 0.7 };
    int first = 0;
    // The DC zero replaces zeros[0], so the degree still equals the order: order 3 gets s, 1800 Hz
    // and 5000 Hz.
    if (order % 2 == 1)
    {
        num = { 0.0, 0.7 / (2.0 * M_PI * 50.0) };
        first = 1;
    }
    for (int k = first; k < order; ++k)
        num = multiply (num, corner (zeros[k]));
    return num;
}

std::vector<double> impulseResponse (FilterUnderTest& f, int length)
{
    std::vector<double> h ((size_t) length, 0.0);
    h[0] = 1.0;
    f.block (h, 512);
    return h;
}
} // namespace

TEST (SZFilterResponse, EveryFamilyMatchesItsAnalogueFunctionAtEveryRate)
{
    const double frequencies[] = { 30.0, 100.0, 440.0, 1000.0, 3000.0, 8000.0, 15000.0, 20000.0 };
    for (const auto& family : allFamilies())
    {
        const Poly den = ofOrder (denominatorOf (family.order), family.order);
        const Poly num = ofOrder (numeratorOf (family.order), family.order);
        ASSERT_EQ (denominatorOf (family.order).size(), (size_t) family.order + 1);

        for (float fs : { 44100.0f, 48000.0f, 96000.0f, 192000.0f, 384000.0f })
        {
            auto f = family.make();
            EXPECT_STREQ (f->base().getName(), family.blockBased ? "FxModuleBase" : "ModuleBase");
            f->setSampleRate (fs);
            f->setCoeffs (den, num);
            // A 150 Hz pole has a time constant of about 1.06 ms, 407 samples at 384 kHz, so 65536
            // samples leave no decay worth counting cut off.
            const auto h = impulseResponse (*f, 1 << 16);

            double peak = 0.0;
            for (double hz : frequencies)
                peak = std::max (peak, std::abs (analogueAt (den, num, hz, fs)));

            // At high rates the direct-form members' recursions carry their
            // rounding down to the lowest frequencies (about 5e-7 at 30 Hz for
            // order 5 at 384 kHz); float output adds its own rounding.
            const double tolerance = family.floatOutput ? 2e-6 : 1e-6;
            for (double hz : frequencies)
            {
                const auto expected = analogueAt (den, num, hz, fs);
                const auto actual = responseAt (h, hz, fs);
                // Near a DC zero the expected value shrinks towards 0 and a purely relative limit
                // would shrink with it. With a peak of 0.7 the floor is 7e-4.
                const double scale = std::max (std::abs (expected), 1e-3 * peak);
                EXPECT_LT (std::abs (actual - expected), tolerance * scale)
                    << family.name << " at " << fs << " Hz, " << hz << " Hz: |H| " << std::abs (actual) << " vs "
                    << std::abs (expected) << ", phase " << std::arg (actual) << " vs " << std::arg (expected);
            }
        }
    }
}
