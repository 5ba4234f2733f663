// The Rovane XT Preamp's filter stages: the pot networks' component forms
// against their expansions in the tapers, the printed figures of the
// networks, the tone stack's passivity and stability over its knobs, and
// every digital stage against its analogue form through the exact bilinear
// relation.
#include "../PedalTestSupport.h"

#include "modules/pedals/preamp/rovane_xt/RovaneXTStages.h"
#include "support/AudioTaperOracle.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <vector>

// This directory's tests compile as one unit: names of its own.
namespace rovane_xt_stages_test {

using namespace pedal_test;
using cd = std::complex<double>;

namespace
{
float taper361 (float x)
{
    return (std::pow (361.0f, x) - 1.0f) / 360.0f;
}

// A stage's static design of order `order` at its knob.
Polynomials designed (void (*design) (float, double*, double*), float knob, int order)
{
    Polynomials p { std::vector<double> ((size_t) order + 1), std::vector<double> ((size_t) order + 1) };
    design (knob, p.den.data(), p.num.data());
    return p;
}

Polynomials toneStack (float low, float high, float level)
{
    Polynomials p { std::vector<double> (4), std::vector<double> (4) };
    RovaneXTToneStackStage::design (low, high, level, p.den.data(), p.num.data());
    return p;
}

Polynomials fixed (const auto& f)
{
    return { { std::begin (f.den), std::end (f.den) }, { std::begin (f.num), std::end (f.num) } };
}

cd jw (double hz)
{
    return { 0.0, 2.0 * M_PI * hz };
}

cd responseAt (const Polynomials& p, double hz)
{
    return evaluate (p.num, jw (hz)) / evaluate (p.den, jw (hz));
}

double dB (double x)
{
    return 20.0 * std::log10 (x);
}

// Every root of a real polynomial (ascending powers) in the open left
// half-plane, by the Hurwitz determinants; top zeros lower the order.
bool hurwitzStable (const std::vector<double>& p)
{
    std::vector<double> a (p.rbegin(), p.rend());
    while (! a.empty() && a.front() == 0.0)
        a.erase (a.begin());
    for (double c : a)
        if (! (c > 0.0))
            return false;
    if (a.size() == 4)
        return a[1] * a[2] > a[0] * a[3];
    return a.size() <= 3;
}

// Every host rate times every oversampling factor the stages run at.
const double stageRates[] { 44100.0, 88200.0, 176400.0, 352800.0, 48000.0, 384000.0, 8000.0 };

template <class Stage>
void expectBilinearAt (filtertest::Probe<Stage>& stage, const Polynomials& analogue, double fs)
{
    const int order = (int) analogue.den.size() - 1;
    expectCoefficients (installedAt (stage, fs), bilinear (analogue.den, analogue.num, fs), order);
}

void expectSame (const Polynomials& got, const Polynomials& expected)
{
    ASSERT_EQ (got.den.size(), expected.den.size());
    for (size_t k = 0; k < got.den.size(); ++k)
    {
        EXPECT_NEAR (got.den[k], expected.den[k], 1e-12 * std::max (1.0, std::abs (expected.den[k]))) << "a" << k;
        EXPECT_NEAR (got.num[k], expected.num[k], 1e-12 * std::max (1.0, std::abs (expected.num[k]))) << "b" << k;
    }
}
} // namespace

// The three pot networks in their resistances equal their expansions in the
// tapers (t81 for BoostLevel, t361 for Gain, Edge linear) over the travel.
TEST (RovaneXTStages, PotNetworksComponentFormsEqualTheirTaperForms)
{
    EXPECT_NEAR (TaperOracle::audio (0.5f), 0.1f, 1e-7f);
    for (float knob = 0.0f; knob <= 1.0f; knob += 0.0625f)
    {
        SCOPED_TRACE (knob);
        const double t = TaperOracle::audio (knob);
        expectSame (designed (rovaneXTBoostDesign, knob, 3),
                    { { 1.22e6 + 2.5e5 * t, 1114.0 + 496.0 * t - 75.0 * t * t,
                        0.2244 + 0.2715 * t - 0.1263 * t * t, 4.356e-5 * t * (1.0 - t) },
                      { 0.0, 300.0 * t, 0.1452 * t, 0.0 } });
        const double g = taper361 (knob);
        expectSame (designed (RovaneXTLevelStage::design, knob, 1), { { 8.4e5, 8400.0 * g - 1000.0 * g * g }, { 0.0, 2700.0 * g } });
        const double e = knob;
        expectSame (designed (RovaneXTEdgeStage::design, knob, 3),
                    { { 1.0, 0.0494092 - 0.032 * e, 7.693464e-5 - 5.38144e-5 * e, 8.18928e-9 * (1.0 - e) },
                      { 0.0, 0.01034, 2.2748e-5, 0.0 } });
    }
    // Outside its travel a knob is held to it.
    EXPECT_EQ (designed (rovaneXTBoostDesign, 1.5f, 3).den, designed (rovaneXTBoostDesign, 1.0f, 3).den);
    EXPECT_EQ (designed (RovaneXTEdgeStage::design, -0.5f, 3).den, designed (RovaneXTEdgeStage::design, 0.0f, 3).den);
}

// The networks' printed figures, as one table.
TEST (RovaneXTStages, AnalogueFigures)
{
    struct Case
    {
        const char* name;
        Polynomials p;
        double fromHz, toHz, lowestDb, highestDb;
    };
    const Case cases[] {
        { "Edge 1 flat above 300 Hz", designed (RovaneXTEdgeStage::design, 1.0f, 3), 300.0, 20000.0, -0.5, 0.5 },
        { "Edge 0 loses 10 to 12 dB in the midrange", designed (RovaneXTEdgeStage::design, 0.0f, 3), 200.0, 1000.0, -12.0, -10.0 },
        { "Edge 0 loses more in the treble", designed (RovaneXTEdgeStage::design, 0.0f, 3), 5000.0, 20000.0, -60.0, -12.0 },
        { "BoostLevel 1 about -8 dB above 1 kHz", designed (rovaneXTBoostDesign, 1.0f, 3), 1000.0, 20000.0, -9.0, -7.0 },
        { "post-second-tube network, lows", fixed (rovaneXTPostSecondTubeDesign), 0.01, 0.1, dB (3.3 / 5.1) - 0.01, dB (3.3 / 5.1) + 0.01 },
        { "post-second-tube network, highs", fixed (rovaneXTPostSecondTubeDesign), 15000.0, 20000.0, -0.05, 0.0 },
    };
    for (const auto& c : cases)
        for (double hz = c.fromHz; hz <= c.toHz; hz *= 1.1)
        {
            const double level = dB (std::abs (responseAt (c.p, hz)));
            EXPECT_GE (level, c.lowestDb) << c.name << " at " << hz << " Hz";
            EXPECT_LE (level, c.highestDb) << c.name << " at " << hz << " Hz";
        }
    // Edge 1: R = 0 takes the third order away.
    EXPECT_EQ (designed (RovaneXTEdgeStage::design, 1.0f, 3).den[3], 0.0);
    // Their pots at 0 silence Gain, Level and BoostLevel.
    for (const auto& p : { designed (rovaneXTBoostDesign, 0.0f, 3), designed (RovaneXTLevelStage::design, 0.0f, 1),
                           toneStack (0.5f, 0.5f, 0.0f) })
        for (double b : p.num)
            EXPECT_EQ (b, 0.0);
}

// Over an 11 x 11 x 11 grid of Low, High and Level: every pole in the left
// half-plane and the gain at most 0.225 in the audio band; Low raises the
// bass and High the treble; Level scales the whole output.
TEST (RovaneXTStages, ToneStackPassiveAndStableOverItsKnobs)
{
    std::vector<double> probes;
    for (double hz = 5.0; hz <= 20000.0; hz *= 1.15)
        probes.push_back (hz);
    double loudest = 0.0;
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 10; ++j)
            for (int k = 0; k <= 10; ++k)
            {
                const float low = 0.1f * (float) i, high = 0.1f * (float) j, level = 0.1f * (float) k;
                const auto p = toneStack (low, high, level);
                EXPECT_TRUE (hurwitzStable (p.den)) << low << " " << high << " " << level;
                for (double hz : probes)
                    loudest = std::max (loudest, std::abs (responseAt (p, hz)));
            }
    EXPECT_LE (loudest, 0.225);
    EXPECT_GT (loudest, 0.1);
    EXPECT_EQ (toneStack (0.0f, 0.5f, 1.0f).den[3], 0.0) << "Low 0: second order";
    EXPECT_GT (std::abs (responseAt (toneStack (1.0f, 0.5f, 1.0f), 60.0)), 1.5 * std::abs (responseAt (toneStack (0.2f, 0.5f, 1.0f), 60.0)));
    EXPECT_GT (std::abs (responseAt (toneStack (0.5f, 1.0f, 1.0f), 8000.0)), 1.5 * std::abs (responseAt (toneStack (0.5f, 0.0f, 1.0f), 8000.0)));
    EXPECT_EQ (toneStack (0.3f, 0.6f, 0.5f).num[0], 0.0) << "no DC";
}

// Each stage's installed set is its analogue form through the exact bilinear
// relation, at every rate the chains run at.
TEST (RovaneXTStages, EveryStageIsItsAnalogueFormAtEveryRate)
{
    for (double fs : stageRates)
    {
        SCOPED_TRACE (fs);
        filtertest::Probe<RovaneXTPostFirstTubeStage> postFirst;
        expectBilinearAt (postFirst, { { 1.0, 0.003514, 1.7028e-6 }, { 0.0, 0.0015, 7.26e-7 } }, fs);
        filtertest::Probe<RovaneXTPostSecondTubeStage> postSecond;
        expectBilinearAt (postSecond, { { 5.1e6, 498.96 }, { 3.3e6, 498.96 } }, fs);
        for (float knob : { 0.25f, 0.5f, 0.9f })
        {
            SCOPED_TRACE (knob);
            filtertest::Probe<RovaneXTGainStage> boost;
            boost.setGain (knob);
            expectBilinearAt (boost, designed (rovaneXTBoostDesign, knob, 3), fs);
            filtertest::Probe<RovaneXTLevelStage> gain;
            gain.setLevel (knob);
            expectBilinearAt (gain, designed (RovaneXTLevelStage::design, knob, 1), fs);
            filtertest::Probe<RovaneXTEdgeStage> edge;
            edge.setEdge (knob);
            expectBilinearAt (edge, designed (RovaneXTEdgeStage::design, knob, 3), fs);
        }
        for (const auto& [low, high, level] : { std::array { 0.5f, 0.5f, 0.5f }, std::array { 0.1f, 0.9f, 1.0f },
                                                std::array { 1.0f, 0.0f, 0.8f } })
        {
            SCOPED_TRACE (testing::Message() << low << " " << high << " " << level);
            filtertest::Probe<RovaneXTToneStackStage> stack;
            stack.setLow (low);
            stack.setHigh (high);
            stack.setMaster (level);
            expectBilinearAt (stack, toneStack (low, high, level), fs);
        }
    }
}

} // namespace rovane_xt_stages_test
