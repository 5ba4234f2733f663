// The Magnarch's three channel chains: each against a loop of its stages
// written here sub-sample by sub-sample, their rebuilds, ramps, warm-up
// steps, silence, and clean output over knobs, rates and powers.
#include "../../PedalTestSupport.h"

#include "dsp/filters/BiquadFilter.h"
#include "dsp/filters/OnePole.h"
#include "modules/pedals/distortion/magnarch/MagnarchChains.h"
#include "support/dsp/SignalChecks.h"
#include "support/modules/ChannelObjectChecks.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace magnarch_chains_test {

using namespace pedal_test;

namespace
{
const Tube1TableData& curve (const char* stem)
{
    static const auto load = [] (const char* s) {
        auto d = std::make_unique<Tube1TableData>();
        EXPECT_TRUE (d->load (library, s)) << s;
        return d;
    };
    static const auto first = load ("MQD00D1"), second = load ("MQD00D2");
    return std::string (stem) == "MQD00D1" ? *first : *second;
}

// Each chain with its curve (channels 0 and 1 share the first).
template <class Chain>
const Tube1TableData& curveOf()
{
    return curve (std::is_same_v<Chain, MagnarchShredAllStages> ? "MQD00D2" : "MQD00D1");
}

using Knobs = std::array<float, 5>; // Gain, Low, Mid, High, Level

template <class Chain>
void setKnobs (Chain& c, const Knobs& k)
{
    c.setGain (k[0]);
    c.setLow (k[1]);
    c.setMid (k[2]);
    c.setHigh (k[3]);
    c.setLevel (k[4]);
}

// A chain as the module prepares one: knobs and curve stored, the rate,
// built from scratch at the power, then warmed up (here by one pair, which
// takes the new sets into the stages).
template <class Chain>
std::unique_ptr<Chain> make (float fs, int power, const Knobs& k)
{
    auto c = std::make_unique<Chain>();
    c->useCurve (curveOf<Chain>());
    setKnobs (*c, k);
    c->setSampleRate (fs);
    c->setNumOfOversampling (power);
    c->forceCalcParams();
    double l = 0.0, r = 0.0;
    c->dummyProcess (l, r);
    return c;
}

constexpr Knobs voiced { 0.7f, 0.3f, 0.6f, 0.8f, 0.9f };

// A chain whose constructor stores the voiced knobs, for the shared loop check.
template <class Chain>
struct Voiced : Chain
{
    Voiced() { setKnobs<Chain> (*this, voiced); }
};

// The chain as its steps say, from stages of its own at the oversampled
// rate: the first of 2^p sub-samples carries 2^p x, the rest zeros.
template <class Chain>
struct Loop : OversamplingBase2
{
    OnePoleHighOutput highPass;
    std::decay_t<decltype (std::declval<Chain&>().getGainStage())> gain;
    Diode1TableReader reader;
    std::decay_t<decltype (std::declval<Chain&>().getToneStack())> toneStack;
    std::decay_t<decltype (std::declval<Chain&>().getLevelStage())> level;
    BiquadFilter dcBlocker, lowShelf;
    MagnarchShredPreContourStage preContour;
    MagnarchShredContourStage contour;
    MagnarchShredPostContourStage postContour;
    static constexpr bool channelTwo = std::is_same_v<Chain, MagnarchShredAllStages>;

    Loop (float fs, int power)
    {
        setOversamplingSampleRate (fs);
        setNumOfOversampling (power);
        calcOversampling();
        OversamplingBase2::recalcOversamplingCoeffs();
        const float rate = fs * (float) (1 << getActiveOversampling());
        reader.setTableData (curveOf<Chain>());
        reader.setSampleRate (fs);
        reader.setOversampling (getNumOfOversampling());
        reader.calc();
        highPass.setFrequency (Chain::highPassHz);
        gain.setGain (voiced[0]);
        toneStack.setLow (voiced[1]);
        if constexpr (channelTwo)
            contour.setMid (voiced[2]);
        else
            toneStack.setMid (voiced[2]);
        toneStack.setHigh (voiced[3]);
        level.setLevel (voiced[4]);
        dcBlocker.setCoeffs (BiquadFilter::highPass, 1.0f, 0.044f, 0.0f);
        lowShelf.setCoeffs (BiquadFilter::lowShelf, 284.0f, 0.504f, -7.87f);
        for (ModuleBase* s : std::initializer_list<ModuleBase*> { &highPass, &gain, &toneStack, &level, &dcBlocker,
                                                                  &lowShelf, &preContour, &contour, &postContour })
        {
            s->setSampleRate (rate);
            s->calc();
        }
    }

    float step (float x)
    {
        double v = (double) x;
        processOversampled (v,
                            [this] (double& s)
                            {
                                highPass.process (s);
                                gain.process (s);
                                reader.process (s);
                                if constexpr (channelTwo)
                                {
                                    preContour.process (s);
                                    contour.process (s);
                                    postContour.process (s);
                                }
                                else
                                {
                                    dcBlocker.process (s);
                                    lowShelf.process (s);
                                }
                                toneStack.process (s);
                                level.process (s);
                                s *= 2.0;
                            });
        return (float) v;
    }
};

// A filter's stored settings, read through a class derived from it.
struct BiquadSettings : BiquadFilter
{
    static std::array<float, 5> of (const BiquadFilter& f)
    {
        return { (float) (f.*&BiquadSettings::type), f.*&BiquadSettings::frequency, f.*&BiquadSettings::q,
                 f.*&BiquadSettings::gain, f.getSampleRate() };
    }
};
struct OnePoleSettings : OnePole
{
    static std::array<float, 2> of (const OnePole& f) { return { f.*&OnePoleSettings::frequency, f.getSampleRate() }; }
};

// Runs body<Chain>() for the three chains.
template <class Body>
void forEveryChain (Body body)
{
    body.template operator()<MagnarchDriveAllStages>();
    body.template operator()<MagnarchGovernorAllStages>();
    body.template operator()<MagnarchShredAllStages>();
}

template <class Chain>
const char* nameOf()
{
    return std::is_same_v<Chain, MagnarchDriveAllStages>      ? "MagnarchDrive"
           : std::is_same_v<Chain, MagnarchGovernorAllStages> ? "MagnarchGovernor"
                                                              : "MagnarchShred";
}
} // namespace

// At every power (44.1 and 96 kHz, where x8 runs at x4), mono and stereo,
// the chain keeps the first sub-sample of each group, to the bit.
TEST (MagnarchChains, EachChainIsItsStagesSubSampleBySubSample)
{
    forEveryChain (
        []<class Chain>
        {
            SCOPED_TRACE (nameOf<Chain>());
            expectClipperEqualsItsLoop<Voiced<Chain>> (
                curveOf<Chain>(), [] (float fs, int power) { return Loop<Chain> (fs, power); }, 0.3, 0.3f);
        });
}

// A rebuild at each power caps the request by the rate, keeps the capped
// one, and gives every stage the oversampled rate (the reader the power):
// the fixed filters hold their type, corner, Q and gain there.
TEST (MagnarchChains, RebuildsPutTheFixedFiltersAtTheOversampledRate)
{
    forEveryChain (
        []<class Chain>
        {
            for (float fs : { 44100.0f, 96000.0f, 192000.0f })
                for (int power = 0; power <= 3; ++power)
                {
                    SCOPED_TRACE (testing::Message() << nameOf<Chain>() << " " << fs << " x" << (1 << power));
                    auto c = make<Chain> (fs, power, voiced);
                    const int capped = std::min (power, fs > 136200.0f ? 1 : fs > 68100.0f ? 2 : 3);
                    EXPECT_EQ (c->getActiveOversampling(), capped);
                    EXPECT_EQ (c->getNumOfOversampling(), capped);
                    const float rate = fs * (float) (1 << capped);
                    EXPECT_EQ (c->getReader().getEffectiveRate(), CurveLookup::effectiveRate (fs, capped));
                    EXPECT_EQ (OnePoleSettings::of (c->getHighPass()), (std::array { Chain::highPassHz, rate }));
                    EXPECT_EQ (c->getGainStage().getSampleRate(), rate);
                    EXPECT_EQ (c->getToneStack().getSampleRate(), rate);
                    EXPECT_EQ (c->getLevelStage().getSampleRate(), rate);
                    if constexpr (std::is_same_v<Chain, MagnarchShredAllStages>)
                    {
                        EXPECT_EQ (c->getPreContour().getSampleRate(), rate);
                        EXPECT_EQ (c->getContour().getSampleRate(), rate);
                        EXPECT_EQ (c->getPostContour().getSampleRate(), rate);
                    }
                    else
                    {
                        EXPECT_EQ (BiquadSettings::of (c->getDcBlocker()),
                                   (std::array { (float) BiquadFilter::highPass, 1.0f, 0.044f, 0.0f, rate }));
                        EXPECT_EQ (BiquadSettings::of (c->getLowShelf()),
                                   (std::array { (float) BiquadFilter::lowShelf, 284.0f, 0.504f, -7.87f, rate }));
                    }
                }
            EXPECT_EQ (MagnarchDriveAllStages::highPassHz, 15.915f);
            EXPECT_EQ (MagnarchGovernorAllStages::highPassHz, 16.578f);
            EXPECT_EQ (MagnarchShredAllStages::highPassHz, 15.915f);
        });
}

// Setters store in the chain and the stage that takes them; the stages see
// them at their calc, and a rebuild hands the stored values over again.
TEST (MagnarchChains, SettersStoreAndCalcsRecompute)
{
    forEveryChain (
        []<class Chain>
        {
            SCOPED_TRACE (nameOf<Chain>());
            auto c = make<Chain> (44100.0f, 1, voiced);
            const auto& k = c->getKnobs();
            EXPECT_EQ ((Knobs { k.gain, k.low, k.mid, k.high, k.level }), voiced);

            const auto gainSet = rampView (c->getGainStage()).target();
            const auto toneSet = rampView (c->getToneStack()).target();
            c->setGain (0.1f);
            c->setLow (0.9f);
            float x = 0.0f;
            c->process (&x, 1);
            EXPECT_EQ (rampView (c->getGainStage()).target(), gainSet) << "stored only";
            c->calcGain();
            c->calcToneStack();
            c->process (&x, 1);
            EXPECT_NE (rampView (c->getGainStage()).target(), gainSet);
            EXPECT_NE (rampView (c->getToneStack()).target(), toneSet);

            // Mid reaches channel 2's contour, the others' tone stacks.
            if constexpr (std::is_same_v<Chain, MagnarchShredAllStages>)
            {
                const auto contourSet = rampView (c->getContour()).target();
                c->setMid (0.0f);
                c->calcToneStack();
                c->process (&x, 1);
                EXPECT_NE (rampView (c->getContour()).target(), contourSet);
            }
            // A rebuild at another power: the values stored are the ones set.
            auto fresh = make<Chain> (88200.0f, 0, { 0.1f, 0.9f, voiced[2], voiced[3], voiced[4] });
            c->setSampleRate (88200.0f);
            c->rebuildAt (0);
            EXPECT_EQ (rampView (c->getGainStage()).target(), rampView (fresh->getGainStage()).target());
            EXPECT_EQ (rampView (c->getToneStack()).target(), rampView (fresh->getToneStack()).target());
        });
}

// A Gain change ramps the gain stage from the next block over the band
// length of the oversampled rate: 44.1 kHz lies in the second band (from
// 34.05 kHz: 2048 sub-samples), x2 in the third (4096), x4 and x8 in the
// last (8192). A warm-up step starts no ramp.
TEST (MagnarchChains, GainRampsOverTheBandLengthAndWarmUpsStartNone)
{
    forEveryChain (
        []<class Chain>
        {
            for (const auto& [power, subSamples] : { std::pair { 0, 2048 }, std::pair { 1, 4096 }, std::pair { 2, 8192 },
                                                     std::pair { 3, 8192 } })
            {
                SCOPED_TRACE (testing::Message() << nameOf<Chain>() << " x" << (1 << power));
                auto c = make<Chain> (44100.0f, power, voiced);
                const auto ramp = rampView (c->getGainStage());
                const auto before = ramp.current();
                c->setGain (0.2f);
                c->calcGain();
                double l = 0.1, r = -0.1;
                for (int i = 0; i < 16; ++i)
                    c->dummyProcess (l, r);
                EXPECT_EQ (ramp.current(), before) << "a warm-up starts no ramp";

                const int hostSamples = subSamples >> power;
                float x = 0.0f;
                for (int i = 0; i < hostSamples / 2; ++i)
                    c->process (&x, 1);
                const auto target = ramp.target();
                EXPECT_NEAR ((ramp.current()[0] - before[0]) / (target[0] - before[0]), 0.5, 1e-9);
                for (int i = hostSamples / 2; i < hostSamples - 1; ++i)
                    c->process (&x, 1);
                EXPECT_NE (ramp.current(), target) << "one host sample before the end";
                c->process (&x, 1);
                for (size_t i = 0; i < target.size(); ++i)
                    EXPECT_NEAR (ramp.current()[i], target[i], 1e-12 * std::abs (target[i]) + 1e-300) << i;
            }
        });
}

// Silence in gives exact zeros (odd curves), and Level 0 silences each
// chain, at every power.
TEST (MagnarchChains, SilenceAndLevelZero)
{
    forEveryChain (
        []<class Chain>
        {
            for (int power = 0; power <= 3; ++power)
            {
                SCOPED_TRACE (testing::Message() << nameOf<Chain>() << " x" << (1 << power));
                auto quiet = make<Chain> (44100.0f, power, voiced);
                std::vector<float> l (2000, 0.0f), r = l, m = l;
                quiet->process (l.data(), r.data(), 2000);
                quiet->process (m.data(), 2000);
                EXPECT_EQ (peak (l), 0.0f);
                EXPECT_EQ (peak (r), 0.0f);
                EXPECT_EQ (peak (m), 0.0f);

                auto muted = make<Chain> (44100.0f, power, { 1.0f, 0.5f, 0.5f, 0.5f, 0.0f });
                auto x = noise (2000, 5, 0.8f), y = x;
                muted->process (x.data(), y.data(), 2000);
                EXPECT_EQ (peak (x), 0.0f);
                EXPECT_EQ (peak (y), 0.0f);
            }
        });
}

// The same bits in blocks of 1, 64 and 1000, with no allocation.
TEST (MagnarchChains, SameBitsAtEveryBlockSizeWithoutAllocating)
{
    forEveryChain (
        []<class Chain>
        {
            SCOPED_TRACE (nameOf<Chain>());
            channel_test::expectSameBitsWithoutAllocating (
                [] () -> std::unique_ptr<FxModuleBase> { return make<Chain> (44100.0f, 1, voiced); }, 0.5f);
        });
}

// Finite over the knob ends (Gain 0 and 1, Mid 0 and 1, Low 0), rates from
// 8 to 384 kHz and every power the rate allows: a loud burst, then silence
// in which the output dies away (no pole left on Nyquist by an end).
TEST (MagnarchChains, CleanAndSettledOverKnobsRatesAndPowers)
{
    const Knobs ends[] { { 0.0f, 0.0f, 0.0f, 0.0f, 1.0f }, { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f },
                         { 1.0f, 0.0f, 0.0f, 1.0f, 0.5f }, { 0.0f, 1.0f, 1.0f, 0.0f, 1.0f } };
    forEveryChain (
        [&ends]<class Chain>
        {
            for (float fs : { 8000.0f, 44100.0f, 384000.0f })
                for (int power = 0; power <= (fs > 272400.0f ? 0 : 3); ++power)
                    for (const auto& k : ends)
                    {
                        SCOPED_TRACE (testing::Message() << nameOf<Chain>() << " " << fs << " x" << (1 << power) << " "
                                                         << k[0] << "/" << k[1] << "/" << k[2] << "/" << k[3]);
                        auto c = make<Chain> (fs, power, k);
                        const size_t window = (size_t) (0.05 * (double) fs);
                        auto l = channel_test::burstThenSilence ((int) (6 * window), (double) fs, 1.0f);
                        std::fill (l.begin() + (long) (2 * window), l.end(), 0.0f);
                        auto r = l;
                        std::feclearexcept (FE_ALL_EXCEPT);
                        channel_test::runBlocks (*c, l, r, 256);
                        EXPECT_FALSE (std::fetestexcept (FE_INVALID | FE_OVERFLOW));
                        EXPECT_EQ (firstUncleanSample (l), -1);
                        const auto peakOf = [&l, window] (size_t w)
                        {
                            return peak (std::vector<float> (l.begin() + (long) (w * window),
                                                             l.begin() + (long) ((w + 1) * window)));
                        };
                        const float loud = peakOf (1), before = peakOf (4), last = peakOf (5);
                        EXPECT_GT (loud, 1e-3f);
                        EXPECT_TRUE (last < 1e-3f * loud && (last < before || last < 1e-9f))
                            << loud << " " << before << " " << last;
                    }
        });
}

} // namespace magnarch_chains_test
