// The Bass Thudrin Preamp's stages against their printed figures and pot
// forms, every filter stage through the exact bilinear relation, the op-amp
// block against a shaper of its own, and the chain's order, output and
// rebuilds.
#include "../PedalFrameChecks.h"
#include "../PedalTestSupport.h"

#include "dsp/nonlinear/ParametricShaper.h"
#include "modules/pedals/preamp/bass_thudrin/ThudrinPreampStages.h"

#include <gtest/gtest.h>

#include <complex>
#include <typeinfo>

// This directory's tests compile as one unit: names of its own.
namespace thudrin_preamp_stages_test {

using namespace pedal_test;
using cd = std::complex<double>;

namespace
{
cd jw (double hz)
{
    return { 0.0, 2.0 * M_PI * hz };
}

// The analogue frequency the bilinear transform without prewarping maps hz to.
cd warped (double hz, double fs)
{
    return { 0.0, 2.0 * fs * std::tan (M_PI * hz / fs) };
}

cd responseOf (const Polynomials& p, cd s)
{
    return evaluate (p.num, s) / evaluate (p.den, s);
}

double dB (cd h)
{
    return 20.0 * std::log10 (std::abs (h));
}

template <int order>
Polynomials polynomials (const FixedAnalog<order>& design)
{
    return { { design.den, design.den + order + 1 }, { design.num, design.num + order + 1 } };
}

Polynomials polynomials (StageDesign design, int order, float knob)
{
    std::vector<double> den ((size_t) order + 1), num ((size_t) order + 1);
    design (knob, den.data(), num.data());
    return { den, num };
}

Polynomials tone (float low, float high)
{
    std::vector<double> den (6), num (6);
    ThudrinPreampToneStageV2::design (low, high, den.data(), num.data());
    return { den, num };
}

// The roots of a real polynomial (ascending powers), Durand-Kerner.
std::vector<cd> rootsOf (const std::vector<double>& p)
{
    const int n = (int) p.size() - 1;
    std::vector<cd> z ((size_t) n);
    for (int k = 0; k < n; ++k)
        z[(size_t) k] = std::pow (cd (0.4, 0.9), k) * 1.0e4;
    for (int iteration = 0; iteration < 2000; ++iteration)
        for (int k = 0; k < n; ++k)
        {
            cd d = p[(size_t) n];
            for (int j = 0; j < n; ++j)
                if (j != k)
                    d *= z[(size_t) k] - z[(size_t) j];
            z[(size_t) k] -= evaluate (p, z[(size_t) k]) / d;
        }
    return z;
}

double hzOf (cd root)
{
    return std::abs (root) / (2.0 * M_PI);
}

// The largest magnitude between two frequencies, and where.
std::pair<double, double> peakBetween (const Polynomials& p, double from, double to)
{
    std::pair<double, double> best { -1e9, from };
    for (double hz = from; hz <= to; hz *= 1.002)
        best = std::max (best, std::pair { dB (responseOf (p, jw (hz))), hz });
    return best;
}

// Every host rate times every oversampling factor the stages run at.
const double stageRates[] { 8000.0, 44100.0, 48000.0, 96000.0, 176400.0, 352800.0, 384000.0 };
const double probeHz[] { 20.0, 75.8, 410.0, 789.5, 3130.0, 9000.0, 17000.0 };

// A stage's installed set at each rate is its analogue form there.
template <class Stage>
void expectBilinear (filtertest::Probe<Stage>& stage, const Polynomials& p, double tolerance)
{
    const int order = (int) p.den.size() - 1;
    for (double fs : stageRates)
    {
        const auto set = installedAt (stage, fs);
        for (double hz : probeHz)
        {
            if (hz >= 0.45 * fs)
                continue;
            const cd expected = responseOf (p, warped (hz, fs));
            EXPECT_LT (std::abs (setResponse (set, order, hz, fs) / expected - 1.0), tolerance) << fs << " " << hz;
        }
    }
}

// A stand-in diode curve: odd and bending, over the op-amp block's reach.
struct SoftCurve
{
    Tube1TableData data;
    SoftCurve()
    {
        data.min = -8.0f;
        data.max = 8.0f;
        data.count = 1025;
        for (int i = 0; i < data.count; ++i)
            data.samples.push_back ((float) std::tanh ((-8.0 + i / 64.0) / 1.5));
    }
};

// A circuit at a rate and power, its knobs set, rebuilt from scratch.
void prepareChain (ThudrinPreampAllStages& c, const Tube1TableData& curve, float fs, int power, float knob = 0.5f)
{
    c.setDiodeCurve (curve);
    c.setGain (knob);
    c.setLow (1.0f - knob);
    c.setHigh (knob);
    c.setPresence (knob);
    c.setVolume (knob);
    c.setSampleRate (fs);
    c.setNumOfOversampling (power);
    c.forceCalcParams();
}
} // namespace

// The tone stage's figures in dB of its s-domain response (0.1 dB).
TEST (ThudrinPreampStages, ToneStageFigures)
{
    struct Case
    {
        float low, high;
        double hz, dB;
    };
    const Case cases[] {
        { 0.5f, 0.5f, 3000.0, 1.3 },   { 0.5f, 0.5f, 10000.0, -2.5 }, { 0.5f, 0.5f, 20000.0, -7.4 },
        { 1.0f, 0.5f, 75.8, 13.8 },    { 0.0f, 0.5f, 75.8, -13.8 },   { 0.5f, 1.0f, 3130.0, 18.2 },
        { 0.5f, 1.0f, 8000.0, 5.7 },   { 0.5f, 0.0f, 3000.0, -10.3 }, { 0.5f, 0.0f, 10000.0, -13.6 },
        { 0.0f, 0.0f, 80.0, -15.8 },   { 0.0f, 0.0f, 3000.0, -8.8 },  { 1.0f, 1.0f, 80.0, 15.8 },
        { 1.0f, 1.0f, 3000.0, 15.5 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (dB (responseOf (tone (c.low, c.high), jw (c.hz))), c.dB, 0.1)
            << c.low << " " << c.high << " at " << c.hz << " Hz";

    // Flat through the bass and mids at the middle settings.
    for (double hz = 10.0; hz <= 1000.0; hz *= 1.05)
        EXPECT_LT (std::abs (dB (responseOf (tone (0.5f, 0.5f), jw (hz)))), 0.32) << hz;
    // The Low lift's maximum sits where its figure is given.
    EXPECT_NEAR (peakBetween (tone (1.0f, 0.5f), 20.0, 500.0).second, 76.0, 3.0);
    EXPECT_NEAR (peakBetween (tone (0.5f, 1.0f), 1000.0, 10000.0).second, 3130.0, 60.0);
}

// -1 at DC at every setting; the Low knob's ends mirror each other at High
// 0.5; the top coefficients in their factored pot form.
TEST (ThudrinPreampStages, ToneStageIdentities)
{
    for (float l = 0.0f; l <= 1.0f; l += 0.125f)
        for (float h = 0.0f; h <= 1.0f; h += 0.125f)
        {
            const auto p = tone (l, h);
            EXPECT_EQ (p.num[0], -p.den[0]) << l << " " << h;
            EXPECT_EQ (responseOf (p, 0.0), -1.0);
            const double lp = (double) l * (1.0 - (double) l), hp = (double) h * (1.0 - (double) h);
            const double a5 = 0.0075543958314 + 0.00447132538314 * hp + 0.0074317716 * lp + 0.00074317716 * lp * hp;
            const double b5 = -hp * (0.00447132538314 + 0.00074317716 * lp);
            EXPECT_NEAR (p.den[5], a5, 1e-12 * a5);
            EXPECT_NEAR (p.num[5], b5, 1e-12 * a5);
        }
    const auto up = tone (1.0f, 0.5f), down = tone (0.0f, 0.5f);
    EXPECT_NEAR (up.den[1], -down.num[1], 1e-12 * up.den[1]);
    EXPECT_NEAR (up.num[1], -down.den[1], 1e-12 * down.den[1]);
    // High at an end leaves a fourth-order numerator.
    EXPECT_EQ (tone (0.3f, 0.0f).num[5], 0.0);
    EXPECT_EQ (tone (0.3f, 1.0f).num[5], 0.0);
}

// The fixed stages' and the knob stages' printed figures.
TEST (ThudrinPreampStages, StageFigures)
{
    const auto first = polynomials (thudrinPreampFirstStageDesign);
    EXPECT_NEAR (dB (responseOf (first, jw (789.0))), -50.8, 0.3);
    EXPECT_NEAR (dB (responseOf (first, jw (1000.0))), -22.6, 0.1);
    EXPECT_NEAR (dB (responseOf (first, jw (1.0e7))), -0.09, 0.01);

    const auto presence = polynomials (thudrinPreampPresenceDesign, 3, 1.0f);
    EXPECT_NEAR (dB (responseOf (presence, jw (1000.0))), 16.2, 0.1);
    EXPECT_NEAR (dB (responseOf (presence, jw (8000.0))), 27.7, 0.1);
    for (float p : { 0.0f, 0.5f, 1.0f })
        EXPECT_NEAR (std::abs (responseOf (polynomials (thudrinPreampPresenceDesign, 3, p), jw (1.0e8))), 1.0, 1e-3) << p;
    // The pot's printed form in its two legs.
    for (float p : { 0.0f, 0.2f, 0.5f, 0.9f, 1.0f })
    {
        const double ra = 1.0e5 * (double) p, rb = 1.0e5 * (1.0 - (double) p);
        const std::vector<double> den { 1.0, 0.002233 + 1e-10 * ra + 1e-8 * rb,
                                        7.26e-8 + 2.2e-11 * rb + 2.233e-13 * ra + 1e-18 * ra * rb,
                                        2.2e-21 * ra * (3300.0 + rb) };
        const std::vector<double> num { 0.0, 0.0022, 7.26e-8 + 2.2e-11 * (ra + rb) + 2.2e-13 * ra,
                                        2.2e-21 * ra * (3300.0 + rb) };
        const auto q = polynomials (thudrinPreampPresenceDesign, 3, p);
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_NEAR (q.den[(size_t) k], den[(size_t) k], 1e-9 * std::abs (den[(size_t) k]) + 1e-30) << p << " " << k;
            EXPECT_NEAR (q.num[(size_t) k], num[(size_t) k], 1e-9 * std::abs (num[(size_t) k]) + 1e-30) << p << " " << k;
        }
    }

    EXPECT_NEAR (thudrinPreampGainTaper (0.0f), 0.0, 2e-7);
    EXPECT_NEAR (thudrinPreampGainTaper (0.5f), 0.55, 1e-4);
    EXPECT_EQ (thudrinPreampGainTaper (1.0f), 1.0f);
    for (const auto& [gain, product, corner] : { std::tuple { 0.0f, 4.4, 0.66 }, std::tuple { 0.5f, 30.8, 0.0 },
                                                 std::tuple { 1.0f, 268.4, 7.23 } })
    {
        const auto g = polynomials (thudrinPreampGainDesign, 1, gain), post = polynomials (thudrinPreampPostGain1Design, 1, gain);
        EXPECT_NEAR (std::abs (responseOf (g, jw (1000.0)) * responseOf (post, jw (1000.0))), product, 0.05) << gain;
        EXPECT_NEAR (responseOf (g, jw (1.0e6)).real(), -(2.2 + 10.0 * (double) thudrinPreampGainTaper (gain)), 1e-6) << "inverting";
        EXPECT_NEAR (hzOf (rootsOf (g.den)[0]), 7.23, 0.01);
        if (corner > 0.0)
        {
            EXPECT_NEAR (hzOf (rootsOf (post.den)[0]), corner, 0.01) << gain;
        }
    }

    const auto post3 = polynomials (thudrinPreampPostGain3Design);
    EXPECT_NEAR (hzOf (rootsOf ({ post3.num[0], post3.num[1] })[0]), 279.0, 0.5);
    EXPECT_EQ (post3.num[2], 0.0);
    EXPECT_EQ (post3.num[3], 0.0);
    std::vector<double> poleHz;
    for (cd r : rootsOf (post3.den))
        poleHz.push_back (hzOf (r));
    std::sort (poleHz.begin(), poleHz.end());
    EXPECT_NEAR (poleHz[0], 64.7, 0.1);
    EXPECT_NEAR (poleHz[1], 4620.0, 10.0);
    EXPECT_NEAR (poleHz[2], 4620.0, 10.0);
    for (cd r : rootsOf (post3.den))
        if (std::abs (r.imag()) > 1.0)
        {
            EXPECT_NEAR (std::abs (r) / (-2.0 * r.real()), 1.67, 0.01) << "Q";
        }
    EXPECT_EQ (responseOf (post3, 0.0), 1.0);

    const auto post4 = polynomials (thudrinPreampPostGain4Design);
    EXPECT_NEAR (1.0 / (2.0 * M_PI * std::sqrt (post4.den[2])), 3099.0, 1.0);
    EXPECT_NEAR (std::sqrt (post4.den[2]) / post4.den[1], 1.027, 1e-3);
    const auto post5 = polynomials (thudrinPreampPostGain5Design);
    EXPECT_NEAR (dB (responseOf (post5, jw (410.0))), -8.53, 0.01);
    EXPECT_NEAR (dB (responseOf (post5, jw (1.0))), 0.0, 0.01);
    EXPECT_NEAR (dB (responseOf (post5, jw (100000.0))), 0.0, 0.01);

    for (const auto& [volume, peakDb] : { std::pair { 0.0f, -24.2 }, std::pair { 0.5f, 8.1 }, std::pair { 1.0f, 16.0 } })
    {
        const auto v = polynomials (thudrinPreampVolumeDesign, 3, volume);
        const auto [level, hz] = peakBetween (v, 50.0, 10000.0);
        EXPECT_NEAR (level, peakDb, 0.1) << volume;
        EXPECT_NEAR (hz, 572.0, 30.0) << volume;
        EXPECT_LT (responseOf (v, jw (hz)).real(), 0.0) << "inverting";
        EXPECT_EQ (std::abs (responseOf (v, 0.0)), 0.0);
    }

    EXPECT_NEAR (std::abs (responseOf (polynomials (thudrinPreampLastStageDesign), jw (1000.0))), 0.955, 5e-4);
}

// Beyond their travel the knobs are held to it (the laws' right-half-plane
// poles at Presence 1.5, Volume 2 and Low -1).
TEST (ThudrinPreampStages, KnobsBeyondTheirTravelAreHeld)
{
    using Row = std::tuple<StageDesign, int, float, float>;
    for (const auto& [design, order, outside, end] :
         { Row { thudrinPreampPresenceDesign, 3, 1.5f, 1.0f }, Row { thudrinPreampVolumeDesign, 3, 2.0f, 1.0f },
           Row { thudrinPreampGainDesign, 1, -1.0f, 0.0f }, Row { thudrinPreampPostGain1Design, 1, 3.0f, 1.0f } })
    {
        const auto held = polynomials (design, order, outside), atEnd = polynomials (design, order, end);
        EXPECT_EQ (held.den, atEnd.den) << outside;
        EXPECT_EQ (held.num, atEnd.num) << outside;
        for (cd r : rootsOf (held.den))
            EXPECT_LT (r.real(), 0.0) << outside;
    }
    EXPECT_EQ (tone (-1.0f, 2.0f).den, tone (0.0f, 1.0f).den);
    for (cd r : rootsOf (tone (-1.0f, 0.5f).den))
        EXPECT_LT (r.real(), 0.0);
}

// Every filter stage's installed set against its analogue form through the
// exact bilinear relation, at every stage rate.
TEST (ThudrinPreampStages, EveryFilterStageIsItsAnalogueFormAtEveryRate)
{
    filtertest::Probe<ThudrinPreampFirstStage> first;
    // Fourth order at 384 kHz: the set's own rounding, some 4e-6.
    expectBilinear (first, polynomials (thudrinPreampFirstStageDesign), 1e-5);
    filtertest::Probe<ThudrinPreampPostGainStage3> post3;
    expectBilinear (post3, polynomials (thudrinPreampPostGain3Design), 1e-7);
    filtertest::Probe<ThudrinPreampPostGainStage4> post4;
    expectBilinear (post4, polynomials (thudrinPreampPostGain4Design), 1e-7);
    filtertest::Probe<ThudrinPreampPostGainStage5> post5;
    expectBilinear (post5, polynomials (thudrinPreampPostGain5Design), 1e-7);
    filtertest::Probe<ThudrinPreampLastStage> last;
    expectBilinear (last, polynomials (thudrinPreampLastStageDesign), 1e-7);
    for (float knob : { 0.1f, 0.5f, 1.0f })
    {
        SCOPED_TRACE (knob);
        filtertest::Probe<ThudrinPreampPresenceStage> presence;
        presence.setPresence (knob);
        expectBilinear (presence, polynomials (thudrinPreampPresenceDesign, 3, knob), 1e-7);
        filtertest::Probe<ThudrinPreampGainStage> gain;
        gain.setGain (knob);
        expectBilinear (gain, polynomials (thudrinPreampGainDesign, 1, knob), 1e-9);
        filtertest::Probe<ThudrinPreampPostGainStage1> post1;
        post1.setGain (knob);
        expectBilinear (post1, polynomials (thudrinPreampPostGain1Design, 1, knob), 1e-9);
        filtertest::Probe<ThudrinPreampVolumeStage> volume;
        volume.setMaster (knob);
        expectBilinear (volume, polynomials (thudrinPreampVolumeDesign, 3, knob), 1e-7);
        filtertest::Probe<ThudrinPreampToneStageV2> toneStage;
        toneStage.setLow (knob);
        toneStage.setHigh (1.0f - knob);
        // Fifth order: the set multiplied out for the check rounds some
        // 1.1e-5 at 20 Hz and 384 kHz.
        expectBilinear (toneStage, tone (knob, 1.0f - knob), 2e-5);
    }
}

// The op-amp block: 4.5 S (0.225 x) from the one table, equal within a float
// step to a block with a shaper table of its own; its limits and its small-
// signal gain.
TEST (ThudrinPreampStages, OpampBlockReadsTheSharedCurve)
{
    ParametricShaper own;
    own.calc();
    SharedOpampBlock block;
    for (double x = -12.0; x <= 12.0; x += 0.0137)
    {
        double shaped = 0.225 * x;
        own.process (shaped);
        const float expected = (float) (4.5 * shaped);
        double got = x;
        block.process (got);
        ASSERT_LE (std::abs ((float) got - expected), std::nextafter (std::abs (expected), 10.0f) - std::abs (expected)) << x;
    }
    const float limit = (float) (4.5 * SharedOpampBlock::curve (2.0));
    EXPECT_NEAR (limit, 4.338124, 1e-6);
    for (double x : { 20.0, 9.0, -9.0, -20.0 })
    {
        double y = x;
        block.process (y);
        EXPECT_EQ (y, (double) std::copysign (limit, (float) x)) << x;
    }
    double small = 1.0e-4;
    block.process (small);
    EXPECT_NEAR (small / 1.0e-4, 1.0125, 1e-4);
    double zero = 0.0;
    block.process (zero);
    EXPECT_EQ (zero, 0.0);

    // Every block of every circuit reads the same table.
    auto a = std::make_unique<ThudrinPreampAllStages>(), b = std::make_unique<ThudrinPreampAllStages>();
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ (a->getOpamp (k).tableData(), block.tableData());
        EXPECT_EQ (b->getOpamp (k).tableData(), block.tableData());
    }
}

// The chain's stage objects in processing order, by a probe that tags each
// by its class.
TEST (ThudrinPreampStages, ChainOrder)
{
    ThudrinPreampAllStages c;
    std::vector<std::string> order;
    auto group = c.steps();
    forEachStageOf (group, [&order] (auto& stage) { order.push_back (typeid (stage).name()); });
    const auto tag = [] (const auto& stage) { return std::string (typeid (stage).name()); };
    const std::vector<std::string> expected {
        tag (ThudrinPreampFirstStage {}),    tag (ThudrinPreampPresenceStage {}),  tag (ThudrinPreampGainStage {}),
        tag (SharedOpampBlock {}),           tag (ThudrinPreampPostGainStage1 {}), tag (SharedOpampBlock {}),
        tag (Diode1TableReader {}),          tag (ThudrinPreampPostGainStage3 {}), tag (ThudrinPreampPostGainStage4 {}),
        tag (ThudrinPreampPostGainStage5 {}), tag (ThudrinPreampVolumeStage {}),   tag (SharedOpampBlock {}),
        tag (ThudrinPreampToneStageV2 {}),   tag (SharedOpampBlock {}),            tag (ThudrinPreampLastStage {}),
    };
    EXPECT_EQ (order, expected);
}

// The block result is the stages applied one after another, sample by
// sample, then x 0.84: the order and the output scale as processed.
TEST (ThudrinPreampStages, ABlockIsTheStagesInTurnTimesTheOutputScale)
{
    const SoftCurve curve;
    const float fs = 48000.0f;
    auto c = std::make_unique<ThudrinPreampAllStages>();
    prepareChain (*c, curve.data, fs, 0, 0.7f);
    auto block = sine (512, 110.0, fs, 0.3);
    const auto input = block;
    c->process (block.data(), (int) block.size());

    ThudrinPreampFirstStage first;
    ThudrinPreampPresenceStage presence;
    ThudrinPreampGainStage gain;
    ThudrinPreampPostGainStage1 post1;
    ThudrinPreampPostGainStage3 post3;
    ThudrinPreampPostGainStage4 post4;
    ThudrinPreampPostGainStage5 post5;
    ThudrinPreampVolumeStage volume;
    ThudrinPreampToneStageV2 toneStage;
    ThudrinPreampLastStage last;
    SharedOpampBlock opamp;
    Diode1TableReader diode;
    diode.setTableData (curve.data);
    presence.setPresence (0.7f);
    gain.setGain (0.7f);
    post1.setGain (0.7f);
    volume.setMaster (0.7f);
    toneStage.setLow (0.3f);
    toneStage.setHigh (0.7f);
    std::vector<ModuleBase*> filters { &first, &presence, &gain, &post1, &post3, &post4, &post5, &volume, &toneStage, &last };
    for (auto* f : filters)
    {
        f->setSampleRate (fs);
        f->resetCoeffs();
        f->calc();
    }
    const std::vector<ModuleBase*> chain { &first, &presence, &gain,  &opamp, &post1,     &opamp, &diode, &post3,
                                           &post4, &post5,    &volume, &opamp, &toneStage, &opamp, &last };
    for (size_t i = 0; i < input.size(); ++i)
    {
        double x = (double) input[i];
        for (auto* stage : chain)
            stage->process (x);
        ASSERT_EQ (block[i], (float) (x * 0.84)) << i;
    }
    EXPECT_GT (peak (block), 0.05f);
}

// A steady input leaves nothing at the output: the first, Volume and last
// stages each block DC.
TEST (ThudrinPreampStages, NoDirectCurrentAtTheOutput)
{
    const SoftCurve curve;
    auto c = std::make_unique<ThudrinPreampAllStages>();
    prepareChain (*c, curve.data, 8000.0f, 0, 1.0f);
    std::vector<float> steady (40000, 0.2f);
    c->process (steady.data(), (int) steady.size());
    EXPECT_LT (peak (steady, 32000), 1e-5f);
}

// Two rebuilds in a row: the same coefficients, every history cleared (zeros
// in give exact zeros out), and the ramped stages on their new set at once.
TEST (ThudrinPreampStages, RebuildsRepeatExactly)
{
    const SoftCurve curve;
    auto c = std::make_unique<ThudrinPreampAllStages>();
    prepareChain (*c, curve.data, 44100.0f, 1, 0.3f);
    auto music = sine (300, 220.0, 44100.0, 0.5);
    c->process (music.data(), (int) music.size());

    const auto coefficients = [&c] {
        std::vector<std::vector<double>> sets { rampView (c->getToneStage()).target(), rampView (c->getToneStage()).current(),
                                                rampView (c->getPresenceStage()).target(), rampView (c->getGainStage()).target(),
                                                rampView (c->getPostGainStage1()).target(), rampView (c->getVolumeStage()).target() };
        return sets;
    };
    // Each rebuild's sets are taken at the next block; zeros in give exact
    // zeros out only when no history survived.
    const auto rebuilt = [&c, &coefficients] {
        c->forceCalcParams();
        auto zeros = silence (64);
        c->process (zeros.data(), (int) zeros.size());
        EXPECT_EQ (peak (zeros), 0.0f) << "histories cleared";
        return coefficients();
    };
    const auto once = rebuilt();
    EXPECT_EQ (rebuilt(), once);
    EXPECT_EQ (once[1], once[0]) << "the tone stage on its set at once";
    EXPECT_EQ (c->getActiveOversampling(), 1);
    for (double hz : { 100.0, 3000.0 })
        EXPECT_LT (std::abs (setResponse (once[0], 5, hz, 88200.0) / responseOf (tone (0.7f, 0.3f), warped (hz, 88200.0)) - 1.0), 1e-6)
            << "the x2 rate";
}

// A knob's new set reaches the playing stage at a block start and ramps from
// there; a warm-up starts no ramp.
TEST (ThudrinPreampStages, NewSetsStartAtABlockNotAtAWarmUp)
{
    const SoftCurve curve;
    auto c = std::make_unique<ThudrinPreampAllStages>();
    prepareChain (*c, curve.data, 48000.0f, 0);
    auto first = silence (64);
    c->process (first.data(), 64);
    const auto before = rampView (c->getToneStage()).current();
    ASSERT_EQ (before, rampView (c->getToneStage()).target());
    c->setLow (1.0f);
    c->calcTone();
    EXPECT_EQ (rampView (c->getToneStage()).current(), before) << "stored, not yet taken";
    double l = 0.0, r = 0.0;
    for (int k = 0; k < 100; ++k)
        c->dummyProcess (l, r);
    EXPECT_EQ (rampView (c->getToneStage()).current(), before) << "a warm-up ramps nothing";
    auto block = silence (64);
    c->process (block.data(), 64);
    const auto moved = rampView (c->getToneStage()).current();
    EXPECT_NE (moved, before);
    EXPECT_NE (moved, rampView (c->getToneStage()).target()) << "a ramp, not a jump";
}

} // namespace thudrin_preamp_stages_test
