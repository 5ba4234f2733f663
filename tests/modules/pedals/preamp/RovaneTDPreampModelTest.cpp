// The Rovane TD Preamp: its ten parameters and state, the bias blend against
// the circuits rendered alone, knobs recomputed in the playing channel only,
// the channel switch (warm-up while the old channel sounds, then a linear
// crossfade of the band length, both channels blended alike), without its
// curves, and the pedal frame's behaviour through the shared checks on each
// channel.
#include "../PedalFrameChecks.h"

#include "modules/pedals/preamp/rovane_td/ModuleFxRovaneTDPreampModel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <array>
#include <vector>

// This directory's tests compile as one unit: names of its own.
namespace rovane_td_preamp_model_test {

using namespace pedal_test;
namespace T = RovaneTDParameters;

namespace
{
const CurveFixtures fixtures = curveFixtures ("rovaneTD");
const juce::File identity = fixtures.identity();
const std::vector<juce::String> curveFiles { "RTD00TP1Output.dat", "RTD00TP2.meta", "RTD00TP2.dat" };

std::unique_ptr<ModuleFxRovaneTDPreampModel> make (const juce::File& folder, int channel = 0, float bias = 0.5f)
{
    auto m = std::make_unique<ModuleFxRovaneTDPreampModel> (folder);
    m->setParameter (T::channelType, (float) channel);
    m->setParameter (T::bias, bias);
    return m;
}

RovaneTDPreamp& coreOf (PedalFrame& m)
{
    return static_cast<RovaneTDPreamp&> (m);
}

// The shared checks on each channel: the kind made playing it, its three
// knobs those the checks turn (the grid's first two at 0 must not silence
// it: Gain must not be among them there).
PedalKind kindOf (int channel, std::array<int, 3> knobs = { T::gain, T::low, T::level })
{
    return { [channel] (const juce::File& folder) -> std::unique_ptr<PedalFrame> { return make (folder, channel); },
             [channel] (PedalFrame& m) {
                 auto& core = coreOf (m);
                 return channel == 0 ? core.channelZero.normal.getActiveOversampling()
                                     : core.channelOne.normal.getActiveOversampling();
             },
             "Rovane TD Preamp",
             "Gain",
             fixtures,
             curveFiles,
             T::layout,
             knobs };
}

// Blocks of noise through the module, the service timer's work after each.
std::vector<float> played (ModuleFrame& m, int blocks, unsigned seed, bool serve = true)
{
    std::vector<float> out;
    for (int b = 0; b < blocks; ++b)
    {
        auto l = noise (64, seed + (unsigned) b, 0.3f), r = noise (64, seed + 50 + (unsigned) b, 0.3f);
        m.processBlock (l.data(), r.data(), 64);
        if (serve)
            m.serviceRequests();
        out.insert (out.end(), l.begin(), l.end());
        out.insert (out.end(), r.begin(), r.end());
    }
    return out;
}

// A block of a circuit alone: a copy of the input through it.
template <class Circuit>
std::array<std::vector<float>, 2> alone (Circuit& c, const std::vector<float>& l, const std::vector<float>& r)
{
    std::array<std::vector<float>, 2> out { l, r };
    c.process (out[0].data(), out[1].data(), (int) l.size());
    return out;
}

// The impulse answer of a circuit from a cleared state: what its
// coefficients, and any set waiting for a block start, make of it.
template <class Circuit>
std::vector<float> impulseOf (Circuit& c)
{
    c.resetBuffer();
    std::vector<float> x (256, 0.0f);
    x[0] = 0.1f;
    c.process (x.data(), 256);
    return x;
}
} // namespace

TEST (RovaneTDPreampModel, IdentityNamesAndDefaults)
{
    expectModelIdentity ({ 601, "Rovane TD Preamp", "Thick and crunchy tube driven preamp.", "Preamp" }, 10);
    auto m = std::make_unique<ModuleFxRovaneTDPreampModel> (identity);
    expectNamesAndDefaults (*m, { "OnBypass", "InputVolume", "ChannelType", "Gain", "Bias", "Low", "High", "Level", "DryWet",
                                  "Oversampling" },
                            { 1.0f, 0.5f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 0.0f });
    EXPECT_TRUE (m->areTablesLoaded());
    EXPECT_EQ (m->layout().channel, T::channelType);
    EXPECT_EQ (m->layout().dryWet, T::dryWet);
    EXPECT_EQ (m->layout().oversampling, T::oversampling);
    EXPECT_TRUE (m->layout().warmUp);
}

// "MODULESTATE" as one table: ChannelType stored as its channel, a stored
// "2" the last one; Oversampling as its power; only "true" switches on.
TEST (RovaneTDPreampModel, StateAsOneTable)
{
    EXPECT_EQ (stateTexts (*std::make_unique<ModuleFxRovaneTDPreampModel> (identity)->getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "InputVolume=0.50000:number", "ChannelType=0:number",
                                            "Gain=0.50000:number", "Bias=0.50000:number", "Low=0.50000:number",
                                            "High=0.50000:number", "Level=0.50000:number", "DryWet=1.00000:number",
                                            "Oversampling=0:number" }));
    const auto back = expectStateTable (
        [] { return std::make_unique<ModuleFxRovaneTDPreampModel> (identity); },
        { { "ChannelType", "1", T::channelType, 1.0f, "1" },
          { "ChannelType", "2", T::channelType, 1.0f, "1" },
          { "ChannelType", "0.5", T::channelType, 0.5f, "0" },
          { "ChannelType", "nan", T::channelType, 0.0f, "0" },
          { "Oversampling", "2", T::oversampling, 2.0f / 3.0f, "2" },
          { "Oversampling", "inf", T::oversampling, 0.0f, "0" },
          { "OnBypass", "True", T::onBypass, 0.0f, "false" },
          { "OnBypass", "true", T::onBypass, 1.0f, "true" },
          { "Bias", "1.5", T::bias, 1.0f, "1.00000" },
          { "Bias", "-0.5", T::bias, 0.0f, "0.00000" },
          { "Level", "0.25", T::level, 0.25f, "0.25000" },
          { "DriveGain", "0.9", -1, 0.0f, "" } },
        { 0.0f, 0.3f, 1.0f, 0.12345f, 0.99999f, 0.25f, 0.6f, 0.7f, 0.2f, 2.0f / 3.0f });
    EXPECT_EQ (back->oversamplingOf (back->getParameter (T::oversampling)), 2);
}

// ChannelType to the nearest channel, halves to the even one.
TEST (RovaneTDPreampModel, ChannelOfEachValue)
{
    for (const auto& [value, channel] : { std::pair { 0.5f, 0 }, std::pair { 0.50001f, 1 }, std::pair { 1.0f, 1 } })
    {
        auto m = make (identity);
        m->setParameter (T::channelType, value);
        prepare (*m, 44100.0f, 64);
        EXPECT_EQ (m->getSoundingChannel(), channel) << value;
    }
}

// Each channel's output is (1 - Bias) x its biased circuit + Bias x its
// normal circuit, each circuit rendered alone on the same input (a second
// module's, prepared alike): Bias 0 the biased one, 1 the normal one, 0.5
// their mean. A new Bias glides there from the next block start in equal
// steps over 10 ms (480 samples), with no service call, and then stands on it.
TEST (RovaneTDPreampModel, TheBiasBlendsTheCircuitsRenderedAlone)
{
    struct Case
    {
        int channel, power;
        float bias, later;
    };
    for (const auto& c : { Case { 0, 0, 0.0f, 1.0f }, Case { 0, 1, 1.0f, 0.5f }, Case { 0, 0, 0.5f, 0.2f },
                           Case { 1, 0, 0.0f, 0.5f }, Case { 1, 1, 1.0f, 0.0f }, Case { 1, 0, 0.5f, 0.8f } })
    {
        SCOPED_TRACE (testing::Message() << "channel " << c.channel << " x" << (1 << c.power) << " bias " << c.bias);
        auto m = make (library, c.channel, c.bias);
        auto reference = make (library, c.channel);
        for (auto* module : { m.get(), reference.get() })
        {
            module->setParameter (T::gain, 0.8f);
            module->setParameter (T::oversampling, (float) c.power / 3.0f);
            prepare (*module, 48000.0f, 128);
        }
        auto& core = coreOf (*reference);
        for (int block = 0; block < 8; ++block)
        {
            if (block == 2)
                m->setParameter (T::bias, c.later);
            const auto l = noise (128, 20 + (unsigned) block, 0.4f), r = noise (128, 40 + (unsigned) block, 0.4f);
            const auto [normal, biased] = c.channel == 0
                                              ? std::pair { alone (core.channelZero.normal, l, r), alone (core.channelZero.biased, l, r) }
                                              : std::pair { alone (core.channelOne.normal, l, r), alone (core.channelOne.biased, l, r) };
            ASSERT_NE (normal[0], biased[0]) << "the two circuits differ, so the blend shows";
            auto gotL = l, gotR = r;
            m->processBlock (gotL.data(), gotR.data(), 128);
            for (int side = 0; side < 2; ++side)
            {
                const auto& got = side == 0 ? gotL : gotR;
                for (size_t i = 0; i < got.size(); ++i)
                {
                    const int glided = std::clamp ((block - 2) * 128 + (int) i + 1, 0, 480);
                    const float bias = glided == 0     ? c.bias
                                       : glided == 480 ? c.later
                                                       : c.bias + (c.later - c.bias) * (float) glided / 480.0f;
                    const float expected = (1.0f - bias) * biased[(size_t) side][i] + bias * normal[(size_t) side][i];
                    if (glided == 0 || glided == 480)
                        ASSERT_EQ (got[i], expected) << "block " << block << " side " << side << " sample " << i;
                    else
                        ASSERT_NEAR (got[i], expected, 1.0e-5f) << "block " << block << " side " << side << " sample " << i;
                }
            }
        }
    }
}

// Gain, Low, High and Level, changed while channel 0 plays, recompute its
// two circuits only: channel 1's answer an impulse as before. After a switch
// channel 1 plays the latest values: its output, once the crossfade is over,
// is a module's made with them.
TEST (RovaneTDPreampModel, AKnobRecomputesOnlyThePlayingChannel)
{
    auto m = make (library);
    prepare (*m, 48000.0f, 64);
    auto& core = coreOf (*m);
    float value = 0.9f;
    for (int knob : { T::gain, T::low, T::high, T::level })
    {
        SCOPED_TRACE (m->getParameterName (knob));
        const auto idleNormal = impulseOf (core.channelOne.normal), idleBiased = impulseOf (core.channelOne.biased);
        const auto playingNormal = impulseOf (core.channelZero.normal), playingBiased = impulseOf (core.channelZero.biased);
        set (*m, knob, value);
        value -= 0.2f;
        EXPECT_EQ (impulseOf (core.channelOne.normal), idleNormal);
        EXPECT_EQ (impulseOf (core.channelOne.biased), idleBiased);
        EXPECT_NE (impulseOf (core.channelZero.normal), playingNormal);
        EXPECT_NE (impulseOf (core.channelZero.biased), playingBiased);
    }

    auto latest = make (library, 1);
    for (int knob : { T::gain, T::low, T::high, T::level })
        latest->setParameter (knob, m->getParameter (knob));
    prepare (*latest, 48000.0f, 64);
    set (*m, T::channelType, 1.0f);
    m->serviceRequests();
    const int blocks = m->lengths().crossfade / 64 + 2;
    const auto got = played (*m, blocks, 7, false), expected = played (*latest, blocks, 7, false);
    ASSERT_FALSE (m->isCrossfading());
    EXPECT_EQ (std::vector<float> (got.end() - 128, got.end()), std::vector<float> (expected.end() - 128, expected.end()));
}

// A switch keeps the old channel sounding while the service warms the new
// one up; from the next block start the output is the linear crossfade,
// over 2048 samples at 48 kHz, of the two channels each rendered alone with
// the same Bias, and then the new channel alone. Pressing the sounding
// channel starts nothing.
TEST (RovaneTDPreampModel, ASwitchCrossfadesLinearlyBetweenTheBlendedChannels)
{
    const float bias = 0.3f;
    auto m = make (library, 0, bias);
    auto zero = make (library, 0, bias), one = make (library, 1, bias);
    for (auto* module : { m.get(), zero.get(), one.get() })
        prepare (*module, 48000.0f, 64);

    unsigned seed = 10;
    set (*m, T::channelType, 0.0f);
    m->serviceRequests();
    EXPECT_FALSE (m->hasPendingWork());
    EXPECT_EQ (played (*m, 2, seed), played (*zero, 2, seed));

    set (*m, T::channelType, 1.0f);
    seed += 2;
    EXPECT_EQ (played (*m, 1, seed, false), played (*zero, 1, seed)) << "the old channel sounds meanwhile";
    m->serviceRequests();
    EXPECT_EQ (m->getCurrentChannel(), 1);
    EXPECT_FALSE (m->isCrossfading()) << "until the next block start";

    const int length = m->lengths().crossfade, blocks = length / 64 + 2;
    ASSERT_EQ (length, 2048);
    seed += 1;
    const auto got = played (*m, blocks, seed, false);
    const auto old = played (*zero, blocks, seed), fresh = played (*one, blocks, seed);
    EXPECT_FALSE (m->isCrossfading());
    double worst = 0.0;
    for (size_t i = 0; i < got.size(); ++i)
    {
        // Blocks hold 64 left samples, then 64 right ones.
        const size_t t = (i / 128) * 64 + i % 64;
        const double k = std::min ((double) t / (double) length, 1.0);
        worst = std::max (worst, std::abs ((double) got[i] - ((1.0 - k) * (double) old[i] + k * (double) fresh[i])));
    }
    EXPECT_LT (worst, 1e-6);
    EXPECT_EQ (std::vector<float> (got.end() - 128, got.end()), std::vector<float> (fresh.end() - 128, fresh.end()));
}

// The crossfade by the rate bands, the bypass fade and the warm-up by rate
// (trunc (0.0045 fs) and trunc (0.35 fs) in single precision: 863 at 192
// kHz).
TEST (RovaneTDPreampModel, LengthsByRate)
{
    struct Case
    {
        float fs;
        int crossfade, bypass, warmUp;
    };
    for (const auto& c : { Case { 44100.0f, 2048, 198, 15435 }, Case { 48000.0f, 2048, 215, 16800 },
                           Case { 96000.0f, 4096, 431, 33600 }, Case { 192000.0f, 8192, 863, 67200 } })
    {
        auto m = make (identity);
        prepare (*m, c.fs, 64);
        EXPECT_EQ (m->lengths().crossfade, c.crossfade) << c.fs;
        EXPECT_EQ (m->lengths().bypassFade, c.bypass) << c.fs;
        EXPECT_EQ (m->lengths().warmUp, c.warmUp) << c.fs;
    }
}

// The power already applied, asked for again while on: no fade, no
// rebuild, the same samples as a module never asked.
TEST (RovaneTDPreampModel, TheAppliedPowerAgainChangesNothing)
{
    auto m = make (library), untouched = make (library);
    for (auto* module : { m.get(), untouched.get() })
    {
        module->setParameter (T::oversampling, 1.0f / 3.0f);
        prepare (*module, 48000.0f, 64);
    }
    set (*m, T::oversampling, 1.0f / 3.0f);
    m->serviceRequests();
    EXPECT_FALSE (m->hasPendingWork());
    EXPECT_EQ (played (*m, 4, 3), played (*untouched, 4, 3));
    EXPECT_EQ (m->getProcessState(), ModuleFrame::on);
}

// Each of the three files missing or malformed, in turn: no later file is
// read, and every block equals its input whatever is switched or turned; a
// clear from outside runs no circuit.
TEST (RovaneTDPreampModel, InertWithoutItsCurves)
{
    for (const char* fault : { "missing", "malformed" })
        for (const auto& file : curveFiles)
        {
            SCOPED_TRACE (std::string (fault) + " " + file.toStdString());
            const auto folder = fixtures.without (fault, file);
            ASSERT_TRUE (folder.isDirectory());
            auto m = make (folder);
            if (file == curveFiles[0])
            {
                EXPECT_FALSE (m->getCurves().biasTube.isLoaded()) << "read after a failure";
            }
            expectInertPassThrough (*m, { { T::channelType, 1.0f }, { T::oversampling, 1.0f }, { T::onBypass, 0.0f },
                                          { T::onBypass, 1.0f }, { T::gain, 0.9f }, { T::bias, 0.1f }, { T::low, 0.2f },
                                          { T::high, 0.3f }, { T::level, 0.8f }, { T::dryWet, 0.3f },
                                          { T::inputVolume, 1.0f }, { T::channelType, 0.0f } });
            m->resetBufferASync();
            m->serviceRequests();
            EXPECT_FALSE (m->hasPendingWork());
            EXPECT_EQ (m->getInputMeterLevel(), 0.0f);
        }
}

// All four circuits have their tubes' data; both biased ones play the one
// table the core holds.
TEST (RovaneTDPreampModel, OneCopyOfEachCurve)
{
    auto m = make (library);
    auto& core = coreOf (*m);
    const auto& curves = core.getCurves();
    ASSERT_TRUE (curves.tube.isLoaded());
    ASSERT_TRUE (curves.biasTube.isLoaded());
    for (int tube : { 0, 1 })
    {
        EXPECT_TRUE (core.channelZero.normal.getTube (tube).hasTable());
        EXPECT_TRUE (core.channelOne.normal.getTube (tube).hasTable());
        EXPECT_EQ (core.channelZero.biased.getTube (tube).getTableData(), &curves.biasTube.get());
        EXPECT_EQ (core.channelOne.biased.getTube (tube).getTableData(), &curves.biasTube.get());
    }
}

// The frame's behaviour on each channel.
const std::vector<int> tdHotKnobs { T::inputVolume, T::gain, T::low, T::high, T::level };
const ChannelCheckRow channelChecks[] { { "Zero", [] { return kindOf (0); }, tdHotKnobs },
                                        { "One", [] { return kindOf (1); }, tdHotKnobs } };
INSTANTIATE_TEST_SUITE_P (RovaneTD, ChannelPedalChecks, ::testing::ValuesIn (channelChecks), channelCheckName);

// The grid on the generated curves at the lowest host rate (channel 0) and
// at 22.05 kHz (channel 1), every power (the circuits' own tests take the
// high rates): the tubes' cathodes recover for a while after
// a burst of hot noise, so half a second of silence is allowed to reach
// -120 dBFS.
TEST (RovaneTDPreampModel, CleanAndSilentOverTheGrid)
{
    expectCleanAndSilentOverTheGrid (kindOf (0, { T::bias, T::high, T::gain }), 0.5f, 1e-6f, { 8000.0f });
    expectCleanAndSilentOverTheGrid (kindOf (1, { T::bias, T::high, T::gain }), 0.5f, 1e-6f, { 22050.0f });
}

TEST (RovaneTDPreampModel, FadeLengthsByRate)
{
    expectFadeLengthsByRate (kindOf (0));
}

TEST (RovaneTDPreampModel, InputMeter)
{
    expectInputMeter (kindOf (1));
}

} // namespace rovane_td_preamp_model_test
