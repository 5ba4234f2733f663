// What every delay kind on the delay core must do, for the Digital, Lo-Fi,
// Tape and Reverse Delays alike: identity, the echo's time (the forward
// ones), ping-pong, silence, finiteness, block sizes, allocations and the
// state.
#include "../FxTestSupport.h"
#include "DelayTestSupport.h"

#include "modules/fx/delay/digital/ModuleFxDigitalDelayModel.h"
#include "modules/fx/delay/lofi/ModuleFxLoFiDelayModel.h"
#include "modules/fx/delay/reverse/ModuleFxReverseDelayModel.h"
#include "modules/fx/delay/tape/ModuleFxTapeDelayModel.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

using namespace fx_test;
using namespace delay_test;
using P = DelayParameters::Index;

namespace
{
struct Kind
{
    int id;
    const char* name;
    std::function<std::unique_ptr<ModuleModel>()> make;
    // How far an echo may stand from the delay time, in samples: the Lo-Fi
    // line's read wanders by its smoothed jitter (about 5 samples RMS at 48 kHz),
    // the Tape line's by its wow (about 2).
    int timeSpread;
    // Plays its echoes forward (the Reverse Delay replays each period backwards).
    bool forward = true;
};

template <class Model>
std::unique_ptr<ModuleModel> made()
{
    return std::make_unique<Model>();
}

const Kind kinds[] {
    { 1900, "Digital Delay", made<ModuleFxDigitalDelayModel>, 1 },
    { 1903, "Lo-Fi Delay", made<ModuleFxLoFiDelayModel>, 25 },
    { 1902, "Tape Delay", made<ModuleFxTapeDelayModel>, 10 },
    { 1904, "Reverse Delay", made<ModuleFxReverseDelayModel>, 0, false },
};
} // namespace

TEST (DelayKinds, TheFactoryMakesEachWithItsIdentityAndTheFramesParameters)
{
    expectModelIdentity ({ 1900, "Digital Delay", "Clean and clear, with wide frequency range.", "Delay", "1.0.0" }, 13);
    expectModelIdentity ({ 1903, "Lo-Fi Delay", "Grainy and dirty, lower bitrate with reduced frequency range.", "Delay", "1.0.1" },
                         13);
    expectModelIdentity ({ 1902, "Tape Delay", "Simulated the warm and lush sound of vintage tape units.", "Delay", "1.0.1" }, 13);
    expectModelIdentity ({ 1904, "Reverse Delay", "Repeats the signal backwards for ethereal and ambient effect.", "Delay", "1.0.0" },
                         13);
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE (kind.name);
        auto made = createNewModuleModel (kind.id);
        EXPECT_NE (dynamic_cast<EchoLight*> (made.get()), nullptr);
        auto own = kind.make();
        EXPECT_STREQ (own->getName(), kind.name) << "the display name, not the DSP class's";
        for (int i = 0; i <= P::count; ++i)
        {
            EXPECT_STREQ (own->getParameterName (i), DelayParameters::table.name (i));
            EXPECT_EQ (own->getDefaultParameter (i), DelayParameters::table.defaultValue (i));
        }
        EXPECT_EQ (stateTexts (*own->getModuleStateElement()),
                   (std::vector<juce::String> { "OnBypass=true:boolean", "Delay=0.50000:number", "DelaySync=10:number",
                                                "Feedback=0.50000:number", "Rate=0.50000:number", "WetLevel=0.50000:number",
                                                "DryLevel=0.50000:number", "RateSync=3:number", "Depth=0.00000:number",
                                                "StereoModOn=false:boolean", "PingpongOn=false:boolean",
                                                "DelaySyncOn=false:boolean", "RateSyncOn=false:boolean" }));
    }
}

TEST (DelayKinds, StateRoundTripsAndHostileStatesStayPlayable)
{
    const std::vector<float> values { 0.0f, 1.0f, 1.0f, 0.12345f, 9.0f / 16.0f, 0.87654f, 1.0f,
                                      1.0f, 0.3f, 11.0f / 18.0f, 0.77f, 0.1f, 0.95f };
    expectStateRoundTrip<ModuleFxDigitalDelayModel> (values);
    expectStateRoundTrip<ModuleFxLoFiDelayModel> (values);
    expectStateRoundTrip<ModuleFxTapeDelayModel> (values);
    expectStateRoundTrip<ModuleFxReverseDelayModel> (values);
    const char* hostile = R"(<FILTER><MODULEINOUT numInputsUsed="7" numOutputsUsed="-4"/><MODULESTATE>
           <Value property="Rate">1e39</Value><Value property="Feedback">2</Value><Value property="Depth">nan</Value>
           <Value property="DelaySync">-1e30</Value><Value property="PingpongOn">true</Value></MODULESTATE></FILTER>)";
    expectPlayableAfterFilterState<ModuleFxDigitalDelayModel> (hostile);
    expectPlayableAfterFilterState<ModuleFxLoFiDelayModel> (hostile);
    expectPlayableAfterFilterState<ModuleFxTapeDelayModel> (hostile);
    expectPlayableAfterFilterState<ModuleFxReverseDelayModel> (hostile);
}

// Feedback 0, Depth 0: the dry impulse, then one echo half a second later.
TEST (DelayKinds, AnImpulseEchoesOnceHalfASecondLater)
{
    for (const auto& kind : kinds)
        for (float fs : { 44100.0f, 48000.0f, 96000.0f })
        {
            if (! kind.forward)
                continue;
            SCOPED_TRACE (::testing::Message() << kind.name << " " << fs);
            auto m = kind.make();
            m->setParameter (P::feedback, 0.0f);
            prepare (*m, fs, 256, 1);
            const int delay = (int) (0.5f * fs);
            auto l = impulse (2 * delay + 4000), r = l;
            run (*m, l, r, 256);
            EXPECT_EQ (l.front(), 1.0f);
            const int first = firstNonZero (l, 1);
            EXPECT_NEAR (first, delay, kind.timeSpread);
            EXPECT_GT (peak (l, (size_t) delay), 0.01f);
            // One echo: what follows its ringing is far below it.
            EXPECT_LT (peak (l, (size_t) (delay + 0.25f * fs)), 1e-4f * peak (l, (size_t) delay));
            EXPECT_EQ (r, l);
        }
}

// Input on the right only: the left line takes half of it, so echo 1 comes
// on the left alone and echo 2, a delay and a sample later, on the right alone.
TEST (DelayKinds, PingPongSendsTheFirstEchoLeftAndTheSecondRight)
{
    for (const auto& kind : kinds)
    {
        if (! kind.forward)
            continue;
        SCOPED_TRACE (kind.name);
        auto m = kind.make();
        m->setParameter (P::pingpongOn, 1.0f);
        m->setParameter (P::dryLevel, 0.0f);
        m->setParameter (P::delay, 0.3f);
        prepare (*m, 48000.0f, 256, 2);
        const int delay = (int) DelayParameters::freeDelayMs (0.3f) * 48;
        auto l = constant (3 * delay, 0.0f), r = burst (3 * delay, 500.0, 48000.0, 5);
        run (*m, l, r, 256);
        const size_t first = (size_t) delay, second = 2 * (size_t) delay + 1, span = 4000;
        EXPECT_NEAR (firstNonZero (l, 0), (int) first, kind.timeSpread + 1) << "echo 1 on the left";
        EXPECT_GE (firstNonZero (r, 0), (int) second - 2 * kind.timeSpread - 1) << "nothing on the right before echo 2";
        EXPECT_GT (energy (r, second, second + span), 1e-4);
        EXPECT_LT (energy (l, second, second + span), 1e-6 * energy (r, second, second + span))
            << "echo 2 on the right alone";
    }
}

// Ping-pong at Feedback 0: the right line takes only the fed-back echo, so
// with none the right channel carries no wet signal at all.
TEST (DelayKinds, PingPongWithoutFeedbackLeavesTheRightDry)
{
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE (kind.name);
        auto m = kind.make();
        m->setParameter (P::pingpongOn, 1.0f);
        m->setParameter (P::feedback, 0.0f);
        m->setParameter (P::dryLevel, 0.0f);
        m->setParameter (P::delay, 0.3f);
        prepare (*m, 48000.0f, 256, 2);
        auto l = noise (30000, 3), r = burst (30000, 500.0, 48000.0, 5);
        run (*m, l, r, 256);
        EXPECT_GT (peak (l), 0.01f);
        EXPECT_EQ (peak (r), 0.0f);
    }
}

TEST (DelayKinds, SilenceInGivesExactZeros)
{
    for (const auto& kind : kinds)
        for (int inputs : { 1, 2 })
            for (bool pingPong : { false, true })
            {
                SCOPED_TRACE (::testing::Message() << kind.name << " " << inputs << " " << pingPong);
                auto m = kind.make();
                m->setParameter (P::pingpongOn, pingPong ? 1.0f : 0.0f);
                m->setParameter (P::stereoModOn, 1.0f);
                m->setParameter (P::depth, 1.0f);
                m->setParameter (P::feedback, 1.0f);
                EXPECT_TRUE (silentThroughAFadeOut (*m, inputs, 30000));
            }
}

// Every rate and block size of the checklist at the parameters' ends, full
// feedback, a loud input and hostile tempi: finite, no subnormals.
TEST (DelayKinds, FiniteAndCleanOverParametersRatesAndBlockSizes)
{
    const juce::ScopedNoDenormals noDenormals;
    for (const auto& kind : kinds)
        for (float fs : { 8000.0f, 11025.0f, 22050.0f, 32000.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f, 384000.0f })
            for (int size : { 1, 64, 1000, 4096 })
                for (float v : { 0.0f, 1.0f })
                {
                    if (size == 1 && fs > 50000.0f)
                        continue; // the smallest block at the highest rates adds only time
                    auto m = kind.make();
                    for (int p = 1; p < P::count; ++p)
                        m->setParameter (p, p % 2 == 0 ? v : 1.0f - v);
                    m->setParameter (P::feedback, 1.0f);
                    m->setParameter (P::wetLevel, 1.0f);
                    m->setParameter (P::delay, 0.01f);
                    prepare (*m, fs, size, 1);
                    m->setBpm (v > 0.5f ? 999.0f : 20.0f);
                    auto l = sine (8192, 1000.0, fs, 0.9), r = constant (8192, 0.0f);
                    for (size_t i = 0; i < l.size(); i += 7)
                        l[i] *= 20.0f;
                    run (*m, l, r, size);
                    ASSERT_EQ (firstUncleanSample (l), -1) << kind.name << " " << fs << " " << size << " " << v;
                    ASSERT_EQ (firstUncleanSample (r), -1) << kind.name << " " << fs << " " << size << " " << v;
                }
}

TEST (DelayKinds, OutputIsBitIdenticalAcrossBlockSizesAndInstances)
{
    for (const auto& kind : kinds)
        for (int inputs : { 1, 2 })
            for (bool pingPong : { false, true })
            {
                const auto outputs = outputsByBlockSize (inputs, 20000, [&kind, inputs, pingPong] {
                    auto m = kind.make();
                    m->setParameter (P::pingpongOn, pingPong ? 1.0f : 0.0f);
                    m->setParameter (P::stereoModOn, inputs == 2 ? 1.0f : 0.0f);
                    m->setParameter (P::depth, 0.6f);
                    m->setParameter (P::delay, 0.2f);
                    m->setParameter (P::feedback, 0.8f);
                    return m;
                });
                EXPECT_EQ (outputs[0], outputs[1]) << kind.name << inputs << pingPong;
                EXPECT_EQ (outputs[0], outputs[2]) << kind.name << inputs << pingPong;
            }
}

TEST (DelayKinds, ProcessBlockAllocatesNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    for (const auto& kind : kinds)
    {
        auto m = kind.make();
        for (int p : { (int) P::pingpongOn, (int) P::delaySyncOn, (int) P::depth, (int) P::delay })
            m->setMacroParameterIndex (p, 9);
        prepare (*m, 48000.0f, 512, 1);
        EXPECT_EQ (audioThreadAllocations (*m, 12,
                                           [&m] (int k) {
                                               set (*m, P::onBypass, k % 3 == 1 ? 0.0f : 1.0f);
                                               m->setBpm (100.0f + (float) k);
                                           }),
                   0)
            << kind.name;
    }
}

// Switched off, the line and the circuit are cleared: switched on again, no
// old echo plays; a calc meanwhile keeps the echoes (a second of tail: the
// Reverse Delay replays the noise in the second half of its next segment).
TEST (DelayKinds, AFadeOutClearsAndACalcKeepsTheEchoes)
{
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE (kind.name);
        std::vector<float> tails[2];
        for (int k = 0; k < 2; ++k)
        {
            auto m = kind.make();
            prepare (*m, 48000.0f, 256, 1);
            auto l = noise (12000, 9), r = l;
            run (*m, l, r, 256);
            if (k == 1)
                m->calc();
            auto tail = constant (48000, 0.0f), tailR = tail;
            run (*m, tail, tailR, 256);
            tails[k] = tail;
            set (*m, P::onBypass, 0.0f);
            auto quiet = constant (2000, 0.0f), quietR = quiet;
            run (*m, quiet, quietR, 256);
            set (*m, P::onBypass, 1.0f);
            auto after = constant (48000, 0.0f), afterR = after;
            run (*m, after, afterR, 256);
            EXPECT_EQ (peak (after), 0.0f);
        }
        EXPECT_GT (peak (tails[0]), 0.01f);
        EXPECT_EQ (tails[0], tails[1]);
    }
}

TEST (DelayKinds, BlocksPassUntouchedUntilTheFirstSettling)
{
    for (const auto& kind : kinds)
    {
        auto m = kind.make();
        EXPECT_TRUE (passesUntilSettled (*m)) << kind.name;
    }
}
