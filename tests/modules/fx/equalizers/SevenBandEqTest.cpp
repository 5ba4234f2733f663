// The three seven-band graphic equalizers against their design: the bands
// as the cookbook filters through the bilinear relation, the module as its
// bands in series, the gains, the glides, the state and the range.
#include "EqualizerTestSupport.h"

#include "support/dsp/RateBandCases.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <random>

// This directory's tests compile as one unit: names of its own.
namespace seven_band_eq_test {

using namespace eq_test;

namespace
{
using P = SevenBandEqParameters::Index;

// A kind as the band table gives it.
struct Kind
{
    int id;
    const char* name;
    const char* description;
    std::function<std::unique_ptr<ModuleModel> (float fs, const Settings&)> make;
    std::array<double, 7> centres;
    std::array<const char*, 7> names;
};

template <class Model>
std::unique_ptr<ModuleModel> make (float fs, const Settings& settings)
{
    return prepared<Model> (fs, settings);
}

const Kind kinds[] {
    { 1000, "Guitar Graphic Equalizer", "Frequency range tuned for electric guitar.", make<ModuleFxGuitarGraphicEqualizerModel>,
      { 100, 200, 400, 800, 1600, 3200, 6400 },
      { "FreqLevel100", "FreqLevel200", "FreqLevel400", "FreqLevel800", "FreqLevel1.6k", "FreqLevel3.2k", "FreqLevel6.4k" } },
    { 1001, "Bass Graphic Equalizer", "Frequency range tuned for bass instruments.", make<ModuleFxBassGraphicEqualizerModel>,
      { 62.5, 125, 250, 500, 1000, 2000, 4000 },
      { "FreqLevel62", "FreqLevel125", "FreqLevel250", "FreqLevel500", "FreqLevel1k", "FreqLevel2k", "FreqLevel4k" } },
    { 1002, "Wide Graphic Equalizer", "All-purpose wide band frequency range.", make<ModuleFxWideGraphicEqualizerModel>,
      { 50, 120, 400, 500, 800, 4500, 10000 },
      { "FreqLevel50", "FreqLevel120", "FreqLevel400", "FreqLevel500", "FreqLevel800", "FreqLevel4.5k", "FreqLevel10k" } },
};

constexpr bool isShelf (int band)
{
    return band == 6;
}

// A band filter whose coefficients in use can be read: a1, a2, b0, b1, b2.
template <class Filter>
struct Probe : Filter
{
    Probe (double fs, double hz, float bandGain, int band)
    {
        this->setSampleRate ((float) fs);
        this->setQ (isShelf (band) ? 0.707f : 1.414f);
        this->setFreq ((float) hz);
        this->setGain (bandGain);
        this->resetCoeffs();
        this->calc();
    }
    // The set the first sample takes.
    std::array<double, 5> inUse()
    {
        double x = 0.0;
        this->process (x);
        return this->ramp.current;
    }
};

// A band of the table as the module must build it.
std::unique_ptr<BiquadPeakEQ> bandFilter (double fs, double hz, float gain, int band)
{
    if (isShelf (band))
        return std::make_unique<Probe<BiquadHighShelfEQ>> (fs, hz, gain, band);
    return std::make_unique<Probe<BiquadPeakEQ>> (fs, hz, gain, band);
}

// The analogue prototypes (s normalised to the band's frequency), peak:
// (s^2 + s A / Q + 1) / (s^2 + s / (A Q) + 1), high shelf: A (A s^2 + s
// sqrt A / Q + 1) / (s^2 + s sqrt A / Q + A), A = 10^((30 g - 15) / 40),
// through s = cot (w0 / 2) (1 - z^-1) / (1 + z^-1): a1, a2, b0, b1, b2.
std::array<double, 5> bilinearDesign (double fs, double hz, double gain, int band)
{
    const double A = std::pow (10.0, (30.0 * gain - 15.0) / 40.0);
    const double w0 = 2.0 * M_PI * std::min (hz, 0.45 * fs) / fs;
    const double c = 1.0 / std::tan (w0 / 2.0);
    std::array<double, 3> num, den; // s^2, s, 1
    if (isShelf (band))
    {
        const double q = 0.707f, r = std::sqrt (A) / q;
        num = { A * A, A * r, A };
        den = { 1.0, r, A };
    }
    else
    {
        const double q = 1.414f;
        num = { 1.0, A / q, 1.0 };
        den = { 1.0, 1.0 / (A * q), 1.0 };
    }
    const auto z = [c] (const std::array<double, 3>& p) {
        return std::array<double, 3> { p[0] * c * c + p[1] * c + p[2], 2.0 * (p[2] - p[0] * c * c),
                                       p[0] * c * c - p[1] * c + p[2] };
    };
    const auto b = z (num), a = z (den);
    return { a[1] / a[0], a[2] / a[0], b[0] / a[0], b[1] / a[0], b[2] / a[0] };
}

double relativeDistance (const std::array<double, 5>& x, const std::array<double, 5>& y)
{
    double worst = 0.0;
    for (size_t i = 0; i < 5; ++i)
        worst = std::max (worst, std::abs (x[i] - y[i]) / std::max (1.0, std::abs (y[i])));
    return worst;
}
} // namespace

TEST (SevenBandEq, IdentityNamesDefaultsAndState)
{
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE (kind.name);
        frame_test::expectModelIdentity ({ kind.id, kind.name, kind.description, "Equalizer", "1.0.1" }, 9);
        auto m = createNewModuleModel (kind.id);
        std::vector<juce::String> expected { "OnBypass=true:boolean" };
        for (const char* band : kind.names)
            expected.push_back (juce::String (band) + "=0.50000:number");
        expected.push_back ("Level=0.50000:number");
        EXPECT_EQ (stateTexts (*m->getModuleStateElement()), expected);
        EXPECT_TRUE (passesUntilSettled (*m));
    }
}

TEST (SevenBandEq, StateReadsClampsRefusesAndRoundTrips)
{
    using Model = ModuleFxBassGraphicEqualizerModel;
    expectStateValues<Model> ({
        { R"(<Value property="FreqLevel62" type="number">0.25</Value>)", P::firstBand, 0.25f },
        { R"(<Value property="FreqLevel62" type="number">1.7</Value>)", P::firstBand, 1.0f },
        { R"(<Value property="FreqLevel4k" type="number">-3</Value>)", P::lastBand, 0.0f },
        { R"(<Value property="Level" type="number">nan</Value>)", P::level, keepsDefault },
        { R"(<Value property="Level" type="number">inf</Value>)", P::level, keepsDefault },
        { R"(<Value property="OnBypass" type="boolean">false</Value>)", P::onBypass, 0.0f },
        { R"(<Value property="OnBypass" type="boolean">TRUE</Value>)", P::onBypass, 0.0f },
        // The guitar's name is no bass band.
        { R"(<Value property="FreqLevel100" type="number">0.9</Value>)", P::firstBand, keepsDefault },
        { R"(<Value property="Wobble" type="number">0.9</Value><Value property="FreqLevel1k" type="number">0.8</Value>)",
          P::firstBand + 4, 0.8f },
    });

    for (const auto& kind : kinds)
    {
        auto written = kind.make (48000.0f, { { P::onBypass, 0.0f }, { P::firstBand, 0.125f }, { P::firstBand + 3, 0.875f },
                                              { P::lastBand, 1.0f }, { P::level, 0.3125f } });
        auto read = createNewModuleModel (kind.id);
        read->readPresetElement (written->getModuleStateElement()->getFirstChildElement(), nullptr, true);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ (read->getParameter (i), written->getParameter (i)) << kind.name << " " << i;
    }
}

// Each band's coefficients in use are the cookbook design through the exact
// bilinear relation (single-precision coefficients: relative 1e-6), and the
// band filters by their own definition. At 8 and 22.05 kHz the top bands are
// designed at 0.45 of the rate.
TEST (SevenBandEq, BandsAreTheCookbookFiltersThroughTheBilinearRelation)
{
    for (const auto& kind : kinds)
        for (double fs : { 8000.0, 22050.0, 44100.0, 48000.0, 96000.0 })
            for (int band = 0; band < 7; ++band)
                for (float gain : { 0.0f, 0.3f, 0.5f, 1.0f })
                {
                    SCOPED_TRACE (testing::Message() << kind.name << " band " << band << " at " << fs << ", gain " << gain);
                    const double hz = kind.centres[(size_t) band];
                    auto filter = bandFilter (fs, hz, gain, band);
                    const auto used = isShelf (band) ? static_cast<Probe<BiquadHighShelfEQ>&> (*filter).inUse()
                                                     : static_cast<Probe<BiquadPeakEQ>&> (*filter).inUse();
                    EXPECT_LT (relativeDistance (used, bilinearDesign (fs, hz, gain, band)), 1e-6);

                    auto fresh = bandFilter (fs, hz, gain, band);
                    const auto h = filter_response::stageImpulse (*fresh, (int) fs * 2);
                    for (double f : { hz / 2.0, hz, std::min (hz * 2.0, 0.45 * fs) })
                    {
                        const auto z = std::polar (1.0, -2.0 * M_PI * f / fs);
                        const auto expected = (used[2] + used[3] * z + used[4] * z * z) / (1.0 + used[0] * z + used[1] * z * z);
                        EXPECT_LT (std::abs (filter_response::at (h, f, fs) - expected), 1e-6 * std::abs (expected)) << f;
                    }
                }
}

// The module is its bands in series, peaks 1 to 6 then the shelf, then the
// level: its impulse response is the bands' (made as the table says) times
// the level's gain, to the float the module delivers.
TEST (SevenBandEq, TheModuleIsItsBandsInSeriesThenTheLevel)
{
    const std::array<float, 7> gains { 0.9f, 0.2f, 0.65f, 0.0f, 1.0f, 0.35f, 0.75f };
    for (const auto& kind : kinds)
        for (float fs : { 44100.0f, 96000.0f })
        {
            SCOPED_TRACE (testing::Message() << kind.name << " at " << fs);
            Settings settings { { P::level, 0.7f } };
            std::vector<std::unique_ptr<BiquadPeakEQ>> chain;
            for (int b = 0; b < 7; ++b)
            {
                settings.push_back ({ P::firstBand + b, gains[(size_t) b] });
                chain.push_back (bandFilter (fs, kind.centres[(size_t) b], gains[(size_t) b], b));
            }
            auto m = kind.make (fs, settings);
            const int n = (int) fs;
            const auto out = impulseOf (*m, n);
            const double level = (double) std::pow (10.0f, (30.0f * 0.7f - 15.0f) * 0.05f);
            for (int i = 0; i < n; ++i)
            {
                double x = i == 0 ? 1.0 : 0.0;
                for (auto& band : chain)
                    band->process (x);
                ASSERT_EQ ((float) (x * level), (float) out[(size_t) i]) << i;
            }
        }
}

TEST (SevenBandEq, AllFlatPassesTheInput)
{
    for (const auto& kind : kinds)
        for (float fs : { 44100.0f, 48000.0f, 96000.0f })
        {
            auto m = kind.make (fs, {});
            auto l = noise (20000, 3), r = l;
            const auto dry = l;
            run (*m, l, r, 64);
            for (size_t i = 0; i < l.size(); ++i)
                ASSERT_NEAR (l[i], dry[i], 1e-6f) << kind.name << " at " << fs << ", " << i;
        }
}

// One band at 1 (at 0), the others flat: +15 dB (-15 dB) at a peak's centre,
// on a settled sine; a shelf is at half its boost at its corner and
// reaches the whole of it towards the top of the band (the cookbook shelf).
TEST (SevenBandEq, OneBandMovesItsCentreByFifteenDecibels)
{
    for (const auto& kind : kinds)
        for (float fs : { 44100.0f, 48000.0f, 96000.0f })
            for (int band = 0; band < 7; ++band)
                for (float gain : { 1.0f, 0.0f })
                {
                    auto m = kind.make (fs, { { P::firstBand + band, gain } });
                    const double expected = (gain > 0.5f ? 15.0 : -15.0) * (isShelf (band) ? 0.5 : 1.0);
                    EXPECT_NEAR (settledGainDb (*m, kind.centres[(size_t) band], fs), expected, 0.05)
                        << kind.name << " band " << band << " at " << fs << ", gain " << gain;
                }
}

TEST (SevenBandEq, TheLevelsGains)
{
    for (auto [level, gain] : { std::pair { 1.0f, 5.6234 }, std::pair { 0.0f, 0.17783 }, std::pair { 0.5f, 1.0 } })
    {
        auto m = prepared<ModuleFxWideGraphicEqualizerModel> (48000.0f, { { P::level, level } });
        auto l = noise (4096, 9), r = l;
        const auto dry = l;
        run (*m, l, r, 64);
        for (size_t i = 0; i < l.size(); ++i)
            ASSERT_NEAR (l[i], (double) dry[i] * gain, 2e-5 * std::abs ((double) dry[i] * gain) + 1e-6) << level << ", " << i;
    }
}

// Level 0.5 to 1 at a block start reaches its target after exactly the rate
// band's length and ends exactly on it; a band change glides over as long.
TEST (SevenBandEq, TheLevelAndTheBandsGlideOverTheRateBandsLength)
{
    for (const auto& c : { RateBandCase { 32000.0f, 1024 }, RateBandCase { 44100.0f, 2048 }, RateBandCase { 48000.0f, 2048 },
                           RateBandCase { 96000.0f, 4096 }, RateBandCase { 192000.0f, 8192 } })
    {
        SCOPED_TRACE (c.rate);
        auto m = prepared<ModuleFxGuitarGraphicEqualizerModel> (c.rate);
        const auto flatOutput = constantRun (*m, 0.25f, 1, [] {})[0];
        const auto out = constantRun (*m, 0.25f, c.length + 100, [&] { set (*m, P::level, 1.0f); });
        EXPECT_EQ (settledFrom (out), (size_t) c.length - 1) << "the last step lands on the target";
        EXPECT_EQ (out.back(), (float) ((double) flatOutput * (double) std::pow (10.0f, 0.75f)));
        for (size_t i = 1; i < (size_t) c.length; ++i)
            ASSERT_GT (out[i], out[i - 1]) << i;

        // The 800 Hz band from flat to +15 dB on a tone at its centre: little
        // of the boost in the first period, part of it halfway, all of it
        // once the glide and the ringing are over.
        auto band = prepared<ModuleFxGuitarGraphicEqualizerModel> (c.rate);
        const int n = 3 * c.length;
        const size_t period = (size_t) (c.rate / 800.0f), middle = (size_t) c.length / 2;
        auto l = sine (n, 800.0, c.rate, 0.1), r = constant (n, 0.0f);
        set (*band, P::firstBand + 3, 1.0f);
        run (*band, l, r, 64);
        const double start = fittedAmplitude (l, 800.0, c.rate, 0, period) / 0.1;
        const double half = fittedAmplitude (l, 800.0, c.rate, middle - period / 2, middle + period / 2) / 0.1;
        const double end = fittedAmplitude (l, 800.0, c.rate, (size_t) (2 * c.length), (size_t) n) / 0.1;
        EXPECT_LT (start, 1.3);
        EXPECT_GT (half, 1.6);
        EXPECT_LT (half, 5.0);
        EXPECT_NEAR (filter_response::dB (end), 15.0, 0.05);
    }
}

// A band moved during a tone rings on from where the filters stand;
// forceCalcParams starts from cleared histories.
TEST (SevenBandEq, EditsKeepTheHistoriesAndForceCalcParamsClearsThem)
{
    auto m = prepared<ModuleFxBassGraphicEqualizerModel> (48000.0f, { { P::firstBand, 1.0f } });
    auto l = sine (4800, 62.5, 48000.0), r = l;
    run (*m, l, r, 64);
    set (*m, P::firstBand + 2, 0.0f);
    auto tail = constant (64, 0.0f), tailR = tail;
    run (*m, tail, tailR, 64);
    EXPECT_GT (peak (tail), 0.1f * peak (l, 4800 - 800)) << "rings on";

    m->forceCalcParams();
    tail = constant (64, 0.0f);
    tailR = tail;
    run (*m, tail, tailR, 64);
    EXPECT_EQ (peak (tail), 0.0f);
}

TEST (SevenBandEq, StereoIsTwoMonoRunsAndBlockSizesDoNotMatter)
{
    expectStereoIsTwoMonoRunsAtAnyBlockSize<ModuleFxWideGraphicEqualizerModel> (
        { { P::firstBand, 0.9f }, { P::firstBand + 4, 0.1f }, { P::lastBand, 0.8f }, { P::level, 0.6f } });
}

TEST (SevenBandEq, CleanAtEveryRateAndBlockSize)
{
    expectCleanAcrossRatesAndBlocks<ModuleFxGuitarGraphicEqualizerModel> (
        { { P::firstBand, 1.0f }, { P::lastBand, 1.0f } },
        { {}, { { P::firstBand, 0.0f }, { P::firstBand + 3, 1.0f }, { P::level, 1.0f } }, { { P::lastBand, 0.0f }, { P::level, 0.0f } },
          { { P::onBypass, 0.0f } }, { { P::onBypass, 1.0f }, { P::firstBand + 1, 1.0f } } });
}

TEST (SevenBandEq, TheAudioThreadNeitherAllocatesNorLocks)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    EXPECT_EQ (allocationsUnderEdits<ModuleFxGuitarGraphicEqualizerModel> (P::firstBand, 7, P::level), 0);
}

} // namespace seven_band_eq_test
