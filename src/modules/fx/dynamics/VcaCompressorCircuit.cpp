// The four-wide vectors pass only between always-inlined functions inside
// the AVX versions, so no call between differently built code carries one.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "modules/fx/dynamics/VcaCompressorCircuit.h"

#include "dsp/core/DspCommon.h"
#include "dsp/core/PairExpLog.h"
#include "dsp/core/WideVectors.h"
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
using dsp::wideVectors::Quad;
using QuadMask = long long __attribute__ ((vector_size (4 * sizeof (long long))));

// The solves are written once for a value and for a pair: these are the
// lane-by-lane operations they need in both forms.
[[gnu::always_inline]] inline double select (bool m, double a, double b)
{
    return m ? a : b;
}

[[gnu::always_inline]] inline Pair select (PairMask m, Pair a, Pair b)
{
    return (Pair) (((PairMask) a & m) | ((PairMask) b & ~m));
}

[[gnu::always_inline]] inline bool finite (double x)
{
    return std::isfinite (x);
}

[[gnu::always_inline]] inline PairMask finite (Pair x)
{
    return dsp::magnitudeOf (x) < dsp::splat (std::numeric_limits<double>::infinity());
}

[[gnu::always_inline]] inline double magnitude (double x)
{
    return std::abs (x);
}

[[gnu::always_inline]] inline Pair magnitude (Pair x)
{
    return dsp::magnitudeOf (x);
}

// The same for a quad (of the two channels' nodes 1 and 2); its masks meet
// the channels' only through first, second and spread below.
[[gnu::always_inline]] inline Quad select (const QuadMask& m, const Quad& a, const Quad& b)
{
    return (Quad) (((QuadMask) a & m) | ((QuadMask) b & ~m));
}

[[gnu::always_inline]] inline Quad magnitude (const Quad& x)
{
    return (Quad) ((QuadMask) x & ~(QuadMask) Quad { -0.0, -0.0, -0.0, -0.0 });
}

[[gnu::always_inline]] inline QuadMask finite (const Quad& x)
{
    return magnitude (x) < std::numeric_limits<double>::infinity();
}

[[gnu::always_inline]] inline bool both (bool a, bool b)
{
    return a && b;
}

// The mask operations by the instructions themselves: written as vector
// operators, the compiler took some lane by lane through general registers,
// in the way of each iteration's stopping test.
[[gnu::always_inline]] inline PairMask both (PairMask a, PairMask b)
{
#if defined(__SSE2__)
    return (PairMask) _mm_and_si128 ((__m128i) a, (__m128i) b);
#else
    return a & b;
#endif
}

[[gnu::always_inline]] inline bool either (bool a, bool b)
{
    return a || b;
}

[[gnu::always_inline]] inline PairMask either (PairMask a, PairMask b)
{
#if defined(__SSE2__)
    return (PairMask) _mm_or_si128 ((__m128i) a, (__m128i) b);
#else
    return a | b;
#endif
}

[[gnu::always_inline]] inline bool inverse (bool m)
{
    return ! m;
}

[[gnu::always_inline]] inline PairMask inverse (PairMask m)
{
#if defined(__SSE2__)
    return (PairMask) _mm_xor_si128 ((__m128i) m, _mm_set1_epi32 (-1));
#else
    return ~m;
#endif
}

[[gnu::always_inline]] inline bool any (bool m)
{
    return m;
}

[[gnu::always_inline]] inline bool any (PairMask m)
{
    return dsp::laneBits (m) != 0;
}

// One more iteration for each active lane.
[[gnu::always_inline]] inline void count (std::array<int, 2>& iterations, bool active)
{
    iterations[0] += active ? 1 : 0;
}

[[gnu::always_inline]] inline void count (std::array<int, 2>& iterations, PairMask active)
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
[[gnu::always_inline]] inline Value nearLaw (Value base)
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
[[gnu::always_inline]] inline Pair biasLaw (Pair base, PairMask active)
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

// The node solve's values for one channel or two: nodes 1 and 2 side by
// side (a pair for one channel; for two a quad, left 1, right 1, left 2,
// right 2), node 3 apart (a double, or the left and right pair), and the
// channels' lanes (a bool, or a pair mask).
struct OneChannel
{
    using Nodes = Pair;
    using Node = double;
    using Lanes = bool;
};

struct TwoChannels
{
    using Nodes = Quad;
    using Node = Pair;
    using Lanes = PairMask;
};

// Node 1's and node 2's values.
[[gnu::always_inline]] inline double first (Pair n)
{
    return n[0];
}

[[gnu::always_inline]] inline double second (Pair n)
{
    return n[1];
}

[[gnu::always_inline]] inline Pair first (const Quad& n)
{
    return __builtin_shufflevector (n, n, 0, 1);
}

[[gnu::always_inline]] inline Pair second (const Quad& n)
{
    return __builtin_shufflevector (n, n, 2, 3);
}

[[gnu::always_inline]] inline PairMask first (const QuadMask& n)
{
    return __builtin_shufflevector (n, n, 0, 1);
}

[[gnu::always_inline]] inline PairMask second (const QuadMask& n)
{
    return __builtin_shufflevector (n, n, 2, 3);
}

// Node 3's value, or a channel's lane, at both nodes.
[[gnu::always_inline]] inline Pair spread (double v)
{
    return Pair { v, v };
}

[[gnu::always_inline]] inline Quad spread (Pair v)
{
    return __builtin_shufflevector (v, v, 0, 1, 0, 1);
}

[[gnu::always_inline]] inline PairMask spread (bool m)
{
    return m ? PairMask { -1, -1 } : PairMask {};
}

[[gnu::always_inline]] inline QuadMask spread (PairMask m)
{
    return __builtin_shufflevector (m, m, 0, 1, 0, 1);
}

// Node 2's values where node 1's were, and node 1's where node 2's were.
[[gnu::always_inline]] inline Pair crossed (Pair n)
{
    return __builtin_shufflevector (n, n, 1, 0);
}

[[gnu::always_inline]] inline Quad crossed (const Quad& n)
{
    return __builtin_shufflevector (n, n, 2, 3, 0, 1);
}

// Per channel: whether a mask holds at both nodes, or at either.
[[gnu::always_inline]] inline bool atBothNodes (PairMask m)
{
    return dsp::laneBits (m) == 3;
}

[[gnu::always_inline]] inline PairMask atBothNodes (const QuadMask& m)
{
    return both (first (m), second (m));
}

[[gnu::always_inline]] inline bool atEitherNode (PairMask m)
{
    return dsp::laneBits (m) != 0;
}

[[gnu::always_inline]] inline PairMask atEitherNode (const QuadMask& m)
{
    return either (first (m), second (m));
}

// The junctions E = X (40 V), F = X (-40 V) at nodes 1 and 2, and G at the
// differences V1 - V3 and V2 - V3.
template <class Nodes, class Node>
[[gnu::always_inline]] inline void junctionsAt (const Nodes& v12, const Node& v3, Nodes& e, Nodes& f, Nodes& g)
{
    const Nodes h = v12 * (40.0 / 4096.0);
    e = VcaDetector::raised4096 (1.0 + h);
    f = VcaDetector::raised4096 (1.0 - h);
    g = VcaDetector::junctionOfVolts (v12 - spread (v3));
}

// Newton on the nodes from v (the previous solution p) for the table steps
// dab (node 1's, then node 2's), with e, f and g the junctions at v; a
// channel stops when its step meets the tolerance or at a non-finite
// iterate. Leaves v and the junctions at the last iterate, so the next
// solve's first iteration need not wait for the squarings. Returns the
// channels that met a non-finite iterate: their values are left undefined,
// and the caller keeps the previous solution for them. Each lane's
// operations are a channel's alone, so two channels give each the bits that
// it gives alone.
template <class Layout>
[[gnu::always_inline]] inline typename Layout::Lanes
    solveNodeLanes (typename Layout::Nodes& v12, typename Layout::Node& v3, typename Layout::Nodes& e,
                    typename Layout::Nodes& f, typename Layout::Nodes& gj, const typename Layout::Nodes& p12,
                    typename Layout::Node p3, const typename Layout::Nodes& dab, double k1, double k2, double g,
                    typename Layout::Lanes active, std::array<int, 2>& iterations)
{
    using Nodes = typename Layout::Nodes;
    using Node = typename Layout::Node;
    using Lanes = typename Layout::Lanes;
    constexpr double leak = 1e-6, isE = 1.806666667e-16, isF = 2.52e-9, isG = 4.554621849e-15, isQ = 5.42e-14;
    constexpr double s = 40.0, tolerance = VcaDetector::tolerance;
    static_assert (s == 40.0, "the junctions' law");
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
    Lanes failed {};
    for (int k = 0; k < VcaDetector::maxIterations && any (active); ++k)
    {
        count (iterations, active);
        // The residuals' parts without junctions.
        const Nodes a12 = ((v12 - p12) - dab) + (k1Leak * v12 + rest1);
        const Node a3 = (p3 - v3) + (k2Release * (9.0 - v3) + rest3);
        const Nodes r12 = (a12 + k1G * gj) + (k1E * e - k1F * f);
        const Node gSum = first (gj) + second (gj);
        const Node r3 = (a3 - k2Q * (first (e) + second (e))) + k2GQ * gSum;
        // The Jacobian has zeros at (1, 2) and (2, 1): V1 and V2 meet only
        // through V3, so the system eliminates exactly into V3 first. Its
        // diagonal j11, j22, then j13, j23 and j31, j32.
        const Nodes jd = (j0 + jE * e) + (jF * f + jG * gj);
        const Nodes j3 = -jG * gj;
        const Nodes jr = jGQ * gj - jQ * e;
        const Node j33 = j33Rest - jGQ * gSum;
        // Rows 1 and 2 scaled by the other diagonal, so the division for V3
        // need not wait for the reciprocals; where the products leave the
        // range of doubles, the reciprocals first.
        const Nodes id = 1.0 / jd;
        const Node p = first (jd) * second (jd);
        const Nodes sc = jr * crossed (jd), sr = sc * r12, sj = sc * j3;
        const Node num = r3 * p - (first (sr) + second (sr)), den = j33 * p - (first (sj) + second (sj));
        Node d3 = num / den;
        const Lanes scaled = both (finite (num), finite (den));
        if (any (inverse (scaled)))
        {
            const Nodes t = jr * id, tr = t * r12, tj = t * j3;
            d3 = select (scaled, d3, (r3 - first (tr) - second (tr)) / (j33 - first (tj) - second (tj)));
        }
        // V1 - (r1 - j13 d3) / j11 with all but the last product and sum
        // done while the division runs.
        const Nodes n12 = (v12 - r12 * id) + (j3 * id) * spread (d3);
        const Node n3 = v3 - d3;
        const Nodes d12 = v12 - n12;
        // Selected by the lanes active at the start, so the next iterate does
        // not wait for the finiteness test: a lane failing here is discarded
        // by the caller, whatever it holds.
        v12 = select (spread (active), n12, v12);
        v3 = select (active, n3, v3);
        const Lanes ok = both (atBothNodes (finite (n12)), finite (n3));
        failed = either (failed, both (active, inverse (ok)));
        active = both (both (active, ok),
                       either (atEitherNode (magnitude (d12) > tolerance), magnitude (d3) > tolerance));
        // The next iteration's junctions; after the last, the next solve's
        // first, and off the path to the bias-current solve.
        junctionsAt (v12, v3, e, f, gj);
    }
    return failed;
}

// Newton on the bias current i through the sustain resistance r, as above
// (a failing lane's value is left undefined too).
template <class Value, class Mask>
[[gnu::always_inline]] inline Mask solveCurrentLanes (Value& i, Value v3, double r, Mask active, std::array<int, 2>& iterations)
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

dsp::wideVectors::Choice wideChoice;

using Channel = VcaDetector::Channel;

// A channel's junctions, each node 1's then node 2's.
void keep (Channel& c, dsp::Pair e, dsp::Pair f, dsp::Pair g)
{
    c.e1 = e[0];
    c.e2 = e[1];
    c.f1 = f[0];
    c.f2 = f[1];
    c.g1 = g[0];
    c.g2 = g[1];
}

// One channel's node solve from its kept junctions; a non-finite iterate
// keeps the solution and its junctions.
int solveOneChannel (Channel& c, double a, double b, double k1, double k2, double g)
{
    using dsp::Pair;
    std::array<int, 2> iterations { 0, 0 };
    const Pair p12 { c.v1, c.v2 };
    Pair v12 = p12, e { c.e1, c.e2 }, f { c.f1, c.f2 }, gj { c.g1, c.g2 };
    double v3 = c.v3;
    if (! detectorLanes::solveNodeLanes<detectorLanes::OneChannel> (v12, v3, e, f, gj, p12, c.v3,
                                                                    Pair { a - c.a, b - c.b }, k1, k2, g, true,
                                                                    iterations))
    {
        c.v1 = v12[0];
        c.v2 = v12[1];
        c.v3 = v3;
        keep (c, e, f, gj);
    }
    return iterations[0];
}

// Both channels' node solves side by side in four lanes (AVX).
[[gnu::target ("avx")]] std::array<int, 2> solveNodesWide (Channel& left, Channel& right, dsp::Pair a, dsp::Pair b,
                                                           double k1, double k2, double g)
{
    using dsp::Pair;
    using dsp::wideVectors::Quad;
    std::array<int, 2> iterations { 0, 0 };
    // Built here, not by a call: a vector of four crosses no call from code
    // built for AVX to code built without.
    const Pair p3 { left.v3, right.v3 };
    const Pair da = a - Pair { left.a, right.a }, db = b - Pair { left.b, right.b };
    const Quad p12 { left.v1, right.v1, left.v2, right.v2 }, dab { da[0], da[1], db[0], db[1] };
    Quad v12 = p12, e { left.e1, right.e1, left.e2, right.e2 }, f { left.f1, right.f1, left.f2, right.f2 },
         gj { left.g1, right.g1, left.g2, right.g2 };
    Pair v3 = p3;
    const dsp::PairMask failed = detectorLanes::solveNodeLanes<detectorLanes::TwoChannels> (
        v12, v3, e, f, gj, p12, p3, dab, k1, k2, g, dsp::PairMask { -1, -1 }, iterations);
    std::array<Channel*, 2> channels { &left, &right };
    for (int lane = 0; lane < 2; ++lane)
    {
        if (failed[lane] == 0)
        {
            Channel& c = *channels[(size_t) lane];
            c.v1 = v12[lane];
            c.v2 = v12[lane + 2];
            c.v3 = v3[lane];
            keep (c, Pair { e[lane], e[lane + 2] }, Pair { f[lane], f[lane + 2] }, Pair { gj[lane], gj[lane + 2] });
        }
    }
    return iterations;
}

std::array<int, 2> solveTwoChannels (Channel& left, Channel& right, dsp::Pair a, dsp::Pair b, double k1, double k2,
                                     double g)
{
    if (wideChoice.wide())
        return solveNodesWide (left, right, a, b, k1, k2, g);
    return { solveOneChannel (left, a[0], b[0], k1, k2, g), solveOneChannel (right, a[1], b[1], k1, k2, g) };
}

[[gnu::target ("avx")]] std::array<int, 2> solveCurrentWide (Channel& left, Channel& right, double r)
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
} // namespace

VcaDetector::VcaDetector (const TransistorCurveReader& inverting, const TransistorCurveReader& follower)
    : tableB (&inverting), tableC (&follower)
{
    for (Channel& c : channels)
        keepJunctions (c);
    saved = channels;
}

void VcaDetector::keepJunctions (Channel& c)
{
    dsp::Pair e, f, g;
    detectorLanes::junctionsAt (dsp::Pair { c.v1, c.v2 }, c.v3, e, f, g);
    keep (c, e, f, g);
}

int VcaDetector::solveNodes (Channel& c, double a, double b, double k1, double k2, double g)
{
    keepJunctions (c);
    return solveOneChannel (c, a, b, k1, k2, g);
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
    keepJunctions (left);
    keepJunctions (right);
    return solveTwoChannels (left, right, a, b, k1, k2, g);
}

std::array<int, 2> VcaDetector::solveCurrent (Channel& left, Channel& right, double r)
{
    if (wideChoice.wide())
        return solveCurrentWide (left, right, r);
    return { solveCurrent (left, r), solveCurrent (right, r) };
}

void VcaDetector::allowWideVectors (bool allowed)
{
    wideChoice.allow (allowed);
}

void VcaDetector::step (Channel& c, double& v) const
{
    const double x = v + bias;
    const double a = tableB->valueAt (x), b = tableC->valueAt (x);
    solveOneChannel (c, a, b, k1, k2, releaseConductance);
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
    solveTwoChannels (l, r, a, b, k1, k2, releaseConductance);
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
