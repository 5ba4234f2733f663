// The Rovane TD Preamp's filter stages: the tone stacks' polynomials
// against their coefficient tables, their stability and gain over the knob
// grid, the printed figures of the fixed and drive stages, and every digital
// stage against its analogue form through the exact bilinear relation.
#include "../PedalTestSupport.h"

#include "modules/pedals/preamp/rovane_td/RovaneTDStages.h"
#include "support/AudioTaperOracle.h"

#include <gtest/gtest.h>

#include <complex>
#include <random>

// This directory's tests compile as one unit: names of its own.
namespace rovane_td_stages_test {

using namespace pedal_test;
using cd = std::complex<double>;

namespace
{
// A coefficient table: rows a0..a4 then b1/v..b4/v, columns the monomials
// 1, tL, tH, tH^2, tL tH, tL tH^2.
using Table = std::array<std::array<double, 6>, 9>;

const Table channelOneTable { {
    { 2.684e10, 2.2e10, 1.71e11, 0, 5e10, 0 },
    { 1.8528488e8, 3.41e8, 1.2636734e9, -2.8215e7, 1.87137e9, -8.25e6 },
    { 1.0389849888e5, 8.65448144e5, 7.375467396e5, -2.0392251e5, 5.54138134e6, -3.077415e5 },
    { 12.13856028, 372.292221136, 88.2804384, -88.2804384, 2.56480720012e3, -865.282737 },
    { 0, 0.0388103628, 0, 0, 0.282257184, -0.282257184 },
    { 7.130772e7, 2.20726e8, 1.65693e8, 0, 5.0165e8, 0 },
    { 1.225595448e4, 4.95109252e5, 4.3347282e4, -2.66805e4, 1.1252483e6, -8.25e4 },
    { 0, 79.147616856, 12.13856028, 0, 217.4151474, -170.61 },
    { 0, 0, 0, 0, 0.0388103628, 0 },
} };

const Table channelZeroTable { {
    { 2.2484e10, 2.2e10, 1.611e11, 0, 5e10, 0 },
    { 8.5828688e7, 3.000536e8, 6.1582334e8, -2.65815e7, 1.77831e9, -8.25e6 },
    { 2.0955327888e4, 3.36625388e5, 1.5059451396e5, -9.7232091e4, 2.298947596e6, -2.923866e5 },
    { 1.213856028, 71.0100021136, 8.82804384, -8.82804384, 502.159120012, -332.2066737 },
    { 0, 0.00388103628, 0, 0, 0.0282257184, -0.0282257184 },
    { 7.130772e6, 2.20726e8, 1.98363e7, 0, 5.0165e8, 0 },
    { 1.225595448e3, 8.42940208e4, 1.49002062e4, -2.66805e3, 1.9157732e5, -8.25e4 },
    { 0, 7.9147616856, 1.213856028, 0, 55.52229474, -17.061 },
    { 0, 0, 0, 0, 0.00388103628, 0 },
} };

// The table's polynomials at the knobs, as sums of the monomials' products.
Polynomials fromTable (const Table& t, float low, float high, float level)
{
    const double tL = TaperOracle::audio (low), tH = TaperOracle::audio (high);
    const double monomials[6] { 1.0, tL, tH, tH * tH, tL * tH, tL * tH * tH };
    const auto row = [&] (int r) {
        double sum = 0.0;
        for (int k = 0; k < 6; ++k)
            sum += t[(size_t) r][(size_t) k] * monomials[k];
        return sum;
    };
    Polynomials p { std::vector<double> (5), std::vector<double> (5, 0.0) };
    for (int k = 0; k <= 4; ++k)
        p.den[(size_t) k] = row (k);
    for (int k = 1; k <= 4; ++k)
        p.num[(size_t) k] = (double) level * row (4 + k);
    return p;
}

template <class Stack>
Polynomials designed (float low, float high, float level)
{
    Stack stack;
    Polynomials p { std::vector<double> (5), std::vector<double> (5) };
    stack.design (low, high, level, p.den.data(), p.num.data());
    return p;
}

// Every root of a real polynomial (ascending powers, a top coefficient that
// is not zero) in the open left half-plane, by the Hurwitz determinants.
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
    if (a.size() == 5)
        return a[1] * a[2] > a[0] * a[3] && a[1] * a[2] * a[3] > a[0] * a[3] * a[3] + a[1] * a[1] * a[4];
    return a.size() <= 3;
}

cd jw (double hz)
{
    return { 0.0, 2.0 * M_PI * hz };
}

cd responseAt (const Polynomials& p, cd s)
{
    return evaluate (p.num, s) / evaluate (p.den, s);
}

// Every host rate times every oversampling factor the stages run at.
const double stageRates[] { 44100.0, 88200.0, 176400.0, 352800.0, 48000.0, 384000.0, 8000.0 };

// The set a stage installs at fs is the bilinear image of its analogue form.
template <class Stage>
void expectBilinearAt (filtertest::Probe<Stage>& stage, const Polynomials& analogue, double fs)
{
    const int order = (int) analogue.den.size() - 1;
    expectCoefficients (installedAt (stage, fs), bilinear (analogue.den, analogue.num, fs), order);
}
} // namespace

// The stacks' straight-line forms are the tables' polynomials, over a random
// grid of the knobs and at the ends of their travel.
TEST (RovaneTDStages, ToneStacksEqualTheirTables)
{
    std::mt19937 random (122);
    std::uniform_real_distribution<float> knob (0.0f, 1.0f);
    std::vector<std::array<float, 3>> knobs { { 0, 0, 1 }, { 1, 1, 1 }, { 0, 1, 0.5f }, { 1, 0, 0.25f } };
    for (int k = 0; k < 200; ++k)
        knobs.push_back ({ knob (random), knob (random), knob (random) });
    for (const auto& [low, high, level] : knobs)
    {
        SCOPED_TRACE (testing::Message() << low << " " << high << " " << level);
        for (const auto& [expected, got] :
             { std::pair { fromTable (channelOneTable, low, high, level), designed<RovaneTDToneStackStage> (low, high, level) },
               std::pair { fromTable (channelZeroTable, low, high, level),
                           designed<RovaneTDEToneStackStage> (low, high, level) } })
        {
            for (size_t k = 0; k < 5; ++k)
            {
                EXPECT_NEAR (got.den[k], expected.den[k], 1e-12 * std::abs (expected.den[k])) << "a" << k;
                EXPECT_NEAR (got.num[k], expected.num[k], 1e-12 * std::abs (expected.num[k])) << "b" << k;
            }
            EXPECT_EQ (got.num[0], 0.0) << "no DC";
        }
    }
}

// Over an 11 x 11 grid of Low and High: every pole in the left half-plane and
// the gain at most 0.93 Level in the audio band (High at 1 lifts it towards 1
// above); Level 0 gives no numerator, Low 0 a third
// order.
TEST (RovaneTDStages, ToneStacksAreStableAndPassiveOverTheKnobGrid)
{
    const auto check = [] (auto design, const char* name) {
        SCOPED_TRACE (name);
        double loudest = 0.0;
        for (int i = 0; i <= 10; ++i)
            for (int j = 0; j <= 10; ++j)
            {
                const float low = 0.1f * (float) i, high = 0.1f * (float) j;
                const Polynomials p = design (low, high, 1.0f);
                EXPECT_TRUE (hurwitzStable (p.den)) << low << " " << high;
                for (double hz = 1.0; hz <= 20000.0; hz *= 1.05)
                    loudest = std::max (loudest, std::abs (responseAt (p, jw (hz))));
                const Polynomials quiet = design (low, high, 0.5f);
                EXPECT_NEAR (std::abs (responseAt (quiet, jw (700.0))), 0.5 * std::abs (responseAt (p, jw (700.0))), 1e-12);
                for (double b : design (low, high, 0.0f).num)
                    EXPECT_EQ (b, 0.0);
            }
        EXPECT_LE (loudest, 0.93);
        EXPECT_GT (loudest, 0.5);
        EXPECT_EQ (design (0.0f, 0.4f, 1.0f).den[4], 0.0) << "Low 0: third order";
        EXPECT_GT (design (0.01f, 0.4f, 1.0f).den[4], 0.0);
    };
    check (designed<RovaneTDToneStackStage>, "channel 1");
    check (designed<RovaneTDEToneStackStage>, "channel 0");
}

// The stack at Low 0 still runs: its impulse response dies away at the
// lowest and highest rates (a pole left on Nyquist would ring on).
TEST (RovaneTDStages, ThirdOrderToneStackStillDecays)
{
    for (double fs : { 44100.0, 384000.0 })
    {
        filtertest::Probe<RovaneTDToneStackStage> stack;
        stack.setLow (0.0f);
        stack.setHigh (0.7f);
        stack.setLevel (1.0f);
        installedAt (stack, fs);
        stack.resetBuffer();
        double peak = 0.0, tail = 0.0;
        for (int i = 0; i < 40000; ++i)
        {
            double x = i == 0 ? 1.0 : 0.0;
            stack.process (x);
            ASSERT_TRUE (std::isfinite (x));
            peak = std::max (peak, std::abs (x));
            if (i >= 39000)
                tail = std::max (tail, std::abs (x));
        }
        EXPECT_GT (peak, 1e-3) << fs;
        EXPECT_LT (tail, 1e-9 * peak) << fs;
    }
}

// The stages' printed figures, from their analogue forms.
TEST (RovaneTDStages, AnalogueFigures)
{
    const auto design = [] (void (*d) (float, double*, double*), float gain) {
        Polynomials p { std::vector<double> (3), std::vector<double> (3) };
        d (gain, p.den.data(), p.num.data());
        return p;
    };
    const auto fixed = [] (const auto& f) {
        return Polynomials { { std::begin (f.den), std::end (f.den) }, { std::begin (f.num), std::end (f.num) } };
    };
    struct Case
    {
        const char* name;
        Polynomials p;
        double hz, gain, tolerance;
    };
    const Case cases[] {
        { "drive, channel 1, Gain 1", design (rovaneTDDriveDesign, 1.0f), 100.0, 731.0, 1.0 },
        { "drive, channel 0, Gain 1", design (rovaneTDEDriveDesign, 1.0f), 100.0, 357.0, 1.0 },
        { "drive, channel 1, Gain 0.5 (a tenth of the pot)", design (rovaneTDDriveDesign, 0.5f), 100.0, 73.1, 0.1 },
        { "first stage", fixed (rovaneTDFirstStageDesign), 1000.0, 0.989, 0.001 },
        { "post-gain stage", fixed (rovaneTDPostGainStageDesign), 10000.0, 0.498, 0.001 },
        { "post-gain stage, low", fixed (rovaneTDPostGainStageDesign), 100.0, 0.0623, 0.0005 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (std::abs (responseAt (c.p, jw (c.hz))), c.gain, c.tolerance) << c.name;
    // The drive stages invert; at Gain 0 they pass nothing.
    EXPECT_LT (responseAt (design (rovaneTDDriveDesign, 1.0f), jw (1.0)).imag(), 0.0);
    for (auto d : { rovaneTDDriveDesign, rovaneTDEDriveDesign })
        for (double b : design (d, 0.0f).num)
            EXPECT_EQ (b, 0.0);
}

// Each stage's installed set is its analogue form through the exact bilinear
// relation, at every rate the chains run at.
TEST (RovaneTDStages, EveryStageIsItsAnalogueFormAtEveryRate)
{
    const auto printed = [] (std::vector<double> den, std::vector<double> num) { return Polynomials { den, num }; };
    const auto drive = [] (double r, double a1, double r1, double r2, double b1) {
        return Polynomials { { 1.0, a1 + r1 * r, r2 * r }, { 0.0, b1 * r, 0.0 } };
    };
    for (double fs : stageRates)
    {
        SCOPED_TRACE (fs);
        filtertest::Probe<RovaneTDFirstStage> first;
        expectBilinearAt (first, printed ({ 1, 0.033377, 1.551e-8 }, { 0, 0.033, 0 }), fs);
        filtertest::Probe<RovaneTDSecondStage> second;
        expectBilinearAt (second, printed ({ 1, 22.01496 }, { 0, 22 }), fs);
        filtertest::Probe<RovaneTDPostGainStage> postGain;
        expectBilinearAt (postGain, printed ({ 1, 2e-4 }, { 0, 1e-4 }), fs);
        filtertest::Probe<RovaneTDPostFirstTubeStage> postTube;
        expectBilinearAt (postTube, printed ({ 1, 0.001504 }, { 0, 0.001034 }), fs);
        filtertest::Probe<RovaneTDEFirstStage> eFirst;
        expectBilinearAt (eFirst, printed ({ 1, 0.04751, 1.88e-8 }, { 0, 0.047, 0 }), fs);
        filtertest::Probe<RovaneTDEPostFirstTubeStage> ePostTube;
        expectBilinearAt (ePostTube, printed ({ 1, 0.00094 }, { 0, 0.00047 }), fs);

        for (float gain : { 0.25f, 0.5f, 1.0f })
        {
            SCOPED_TRACE (gain);
            const double r = 500000.0 * (double) TaperOracle::audio (gain);
            filtertest::Probe<RovaneTDDriveStage> one;
            one.setGain (gain);
            expectBilinearAt (one, drive (r, 0.01496, 1.2e-10, 1.7952e-12, -2.2e-5), fs);
            filtertest::Probe<RovaneTDEDriveStage> zero;
            zero.setGain (gain);
            expectBilinearAt (zero, drive (r, 0.006392, 1.2e-10, 7.6704e-13, -4.7e-6), fs);
        }

        for (const auto& [low, high, level] : { std::array { 0.5f, 0.5f, 0.5f }, std::array { 0.1f, 0.9f, 1.0f },
                                                std::array { 1.0f, 0.0f, 0.8f } })
        {
            SCOPED_TRACE (testing::Message() << low << " " << high << " " << level);
            filtertest::Probe<RovaneTDToneStackStage> one;
            filtertest::Probe<RovaneTDEToneStackStage> zero;
            for (auto* stack : { static_cast<RovaneTDToneStack*> (&one), static_cast<RovaneTDToneStack*> (&zero) })
            {
                stack->setLow (low);
                stack->setHigh (high);
                stack->setLevel (level);
            }
            expectBilinearAt (one, fromTable (channelOneTable, low, high, level), fs);
            expectBilinearAt (zero, fromTable (channelZeroTable, low, high, level), fs);
        }
    }
}

} // namespace rovane_td_stages_test
