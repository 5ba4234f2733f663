// The three wah circuits against their printed analogue polynomials: the
// digital coefficients of every sample through the exact bilinear relation,
// the response's reference peaks, the recursion's steady gain, stability at
// the ends of the controls, DC and the decay to exact zeros.
#include "WahOracle.h"

#include "modules/fx/filters/wah/WahCircuit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using namespace wah_oracle;

// The oracle's description of a voicing.
template <class V>
Voicing oracleOf();
template <>
Voicing oracleOf<CBWahVoicing>() { return cb(); }
template <>
Voicing oracleOf<AXWahVoicing>() { return ax(); }
template <>
Voicing oracleOf<VGWahVoicing>() { return vg(); }

// A circuit of the voicing, with the oracle's description of it.
template <class V>
struct Under
{
    WahCircuit<V> circuit;
    Voicing oracle = oracleOf<V>();
};

// In extended precision, so that the comparison sees the coefficients' own
// rounding, not the evaluation's (the sums cancel near z = 1).
using Wide = std::complex<long double>;

Wide digital (const WahCoefficients& g, Wide z)
{
    const Wide w = 1.0L / z;
    const Wide num = (long double) g.g0 + w * ((long double) g.g1 + w * ((long double) g.g2 + w * (long double) g.g3));
    const Wide den = (long double) g.h0 + w * ((long double) g.h1 + w * ((long double) g.h2 + w * (long double) g.h3));
    return num / den;
}

// How much the coefficients' relative rounding can move the response at z:
// the sums of the terms' magnitudes against the sums, numerator and
// denominator.
double conditionOf (const WahCoefficients& g, Wide z)
{
    const long double w = 1.0L / std::abs (z);
    const Wide iw = 1.0L / z;
    const auto m = [] (double c) { return (long double) std::abs (c); };
    const long double num = m (g.g0) + w * (m (g.g1) + w * (m (g.g2) + w * m (g.g3)));
    const long double den = m (g.h0) + w * (m (g.h1) + w * (m (g.h2) + w * m (g.h3)));
    const Wide n = (long double) g.g0 + iw * ((long double) g.g1 + iw * ((long double) g.g2 + iw * (long double) g.g3));
    const Wide d = (long double) g.h0 + iw * ((long double) g.h1 + iw * ((long double) g.h2 + iw * (long double) g.h3));
    return (double) (num / std::abs (n) + den / std::abs (d));
}

template <class V>
class WahCircuitTest : public ::testing::Test
{
};

using Voicings = ::testing::Types<CBWahVoicing, AXWahVoicing, VGWahVoicing>;

struct VoicingName
{
    template <class V>
    static std::string GetName (int)
    {
        return V::dspName;
    }
};
TYPED_TEST_SUITE (WahCircuitTest, Voicings, VoicingName);

double dB (double x)
{
    return 20.0 * std::log10 (x);
}
} // namespace

// Every sample's coefficients are the analogue polynomials at K = 2 fs: at
// s = j w the digital response at z = (K + s) / (K - s) is H(s) to a relative
// 1e-9, for a grid of controls, at three rates, in both routines. Where the
// sums of the coefficients (up to 1e23) cancel more, near z = 1 at a high
// rate, the bound is what their own rounding allows: 4 units of double
// precision times the sums' condition.
TYPED_TEST (WahCircuitTest, CoefficientsAreThePolynomialsThroughTheBilinearRelation)
{
    Under<TypeParam> u;
    double worst = 0.0;
    int conditioned = 0;
    for (float fs : { 44100.0f, 48000.0f, 96000.0f })
    {
        u.circuit.setSampleRate (fs);
        const long double k = 2.0L * (long double) fs;
        for (float t : { 0.0f, 0.25f, 0.5f, 0.8f, 1.0f })
            for (float q : { 0.0f, 0.2f, 0.5f, 1.0f })
                for (float r : { -0.0026783f, 0.25f, 0.6489370f, 0.9995035f })
                    for (bool two : { false, true })
                    {
                        const auto g = u.circuit.coefficients (t, q, r, two ? WahRoutine::twoChannels : WahRoutine::oneChannel);
                        const auto x = componentsOf (u.oracle, t, q, r, two);
                        for (double hz : { 30.0, 150.0, 400.0, 1000.0, 2500.0, 8000.0, 15000.0 })
                        {
                            const Complex s (0.0, 2.0 * M_PI * hz);
                            const Wide expected (analogue (u.oracle.circuit, x, s));
                            const Wide ws (0.0L, 2.0L * (long double) M_PI * (long double) hz);
                            const Wide z = (k + ws) / (k - ws);
                            const double error = (double) (std::abs (digital (g, z) - expected) / std::abs (expected));
                            const double bound = std::max (1e-9, 4.0 * std::numeric_limits<double>::epsilon () * conditionOf (g, z));
                            conditioned += bound > 1e-9 ? 1 : 0;
                            worst = std::max (worst, error);
                            ASSERT_LT (error, bound) << fs << " Hz, t " << t << ", q " << q << ", r " << r << ", " << hz
                                                     << " Hz" << (two ? ", two channels" : "");
                        }
                    }
    }
    std::printf ("worst relative error %.3g; %d points beyond 1e-9 by their condition\n", worst, conditioned);
}

// The printed responses' peaks at Range 0.5 and Q 0.5 (CB q 0.5, AX and VG q
// 0.2), at both ends of the pedal: the oracle's transcription holds.
TEST (WahCircuitReference, PeaksOfTheAnalogueResponses)
{
    const double unchecked = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        const char* name;
        Voicing voicing;
        float q, range;
        bool twoChannels;
        double hzAt0, dBAt0, hzAt1, dBAt1;
    } rows[] {
        { "CB", cb(), 0.5f, 0.5f, false, 282.0, 13.1, 1692.0, 28.2 },
        { "AX", ax(), 0.2f, 0.5f, false, 289.0, 30.1, 1677.0, 26.3 },
        { "VG one channel", vg(), 0.2f, 0.5f, false, 284.0, 32.3, 1655.0, 26.3 },
        { "VG two channels", vg(), 0.2f, 0.5f, true, 289.0, unchecked, 1679.0, unchecked },
        { "CB Range 0", cb(), 0.5f, 0.0f, false, 174.0, unchecked, 1065.0, unchecked },
        { "CB Range 1", cb(), 0.5f, 1.0f, false, 681.0, unchecked, 3979.0, unchecked },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        const float r = rangeOf (row.range);
        const auto low = peakOf (row.voicing.circuit, componentsOf (row.voicing, 0.0f, row.q, r, row.twoChannels));
        const auto high = peakOf (row.voicing.circuit, componentsOf (row.voicing, 1.0f, row.q, r, row.twoChannels));
        std::printf ("%s: %.1f Hz %.2f dB, %.1f Hz %.2f dB\n", row.name, low.hz, low.dB, high.hz, high.dB);
        EXPECT_NEAR (low.hz, row.hzAt0, 0.01 * row.hzAt0);
        EXPECT_NEAR (high.hz, row.hzAt1, 0.01 * row.hzAt1);
        if (! std::isnan (row.dBAt0))
        {
            EXPECT_NEAR (low.dB, row.dBAt0, 0.2);
            EXPECT_NEAR (high.dB, row.dBAt1, 0.2);
        }
    }
}

// The VG's two routines keep their own range capacitors (8.66e-8 and 8.36e-8
// farads): the two-channel circuit resonates higher, linked or not; the AX
// and CB routines agree.
TEST (WahCircuitReference, OnlyTheVGsRoutinesDiffer)
{
    WahCircuit<VGWahVoicing> vgCircuit;
    vgCircuit.setSampleRate (48000.0f);
    const float q = 0.2f, r = rangeOf (0.5f);
    const auto one = vgCircuit.coefficients (0.0f, q, r, WahRoutine::oneChannel);
    const auto two = vgCircuit.coefficients (0.0f, q, r, WahRoutine::twoChannels);
    EXPECT_NE (one.h1, two.h1);
    const auto v = vg();
    EXPECT_NEAR (componentsOf (v, 0.0f, q, r, false).c / componentsOf (v, 0.0f, q, r, true).c, 1.0303, 0.001);

    WahCircuit<AXWahVoicing> axCircuit;
    axCircuit.setSampleRate (48000.0f);
    const auto a1 = axCircuit.coefficients (0.3f, q, r, WahRoutine::oneChannel);
    const auto a2 = axCircuit.coefficients (0.3f, q, r, WahRoutine::twoChannels);
    EXPECT_EQ (a1.h1, a2.h1);
    EXPECT_EQ (a1.g0, a2.g0);

    // Driven sample by sample, each routine plays its own coefficients: a
    // 284 Hz tone (the one-channel peak) through the one-channel routine and
    // through a channel of the two-channel routine, linked and unlinked.
    const auto toneGain = [&] (int routine) {
        WahCircuit<VGWahVoicing> c;
        c.setSampleRate (48000.0f);
        double peakOut = 0.0;
        for (int i = 0; i < 48000; ++i)
        {
            const float x = (float) std::sin (2.0 * M_PI * 284.0 * i / 48000.0);
            double yl = 0.0, yr = 0.0;
            if (routine == 0)
                yl = c.processOne (0.0f, q, r, x);
            else if (routine == 1)
                c.processLinked (0.0f, q, r, x, x, yl, yr);
            else
                c.processUnlinked (0.0f, 0.0f, q, r, x, x, yl, yr);
            if (i > 24000)
                peakOut = std::max (peakOut, std::abs (yl));
            if (routine > 0 && i > 24000)
            {
                EXPECT_EQ (yl, yr);
            }
        }
        return peakOut;
    };
    const double k = 96000.0;
    const auto warped = [&] (bool twoChannels) {
        const double omega = k * std::tan (M_PI * 284.0 / 48000.0);
        return std::abs (analogue (v.circuit, componentsOf (v, 0.0f, q, r, twoChannels), Complex (0.0, omega)));
    };
    EXPECT_NEAR (dB (toneGain (0)), dB (warped (false)), 0.01);
    EXPECT_NEAR (dB (toneGain (1)), dB (warped (true)), 0.01);
    EXPECT_NEAR (dB (toneGain (2)), dB (warped (true)), 0.01);
    EXPECT_GT (dB (toneGain (0)) - dB (toneGain (1)), 1.0) << "the two-channel resonance lies above 284 Hz";
}

// The recursion at fixed controls: a tone's steady gain is the analogue
// response at the bilinear transform's warped frequency.
TYPED_TEST (WahCircuitTest, TheRecursionsSteadyGainIsTheWarpedResponse)
{
    const double fs = 44100.0;
    for (float t : { 0.0f, 0.6f, 1.0f })
        for (double hz : { 120.0, 700.0, 3000.0 })
        {
            Under<TypeParam> u;
            u.circuit.setSampleRate ((float) fs);
            const float q = 0.5f, r = 0.4f;
            const int n = 44100;
            double s = 0.0, c = 0.0;
            const int from = n / 2, periods = (int) (hz * (n - from) / fs);
            const int length = (int) std::lround (periods * fs / hz);
            for (int i = 0; i < from + length; ++i)
            {
                const float x = (float) (0.25 * std::sin (2.0 * M_PI * hz * i / fs));
                const double y = u.circuit.processOne (t, q, r, x);
                if (i >= from)
                {
                    s += y * std::sin (2.0 * M_PI * hz * i / fs);
                    c += y * std::cos (2.0 * M_PI * hz * i / fs);
                }
            }
            const double gain = 2.0 * std::hypot (s, c) / length / 0.25;
            const double omega = 2.0 * fs * std::tan (M_PI * hz / fs);
            const double expected = std::abs (analogue (u.oracle.circuit, componentsOf (u.oracle, t, q, r, false),
                                                        Complex (0.0, omega)));
            EXPECT_NEAR (dB (gain), dB (expected), 0.01) << "t " << t << ", " << hz << " Hz";
        }
}

// At the ends of the pedal (Ra = 0 or Rb = 0), of Q (the CB's Q resistance 0)
// and of Range, at the lowest and highest rates, the impulse response is
// finite and dies away (the slowest, the VG's at Range 0 and Q 1, falls about
// 80 dB a second); a constant input's response dies away too (no constant
// numerator term).
TYPED_TEST (WahCircuitTest, EndsOfTheControlsAreStableAndDCDiesAway)
{
    for (float fs : { 8000.0f, 48000.0f, 384000.0f })
        for (float t : { 0.0f, 1.0f })
            for (float q : { 0.0f, 1.0f })
                for (float r : { -0.0026783f, 0.9995035f })
                {
                    SCOPED_TRACE (::testing::Message() << fs << " Hz, t " << t << ", q " << q << ", r " << r);
                    Under<TypeParam> u;
                    u.circuit.setSampleRate (fs);
                    const int n = (int) fs * 3;
                    double early = 0.0, late = 0.0;
                    for (int i = 0; i < n; ++i)
                    {
                        const double y = u.circuit.processOne (t, q, r, i == 0 ? 1.0f : 0.0f);
                        ASSERT_TRUE (std::isfinite (y)) << i;
                        if (i < n / 10)
                            early = std::max (early, std::abs (y));
                        if (i > n - n / 10)
                            late = std::max (late, std::abs (y));
                    }
                    EXPECT_LT (late, 1e-9 * early);

                    Under<TypeParam> d;
                    d.circuit.setSampleRate (fs);
                    double lastDC = 0.0;
                    for (int i = 0; i < n; ++i)
                        lastDC = d.circuit.processOne (t, q, r, 1.0f);
                    EXPECT_LT (std::abs (lastDC), 1e-6);
                }
}

// A loud burst, then silence: the tail reaches exact zeros in both
// histories and stays there, at the lowest and a high rate, for the slowest
// tail too (the VG's at Range 0 and Q 1, t = 0 on the left); nothing on the
// way is subnormal.
TYPED_TEST (WahCircuitTest, SilenceAfterALoudBurstReachesExactZeros)
{
    for (float fs : { 8000.0f, 48000.0f, 192000.0f })
        for (const auto& [tl, tr, q, r] : { std::tuple { 0.3f, 0.9f, 0.5f, 0.6489370f },
                                            std::tuple { 0.0f, 1.0f, 1.0f, -0.0026783f } })
        {
            SCOPED_TRACE (::testing::Message() << fs << " Hz, t " << tl << " and " << tr << ", q " << q << ", r " << r);
            Under<TypeParam> u;
            u.circuit.setSampleRate (fs);
            unsigned seed = 1;
            const auto noiseSample = [&seed] {
                seed = seed * 1664525u + 1013904223u;
                return (float) ((double) (seed >> 8) / 8388608.0 - 1.0);
            };
            double yl = 0.0, yr = 0.0;
            for (int i = 0; i < (int) fs / 10; ++i)
            {
                const float x = noiseSample();
                u.circuit.processUnlinked (tl, tr, q, r, x, -x, yl, yr);
            }
            const int n = (int) fs * 10;
            int lastSound = -1;
            for (int i = 0; i < n; ++i)
            {
                u.circuit.processUnlinked (tl, tr, q, r, 0.0f, 0.0f, yl, yr);
                ASSERT_TRUE (yl == 0.0 || std::abs (yl) >= 1e-300) << i;
                if (yl != 0.0 || yr != 0.0)
                    lastSound = i;
            }
            std::printf ("exact zeros after %.2f s\n", (double) lastSound / (double) fs);
            EXPECT_LT (lastSound, n - (int) fs) << "the last second is exact zeros";
        }
}

// resetBuffer clears both histories: the same input then gives the same
// output as a new circuit.
TYPED_TEST (WahCircuitTest, ResetBufferClearsBothHistories)
{
    Under<TypeParam> used;
    Under<TypeParam> fresh;
    used.circuit.setSampleRate (48000.0f);
    fresh.circuit.setSampleRate (48000.0f);
    double yl = 0.0, yr = 0.0, fl = 0.0, fr = 0.0;
    for (int i = 0; i < 100; ++i)
        used.circuit.processUnlinked (0.2f, 0.7f, 0.4f, 0.6f, (float) std::sin (i * 0.1), 0.3f, yl, yr);
    used.circuit.resetBuffer();
    for (int i = 0; i < 100; ++i)
    {
        const float x = (float) std::cos (i * 0.2);
        used.circuit.processUnlinked (0.2f, 0.7f, 0.4f, 0.6f, x, -x, yl, yr);
        fresh.circuit.processUnlinked (0.2f, 0.7f, 0.4f, 0.6f, x, -x, fl, fr);
        ASSERT_EQ (yl, fl);
        ASSERT_EQ (yr, fr);
    }
}
