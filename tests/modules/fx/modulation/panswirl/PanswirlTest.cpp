// The Panswirl Optical Vibe as the floor plays it: identity and rows, its
// laws (rates, the lamp, the dry buffer), the frame's hand-over (untouched
// blocks until settled, the switch-off fade and the warm-up that follows it,
// calc's fade from the dry signal), the stereo switch, its state, block
// sizes, rates and hostile input.
#include "../../FxTestSupport.h"

#include "modules/fx/modulation/panswirl/ModuleFxPanswirlOpticalVibeModel.h"
#include "plugin/floor/ModuleFactory.h"
#include "support/HeapBytes.h"
#include "support/Sanitized.h"
#include "support/ui/WidgetHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

using namespace fx_test;

namespace
{
namespace P = VibeParameters;
using Vibe1600 = ModuleFxPanswirlOpticalVibeModel;

// The lamp's light after a block, Depth 0: the resting light alone.
float restingLight (float voice, float waveform)
{
    Vibe1600 m;
    m.setParameter (P::depth, 0.0f);
    m.setParameter (P::voice, voice);
    m.setParameter (P::waveform, waveform);
    prepare (m, 48000.0f, 64, 1);
    block (m);
    return m.getChannel().lastLight (0);
}

// The circuit's one-pole high-pass: x minus its low-pass, p = exp (-2 pi f / fs).
struct HighPass
{
    double p, state;

    double operator() (double x)
    {
        state = (1.0 - p) * x + p * state;
        return x - state;
    }
};
} // namespace

TEST (Panswirl, FactoryMakesItWithItsIdentityAndRows)
{
    expectModelIdentity ({ 1600, "Panswirl Optical Vibe", "Swirling and phasey optical vibe machine.", "Other Modulation" },
                         11);
    auto m = createNewModuleModel (1600);
    ASSERT_NE (dynamic_cast<Vibe1600*> (m.get()), nullptr);
    const struct
    {
        const char* name;
        float value;
    } rows[] { { "OnBypass", 1.0f }, { "Rate", 0.5f },     { "RateSync", 0.5f }, { "Depth", 0.5f },
               { "Waveform", 0.5f }, { "Voice", 0.5f },    { "Feedback", 0.5f }, { "Mix", 0.5f },
               { "Level", 0.5f },    { "StereoOn", 0.0f }, { "SyncOn", 0.0f } };
    for (int i = 0; i < P::count; ++i)
    {
        EXPECT_STREQ (m->getParameterName (i), rows[i].name);
        EXPECT_EQ (m->getDefaultParameter (i), rows[i].value);
        EXPECT_EQ (m->getParameter (i), rows[i].value);
    }
    EXPECT_STREQ (m->getParameterName (P::count), "");
}

TEST (Panswirl, RatesFreeAndSyncedAsOneTable)
{
    const struct
    {
        float rate, rateSync;
        bool synced;
        float bpm, hz;
    } cases[] {
        { 0.0f, 0.5f, false, 120.0f, 0.01f },         { 0.5f, 0.5f, false, 120.0f, 2.0f },
        { 1.0f, 0.5f, false, 120.0f, 20.0f },         { 0.5f, 8.0f / 18.0f, true, 120.0f, 2.0f },
        { 0.5f, 3.0f / 18.0f, true, 120.0f, 0.5f },   { 0.5f, 1.0f, true, 120.0f, 1.0f / (0.5f * 0.083f) },
        { 0.5f, 8.0f / 18.0f, true, 90.0f, 1.5f },    { 0.5f, 0.0f, true, 1.0f, 0.01f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << c.rate << " " << c.rateSync << " " << c.synced << " " << c.bpm);
        Vibe1600 m;
        prepare (m, 48000.0f, 64, 1);
        m.setBpm (c.bpm);
        set (m, P::rate, c.rate);
        set (m, P::rateSync, c.rateSync);
        set (m, P::syncOn, c.synced ? 1.0f : 0.0f);
        block (m);
        EXPECT_NEAR (m.getChannel().getLfo().getFreq(), c.hz, c.hz * 1e-5f);
    }
}

TEST (Panswirl, TheSyncedRateFollowsTheTempoFromTheNextBlockOnly)
{
    Vibe1600 m;
    m.setParameter (P::syncOn, 1.0f);
    m.setParameter (P::rateSync, 8.0f / 18.0f);
    prepare (m, 48000.0f, 64, 1);
    EXPECT_NEAR (m.getChannel().getLfo().getFreq(), 2.0f, 1e-5f);
    m.setBpm (150.0f);
    EXPECT_NEAR (m.getChannel().getLfo().getFreq(), 2.0f, 1e-5f);
    block (m);
    EXPECT_NEAR (m.getChannel().getLfo().getFreq(), 2.5f, 1e-5f);
    // Unsynced, a tempo changes nothing.
    set (m, P::syncOn, 0.0f);
    block (m);
    m.setBpm (60.0f);
    block (m);
    EXPECT_NEAR (m.getChannel().getLfo().getFreq(), 2.0f, 1e-5f);
}

// Depth 0 leaves the resting light 1 - Voice, bent by the Waveform's exponent.
TEST (Panswirl, TheLampsRestingLightAndExponent)
{
    EXPECT_LT (restingLight (1.0f, 0.5f), 1e-12f) << "Voice 1: dark";
    EXPECT_EQ (restingLight (0.0f, 0.5f), 1.0f) << "Voice 0: fully lit";
    const struct
    {
        float waveform;
        double exponent;
    } cases[] { { 0.0f, 1.0 }, { 0.5f, 1.30044 }, { 1.0f, 3.0 } };
    for (const auto& c : cases)
        EXPECT_NEAR (std::log ((double) restingLight (0.5f, c.waveform)) / std::log (0.5), c.exponent, 1e-5) << c.waveform;
}

// With Depth, the light follows the triangle through the 5 Hz lamp: at a
// rate well below 5 Hz it sweeps almost the whole of 0..1 at Depth 1.
TEST (Panswirl, DepthOneSweepsTheLightAcrossTheCells)
{
    Vibe1600 m;
    m.setParameter (P::depth, 1.0f);
    m.setParameter (P::waveform, 0.0f);
    m.setParameter (P::rate, 0.0f);
    prepare (m, 48000.0f, 64, 1);
    set (m, P::rate, 0.25f); // (3 - 1) / 4 = 0.5 Hz
    float low = 1.0f, high = 0.0f;
    for (int k = 0; k < 48000 * 3 / 64; ++k)
    {
        block (m);
        low = std::min (low, m.getChannel().lastLight (0));
        high = std::max (high, m.getChannel().lastLight (0));
    }
    // The lamp lags the triangle by 1 / (2 pi 5 Hz): its turns stop 2 % short.
    EXPECT_LT (low, 0.05f);
    EXPECT_GT (high, 0.95f);
}

// Mix 0: the dry buffer alone, 1.5 x the splitter's emitter at 4.938 V plus
// the input, through the 22.575 Hz and the 20 Hz high-passes (settled on the
// emitter's rest voltage by the warm-up) at unity level.
TEST (Panswirl, MixZeroGivesTheDryBufferOnly)
{
    Vibe1600 m;
    m.setParameter (P::mix, 0.0f);
    prepare (m, 48000.0f, 64, 1);
    const VibeAPTransistor splitter;
    const double rest = 1.5 * splitter.getEmitter (4.938);
    HighPass buffer { std::exp (-2.0 * M_PI * 22.575 / 48000.0), rest }, final { std::exp (-2.0 * M_PI * 20.0 / 48000.0), 0.0 };
    auto x = sine (4800, 220.0, 48000.0, 0.5), right = x;
    const auto input = x;
    run (m, x, right, 64);
    for (size_t i = 0; i < x.size(); ++i)
    {
        const double expected = final (buffer (1.5 * splitter.getEmitter (4.938 + (double) input[i])));
        ASSERT_NEAR (x[i], expected, 1e-6) << i;
    }
}

TEST (Panswirl, BlocksPassUntouchedUntilTheFirstSettling)
{
    Vibe1600 m;
    EXPECT_TRUE (passesUntilSettled (m));
    EXPECT_TRUE (changesNoiseOnceSettled (m));
}

// Switched off it fades to the input over 4.5 ms (198 samples at 44.1 kHz),
// then passes it untouched; the fade's end clears the circuit and asks the
// service timer for a warm-up, which runs while blocks pass untouched. The
// circuit then comes back on settled: silence stays silent. Without the
// warm-up the cleared circuit would thump.
TEST (Panswirl, SwitchedOffItPassesTheInputAndWarmsUpOnTheServiceTimer)
{
    for (bool served : { true, false })
    {
        SCOPED_TRACE (served ? "served" : "not served");
        Vibe1600 m;
        prepare (m, 44100.0f, 512, 1);
        auto l = noise (512, 1), r = l;
        run (m, l, r, 512);
        set (m, P::onBypass, 0.0f);
        auto x = noise (1024, 2), y = x;
        const auto input = x;
        run (m, x, y, 512);
        EXPECT_NE (x[197], input[197]);
        for (size_t i = 198; i < x.size(); ++i)
            ASSERT_EQ (x[i], input[i]) << i;
        EXPECT_EQ (m.getProcessState(), ModuleFrame::bypassed);
        EXPECT_TRUE (m.hasPendingWork()) << "a warm-up asked for";

        if (served)
        {
            m.serviceRequests(); // asks the audio thread to hold the circuit
            auto held = noise (512, 3), heldR = held;
            const auto heldInput = held;
            run (m, held, heldR, 512);
            EXPECT_EQ (held, heldInput) << "untouched while held";
            m.serviceRequests(); // the warm-up
            EXPECT_FALSE (m.hasPendingWork());
        }
        set (m, P::onBypass, 1.0f);
        auto quiet = constant (8192, 0.0f), quietR = quiet;
        run (m, quiet, quietR, 512);
        if (served)
            EXPECT_LT (peak (quiet), 1e-6f);
        else
            EXPECT_GT (peak (quiet), 0.01f);
    }
}

// A container's fade-out clears the circuit from outside: its blocks stay
// silent until the service has warmed it up behind the hold, then it fades in
// settled (its bias voltages do not step) and is heard again.
TEST (Panswirl, AClearFromOutsideIsHeldSilentUntilTheCircuitIsWarm)
{
    Vibe1600 m;
    prepare (m, 48000.0f, 64, 1);
    auto l = noise (4096, 5), r = l;
    run (m, l, r, 64);

    m.resetBufferASync();
    EXPECT_EQ (m.getProcessState(), ModuleFrame::muted);
    int silentBlocks = 0;
    while (m.hasPendingWork() && silentBlocks < 10)
    {
        auto x = noise (64, 6 + (unsigned) silentBlocks), y = x;
        m.processBlock (x.data(), y.data(), 64);
        ASSERT_EQ (peak (x), 0.0f) << silentBlocks;
        ++silentBlocks;
        m.serviceRequests();
    }
    EXPECT_EQ (silentBlocks, 1) << "the hold taken at the clear, the warm-up at the first service";

    auto quiet = constant (m.lengths().silenceFade + 256, 0.0f), quietR = quiet;
    run (m, quiet, quietR, 64);
    EXPECT_EQ (m.getProcessState(), ModuleFrame::on);
    EXPECT_LT (peak (quiet), 1e-6f) << "settled: no thump";
    auto tone = sine (4800, 440.0, 48000.0), toneR = tone;
    run (m, tone, toneR, 64);
    EXPECT_GT (peak (tone), 0.2f) << "heard again";
}

// calc before any audio runs the warm-up, then fades in from the dry signal
// over 0.25 s; forceCalcParams settles on or off at once.
TEST (Panswirl, CalcFadesInFromTheDrySignalAndForceCalcParamsSettlesAtOnce)
{
    Vibe1600 m;
    prepare (m, 48000.0f, 64, 1);
    EXPECT_EQ (m.getProcessState(), ModuleFrame::on);
    m.calc();
    EXPECT_EQ (m.getProcessState(), ModuleFrame::fadeInFromDry);
    auto x = noise (12064, 4), y = x;
    const auto input = x;
    run (m, x, y, 64);
    EXPECT_EQ (x[0], input[0]) << "dry first";
    EXPECT_EQ (m.getProcessState(), ModuleFrame::on) << "after " << m.lengths().silenceFade << " samples";
    EXPECT_EQ (m.lengths().silenceFade, 12000);
    EXPECT_EQ (m.lengths().warmUp, 16800);

    Vibe1600 off;
    off.setParameter (P::onBypass, 0.0f);
    prepare (off, 48000.0f, 64, 1);
    EXPECT_EQ (off.getProcessState(), ModuleFrame::bypassed);
}

TEST (Panswirl, AMonoInputMadeStereoSweepsTheChannelsApartAndIsAnnouncedOnce)
{
    Vibe1600 m;
    widgettest::MessageLog log { m };
    m.setParameter (P::depth, 1.0f);
    prepare (m, 48000.0f, 64, 1);
    EXPECT_TRUE (log.take().isEmpty());
    EXPECT_EQ (m.getOutputsUsed(), 1);

    m.setParameter (P::stereoOn, 1.0f);
    EXPECT_EQ (m.getOutputsUsed(), 2);
    EXPECT_EQ (log.take(), juce::StringArray ("ModuleViewController arrangeModelInputsOutputs"));
    m.forceCalcParams();
    EXPECT_TRUE (log.take().isEmpty()) << "once";

    auto l = sine (24000, 440.0, 48000.0), r = constant (24000, 0.0f);
    float apart = 0.0f;
    for (size_t i = 0; i < l.size(); i += 64)
    {
        m.processBlock (l.data() + i, r.data() + i, 64);
        apart = std::max (apart, std::abs (m.getChannel().lastLight (0) - m.getChannel().lastLight (1)));
    }
    EXPECT_NE (l, r);
    EXPECT_GT (apart, 0.5f) << "opposite lamps";

    // Without the switch both channels play alike.
    Vibe1600 both;
    both.setParameter (P::depth, 1.0f);
    prepare (both, 48000.0f, 64, 2);
    auto a = sine (24000, 440.0, 48000.0), b = a;
    run (both, a, b, 64);
    EXPECT_EQ (a, b);
    EXPECT_GT (peak (a), 0.1f);
}

// A mono input turned stereo: the right channel goes on from the left one's
// states (they followed it in mono), so it starts where the left stands and
// parts from it smoothly as its lamp turns the other way (a right channel
// started from cleared states would jump by its bias voltages' steps).
TEST (Panswirl, StereoFromMonoStartsFromTheLeftChannel)
{
    Vibe1600 m;
    m.setParameter (P::depth, 1.0f);
    prepare (m, 48000.0f, 64, 1);
    const auto x = sine (48000, 440.0, 48000.0, 0.3);
    auto l = std::vector<float> (x.begin(), x.begin() + 4800), r = constant (4800, 0.0f);
    run (m, l, r, 64);
    m.setParameter (P::stereoOn, 1.0f);
    auto a = std::vector<float> (x.begin() + 4800, x.end()), b = constant ((int) a.size(), 0.0f);
    run (m, a, b, 64);
    for (size_t i = 0; i < 4; ++i)
        ASSERT_NEAR (b[i], a[i], 1e-3f) << i;
    float apart = 0.0f;
    for (size_t i = 0; i < a.size(); ++i)
        apart = std::max (apart, std::abs (a[i] - b[i]));
    EXPECT_GT (apart, 0.05f);
    EXPECT_LT (peak (b), 1.5f * peak (a)) << "no thump";
}

// ---- "MODULESTATE" ------------------------------------------------------------------

TEST (Panswirl, DefaultStateIsWrittenInTheModulesOrder)
{
    Vibe1600 m;
    EXPECT_EQ (stateTexts (*m.getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "StereoOn=false:boolean", "SyncOn=false:boolean",
                                            "Rate=0.50000:number", "RateSync=9:number", "Depth=0.50000:number",
                                            "Waveform=0.50000:number", "Voice=0.50000:number", "Feedback=0.50000:number",
                                            "Mix=0.50000:number", "Level=0.50000:number" }));
    m.setParameter (P::rateSync, 8.0f / 18.0f);
    EXPECT_EQ (m.getModuleStateElement()->getChildElement (4)->getAllSubText(), "8");
}

TEST (Panswirl, StateReadingAsOneTable)
{
    const float keep = keepsDefault;
    expectStateValues<Vibe1600> ({
        { R"(<Value property="RateSync" type="number">8</Value>)", P::rateSync, 8.0f / 18.0f },
        { R"(<Value property="RateSync" type="number">1e39</Value>)", P::rateSync, 1.0f },
        { R"(<Value property="RateSync" type="number">-3</Value>)", P::rateSync, 0.0f },
        { R"(<Value property="RateSync" type="number">nan</Value>)", P::rateSync, keep },
        { R"(<Value property="StereoOn" type="number">true</Value>)", P::stereoOn, 1.0f },
        { R"(<Value property="SyncOn" type="boolean">TRUE</Value>)", P::syncOn, 0.0f },
        { R"(<Value property="OnBypass" type="boolean">false</Value>)", P::onBypass, 0.0f },
        { R"(<Value property="Depth" type="number">1.5</Value>)", P::depth, 1.0f },
        { R"(<Value property="Voice" type="number">-2</Value>)", P::voice, 0.0f },
        { R"(<Value property="Feedback" type="number">inf</Value>)", P::feedback, keep },
        { R"(<Value property="Waveform" type="number">0.12346</Value>)", P::waveform, 0.12346f },
        { R"(<Value property="Mix" type="number">words</Value>)", P::mix, 0.0f },
        { R"(<Value type="number" property="Level">0.9</Value>)", P::level, keep },
        { R"(<Value property="Wobble" type="number">0.9</Value><Value property="Level" type="number">0.25</Value>)", P::level,
          0.25f },
    });
}

TEST (Panswirl, StateRoundTripsExactly)
{
    expectStateRoundTrip<Vibe1600> ({ 0.0f, 0.12345f, 7.0f / 18.0f, 0.98765f, 1.0f, 0.0f, 0.5f, 0.33333f, 0.75f, 1.0f, 0.0f });
}

TEST (Panswirl, HostileFilterStatesLeaveAPlayableModule)
{
    const char* documents[] {
        R"(<FILTER><MODULEDESC name="Panswirl Optical Vibe"/><MODULEINOUT numInputsUsed="7" numOutputsUsed="-4"/>
           <MODULESTATE><Value property="Depth" type="number">-1e39</Value><Value property="Voice">nan</Value>
           <Value property="Feedback" type="number">1e39</Value><Value property="RateSync">18000000000</Value>
           <Value property="SyncOn">true</Value><Value property="StereoOn">true</Value></MODULESTATE></FILTER>)",
        R"(<FILTER><MODULESTATE><Value property="Waveform">-inf</Value><Value/><Value property="">0.5</Value>
           <Text property="Mix">0.2</Text><Value property="Rate">1e-50</Value></MODULESTATE></FILTER>)",
    };
    for (const char* text : documents)
        expectPlayableAfterFilterState<Vibe1600> (text);
}

TEST (Panswirl, OutputIsBitIdenticalAcrossBlockSizes)
{
    for (int inputs : { 1, 2 })
        for (float stereoOn : { 0.0f, 1.0f })
        {
            const auto outputs = outputsByBlockSize (inputs, 6000, [stereoOn] {
                auto m = std::make_unique<Vibe1600>();
                m->setParameter (P::depth, 0.9f);
                m->setParameter (P::rate, 0.8f);
                m->setParameter (P::stereoOn, stereoOn);
                return m;
            });
            EXPECT_EQ (outputs[0], outputs[1]) << inputs << " " << stereoOn;
            EXPECT_EQ (outputs[0], outputs[2]) << inputs << " " << stereoOn;
        }
}

// On the host's audio thread: macro automation at the block start, edits of
// every slider and switch (fades with their clears), and blocks longer than
// prepared.
TEST (Panswirl, ProcessBlockAllocatesNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    for (int inputs : { 1, 2 })
    {
        Vibe1600 m;
        for (int p : { (int) P::rate, (int) P::depth, (int) P::mix, (int) P::level, (int) P::syncOn })
            m.setMacroParameterIndex (p, 9);
        prepare (m, 48000.0f, 512, inputs);
        EXPECT_EQ (audioThreadAllocations (m, 12,
                                           [&m] (int k) {
                                               set (m, P::onBypass, k % 5 == 2 ? 0.0f : 1.0f);
                                               set (m, P::waveform, (float) k / 12.0f);
                                               set (m, P::feedback, 1.0f - (float) k / 12.0f);
                                               m.setBpm (100.0f + (float) k);
                                           }),
                   0)
            << inputs;
    }
}

// Silence in leaves a floor far below -120 dBFS, swept or not, at every
// rate: at rest every stage stands on its operating point, which the
// photocells do not move (a stage's rest voltage is (C1 a + Cp b) / (C1 +
// Cp) whatever r), so only the rounding of the bias voltages remains once
// the warm-up has settled the circuit.
TEST (Panswirl, SilenceInLeavesAFloorFarBelowMinus120dB)
{
    for (float fs : { 8000.0f, 44100.0f, 96000.0f, 384000.0f })
        for (float depth : { 0.0f, 1.0f })
        {
            SCOPED_TRACE (::testing::Message() << fs << " " << depth);
            Vibe1600 m;
            m.setParameter (P::depth, depth);
            m.setParameter (P::feedback, 1.0f);
            m.setParameter (P::mix, 1.0f);
            m.setParameter (P::stereoOn, 1.0f);
            prepare (m, fs, 256, 1);
            auto l = constant ((int) fs, 0.0f), r = l;
            run (m, l, r, 256);
            EXPECT_LT (peak (l), 1e-6f);
            EXPECT_LT (peak (r), 1e-6f);
        }
}

// Every host rate and block size the plug-in meets, every slider at either
// end, loud and tiny input, NaN and huge samples (the tables clamp them):
// finite samples, no subnormals.
TEST (Panswirl, FiniteAndCleanOverParametersRatesAndBlockSizes)
{
    CaseSpread spread;
    for (float fs : { 8000.0f, 11025.0f, 22050.0f, 32000.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f, 384000.0f })
        for (int size : { 1, 64, 1000, 4096 })
            for (float v : { 0.0f, 1.0f })
                for (int inputs : { 1, 2 })
                {
                    if (! spread.take())
                        continue;
                    SCOPED_TRACE (::testing::Message() << fs << " " << size << " " << v << " " << inputs);
                    Vibe1600 m;
                    for (int p = 1; p < P::count; ++p)
                        m.setParameter (p, p % 2 == 0 ? v : 1.0f - v);
                    m.setParameter (P::waveform, std::numeric_limits<float>::quiet_NaN());
                    prepare (m, fs, size, inputs);
                    auto l = sine (8192, 1000.0, (double) fs, 1.0), r = noise (8192, 3, 1.0f);
                    for (size_t i = 4096; i < l.size(); ++i)
                    {
                        l[i] *= 1e-12f;
                        r[i] *= 1e-12f;
                    }
                    l[100] = std::numeric_limits<float>::quiet_NaN();
                    r[200] = 1e30f;
                    run (m, l, r, size);
                    ASSERT_EQ (firstUncleanSample (l), -1);
                    ASSERT_EQ (firstUncleanSample (r), -1);
                }
}

// An instance holds its circuit's states, the LFO's two tables and the
// frame's block buffers, whatever the rate: the photocell and transistor
// tables (about 115 KB) are built once, for every instance.
TEST (Panswirl, AnInstanceIsSmallAndSharesItsTables)
{
    if (CaseSpread::sanitized)
        GTEST_SKIP() << "the C library's count is not the sanitizer's";
    Vibe1600 first;
    for (float fs : { 44100.0f, 192000.0f })
    {
        const long long before = liveHeapBytes();
        auto m = std::make_unique<Vibe1600>();
        prepare (*m, fs, 512);
        const long long used = liveHeapBytes() - before;
        EXPECT_LT (used, 40'000LL) << fs;
        std::printf ("Panswirl Optical Vibe at %.0f Hz: %lld bytes\n", (double) fs, used);
    }
}
