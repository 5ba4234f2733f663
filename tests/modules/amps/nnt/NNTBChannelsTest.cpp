#include "modules/amps/nnt/NNTChannels.h"

#include "NNTChannelChecks.h"

#include "support/dsp/FilterFamilies.h"
#include "support/modules/ChannelObjectChecks.h"
#include "support/modules/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace nntb_channels_test
{
namespace
{
using cd = std::complex<double>;
using filtertest::Poly;
const juce::File library (QORBIT_CURVE_LIBRARY);
const juce::File identity = frame_test::curveFixtures ("nntb").identity();

// The curves of the preamps and of the power amps, as the core holds them.
struct Curves
{
    explicit Curves (const juce::File& folder)
    {
        EXPECT_TRUE (first.load (folder, "NNT10TP1") && second.load (folder, "NNT10TP2") && third.load (folder, "NNT10TP3")
                     && secondCh3.load (folder, "NNT11TP2") && thirdCh3.load (folder, "NNT11TP3")
                     && fourthCh3.load (folder, "NNT11TP4") && fifthCh3.load (folder, "NNT11TP5")
                     && sixthCh3.load (folder, "NNT11TP6") && seventh.load (folder, "NNT10TP7")
                     && inverter.load (folder, "NNT10TPI") && power.load (folder, "NNT10TPA"));
    }
    Tube2TableDataPCA first, second, third, secondCh3, fourthCh3;
    Tube1TableData thirdCh3, fifthCh3, sixthCh3, seventh, inverter, power;
};

struct Setting
{
    float gain, tone, master, presence, resonance, bias, sag;
};

const std::vector<Setting> settings { { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f },
                                      { 1.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f },
                                      { 0.2f, 0.0f, 0.3f, 1.0f, 0.0f, 1.0f, 0.5f },
                                      { 0.0f, 0.7f, 0.0f, 0.3f, 0.8f, 0.7f, 0.2f } };

template <class Pre>
void prepare (Pre& pre, const Curves& c, float fs, int power, const Setting& s)
{
    if constexpr (std::is_same_v<Pre, NNTBCh3Preamp>)
        pre.setCurves (c.first, c.secondCh3, c.thirdCh3, c.fourthCh3, c.fifthCh3, c.sixthCh3);
    else
        pre.setCurves (c.first, c.second, c.third);
    pre.setGain (s.gain);
    pre.setBass (s.tone);
    pre.setMiddle (s.tone);
    pre.setTreble (s.tone);
    pre.setMaster (s.master);
    pre.setSampleRate (fs);
    pre.setNumOfOversampling (power);
    pre.forceCalcParams();
}

void prepare (NNTBPowerAmp& amp, const Curves& c, float fs, int power, const Setting& s)
{
    nnt_channel_checks::preparePowerAmp (amp, c.seventh, c.inverter, c.power, fs, power, s.presence, s.resonance, s.bias,
                                         s.sag);
}

template <class Object>
std::unique_ptr<FxModuleBase> make (const Curves& c, float fs, int power, const Setting& s)
{
    auto object = std::make_unique<Object>();
    prepare (*object, c, fs, power, s);
    return object;
}

using Make = std::unique_ptr<FxModuleBase> (*) (const Curves&, float, int, const Setting&);
const std::vector<std::pair<const char*, Make>> objects { { "channel 1 preamp", make<NNTBCh1Preamp> },
                                                          { "channel 2 preamp", make<NNTBCh2Preamp> },
                                                          { "channel 3 preamp", make<NNTBCh3Preamp> },
                                                          { "power amp", make<NNTBPowerAmp> } };
constexpr size_t preamps = 3;

using nnt_channel_checks::onePole;

template <class Pre>
void expectCascade (const Curves& curves, const Setting& s, const std::function<cd (double hz, double fs)>& channelStages)
{
    const double fs = 48000.0;
    Pre pre;
    prepare (pre, curves, (float) fs, 0, s);
    pre.fillCoeffs();
    using filtertest::analogueAt;
    for (double hz : { 40.0, 400.0, 2000.0, 9000.0 })
    {
        const cd expected = analogueAt ({ 1.0, 0.10100039, 3.9e-8 }, { 0.0, 0.09999999999999999, 0.0 }, hz, fs)
                            * onePole (12885.0, hz, fs) * onePole (16000.0, hz, fs)
                            * analogueAt ({ 1.0, 0.01518 }, { 0.0, 0.00484 }, hz, fs) * onePole (7368.0, hz, fs)
                            * channelStages (hz, fs);
        // Settled for 2 s: the slowest pole's time constant is 0.1 s.
        const cd got = nnt_channel_checks::settledResponse (pre, hz, fs, 2 * 48000, 24000);
        // The ramped stages round their outputs to single precision.
        EXPECT_LT (std::abs (got - expected), 1e-6 * std::abs (expected)) << hz << " Hz: " << got << " vs " << expected;
    }
}

std::pair<Poly, Poly> design (void (*d) (float, double*, double*), int order, float v)
{
    Poly den ((size_t) order + 1), num ((size_t) order + 1);
    d (v, den.data(), num.data());
    return { den, num };
}

std::pair<Poly, Poly> toneStack (void (*d) (float, float, float, float, double*, double*), const Setting& s)
{
    Poly den (4), num (4);
    d (s.tone, s.tone, s.tone, s.master, den.data(), num.data());
    return { den, num };
}
} // namespace

// With curves that give their input back, each preamp at 1x is the cascade
// of its stages: the one-poles on their exponential map, the networks through
// the bilinear relation.
TEST (NNTBPreamps, IdentityCurvesGiveTheCascadeOfTheStages)
{
    const Curves curves (identity);
    const Setting s { 0.6f, 0.4f, 0.7f, 0.5f, 0.5f, 0.5f, 0.0f };
    {
        const auto gain = design (NNTDesigns::bCh1Gain, 2, s.gain);
        const auto tone = toneStack (NNTDesigns::bCh1ToneStackMaster, s);
        expectCascade<NNTBCh1Preamp> (curves, s,
                                      [gain, tone] (double hz, double fs)
                                      {
                                          using filtertest::analogueAt;
                                          return analogueAt ({ 1.492e6, 13938.7806, 21.01543093152, 4.943777344e-05 },
                                                             { 0.0, 484.0, 0.3307172, 4.943777344e-05 }, hz, fs)
                                                 * analogueAt (gain.first, gain.second, hz, fs)
                                                 * analogueAt ({ 43000.0, 1917.333, 5.519158722, 0.000727806761352 },
                                                               { 0.0, 108.9, 0.30258954, 2.139401484e-05 }, hz, fs)
                                                 * analogueAt (tone.first, tone.second, hz, fs);
                                      });
    }
    {
        const auto gain = design (NNTDesigns::bCh2Gain, 3, s.gain);
        const auto tone = toneStack (NNTDesigns::bCh2ToneStackMaster, s);
        expectCascade<NNTBCh2Preamp> (curves, s,
                                      [gain, tone] (double hz, double fs)
                                      {
                                          using filtertest::analogueAt;
                                          return (1.0 - onePole (7.234, hz, fs)) * analogueAt (gain.first, gain.second, hz, fs)
                                                 * analogueAt ({ 1.0, 0.042405, 6.115824e-6 }, { 0.0, 0.0033, 2.3958e-7 }, hz, fs)
                                                 * analogueAt (tone.first, tone.second, hz, fs);
                                      });
    }
}

// Channel 3 with curves that give their input back: its impulse response at
// 1x is the cascade of its 21 steps, the factor 0.0586875 among them.
TEST (NNTBPreamps, ChannelThreeImpulseResponseIsTheCascadeOfItsSteps)
{
    const Curves curves (identity);
    const double fs = 48000.0;
    for (const Setting& s : { Setting { 0.6f, 0.4f, 0.7f, 0, 0, 0, 0 }, Setting { 0.9f, 1.0f, 1.0f, 0, 0, 0, 0 } })
    {
        NNTBCh3Preamp pre;
        prepare (pre, curves, (float) fs, 0, s);
        pre.fillCoeffs();
        pre.resetBuffer();
        // 2 s: the slowest pole's time constant is 0.1 s.
        std::vector<double> h (2 * 48000);
        for (size_t i = 0; i < h.size(); ++i)
        {
            double x = i == 0 ? 1.0 : 0.0;
            pre.processDsp (x);
            h[i] = x;
        }
        const auto gain = design (NNTDesigns::bCh3Gain, 3, s.gain);
        const auto tone = toneStack (NNTDesigns::bCh3ToneStackMaster, s);
        using filtertest::analogueAt;
        // Its Gain network and couplings leave 40 Hz near the rounding floor.
        for (double hz : { 150.0, 400.0, 2000.0, 9000.0 })
        {
            const cd expected = analogueAt ({ 1.0, 0.10100039, 3.9e-8 }, { 0.0, 0.09999999999999999, 0.0 }, hz, fs)
                                * onePole (12885.0, hz, fs) * analogueAt (gain.first, gain.second, hz, fs)
                                * onePole (2522.0, hz, fs) * analogueAt ({ 1.0, 0.00147 }, { 0.0, 0.001 }, hz, fs)
                                * 0.0586875 * onePole (16000.0, hz, fs) * (1.0 - onePole (21.922, hz, fs))
                                * onePole (4050.0, hz, fs) * analogueAt ({ 1.0, 0.0242 }, { 0.0, 0.0022 }, hz, fs)
                                * onePole (4749.0, hz, fs) * analogueAt ({ 1.0, 0.022891 }, { 0.0, 0.000891 }, hz, fs)
                                * onePole (16000.0, hz, fs)
                                * analogueAt ({ 1.0, 0.012174, 8.61322e-6 }, { 0.0, 0.001034, 3.4122e-7 }, hz, fs)
                                * analogueAt (tone.first, tone.second, hz, fs);
            cd got = 0.0;
            for (size_t i = 0; i < h.size(); ++i)
                got += h[i] * std::polar (1.0, -2.0 * M_PI * hz * (double) i / fs);
            // The ramped stages round their outputs to single precision.
            EXPECT_LT (std::abs (got - expected), 1e-6 * std::abs (expected)) << s.gain << ", " << hz << " Hz";
        }
    }
}

// A cleared tube memory is far from where silence leaves it (the stage then
// swings through its range for about 0.1 s); at rest, zeros keep it there,
// at every rate class.
TEST (NNTBChannels, TubeMemoriesStartAtRest)
{
    const juce::File folder = library;
    for (const char* stem : { "NNT10TP1", "NNT10TP2", "NNT11TP2", "NNT11TP4" })
        for (int power : { 0, 3 })
        {
            SCOPED_TRACE (std::string (stem) + " power " + std::to_string (power));
            Tube2TableDataPCA data;
            ASSERT_TRUE (data.load (folder, stem));
            Tube2TableReaderPCA tube;
            tube.setTableData (data);
            tube.setSampleRate (48000.0f);
            tube.setOversampling (power);
            tube.calc();
            tube.resetBuffer();
            double cleared = 0.0;
            tube.process (cleared);
            tube.startAtRest();
            const double rest = tube.getState (0);
            EXPECT_EQ (tube.getState (1), rest);
            EXPECT_GT (std::abs (rest), 0.1);
            double first = 0.0;
            tube.process (first);
            EXPECT_GT (std::abs (cleared), 1000.0 * std::abs (first)) << "the cleared memory's swing";
            for (int i = 0; i < 1000; ++i)
            {
                double x = 0.0;
                tube.process (x);
                ASSERT_NEAR (x, first, 1e-9);
            }
            EXPECT_NEAR (tube.getState (0), rest, 1e-9 * std::abs (rest));
        }
}

// Equal left and right inputs give equal outputs, from cleared state.
TEST (NNTBChannels, EqualSidesGiveEqualOutputs)
{
    const Curves curves (library);
    for (const auto& [name, makeObject] : objects)
        for (int power : { 0, 2 })
        {
            SCOPED_TRACE (std::string (name) + " power " + std::to_string (power));
            auto object = makeObject (curves, 44100.0f, power, settings[1]);
            auto l = frame_test::noise (4000, 5, 0.5f), r = l;
            channel_test::runBlocks (*object, l, r, 128);
            EXPECT_TRUE (l == r);
            EXPECT_GT (frame_test::peak (l), 0.0f);
        }
}

// Gain 0 zeroes the Gain network's numerator: whatever comes in, the
// second tube sees silence (identity curves: the generated ones settle
// their cathode memory from a cleared state first).
TEST (NNTBPreamps, GainZeroSilencesThePreamp)
{
    const Curves curves (identity);
    for (size_t i = 0; i < preamps; ++i)
        for (int power : { 0, 3 })
        {
            SCOPED_TRACE (std::string (objects[i].first) + " power " + std::to_string (power));
            auto object = objects[i].second (curves, 44100.0f, power, { 0.0f, 0.5f, 1.0f, 0, 0, 0, 0 });
            auto l = frame_test::noise (4096, 3, 0.3f), r = l;
            channel_test::runBlocks (*object, l, r, 256);
            EXPECT_EQ (frame_test::peak (l), 0.0f);
            EXPECT_EQ (frame_test::peak (r), 0.0f);
        }
}

// One class under three names, on the settings of its design; NNT Amp A's
// power amp keeps its double factor.
static_assert (std::is_same_v<NNTBCh1PowerAmp, NNTBCh2PowerAmp> && std::is_same_v<NNTBCh1PowerAmp, NNTBCh3PowerAmp>);
static_assert (NNTPowerVoicings::b.loop.zsZp == 0.03500000014901161 && NNTPowerVoicings::a.loop.zsZp == 0.035);

TEST (NNTBPowerAmp, BiasMovesTheOperatingPoint)
{
    nnt_channel_checks::expectOperatingPoints<NNTBPowerAmp>();
}

TEST (NNTBPowerAmp, ZeroInputGivesExactZerosAndSubSamplesAreWalkedOneByOne)
{
    const Curves curves (library);
    const nnt_channel_checks::Prepare<NNTBPowerAmp> prepareAmp
        = [&curves] (NNTBPowerAmp& amp, float fs, int power, float presence, float resonance, float bias, float sag)
    { prepare (amp, curves, fs, power, { 0, 0, 0, presence, resonance, bias, sag }); };
    nnt_channel_checks::expectZerosForZeros<NNTBPowerAmp> (prepareAmp);
    nnt_channel_checks::expectSubSamplesWalkedOneByOne<NNTBPowerAmp> (prepareAmp);
}

// The generated curves over knobs, Bias and Sag, powers 0 to 3 and rates
// from 8 to 192 kHz (the tubes and loop are NNT Amp A's, swept to 384 kHz
// there): finite,
// no invalid or overflowing operation, silence after silence, mono as the
// left of stereo; and the same bits at every block size.
TEST (NNTBChannels, GeneratedCurvesOverSettingsRatesAndPowers)
{
    const Curves curves (library);
    // The high powers at the low rate, where they cost least.
    const std::vector<channel_test::SoundCase> cases { { 44100.0f, 0, 0 }, { 44100.0f, 1, 1 }, { 8000.0f, 2, 2 },
                                                       { 8000.0f, 3, 3 },  { 8000.0f, 0, 1 },   { 192000.0f, 0, 3 } };
    for (const auto& [name, makeObject] : objects)
    {
        SCOPED_TRACE (name);
        const Make m = makeObject;
        channel_test::expectSoundAtCases (
            [&curves, m] (float fs, int power, int setting) { return m (curves, fs, power, settings[(size_t) setting]); },
            cases, 0.5f);
        channel_test::expectSameBitsWithoutAllocating ([&curves, m] { return m (curves, 48000.0f, 2, settings[0]); }, 0.8f);
    }
}
} // namespace nntb_channels_test
