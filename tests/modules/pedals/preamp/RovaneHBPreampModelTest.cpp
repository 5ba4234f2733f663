// The Rovane HB Preamp: its ten parameters and state, both channels on the
// identity tubes against their stages, the first tube's one table, the
// channel switch (warm-up while the old channel sounds, then a linear
// crossfade of the band length), and the pedal frame's behaviour through
// the shared checks, clean and drive.
#include "../PedalFrameChecks.h"

#include "modules/pedals/preamp/rovane_hb/ModuleFxRovaneHBPreampModel.h"
#include "support/AudioTaperOracle.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <complex>
#include <tuple>

// This directory's tests compile as one unit: names of its own.
namespace rovane_hb_preamp_model_test {

using namespace pedal_test;
namespace H = RovaneHBParameters;
using cd = std::complex<double>;

namespace
{
const CurveFixtures fixtures = curveFixtures ("rovane_hb");
const juce::File identity = fixtures.identity();
const std::vector<juce::String> curveFiles { "RHB00TP1.meta", "RHB00TP1.dat", "RHB00TP2.meta", "RHB00TP2.dat",
                                             "RHB00TP3.meta", "RHB00TP3.dat", "RHB00TP4Output.dat" };

std::unique_ptr<ModuleFxRovaneHBPreampModel> make (const juce::File& folder, int channel = 0)
{
    auto m = std::make_unique<ModuleFxRovaneHBPreampModel> (folder);
    m->setParameter (H::channelType, (float) channel);
    return m;
}

RovaneHBPreamp& coreOf (PedalFrame& m)
{
    return static_cast<RovaneHBPreamp&> (m);
}

// The shared checks on each channel: the kind made playing it.
PedalKind kindOf (int channel)
{
    const bool drive = channel == H::driveChannel;
    return { [channel] (const juce::File& folder) -> std::unique_ptr<PedalFrame> { return make (folder, channel); },
             [drive] (PedalFrame& m) {
                 return drive ? coreOf (m).drive.getActiveOversampling() : coreOf (m).clean.getActiveOversampling();
             },
             "Rovane HB Preamp",
             drive ? "DriveGain" : "CleanLevel",
             fixtures,
             curveFiles,
             H::layout,
             // The grid's first two knobs at 0 must not silence the channel.
             drive ? std::array<int, 3> { H::driveLow, H::driveHigh, H::driveGain }
                   : std::array<int, 3> { H::driveGain, H::driveLow, H::cleanLevel } };
}

cd firstOrder (double den0, double den1, double num0, double num1, cd s)
{
    return (num0 + num1 * s) / (den0 + den1 * s);
}

} // namespace

TEST (RovaneHBPreampModel, IdentityNamesAndDefaults)
{
    expectModelIdentity ({ 600, "Rovane HB Preamp", "Dual channel hot preamp box.", "Preamp" }, 10);
    auto m = make (identity);
    expectNamesAndDefaults (*m,
                            { "OnBypass", "InputVolume", "ChannelType", "CleanLevel", "DriveGain", "DriveLow", "DriveHigh",
                              "DriveLevel", "DryWet", "Oversampling" },
                            { 1.0f, 0.5f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 0.0f });
    EXPECT_EQ (m->getDefaultParameter (-1), 0.0f);
    EXPECT_TRUE (m->areTablesLoaded());
    EXPECT_TRUE (make (library)->areTablesLoaded());
    EXPECT_EQ (m->oversamplingOf (0.5f), 2) << "1.5: the even neighbour";
    EXPECT_EQ (m->layout().channel, H::channelType);
    EXPECT_EQ (m->layout().dryWet, H::dryWet);
    EXPECT_EQ (m->layout().oversampling, H::oversampling);
    EXPECT_TRUE (m->layout().warmUp);
}

// "MODULESTATE" as one table: ChannelType stored as its channel, 0 or 1.
TEST (RovaneHBPreampModel, StateAsOneTable)
{
    EXPECT_EQ (stateTexts (*make (identity)->getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "InputVolume=0.50000:number", "ChannelType=0:number",
                                            "CleanLevel=0.50000:number", "DriveGain=0.50000:number",
                                            "DriveLow=0.50000:number", "DriveHigh=0.50000:number",
                                            "DriveLevel=0.50000:number", "DryWet=1.00000:number",
                                            "Oversampling=0:number" }));
    expectStateTable (
        [] { return make (identity); },
        { { "ChannelType", "1", H::channelType, 1.0f, "1" },
          { "ChannelType", "2", H::channelType, 1.0f, "1" },
          { "ChannelType", "0.5", H::channelType, 0.5f, "0" },
          { "ChannelType", "-3", H::channelType, 0.0f, "0" },
          { "ChannelType", "nan", H::channelType, 0.0f, "0" },
          { "CleanLevel", "1.5", H::cleanLevel, 1.0f, "1.00000" },
          { "DriveLevel", "0.25", H::driveLevel, 0.25f, "0.25000" },
          { "Oversampling", "2", H::oversampling, 2.0f / 3.0f, "2" },
          { "Oversampling", "3", H::oversampling, 1.0f, "3" },
          { "Level", "0.9", -1, 0.0f, "" } },
        { 0.0f, 0.3f, 1.0f, 0.12345f, 0.99999f, 0.25f, 0.6f, 0.7f, 0.2f, 2.0f / 3.0f });
}

// ChannelType to the nearest channel, halves to the even one: 0.5 plays
// clean, 0.50001 drive.
TEST (RovaneHBPreampModel, ChannelOfEachValue)
{
    for (const auto& [value, channel] : { std::pair { 0.0f, 0 }, std::pair { 0.5f, 0 }, std::pair { 0.50001f, 1 },
                                          std::pair { 1.0f, 1 } })
    {
        auto m = make (identity);
        m->setParameter (H::channelType, value);
        prepare (*m, 44100.0f, 64);
        EXPECT_EQ (m->getSoundingChannel(), channel) << value;
        EXPECT_EQ (m->getCurrentChannel(), channel) << value;
    }
}

// On the identity tubes each channel is linear: a small tone sees x 1.58,
// the low-passes, the coupling networks, the Gain pot and the tone stack
// (drive) or the Level network (clean), the 10 Hz high-pass and the output
// factor (-0.15 drive, -0.36 clean), each through the exact bilinear
// relation at the host rate (x1). The sign of the output factors shows in
// the phase.
TEST (RovaneHBPreampModel, ASmallToneSeesEachChannelsStagesOnTheIdentityTubes)
{
    struct Case
    {
        int channel;
        float cleanLevel, gain, low, high, level;
        double fs, hz;
    };
    const Case cases[] { { 0, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 44100.0, 500.0 },
                         { 0, 0.9f, 0.5f, 0.5f, 0.5f, 0.5f, 48000.0, 3000.0 },
                         { 1, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 44100.0, 1000.0 },
                         { 1, 0.0f, 1.0f, 0.2f, 0.9f, 1.0f, 96000.0, 300.0 },
                         { 1, 0.5f, 0.7f, 0.9f, 0.1f, 0.3f, 48000.0, 80.0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "channel " << c.channel << " at " << c.fs << ", " << c.hz << " Hz");
        auto m = make (identity, c.channel);
        const std::pair<int, float> knobs[] { { H::cleanLevel, c.cleanLevel }, { H::driveGain, c.gain },
                                              { H::driveLow, c.low }, { H::driveHigh, c.high }, { H::driveLevel, c.level } };
        for (auto [index, value] : knobs)
            m->setParameter (index, value);
        prepare (*m, (float) c.fs, 64);
        auto l = sine ((int) (1.5 * c.fs), c.hz, c.fs, 0.05), r = l;
        run (*m, l, r, 64);

        const cd s { 0.0, 2.0 * c.fs * std::tan (M_PI * c.hz / c.fs) };
        const cd firstCoupling = firstOrder (5800000.0, 1608.75, 3300000.0, 1608.75, s);
        const cd highPass = 1.0 - onePoleResponse (10.0, c.hz, c.fs);
        cd expected = 0.05 * 1.58 * onePoleResponse (12656.0, c.hz, c.fs) * firstCoupling * highPass;
        if (c.channel == 0)
        {
            const double t = (double) TaperOracle::audio (c.cleanLevel), u = 1.0 - t;
            const cd num = 0.055 * t * s * s + 2.475e-6 * t * u * s * s * s;
            const cd den = 1.0 + (10.0 + 0.005545 * u + 182.5055 * t) * s
                           + (0.05545 * u + 0.055 * t + 1.0119627475 * t * u + 0.99 * t * t) * s * s
                           + (2.475e-6 * t * u + 4.455e-5 * t * t * u) * s * s * s;
            expected *= num / den * -0.36;
        }
        else
        {
            const double t = (double) TaperOracle::audio (c.gain), rc = 1.0e6 * 2.2e-8;
            double den[4], num[4];
            RovaneHBToneStackStage::design (c.low, c.high, c.level, den, num);
            expected *= firstOrder (1.0, rc, 0.0, t * rc, s) * onePoleResponse (1801.0, c.hz, c.fs)
                        * firstOrder (1.0, 0.02068, 0.0, 0.01034, s) * onePoleResponse (16000.0, c.hz, c.fs)
                        * firstOrder (6360000.0, 494.802, 3300000.0, 494.802, s)
                        * (evaluate ({ num, num + 4 }, s) / evaluate ({ den, den + 4 }, s)) * -0.15;
        }
        const cd got = componentAt (l, (size_t) (0.5 * c.fs), c.hz, c.fs);
        EXPECT_NEAR (20.0 * std::log10 (std::abs (got) / std::abs (expected)), 0.0, 0.02);
        EXPECT_NEAR (std::arg (got / expected), 0.0, 0.005);
        EXPECT_EQ (r, l);
    }
}

// The first tube's table is read once and played by both channels: their
// readers point at the same data.
TEST (RovaneHBPreampModel, BothChannelsPlayTheOneFirstTubeTable)
{
    auto m = make (library);
    auto& core = coreOf (*m);
    ASSERT_NE (core.clean.getTube().getTableData(), nullptr);
    EXPECT_EQ (core.clean.getTube().getTableData(), core.drive.getFirstTube().getTableData());
}

// A knob change in the drive channel at 44.1 kHz x 8: its stages run at
// 352.8 kHz and the ramp lasts 8192 sub-samples, 1024 host samples.
TEST (RovaneHBPreampModel, DriveRampsLastTheBandLengthAtTheOversampledRate)
{
    auto m = make (identity, H::driveChannel);
    m->setParameter (H::oversampling, 1.0f);
    prepare (*m, 44100.0f, 64);
    auto& drive = coreOf (*m).drive;
    EXPECT_EQ (drive.getGainStage().getSampleRate(), 352800.0f);
    EXPECT_EQ (drive.getToneStack().getSampleRate(), 352800.0f);
    for (auto [index, value] : { std::pair { H::driveGain, 1.0f }, std::pair { H::driveHigh, 0.9f } })
    {
        SCOPED_TRACE (index);
        const auto view = index == H::driveGain ? rampView (drive.getGainStage()).target() : rampView (drive.getToneStack()).target();
        set (*m, index, value);
        m->serviceRequests();
        std::vector<float> l (64, 0.0f), r = l;
        // A structured binding is not captured by clang 14: the test's copy.
        const bool gain = index == H::driveGain;
        const auto current = [&] {
            return gain ? rampView (drive.getGainStage()).current() : rampView (drive.getToneStack()).current();
        };
        const auto target = [&] {
            return gain ? rampView (drive.getGainStage()).target() : rampView (drive.getToneStack()).target();
        };
        for (int b = 0; b < 15; ++b)
            m->processBlock (l.data(), r.data(), 64);
        EXPECT_NE (target(), view) << "a new set";
        EXPECT_NE (current(), target()) << "under way after 960 samples";
        m->processBlock (l.data(), r.data(), 64);
        const auto reached = current(), goal = target();
        for (size_t k = 0; k < goal.size(); ++k)
            EXPECT_NEAR (reached[k], goal[k], 1e-9 * std::max (1.0, std::abs (goal[k]))) << k;
    }
}

// Crossfade lengths by the rate bands.
TEST (RovaneHBPreampModel, CrossfadeLengthByRate)
{
    for (const auto& [fs, length] : { std::pair { 44100.0f, 2048 }, std::pair { 48000.0f, 2048 },
                                      std::pair { 96000.0f, 4096 }, std::pair { 192000.0f, 8192 } })
    {
        auto m = make (identity);
        prepare (*m, fs, 64);
        EXPECT_EQ (m->lengths().crossfade, length) << fs;
    }
}

// Pressing the sounding channel does nothing. A switch keeps the old
// channel sounding while the service warms the new one up; from the next
// block start the output is the linear crossfade, over 2048 samples at 48
// kHz, of the two channels each rendered alone, and then the new channel
// alone.
TEST (RovaneHBPreampModel, ASwitchCrossfadesLinearlyBetweenTheChannelsAlone)
{
    auto m = make (library);
    auto clean = make (library, H::cleanChannel);
    auto drive = make (library, H::driveChannel);
    for (auto* module : { m.get(), clean.get(), drive.get() })
        prepare (*module, 48000.0f, 64);

    unsigned seed = 10;
    EXPECT_EQ (noiseBlocksPlayed (*m, 4, seed), noiseBlocksPlayed (*clean, 4, seed));
    set (*m, H::channelType, 0.0f);
    m->serviceRequests();
    EXPECT_FALSE (m->hasPendingWork());
    seed += 4;
    EXPECT_EQ (noiseBlocksPlayed (*m, 4, seed), noiseBlocksPlayed (*clean, 4, seed)) << "no switch, no warm-up";
    EXPECT_FALSE (m->isCrossfading());

    set (*m, H::channelType, 1.0f);
    EXPECT_EQ (m->getCurrentChannel(), 0) << "the warm-up is left to the service";
    seed += 4;
    EXPECT_EQ (noiseBlocksPlayed (*m, 1, seed, false), noiseBlocksPlayed (*clean, 1, seed)) << "the old channel sounds meanwhile";
    m->serviceRequests();
    EXPECT_EQ (m->getCurrentChannel(), 1);
    EXPECT_FALSE (m->isCrossfading()) << "until the next block start";

    const int length = m->lengths().crossfade, blocks = length / 64 + 2;
    seed += 1;
    const auto got = noiseBlocksPlayed (*m, blocks, seed, false);
    const auto old = noiseBlocksPlayed (*clean, blocks, seed), fresh = noiseBlocksPlayed (*drive, blocks, seed);
    EXPECT_EQ (m->getSoundingChannel(), 1);
    EXPECT_FALSE (m->isCrossfading());
    double worst = 0.0;
    for (size_t i = 0; i < got.size(); ++i)
    {
        const double k = std::min ((double) i / (double) length, 1.0);
        worst = std::max (worst, std::abs ((double) got[i] - ((1.0 - k) * (double) old[i] + k * (double) fresh[i])));
    }
    EXPECT_LT (worst, 1e-6);
    EXPECT_EQ (std::vector<float> (got.end() - 64, got.end()), std::vector<float> (fresh.end() - 64, fresh.end()));
}

// Each of the seven files missing or malformed, in turn: every block equals
// its input whatever the channel, bypass and dry/wet settings; a switch, an
// oversampling change and a clear from outside run no channel.
TEST (RovaneHBPreampModel, InertWithoutItsTubeTables)
{
    for (const char* fault : { "missing", "malformed" })
        for (const auto& file : curveFiles)
        {
            SCOPED_TRACE (std::string (fault) + " " + file.toStdString());
            const auto folder = fixtures.without (fault, file);
            ASSERT_TRUE (folder.isDirectory());
            auto m = make (folder);
            expectInertPassThrough (*m, { { H::channelType, 1.0f }, { H::oversampling, 1.0f }, { H::onBypass, 0.0f },
                                          { H::onBypass, 1.0f }, { H::driveGain, 0.9f }, { H::cleanLevel, 0.1f },
                                          { H::dryWet, 0.3f }, { H::inputVolume, 1.0f }, { H::channelType, 0.0f } });
            m->resetBufferASync();
            m->serviceRequests();
            EXPECT_FALSE (m->hasPendingWork());
            EXPECT_EQ (m->getInputMeterLevel(), 0.0f);
        }
}

// A table file shorter than its ".meta" announces, by one value, is refused
// like a missing one.
TEST (RovaneHBPreampModel, ATableShorterThanItsMetaIsRefused)
{
    for (const char* stem : { "RHB00TP1", "RHB00TP3" })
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
const std::vector<int> hbHotKnobs { H::inputVolume, H::cleanLevel, H::driveGain, H::driveLow, H::driveHigh, H::driveLevel };
const ChannelCheckRow channelChecks[] { { "Clean", [] { return kindOf (0); }, hbHotKnobs },
                                        { "Drive", [] { return kindOf (1); }, hbHotKnobs } };
INSTANTIATE_TEST_SUITE_P (RovaneHB, ChannelPedalChecks, ::testing::ValuesIn (channelChecks), channelCheckName);

// The grid on the drive channel, which runs the clean channel's first tube
// and more (the clean chain's range is its hot-input and fade checks), at the
// lowest and the highest of the grid's rates: eight sub-samples a sample
// through four tubes make the rates between them dear. The tubes' cathodes
// recover for a while after a burst of hot noise and the later tubes magnify
// what is left: half a second of silence takes it below -120 dBFS, still
// falling.
TEST (RovaneHBPreampModel, DriveCleanAndSilentOverTheGrid)
{
    expectCleanAndSilentOverTheGrid (kindOf (H::driveChannel), 0.5f, 1e-6f, { 44100.0f, 192000.0f });
}

TEST (RovaneHBPreampModel, FadeLengthsByRate)
{
    expectFadeLengthsByRate (kindOf (0));
}

TEST (RovaneHBPreampModel, InputMeter)
{
    expectInputMeter (kindOf (0));
}

} // namespace rovane_hb_preamp_model_test
