#include "modules/amps/nnt/NNTChannels.h"

#include "NNTChannelChecks.h"

#include "dsp/core/DspCommon.h"
#include "support/dsp/FilterFamilies.h"
#include "support/dsp/FilterResponse.h"
#include "support/modules/ChannelObjectChecks.h"
#include "support/modules/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace nntc_preamps_test
{
namespace
{
using cd = std::complex<double>;
using filtertest::Poly;
const juce::File library (QORBIT_CURVE_LIBRARY);
const juce::File identity = frame_test::curveFixtures ("nntc").identity();

// The preamps' curves, as the core holds them.
struct Curves
{
    explicit Curves (const juce::File& folder)
    {
        EXPECT_TRUE (first.load (folder, "NNT20TP1") && second.load (folder, "NNT20TP2") && third.load (folder, "NNT20TP3")
                     && fourth.load (folder, "NNT20TP4") && fifth.load (folder, "NNT20TP5"));
        EXPECT_TRUE (ch3First.load (folder, "NNT21TP1") && zener.loadFile (folder, "NNT21ZP1.dat")
                     && ch3Second.load (folder, "NNT21TP2") && ch3Third.load (folder, "NNT21TP3")
                     && ch3Fourth.load (folder, "NNT21TP4") && ch3Fifth.load (folder, "NNT21TP5")
                     && ch3Sixth.load (folder, "NNT21TP6"));
    }
    Tube2TableDataPCA first, second, ch3First, ch3Second, ch3Fourth;
    Tube1TableData third, fourth, fifth, zener, ch3Third, ch3Fifth, ch3Sixth;
};

void setCurves (NNTCCh1Preamp& p, const Curves& c)
{
    p.setCurves (c.first, c.second, c.third, c.fourth);
}
void setCurves (NNTCCh2Preamp& p, const Curves& c)
{
    p.setCurves (c.first, c.second, c.third, c.fourth, c.fifth);
}
void setCurves (NNTCCh3Preamp& p, const Curves& c)
{
    p.setCurves (c.ch3First, c.zener, c.ch3Second, c.ch3Third, c.ch3Fourth, c.ch3Fifth, c.ch3Sixth);
}

struct Setting
{
    float gain, tone, master;
};

const std::vector<Setting> settings { { 0.5f, 0.5f, 0.5f }, { 1.0f, 1.0f, 1.0f }, { 0.0f, 0.0f, 1.0f }, { 0.8f, 0.2f, 0.7f } };

template <class Pre>
void prepare (Pre& pre, const Curves& c, float fs, int power, const Setting& s)
{
    setCurves (pre, c);
    pre.setGain (s.gain);
    pre.setBass (s.tone);
    pre.setMiddle (1.0f - s.tone);
    pre.setTreble (s.tone);
    pre.setMaster (s.master);
    pre.setSampleRate (fs);
    pre.setNumOfOversampling (power);
    pre.forceCalcParams();
}

template <class Pre>
std::unique_ptr<FxModuleBase> make (const Curves& c, float fs, int power, const Setting& s)
{
    auto pre = std::make_unique<Pre>();
    prepare (*pre, c, fs, power, s);
    return pre;
}

using Make = std::unique_ptr<FxModuleBase> (*) (const Curves&, float, int, const Setting&);
const std::vector<std::pair<const char*, Make>> preamps { { "channel 1", make<NNTCCh1Preamp> },
                                                          { "channel 2", make<NNTCCh2Preamp> },
                                                          { "channel 3", make<NNTCCh3Preamp> } };

using GainDesign = void (*) (float, double*, double*);

// A design with the knob ends' pole rule, as the stage hands it over.
std::pair<Poly, Poly> designed (GainDesign d, int order, float gain)
{
    Poly den ((size_t) order + 1), num ((size_t) order + 1);
    d (gain, den.data(), num.data());
    return { den, num };
}

template <class Stage>
std::vector<double> stageSet (filtertest::Probe<Stage>& stage, float fs)
{
    stage.setSampleRate (fs);
    stage.calc();
    if constexpr (requires { stage.fillCoeffs(); })
        stage.fillCoeffs();
    // A set handed over is taken at the next sample.
    double x = 0.0;
    stage.process (x);
    return stage.current();
}

// The set's response at z = 1 (DC) and z = -1 (Nyquist, the image of s at
// infinity).
std::pair<double, double> ends (const std::vector<double>& set)
{
    const int n = (int) (set.size() - 1) / 2;
    double aDc = 1.0, aNy = 1.0, bDc = 0.0, bNy = 0.0;
    for (int k = 1; k <= n; ++k)
    {
        aDc += set[(size_t) k - 1];
        aNy += set[(size_t) k - 1] * (k % 2 ? -1.0 : 1.0);
    }
    for (int k = 0; k <= n; ++k)
    {
        bDc += set[(size_t) (n + k)];
        bNy += set[(size_t) (n + k)] * (k % 2 ? -1.0 : 1.0);
    }
    return { bDc / aDc, bNy / aNy };
}

// The working rates: the host rates, and 44.1 kHz at powers 1 to 3.
const float rates[] { 44100.0f, 48000.0f, 96000.0f, 88200.0f, 176400.0f, 352800.0f };

struct FixedRow
{
    const char* name;
    const FixedAnalog<1>& design;
    std::function<std::vector<double> (float fs)> set;
    double dc, hf;
    double tolerance = 1e-12; // of the limits as printed
};

template <class Stage>
std::function<std::vector<double> (float)> setOf()
{
    return [] (float fs)
    {
        filtertest::Probe<Stage> stage;
        return stageSet (stage, fs);
    };
}

const std::vector<FixedRow>& fixedRows()
{
    using namespace NNTDesigns;
    static const std::vector<FixedRow> rows {
        { "ch1 post tube 2", cCh1PostTube2, setOf<NNTCCh1PostTube2Stage>(), 0.0, 18.0 / 759.0 },
        { "ch2 post tube 2", cCh2PostTube2, setOf<NNTCCh2PostTube2Stage>(), 0.0, 594.0 / 1881.0 },
        { "ch1/2 post tube 3", cCh12PostTube3, setOf<NNTCCh12PostTube3Stage>(), 0.0, 0.594 / 1.881 },
        { "ch1/2 post tube 4", cCh12PostTube4, setOf<NNTCCh12PostTube4Stage>(), 0.574, 0.2586, 5e-4 },
        { "ch2 pre tone stack", cCh2PreToneStack, setOf<NNTCCh2PreToneStackStage>(), 1.0, 0.5 },
        { "ch3 pre gain", cCh3PreGain, setOf<NNTCCh3PreGainStage>(), 1.0 / 1.00083, 0.236, 5e-4 },
        { "ch3 post tube 2", cCh3PostTube2, setOf<NNTCCh3PostTube2Stage>(), 0.0, 0.48 / 1.285 },
        { "ch3 post tube 4", cCh3PostTube4, setOf<NNTCCh3PostTube4Stage>(), 0.0, 3.3 / 25.3 },
        { "ch3 post tube 5", cCh3PostTube5, setOf<NNTCCh3PostTube5Stage>(), 0.0, 0.5 },
        { "ch3 post tube 6", cCh3PostTube6, setOf<NNTCCh3PostTube6Stage>(), 0.477, 0.253, 5e-4 },
        { "ch3 pre tone stack", cCh3PreToneStack, setOf<NNTCCh3PreToneStackStage>(), 1.0, 0.434, 5e-4 },
    };
    return rows;
}

struct GainRow
{
    const char* name;
    GainDesign design;
    int order;
    std::function<std::vector<double> (float fs, float gain)> set;
};

template <class Stage>
std::function<std::vector<double> (float, float)> gainSetOf()
{
    return [] (float fs, float gain)
    {
        filtertest::Probe<Stage> stage;
        stage.setGain (gain);
        return stageSet (stage, fs);
    };
}

const std::vector<GainRow>& gainRows()
{
    static const std::vector<GainRow> rows {
        { "ch1 gain", NNTDesigns::cCh1Gain, 2, gainSetOf<NNTCCh1GainStage>() },
        { "ch2 gain", NNTDesigns::cCh2Gain, 1, gainSetOf<NNTCCh2GainStage>() },
        { "ch3 gain", NNTDesigns::cCh3Gain, 2, gainSetOf<NNTCCh3GainStage>() },
    };
    return rows;
}
} // namespace

// The Gain networks at the knob's ends and middle.
TEST (NNTCPreampStages, GainNetworksAtTheirEnds)
{
    struct Case
    {
        GainDesign design;
        int order;
        float gain;
        Poly den, num;
    };
    const Case cases[] {
        { NNTDesigns::cCh1Gain, 2, 1.0f, { 1.3694e11, 2.4387443e8, 12084.067446 }, { 0.0, 1.491075e7, 1804.20075 } },
        { NNTDesigns::cCh2Gain, 1, 1.0f, { 1.25e6, 656.25 }, { 0.0, 437.5 } },
        { NNTDesigns::cCh3Gain, 2, 1.0f, { 3.0e12, 4.7e8, 0.0 }, { 0.0, 4.7e8, 0.0 } },
        // t = 0.05: 361^0.5 = 19.
        { NNTDesigns::cCh3Gain, 2, 0.5f, { 2.0975e12, 1.537325e9, 22325.0 }, { 0.0, 2.35e7, 22325.0 } },
        { NNTDesigns::cCh1Gain, 2, 0.0f, { 1.3019e11, 2.3258843e8, 11577.355746 }, { 0.0, 0.0, 0.0 } },
        { NNTDesigns::cCh2Gain, 1, 0.0f, { 1.0e6, 612.5 }, { 0.0, 0.0 } },
        { NNTDesigns::cCh3Gain, 2, 0.0f, { 2.0e12, 1.47e9, 0.0 }, { 0.0, 0.0, 0.0 } },
    };
    for (const auto& c : cases)
    {
        const auto [den, num] = designed (c.design, c.order, c.gain);
        for (int k = 0; k <= c.order; ++k)
        {
            // t is a single-precision value; the vanishing terms vanish exactly.
            EXPECT_NEAR (den[(size_t) k], c.den[(size_t) k], 1e-6 * std::abs (c.den[(size_t) k])) << c.gain << " a" << k;
            EXPECT_NEAR (num[(size_t) k], c.num[(size_t) k], 1e-6 * std::abs (c.num[(size_t) k])) << c.gain << " b" << k;
        }
    }
    EXPECT_FLOAT_EQ (StageLaws::base361Taper (0.5f), 0.05f);
    EXPECT_EQ (StageLaws::base5445Taper (1.0f), 1.0f);
    EXPECT_EQ (StageLaws::base361Taper (1.0f), 1.0f);
}

// Every stage's set is the bilinear image of its design at the host rates
// and the oversampled ones; the Gain networks at their ends with the pole
// rule of the dropped order.
TEST (NNTCPreampStages, SetTheBilinearImageOfTheirDesigns)
{
    for (float fs : rates)
    {
        for (const auto& row : fixedRows())
        {
            SCOPED_TRACE (row.name);
            nnt_channel_checks::expectBilinearImage (row.set (fs), (double) fs, { row.design.den[0], row.design.den[1] },
                                                     { row.design.num[0], row.design.num[1] });
        }
        for (const auto& row : gainRows())
            for (float gain : { 0.0f, 0.3f, 0.5f, 1.0f })
            {
                SCOPED_TRACE (std::string (row.name) + " at " + std::to_string (gain));
                auto [den, num] = designed (row.design, row.order, gain);
                StageLaws::boundHighestPoles (den.data(), row.order);
                nnt_channel_checks::expectBilinearImage (row.set (fs, gain), (double) fs, den, num);
            }
    }
}

// The fixed shelves' and high-passes' ends as designed, in the running set:
// DC at z = 1, the high-frequency limit at Nyquist.
TEST (NNTCPreampStages, FixedRowsKeepTheirLimits)
{
    for (float fs : { 44100.0f, 352800.0f })
        for (const auto& row : fixedRows())
        {
            const auto [dc, nyquist] = ends (row.set (fs));
            EXPECT_NEAR (dc, row.dc, row.tolerance) << row.name << " at " << fs;
            EXPECT_NEAR (nyquist, row.hf, row.tolerance) << row.name << " at " << fs;
            if (row.dc == 0.0)
            {
                EXPECT_EQ (dc, 0.0) << row.name;
            }
        }
}

// Channel 3's network at Gain 1 (and 0) loses its s^2 terms: first order,
// with its second pole near 1 MHz, not on Nyquist.
TEST (NNTCPreampStages, ChannelThreeGainEndsLeaveNoPoleOnNyquist)
{
    for (float gain : { 0.0f, 1.0f })
        for (float fs : { 8000.0f, 44100.0f, 352800.0f })
        {
            const auto set = gainRows()[2].set (fs, gain);
            const double atNyquist = 1.0 - set[0] + set[1], atDc = 1.0 + set[0] + set[1];
            EXPECT_GT (std::abs (atNyquist / atDc), 1e-3) << gain << " at " << fs;
        }
    // A high-pass still.
    EXPECT_EQ (ends (gainRows()[2].set (48000.0f, 1.0f)).first, 0.0);
}

namespace
{
using nnt_channel_checks::onePole;

// A fixed row's bilinear image at hz.
cd image (const FixedAnalog<1>& d, double hz, double fs)
{
    return filter_response::bilinearImage ({ d.den[0], d.den[1] }, { d.num[0], d.num[1] }, hz, fs);
}

cd image (GainDesign d, int order, float gain, double hz, double fs)
{
    auto [den, num] = designed (d, order, gain);
    StageLaws::boundHighestPoles (den.data(), order);
    return filter_response::bilinearImage (den, num, hz, fs);
}

cd toneImage (ToneMasterDesign d, const Setting& s, double hz, double fs)
{
    Poly den (4), num (4);
    d (s.tone, 1.0f - s.tone, s.tone, s.master, den.data(), num.data());
    StageLaws::boundHighestPoles (den.data(), 3);
    return filter_response::bilinearImage (den, num, hz, fs);
}

// The preamp's impulse response at 1x, on the identity curves, against the
// cascade of its steps at a few frequencies.
template <class Pre>
void expectCascade (const Setting& s, const std::function<cd (double hz, double fs)>& steps)
{
    static const Curves curves (identity);
    const double fs = 48000.0;
    Pre pre;
    prepare (pre, curves, (float) fs, 0, s);
    // 1.5 s: the slowest pole's time constant is 44 ms.
    std::vector<float> x ((size_t) (1.5 * fs), 0.0f);
    x[0] = 1.0f;
    channel_test::runMono (pre, x, 512);
    const std::vector<double> h (x.begin(), x.end());
    for (double hz : { 60.0, 400.0, 2000.0, 7000.0, 15000.0 })
    {
        const cd expected = steps (hz, fs), got = filtertest::responseAt (h, hz, fs);
        // The ramped stages round their outputs to single precision.
        EXPECT_LT (std::abs (got - expected), 1e-5 * std::abs (expected)) << hz << " Hz: " << got << " vs " << expected;
    }
}
} // namespace

// With curves that give their input back, each preamp at 1x is the cascade
// of its listed steps: the one-poles on their exponential map, the networks
// through the bilinear relation, channel 3's 0.2 and its 1665 Hz and
// 21.922 Hz pair in their places.
TEST (NNTCPreamps, IdentityCurvesGiveTheCascadeOfTheSteps)
{
    using namespace NNTDesigns;
    const Setting s { 0.6f, 0.3f, 0.8f };
    const auto shared = [s] (GainDesign gain, int order, const FixedAnalog<1>& second, double hz, double fs)
    {
        return onePole (16000.0, hz, fs) * image (gain, order, s.gain, hz, fs) * onePole (16000.0, hz, fs)
               * image (second, hz, fs) * onePole (8726.0, hz, fs) * image (cCh12PostTube3, hz, fs)
               * onePole (16000.0, hz, fs) * image (cCh12PostTube4, hz, fs);
    };
    {
        SCOPED_TRACE ("channel 1");
        expectCascade<NNTCCh1Preamp> (s,
                                      [&] (double hz, double fs)
                                      {
                                          return shared (cCh1Gain, 2, cCh1PostTube2, hz, fs)
                                                 * toneImage (cCh1ToneStackMaster, s, hz, fs);
                                      });
    }
    {
        SCOPED_TRACE ("channel 2");
        expectCascade<NNTCCh2Preamp> (s,
                                      [&] (double hz, double fs)
                                      {
                                          return shared (cCh2Gain, 1, cCh2PostTube2, hz, fs)
                                                 * onePole (16000.0, hz, fs) * image (cCh2PreToneStack, hz, fs)
                                                 * toneImage (cCh2ToneStackMaster, s, hz, fs);
                                      });
    }
    {
        SCOPED_TRACE ("channel 3");
        expectCascade<NNTCCh3Preamp> (
            s,
            [&] (double hz, double fs)
            {
                return onePole (12890.0, hz, fs) * image (cCh3PreGain, hz, fs) * image (cCh3Gain, 2, s.gain, hz, fs)
                       * onePole (16000.0, hz, fs) * image (cCh3PostTube2, hz, fs) * 0.2 * onePole (1665.0, hz, fs)
                       * (1.0 - onePole (21.922, hz, fs)) * onePole (16000.0, hz, fs) * image (cCh3PostTube4, hz, fs)
                       * onePole (16000.0, hz, fs) * image (cCh3PostTube5, hz, fs) * onePole (16000.0, hz, fs)
                       * image (cCh3PostTube6, hz, fs) * image (cCh3PreToneStack, hz, fs)
                       * toneImage (cCh3ToneStackMaster, s, hz, fs);
            });
    }
}

// The 0.2 acts at every sub-sample: on the identity curves the preamp is
// linear, so its gain at 1 kHz is the same at every power (the rates move
// the corners' maps and the decimation filters only slightly); a factor
// missing on the zero sub-samples would change it several times over.
TEST (NNTCPreamps, ChannelThreeScalesEverySubSample)
{
    static const Curves curves (identity);
    const auto gainAt = [] (int power)
    {
        NNTCCh3Preamp pre;
        prepare (pre, curves, 48000.0f, power, { 0.7f, 0.5f, 1.0f });
        std::vector<float> x (48000);
        for (size_t i = 0; i < x.size(); ++i)
            x[i] = (float) std::sin (2.0 * M_PI * 1000.0 * (double) i / 48000.0);
        channel_test::runMono (pre, x, 128);
        // The last quarter second, 250 whole periods.
        cd sum = 0.0;
        for (size_t i = 36000; i < x.size(); ++i)
            sum += (double) x[i] * std::polar (1.0, -2.0 * M_PI * 1000.0 * (double) i / 48000.0);
        return 2.0 * std::abs (sum) / 12000.0;
    };
    const double base = gainAt (0);
    EXPECT_GT (base, 1e-6);
    for (int power : { 1, 2, 3 })
        EXPECT_NEAR (gainAt (power) / base, 1.0, 0.02) << power;
}

// The zener curve as generated: odd, monotone, held at its ends; on the
// identity fixture the reader gives its input back inside the range.
TEST (NNTCPreamps, ZenerStageOnItsCurves)
{
    const Curves generated (library);
    const auto& z = generated.zener;
    ASSERT_TRUE (z.isLoaded());
    Diode1TableReader reader;
    reader.setTableData (z);
    reader.setSampleRate (48000.0f);
    reader.setOversampling (2);
    reader.calc();
    const auto at = [&reader] (double x)
    {
        reader.process (x);
        return x;
    };
    const double reach = std::min (-(double) z.min, (double) z.max);
    double last = at (-reach);
    for (int i = -999; i <= 1000; ++i)
    {
        const double x = reach * (double) i / 1000.0, y = at (x);
        ASSERT_GE (y, last) << x;
        last = y;
        EXPECT_NEAR (y, -at (-x), 1e-4 * (double) z.samples.back()) << x;
    }
    EXPECT_GT (at (0.5 * reach), 0.0);
    // Held beyond the table (the reader's last interval holds its top).
    for (double beyond : { 1.01, 2.0, 1e6 })
    {
        EXPECT_EQ (at (beyond * (double) z.min), (double) z.samples.front()) << beyond;
        EXPECT_NEAR (at (beyond * (double) z.max), (double) z.samples.back(), 1e-4 * (double) z.samples.back()) << beyond;
    }

    const Curves identical (identity);
    reader.setTableData (identical.zener);
    for (double x : { -300.0, -1.5, -1e-3, 0.0, 0.25, 7.0, 400.0 })
        EXPECT_NEAR (at (x), x, 1e-4 * std::max (1.0, std::abs (x))) << x;
}

// Gain 0 zeroes the Gain network's numerator: on the identity curves the
// tubes after it see silence.
TEST (NNTCPreamps, GainZeroSilencesThePreamp)
{
    const Curves curves (identity);
    for (const auto& [name, makePre] : preamps)
        for (int power : { 0, 3 })
        {
            SCOPED_TRACE (std::string (name) + " power " + std::to_string (power));
            auto pre = makePre (curves, 44100.0f, power, { 0.0f, 0.5f, 1.0f });
            auto l = frame_test::noise (4096, 3, 0.3f), r = l;
            channel_test::runBlocks (*pre, l, r, 256);
            EXPECT_EQ (frame_test::peak (l), 0.0f);
            EXPECT_EQ (frame_test::peak (r), 0.0f);
        }
}

namespace
{
// A tone in blocks of 64 through a preamp.
template <class Pre>
std::vector<float> play (Pre& pre, int from, int n)
{
    std::vector<float> x ((size_t) n);
    for (int i = 0; i < n; ++i)
        x[(size_t) i] = (float) std::sin (2.0 * M_PI * 300.0 * (double) (from + i) / 48000.0);
    channel_test::runMono (pre, x, 64);
    return x;
}

double largestDifference (const std::vector<float>& a, const std::vector<float>& b, size_t from, size_t to)
{
    double d = 0.0;
    for (size_t i = from; i < to; ++i)
        d = std::max (d, (double) std::abs (a[i] - b[i]));
    return d;
}

// A Gain change on the played channel glides from the old setting to the new
// one over the band length; on a channel not played it waits for
// forceCalcParams and then acts at once.
template <class Pre>
void expectGainChangeTimings()
{
    static const Curves curves (identity);
    const Setting before { 0.2f, 0.5f, 0.8f }, after { 0.9f, 0.5f, 0.8f };
    Pre played, old, target, idle, fresh;
    prepare (played, curves, 48000.0f, 0, before);
    prepare (old, curves, 48000.0f, 0, before);
    prepare (target, curves, 48000.0f, 0, after);
    prepare (idle, curves, 48000.0f, 0, before);
    const int settle = 48000, ramp = dsp::bandLength (48000.0), n = ramp + 48000;
    for (auto* p : { &played, &old, &target })
        play (*p, 0, settle);

    played.setGain (after.gain);
    played.calcGain();
    const auto glide = play (played, settle, n), was = play (old, settle, n), will = play (target, settle, n);
    const double apart = largestDifference (was, will, 0, (size_t) n);
    ASSERT_GT (apart, 0.1 * (double) frame_test::peak (will));
    // Still by the old setting over the first block, far from both halfway.
    EXPECT_LT (largestDifference (glide, was, 0, 64), 0.05 * apart);
    EXPECT_GT (largestDifference (glide, was, (size_t) ramp / 2, (size_t) ramp), 0.1 * apart);
    EXPECT_GT (largestDifference (glide, will, (size_t) ramp / 4, (size_t) ramp / 2), 0.1 * apart);
    // The new setting's output once the ramp is over and its tail has gone.
    EXPECT_LT (largestDifference (glide, will, (size_t) n - 4800, (size_t) n), 1e-5 * apart);

    idle.setGain (after.gain);
    idle.forceCalcParams();
    prepare (fresh, curves, 48000.0f, 0, after);
    EXPECT_TRUE (play (idle, 0, 4096) == play (fresh, 0, 4096));
}
} // namespace

TEST (NNTCPreamps, GainChangesRampWhilePlayedAndActAtOnceWhenSwitchedIn)
{
    {
        SCOPED_TRACE ("channel 1");
        expectGainChangeTimings<NNTCCh1Preamp>();
    }
    {
        SCOPED_TRACE ("channel 2");
        expectGainChangeTimings<NNTCCh2Preamp>();
    }
    {
        SCOPED_TRACE ("channel 3");
        expectGainChangeTimings<NNTCCh3Preamp>();
    }
}

// The generated curves over Gain, the tone knobs and Master at powers 0 to
// 3 and rates from 8 to 192 kHz (the stages' sets are checked up to
// 352.8 kHz above): finite, no invalid or overflowing operation, silence
// after silence, mono as the left of stereo; the same bits at every block
// size.
TEST (NNTCPreamps, GeneratedCurvesOverSettingsRatesAndPowers)
{
    const Curves curves (library);
    // The high powers at the low rate, where they cost least.
    const std::vector<channel_test::SoundCase> cases { { 44100.0f, 0, 0 }, { 44100.0f, 1, 1 }, { 8000.0f, 2, 2 },
                                                       { 8000.0f, 3, 3 },  { 8000.0f, 0, 1 },   { 192000.0f, 0, 3 } };
    for (const auto& [name, makePre] : preamps)
    {
        SCOPED_TRACE (name);
        const Make m = makePre;
        channel_test::expectSoundAtCases (
            [&curves, m] (float fs, int power, int setting) { return m (curves, fs, power, settings[(size_t) setting]); },
            cases, 0.5f);
        channel_test::expectSameBitsWithoutAllocating ([&curves, m] { return m (curves, 48000.0f, 2, settings[3]); }, 0.8f);
    }
}
} // namespace nntc_preamps_test
