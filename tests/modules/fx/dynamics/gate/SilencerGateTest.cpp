// The Silencer Noise Gate as the floor plays it: identity and rows, its laws,
// the envelope's times at the host's rate, the threshold's edges, the link,
// clears, mono, its state, fades, block sizes, rates and hostile input.
#include "../../FxTestSupport.h"

#include "modules/fx/dynamics/gate/ModuleFxSilencerGateModel.h"
#include "plugin/floor/ModuleFactory.h"
#include "support/AudioTaperOracle.h"
#include "ui/widgets/ValueTextKnobs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace fx_test;

namespace
{
namespace GP = NoiseGateParameters;
using Gate = ModuleFxSilencerGateModel;

constexpr float closed = 1e-20f;

// The laws as the knobs state them, on the audio taper in double.
double thresholdOf (double p)
{
    return TaperOracle::audioDouble (p * p);
}

double attackMs (double p)
{
    return TaperOracle::audioDouble (p) * 200.0;
}

double decayMs (double p)
{
    return TaperOracle::audioDouble (p) * 2000.0;
}

// One stereo sample through the module: a block of one.
void step (Gate& m, float& l, float& r)
{
    m.processBlock (&l, &r, 1);
}

// The samples, interpolated between two, until the left envelope has covered
// 1 - 1/e of the way from where it stood to target while the input is held
// at x on both channels.
double samplesToCover (Gate& m, float x, double target)
{
    const double from = m.getEnvelope (0), mark = from + (1.0 - std::exp (-1.0)) * (target - from);
    double before = from;
    for (int n = 1; n < 10000000; ++n)
    {
        float l = x, r = x;
        step (m, l, r);
        const double now = m.getEnvelope (0);
        if ((target > from && now >= mark) || (target < from && now <= mark))
            return (double) (n - 1) + (mark - before) / (now - before);
        before = now;
    }
    return -1.0;
}

// The module after a block start, at the gate's extremes of speed unless
// given: Attack and Decay 0 jump to the target in one sample.
void prepareFast (Gate& m, float threshold, int inputs = 2)
{
    m.setParameter (GP::threshold, threshold);
    m.setParameter (GP::attack, 0.0f);
    m.setParameter (GP::decay, 0.0f);
    prepare (m, 48000.0f, 64, inputs);
}
} // namespace

TEST (SilencerGate, FactoryMakesItWithItsIdentityAndRows)
{
    expectModelIdentity ({ 900, "Silencer Noise Gate", "Remove unwanted noises from your sound with this noise supressor.",
                           "Gate" },
                         5);
    auto m = createNewModuleModel (900);
    ASSERT_NE (dynamic_cast<Gate*> (m.get()), nullptr);
    const struct
    {
        const char* name;
        float value;
    } rows[] { { "OnBypass", 1.0f }, { "LinkOn", 0.0f }, { "Threshold", 0.0f }, { "Attack", 0.134f }, { "Decay", 0.367f } };
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_STREQ (m->getParameterName (i), rows[i].name);
        EXPECT_EQ (m->getDefaultParameter (i), rows[i].value);
        EXPECT_EQ (m->getParameter (i), rows[i].value);
    }
    EXPECT_STREQ (m->getParameterName (5), "");
    EXPECT_STREQ (NoiseGate::dspName, "Noise Gate");
}

// What the module computes and what its knobs show, for the same values.
TEST (SilencerGate, LawsAsOneTable)
{
    SilencerThresholdKnobMI thresholdKnob ("Threshold");
    SilencerAttackKnobMI attackKnob ("Attack");
    SilencerDecayKnobMI decayKnob ("Decay");
    const struct
    {
        int parameter;
        float p;
        double value; // threshold (linear) or time (ms)
        const char* shown;
        juce::Slider* knob;
    } rows[] {
        { GP::threshold, 0.0f, 0.0, "-oo", &thresholdKnob },
        { GP::threshold, 1.0f, 1.0, "0.00 dB", &thresholdKnob },
        { GP::threshold, 0.5f, thresholdOf (0.5), "-32.04 dB", &thresholdKnob },
        { GP::threshold, 0.2f, thresholdOf (0.2), "-52.39 dB", &thresholdKnob },
        { GP::attack, 0.134f, attackMs (0.134), "2.00 ms", &attackKnob },
        { GP::attack, 1.0f, 200.0, "200.00 ms", &attackKnob },
        { GP::decay, 0.367f, decayMs (0.367), "100.42 ms", &decayKnob },
        { GP::decay, 1.0f, 2000.0, "2000.00 ms", &decayKnob },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (::testing::Message() << row.parameter << " at " << row.p);
        EXPECT_EQ (row.knob->getTextFromValue (row.p), row.shown);
        if (row.parameter == GP::threshold)
        {
            Gate m;
            m.setParameter (GP::threshold, row.p);
            prepare (m, 48000.0f, 64);
            EXPECT_NEAR (m.getThreshold(), row.value, 1e-6);
        }
        else
        {
            const float longest = row.parameter == GP::attack ? GP::longestAttackMs : GP::longestDecayMs;
            EXPECT_NEAR (GP::timeOf (row.p, longest), row.value, 1e-5 * row.value);
        }
    }
    EXPECT_EQ (GP::thresholdOf (1.0f), 1.0f) << "exactly: only magnitudes above 1 open";
    EXPECT_EQ (GP::coefficientOf (0.0f, 48000.0f), 0.0f);
}

// The envelope covers 1 - 1/e of its way in the time the knob shows, at the
// rate the module was prepared at: a module made at 44.1 kHz and prepared at
// another rate, prepared again at another, or whose time changes later.
TEST (SilencerGate, TheEnvelopeCoversOneMinusOneOverEInItsTime)
{
    enum class Preparation
    {
        once,
        againAt96k,
        timeSetAfter
    };
    const struct
    {
        float fs;
        int parameter;
        float p;
        Preparation preparation;
    } cases[] {
        { 44100.0f, GP::attack, 0.5f, Preparation::once },         { 48000.0f, GP::attack, 0.5f, Preparation::once },
        { 96000.0f, GP::attack, 0.5f, Preparation::once },         { 44100.0f, GP::attack, 0.134f, Preparation::once },
        { 96000.0f, GP::attack, 0.134f, Preparation::againAt96k }, { 96000.0f, GP::attack, 0.7f, Preparation::timeSetAfter },
        { 44100.0f, GP::decay, 0.367f, Preparation::once },        { 48000.0f, GP::decay, 0.367f, Preparation::once },
        { 96000.0f, GP::decay, 0.367f, Preparation::once },        { 96000.0f, GP::decay, 0.367f, Preparation::againAt96k },
        { 48000.0f, GP::decay, 0.2f, Preparation::timeSetAfter },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << c.fs << " Hz, parameter " << c.parameter << " at " << c.p << ", preparation "
                                           << (int) c.preparation);
        Gate m;
        if (c.preparation != Preparation::timeSetAfter)
            m.setParameter (c.parameter, c.p);
        prepare (m, c.preparation == Preparation::againAt96k ? 44100.0f : c.fs, 1, 2);
        if (c.preparation == Preparation::againAt96k)
            prepare (m, c.fs, 1, 2);
        if (c.preparation == Preparation::timeSetAfter)
            set (m, c.parameter, c.p);
        const bool attack = c.parameter == GP::attack;
        const double ms = attack ? attackMs (c.p) : decayMs (c.p);
        if (! attack)
        {
            // Open first: a loud second.
            for (int i = 0; i < (int) c.fs; ++i)
            {
                float l = 0.5f, r = 0.5f;
                step (m, l, r);
            }
            ASSERT_GT (m.getEnvelope (0), 0.999f);
        }
        const double samples = attack ? samplesToCover (m, 0.5f, 1.0) : samplesToCover (m, 0.0f, closed);
        EXPECT_NEAR (samples / (double) c.fs * 1000.0, ms, 0.01 * ms);
    }
}

// Attack and Decay 0: each sample sets the envelope to its target, so the
// output shows the decision: x where it opens, exactly 0 where it closes.
TEST (SilencerGate, TheThresholdsEdgesAsOneTable)
{
    const float at025 = GP::thresholdOf (0.5f);
    const struct
    {
        const char* name;
        float threshold;
        float x;
        bool opens;
    } cases[] {
        { "threshold 0: a non-zero sample", 0.0f, 0.3f, true },
        { "threshold 0: a tiny one", 0.0f, -1e-30f, true },
        { "threshold 0: an exact zero", 0.0f, 0.0f, false },
        { "threshold 0: a negative zero", 0.0f, -0.0f, false },
        { "threshold 1: full scale", 1.0f, 1.0f, false },
        { "threshold 1: full scale, negative", 1.0f, -1.0f, false },
        { "threshold 1: just above", 1.0f, std::nextafter (1.0f, 2.0f), true },
        { "threshold 1: far above", 1.0f, -1.5f, true },
        { "a sample equal to the threshold", 0.5f, at025, false },
        { "its negative", 0.5f, -at025, false },
        { "just above it", 0.5f, std::nextafter (at025, 1.0f), true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        for (bool fromOpen : { false, true })
        {
            Gate m;
            prepareFast (m, c.threshold);
            float l = fromOpen ? 2.0f : 0.0f, r = l;
            step (m, l, r);
            ASSERT_EQ (m.getEnvelope (0), fromOpen ? 1.0f : closed);
            l = r = c.x;
            step (m, l, r);
            EXPECT_EQ (m.getEnvelope (0), c.opens ? 1.0f : closed) << fromOpen;
            EXPECT_EQ (l, c.opens ? c.x * (1.0f - closed) : 0.0f) << fromOpen;
        }
    }
}

// Attack 0 opens on the first sample above the threshold; Decay 0 closes on
// the first at or below it, and the output is exactly 0 from that sample on.
// Each from the other state, held for 0.1 s at the other time's default.
TEST (SilencerGate, AttackZeroJumpsOpenAndDecayZeroClosesToExactZero)
{
    const struct
    {
        const char* name;
        int zeroed;
        float before; // held first, on both channels
        std::vector<float> then;
        float envelope;
    } cases[] {
        { "Attack 0", GP::attack, 0.01f, { 0.2f, -0.03f, 0.9f }, 1.0f },
        // Noise of at most 0.02 against the threshold's 0.025.
        { "Decay 0", GP::decay, 0.5f, noise (4800, 5, 0.02f), closed },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Gate m;
        m.setParameter (GP::threshold, 0.5f);
        m.setParameter (c.zeroed, 0.0f);
        prepare (m, 48000.0f, 64);
        auto held = constant (4800, c.before), heldR = held;
        run (m, held, heldR, 64);
        ASSERT_NE (m.getEnvelope (0), c.envelope);
        for (float x : c.then)
        {
            float l = x, r = -x;
            step (m, l, r);
            EXPECT_EQ (m.getEnvelope (0), c.envelope);
            EXPECT_EQ (m.getEnvelope (1), c.envelope);
            EXPECT_EQ (l, c.envelope == closed ? 0.0f : x);
            EXPECT_EQ (r, c.envelope == closed ? 0.0f : -x);
        }
    }
}

// A loud left and a quiet right: linked, the right stays open with the
// left's gain; unlinked, it closes by itself. LinkOn set before a block
// acts from its start.
TEST (SilencerGate, TheLinkKeepsAQuietChannelOpenWithTheSameGain)
{
    const int n = 48000;
    for (bool linkedRun : { true, false })
    {
        SCOPED_TRACE (linkedRun);
        Gate m;
        m.setParameter (GP::threshold, 0.5f);
        prepare (m, 48000.0f, 64, 2);
        set (m, GP::linkOn, linkedRun ? 1.0f : 0.0f);
        EXPECT_FALSE (m.isLinked()) << "not before a block start";
        auto l = sine (n, 440.0, 48000.0, 0.5), r = constant (n, 0.01f);
        const auto inL = l, inR = r;
        run (m, l, r, 64);
        EXPECT_EQ (m.isLinked(), linkedRun);
        if (linkedRun)
        {
            EXPECT_EQ (m.getEnvelope (0), m.getEnvelope (1));
            for (int i = 0; i < n; ++i)
            {
                if (std::abs (inL[(size_t) i]) > 0.01f)
                {
                    ASSERT_FLOAT_EQ (r[(size_t) i] / inR[(size_t) i], l[(size_t) i] / inL[(size_t) i]) << i;
                }
            }
            EXPECT_GT (r.back(), 0.0099f) << "open";
        }
        else
        {
            EXPECT_LT (m.getEnvelope (1), 1e-4f);
            EXPECT_LT (std::abs (r.back()), 1e-6f) << "closed by itself";
            EXPECT_GT (m.getEnvelope (0), 0.99f) << "the left stays open";
        }
    }
}

// After a clear both envelopes stand at 0; the next sample moves by the
// attack coefficient, below the threshold (toward 1e-20) as above it.
TEST (SilencerGate, AfterAClearTheNextSampleUsesTheAttackCoefficient)
{
    const double fs = 48000.0;
    const double attack = std::exp (-1000.0 / (attackMs (0.134) * fs)), decay = std::exp (-1000.0 / (decayMs (0.367) * fs));
    ASSERT_GT (std::abs (attack - decay), 0.01);
    for (float x : { 0.3f, 0.01f })
    {
        SCOPED_TRACE (x);
        Gate m;
        m.setParameter (GP::threshold, 0.5f);
        prepare (m, (float) fs, 64, 2);
        auto loud = sine (4800, 440.0, fs, 0.5), loudR = loud;
        run (m, loud, loudR, 64);
        m.resetBuffer();
        EXPECT_EQ (m.getEnvelope (0), 0.0f);
        EXPECT_EQ (m.getEnvelope (1), 0.0f);
        float l = x, r = x;
        step (m, l, r);
        const double target = x > 0.025f ? 1.0 : (double) closed;
        EXPECT_NEAR (m.getEnvelope (0), target * (1.0 - attack), 1e-5 * target);
        EXPECT_EQ (m.getEnvelope (1), m.getEnvelope (0));
    }
}

// With one input the gate runs once on the left, with one envelope, and the
// floor copies the result to the right; it reports one output.
TEST (SilencerGate, OneChannelRunsOnceAndTheRightIsItsCopy)
{
    Gate mono, stereo;
    for (auto* m : { &mono, &stereo })
    {
        m->setParameter (GP::threshold, 0.5f);
        m->setParameter (GP::linkOn, 1.0f);
    }
    prepare (mono, 48000.0f, 64, 1);
    prepare (stereo, 48000.0f, 64, 2);
    EXPECT_EQ (mono.getOutputsUsed(), 1);
    auto l = sine (9600, 110.0, 48000.0, 0.3), r = noise (9600, 4, 1.0f);
    auto sl = l, sr = constant (9600, 0.0f);
    run (mono, l, r, 64);
    run (stereo, sl, sr, 64);
    EXPECT_EQ (r, l) << "the left copied";
    EXPECT_EQ (l, sl) << "the left alone drives the envelope";
    EXPECT_EQ (mono.getEnvelope (1), mono.getEnvelope (0));
}

TEST (SilencerGate, DefaultStateInParameterOrder)
{
    Gate m;
    EXPECT_EQ (stateTexts (*m.getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "LinkOn=false:booelan", "Threshold=0.00000:number",
                                            "Attack=0.13400:number", "Decay=0.36700:number" }));
}

TEST (SilencerGate, StateReadingAsOneTable)
{
    const float keep = keepsDefault;
    expectStateValues<Gate> ({
        { R"(<Value property="LinkOn" type="booelan">true</Value>)", GP::linkOn, 1.0f },
        { R"(<Value property="LinkOn" type="boolean">true</Value>)", GP::linkOn, 1.0f },
        { R"(<Value property="LinkOn" type="boolean">TRUE</Value>)", GP::linkOn, 0.0f },
        { R"(<Value property="LinkOn" type="booelan">1</Value>)", GP::linkOn, 0.0f },
        { R"(<Value property="OnBypass" type="boolean">false</Value>)", GP::onBypass, 0.0f },
        { R"(<Value property="Threshold" type="number">0.75</Value>)", GP::threshold, 0.75f },
        { R"(<Value property="Threshold" type="number">1.5</Value>)", GP::threshold, 1.0f },
        { R"(<Value property="Attack" type="number">-0.2</Value>)", GP::attack, 0.0f },
        { R"(<Value property="Attack" type="number">nan</Value>)", GP::attack, keep },
        { R"(<Value property="Decay" type="number">inf</Value>)", GP::decay, keep },
        { R"(<Value property="Decay" type="number">-inf</Value>)", GP::decay, keep },
        { R"(<Value property="Decay" type="number" extra="x">0.3</Value>)", GP::decay, 0.3f },
        { R"(<Value type="number" property="Decay">0.9</Value>)", GP::decay, keep },
        { R"(<Value property="Decay" type="number">words</Value>)", GP::decay, 0.0f },
        { R"(<Value property="Decay" type="number">0.1</Value><Value property="Decay" type="number">0.6</Value>)",
          GP::decay, 0.6f },
    });
}

TEST (SilencerGate, StateRoundTripsExactly)
{
    expectStateRoundTrip<Gate> ({ 0.0f, 1.0f, 0.12345f, 0.98765f, 0.5f });
}

TEST (SilencerGate, HostileFilterStatesLeaveAPlayableModule)
{
    const char* documents[] {
        R"(<FILTER><MODULEDESC name="Silencer Noise Gate"/><MODULESTATE><Value property="Threshold" type="number">7</Value>
           <Value property="Attack" type="number">-1e39</Value><Value property="Decay" type="number">nan</Value>
           <Value property="LinkOn" type="booelan">true</Value></MODULESTATE></FILTER>)",
        R"(<FILTER><MODULEINOUT numInputsUsed="9" numOutputsUsed="-4"/><MODULESTATE>
           <Value property="Decay">1e39</Value><Value/><Value property="OnBypass">maybe</Value></MODULESTATE></FILTER>)",
    };
    for (const char* text : documents)
        expectPlayableAfterFilterState<Gate> (text);
}

// Switched off it fades to the input and passes it untouched; the fade's end
// clears both envelopes, so it comes back from 0 by the attack.
TEST (SilencerGate, SwitchedOffItPassesTheInputAndComesBackCleared)
{
    Gate m;
    m.setParameter (GP::threshold, 0.5f);
    prepare (m, 48000.0f, 512, 2);
    auto l = sine (24000, 440.0, 48000.0, 0.5), r = l;
    run (m, l, r, 512);
    ASSERT_GT (m.getEnvelope (0), 0.9f);
    set (m, GP::onBypass, 0.0f);
    auto fade = noise (1024, 3), fadeR = noise (1024, 4);
    run (m, fade, fadeR, 512);
    EXPECT_EQ (m.getEnvelope (0), 0.0f);
    EXPECT_EQ (m.getEnvelope (1), 0.0f);
    auto x = noise (512, 5, 0.01f), y = noise (512, 6, 0.01f);
    const auto dx = x, dy = y;
    m.processBlock (x.data(), y.data(), 512);
    EXPECT_EQ (x, dx);
    EXPECT_EQ (y, dy);
}

TEST (SilencerGate, OutputIsBitIdenticalAcrossBlockSizes)
{
    for (int inputs : { 1, 2 })
        for (float link : { 0.0f, 1.0f })
        {
            const auto outputs = outputsByBlockSize (inputs, 6000, [link] {
                auto m = std::make_unique<Gate>();
                m->setParameter (GP::threshold, 0.7f);
                m->setParameter (GP::linkOn, link);
                return m;
            });
            EXPECT_EQ (outputs[0], outputs[1]) << inputs << " " << link;
            EXPECT_EQ (outputs[0], outputs[2]) << inputs << " " << link;
        }
}

TEST (SilencerGate, BlocksPassUntouchedUntilTheFirstSettling)
{
    Gate m;
    m.setParameter (GP::threshold, 0.9f);
    EXPECT_TRUE (passesUntilSettled (m));
    EXPECT_TRUE (changesNoiseOnceSettled (m));
}

// On the host's audio thread: macro automation at the block start, edits of
// every knob, the link and the switch (fades with their clears), and blocks
// longer than prepared.
TEST (SilencerGate, ProcessBlockAllocatesNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    for (int inputs : { 1, 2 })
    {
        Gate m;
        for (int p : { (int) GP::linkOn, (int) GP::threshold, (int) GP::attack, (int) GP::decay })
            m.setMacroParameterIndex (p, 9);
        prepare (m, 48000.0f, 512, inputs);
        EXPECT_EQ (audioThreadAllocations (m, 12,
                                           [&m] (int k) {
                                               set (m, GP::onBypass, k % 5 == 2 ? 0.0f : 1.0f);
                                               set (m, GP::threshold, (float) k / 12.0f);
                                               set (m, GP::decay, 1.0f - (float) k / 12.0f);
                                           }),
                   0)
            << inputs;
    }
}

// Every host rate and block size the plug-in meets, every knob at either
// end, loud, quiet and tiny input (denormals not flushed here): finite
// samples, no subnormals; silence in gives exact silence out.
TEST (SilencerGate, FiniteAndCleanOverParametersRatesAndBlockSizes)
{
    for (float fs : { 8000.0f, 11025.0f, 22050.0f, 32000.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f, 384000.0f })
        for (int size : { 1, 64, 1000, 4096 })
            for (float v : { 0.0f, 1.0f })
                for (int inputs : { 1, 2 })
                {
                    SCOPED_TRACE (::testing::Message() << fs << " " << size << " " << v << " " << inputs);
                    Gate m;
                    for (int p = 1; p < GP::count; ++p)
                        m.setParameter (p, p % 2 == 0 ? v : 1.0f - v);
                    m.setParameter (GP::attack, std::numeric_limits<float>::quiet_NaN());
                    // Threshold 0 or 1 from the loop; a middle one too, for the tiny input.
                    prepare (m, fs, size, inputs);
                    auto l = sine (8192, 1000.0, (double) fs, 1.0), r = noise (8192, 3, 1.0f);
                    for (size_t i = 4096; i < l.size(); ++i)
                    {
                        l[i] *= 1e-12f;
                        r[i] *= 1e-12f;
                    }
                    run (m, l, r, size);
                    ASSERT_EQ (firstUncleanSample (l), -1);
                    ASSERT_EQ (firstUncleanSample (r), -1);
                    auto quiet = constant (4096, 0.0f), quietR = quiet;
                    run (m, quiet, quietR, size);
                    ASSERT_EQ (peak (quiet), 0.0f);
                    ASSERT_EQ (peak (quietR), 0.0f);
                }
}

// A slowly closing gate on input near the bottom of the float range (its
// products fall below the normal range, written as 0), and just after a
// clear, where the gain stands near -1e-20 for a sample.
TEST (SilencerGate, ProductsBelowTheNormalRangeAreWrittenAsZero)
{
    Gate m;
    m.setParameter (GP::threshold, 0.5f);
    m.setParameter (GP::decay, 1.0f);
    prepare (m, 48000.0f, 64, 2);
    auto loud = constant (4800, 0.5f), loudR = loud;
    run (m, loud, loudR, 64);
    auto l = noise (48000, 7, 1e-30f), r = noise (48000, 8, 1e-36f);
    run (m, l, r, 64);
    m.resetBuffer();
    auto afterClear = noise (64, 9, 1e-19f), afterClearR = afterClear;
    run (m, afterClear, afterClearR, 64);
    EXPECT_EQ (firstUncleanSample (afterClear), -1);
    EXPECT_EQ (firstUncleanSample (l), -1);
    EXPECT_EQ (firstUncleanSample (r), -1);
    EXPECT_GT (peak (l), 0.0f) << "still passing the decaying gain";
}
