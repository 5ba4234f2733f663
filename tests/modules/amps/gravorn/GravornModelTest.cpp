/*
 * Runs the three amp kinds A, B and C as whole modules and checks what a host sees of them:
 * identity, stepped parameters, saved state, behaviour with faulty curve files, knob routing,
 * channel switching and allocation while processing. Most tests loop over the kinds table, which
 * builds an amp from a folder of curve files. The tests that compare sound reach into the amp
 * through Open, play fixed noise through a single preamp or power amp with responseOf, and compare
 * the results exactly. They depend on when coefficients are computed, so the order of prepare,
 * set, serviceRequests and recompute matters in them.
 */
#include "modules/amps/gravorn/ModuleAmpGravornModels.h"

#include "support/AllocationCounter.h"
#include "support/modules/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gravorn_model_test
{
using namespace frame_test;
using P = GravornParameters::Index;

namespace
{
// Tests that render sound build their amps from this folder; the tests of steps, state and curve
// loading use the fixture folders below.
const juce::File library (QORBIT_CURVE_LIBRARY);
const CurveFixtures fixtures = curveFixtures ("gravorn");
// Has to stay below fixtures: namespace-scope objects in one source file are initialised in order
// of declaration, and this one is made from that one.
const juce::File identity = fixtures.identity();

// A kind with its channel objects in reach: 0..2 the preamps, 3..5 the power amps.
template <class Model>
struct Open : Model
{
    using Model::Model;
    // Hands f the channel object under its own type, so f must compile for all six branches,
    // either as a generic lambda or by taking the common base. Numbers above 5 are not refused;
    // they land on the power amp of channel 2.
    template <class F>
    void with (int k, F&& f)
    {
        switch (k)
        {
            case 0: f (this->template channelAt<0>().pre); break;
            case 1: f (this->template channelAt<1>().pre); break;
            case 2: f (this->template channelAt<2>().pre); break;
            case 3: f (this->template channelAt<0>().power); break;
            case 4: f (this->template channelAt<1>().power); break;
            default: f (this->template channelAt<2>().power); break;
        }
    }
    FxModuleBase& object (int k)
    {
        // Set on each path, because the switch in with() calls f in its default branch too. The
        // result points into the amp and lives no longer than it.
        FxModuleBase* o = nullptr;
        with (k, [&o] (FxModuleBase& x) { o = &x; });
        return *o;
    }
    // Every coefficient from the stored values, as a channel switch does.
    void recompute (int k)
    {
        with (k, [] (auto& x) { x.forceCalcParams(); });
    }
};

// One amp kind: a label for failure messages, a builder taking the curve folder, and the curve
// files it cannot load without. A file left off the list is simply not tested for being missing or
// malformed.
struct Kind
{
    std::string name;
    int id;
    std::function<std::unique_ptr<ModuleFrame> (const juce::File&)> make;
    std::vector<juce::String> files;
};

// The order A, B, C is relied on by the routing test, which uses the position both to pick a
// column of its table and to choose the type for a static_cast. The builders must keep returning
// Open objects for the same reason.
const std::vector<Kind> kinds {
    { "A", 118, [] (const juce::File& f) { return std::make_unique<Open<ModuleAmpGravornAModel>> (f); },
      { "GVN00TP1.meta", "GVN00TP1.dat", "GVN00TP2.meta", "GVN00TP2.dat", "GVN00TP3Output.dat", "GVN00TP5.meta",
        "GVN00TP5.dat", "GVN00TPI.meta", "GVN00TPI.dat", "GVN00TPAOutput.dat" } },
    { "B", 119, [] (const juce::File& f) { return std::make_unique<Open<ModuleAmpGravornBModel>> (f); },
      { "GVN00TP1.meta", "GVN00TP1.dat", "GVN10TP2.meta", "GVN10TP2.dat", "GVN10TP3Output.dat", "GVN10TP4.meta",
        "GVN10TP4.dat", "GVN00TP5.meta", "GVN00TP5.dat", "GVN00TPI.meta", "GVN00TPI.dat", "GVN00TPAOutput.dat" } },
    { "C", 120, [] (const juce::File& f) { return std::make_unique<Open<ModuleAmpGravornCModel>> (f); },
      { "GVN00TP1.meta", "GVN00TP1.dat", "GVN10TP2.meta", "GVN10TP2.dat", "GVN10TP3Output.dat", "GVN10TP4.meta",
        "GVN10TP4.dat", "GVN00TP5.meta", "GVN00TP5.dat", "GVN00TPI.meta", "GVN00TPI.dat", "GVN00TPAOutput.dat" } },
};

// The children must be well-formed XML, since parseXML gives null otherwise and the caller
// dereferences the result at once.
std::unique_ptr<juce::XmlElement> stateOf (const juce::String& children)
{
    return juce::parseXML ("<MODULESTATE>" + children + "</MODULESTATE>");
}

// A channel object's response to noise from cleared signal state, with the
// coefficients it holds.
std::vector<float> responseOf (FxModuleBase& object, bool power)
{
    // Without this, the tail of the previous run would leak into the next and two runs with equal
    // coefficients could differ.
    object.resetBuffer();
    // Both sides get the same signal, and the same arguments are used on each call so that an
    // exact comparison shows a change of coefficients. The power amps are driven with 20 where the
    // preamps get 0.5. Only the first side is returned.
    auto x = noise (3000, 17, power ? 20.0f : 0.5f), r = x;
    object.process (x.data(), r.data(), (int) x.size());
    return x;
}
} // namespace

TEST (GravornModel, IdentityAndFactory)
{
    for (const auto& c : { Identity { 118, "Gravorn Amp A", "Low gain. Clean and pristine sound. Covers a wide frequency spectrum." },
                           Identity { 119, "Gravorn Amp B", "Vintage tone. Raw, expressive, and crunchy. Very musical saturation." },
                           Identity { 120, "Gravorn Amp C", "Aggressive high gain sound. Dark, thick, tight, and responsive." } })
        expectModelIdentity (c, 11);
}

TEST (GravornModel, ChannelAndOversamplingSteps)
{
    auto amp = kinds[0].make (identity);
    // The expected steps are those of rounding with ties to even: 0.25 * 2 = 0.5 goes down to 0,
    // while 0.75 * 2 = 1.5 goes up to 2. Oversampling has four steps, so below 1/6 * 3 = 0.5 gives
    // 0 and 5/6 * 3 = 2.5 gives 2.
    for (auto [value, channel] : { std::pair { 0.25f, 0 }, { 0.26f, 1 }, { 0.74f, 1 }, { 0.75f, 2 } })
        EXPECT_EQ (amp->channelOf (value), channel) << value;
    EXPECT_EQ (amp->oversamplingOf (1.0f / 6.0f), 0);
    EXPECT_EQ (amp->oversamplingOf (5.0f / 6.0f), 2);
}

TEST (GravornModel, StateWrittenAndReadAsTheTable)
{
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE (kind.name);
        auto amp = kind.make (identity);
        // The texts of an untouched amp, in the order in which they are written. The positions [1]
        // and [2] used below and the kept values in the read cases come from this list.
        EXPECT_EQ (stateTexts (*amp->getModuleStateElement()),
                   (std::vector<juce::String> { "OnBypass=true:boolean", "Channel=0:number", "Gain=0.50000:number",
                                                "Low=0.50000:number", "Mid=0.50000:number", "High=0.50000:number",
                                                "Presence=0.50000:number", "Master=0.50000:number", "Bias=0.50000:number",
                                                "Sag=0.00000:number", "Oversampling=0:number" }));
        // Channel is saved as its step and not as the raw value, with the same ties as channelOf:
        // 0.25 is written as 0 and 0.75 as 2.
        for (auto [value, text] : { std::pair { 0.25f, "0" }, { 0.5f, "1" }, { 0.75f, "2" } })
        {
            amp->setParameter (P::channel, value);
            EXPECT_EQ (stateTexts (*amp->getModuleStateElement())[1], juce::String ("Channel=") + text + ":number");
        }
        amp->setParameter (P::gain, 0.123456f);
        EXPECT_EQ (stateTexts (*amp->getModuleStateElement())[2], "Gain=0.12346:number");

        // Read cases, hostile texts among them: clamped, or refused (the value stays).
        struct Case
        {
            const char* children;
            int index;
            float expected;
        };
        // Channel 7 is clamped to step 2 and so reads 1.0, and Oversampling 1 reads 1/3. Text that
        // is not finite leaves Gain at 0.5, whereas 0.3junk yields its leading number. OnBypass
        // starts as true, so the 0 expected for "True" and "1" means that such text is taken as
        // false, not ignored. An unknown property changes nothing, and name is accepted in place
        // of property.
        for (const auto& c : { Case { R"(<Value property="Channel" type="number">2</Value>)", P::channel, 1.0f },
                               Case { R"(<Value property="Channel" type="number">1</Value>)", P::channel, 0.5f },
                               Case { R"(<Value property="Oversampling" type="number">3</Value>)", P::oversampling, 1.0f },
                               Case { R"(<Value property="Oversampling" type="number">1</Value>)", P::oversampling, 1.0f / 3.0f },
                               Case { R"(<Value property="OnBypass" type="boolean">True</Value>)", P::onBypass, 0.0f },
                               Case { R"(<Value property="OnBypass" type="boolean">1</Value>)", P::onBypass, 0.0f },
                               Case { R"(<Value property="Channel" type="number">7</Value>)", P::channel, 1.0f },
                               Case { R"(<Value property="Master" type="number">-4</Value>)", P::master, 0.0f },
                               Case { R"(<Value property="Gain" type="number">nan</Value>)", P::gain, 0.5f },
                               Case { R"(<Value property="Gain" type="number">1e999</Value>)", P::gain, 0.5f },
                               Case { R"(<Value property="Bias" type="number">0.3junk</Value>)", P::bias, 0.3f },
                               Case { R"(<Value property="Volume" type="number">0.9</Value>)", P::gain, 0.5f },
                               Case { R"(<Value name="Sag" type="number">0.25</Value>)", P::sag, 0.25f },
                               Case { R"(<Value/>)", P::gain, 0.5f } })
        {
            // A new amp for each case, so that a refused text shows as the default and not as a
            // value left by an earlier case.
            auto fresh = kind.make (identity);
            // The parsed document is a temporary that lives until the end of this statement, which
            // is long enough for the element pointer taken from it.
            fresh->readPresetElement (stateOf (c.children)->getFirstChildElement(), nullptr, true);
            EXPECT_NEAR (fresh->getParameter (c.index), c.expected, 1e-6f) << c.children;
        }

        // A round trip keeps every continuous value within 5e-6 and the steps exactly.
        const float values[] { 0.0f, 1.0f, 0.123456f, 1.0f, 0.0f, 0.765432f, 0.3f, 0.999999f, 0.6f, 0.000004f, 2.0f / 3.0f };
        for (int i = 0; i < 11; ++i)
            amp->setParameter (i, values[i]);
        auto other = kind.make (identity);
        other->readPresetElement (amp->getModuleStateElement()->getFirstChildElement(), nullptr, false);
        for (int i = 0; i < 11; ++i)
            EXPECT_NEAR (other->getParameter (i), values[i], 5e-6f) << i;
    }
}

// Each curve file in turn missing or broken: output equals input bit for bit
// through on/off, channel and oversampling changes.
TEST (GravornModel, AMissingOrBrokenCurveFileLeavesTheModuleInert)
{
    for (const auto& kind : kinds)
    {
        for (const char* fault : { "missing", "malformed" })
            for (const auto& file : kind.files)
            {
                const auto folder = fixtures.without (fault, file);
                // Stops here if the fixture could not be made; an absent folder would otherwise
                // pass for a missing file and the test would succeed for the wrong reason.
                ASSERT_TRUE (folder.isDirectory()) << folder.getFullPathName();
                SCOPED_TRACE (kind.name + " " + fault + " " + file.toStdString());
                auto amp = kind.make (folder);
                EXPECT_FALSE (amp->areTablesLoaded());
                expectInertPassThrough (*amp, { { P::channel, 1.0f }, { P::oversampling, 1.0f }, { P::gain, 0.9f },
                                                { P::onBypass, 0.0f }, { P::onBypass, 1.0f }, { P::channel, 0.5f },
                                                { P::oversampling, 0.0f } });
            }
        // The counterpart to the faults above: with the full set of files the same kind does load,
        // so it was the one faulty file that kept it inert.
        EXPECT_TRUE (kind.make (identity)->areTablesLoaded()) << kind.name;
    }
}

// Each knob reaches exactly the objects of the routing table: with every
// object recomputed, a change of the knob changes the response of those
// objects and of no other.
TEST (GravornModel, KnobsReachTheObjectsOfTheRoutingTable)
{
    // Per kind and parameter, the objects reached: bit k, 0..2 preamps, 3..5 power amps.
    struct Route
    {
        int parameter;
        unsigned reached[3]; // A, B, C
    };
    // b0Pre12Power has bits 0, 4 and 5: the preamp of channel 0 and the power amps of channels 1
    // and 2. c01Power2Pre has bits 2, 3 and 4: the preamp of channel 2 and the power amps of
    // channels 0 and 1.
    const unsigned preamps = 0b000111, b0Pre12Power = 0b110001, c01Power2Pre = 0b011100;
    for (const auto& route : { Route { P::gain, { preamps, preamps, preamps } }, Route { P::low, { preamps, preamps, preamps } },
                               Route { P::mid, { preamps, preamps, preamps } }, Route { P::high, { preamps, preamps, preamps } },
                               Route { P::master, { preamps, preamps, preamps } },
                               Route { P::presence, { preamps, b0Pre12Power, c01Power2Pre } } })
        for (size_t k = 0; k < kinds.size(); ++k)
        {
            SCOPED_TRACE (kinds[k].name + " parameter " + std::to_string (route.parameter));
            // A new amp per route and kind, so the other knobs are at their defaults and only the
            // one under test moves.
            auto amp = kinds[k].make (library);
            prepare (*amp, 48000.0f, 64);
            const auto withOpen = [&] (auto&& f)
            {
                if (k == 0)
                    f (static_cast<Open<ModuleAmpGravornAModel>&> (*amp));
                else if (k == 1)
                    f (static_cast<Open<ModuleAmpGravornBModel>&> (*amp));
                else
                    f (static_cast<Open<ModuleAmpGravornCModel>&> (*amp));
            };
            const auto objectOf = [&] (int i) -> FxModuleBase&
            {
                FxModuleBase* o = nullptr;
                withOpen ([&] (auto& open) { o = &open.object (i); });
                return *o;
            };
            const auto recompute = [&] (int i) { withOpen ([i] (auto& open) { open.recompute (i); }); };
            std::vector<std::vector<float>> before;
            for (int i = 0; i < 6; ++i)
            {
                // The amp itself computes just the current channel. Without forcing all six
                // objects here, those of the other channels would differ later merely because they
                // had been computed at last.
                recompute (i);
                before.push_back (responseOf (objectOf (i), i >= 3));
            }
            set (*amp, route.parameter, 0.9f);
            const unsigned reached = route.reached[k];
            for (int i = 0; i < 6; ++i)
            {
                recompute (i);
                // Checks both directions: a reached object must respond differently, and one that
                // is not reached must give the same samples bit for bit.
                EXPECT_EQ (responseOf (objectOf (i), i >= 3) != before[(size_t) i], ((reached >> i) & 1u) != 0) << "object " << i;
            }
        }
}

// A knob change recomputes the current channel only; a switch from channel 0
// to 2 prepares channel 2 and leaves channel 1 as built (never computed).
TEST (GravornModel, RecomputesTheCurrentChannelOnlyAndPreparesTheIncomingOne)
{
    auto amp = std::make_unique<Open<ModuleAmpGravornBModel>> (library);
    prepare (*amp, 48000.0f, 64);
    std::vector<std::vector<float>> before;
    // Taken without recompute, unlike in the routing test, because what the amp computes by itself
    // is the point here.
    for (int i = 0; i < 3; ++i)
        before.push_back (responseOf (amp->object (i), false));
    set (*amp, P::gain, 0.9f);
    EXPECT_NE (responseOf (amp->object (0), false), before[0]);
    EXPECT_EQ (responseOf (amp->object (1), false), before[1]);
    EXPECT_EQ (responseOf (amp->object (2), false), before[2]);
    EXPECT_EQ (peak (before[1]), 0.0f) << "a channel never prepared has no coefficients";

    set (*amp, P::channel, 1.0f);
    // The switch is only looked at after this call, which lets the pending channel change go
    // through.
    amp->serviceRequests();
    EXPECT_EQ (amp->getCurrentChannel(), 2);
    EXPECT_GT (peak (responseOf (amp->object (2), false)), 0.0f);
    EXPECT_EQ (peak (responseOf (amp->object (1), false)), 0.0f);
    // Object 4 is the power amp of channel 1, the channel that was skipped; like its preamp it
    // must still be silent.
    EXPECT_EQ (peak (responseOf (amp->object (4), true)), 0.0f);
}

TEST (GravornModel, ProcessAllocatesNothing)
{
    for (const auto& kind : kinds)
    {
        auto amp = kind.make (library);
        prepare (*amp, 48000.0f, 128);
        // The channel switch and the noise buffers come before the counter, so that their
        // allocations are not counted and only processBlock is measured.
        set (*amp, P::channel, 1.0f);
        amp->serviceRequests();
        auto l = noise (128, 3), r = noise (128, 4);
        ScopedAllocationCounter counter;
        for (int b = 0; b < 200; ++b)
            amp->processBlock (l.data(), r.data(), 128);
        // Where allocations cannot be counted the blocks still run, but nothing is asserted.
        if (ScopedAllocationCounter::isAvailable())
        {
            EXPECT_EQ (counter.count(), 0) << kind.name;
        }
    }
}
} // namespace gravorn_model_test
