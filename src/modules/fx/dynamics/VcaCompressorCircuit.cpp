#include "modules/fx/dynamics/VcaCompressorCircuit.h"

#include "dsp/core/DspCommon.h"
#include "dsp/core/PairExpLog.h"
#include "modules/frame/StageLaws.h"

#include <cmath>
#include <limits>

VcaPreFilter::VcaPreFilter()
{
    // The settled history the warm-up starts from, as differences (newest
    // input and output, then each minus the one before), in both lanes.
    constexpr double x1 = 4.1385613e-5, x2 = 4.74026703e-5, y1 = 4.379321e-5, y2 = 4.79275355e-5;
    saved.input = { dsp::Pair { x1, x1 }, dsp::Pair { x1 - x2, x1 - x2 } };
    saved.recursive = { dsp::Pair { y1, y1 }, dsp::Pair { y1 - y2, y1 - y2 } };
    history = saved;
}

void VcaPreFilter::calc()
{
    double den[3] { 1002000.0, 17180.3, 0.3 };
    double num[3] { 1000000.0, 15150.0, 0.0 };
    setCoeffs (den, num);
}

void VcaDetector::setSampleRate (float r)
{
    DspBase::setSampleRate (r);
    length = dsp::bandLength (r) / 16;
    counter = std::min (counter, length);
    const double t = 1.0 / (double) r;
    k1 = t / 1e-8;
    k2 = t / 1e-5;
}

void VcaDetector::calcRelease()
{
    releaseConductance = 1.0 / (double) (10000.0f + 150000.0f * release);
}

void VcaDetector::setCompressor (float x)
{
    taper = 1.0f - StageLaws::base5445Taper (1.0f - x);
}

void VcaDetector::calcSustain()
{
    sustainTarget = 27000.0f + 1000000.0f * (1.0f - taper);
    counter = 0;
    sustainStep = (sustainTarget - sustain) / (float) length;
}

void VcaDetector::finishSustain()
{
    sustainTarget = 27000.0f + 1000000.0f * (1.0f - taper);
    sustain = sustainTarget;
    sustainStep = 0.0f;
    counter = length;
}

void VcaDetector::advanceSustain()
{
    if (counter < length)
    {
        ++counter;
        sustain += sustainStep;
        if (counter >= length)
            sustain = sustainTarget;
    }
}

namespace
{
namespace detectorLanes
{
using dsp::Pair;
using dsp::PairMask;

// The solves are written once for a value and for a pair: these are the
// lane-by-lane operations they need in both forms.
double select (bool m, double a, double b)
{
    return m ? a : b;
}

Pair select (PairMask m, Pair a, Pair b)
{
    return (Pair) (((PairMask) a & m) | ((PairMask) b & ~m));
}

bool finite (double x)
{
    return std::isfinite (x);
}

PairMask finite (Pair x)
{
    return dsp::magnitudeOf (x) < dsp::splat (std::numeric_limits<double>::infinity());
}

double magnitude (double x)
{
    return std::abs (x);
}

Pair magnitude (Pair x)
{
    return dsp::magnitudeOf (x);
}

bool both (bool a, bool b)
{
    return a && b;
}

// The mask operations by the instructions themselves: written as vector
// operators, the compiler took some lane by lane through general registers,
// in the way of each iteration's stopping test.
PairMask both (PairMask a, PairMask b)
{
#if defined(__SSE2__)
    return (PairMask) _mm_and_si128 ((__m128i) a, (__m128i) b);
#else
    return a & b;
#endif
}

bool either (bool a, bool b)
{
    return a || b;
}

PairMask either (PairMask a, PairMask b)
{
#if defined(__SSE2__)
    return (PairMask) _mm_or_si128 ((__m128i) a, (__m128i) b);
#else
    return a | b;
#endif
}

bool inverse (bool m)
{
    return ! m;
}

PairMask inverse (PairMask m)
{
#if defined(__SSE2__)
    return (PairMask) _mm_xor_si128 ((__m128i) m, _mm_set1_epi32 (-1));
#else
    return ~m;
#endif
}

bool any (bool m)
{
    return m;
}

bool any (PairMask m)
{
    return dsp::laneBits (m) != 0;
}

// One more iteration for each active lane.
void count (std::array<int, 2>& iterations, bool active)
{
    iterations[0] += active ? 1 : 0;
}

void count (std::array<int, 2>& iterations, PairMask active)
{
    const int lanes = dsp::laneBits (active);
    iterations[0] += lanes & 1;
    iterations[1] += lanes >> 1;
}

constexpr double biasScale = 7.4028528e-36, biasExponent = 0.333333;
const double logBiasScale = std::log (biasScale);
const double logLargest = std::log (std::numeric_limits<double>::max());
const double logSmallest = std::log (std::numeric_limits<double>::denorm_min());

// Where |base - 1| lies below this, the law takes the polynomial logarithm
// and exponential, both lanes at once; beyond it (12.8 V or more across the
// junction, which only a far Newton iterate reaches), the library's.
constexpr double nearOne = 0.125;

// The law for |base - 1| below nearOne. base - 1 is exact there.
template <class Value>
Value nearLaw (Value base)
{
    namespace el = dsp::pairExpLog;
    return el::exp (biasExponent * (logBiasScale + 4096.0 * el::logOnePlus (base - 1.0)));
}

// (7.4028528e-36 X)^0.333333 for X = base^4096, through logarithms: the power
// of a power is one exponential, without the twelve squarings. Where the
// squarings leave the range of doubles X is infinite or 0, as they give it.
double biasLaw (double base)
{
    if (std::abs (base - 1.0) < nearOne)
        return nearLaw (base);
    const double logX = 4096.0 * std::log (std::abs (base));
    if (logX > logLargest)
        return std::numeric_limits<double>::infinity();
    if (logX < logSmallest)
        return 0.0;
    return std::exp (biasExponent * (logBiasScale + logX));
}

double biasLaw (double base, bool)
{
    return biasLaw (base);
}

// Both lanes at once near 1, as each lane alone would take it; otherwise
// lane by lane, and only the lanes still iterating pay for the logarithms.
Pair biasLaw (Pair base, PairMask active)
{
    if (dsp::bothWithin (base - 1.0, nearOne))
        return nearLaw (base);
    const int lanes = dsp::laneBits (active);
    Pair y = base;
    if ((lanes & 1) != 0)
        y[0] = biasLaw (base[0]);
    if ((lanes & 2) != 0)
        y[1] = biasLaw (base[1]);
    return y;
}

// Newton on the nodes from v (the previous solution p) for the table steps
// da and db; a lane stops when its step meets the tolerance or at a
// non-finite iterate. Returns the lanes that met one: their values are left
// undefined, and the caller keeps the previous solution for them.
template <class Value, class Mask>
Mask solveNodeLanes (Value& v1, Value& v2, Value& v3, Value p1, Value p2, Value p3, Value da, Value db, double k1,
                     double k2, double g, Mask active, std::array<int, 2>& iterations)
{
    constexpr double leak = 1e-6, isE = 1.806666667e-16, isF = 2.52e-9, isG = 4.554621849e-15, isQ = 5.42e-14;
    constexpr double s = 40.0, tolerance = VcaDetector::tolerance;
    // Each iteration waits on the junctions' squarings, then on what is built
    // from them: the coefficients are multiplied out here, and the sums
    // below group the late terms last, so that only a few steps separate
    // the squarings from the division (the same equations, rounded in
    // another order).
    const double k1Leak = k1 * leak, rest1 = k1 * (isF - isE - isG);
    const double k1E = k1 * isE, k1F = k1 * isF, k1G = k1 * isG;
    const double j0 = 1.0 + k1 * leak, jE = k1 * s * isE, jF = k1 * s * isF, jG = k1 * s * isG;
    const double k2Release = k2 * g, rest3 = -2.0 * k2 * isG, k2Q = k2 * isQ, k2GQ = k2 * (isG + isQ);
    const double jQ = k2 * s * isQ, jGQ = k2 * s * (isG + isQ), j33Rest = -1.0 - k2 * g;
    Mask failed {};
    for (int k = 0; k < VcaDetector::maxIterations && any (active); ++k)
    {
        count (iterations, active);
        static_assert (s == 40.0);
        const Value h1 = v1 * (s / 4096.0), h2 = v2 * (s / 4096.0);
        // Ahead of the squarings: the residuals' parts without junctions.
        const Value a1 = ((v1 - p1) - da) + (k1Leak * v1 + rest1), a2 = ((v2 - p2) - db) + (k1Leak * v2 + rest1);
        const Value a3 = (p3 - v3) + (k2Release * (9.0 - v3) + rest3);
        const Value e1 = VcaDetector::raised4096 (1.0 + h1), f1 = VcaDetector::raised4096 (1.0 - h1),
                    g1 = VcaDetector::junctionOfVolts (v1 - v3);
        const Value e2 = VcaDetector::raised4096 (1.0 + h2), f2 = VcaDetector::raised4096 (1.0 - h2),
                    g2 = VcaDetector::junctionOfVolts (v2 - v3);
        const Value r1 = (a1 + k1G * g1) + (k1E * e1 - k1F * f1), r2 = (a2 + k1G * g2) + (k1E * e2 - k1F * f2);
        const Value gSum = g1 + g2;
        const Value r3 = (a3 - k2Q * (e1 + e2)) + k2GQ * gSum;
        // The Jacobian has zeros at (1, 2) and (2, 1): V1 and V2 meet only
        // through V3, so the system eliminates exactly into V3 first.
        const Value j11 = (j0 + jE * e1) + (jF * f1 + jG * g1), j22 = (j0 + jE * e2) + (jF * f2 + jG * g2);
        const Value j13 = -jG * g1, j23 = -jG * g2;
        const Value j31 = jGQ * g1 - jQ * e1, j32 = jGQ * g2 - jQ * e2;
        const Value j33 = j33Rest - jGQ * gSum;
        // Rows 1 and 2 scaled by the other diagonal, so the division for V3
        // need not wait for the reciprocals; where the products leave the
        // range of doubles, the reciprocals first.
        const Value i11 = 1.0 / j11, i22 = 1.0 / j22;
        const Value p12 = j11 * j22, s1 = j31 * j22, s2 = j32 * j11;
        const Value num = r3 * p12 - (s1 * r1 + s2 * r2), den = j33 * p12 - (s1 * j13 + s2 * j23);
        Value d3 = num / den;
        const Mask scaled = both (finite (num), finite (den));
        if (any (inverse (scaled)))
        {
            const Value t1 = j31 * i11, t2 = j32 * i22;
            d3 = select (scaled, d3, (r3 - t1 * r1 - t2 * r2) / (j33 - t1 * j13 - t2 * j23));
        }
        // V1 - (r1 - j13 d3) / j11 with all but the last product and sum
        // done while the division runs.
        const Value n1 = (v1 - r1 * i11) + (j13 * i11) * d3, n2 = (v2 - r2 * i22) + (j23 * i22) * d3;
        const Value n3 = v3 - d3;
        const Value d1 = v1 - n1, d2 = v2 - n2;
        // Selected by the lanes active at the start, so the next iterate does
        // not wait for the finiteness test: a lane failing here is discarded
        // by the caller, whatever it holds.
        v1 = select (active, n1, v1);
        v2 = select (active, n2, v2);
        v3 = select (active, n3, v3);
        const Mask ok = both (both (finite (n1), finite (n2)), finite (n3));
        failed = either (failed, both (active, inverse (ok)));
        active = both (both (active, ok), either (either (magnitude (d1) > tolerance, magnitude (d2) > tolerance),
                                                   magnitude (d3) > tolerance));
    }
    return failed;
}

// Newton on the bias current i through the sustain resistance r, as above
// (a failing lane's value is left undefined too).
template <class Value, class Mask>
Mask solveCurrentLanes (Value& i, Value v3, double r, Mask active, std::array<int, 2>& iterations)
{
    constexpr double tolerance = VcaDetector::tolerance;
    Mask failed {};
    for (int k = 0; k < VcaDetector::maxIterations && any (active); ++k)
    {
        count (iterations, active);
        const Value gi = biasLaw (1.0 + (v3 - i * r) * (40.0 / 4096.0), active);
        const Value step = (gi - i) / (-biasExponent * 40.0 * r * gi - 1.0);
        const Value n = i - step;
        i = select (active, n, i);
        const Mask ok = finite (n);
        failed = either (failed, both (active, inverse (ok)));
        active = both (both (active, ok), magnitude (step) > tolerance);
    }
    return failed;
}
} // namespace detectorLanes
} // namespace

int VcaDetector::solveNodes (Channel& c, double a, double b, double k1, double k2, double g)
{
    std::array<int, 2> iterations { 0, 0 };
    double v1 = c.v1, v2 = c.v2, v3 = c.v3;
    if (! detectorLanes::solveNodeLanes (v1, v2, v3, c.v1, c.v2, c.v3, a - c.a, b - c.b, k1, k2, g, true, iterations))
    {
        c.v1 = v1;
        c.v2 = v2;
        c.v3 = v3;
    }
    return iterations[0];
}

int VcaDetector::solveCurrent (Channel& c, double r)
{
    std::array<int, 2> iterations { 0, 0 };
    double i = c.current;
    if (! detectorLanes::solveCurrentLanes (i, c.v3, r, true, iterations))
        c.current = i;
    return iterations[0];
}

std::array<int, 2> VcaDetector::solveNodes (Channel& left, Channel& right, dsp::Pair a, dsp::Pair b, double k1,
                                            double k2, double g)
{
    std::array<int, 2> iterations { 0, 0 };
    const dsp::Pair p1 { left.v1, right.v1 }, p2 { left.v2, right.v2 }, p3 { left.v3, right.v3 };
    const dsp::Pair da = a - dsp::Pair { left.a, right.a }, db = b - dsp::Pair { left.b, right.b };
    dsp::Pair v1 = p1, v2 = p2, v3 = p3;
    const dsp::PairMask failed = detectorLanes::solveNodeLanes (v1, v2, v3, p1, p2, p3, da, db, k1, k2, g,
                                                                dsp::PairMask { -1, -1 }, iterations);
    std::array<Channel*, 2> channels { &left, &right };
    for (int lane = 0; lane < 2; ++lane)
    {
        if (failed[lane] == 0)
        {
            channels[(size_t) lane]->v1 = v1[lane];
            channels[(size_t) lane]->v2 = v2[lane];
            channels[(size_t) lane]->v3 = v3[lane];
        }
    }
    return iterations;
}

std::array<int, 2> VcaDetector::solveCurrent (Channel& left, Channel& right, double r)
{
    std::array<int, 2> iterations { 0, 0 };
    dsp::Pair i { left.current, right.current };
    const dsp::PairMask failed = detectorLanes::solveCurrentLanes (i, dsp::Pair { left.v3, right.v3 }, r,
                                                                   dsp::PairMask { -1, -1 }, iterations);
    if (failed[0] == 0)
        left.current = i[0];
    if (failed[1] == 0)
        right.current = i[1];
    return iterations;
}

void VcaDetector::step (Channel& c, double& v) const
{
    const double x = v + bias;
    const double a = tableB->valueAt (x), b = tableC->valueAt (x);
    solveNodes (c, a, b, k1, k2, releaseConductance);
    c.a = a;
    c.b = b;
    solveCurrent (c, (double) sustain);
    v = b;
}

void VcaDetector::process (double& v)
{
    advanceSustain();
    step (channels[0], v);
    channels[1] = channels[0];
}

void VcaDetector::process (double& left, double& right)
{
    advanceSustain();
    auto& [l, r] = channels;
    const dsp::Pair a { tableB->valueAt (left + bias), tableB->valueAt (right + bias) };
    const dsp::Pair b { tableC->valueAt (left + bias), tableC->valueAt (right + bias) };
    solveNodes (l, r, a, b, k1, k2, releaseConductance);
    l.a = a[0];
    r.a = a[1];
    l.b = b[0];
    r.b = b[1];
    solveCurrent (l, r, (double) sustain);
    left = b[0];
    right = b[1];
}

VcaCompressorCircuit::VcaCompressorCircuit (const TransistorCurveReader& inverting,
                                            const TransistorCurveReader& follower)
    : detector (inverting, follower), ready (inverting.isLoaded() && follower.isLoaded())
{
}

int VcaCompressorCircuit::warmUpLength (float r)
{
    return (int) std::lround (warmUpSeconds * (double) r * std::max (1.0, (double) r / 384000.0));
}

void VcaCompressorCircuit::setSampleRate (float doubledRate)
{
    inputHighpass.setSampleRate (doubledRate);
    preFilter.setSampleRate (doubledRate);
    lowpass.setSampleRate (doubledRate);
    detector.setSampleRate (doubledRate);
    outputHighpass.setSampleRate (doubledRate);
    warmUpCount = warmUpLength (doubledRate);
}

void VcaCompressorCircuit::resetBuffer()
{
    inputHighpass.resetBuffer();
    preFilter.resetBuffer();
    lowpass.resetBuffer();
    detector.resetBuffer();
    outputHighpass.resetBuffer();
    currents = savedCurrents;
}

void VcaCompressorCircuit::resetCoeffs()
{
    inputHighpass.resetCoeffs();
    preFilter.resetCoeffs();
    lowpass.resetCoeffs();
    detector.resetCoeffs();
    outputHighpass.resetCoeffs();
    warmedUp = false;
}

void VcaCompressorCircuit::setCompressor (float x)
{
    detector.setCompressor (x);
    detector.calcSustain();
}

void VcaCompressorCircuit::setRelease (float x)
{
    detector.setRelease (x);
    detector.calcRelease();
}

void VcaCompressorCircuit::settle (float compressor, float release)
{
    inputHighpass.setFrequency (inputHz);
    inputHighpass.calc();
    lowpass.setFrequency (lowpassHz);
    lowpass.calc();
    outputHighpass.setFrequency (highpassHz);
    outputHighpass.calc();
    preFilter.calc();
    detector.setRelease (release);
    detector.calcRelease();
    detector.setCompressor (compressor);
    detector.finishSustain();
    if (! warmedUp && ready)
        warmUp();
}

void VcaCompressorCircuit::warmUp()
{
    for (int i = 0; i < warmUpCount; ++i)
    {
        double l = 0.0, r = 0.0;
        compress (l, r);
        finish (l, r);
    }
    inputHighpass.writeBufferValues();
    preFilter.writeBufferValues();
    lowpass.writeBufferValues();
    detector.writeBufferValues();
    outputHighpass.writeBufferValues();
    savedCurrents = currents;
    warmedUp = true;
    ++warmUps;
}
