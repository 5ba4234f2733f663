#include "dsp/core/StereoPair.h"
#include "dsp/filters/DifferenceForm.h"
#include "dsp/filters/SZFilters.h"
#include "dsp/nonlinear/TransformerSS.h"
#include "dsp/nonlinear/TubePP1SagBias.h"
#include "dsp/oversampling/OversamplingBase2.h"
#include "dsp/tables/CurveLookup.h"
#include "dsp/tables/CurveTableFiles.h"
#include "dsp/tables/Tube2TableReaderPCA.h"

#include "support/dsp/FilterFamilies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <random>
#include <vector>

// Stereo paths run both channels in the two lanes of one register: each lane
// must give, to the bit, what the one-channel form gives for that channel.
namespace
{
bool sameBits (double a, double b)
{
    return std::memcmp (&a, &b, sizeof (double)) == 0;
}

std::vector<double> noise (int n, unsigned seed, double amplitude)
{
    auto v = filtertest::noise (n, seed);
    for (auto& x : v)
        x *= amplitude;
    return v;
}

// An analogue network of order N: real poles spread from 400 Hz up and
// random zeros, without a constant term (no DC passes).
template <int N>
void circuitNetwork (unsigned seed, double (&den)[N + 1], double (&num)[N + 1])
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<double> d (-1.0, 1.0);
    std::fill (den, den + N + 1, 0.0);
    std::fill (num, num + N + 1, 0.0);
    den[0] = 1.0;
    for (int k = 0; k < N; ++k)
    {
        const double tau = 1.0 / (2.0 * M_PI * 400.0 * std::pow (3.0, k));
        for (int i = k + 1; i > 0; --i)
            den[i] += den[i - 1] * tau;
    }
    for (int k = 1; k <= N; ++k)
        num[k] = den[k] * d (rng);
}

// The network's set at 96 kHz.
template <class Form>
typename Form::Coeffs circuitSet (unsigned seed)
{
    constexpr int N = Form::order;
    double den[N + 1], num[N + 1];
    circuitNetwork<N> (seed, den, num);
    return Form::transform (den, num, 96000.0);
}

// Each lane of a stereo run against the same form run with the other lane
// silent (and, for the direct form, against its one-channel form). The right
// lane's input stops moving after a third of the run: with a stable set it
// comes to rest while the left one plays on.
template <class Form>
void expectLanesMatch (const typename Form::Coeffs& c, double leftAmplitude, double rightAmplitude, bool stable = true)
{
    constexpr int N = Form::order;
    const auto l = noise (6000, 1, leftAmplitude);
    auto r = noise (6000, 2, rightAmplitude);
    std::fill (r.begin() + 2000, r.end(), 0.25 * rightAmplitude);
    typename Form::State pair, left, right;
    DifferenceFormState<N, double> sl, sr;
    int resting = 0;
    for (size_t i = 0; i < l.size(); ++i)
    {
        const auto p = Form::run (c, pair, dsp::Pair { l[i], r[i] });
        ASSERT_TRUE (sameBits (p[0], Form::run (c, left, dsp::Pair { l[i], 0.0 })[0])) << "order " << N << " sample " << i;
        ASSERT_TRUE (sameBits (p[1], Form::run (c, right, dsp::Pair { r[i], 0.0 })[0])) << "order " << N << " sample " << i;
        if constexpr (std::is_same_v<Form, DifferenceForm<N>>)
        {
            ASSERT_TRUE (sameBits (p[0], Form::run (c, sl, l[i]))) << "order " << N << " sample " << i;
            ASSERT_TRUE (sameBits (p[1], Form::run (c, sr, r[i]))) << "order " << N << " sample " << i;
        }
        resting += p[1] == 0.0 ? 1 : 0;
    }
    if (stable)
    {
        EXPECT_GT (resting, 0) << "order " << N << ": the quiet lane never came to rest";
    }
}

template <template <int> class Form>
void expectLanesMatchForOrders()
{
    expectLanesMatch<Form<1>> (circuitSet<Form<1>> (3), 1.0, 0.5);
    expectLanesMatch<Form<2>> (circuitSet<Form<2>> (4), 1.0, 0.5);
    expectLanesMatch<Form<3>> (circuitSet<Form<3>> (5), 1.0, 0.5);
    expectLanesMatch<Form<4>> (circuitSet<Form<4>> (6), 1.0, 0.5);
    expectLanesMatch<Form<5>> (circuitSet<Form<5>> (7), 1.0, 0.5);
    expectLanesMatch<Form<6>> (circuitSet<Form<6>> (8), 1.0, 0.5);
}
} // namespace

TEST (StereoLanes, DifferenceFormsMatchTheOneChannelForms)
{
    expectLanesMatchForOrders<DifferenceForm>();
    expectLanesMatchForOrders<TransposedDifferenceForm>();
}

// An unstable set (1 - 2.2 z^-1 + 1.1 z^-2, in powers of 1 - z^-1 and of
// z - 1) runs away in the loud lane first: that lane is cleared and restarts
// from silence while the quiet lane goes on, then runs away later.
TEST (StereoLanes, ARunawayLaneIsClearedAloneAsTheOneChannelFormDoes)
{
    expectLanesMatch<DifferenceForm<2>> ({ -0.1, -0.1, 1.0, 0.3, 0.1 }, 1.0, 1.0e-6, false);
    expectLanesMatch<TransposedDifferenceForm<2>> ({ -0.1, -0.2, 1.0, 0.3, 0.1 }, 1.0, 1.0e-6, false);
}

// A mono sample's check after a step, at the edges of its ranges: below
// restLevel the output is 0 and the recursive history is cleared, at or
// above runawayLimit (or not a number) the whole history is, and otherwise
// nothing changes. The right lane is never touched.
TEST (StereoLanes, AMonoSampleSettlesAtTheEdgesOfItsRanges)
{
    const double rest = dsp::restLevel, limit = dsp::runawayLimit, inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN(), tiny = std::numeric_limits<double>::denorm_min();
    enum Outcome { kept, resting, runaway };
    const struct
    {
        double value;
        Outcome outcome;
    } cases[] = {
        { 0.0, resting }, { -0.0, resting }, { tiny, resting }, { -tiny, resting },
        { std::nextafter (rest, 0.0), resting }, { -std::nextafter (rest, 0.0), resting },
        { rest, kept }, { -rest, kept }, { std::nextafter (rest, 1.0), kept }, { 1.0, kept }, { -0.3, kept },
        { std::nextafter (limit, 0.0), kept }, { -std::nextafter (limit, 0.0), kept },
        { limit, runaway }, { -limit, runaway }, { inf, runaway }, { -inf, runaway }, { nan, runaway }, { -nan, runaway },
    };
    for (const auto& c : cases)
    {
        DifferenceFormState<2> s;
        s.input = { dsp::Pair { 0.5, 0.25 }, dsp::Pair { -0.5, -0.25 } };
        s.recursive = { dsp::Pair { 0.75, 0.125 }, dsp::Pair { -0.75, -0.125 } };
        const auto out = dsp::settle<1> (s, dsp::Pair { c.value, 0.625 });
        const double left = c.outcome == kept ? c.value : 0.0;
        const bool inputKept = c.outcome != runaway, recursiveKept = c.outcome == kept;
        EXPECT_TRUE (sameBits (out[0], left)) << c.value << ": " << out[0];
        EXPECT_TRUE (sameBits (s.input[0][0], inputKept ? 0.5 : 0.0) && sameBits (s.input[1][0], inputKept ? -0.5 : 0.0))
            << c.value;
        EXPECT_TRUE (sameBits (s.recursive[0][0], recursiveKept ? 0.75 : 0.0)
                     && sameBits (s.recursive[1][0], recursiveKept ? -0.75 : 0.0))
            << c.value;
        EXPECT_TRUE (out[1] == 0.625 && s.input[0][1] == 0.25 && s.input[1][1] == -0.25 && s.recursive[0][1] == 0.125
                     && s.recursive[1][1] == -0.125)
            << c.value << ": the right lane moved";
    }
}

namespace
{
// A filter of order N fed stereo and mono pieces in turn, against its form
// run on a state of its own: a mono sample as the left lane of a pair whose
// right input is 0 (run<1>). Each output must match to the bit, the right
// channel too when stereo resumes after a mono piece.
struct Piece
{
    bool stereo;
    int length;
    double rightAmplitude; // 0: the right input falls silent
};

template <class Filter>
void expectPiecesMatchTheForm (const std::vector<Piece>& pieces, unsigned seed)
{
    constexpr int N = Filter::order;
    using Form = typename Filter::Realisation;
    double den[N + 1], num[N + 1];
    circuitNetwork<N> (seed, den, num);
    Filter filter;
    filter.setSampleRate (96000.0f);
    filter.resetBuffer();
    filter.setCoeffs (den, num);
    const auto c = Form::transform (den, num, 96000.0);
    typename Form::State reference;
    int sample = 0;
    for (const auto& piece : pieces)
    {
        const auto l = noise (piece.length, seed + (unsigned) sample, 1.0);
        const auto r = noise (piece.length, seed + (unsigned) sample + 1, piece.rightAmplitude);
        for (int i = 0; i < piece.length; ++i, ++sample)
        {
            if (piece.stereo)
            {
                double left = l[(size_t) i], right = r[(size_t) i];
                filter.process (left, right);
                const auto expected = Form::run (c, reference, dsp::Pair { l[(size_t) i], r[(size_t) i] });
                ASSERT_TRUE (sameBits (left, expected[0]) && sameBits (right, expected[1]))
                    << "order " << N << " stereo sample " << sample;
            }
            else
            {
                double mono = l[(size_t) i];
                filter.process (mono);
                const double expected = Form::run (c, reference, dsp::Pair { l[(size_t) i], 0.0 })[0];
                ASSERT_TRUE (sameBits (mono, expected)) << "order " << N << " mono sample " << sample;
            }
        }
    }
}

template <class Filter>
void expectMonoAndStereoPiecesMatch()
{
    // Mono from the start, then stereo.
    expectPiecesMatchTheForm<Filter> ({ { false, 500, 0.0 }, { true, 500, 0.7 } }, 21);
    // The right lane holds a history through the mono piece, and plays it
    // on when stereo resumes.
    expectPiecesMatchTheForm<Filter> ({ { true, 300, 0.7 }, { false, 500, 0.0 }, { true, 500, 0.7 } }, 22);
    // The right input falls silent and its lane comes to rest before the
    // mono piece.
    expectPiecesMatchTheForm<Filter> ({ { true, 300, 0.7 }, { true, 6000, 0.0 }, { false, 500, 0.0 }, { true, 300, 0.7 } },
                                      23);
}
} // namespace

TEST (StereoLanes, MonoAndStereoSamplesOfOneFilterMatchItsFormLaneByLane)
{
    expectMonoAndStereoPiecesMatch<SZBase1s>();
    expectMonoAndStereoPiecesMatch<SZBase2s>();
    expectMonoAndStereoPiecesMatch<SZBase3s>();
    expectMonoAndStereoPiecesMatch<SZBase5s>();
}

TEST (StereoLanes, OversamplingFiltersMatchTheOneChannelForm)
{
    for (int power = 1; power <= 3; ++power)
    {
        const auto c = Oversampling::coefficientsFor (power);
        Oversampling::FilterState l, r;
        Oversampling::PairFilterState pair;
        const auto inL = noise (2000, 7, 1.0), inR = noise (2000, 8, 0.25);
        for (size_t i = 0; i < inL.size(); ++i)
        {
            const bool zero = i % 3 != 0;
            const auto p = zero ? Oversampling::filterZero (c, pair)
                                : Oversampling::filter (c, pair, dsp::Pair { inL[i], inR[i] });
            const double a = zero ? Oversampling::filterZero (c, l) : Oversampling::filter (c, l, inL[i]);
            const double b = zero ? Oversampling::filterZero (c, r) : Oversampling::filter (c, r, inR[i]);
            ASSERT_TRUE (sameBits (p[0], a) && sameBits (p[1], b)) << power << " " << i;
        }
    }
}

// Positions at and past both ends, whole and fractional, NaN and infinities.
TEST (StereoLanes, TablePositionsAndLinearLookupsMatchLaneByLane)
{
    const float table[] { -0.0f, -1.5f, 2.25f, 3.0f, -4.5f, 8.0f };
    const int last = 5;
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const double positions[] { -1.0, -0.0, 0.0, 0.25, 1.0, 2.5, 4.0, 4.999, 5.0, 5.5, 1.0e300, -1.0e300, nan, inf, -inf };
    for (double u : positions)
        for (double w : positions)
        {
            const auto points = CurveLookup::axisPoints (dsp::Pair { u, w }, last);
            for (int lane = 0; lane < 2; ++lane)
            {
                const auto one = CurveLookup::axisPoint (lane == 0 ? u : w, last);
                EXPECT_EQ (one.i0, points.i0[lane]) << u << " " << w;
                EXPECT_EQ (one.i1, points.i1[lane]) << u << " " << w;
                EXPECT_TRUE (sameBits (one.a, points.a[lane])) << u << " " << w;
            }
            const auto v = CurveLookup::linear (table, last, dsp::Pair { u, w });
            EXPECT_TRUE (sameBits (v[0], CurveLookup::linear (table, last, u))) << u;
            EXPECT_TRUE (sameBits (v[1], CurveLookup::linear (table, last, w))) << w;
        }
}

namespace
{
// Runs a stereo object and two one-channel copies of it on the same inputs.
template <class Object, class Prepare>
void expectStereoMatchesTwoMonos (Prepare&& prepare, double amplitude, int n = 4000)
{
    Object stereo, left, right;
    for (auto* o : { &stereo, &left, &right })
        prepare (*o);
    const auto l = noise (n, 11, amplitude), r = noise (n, 12, amplitude * 0.3);
    for (int i = 0; i < n; ++i)
    {
        double a = l[(size_t) i], b = r[(size_t) i], x = a, y = b;
        stereo.process (a, b);
        left.process (x);
        right.process (y);
        ASSERT_TRUE (sameBits (a, x) && sameBits (b, y)) << i << ": " << a << " " << x << ", " << b << " " << y;
    }
}
} // namespace

// Loud enough to reach both ends of the flux curve, where positions are whole.
TEST (StereoLanes, TransformerMatchesTheOneChannelStep)
{
    expectStereoMatchesTwoMonos<TransformerSS> (
        [] (TransformerSS& t)
        {
            t.setSampleRate (48000.0f);
            t.setOversampling (3);
            t.setZsZp (1.0 / 45.0);
            t.calc();
        },
        40.0);
}

TEST (StereoLanes, PushPullStageAndTwoDimensionalTubeMatchTheOneChannelForms)
{
    const juce::File library (QORBIT_CURVE_LIBRARY);
    Tube1TableData power;
    Tube2TableDataPCA preamp;
    ASSERT_TRUE (power.load (library, "MBMVTPA"));
    ASSERT_TRUE (preamp.load (library, "MBMVC3PRE"));
    expectStereoMatchesTwoMonos<TubePP1SagBias> (
        [&] (TubePP1SagBias& t)
        {
            t.setTableData (power);
            t.setFixedBias (-51.0f);
            t.setSag (0.8f);
            t.setSampleRate (48000.0f);
            t.calc();
        },
        80.0);
    expectStereoMatchesTwoMonos<Tube2TableReaderPCA> (
        [&] (Tube2TableReaderPCA& t)
        {
            t.setTableData (preamp);
            t.setSampleRate (48000.0f);
            t.calc();
        },
        80.0);
}
