// The five-pot tone stacks of the Magnarch's first two channels: their
// closed forms against the network solved node by node from its element
// table, the worked coefficient tables and figures, and the filters running
// at the highest rates against the analogue magnitude.
#include "../../PedalTestSupport.h"

#include "modules/pedals/distortion/magnarch/MagnarchStages.h"
#include "support/AudioTaperOracle.h"
#include "support/dsp/NodalSolve.h"

#include <gtest/gtest.h>

#include <array>
#include <complex>

namespace magnarch_tone_stacks_test {

using namespace pedal_test;
using cd = std::complex<double>;

namespace
{
enum Member
{
    magnarchDrive,
    magnarchGovernor
};

double taper (Member member, float p)
{
    return member == magnarchDrive ? (double) p : (double) TaperOracle::audio (p);
}

// The network as printed, element by element; a pot leg by its track share.
enum Node
{
    J1,
    J2,
    J3,
    LW,
    OUT,
    TT,
    MT,
    MW,
    nodes
};
enum Leg
{
    fixed,
    lowUpper,
    lowLower,
    midUpper,
    midLower,
    highLower,
    highUpper
};
struct Element
{
    bool capacitor;
    int a, b;
    double value; // ohms or farads; a pot leg's fixed part
    Leg leg;
};
constexpr double c1Of[] { 3.9e-9, 4.7e-9 };
constexpr int in = nodal::input, gnd = nodal::ground;
const Element elements[] {
    { false, in, J1, 1000.0, fixed },   { false, J1, J2, 1500.0, fixed },   { false, J2, J3, 680.0, fixed },
    { false, J3, LW, 0.0, lowUpper },   { false, LW, gnd, 0.0, lowLower },  { false, LW, gnd, 680.0, fixed },
    { true, J3, gnd, 68e-9, fixed },    { true, J2, LW, 100e-9, fixed },    { false, J3, OUT, 0.0, highLower },
    { false, OUT, TT, 0.0, highUpper }, { true, TT, J1, 0.0, fixed },       { true, TT, MT, 10e-9, fixed },
    { false, MT, MW, 100.0, midUpper }, { false, MW, gnd, 0.0, midLower },  { true, MW, J2, 220e-9, fixed },
};

cd solved (Member member, float low, float mid, float high, cd s)
{
    const double tL = taper (member, low), tM = taper (member, mid), tH = taper (member, high);
    const double share[] { 0.0, tL, 1.0 - tL, 1.0 - tM, tM, tH, 1.0 - tH };
    nodal::Network n (nodes);
    for (const auto& e : elements)
    {
        if (e.capacitor)
            n.capacitor (e.a, e.b, e.value > 0.0 ? e.value : c1Of[member]);
        else if (const double ohms = e.value + 10000.0 * share[e.leg]; ohms > 0.0)
            n.resistor (e.a, e.b, ohms);
        else
            // A leg at its end stop: an exact short.
            n.inductor (e.a, e.b, 0.0);
    }
    return n.solve (s)[OUT];
}

struct Design
{
    std::array<double, 6> den, num;
};
Design design (Member member, float low, float mid, float high)
{
    Design d {};
    if (member == magnarchDrive)
        MagnarchDriveToneStackStage::design (low, mid, high, d.den.data(), d.num.data());
    else
        MagnarchGovernorToneStackStage::design (low, mid, high, d.den.data(), d.num.data());
    return d;
}

cd closedForm (const Design& d, cd s)
{
    return evaluate ({ d.num.begin(), d.num.end() }, s) / evaluate ({ d.den.begin(), d.den.end() }, s);
}

cd jw (double hz)
{
    return { 0.0, 2.0 * M_PI * hz };
}

double dB (cd h)
{
    return 20.0 * std::log10 (std::abs (h));
}
} // namespace

// The printed D and N tables, as ratios to D0.
TEST (MagnarchToneStacks, WorkedCoefficientTables)
{
    struct Case
    {
        Member member;
        float low, mid, high;
        std::array<double, 6> den, num;
    };
    const Case cases[] {
        { magnarchDrive, 0.5f, 0.5f, 0.5f,
          { 4.98624e7, 1.046331e5, 40.69856, 5.393079e-3, 2.20855e-7, 2.037897e-12 },
          { 3.18e7, 43465.02, 10.79841, 9.28206e-4, 3.507588e-8, 5.680611e-13 } },
        { magnarchGovernor, 0.5f, 0.5f, 0.5f,
          { 4.65824e7, 43384.74, 11.2251, 1.026583e-3, 3.656714e-8, 4.127982e-13 },
          { 1.58e7, 8525.628, 1.582806, 1.046992e-4, 2.587113e-9, 2.328118e-14 } },
        { magnarchDrive, 0.0f, 0.0f, 0.0f,
          { 4.07624e7, 21630.58, 3.525503, 1.746458e-4, 2.230533e-9, 0.0 },
          { 6.8e6, 2152.214, 0.1522565, 2.695663e-6, 0.0, 0.0 } },
        { magnarchDrive, 1.0f, 1.0f, 1.0f,
          { 8.9624e6, 29428.44, 11.97064, 1.327366e-3, 2.735445e-8, 4.761664e-14 },
          { 6.8e6, 16027.63, 2.774621, 2.803824e-4, 4.82715e-9, 4.04674e-15 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << (c.member == magnarchDrive ? "MagnarchDrive " : "MagnarchGovernor ")
                                         << c.low << "/" << c.mid << "/" << c.high);
        const auto d = design (c.member, c.low, c.mid, c.high);
        for (int k = 0; k < 6; ++k)
            for (const auto& [got, printed] : { std::pair { d.den[(size_t) k], c.den[(size_t) k] },
                                                std::pair { d.num[(size_t) k], c.num[(size_t) k] } })
            {
                if (printed == 0.0)
                {
                    EXPECT_EQ (got, 0.0) << k;
                }
                else
                {
                    EXPECT_NEAR ((got / d.den[0]) / (printed / c.den[0]), 1.0, 1e-6) << k;
                }
            }
    }
}

// The closed forms equal the network solved node by node, at complex s
// (on and off the axis) over a grid with every knob end, both members.
TEST (MagnarchToneStacks, ClosedFormsEqualTheNodalSolve)
{
    const float grid[] { 0.0f, 0.3f, 0.5f, 1.0f };
    const cd points[] { jw (20.0), jw (300.0), jw (2500.0), jw (20000.0), { -800.0, 3000.0 }, { -30000.0, 60000.0 } };
    double worst = 0.0;
    for (Member member : { magnarchDrive, magnarchGovernor })
        for (float low : grid)
            for (float mid : grid)
                for (float high : grid)
                {
                    const auto d = design (member, low, mid, high);
                    for (cd s : points)
                    {
                        const cd expected = solved (member, low, mid, high, s);
                        const double error = std::abs (closedForm (d, s) - expected) / std::abs (expected);
                        worst = std::max (worst, error);
                        ASSERT_LT (error, 1e-6) << member << " " << low << "/" << mid << "/" << high << " at " << s;
                    }
                }
    EXPECT_LT (worst, 1e-6);
}

// The printed magnitudes; H(0) follows Low alone; High moves N only; at the
// knob ends the two members differ by C1 alone.
TEST (MagnarchToneStacks, MagnitudesAndWhatEachKnobMoves)
{
    struct Figures
    {
        Member member;
        double dc, at100, at1k, at5k;
    };
    for (const auto& f : { Figures { magnarchDrive, 0.637755, -5.50, -12.09, -17.96 },
                           Figures { magnarchGovernor, 0.339184, -9.86, -16.50, -21.81 } })
    {
        const auto d = design (f.member, 0.5f, 0.5f, 0.5f);
        EXPECT_NEAR (d.num[0] / d.den[0], f.dc, 5e-7) << f.member;
        EXPECT_NEAR (dB (closedForm (d, jw (100.0))), f.at100, 0.005) << f.member;
        EXPECT_NEAR (dB (closedForm (d, jw (1000.0))), f.at1k, 0.005) << f.member;
        EXPECT_NEAR (dB (closedForm (d, jw (5000.0))), f.at5k, 0.005) << f.member;
    }

    for (Member member : { magnarchDrive, magnarchGovernor })
        for (float mid : { 0.0f, 0.5f, 1.0f })
            for (float high : { 0.0f, 0.5f, 1.0f })
            {
                SCOPED_TRACE (testing::Message() << member << " " << mid << " " << high);
                const auto atLow0 = design (member, 0.0f, mid, high), atLow1 = design (member, 1.0f, mid, high);
                EXPECT_NEAR (atLow0.num[0] / atLow0.den[0], 0.166820, 5e-7);
                EXPECT_NEAR (atLow1.num[0] / atLow1.den[0], 0.758725, 5e-7);

                const auto moved = design (member, 0.5f, mid, 1.0f - high);
                const auto here = design (member, 0.5f, mid, high);
                for (int k = 0; k < 6; ++k)
                    EXPECT_NEAR (moved.den[(size_t) k], here.den[(size_t) k], 1e-12 * std::abs (here.den[(size_t) k])) << k;
                if (high != 0.5f)
                {
                    EXPECT_NE (moved.num[1], here.num[1]);
                }
            }

    const auto magnarchDriveEnd = design (magnarchDrive, 0.0f, 0.0f, 0.0f),
               magnarchGovernorEnd = design (magnarchGovernor, 0.0f, 0.0f, 0.0f);
    EXPECT_DOUBLE_EQ (magnarchDriveEnd.den[0], 4.07624e7);
    EXPECT_DOUBLE_EQ (magnarchGovernorEnd.den[0], 4.07624e7);
    EXPECT_DOUBLE_EQ (magnarchGovernorEnd.num[0], 6.8e6);
    EXPECT_NEAR (magnarchDriveEnd.den[1], 21630.58, 0.005);
    EXPECT_NEAR (magnarchGovernorEnd.den[1], 21987.17, 0.005);
    // The audio taper's ends are the linear ones: t(1) = 1 exactly.
    const auto magnarchDriveTop = design (magnarchDrive, 1.0f, 1.0f, 1.0f),
               magnarchGovernorTop = design (magnarchGovernor, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ (magnarchDriveTop.den[0], magnarchGovernorTop.den[0]);
    EXPECT_EQ (magnarchDriveTop.num[0], magnarchGovernorTop.num[0]);
}

// Running at 44.1 kHz x 8 and at 384 kHz, the fifth-order filters (direct
// form in double) follow the network's magnitude over the audio band at the
// worked settings; at every setting, the knob ends that lower the order
// included, they are the exact bilinear image of what they were given (the
// network with its 1 MHz leak pole, at the warped frequency 2 fs tan (pi f /
// fs)), so the recursion loses nothing at these rates. Where the network
// still rises steeply at 20 kHz (Low 1, Mid 0), that warping alone moves it
// by about 0.1 dB there.
TEST (MagnarchToneStacks, FiltersFollowTheNetworkAtTheHighestRates)
{
    struct Setting
    {
        std::array<float, 3> knobs;
        bool worked;
    };
    const Setting settings[] { { { 0.5f, 0.5f, 0.5f }, true }, { { 0.0f, 0.0f, 0.0f }, true },
                               { { 1.0f, 1.0f, 1.0f }, true }, { { 1.0f, 0.0f, 0.7f }, false },
                               { { 0.2f, 1.0f, 1.0f }, false } };
    for (double fs : { 352800.0, 384000.0 })
        for (Member member : { magnarchDrive, magnarchGovernor })
            for (const auto& [k, worked] : settings)
            {
                filtertest::Probe<MagnarchDriveToneStackStage> magnarchDriveStage;
                filtertest::Probe<MagnarchGovernorToneStackStage> magnarchGovernorStage;
                ModSZBase5y& stage =
                    member == magnarchDrive ? (ModSZBase5y&) magnarchDriveStage : (ModSZBase5y&) magnarchGovernorStage;
                magnarchDriveStage.setLow (k[0]);
                magnarchDriveStage.setMid (k[1]);
                magnarchDriveStage.setHigh (k[2]);
                magnarchGovernorStage.setLow (k[0]);
                magnarchGovernorStage.setMid (k[1]);
                magnarchGovernorStage.setHigh (k[2]);
                const auto d = design (member, k[0], k[1], k[2]);
                auto given = d;
                StageLaws::boundHighestPoles (given.den.data(), 5);
                for (double hz : { 20.0, 100.0, 1000.0, 5000.0, 20000.0 })
                {
                    SCOPED_TRACE (testing::Message() << fs << " " << member << " " << k[0] << "/" << k[1] << "/"
                                                     << k[2] << " at " << hz);
                    stage.setSampleRate ((float) fs);
                    stage.reset();
                    stage.calc();
                    // Settled over 60 ms, then measured over whole periods.
                    const size_t settle = (size_t) (0.06 * fs), periods = (size_t) std::ceil (0.05 * hz);
                    const size_t n = settle + (size_t) std::llround ((double) periods * fs / hz);
                    std::vector<float> y (n);
                    for (size_t i = 0; i < n; ++i)
                    {
                        double x = std::sin (2.0 * M_PI * hz * (double) i / fs);
                        stage.process (x);
                        y[i] = (float) x;
                    }
                    const double measured = 20.0 * std::log10 (std::abs (componentAt (y, settle, hz, fs)));
                    const cd warped { 0.0, 2.0 * fs * std::tan (M_PI * hz / fs) };
                    EXPECT_NEAR (measured, dB (closedForm (given, warped)), 0.005);
                    if (worked)
                    {
                        EXPECT_NEAR (measured, dB (closedForm (d, jw (hz))), 0.05);
                    }
                }
            }
}

} // namespace magnarch_tone_stacks_test
