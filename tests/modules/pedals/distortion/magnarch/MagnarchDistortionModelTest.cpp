// The Magnarch Distortion: its ten parameters and state, the channel
// selector, knobs stored in every chain and recomputed in the playing one,
// and the pedal frame's behaviour through the shared checks.
#include "../../PedalFrameChecks.h"

#include "modules/pedals/distortion/bassclobrix/ModuleFxBassClobrixDistortionModel.h"
#include "modules/pedals/distortion/classic/ModuleFxClassicDistortionModel.h"
#include "modules/pedals/distortion/magnarch/ModuleFxMagnarchDistortionModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace magnarch_distortion_model_test {

using namespace pedal_test;
namespace M = MagnarchParameters;

namespace
{
const CurveFixtures fixtures = curveFixtures ("magnarch");
const juce::File identity = fixtures.identity();

std::unique_ptr<ModuleFxMagnarchDistortionModel> make (const juce::File& folder)
{
    return std::make_unique<ModuleFxMagnarchDistortionModel> (folder);
}

MagnarchDistortion& coreOf (PedalFrame& m)
{
    return static_cast<MagnarchDistortion&> (m);
}

const PedalKind magnarch {
    [] (const juce::File& folder) -> std::unique_ptr<PedalFrame> { return make (folder); },
    [] (PedalFrame& m) { return coreOf (m).drive.object.getActiveOversampling(); },
    "Magnarch Distortion",
    "Gain",
    fixtures,
    { "MQD00D1Output.dat", "MQD00D2Output.dat" },
    M::layout,
    { M::low, M::mid, M::high },
};

// The coefficients a chain's gain stage heads for.
template <class Chain>
std::vector<double> gainSetOf (Chain& chain)
{
    return rampView (chain.getGainStage()).target();
}
} // namespace

TEST (MagnarchDistortionModel, NamesAndDefaults)
{
    auto m = make (identity);
    expectNamesAndDefaults (*m, { "OnBypass", "InputVolume", "ChannelType", "Gain", "Low", "Mid", "High", "Level", "DryWet", "Oversampling" },
                            { 1.0f, 0.5f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 0.0f });
    EXPECT_TRUE (m->areTablesLoaded());
    EXPECT_TRUE (make (library)->areTablesLoaded());
    // Prepared, every chain holds the knobs' defaults.
    prepare (*m, 44100.0f, 64);
    for (const MagnarchKnobs* k : { &coreOf (*m).drive.object.getKnobs(), &coreOf (*m).governor.object.getKnobs(),
                                    &coreOf (*m).shred.object.getKnobs() })
        EXPECT_EQ ((std::array { k->gain, k->low, k->mid, k->high, k->level }),
                   (std::array { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f }));
}

// "MODULESTATE" as one table; ChannelType stored as its channel.
TEST (MagnarchDistortionModel, StateAsOneTable)
{
    EXPECT_EQ (stateTexts (*make (identity)->getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "InputVolume=0.50000:number", "ChannelType=0:number",
                                            "Gain=0.50000:number", "Low=0.50000:number", "Mid=0.50000:number",
                                            "High=0.50000:number", "Level=0.50000:number", "DryWet=1.00000:number",
                                            "Oversampling=0:number" }));
    struct Case
    {
        const char* property;
        const char* text;
        int parameter;
        float expected;
        const char* written;
    };
    for (const auto& c : { Case { "ChannelType", "1", M::channelType, 0.5f, "1" },
                           Case { "ChannelType", "2", M::channelType, 1.0f, "2" },
                           Case { "ChannelType", "7", M::channelType, 1.0f, "2" },
                           Case { "ChannelType", "nan", M::channelType, 0.0f, "0" },
                           Case { "Level", "0.25", M::level, 0.25f, "0.25000" },
                           Case { "Oversampling", "3", M::oversampling, 1.0f, "3" } })
    {
        SCOPED_TRACE (juce::String (c.property) + " \"" + c.text + "\"");
        auto m = make (identity);
        const auto doc = juce::parseXML (juce::String ("<MODULESTATE><Value property=\"") + c.property
                                         + "\" type=\"number\">" + c.text + "</Value></MODULESTATE>");
        m->readPresetElement (doc->getFirstChildElement(), nullptr, false);
        for (int i = 0; i < M::count; ++i)
            EXPECT_EQ (m->getParameter (i), i == c.parameter ? c.expected : m->getDefaultParameter (i)) << i;
        EXPECT_EQ (stateTexts (*m->getModuleStateElement())[(size_t) c.parameter],
                   juce::String (c.property) + "=" + c.written + ":number");
    }
}

// ChannelType to the nearest channel, halves to the even one; the panel's
// values 0, 0.4999975 and 0.999995 play channels 0, 1 and 2.
TEST (MagnarchDistortionModel, ChannelOfEachValue)
{
    for (const auto& [value, channel] : { std::pair { 0.25f, 0 }, std::pair { 0.75f, 2 }, std::pair { 0.0f, 0 },
                                          std::pair { 0.4999975f, 1 }, std::pair { 0.999995f, 2 } })
    {
        auto m = make (identity);
        m->setParameter (M::channelType, value);
        prepare (*m, 44100.0f, 64);
        EXPECT_EQ (m->getSoundingChannel(), channel) << value;
        EXPECT_EQ (m->getCurrentChannel(), channel) << value;
    }
}

// A Gain change while channel 2 plays recomputes channel 2 only (the others
// keep their gain stages' sets); switched to, channel 0 plays the new Gain.
TEST (MagnarchDistortionModel, AKnobRecomputesThePlayingChainOnly)
{
    auto m = make (library);
    m->setParameter (M::channelType, 1.0f);
    prepare (*m, 44100.0f, 64);
    auto& core = coreOf (*m);
    const auto drive = gainSetOf (core.drive.object), governor = gainSetOf (core.governor.object);
    const auto shred = gainSetOf (core.shred.object);
    m->setParameter (M::gain, 0.9f);
    m->calcParameter (M::gain);
    m->serviceRequests();
    std::vector<float> l (64, 0.0f), r = l;
    m->processBlock (l.data(), r.data(), 64);
    EXPECT_EQ (core.drive.object.getKnobs().gain, 0.9f) << "stored in every chain";
    EXPECT_EQ (gainSetOf (core.drive.object), drive);
    EXPECT_EQ (gainSetOf (core.governor.object), governor);
    EXPECT_NE (gainSetOf (core.shred.object), shred);

    m->setParameter (M::channelType, 0.0f);
    m->calcParameter (M::channelType);
    for (int i = 0; i < 8 && m->getSoundingChannel() != 0; ++i)
    {
        m->serviceRequests();
        run (*m, l, r, 64);
    }
    EXPECT_EQ (m->getCurrentChannel(), 0);
    auto fresh = make (library);
    fresh->setParameter (M::gain, 0.9f);
    prepare (*fresh, 44100.0f, 64);
    EXPECT_EQ (gainSetOf (core.drive.object), gainSetOf (coreOf (*fresh).drive.object));
}

// Another kind's state read in sets only the parameters whose names the two
// share; the rest keep their defaults.
TEST (MagnarchDistortionModel, AnotherKindsStateSetsOnlyTheSharedNames)
{
    ModuleFxBassClobrixDistortionModel bass (identity);
    ModuleFxClassicDistortionModel classic (identity);
    struct Case
    {
        ModuleFrame* other;
        std::vector<int> shared;
    };
    for (const auto& c : { Case { &bass, { M::onBypass, M::inputVolume, M::gain, M::low, M::mid, M::high, M::dryWet,
                                           M::oversampling } },
                           Case { &classic, { M::onBypass, M::inputVolume, M::level, M::dryWet, M::oversampling } } })
    {
        SCOPED_TRACE (c.other->getParameterName (2));
        // Values off every default, the on switch off.
        for (int i = 0; i < 16 && *c.other->getParameterName (i) != 0; ++i)
            c.other->setParameter (i, i == 0 ? 0.0f : 1.0f / 3.0f);
        auto m = make (identity);
        m->readPresetElement (c.other->getModuleStateElement()->getFirstChildElement(), nullptr, false);
        for (int i = 0; i < M::count; ++i)
        {
            const bool shared = std::find (c.shared.begin(), c.shared.end(), i) != c.shared.end();
            EXPECT_EQ (m->getParameter (i) != m->getDefaultParameter (i), shared) << m->getParameterName (i);
        }
    }
}

// A switch warms the new chain up on the service call for 0.35 s of the
// rate, then crossfades at a block start over the frame's length for the
// rate's band (2048 at 44.1 kHz, 4096 at 96 kHz). A second
// switch during that crossfade turns it to the last channel asked for, warmed
// up first: the channels heard go 0, then 2; 1 never plays alone.
TEST (MagnarchDistortionModel, ASwitchDuringACrossfadeTurnsItToTheLastChannel)
{
    for (const auto& [fs, warmUp, crossfade] : { std::tuple { 44100.0f, 15435, 2048 }, std::tuple { 96000.0f, 33600, 4096 } })
    {
        SCOPED_TRACE (fs);
        auto m = make (identity);
        prepare (*m, fs, 64);
        EXPECT_EQ (m->lengths().warmUp, warmUp);
        EXPECT_EQ (m->lengths().crossfade, crossfade);

        set (*m, M::channelType, 0.4999975f);
        EXPECT_EQ (m->getCurrentChannel(), 0) << "the warm-up is left to the service call";
        m->serviceRequests();
        EXPECT_EQ (m->getCurrentChannel(), 1);
        std::vector<int> heard { m->getSoundingChannel() };
        int crossfading = 0;
        bool switchedAgain = false;
        for (int i = 0; i < 4 * crossfade; ++i)
        {
            float l = 0.1f, r = 0.1f;
            m->processBlock (&l, &r, 1);
            crossfading += m->isCrossfading() ? 1 : 0;
            if (m->getSoundingChannel() != heard.back())
                heard.push_back (m->getSoundingChannel());
            if (! switchedAgain && crossfading == crossfade / 2)
            {
                set (*m, M::channelType, 0.999995f);
                m->serviceRequests();
                EXPECT_EQ (m->getCurrentChannel(), 2) << "warmed up while 0 and 1 play on";
                switchedAgain = true;
            }
            if (switchedAgain && ! m->isCrossfading())
                m->serviceRequests();
        }
        EXPECT_EQ (heard, (std::vector<int> { 0, 2 }));
        EXPECT_EQ (m->getCurrentChannel(), 2);
        // Half of the first, then a whole one to the new channel from the next block.
        EXPECT_NEAR (crossfading, crossfade / 2 + crossfade, 2);
    }
}

TEST (MagnarchDistortionModel, BlocksPassUntouchedUntilTheFirstPreparation)
{
    expectUntouchedUntilPrepared (magnarch);
}

TEST (MagnarchDistortionModel, FadeLengthsByRate)
{
    expectFadeLengthsByRate (magnarch);
}

TEST (MagnarchDistortionModel, OversamplingChangeCycle)
{
    expectOversamplingChangeCycle (magnarch);
}

TEST (MagnarchDistortionModel, DryWetZeroIsTheAlignedInput)
{
    expectDryWetZeroIsTheAlignedInput (magnarch);
}

TEST (MagnarchDistortionModel, InputMeter)
{
    expectInputMeter (magnarch);
}

// Either curve missing or refused: every channel passes its input.
TEST (MagnarchDistortionModel, InertWithoutItsCurves)
{
    expectInertWithoutItsCurves (magnarch);
}

TEST (MagnarchDistortionModel, BitIdenticalAcrossBlockSizes)
{
    expectBitIdenticalAcrossBlockSizes (magnarch);
}

TEST (MagnarchDistortionModel, NoAllocationInProcess)
{
    expectNoAllocationInProcess (magnarch);
}

} // namespace magnarch_distortion_model_test
