#include "dsp/core/FastTrig.h"
#include "dsp/core/FloatLanes.h"
#include "dsp/core/WideVectors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

// The 8-lane vectors pass only between always-inlined functions inside the
// AVX function below.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace
{
using dsp::lanes::Float4;
using dsp::lanes::Float8;

std::uint32_t bitsOf (float v)
{
    std::uint32_t u;
    std::memcpy (&u, &v, sizeof u);
    return u;
}

float fromBits (std::uint32_t u)
{
    float v;
    std::memcpy (&v, &u, sizeof v);
    return v;
}

// The distance between two floats in floats between them.
long long floatsApart (float a, float b)
{
    const auto key = [] (float v) {
        const std::int32_t i = (std::int32_t) bitsOf (v);
        return i < 0 ? -(long long) (i & 0x7fffffff) : (long long) i;
    };
    return std::llabs (key (a) - key (b));
}

// The distance from `reference` (a double) in units in the last place of the
// float nearest it.
double ulpsFrom (float got, double reference)
{
    int exponent = 0;
    std::frexp (reference, &exponent);
    const double ulp = std::ldexp (1.0, std::max (exponent - 24, -149));
    return std::fabs ((double) got - reference) / ulp;
}

// Every `stride`-th float of [0, top], and its negation.
std::vector<float> sweep (float top, std::uint32_t stride)
{
    std::vector<float> v;
    for (std::uint32_t b = 0; b <= bitsOf (top); b += stride)
        for (const float sign : { 1.0f, -1.0f })
            v.push_back (sign * fromBits (b));
    return v;
}

// The floats next to x on both sides, and x.
void withNeighbours (std::vector<float>& v, float x)
{
    float below = x, above = x;
    for (int i = 0; i < 3; ++i)
    {
        below = std::nextafter (below, -INFINITY);
        above = std::nextafter (above, INFINITY);
        v.push_back (below);
        v.push_back (above);
    }
    v.push_back (x);
}

constexpr float piFloat = 3.14159274f;

std::vector<float> phases()
{
    auto v = sweep (piFloat, 1021);
    // Where the quadrant changes and where the sine or cosine is near zero,
    // the smallest floats, and the ends.
    for (int j = -4; j <= 4; ++j)
        withNeighbours (v, (float) (j * M_PI / 4.0));
    for (const float x : { 1.0e-45f, -1.0e-45f, 1.0e-38f, -1.0e-38f, 1.0e-20f, -1.0e-20f })
        v.push_back (x);
    v.erase (std::remove_if (v.begin(), v.end(), [] (float x) { return std::fabs (x) > piFloat; }), v.end());
    return v;
}

struct Quotient
{
    float y, x;
};

std::vector<Quotient> quotients()
{
    // Every quadrant and both sides of the diagonal: (+-u, +-1) and (+-1, +-u)
    // over u in [0, 1], at three scales, and where the reduction changes.
    std::vector<float> u;
    for (std::uint32_t b = 0; b <= bitsOf (1.0f); b += 16411)
        u.push_back (fromBits (b));
    withNeighbours (u, 0.41421356f);
    withNeighbours (u, 1.0f);
    std::vector<Quotient> v;
    for (const float scale : { 1.0f, 3.7e-20f, 2.5e30f })
        for (const float p : u)
            for (const float sy : { 1.0f, -1.0f })
                for (const float sx : { 1.0f, -1.0f })
                {
                    v.push_back ({ sy * p * scale, sx * scale });
                    v.push_back ({ sy * scale, sx * p * scale });
                }
    // Spectra of any size: random pairs over forty decades.
    std::mt19937 rng (5u);
    std::uniform_real_distribution<float> mantissa (-1.0f, 1.0f), decade (-20.0f, 20.0f);
    for (int i = 0; i < 200000; ++i)
        v.push_back ({ mantissa (rng) * std::pow (10.0f, decade (rng)), mantissa (rng) * std::pow (10.0f, decade (rng)) });
    return v;
}

float fastSine (float x)
{
    float s, c;
    dsp::fastTrig::sinCos (x, s, c);
    return s;
}

float fastCosine (float x)
{
    float s, c;
    dsp::fastTrig::sinCos (x, s, c);
    return c;
}
} // namespace

// Each function over a dense sweep of its arguments and the edges, against
// the library in double (the true value, in float units in the last place)
// and in float (in floats apart): within the table's bounds, and with the
// sign of the library's float result (zeros included).
TEST (FastTrig, WithinAFewUnitsOfTheLibrary)
{
    struct Row
    {
        std::string name;
        std::function<float (Quotient)> fast;
        std::function<double (Quotient)> exact;
        std::function<float (Quotient)> library;
        bool twoArguments;
        // From the true value, in units in the last place (the largest errors
        // over every float of [-pi, pi]: sin 1.38, cos 1.48; over (u, 1) and
        // (1, u) for every float u of [0, 1]: atan2 2.34), and from the
        // library's float result, in floats (1, 1 and 2, and one more for a
        // library that rounds the other way).
        double bound;
        long long floatsBound;
    };
    const Row rows[] {
        { "sin", [] (Quotient q) { return fastSine (q.x); }, [] (Quotient q) { return std::sin ((double) q.x); },
          [] (Quotient q) { return std::sin (q.x); }, false, 1.5, 2 },
        { "cos", [] (Quotient q) { return fastCosine (q.x); }, [] (Quotient q) { return std::cos ((double) q.x); },
          [] (Quotient q) { return std::cos (q.x); }, false, 1.5, 2 },
        { "atan2", [] (Quotient q) { return dsp::fastTrig::atan2 (q.y, q.x); },
          [] (Quotient q) { return std::atan2 ((double) q.y, (double) q.x); },
          [] (Quotient q) { return std::atan2 (q.y, q.x); }, true, 2.5, 3 },
    };
    std::vector<Quotient> single;
    for (const float x : phases())
        single.push_back ({ 0.0f, x });
    const auto pairs = quotients();
    for (const auto& row : rows)
    {
        double worst = 0.0;
        for (const auto& q : row.twoArguments ? pairs : single)
        {
            const float got = row.fast (q), library = row.library (q);
            const double error = ulpsFrom (got, row.exact (q));
            worst = std::max (worst, error);
            ASSERT_LE (error, row.bound) << row.name << " (" << q.y << ", " << q.x << ") gives " << got;
            ASSERT_LE (floatsApart (got, library), row.floatsBound)
                << row.name << " (" << q.y << ", " << q.x << ") gives " << got << ", the library " << library;
            ASSERT_EQ (std::signbit (got), std::signbit (library)) << row.name << " (" << q.y << ", " << q.x << ")";
        }
        RecordProperty (row.name + "_ulps", std::to_string (worst));
    }
}

// The arctangent's special arguments as std::atan2 gives them: the zeros'
// signs and quadrants, the infinities, the largest floats and NaN.
TEST (FastTrig, ArctangentOfSpecialArguments)
{
    const float inf = std::numeric_limits<float>::infinity(), big = std::numeric_limits<float>::max();
    const float values[] { 0.0f, -0.0f, 1.0f, -1.0f, 1.0e-45f, -1.0e-45f, big, -big, inf, -inf };
    for (const float y : values)
        for (const float x : values)
        {
            const float got = dsp::fastTrig::atan2 (y, x), want = std::atan2 (y, x);
            if (want == 0.0f || std::fabs (want) == piFloat)
                EXPECT_EQ (bitsOf (got), bitsOf (want)) << y << " " << x;
            else
                EXPECT_LE (ulpsFrom (got, std::atan2 ((double) y, (double) x)), 2.5) << y << " " << x;
            EXPECT_EQ (std::signbit (got), std::signbit (want)) << y << " " << x;
        }
    for (const float v : { 0.0f, 1.0f, inf })
    {
        EXPECT_TRUE (std::isnan (dsp::fastTrig::atan2 (std::nanf (""), v)));
        EXPECT_TRUE (std::isnan (dsp::fastTrig::atan2 (v, std::nanf (""))));
    }
}

// A phase outside [-pi, pi] (a fault upstream) still gives a sine and cosine
// on the unit circle, never a NaN or a value past 1.
TEST (FastTrig, SineAndCosineStayOnTheCircleOutsideTheirRange)
{
    const float inf = std::numeric_limits<float>::infinity();
    for (const float x : { 3.1416f, -3.1416f, 4.0f, -7.0f, 1.0e6f, -3.0e38f, inf, -inf, std::nanf ("") })
    {
        float s = 2.0f, c = 2.0f;
        dsp::fastTrig::sinCos (x, s, c);
        EXPECT_TRUE (std::isfinite (s) && std::isfinite (c)) << x;
        EXPECT_NEAR (s * s + c * c, 1.0f, 1.0e-6f) << x;
    }
}

namespace
{
// The functions on `lanes` values at a time, in vectors of V.
template <class V>
[[gnu::always_inline]] inline void inVectors (const std::vector<Quotient>& in, std::vector<float>& angle,
                                              std::vector<float>& sine, std::vector<float>& cosine)
{
    constexpr int lanes = dsp::lanes::count<V>;
    for (size_t i = 0; i + lanes <= in.size(); i += lanes)
    {
        V y, x;
        for (int k = 0; k < lanes; ++k)
        {
            y[k] = in[i + (size_t) k].y;
            x[k] = in[i + (size_t) k].x;
        }
        V s, c;
        dsp::fastTrig::sinCos (x, s, c);
        const V a = dsp::fastTrig::atan2 (y, x);
        for (int k = 0; k < lanes; ++k)
        {
            angle[i + (size_t) k] = a[k];
            sine[i + (size_t) k] = s[k];
            cosine[i + (size_t) k] = c[k];
        }
    }
}

void inFourLanes (const std::vector<Quotient>& in, std::vector<float>& a, std::vector<float>& s, std::vector<float>& c)
{
    inVectors<Float4> (in, a, s, c);
}

[[gnu::target ("avx")]] void inEightLanes (const std::vector<Quotient>& in, std::vector<float>& a,
                                           std::vector<float>& s, std::vector<float>& c)
{
    inVectors<Float8> (in, a, s, c);
}
} // namespace

// Each lane of a 4- or 8-lane vector gives the scalar call's bits, so a loop's
// vectors and its tail agree, and so do the two versions of a loop.
TEST (FastTrig, LanesGiveTheScalarBits)
{
    auto in = quotients();
    const auto x = phases();
    for (size_t i = 0; i < x.size(); ++i)
        in.push_back ({ x[i], x[x.size() - 1 - i] });
    for (const float v : { 4.0f, -7.0f, INFINITY, -INFINITY, std::nanf ("") })
        for (int k = 0; k < 8; ++k)
            in.push_back ({ v, v });
    in.resize (in.size() / 8 * 8);

    std::vector<float> angle (in.size()), sine (in.size()), cosine (in.size());
    for (size_t i = 0; i < in.size(); ++i)
    {
        angle[i] = dsp::fastTrig::atan2 (in[i].y, in[i].x);
        dsp::fastTrig::sinCos (in[i].x, sine[i], cosine[i]);
    }
    const bool wide = dsp::wideVectors::processorHasAvx();
    for (const bool eight : { false, true })
    {
        if (eight && ! wide)
            continue;
        std::vector<float> a (in.size()), s (in.size()), c (in.size());
        (eight ? inEightLanes : inFourLanes) (in, a, s, c);
        for (size_t i = 0; i < in.size(); ++i)
        {
            // NaNs need not keep their payloads.
            if (std::isnan (angle[i]))
                ASSERT_TRUE (std::isnan (a[i])) << i;
            else
                ASSERT_EQ (bitsOf (a[i]), bitsOf (angle[i])) << eight << " (" << in[i].y << ", " << in[i].x << ")";
            ASSERT_EQ (bitsOf (s[i]), bitsOf (sine[i])) << eight << " " << in[i].x;
            ASSERT_EQ (bitsOf (c[i]), bitsOf (cosine[i])) << eight << " " << in[i].x;
        }
    }
}
