#include "modules/amps/nnt/NNTChannels.h"

#include "NNTChannelChecks.h"

#include "support/Sanitized.h"
#include "support/dsp/FilterFamilies.h"
#include "support/modules/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace nnt_channels_test
{
namespace
{
using cd = std::complex<double>;
const juce::File library (QORBIT_CURVE_LIBRARY);
const juce::File identity = frame_test::curveFixtures ("nnt").identity();

// The curves of one folder, as the core holds them.
struct Curves
{
    explicit Curves (const juce::File& folder)
    {
        EXPECT_TRUE (first.load (folder, "NNT00TP1") && second.load (folder, "NNT00TP2")
                     && secondCh3.load (folder, "NNT01TP2") && third.load (folder, "NNT00TP3")
                     && fourth.load (folder, "NNT00TP4") && fifth.load (folder, "NNT00TP5")
                     && sixth.load (folder, "NNT00TP6") && seventh.load (folder, "NNT00TP7")
                     && inverter.load (folder, "NNT00TPI") && power.load (folder, "NNT00TPA"));
    }
    Tube2TableDataPCA first, second, secondCh3, fourth;
    Tube1TableData third, fifth, sixth, seventh, inverter, power;
};

struct Setting
{
    float gain, tone, master, presence, resonance, bias, sag;
};

template <class Pre>
void prepare (Pre& pre, const Curves& c, float fs, int power, const Setting& s)
{
    pre.setCurves (c.first, std::is_same_v<Pre, NNTACh3Preamp> ? c.secondCh3 : c.second, c.third, c.fourth, c.fifth,
                   c.sixth);
    pre.setGain (s.gain);
    pre.setBass (s.tone);
    pre.setMiddle (s.tone);
    pre.setTreble (s.tone);
    pre.setMaster (s.master);
    pre.setSampleRate (fs);
    pre.setNumOfOversampling (power);
    pre.forceCalcParams();
}

void prepare (NNTAPowerAmp& amp, const Curves& c, float fs, int power, const Setting& s)
{
    nnt_channel_checks::preparePowerAmp (amp, c.seventh, c.inverter, c.power, fs, power, s.presence, s.resonance, s.bias,
                                         s.sag);
}

// A channel as the core plays it: preamp, then power amp, block by block.
struct Channel
{
    std::unique_ptr<FxModuleBase> pre;
    std::unique_ptr<NNTAPowerAmp> power = std::make_unique<NNTAPowerAmp>();

    template <class... F>
    void block (int n, F*... x)
    {
        pre->process (x..., n);
        power->process (x..., n);
    }
};

template <class Pre>
Channel channel (const Curves& c, float fs, int power, const Setting& s)
{
    auto pre = std::make_unique<Pre>();
    prepare (*pre, c, fs, power, s);
    Channel ch { std::move (pre) };
    prepare (*ch.power, c, fs, power, s);
    return ch;
}

using MakeChannel = Channel (*) (const Curves&, float, int, const Setting&);
const std::vector<std::pair<const char*, MakeChannel>> channels { { "channel 1", channel<NNTACh1Preamp> },
                                                                  { "channel 2", channel<NNTACh2Preamp> },
                                                                  { "channel 3", channel<NNTACh3Preamp> } };

using nnt_channel_checks::onePole;

template <class Pre>
void expectCascade (const Curves& curves, filtertest::Poly gainDen, filtertest::Poly gainNum,
                    const filtertest::Poly& couplingDen, const filtertest::Poly& couplingNum, double secondLowPass)
{
    const double fs = 48000.0;
    const Setting s { 0.6f, 0.4f, 0.7f, 0.5f, 0.5f, 0.5f, 0.0f };
    Pre pre;
    prepare (pre, curves, (float) fs, 0, s);
    pre.fillCoeffs();
    filtertest::Poly toneDen (4), toneNum (4);
    NNTDesigns::aToneStackMaster (s.tone, s.tone, s.tone, s.master, toneDen.data(), toneNum.data());
    for (double hz : { 40.0, 400.0, 2000.0, 9000.0 })
    {
        using filtertest::analogueAt;
        const cd expected = onePole (12949.0, hz, fs) * analogueAt (gainDen, gainNum, hz, fs)
                            * onePole (secondLowPass, hz, fs) * analogueAt (couplingDen, couplingNum, hz, fs)
                            * onePole (1793.0, hz, fs) * (1.0 - onePole (21.92, hz, fs)) * onePole (4068.0, hz, fs)
                            * analogueAt ({ 1.0, 0.0242 }, { 0.0, 0.0022 }, hz, fs) * onePole (16000.0, hz, fs)
                            * analogueAt ({ 1.0, 0.3399 }, { 0.0, 0.012 }, hz, fs) * onePole (16000.0, hz, fs)
                            * analogueAt ({ 1.0, 0.011866, 8.61322e-6 }, { 0.0, 0.000726, 3.4122e-7 }, hz, fs)
                            * analogueAt (toneDen, toneNum, hz, fs);
        // Settled for 5 s: the slowest pole's time constant is 0.34 s.
        const cd got = nnt_channel_checks::settledResponse (pre, hz, fs, 5 * 48000, 24000);
        // The direct-form stages round their outputs to single precision.
        EXPECT_LT (std::abs (got - expected), 1e-6 * std::abs (expected)) << hz << " Hz: " << got << " vs " << expected;
    }
}

std::vector<float> burstThenSilence (size_t loud, size_t total, double fs)
{
    std::vector<float> x (total, 0.0f);
    for (size_t i = 0; i < loud; ++i)
        x[i] = 0.5f * (float) std::sin (2.0 * M_PI * 220.0 * (double) i / fs);
    return x;
}
} // namespace

// With curves that give their input back, each preamp at 1x is the cascade
// of its stages: the one-poles on their exponential map, the networks through
// the bilinear relation. Measured on settled tones: the direct-form stages'
// single-precision outputs put a white floor under an impulse's spectrum.
TEST (NNTPreamps, IdentityCurvesGiveTheCascadeOfTheStages)
{
    const Curves curves (identity);
    filtertest::Poly den (6), num (6);
    NNTDesigns::aCh1Gain (0.6f, den.data(), num.data());
    expectCascade<NNTACh1Preamp> (curves, den, num, { 1.0, 0.01431 }, { 0.0, 0.000225 }, 2292.0);
    den.assign (5, 0.0), num.assign (5, 0.0);
    NNTDesigns::aCh2Gain (0.6f, den.data(), num.data());
    expectCascade<NNTACh2Preamp> (curves, den, num, { 1.0, 0.01431 }, { 0.0, 0.000225 }, 2292.0);
    den.assign (4, 0.0), num.assign (4, 0.0);
    NNTDesigns::aCh3Gain (0.6f, den.data(), num.data());
    expectCascade<NNTACh3Preamp> (curves, den, num, { 1.0, 0.0324 }, { 0.0, 0.00125 }, 2558.0);
}

// Gain 0 leaves nothing for the later stages: silence after the first tube.
TEST (NNTPreamps, GainZeroSilencesThePreamp)
{
    const Curves curves (identity);
    NNTACh2Preamp pre;
    prepare (pre, curves, 48000.0f, 1, { 0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f });
    auto x = frame_test::noise (4096, 3, 0.3f);
    pre.process (x.data(), (int) x.size());
    EXPECT_EQ (frame_test::peak (x), 0.0f);
}

// One class under three names.
static_assert (std::is_same_v<NNTACh1PowerAmp, NNTACh2PowerAmp> && std::is_same_v<NNTACh1PowerAmp, NNTACh3PowerAmp>);

TEST (NNTPowerAmps, BiasMovesTheOperatingPoint)
{
    nnt_channel_checks::expectOperatingPoints<NNTAPowerAmp>();
}

// With identity curves.
TEST (NNTPowerAmps, ZeroInputGivesExactZerosAtAnyBiasAndSag)
{
    const Curves curves (identity);
    nnt_channel_checks::expectZerosForZeros<NNTAPowerAmp> (
        [&curves] (NNTAPowerAmp& amp, float fs, int power, float presence, float resonance, float bias, float sag)
        { prepare (amp, curves, fs, power, { 0, 0, 0, presence, resonance, bias, sag }); });
}

TEST (NNTPowerAmps, EachHostSampleIsItsSubSamplesWalkedOneByOne)
{
    const Curves curves (library);
    nnt_channel_checks::expectSubSamplesWalkedOneByOne<NNTAPowerAmp> (
        [&curves] (NNTAPowerAmp& amp, float fs, int power, float presence, float resonance, float bias, float sag)
        { prepare (amp, curves, fs, power, { 0, 0, 0, presence, resonance, bias, sag }); });
}

// The generated curves over knobs, Bias and Sag, rates and powers, as
// whole channels: finite output without invalid or overflowing operations,
// silence after silence, mono as the left of stereo. A short burst drives
// every stage into its curves; the slowest tail (the hottest setting, where
// Sag holds the loop saturated for half a second) is 100 dB under the sound
// 1.25 s after it, so 1.75 s of silence shows a tail that stays or grows:
// its last half second against the half second before (below -160 dB a
// settled channel wavers by a fraction of a dB over a quarter second); mono
// leaves the left channel at once if it ever does.
TEST (NNTChannels, GeneratedCurvesOverSettingsRatesAndPowers)
{
    const Curves curves (library);
    const std::vector<Setting> settings { { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f },
                                          { 1.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f },
                                          { 0.2f, 0.0f, 0.3f, 1.0f, 0.0f, 1.0f, 0.5f } };
    CaseSpread spread;
    int taken = 0;
    for (const auto& [name, make] : channels)
        for (float fs : { 8000.0f, 44100.0f, 96000.0f, 384000.0f })
            for (int power = 0; power <= 3; ++power)
            {
                if (fs > 136200.0f && power > 1)
                    continue; // capped by the rate
                if (! spread.take())
                    continue;
                const auto& s = settings[(size_t) (taken++) % settings.size()];
                SCOPED_TRACE (std::string (name) + " at " + std::to_string (fs) + " power " + std::to_string (power)
                              + " gain " + std::to_string (s.gain));
                const size_t loud = (size_t) (0.05f * fs), quarter = (size_t) fs / 4, monoLength = loud + quarter;
                auto stereo = make (curves, fs, power, s), mono = make (curves, fs, power, s);
                auto l = burstThenSilence (loud, loud + 7 * quarter, (double) fs), r = l;
                auto m = std::vector<float> (l.begin(), l.begin() + (long) monoLength);
                std::feclearexcept (FE_ALL_EXCEPT);
                for (size_t i = 0; i < l.size(); i += 256)
                {
                    const int n = (int) std::min ((size_t) 256, l.size() - i);
                    stereo.block (n, l.data() + i, r.data() + i);
                    if (i < monoLength)
                        mono.block (std::min (n, (int) (monoLength - i)), m.data() + i);
                }
                EXPECT_FALSE (std::fetestexcept (FE_INVALID | FE_OVERFLOW));
                ASSERT_TRUE (m == std::vector<float> (l.begin(), l.begin() + (long) monoLength));
                ASSERT_TRUE (r == l);
                for (float v : l)
                    ASSERT_TRUE (std::isfinite (v));
                const auto peakOf = [&l] (size_t from, size_t to)
                { return frame_test::peak (std::vector<float> (l.begin() + (long) from, l.begin() + (long) to)); };
                const float sound = peakOf (0, loud), before = peakOf (loud + 3 * quarter, loud + 5 * quarter),
                            last = peakOf (loud + 5 * quarter, l.size());
                EXPECT_GT (sound, 0.0f);
                // Below -200 dB of full scale, or below -100 dB of the sound and falling.
                if (before >= 1e-10f)
                {
                    EXPECT_LT (last, 1e-5f * std::max (1.0f, sound));
                    EXPECT_LE (last, before);
                }
            }
}

TEST (NNTChannels, BlockSizesGiveTheSameBitsWithoutAllocating)
{
    const Curves curves (library);
    const Setting s { 0.7f, 0.6f, 0.8f, 0.4f, 0.6f, 0.3f, 0.6f };
    for (const auto& [name, make] : channels)
    {
        SCOPED_TRACE (name);
        frame_test::expectSameBitsAtBlockSizes (
            [&, make = make]
            {
                auto ch = std::make_shared<Channel> (make (curves, 48000.0f, 2, s));
                return [ch] (int n, float* l, float* r) { ch->block (n, l, r); };
            },
            { 1, 64, 1000 }, 12000, 0.8f);
    }
}
} // namespace nnt_channels_test
