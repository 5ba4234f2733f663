// The Rovane XT Preamp: its eleven parameters and state (the boost switch a
// boolean), both channels on the identity tubes against their stages, the
// tables both channels share, the boost switch (warm-up while the clean
// sound continues, then a linear crossfade of the band length), BoostLevel
// turned while the boost is off, and the pedal frame's behaviour through the
// shared checks, clean and boosted.
#include "../PedalFrameChecks.h"

#include "modules/pedals/preamp/rovane_xt/ModuleFxRovaneXTPreampModel.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <complex>
#include <utility>
#include <vector>

// This directory's tests compile as one unit: names of its own.
namespace rovane_xt_preamp_model_test {

using namespace pedal_test;
namespace X = RovaneXTParameters;
using cd = std::complex<double>;

namespace
{
const CurveFixtures fixtures = curveFixtures ("rovane_xt");
const juce::File identity = fixtures.identity();
// In the order they are read.
const std::vector<juce::String> curveFiles { "RXT00TP1Output.dat", "RXT00TP2.meta", "RXT00TP2.dat",
                                             "RXT00TP3.meta",      "RXT00TP3.dat",  "RXT00TP4Output.dat" };

std::unique_ptr<ModuleFxRovaneXTPreampModel> make (const juce::File& folder, int channel = 0)
{
    auto m = std::make_unique<ModuleFxRovaneXTPreampModel> (folder);
    m->setParameter (X::boostOffOn, (float) channel);
    return m;
}

RovaneXTPreamp& coreOf (PedalFrame& m)
{
    return static_cast<RovaneXTPreamp&> (m);
}

// The shared checks on each channel: the kind made playing it.
PedalKind kindOf (int channel)
{
    const bool boost = channel == X::boostChannel;
    return { [channel] (const juce::File& folder) -> std::unique_ptr<PedalFrame> { return make (folder, channel); },
             [boost] (PedalFrame& m) {
                 return boost ? coreOf (m).boost.getActiveOversampling() : coreOf (m).clean.getActiveOversampling();
             },
             "Rovane XT Preamp",
             "BoostLevel",
             fixtures,
             curveFiles,
             X::layout,
             // The grid's first two knobs at 0 must not silence the channel.
             std::array<int, 3> { X::low, X::high, X::gain } };
}

template <size_t N>
cd analogue (const double (&den)[N], const double (&num)[N], cd s)
{
    cd a = 0.0, b = 0.0;
    for (size_t k = N; k-- > 0;)
    {
        a = a * s + den[k];
        b = b * s + num[k];
    }
    return b / a;
}

// The largest distance of got from the linear crossfade of old into fresh
// over `length` samples.
double fromCrossfade (const std::vector<float>& got, const std::vector<float>& old, const std::vector<float>& fresh,
                      int length)
{
    double worst = 0.0;
    for (size_t i = 0; i < got.size(); ++i)
    {
        const double k = std::min ((double) i / (double) length, 1.0);
        worst = std::max (worst, std::abs ((double) got[i] - ((1.0 - k) * (double) old[i] + k * (double) fresh[i])));
    }
    return worst;
}
} // namespace

TEST (RovaneXTPreampModel, IdentityNamesAndDefaults)
{
    expectModelIdentity ({ 602, "Rovane XT Preamp", "Mid to high gain preamp with boost.", "Preamp" }, 11);
    auto m = make (identity);
    expectNamesAndDefaults (*m,
                            { "OnBypass", "InputVolume", "BoostOffOn", "BoostLevel", "Edge", "Gain", "Low", "High",
                              "Level", "DryWet", "Oversampling" },
                            { 1.0f, 0.5f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 0.0f });
    EXPECT_STREQ (m->getParameterName (11), "");
    EXPECT_EQ (m->getDefaultParameter (11), 0.0f);
    EXPECT_TRUE (m->areTablesLoaded());
    EXPECT_TRUE (make (library)->areTablesLoaded());
    EXPECT_EQ (m->layout().channel, X::boostOffOn);
    EXPECT_EQ (m->layout().dryWet, X::dryWet);
    EXPECT_EQ (m->layout().oversampling, X::oversampling);
    EXPECT_TRUE (m->layout().warmUp);
}

// "MODULESTATE" as one table: BoostOffOn a boolean, where only "true" turns
// the boost on.
TEST (RovaneXTPreampModel, StateAsOneTable)
{
    EXPECT_EQ (stateTexts (*make (identity)->getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "InputVolume=0.50000:number", "BoostOffOn=false:boolean",
                                            "BoostLevel=0.50000:number", "Edge=0.50000:number", "Gain=0.50000:number",
                                            "Low=0.50000:number", "High=0.50000:number", "Level=0.50000:number",
                                            "DryWet=1.00000:number", "Oversampling=0:number" }));
    auto back = expectStateTable (
        [] { return make (identity); },
        { { "BoostOffOn", "true", X::boostOffOn, 1.0f, "true" },
          { "BoostOffOn", "1", X::boostOffOn, 0.0f, "false" },
          { "BoostOffOn", "TRUE ", X::boostOffOn, 0.0f, "false" },
          { "BoostOffOn", "false", X::boostOffOn, 0.0f, "false" },
          { "BoostLevel", "1.5", X::boostLevel, 1.0f, "1.00000" },
          { "Edge", "-2", X::edge, 0.0f, "0.00000" },
          { "Level", "0.25", X::level, 0.25f, "0.25000" },
          { "Gain", "nan", X::gain, 0.5f, "0.50000" },
          { "Oversampling", "2", X::oversampling, 2.0f / 3.0f, "2" },
          { "Oversampling", "7", X::oversampling, 1.0f, "3" },
          { "ChannelType", "1", -1, 0.0f, "" } },
        { 0.0f, 0.3f, 1.0f, 0.12345f, 0.99999f, 0.25f, 0.6f, 0.7f, 0.2f, 0.4f, 2.0f / 3.0f });
    prepare (*back, 48000.0f, 64);
    EXPECT_EQ (back->getSoundingChannel(), X::boostChannel) << "the restored boost plays";
}

// On the identity tubes each channel is linear: a small tone sees x 1.58,
// then the clean channel's coupling network, or the boost channel's 1.59 Hz
// high-pass, 11980 Hz low-pass and BoostLevel network, then the shared
// stages (16 kHz, the second coupling network, Edge, 954 Hz, Gain, 16 kHz,
// the tone stack, 10 Hz) and the output factor (-0.16 clean, +0.16 boost),
// each through the exact bilinear relation at the host rate (x1). The
// factors' signs show in the phase.
TEST (RovaneXTPreampModel, ASmallToneSeesEachChannelsStagesInOrderOnTheIdentityTubes)
{
    struct Case
    {
        int channel;
        float boostLevel, edge, gain, low, high, level;
        double fs, hz;
    };
    const Case cases[] { { 0, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 44100.0, 500.0 },
                         { 0, 0.5f, 0.1f, 0.9f, 0.2f, 0.8f, 1.0f, 48000.0, 3000.0 },
                         { 1, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 44100.0, 1000.0 },
                         { 1, 1.0f, 0.9f, 0.3f, 0.9f, 0.1f, 0.6f, 96000.0, 200.0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "channel " << c.channel << " at " << c.fs << ", " << c.hz << " Hz");
        auto m = make (identity, c.channel);
        const std::pair<int, float> knobs[] { { X::boostLevel, c.boostLevel }, { X::edge, c.edge }, { X::gain, c.gain },
                                              { X::low, c.low }, { X::high, c.high }, { X::level, c.level } };
        for (auto [index, value] : knobs)
            m->setParameter (index, value);
        prepare (*m, (float) c.fs, 64);
        auto l = sine ((int) (1.5 * c.fs), c.hz, c.fs, 0.02), r = l;
        run (*m, l, r, 64);

        const cd s { 0.0, 2.0 * c.fs * std::tan (M_PI * c.hz / c.fs) };
        double edgeDen[4], edgeNum[4], gainDen[2], gainNum[2], toneDen[4], toneNum[4];
        RovaneXTEdgeStage::design (c.edge, edgeDen, edgeNum);
        RovaneXTLevelStage::design (c.gain, gainDen, gainNum);
        RovaneXTToneStackStage::design (c.low, c.high, c.level, toneDen, toneNum);
        const cd shared = onePoleResponse (16000.0, c.hz, c.fs) * analogue ({ 5.1e6, 498.96 }, { 3.3e6, 498.96 }, s)
                          * analogue (edgeDen, edgeNum, s) * onePoleResponse (954.0, c.hz, c.fs)
                          * analogue (gainDen, gainNum, s) * onePoleResponse (16000.0, c.hz, c.fs)
                          * analogue (toneDen, toneNum, s) * (1.0 - onePoleResponse (10.0, c.hz, c.fs));
        cd front;
        if (c.channel == 0)
        {
            front = analogue ({ 1.0, 0.003514, 1.7028e-6 }, { 0.0, 0.0015, 7.26e-7 }, s) * -0.16;
        }
        else
        {
            double boostDen[4], boostNum[4];
            rovaneXTBoostDesign (c.boostLevel, boostDen, boostNum);
            front = (1.0 - onePoleResponse (1.59, c.hz, c.fs)) * onePoleResponse (11980.0, c.hz, c.fs)
                    * analogue (boostDen, boostNum, s) * 0.16;
        }
        const cd expected = 0.02 * 1.58 * front * shared;
        const cd got = componentAt (l, (size_t) (0.5 * c.fs), c.hz, c.fs);
        EXPECT_NEAR (20.0 * std::log10 (std::abs (got) / std::abs (expected)), 0.0, 0.02);
        EXPECT_NEAR (std::arg (got / expected), 0.0, 0.005);
        EXPECT_EQ (r, l);
    }
}

// The second to fourth tubes' tables are read once and played by both
// channels.
TEST (RovaneXTPreampModel, BothChannelsPlayTheSameTables)
{
    auto m = make (library);
    auto& core = coreOf (*m);
    ASSERT_NE (core.clean.getSecondTube().getTableData(), nullptr);
    EXPECT_EQ (core.clean.getSecondTube().getTableData(), &core.getCurves().second.get());
    EXPECT_EQ (core.boost.getSecondTube().getTableData(), &core.getCurves().second.get());
    EXPECT_EQ (core.clean.getThirdTube().getTableData(), &core.getCurves().third.get());
    EXPECT_EQ (core.boost.getThirdTube().getTableData(), &core.getCurves().third.get());
}

// Two preamps of the kind read one decoded copy of each table, and play as
// a preamp whose tables were decoded for it alone (read from a copy of the
// files in another folder), in both channels.
TEST (RovaneXTPreampModel, TwoPreampsShareOneDecodedCopyOfEachTable)
{
    auto a = make (identity), b = make (identity);
    const auto& ca = coreOf (*a).getCurves();
    const auto& cb = coreOf (*b).getCurves();
    ASSERT_TRUE (ca.second.isLoaded() && ca.third.isLoaded());
    EXPECT_EQ (&ca.first.get(), &cb.first.get());
    EXPECT_EQ (&ca.second.get(), &cb.second.get());
    EXPECT_EQ (&ca.third.get(), &cb.third.get());
    EXPECT_EQ (&ca.fourth.get(), &cb.fourth.get());
    EXPECT_EQ (coreOf (*b).clean.getSecondTube().getTableData(), &ca.second.get());

    TemporaryFolder copy;
    for (const auto& f : curveFiles)
        ASSERT_TRUE (identity.getChildFile (f).copyFileTo (copy.get().getChildFile (f)));
    for (int channel : { X::cleanChannel, X::boostChannel })
    {
        SCOPED_TRACE (channel);
        auto shared = make (identity, channel), own = make (copy.get(), channel);
        EXPECT_NE (&coreOf (*own).getCurves().second.get(), &ca.second.get());
        for (auto* m : { shared.get(), own.get() })
        {
            m->setParameter (X::gain, 0.8f);
            prepare (*m, 48000.0f, 64);
        }
        auto l = noise (4096, 11, 0.3f), r = noise (4096, 12, 0.3f);
        auto ol = l, orr = r;
        run (*shared, l, r, 64);
        run (*own, ol, orr, 64);
        EXPECT_EQ (l, ol);
        EXPECT_EQ (r, orr);
    }
}

// Switching the boost on keeps the clean sound while the service warms the
// boost up; from the next block start the output is the linear crossfade,
// over the band length, of the two channels each rendered alone, then the
// boost alone. BoostLevel turned while the boost is off changes nothing
// heard, and the boost comes in at the new level.
TEST (RovaneXTPreampModel, TheBoostComesInAfterItsWarmUpAtItsNewLevel)
{
    auto m = make (library);
    auto clean = make (library, X::cleanChannel);
    auto boosted = make (library, X::boostChannel);
    boosted->setParameter (X::boostLevel, 0.9f);
    for (auto* module : { m.get(), clean.get(), boosted.get() })
        prepare (*module, 48000.0f, 64);

    unsigned seed = 30;
    EXPECT_EQ (noiseBlocksPlayed (*m, 4, seed), noiseBlocksPlayed (*clean, 4, seed));
    set (*m, X::boostLevel, 0.9f);
    m->serviceRequests();
    EXPECT_FALSE (m->hasPendingWork());
    seed += 4;
    EXPECT_EQ (noiseBlocksPlayed (*m, 6, seed), noiseBlocksPlayed (*clean, 6, seed)) << "BoostLevel is silent while the boost is off";

    set (*m, X::boostOffOn, 1.0f);
    seed += 6;
    EXPECT_EQ (noiseBlocksPlayed (*m, 1, seed, false), noiseBlocksPlayed (*clean, 1, seed)) << "the clean sound during the warm-up";
    m->serviceRequests();
    EXPECT_EQ (m->getCurrentChannel(), X::boostChannel);
    EXPECT_FALSE (m->isCrossfading()) << "until the next block start";

    const int length = m->lengths().crossfade, blocks = length / 64 + 2;
    EXPECT_EQ (length, 2048);
    seed += 1;
    const auto got = noiseBlocksPlayed (*m, blocks, seed, false);
    const auto old = noiseBlocksPlayed (*clean, blocks, seed), fresh = noiseBlocksPlayed (*boosted, blocks, seed);
    EXPECT_EQ (m->getSoundingChannel(), X::boostChannel);
    EXPECT_FALSE (m->isCrossfading());
    EXPECT_LT (fromCrossfade (got, old, fresh, length), 1e-6);
    EXPECT_EQ (std::vector<float> (got.end() - 64, got.end()), std::vector<float> (fresh.end() - 64, fresh.end()))
        << "the boost at BoostLevel 0.9";
}

// Each of the six files missing or malformed, in turn: the files after it are
// not read, and every block equals its input whatever the switch, bypass and
// dry/wet settings; a switch, an oversampling change and a clear from
// outside run no channel.
TEST (RovaneXTPreampModel, InertWithoutItsTubeTables)
{
    for (const char* fault : { "missing", "malformed" })
        for (size_t f = 0; f < curveFiles.size(); ++f)
        {
            SCOPED_TRACE (std::string (fault) + " " + curveFiles[f].toStdString());
            const auto folder = fixtures.without (fault, curveFiles[f]);
            ASSERT_TRUE (folder.isDirectory());
            auto m = make (folder);
            const auto& curves = coreOf (*m).getCurves();
            // Files 0, 1-2, 3-4, 5 are the four sets.
            const size_t set = f == 0 ? 0 : f <= 2 ? 1 : f <= 4 ? 2 : 3;
            const bool loaded[] { curves.first.isLoaded(), curves.second.isLoaded(), curves.third.isLoaded(),
                                  curves.fourth.isLoaded() };
            for (size_t k = 0; k < 4; ++k)
                EXPECT_EQ (loaded[k], k < set) << "set " << k;
            expectInertPassThrough (*m, { { X::boostOffOn, 1.0f }, { X::oversampling, 1.0f }, { X::onBypass, 0.0f },
                                          { X::onBypass, 1.0f }, { X::gain, 0.9f }, { X::boostLevel, 0.1f },
                                          { X::dryWet, 0.3f }, { X::inputVolume, 1.0f }, { X::boostOffOn, 0.0f } });
            m->resetBufferASync();
            m->serviceRequests();
            EXPECT_FALSE (m->hasPendingWork());
            EXPECT_EQ (m->getInputMeterLevel(), 0.0f);
        }
}

// A table file shorter than its ".meta" announces, by one value, is refused
// like a missing one.
TEST (RovaneXTPreampModel, ATableShorterThanItsMetaIsRefused)
{
    for (const char* stem : { "RXT00TP2", "RXT00TP3" })
    {
        SCOPED_TRACE (stem);
        TemporaryFolder folder;
        for (const auto& file : curveFiles)
            identity.getChildFile (file).copyFileTo (folder.get().getChildFile (file));
        juce::MemoryBlock bytes;
        const auto table = folder.get().getChildFile (juce::String (stem) + ".dat");
        ASSERT_TRUE (table.loadFileAsData (bytes));
        table.replaceWithData (bytes.getData(), bytes.getSize() - 4);
        EXPECT_FALSE (make (folder.get())->areTablesLoaded());
    }
}

// The frame's behaviour on each channel.
const ChannelCheckRow channelChecks[] {
    { "Clean", [] { return kindOf (X::cleanChannel); }, { X::inputVolume, X::boostLevel, X::edge, X::gain, X::low, X::high, X::level } },
    { "Boost", [] { return kindOf (X::boostChannel); }, { X::inputVolume, X::boostLevel, X::edge, X::gain, X::low, X::high, X::level } },
};
INSTANTIATE_TEST_SUITE_P (RovaneXT, ChannelPedalChecks, ::testing::ValuesIn (channelChecks), channelCheckName);

// The grid on the boost channel, which runs every stage of the clean one but
// its first coupling network, at 44.1 and 96 kHz and every power (192 kHz x 8
// would double the test's time; the hot-input checks take every power).
TEST (RovaneXTPreampModel, BoostCleanAndSilentOverTheGrid)
{
    expectCleanAndSilentOverTheGrid (kindOf (X::boostChannel), 0.5f, 1e-6f, { 44100.0f, 96000.0f });
}

TEST (RovaneXTPreampModel, FadeLengthsByRate)
{
    expectFadeLengthsByRate (kindOf (0));
}

TEST (RovaneXTPreampModel, InputMeter)
{
    expectInputMeter (kindOf (0));
}

} // namespace rovane_xt_preamp_model_test
