// The three wahs as the floor plays them: identity and rows, their state,
// each kind's circuit at the ends of the pedal against the printed
// polynomials, the level, the envelope's link, fades and clears, block
// sizes, rates and hostile input.
#include "../../FxTestSupport.h"
#include "WahOracle.h"
#include "support/Sanitized.h"
#include "support/modules/SoundMeasures.h"

#include "modules/fx/filters/wah/ModuleFxWahModels.h"
#include "plugin/floor/ModuleFactory.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

// This directory's tests compile as one unit: names of its own.
namespace wah_test {

using namespace fx_test;

namespace
{
namespace WP = WahParameters;

// A kind as the tests know it.
template <class M, class V, int kindId>
struct Kind
{
    using Model = M;
    using Voicing = V;
    static constexpr int id = kindId;
};

template <class K>
wah_oracle::Voicing oracleOf()
{
    if constexpr (K::id == 1100)
        return wah_oracle::cb();
    else if constexpr (K::id == 1101)
        return wah_oracle::ax();
    else
        return wah_oracle::vg();
}

// The Q control of the Q knob, by the printed laws.
template <class K>
float qControlOf (float knob)
{
    return K::id == 1100 ? knob : (std::exp2 (4.0f * knob) - 1.0f) / 15.0f;
}

using CB = Kind<ModuleFxCBWahFilterModel, CBWahVoicing, 1100>;
using AX = Kind<ModuleFxAXWahFilterModel, AXWahVoicing, 1101>;
using VG = Kind<ModuleFxVGWahFilterModel, VGWahVoicing, 1102>;

template <class K>
class WahKind : public ::testing::Test
{
};

using Kinds = ::testing::Types<CB, AX, VG>;

struct KindName
{
    template <class K>
    static std::string GetName (int)
    {
        return K::id == 1100 ? "CB" : K::id == 1101 ? "AX" : "VG";
    }
};
TYPED_TEST_SUITE (WahKind, Kinds, KindName);

double dB (double x)
{
    return 20.0 * std::log10 (x);
}

const float hostileValues[] { -1.0f, 7.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() };
} // namespace

TEST (Wah, FactoryMakesThemWithTheirIdentitiesAndRows)
{
    expectModelIdentity ({ 1100, "CB Wah", "The versatile classic wah voicing.", "Filter" }, 10);
    expectModelIdentity ({ 1101, "AX Wah", "Boutique wah sound with a smooth sweep.", "Filter" }, 10);
    expectModelIdentity ({ 1102, "VG Wah", "Vintage wah sound.", "Filter" }, 10);
    EXPECT_NE (dynamic_cast<ModuleFxCBWahFilterModel*> (createNewModuleModel (1100).get()), nullptr);
    EXPECT_NE (dynamic_cast<ModuleFxAXWahFilterModel*> (createNewModuleModel (1101).get()), nullptr);
    EXPECT_NE (dynamic_cast<ModuleFxVGWahFilterModel*> (createNewModuleModel (1102).get()), nullptr);
    EXPECT_STREQ (CBWah::dspName, "CBWah");
    EXPECT_STREQ (AXWah::dspName, "AXWah");
    EXPECT_STREQ (VGWah::dspName, "VGWah");

    const struct
    {
        const char* name;
        float value;
    } rows[] { { "OnBypass", 1.0f },  { "SweepDownOn", 0.0f }, { "LinkOn", 0.0f },    { "PedalPos", 0.0f },
               { "Range", 0.5f },     { "Q", 0.5f },           { "EnvAmount", 0.0f }, { "EnvAttack", 0.2f },
               { "EnvRelease", 0.5f }, { "Level", 0.5f } };
    for (int id : { 1100, 1101, 1102 })
    {
        auto m = createNewModuleModel (id);
        for (int i = 0; i < 10; ++i)
        {
            EXPECT_STREQ (m->getParameterName (i), rows[i].name) << id;
            EXPECT_EQ (m->getDefaultParameter (i), rows[i].value) << id;
            EXPECT_EQ (m->getParameter (i), rows[i].value) << id;
        }
        EXPECT_STREQ (m->getParameterName (10), "");
        EXPECT_EQ (m->getDefaultParameter (-1), 0.0f);
    }
}

TEST (Wah, DefaultStateInTheWahsOrder)
{
    ModuleFxAXWahFilterModel m;
    EXPECT_EQ (stateTexts (*m.getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "PedalPos=0.00000:number", "Range=0.50000:number",
                                            "Q=0.50000:number", "Level=0.50000:number", "EnvAmount=0.00000:number",
                                            "EnvAttack=0.20000:number", "EnvRelease=0.50000:number",
                                            "SweepDownOn=false:boolean", "LinkOn=false:boolean" }));
}

// Values are clamped to 0..1 or refused when not finite; the type is not
// read (a SweepDownOn typed "booelan" reads as "boolean" does).
TEST (Wah, StateReadingAsOneTable)
{
    const float keep = keepsDefault;
    expectStateValues<ModuleFxCBWahFilterModel> ({
        { R"(<Value property="SweepDownOn" type="boolean">true</Value>)", WP::sweepDownOn, 1.0f },
        { R"(<Value property="SweepDownOn" type="booelan">true</Value>)", WP::sweepDownOn, 1.0f },
        { R"(<Value property="SweepDownOn" type="boolean">TRUE</Value>)", WP::sweepDownOn, 0.0f },
        { R"(<Value property="LinkOn" type="boolean">1</Value>)", WP::linkOn, 0.0f },
        { R"(<Value property="LinkOn" type="boolean">true</Value>)", WP::linkOn, 1.0f },
        { R"(<Value property="PedalPos" type="number">0.625</Value>)", WP::pedalPos, 0.625f },
        { R"(<Value property="Q" type="number">1.05</Value>)", WP::q, 1.0f },
        { R"(<Value property="Q" type="number">-3</Value>)", WP::q, 0.0f },
        { R"(<Value property="Range" type="number">inf</Value>)", WP::range, keep },
        { R"(<Value property="Level" type="number">nan</Value>)", WP::level, keep },
        { R"(<Value property="EnvAmount" type="number">1e39</Value>)", WP::envAmount, 1.0f },
        { R"(<Value property="EnvAttack" type="number" extra="x">0.3</Value>)", WP::envAttack, 0.3f },
        { R"(<Value type="number" property="EnvRelease">0.9</Value>)", WP::envRelease, keep },
        { R"(<Value property="EnvRelease" type="number">words</Value>)", WP::envRelease, 0.0f },
        { R"(<Value property="Level" type="number">0.1</Value><Value property="Level" type="number">0.6</Value>)",
          WP::level, 0.6f },
    });
}

TEST (Wah, StateRoundTripsExactly)
{
    ModuleFxVGWahFilterModel written;
    const float values[] { 0.0f, 1.0f, 1.0f, 0.12345f, 0.98765f, 0.5f, 0.33333f, 0.0f, 1.0f, 0.75f };
    for (int i = 0; i < 10; ++i)
        written.setParameter (i, values[i]);
    const auto state = written.getModuleStateElement();
    ModuleFxVGWahFilterModel read;
    read.readPresetElement (state->getFirstChildElement(), nullptr, true);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ (read.getParameter (i), values[i]) << i;
    EXPECT_EQ (stateTexts (*read.getModuleStateElement()), stateTexts (*state));
}

// Hostile states, a CB Q past 1 among them (which would leave the Q
// resistance negative and the filter unstable near t = 0): clamped, and the
// module plays noise cleanly.
TYPED_TEST (WahKind, HostileStatesLeaveAPlayableModule)
{
    const char* documents[] {
        R"(<FILTER><MODULESTATE><Value property="Q" type="number">1.3</Value>
           <Value property="PedalPos" type="number">-1e39</Value><Value property="Level" type="number">nan</Value>
           <Value property="EnvAmount" type="number">9</Value><Value property="LinkOn" type="booelan">true</Value>
           </MODULESTATE></FILTER>)",
        R"(<FILTER><MODULEINOUT numInputsUsed="9" numOutputsUsed="-4"/><MODULESTATE>
           <Value property="Range">1e39</Value><Value/><Value property="OnBypass">maybe</Value>
           <Value property="SweepDownOn">true</Value></MODULESTATE></FILTER>)",
    };
    for (const char* text : documents)
        expectPlayableAfterFilterState<typename TypeParam::Model> (text);

    // From any source: the CB's Q stays at most 1.
    typename TypeParam::Model m;
    for (float v : hostileValues)
    {
        m.setParameter (WP::q, 0.5f);
        m.setParameter (WP::q, v);
        EXPECT_TRUE (m.getParameter (WP::q) >= 0.0f && m.getParameter (WP::q) <= 1.0f) << v;
    }
}

// At Level 1, with the pedal at either end (t = 0, or t = 1 sweeping down),
// a tone's steady gain is the printed analogue response at the bilinear
// transform's warped frequency: one channel, and each channel of two,
// linked or not (the VG's two-channel routine with its own capacitor).
TYPED_TEST (WahKind, PlaysItsCircuitAtUnityLevel)
{
    const float fs = 48000.0f;
    const double rate = 48000.0;
    const auto oracle = oracleOf<TypeParam>();
    const float q = qControlOf<TypeParam> (0.5f), r = wah_oracle::rangeOf (0.5f);
    for (bool sweepDown : { false, true })
        for (int routine : { 1, 2, 3 })
            for (double hz : { 250.0, 800.0, 1700.0 })
            {
                SCOPED_TRACE (::testing::Message() << (sweepDown ? "t = 1" : "t = 0") << ", routine " << routine << ", "
                                                   << hz << " Hz");
                typename TypeParam::Model m;
                m.setParameter (WP::level, 1.0f);
                m.setParameter (WP::sweepDownOn, sweepDown ? 1.0f : 0.0f);
                m.setParameter (WP::linkOn, routine == 3 ? 1.0f : 0.0f);
                prepare (m, fs, 128, routine == 1 ? 1 : 2);
                const int n = 24000;
                auto l = sine (n, hz, rate, 0.1), rr = sine (n, hz, rate, 0.1);
                run (m, l, rr, 128);
                const double omega = 2.0 * rate * std::tan (M_PI * hz / rate);
                const double expected = std::abs (wah_oracle::analogue (
                    oracle.circuit, wah_oracle::componentsOf (oracle, sweepDown ? 1.0f : 0.0f, q, r, routine > 1),
                    wah_oracle::Complex (0.0, omega)));
                const size_t from = 12000, length = (size_t) std::lround (std::floor (hz * 12000 / rate) * rate / hz);
                EXPECT_NEAR (dB (amplitudeAt (l, hz, rate, from, length) / 0.1), dB (expected), 0.01);
                if (routine > 1)
                {
                    EXPECT_NEAR (dB (amplitudeAt (rr, hz, rate, from, length) / 0.1), dB (expected), 0.01);
                }
            }
}

// forceCalcParams puts the smoothers on their targets: from the very first
// sample the module plays its circuit at the target controls (t = 0 with the
// pedal at 0), bit for bit, at Level 1 scaled by nothing.
TYPED_TEST (WahKind, TheFirstSampleAfterSettlingUsesTheTargets)
{
    typename TypeParam::Model m;
    m.setParameter (WP::level, 1.0f);
    m.setParameter (WP::q, 0.3f);
    m.setParameter (WP::range, 0.8f);
    prepare (m, 44100.0f, 64, 1);
    WahCircuit<typename TypeParam::Voicing> circuit;
    circuit.setSampleRate (44100.0f);
    auto x = noise (512, 9), unused = x;
    const auto in = x;
    run (m, x, unused, 64);
    const float q = qControlOf<TypeParam> (0.3f), r = WP::rangeOf (0.8f);
    for (size_t i = 0; i < in.size(); ++i)
        ASSERT_EQ (x[i], (float) circuit.processOne (0.0f, q, r, in[i])) << i;
}

// Level 0 silences the module while it is on (the level smoother rests at
// 1e-20: 400 dB down), and its tail leaves no subnormal sample.
TYPED_TEST (WahKind, LevelZeroSilences)
{
    for (int inputs : { 1, 2 })
    {
        typename TypeParam::Model m;
        m.setParameter (WP::level, 0.0f);
        m.setParameter (WP::envAmount, 1.0f);
        prepare (m, 48000.0f, 256, inputs);
        auto l = noise (48000, 3, 1.0f), r = noise (48000, 4, 1.0f);
        for (size_t i = 4800; i < l.size(); ++i)
            l[i] = r[i] = 0.0f;
        run (m, l, r, 256);
        EXPECT_LT (peak (l), 1e-18f) << inputs;
        EXPECT_EQ (firstUncleanSample (l), -1) << inputs;
        EXPECT_EQ (firstUncleanSample (r), -1) << inputs;
    }
}

// A knob set from the message thread moves nothing until the next block
// start; the switches too.
TEST (Wah, ParametersLandAtTheNextBlockStart)
{
    ModuleFxCBWahFilterModel m;
    prepare (m, 48000.0f, 64, 2);
    block (m);
    set (m, WP::pedalPos, 1.0f);
    set (m, WP::level, 1.0f);
    set (m, WP::linkOn, 1.0f);
    EXPECT_LT (m.getControls().smoothedPedal(), 1e-19f);
    EXPECT_NEAR (m.getControls().smoothedLevel(), 0.299989f, 1e-6f);
    EXPECT_FALSE (m.getControls().isLinked());
    block (m, 1);
    EXPECT_NEAR (m.getControls().smoothedPedal(), 1.0f - 0.98700f, 1e-5f) << "one step of the glide";
    EXPECT_GT (m.getControls().smoothedLevel(), 0.299989f);
    EXPECT_TRUE (m.getControls().isLinked());
}

// Two channels alike give two outputs alike, linked or not, and the same
// either way (each channel's envelope is the other's); with one input the
// link does nothing.
TYPED_TEST (WahKind, IdenticalChannelsStayIdentical)
{
    std::vector<float> outputs[2];
    for (int linked : { 0, 1 })
    {
        typename TypeParam::Model m;
        m.setParameter (WP::envAmount, 0.7f);
        m.setParameter (WP::pedalPos, 0.2f);
        m.setParameter (WP::linkOn, (float) linked);
        prepare (m, 48000.0f, 128, 2);
        auto l = noise (9600, 5), r = l;
        run (m, l, r, 128);
        EXPECT_EQ (l, r) << linked;
        outputs[linked] = l;
    }
    EXPECT_EQ (outputs[0], outputs[1]);

    std::vector<float> mono[2];
    for (int linked : { 0, 1 })
    {
        typename TypeParam::Model m;
        m.setParameter (WP::envAmount, 0.7f);
        m.setParameter (WP::linkOn, (float) linked);
        prepare (m, 48000.0f, 128, 1);
        auto l = noise (4800, 5), r = noise (4800, 6);
        run (m, l, r, 128);
        mono[linked] = l;
    }
    EXPECT_EQ (mono[0], mono[1]);
}

// The envelope pushes the resonance up the sweep with the playing level:
// loud notes brighten the output against the same notes with no envelope;
// sweeping down, the envelope takes the resonance down.
TEST (Wah, TheEnvelopeMovesTheSweepWithThePlayingLevel)
{
    const auto highShare = [] (float amount, bool sweepDown) {
        ModuleFxAXWahFilterModel m;
        m.setParameter (WP::envAmount, amount);
        m.setParameter (WP::sweepDownOn, sweepDown ? 1.0f : 0.0f);
        prepare (m, 48000.0f, 128, 1);
        auto l = noise (24000, 8, 0.5f), unused = l;
        run (m, l, unused, 128);
        // What a first difference keeps: the upper part of the spectrum.
        double all = 0.0, high = 0.0;
        for (size_t i = 12001; i < l.size(); ++i)
        {
            const double x = (double) l[i], d = (double) l[i] - (double) l[i - 1];
            all += x * x;
            high += d * d;
        }
        return high / all;
    };
    EXPECT_GT (highShare (0.5f, false), 4.0 * highShare (0.0f, false));
    EXPECT_LT (highShare (0.5f, true), 0.5 * highShare (0.0f, true));
}

// Switched off it fades to the input and then passes it untouched; the fade's
// end clears the circuit, the follower and the smoothers (back to 1e-20), so
// switched on again it glides up from zero behind its fade-in.
TEST (Wah, SwitchedOffItPassesTheInputAndComesBackGlidingUp)
{
    ModuleFxVGWahFilterModel m;
    m.setParameter (WP::envAmount, 0.5f);
    prepare (m, 48000.0f, 512, 2);
    auto l = noise (4800, 1), r = noise (4800, 2);
    run (m, l, r, 512);
    set (m, WP::onBypass, 0.0f);
    auto fade = noise (1024, 3), fadeR = noise (1024, 4);
    run (m, fade, fadeR, 512);
    EXPECT_EQ (m.getControls().smoothedLevel(), 1e-20f);
    EXPECT_EQ (m.getControls().smoothedPedal(), 1e-20f);
    auto x = noise (512, 5), y = noise (512, 6);
    const auto dx = x, dy = y;
    m.processBlock (x.data(), y.data(), 512);
    EXPECT_EQ (x, dx);
    EXPECT_EQ (y, dy);

    set (m, WP::onBypass, 1.0f);
    m.processBlock (x.data(), y.data(), 1);
    EXPECT_LT (m.getControls().smoothedLevel(), 0.299989f * 0.02f) << "one step up from zero";
    auto rest = noise (4800, 7), restR = noise (4800, 8);
    run (m, rest, restR, 512);
    EXPECT_NEAR (m.getControls().smoothedLevel(), 0.299989f, 1e-6f);
}

TYPED_TEST (WahKind, OutputIsBitIdenticalAcrossBlockSizes)
{
    for (int inputs : { 1, 2 })
        for (int linked : { 0, 1 })
        {
            const auto outputs = outputsByBlockSize (inputs, 6000, [linked] {
                auto m = std::make_unique<typename TypeParam::Model>();
                m->setParameter (WP::envAmount, 0.6f);
                m->setParameter (WP::pedalPos, 0.3f);
                m->setParameter (WP::linkOn, (float) linked);
                return m;
            });
            EXPECT_EQ (outputs[0], outputs[1]) << inputs << " " << linked;
            EXPECT_EQ (outputs[0], outputs[2]) << inputs << " " << linked;
        }
}

TYPED_TEST (WahKind, BlocksPassUntouchedUntilTheFirstSettling)
{
    typename TypeParam::Model m;
    EXPECT_TRUE (passesUntilSettled (m));
    EXPECT_TRUE (changesNoiseOnceSettled (m));
}

// On the host's audio thread: macro automation at the block start, edits of
// every knob and switch (fades with their clears), blocks longer than
// prepared.
TEST (Wah, ProcessBlockAllocatesNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    for (int inputs : { 1, 2 })
    {
        ModuleFxCBWahFilterModel m;
        for (int p = 1; p < WP::count; ++p)
            m.setMacroParameterIndex (p, 9);
        prepare (m, 48000.0f, 512, inputs);
        EXPECT_EQ (audioThreadAllocations (m, 12,
                                           [&m] (int k) {
                                               set (m, WP::onBypass, k % 5 == 2 ? 0.0f : 1.0f);
                                               set (m, WP::envAttack, (float) k / 12.0f);
                                               set (m, WP::q, 1.0f - (float) k / 12.0f);
                                           }),
                   0)
            << inputs;
    }
}

// Every host rate and block size the plug-in meets, every knob and switch at
// either end, loud noise then silence: finite samples, no subnormals, and
// silence in gives exact silence out.
TYPED_TEST (WahKind, FiniteAndCleanOverParametersRatesAndBlockSizes)
{
    for (float fs : { 8000.0f, 11025.0f, 22050.0f, 32000.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f, 384000.0f })
        for (int size : { 1, 64, 1000, 4096 })
            for (float v : { 0.0f, 1.0f })
                for (int inputs : { 1, 2 })
                {
                    SCOPED_TRACE (::testing::Message() << fs << " Hz, block " << size << ", " << v << ", " << inputs);
                    typename TypeParam::Model m;
                    for (int p = 1; p < WP::count; ++p)
                        m.setParameter (p, p % 2 == 0 ? v : 1.0f - v);
                    m.setParameter (WP::level, 1.0f);
                    m.setParameter (WP::envRelease, std::numeric_limits<float>::quiet_NaN());
                    prepare (m, fs, size, inputs);
                    auto l = noise (8192, 3, 1.0f), r = noise (8192, 4, 1.0f);
                    for (size_t i = 4096; i < l.size(); ++i)
                        l[i] = r[i] = 0.0f;
                    run (m, l, r, size);
                    ASSERT_EQ (firstUncleanSample (l), -1);
                    ASSERT_EQ (firstUncleanSample (r), -1);

                    typename TypeParam::Model quiet;
                    prepare (quiet, fs, size, inputs);
                    auto zl = constant (4096, 0.0f), zr = zl;
                    run (quiet, zl, zr, size);
                    ASSERT_EQ (peak (zl), 0.0f);
                    ASSERT_EQ (peak (zr), 0.0f);
                }
}

// After a loud burst at the defaults, the silence that follows reaches exact
// zeros (the circuit's anti-denormal step), with one channel and two.
TYPED_TEST (WahKind, SilenceAfterALoudBurstReachesExactZeros)
{
    for (int inputs : { 1, 2 })
    {
        typename TypeParam::Model m;
        m.setParameter (WP::envAmount, 0.4f);
        prepare (m, 48000.0f, 512, inputs);
        auto l = noise (4800, 7, 1.0f), r = noise (4800, 8, 1.0f);
        run (m, l, r, 512);
        auto quiet = constant (48000 * 6, 0.0f), quietR = quiet;
        run (m, quiet, quietR, 512);
        EXPECT_EQ (firstUncleanSample (quiet), -1);
        EXPECT_EQ (peak (quiet, quiet.size() - 48000), 0.0f) << inputs;
        EXPECT_EQ (peak (quietR, quietR.size() - 48000), 0.0f) << inputs;
    }
}

// SweepDownOn turned on and off at the heel moves the resonance from one
// end of the sweep to the other, as a pedal rocked heel to toe does. Plucked
// notes at -12 dBFS (each starting 10 ms before a flip, at its loudest when
// it comes), SweepDownOn on at 1 s and off at 3 s, or turned every second:
// the peak stays within 3 dB of the loudest steady pedal position (11 of
// them). The wahs at the default Q (the AX and the VG at Q 0 too), and the Mu filter's
// band pass on the same control chain.
TEST (Wah, TurningTheSweepAtTheHeelPeaksAsASteadyPedal)
{
    const double rate = 48000.0;
    auto notes = sound_test::pluck (rate);
    notes.insert (notes.begin(), (size_t) (0.49 * rate), 0.0f);
    notes.resize ((size_t) (3.25 * rate));
    const struct
    {
        int id;
        float q;
    } rows[] { { 1100, 0.5f }, { 1101, 0.5f }, { 1101, 0.0f }, { 1102, 0.5f }, { 1102, 0.0f }, { 1103, 0.5f } };
    const auto peakOf = [&] (int id, float q, float pedal, const std::vector<std::pair<double, float>>& turns) {
        auto m = createNewModuleModel (id);
        // The Mu filter's parameters follow its type: band pass.
        const int offset = id == 1103 ? 1 : 0;
        if (id == 1103)
            m->setParameter (1, 0.5f);
        m->setParameter (offset + WP::q, q);
        m->setParameter (offset + WP::pedalPos, pedal);
        prepare (*m, (float) rate, 128, 1);
        auto l = notes, r = notes;
        size_t next = 0;
        for (size_t i = 0; i < l.size(); i += 128)
        {
            while (next < turns.size() && (size_t) (turns[next].first * rate) <= i)
                set (*m, offset + WP::sweepDownOn, turns[next++].second);
            m->processBlock (l.data() + i, r.data() + i, (int) std::min<size_t> (128, l.size() - i));
        }
        return dB (peak (l));
    };
    CaseSpread rowSpread;
    for (const auto& row : rows)
    {
        if (! rowSpread.take())
            continue;
        SCOPED_TRACE (::testing::Message() << row.id << ", Q " << row.q);
        double steady = -200.0;
        CaseSpread spread;
        for (int p = 0; p <= 10; ++p)
            if (spread.take())
                steady = std::max (steady, peakOf (row.id, row.q, 0.1f * (float) p, {}));
        const double once = peakOf (row.id, row.q, 0.0f, { { 1.0, 1.0f }, { 3.0, 0.0f } });
        const double everySecond = peakOf (row.id, row.q, 0.0f, { { 1.0, 1.0f }, { 2.0, 0.0f }, { 3.0, 1.0f } });
        EXPECT_LT (once, steady + 3.0) << "steady " << steady;
        EXPECT_LT (everySecond, steady + 3.0) << "steady " << steady;
    }
}

} // namespace wah_test
