// The Blues Yowlen Overdrive's three circuits against a nodal solve of the
// printed networks (the trapezoidal companions are the bilinear transform,
// exactly), the tone form against its closed form, the component values the
// knobs reach, and the chain's order, factors and type hand-over.
#include "modules/pedals/overdrive/blues_yowlen/BluesYowlenStages.h"
#include "support/AudioTaperOracle.h"
#include "support/dsp/NodalSolve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

// This directory's tests compile as one unit: names of its own.
namespace blues_yowlen_stages_test {

namespace
{
using Complex = std::complex<double>;
constexpr double pi = 3.14159265358979323846;

// A linear one-sample step as a state-space system, taken apart by probing:
// y = C h + D x, h' = A h + B x; its response at z is C (zI - A)^-1 B + D.
template <class Step>
Complex responseOf (Step step, int states, Complex z)
{
    const auto n = (size_t) states;
    std::vector<double> h (n), a (n * n), b (n), c (n);
    std::fill (h.begin(), h.end(), 0.0);
    const double d = step (h.data(), 1.0);
    for (size_t i = 0; i < n; ++i)
        b[i] = h[i];
    for (size_t k = 0; k < n; ++k)
    {
        std::fill (h.begin(), h.end(), 0.0);
        h[k] = 1.0;
        c[k] = step (h.data(), 0.0);
        for (size_t i = 0; i < n; ++i)
            a[i * n + k] = h[i];
    }
    // (zI - A) u = B by elimination with pivoting.
    std::vector<Complex> m (n * (n + 1));
    for (size_t i = 0; i < n; ++i)
    {
        for (size_t k = 0; k < n; ++k)
            m[i * (n + 1) + k] = (i == k ? z : Complex (0.0)) - a[i * n + k];
        m[i * (n + 1) + n] = b[i];
    }
    for (size_t col = 0; col < n; ++col)
    {
        size_t pivot = col;
        for (size_t r = col + 1; r < n; ++r)
            if (std::abs (m[r * (n + 1) + col]) > std::abs (m[pivot * (n + 1) + col]))
                pivot = r;
        for (size_t k = 0; k <= n; ++k)
            std::swap (m[col * (n + 1) + k], m[pivot * (n + 1) + k]);
        for (size_t r = 0; r < n; ++r)
            if (r != col)
            {
                const Complex f = m[r * (n + 1) + col] / m[col * (n + 1) + col];
                for (size_t k = col; k <= n; ++k)
                    m[r * (n + 1) + k] -= f * m[col * (n + 1) + k];
            }
    }
    Complex y = d;
    for (size_t i = 0; i < n; ++i)
        y += c[i] * m[i * (n + 1) + n] / m[i * (n + 1) + i];
    return y;
}

// The point on the unit circle at hz and the analogue frequency the bilinear
// relation puts there.
struct Frequency
{
    Complex z, s;
};
Frequency at (double hz, double fs)
{
    const Complex z = std::polar (1.0, 2.0 * pi * hz / fs);
    return { z, 2.0 * fs * (z - 1.0) / (z + 1.0) };
}

void expectRelative (Complex got, Complex expected, double tolerance)
{
    EXPECT_LE (std::abs (got - expected), tolerance * std::abs (expected)) << got << " against " << expected;
}

// The printed input stage: C1 into A, 1 MOhm to ground, the op-amp's
// inverting node N held at A, Rg beside C4 from O to N, Ra to B, C2 from B to
// C, Rb to C, C3 from C to ground.
Complex inputNetwork (const BYLInputGainStage::Components& p, Complex s)
{
    enum { a, n, b, c, o };
    nodal::Network net (5);
    net.capacitor (nodal::input, a, p.c1);
    net.resistor (a, nodal::ground, 1.0e6);
    net.opAmp (a, n, o);
    net.resistor (o, n, p.rg);
    net.capacitor (o, n, p.c4);
    net.resistor (n, b, p.ra);
    net.capacitor (b, c, p.c2);
    net.resistor (n, c, p.rb);
    net.capacitor (c, nodal::ground, p.c2);
    return net.solve (s)[o];
}

// The printed tone and level network, each part buffered by a follower. A
// tone leg of almost nothing (Tone 0) is a wire: as 1e-11 Ohm it would cost
// the solve 15 digits.
Complex toneNetwork (const BYLToneLevelStage::Components& p, float tone, float level, Complex s)
{
    enum { pNode, q, f1, r, sNode, f2, w, f3, out };
    nodal::Network net (9);
    const auto legs = BYLToneLevelStage::toneLegs (p.rt, tone);
    net.resistor (nodal::input, pNode, legs[0]);
    if (legs[1] > 1.0e-3)
    {
        net.resistor (pNode, q, legs[1]);
        net.capacitor (q, nodal::ground, p.c);
    }
    else
    {
        net.capacitor (pNode, nodal::ground, p.c);
        net.resistor (q, nodal::ground, 1.0);
    }
    net.opAmp (pNode, f1, f1);
    net.resistor (f1, r, p.rx);
    net.resistor (r, sNode, p.ry);
    net.capacitor (sNode, nodal::ground, p.c);
    net.opAmp (r, f2, f2);
    const double h = TaperOracle::audioDouble ((double) level);
    net.resistor (f2, w, 100000.0 * (1.0 - h));
    net.resistor (w, nodal::ground, 100000.0 * h);
    net.opAmp (w, f3, f3);
    if (p.cout > 0.0)
    {
        net.capacitor (f3, out, p.cout);
        net.resistor (out, nodal::ground, 1.0e6);
    }
    else
        net.resistor (f3, out, 1.0);
    return net.solve (s)[p.cout > 0.0 ? out : f3];
}

const double rates[] { 44100.0, 96000.0, 352800.0 };
const double probes[] { 40.0, 700.0, 5000.0, 15000.0 };
const float knobs[] { 0.0f, 0.35f, 1.0f };
} // namespace

TEST (BluesYowlenStages, TheInputStageIsItsNetworkThroughTheBilinearRelation)
{
    for (int type = 0; type <= 9; ++type)
        for (double fs : rates)
            for (float gain : knobs)
            {
                SCOPED_TRACE ("type " + std::to_string (type) + " at " + std::to_string (fs) + " gain " + std::to_string (gain));
                const auto c = BYLInputGainStage::design (type, gain, fs);
                const auto step = [&c] (double* h, double x) {
                    BYLInputGainStage::History s { h[0], h[1], h[2], h[3] };
                    const double y = BYLInputGainStage::step (c, s, x);
                    h[0] = s.j1, h[1] = s.j2, h[2] = s.j3, h[3] = s.j4;
                    return y;
                };
                for (double hz : probes)
                {
                    const auto f = at (hz, fs);
                    expectRelative (responseOf (step, 4, f.z), inputNetwork (BYLInputGainStage::components (type, gain), f.s), 1e-9);
                }
            }
}

TEST (BluesYowlenStages, TheClippersCouplingIsItsNetworkAndTheCurveSeesTheDriveScaleOfIt)
{
    for (int type = 0; type <= 9; ++type)
        for (double fs : rates)
            for (float gain : knobs)
            {
                SCOPED_TRACE ("type " + std::to_string (type) + " at " + std::to_string (fs) + " gain " + std::to_string (gain));
                const auto c = BYLSoftClipper::design (type, gain, fs);
                EXPECT_EQ (c.drive, (double) BYLSoftClipper::driveScale (gain));
                const auto step = [&c] (double* h, double x) { return BYLSoftClipper::couple (c, h[0], x); };
                for (double hz : probes)
                {
                    const auto f = at (hz, fs);
                    nodal::Network net (1);
                    net.capacitor (nodal::input, 0, BYLSoftClipper::couplingFarads);
                    net.resistor (0, nodal::ground, 10000.0 + BYLSoftClipper::gainResistance (type, gain));
                    expectRelative (responseOf (step, 1, f.z), net.solve (f.s)[0], 1e-9);
                }
            }

    // On an identity curve the stage gives the drive scale times its coupled voltage.
    const float identity[] { -1024.0f, 0.0f, 1024.0f };
    BYLSoftClipper clipper;
    clipper.setTableMin (identity, 3, -1024.0f, 1024.0f);
    clipper.setSampleRate (96000.0f);
    clipper.setType (4);
    clipper.setGainPot (0.3f);
    clipper.calc();
    const auto c = BYLSoftClipper::design (4, 0.3f, 96000.0);
    double j = 0.0;
    for (int i = 0; i < 200; ++i)
    {
        double x = std::sin (0.05 * i) + (i == 3 ? 1.0 : 0.0);
        const double expected = c.drive * BYLSoftClipper::couple (c, j, x);
        clipper.process (x);
        ASSERT_NEAR (x, expected, 1e-12 * (1.0 + std::abs (expected))) << i;
    }
}

TEST (BluesYowlenStages, TheToneAndLevelStageIsItsNetworkThroughTheBilinearRelation)
{
    for (int type = 0; type <= 9; ++type)
        for (double fs : rates)
            for (float tone : knobs)
                for (float level : { 0.2f, 0.5f, 0.9f })
                {
                    SCOPED_TRACE ("type " + std::to_string (type) + " at " + std::to_string (fs) + " tone "
                                  + std::to_string (tone) + " level " + std::to_string (level));
                    const auto c = BYLToneLevelStage::design (type, tone, level, fs);
                    const auto step = [&c] (double* h, double x) {
                        BYLToneLevelStage::History s { h[0], h[1], h[2] };
                        const double y = BYLToneLevelStage::step (c, s, x);
                        h[0] = s.ja, h[1] = s.jb, h[2] = s.jout;
                        return y;
                    };
                    for (double hz : probes)
                    {
                        const auto f = at (hz, fs);
                        expectRelative (responseOf (step, 3, f.z),
                                        toneNetwork (BYLToneLevelStage::components (type), tone, level, f.s), 1e-9);
                    }
                }
}

// Where the printed closed form is well conditioned the stage's form is the
// same number; at Tone 0 it is the plain RC low-pass of the whole track and
// 1 kOhm into the capacitor.
TEST (BluesYowlenStages, TheToneFormIsTheClosedFormAndAtToneZeroThePlainLowPass)
{
    for (double rt : { 25000.0, 20000.0 })
        for (double fs : rates)
            for (double farads : { 10.0e-9, 22.0e-9 })
            {
                const double ga = 2.0 * fs * farads;
                for (float tone : { 0.1f, 0.3f, 0.5f, 0.75f, 1.0f })
                {
                    const auto legs = BYLToneLevelStage::toneLegs (rt, tone);
                    const double g1 = 1.0 / legs[0], g2 = 1.0 / legs[1];
                    const auto s = BYLToneLevelStage::section (g1, g2, ga);
                    for (auto [x, j] : { std::pair { 1.0, 0.0 }, std::pair { 0.0, 1.0e-4 }, std::pair { -0.7, 3.0e-5 } })
                    {
                        double history = j;
                        const double vP = BYLToneLevelStage::sectionStep (s, history, x);
                        const double printed = (g1 * x / (g1 + g2) + g2 * j / ((g1 + g2) * (ga + g2)))
                                               / (1.0 - g2 * g2 / ((g1 + g2) * (ga + g2)));
                        EXPECT_NEAR (vP, printed, 1e-12 * std::abs (printed)) << rt << " " << fs << " " << tone;
                    }
                }

                const auto legs = BYLToneLevelStage::toneLegs (rt, 0.0f);
                const auto s = BYLToneLevelStage::section (1.0 / legs[0], 1.0 / legs[1], ga);
                const auto step = [&s] (double* h, double x) { return BYLToneLevelStage::sectionStep (s, h[0], x); };
                for (double hz : probes)
                {
                    const auto f = at (hz, fs);
                    expectRelative (responseOf (step, 1, f.z), 1.0 / (1.0 + f.s * (rt + 1000.0) * farads), 1e-9);
                }
            }
}

// The values the knobs reach, and the rows the types fall back on.
TEST (BluesYowlenStages, ComponentValuesAtTheKnobsEnds)
{
    EXPECT_EQ (BYLSoftClipper::driveScale (0.0f), 0.1f);
    EXPECT_NEAR (BYLSoftClipper::driveScale (1.0f), 1.0f, 1e-6f);
    EXPECT_EQ (BYLInputGainStage::components (4, 0.0f).rg, 133000.0);
    EXPECT_EQ (BYLInputGainStage::components (4, 1.0f).rg, 283000.0);
    EXPECT_EQ (BYLInputGainStage::components (8, 1.0f).rg, 100000.0);
    EXPECT_NEAR (BYLToneLevelStage::levelShare (0.0f), 1e-25, 1e-30) << "a silent wet path";
    EXPECT_NEAR (BYLToneLevelStage::levelShare (1.0f), 1.0, 1e-15);
    EXPECT_EQ (BYLToneLevelStage::toneLegs (25000.0, 1.0f), (std::array { 1000.0, 25000.0 }));
    EXPECT_EQ (BYLToneLevelStage::toneLegs (20000.0, 0.0f)[0], 21000.0);
    EXPECT_NEAR (BYLSoftClipper::gainResistance (1, 0.0f), 33333.33, 1e-6);
    EXPECT_EQ (BYLSoftClipper::gainResistance (4, 0.0f), 150000.0);
    EXPECT_EQ (BYLSoftClipper::gainResistance (0, 0.25f), 75000.0);

    const auto same = [] (const auto& a, const auto& b) { return std::memcmp (&a, &b, sizeof a) == 0; };
    for (int fallsBack : { 5, -1, 10 })
        EXPECT_TRUE (same (BYLInputGainStage::components (fallsBack, 0.4f), BYLInputGainStage::components (0, 0.4f))) << fallsBack;
    for (int fallsBack : { 6, -1, 10 })
        EXPECT_TRUE (same (BYLToneLevelStage::components (fallsBack), BYLToneLevelStage::components (0))) << fallsBack;
    EXPECT_FALSE (BYLToneLevelStage::design (5, 0.5f, 0.5f, 48000.0).coupled) << "type 5 couples directly";
    for (int type : { 0, 1, 2, 3, 4, 6, 7, 8, 9 })
        EXPECT_TRUE (BYLToneLevelStage::design (type, 0.5f, 0.5f, 48000.0).coupled) << type;
}

namespace
{
// Linear stand-in curves: the op-amps halve, the clipping element passes.
const float halving[] { -512.0f, 0.0f, 512.0f };
const float passing[] { -1024.0f, 0.0f, 1024.0f };

void useTestCurves (BluesYowlenAllStages& s)
{
    s.setSoftClipperTableMin (passing, 3, -1024.0f, 1024.0f);
    s.setOpampLimiter1Table (halving, 3, -1024.0f, 1024.0f);
    s.setOpampLimiter2Table (halving, 3, -1024.0f, 1024.0f);
}

void prepare (BluesYowlenAllStages& s, float fs, int type, float gain, float tone, float level)
{
    useTestCurves (s);
    s.setSampleRate (fs);
    s.setType (type);
    s.setGain (gain);
    s.setTone (tone);
    s.setLevel (level);
    s.rebuildAt (0);
}

std::vector<float> testSignal (int n)
{
    std::vector<float> x ((size_t) n);
    for (int i = 0; i < n; ++i)
        x[(size_t) i] = (float) (0.3 * std::sin (0.021 * i) + 0.2 * std::sin (0.37 * i));
    return x;
}
} // namespace

// Each type: the stages in their order between x 4.5 and / 4.5, both op-amp
// curves but for type 2, the type's factor and 3.04; mono as the left of
// stereo, type 5 included.
TEST (BluesYowlenStages, TheChainsOrderCurvesAndFactorsByType)
{
    const double factors[] { 1.0, 0.8, 2.0, 0.9, 0.6, 1.2, 1.0, 0.5, 0.8, 0.8 };
    for (int type = 0; type <= 9; ++type)
    {
        SCOPED_TRACE (type);
        BluesYowlenAllStages chain;
        prepare (chain, 48000.0f, type, 0.6f, 0.4f, 0.7f);
        auto mono = testSignal (400);
        const auto input = mono;
        chain.process (mono.data(), (int) mono.size());

        BYLInputGainStage in;
        BYLSoftClipper clip;
        BYLToneLevelStage tone;
        NL1TableReader5th opAmp;
        clip.setTableMin (passing, 3, -1024.0f, 1024.0f);
        opAmp.setTable (halving, 3, -1024.0f, 1024.0f);
        for (DspBase* stage : std::initializer_list<DspBase*> { &in, &clip, &tone })
            stage->setSampleRate (48000.0f);
        in.setType (type), clip.setType (type), tone.setType (type);
        in.setGainPot (0.6f), clip.setGainPot (0.6f), tone.setTonePot (0.4f), tone.setLevelPot (0.7f);
        in.calc(), clip.calc(), tone.calc();
        for (size_t i = 0; i < input.size(); ++i)
        {
            double v = (double) input[i];
            in.process (v);
            v *= 4.5;
            if (type != 2)
                opAmp.process (v);
            clip.process (v);
            if (type != 2)
                opAmp.process (v);
            v /= 4.5;
            tone.process (v);
            v = v * factors[type] * 3.04;
            ASSERT_EQ (mono[i], (float) v) << i;
        }

        BluesYowlenAllStages pair;
        prepare (pair, 48000.0f, type, 0.6f, 0.4f, 0.7f);
        auto left = input, right = input;
        pair.process (left.data(), right.data(), (int) left.size());
        EXPECT_EQ (left, mono);
        EXPECT_EQ (right, mono);
    }
}

// A type change designed on the message thread reaches the playing chain at
// its next block start, whole: until then the old circuit's histories play
// on; there the input and tone stages start from zero, the clipping stage
// keeps its own, and the new type's choices apply.
TEST (BluesYowlenStages, ATypeChangeTakesEffectAndClearsAtTheNextBlockStart)
{
    BluesYowlenAllStages chain;
    prepare (chain, 48000.0f, 0, 0.8f, 0.5f, 0.5f);
    auto x = testSignal (256);
    chain.process (x.data(), (int) x.size());
    const auto playing = chain.input.getHistory (0);
    ASSERT_NE (playing.j1, 0.0);
    ASSERT_NE (chain.tone.getHistory (0).ja, 0.0);

    chain.setType (2);
    chain.calcType();
    EXPECT_EQ (chain.input.getHistory (0).j1, playing.j1) << "nothing cleared from the message thread";
    EXPECT_EQ (chain.getLiveType(), 0);

    chain.fillCoeffs();
    EXPECT_EQ (chain.getLiveType(), 2);
    for (int channel : { 0, 1 })
    {
        const auto in = chain.input.getHistory (channel);
        const auto tone = chain.tone.getHistory (channel);
        EXPECT_EQ (in.j1, 0.0);
        EXPECT_EQ (in.j2, 0.0);
        EXPECT_EQ (in.j3, 0.0);
        EXPECT_EQ (in.j4, 0.0);
        EXPECT_EQ (tone.ja, 0.0);
        EXPECT_EQ (tone.jb, 0.0);
        EXPECT_EQ (tone.jout, 0.0);
    }

    // A Gain change alone clears nothing.
    chain.process (x.data(), (int) x.size());
    const auto before = chain.input.getHistory (0);
    chain.setGain (0.2f);
    chain.calcGain();
    chain.fillCoeffs();
    EXPECT_EQ (chain.input.getHistory (0).j2, before.j2);

    // The same type again clears nothing either.
    chain.setType (2);
    chain.calcType();
    chain.fillCoeffs();
    EXPECT_EQ (chain.input.getHistory (0).j2, before.j2);
}

} // namespace blues_yowlen_stages_test
