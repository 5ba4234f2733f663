#include "dsp/core/PairExpLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <random>
#include <vector>

namespace
{
namespace el = dsp::pairExpLog;

std::uint64_t bitsOf (double v)
{
    std::uint64_t u;
    std::memcpy (&u, &v, sizeof u);
    return u;
}

// The distance from `reference` (in extended precision) in units in the last
// place of the double nearest it.
double ulpsFrom (double got, long double reference)
{
    int exponent = 0;
    std::frexp ((double) reference, &exponent);
    return (double) (std::fabs ((long double) got - reference) / std::ldexp (1.0L, exponent - 53));
}

// Random values over [-top, top] and the edges that matter, with their
// neighbours (the normal ones: subnormal inputs are outside both domains).
struct Sweep
{
    std::vector<double> values;

    Sweep (double top, std::initializer_list<double> edges)
    {
        std::mt19937_64 random (146);
        std::uniform_real_distribution<double> uniform (-top, top);
        for (int i = 0; i < 200000; ++i)
            values.push_back (uniform (random));
        // Small magnitudes, where the relative error is hardest to keep.
        std::uniform_real_distribution<double> exponent (-60.0, 0.0);
        for (int i = 0; i < 20000; ++i)
            values.push_back ((i % 2 == 0 ? top : -top) * std::exp2 (exponent (random)));
        for (double e : edges)
            for (double v : { e, std::nextafter (e, -INFINITY), std::nextafter (e, INFINITY) })
                if (std::fabs (v) <= top && (v == 0.0 || std::isnormal (v)))
                    values.push_back (v);
    }
};
} // namespace

// e^t within 1.5 units in the last place over the whole range, the pair's
// lanes the scalar's bits; e^0 is 1 exactly.
TEST (PairExpLog, ExponentialMatchesTheLibraryAndTheScalarCall)
{
    const double halfLn2 = 0.5 * std::log (2.0);
    const Sweep sweep (700.0, { 0.0, halfLn2, -halfLn2, 3.0 * halfLn2, -3.0 * halfLn2, 700.0, -700.0, -11.5 });
    double worst = 0.0;
    for (size_t i = 0; i + 1 < sweep.values.size(); i += 2)
    {
        const double a = sweep.values[i], b = sweep.values[i + 1];
        const double ea = el::exp (a), eb = el::exp (b);
        worst = std::max (
            { worst, ulpsFrom (ea, std::exp ((long double) a)), ulpsFrom (eb, std::exp ((long double) b)) });
        const dsp::Pair both = el::exp (dsp::Pair { a, b });
        ASSERT_EQ (bitsOf (both[0]), bitsOf (ea)) << a;
        ASSERT_EQ (bitsOf (both[1]), bitsOf (eb)) << b;
    }
    EXPECT_LT (worst, 1.5);
    EXPECT_EQ (el::exp (0.0), 1.0);
}

// ln (1 + x) within 4.5 units in the last place for |x| below 1/8 (s and
// 2 + x each rounded once), the pair's lanes the scalar's bits; ln 1 is 0
// exactly, and the sign follows x.
TEST (PairExpLog, LogarithmNearOneMatchesTheLibraryAndTheScalarCall)
{
    const Sweep sweep (std::nextafter (0.125, 0.0), { 0.0, 0.0113, -0.0113, 0.125, -0.125 });
    double worst = 0.0;
    for (size_t i = 0; i + 1 < sweep.values.size(); i += 2)
    {
        const double a = sweep.values[i], b = sweep.values[i + 1];
        const double la = el::logOnePlus (a), lb = el::logOnePlus (b);
        worst = std::max ({ worst, ulpsFrom (la, std::log1p ((long double) a)),
                            ulpsFrom (lb, std::log1p ((long double) b)) });
        EXPECT_EQ (std::signbit (la), std::signbit (a));
        const dsp::Pair both = el::logOnePlus (dsp::Pair { a, b });
        ASSERT_EQ (bitsOf (both[0]), bitsOf (la)) << a;
        ASSERT_EQ (bitsOf (both[1]), bitsOf (lb)) << b;
    }
    EXPECT_LT (worst, 4.5);
    EXPECT_EQ (el::logOnePlus (0.0), 0.0);
}
