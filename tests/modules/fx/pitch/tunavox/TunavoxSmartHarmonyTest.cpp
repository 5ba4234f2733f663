// The Tunavox Smart Harmony as the floor plays it: identity and rows, its
// laws, the dry and conditioned paths at defaults, harmonies by pitch, the
// restarts, channels, pans and the output low-pass, its state, the clear
// budget, rates, block sizes and the audio thread.
#include "../../FxTestSupport.h"
#include "support/dsp/CookbookBiquad.h"

#include "modules/fx/pitch/tunavox/HarmonyScales.h"
#include "modules/fx/pitch/tunavox/ModuleFxTunavoxSmartHarmonyModel.h"
#include "plugin/documents/SafeXml.h"
#include "plugin/floor/ModuleFactory.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

// This directory's tests compile as one unit: names of its own.
namespace tunavox_smart_harmony_test {

using namespace fx_test;

namespace
{
using Model = ModuleFxTunavoxSmartHarmonyModel;
using Index = TunavoxParameters::Index;
namespace TP = TunavoxParameters;

// Steps as the panel sets them.
float position (int p)
{
    return (float) p / 16.0f;
}
float keyOf (int k)
{
    return (float) k / 11.0f;
}
float scaleOf (int s)
{
    return (float) s / 17.0f;
}
constexpr int minusOctave = 0, unison = 8, plus3rd = 10, plusOctave = 16;

std::unique_ptr<Model> made (float fs, int block, int inputs, std::initializer_list<std::pair<int, float>> settings)
{
    auto m = std::make_unique<Model>();
    for (const auto& [index, value] : settings)
        m->setParameter (index, value);
    prepare (*m, fs, block, inputs);
    return m;
}

// The input through the 10 Hz high-pass and the 17 kHz low-pass, then the
// wet 17 kHz low-pass and the output low-pass at 20 kHz.
std::vector<double> conditioned (std::vector<double> x, double fs)
{
    x = cookbook (x, true, 10.0, fs);
    x = cookbook (x, false, 17000.0, fs);
    x = cookbook (x, false, 17000.0, fs);
    return cookbook (x, false, 20000.0, fs);
}

// The amplitude of the sinusoid at hz in y[from, end), by a rotating phasor
// (no sine per sample).
double magnitudeAt (const std::vector<float>& y, double hz, double fs, size_t from)
{
    const double w = 2.0 * M_PI * hz / fs;
    const double cw = std::cos (w), sw = std::sin (w);
    double c = 1.0, s = 0.0, re = 0.0, im = 0.0;
    for (size_t i = from; i < y.size(); ++i)
    {
        re += (double) y[i] * c;
        im += (double) y[i] * s;
        const double next = c * cw - s * sw;
        s = s * cw + c * sw;
        c = next;
    }
    return 2.0 * std::hypot (re, im) / (double) (y.size() - from);
}

// The frequency of the largest spectral peak of y[from, end) between lo
// and hi Hz: 5 Hz steps, then 0.05 Hz steps around the best.
double peakFrequency (const std::vector<float>& y, double fs, size_t from, double lo, double hi)
{
    double best = lo, most = -1.0;
    for (double hz = lo; hz <= hi; hz += 5.0)
        if (const double a = magnitudeAt (y, hz, fs, from); a > most)
        {
            most = a;
            best = hz;
        }
    const double centre = best;
    for (double hz = centre - 5.0; hz <= centre + 5.0; hz += 0.05)
        if (const double a = magnitudeAt (y, hz, fs, from); a > most)
        {
            most = a;
            best = hz;
        }
    return best;
}

float ratioOf (int semitones)
{
    return std::exp2 ((float) semitones / 12.0f);
}
} // namespace

TEST (TunavoxSmartHarmony, FactoryMakesItWithItsIdentityAndRows)
{
    auto m = createNewModuleModel (1802);
    ASSERT_NE (dynamic_cast<Model*> (m.get()), nullptr);
    EXPECT_STREQ (m->getName(), "Tunavox Smart Harmony");
    EXPECT_EQ (m->getDescription().descriptiveName, "Monophonic dual voiced intelligent harmony generator");
    EXPECT_EQ (m->getDescription().format, "Effect");
    EXPECT_EQ (m->getDescription().category, "Pitch");
    EXPECT_EQ (m->getDescription().version, "1.0.0");
    EXPECT_EQ (m->getDescription().availableInputs, 2);
    EXPECT_EQ (m->getDescription().availableOutputs, 2);
    EXPECT_STREQ (SmartHarmonizer::dspName, "SmartHarmonizer");
    const struct
    {
        const char* name;
        float value;
    } rows[] {
        { "OnBypass", 1.0f },        { "DryLevel", 0.5f },        { "DryPanning", 0.5f },    { "Key", 0.0f },
        { "Scale", 0.0f },           { "Harmony1Note", 0.5f },    { "Harmony1Level", 0.5f }, { "Harmony1Panning", 0.5f },
        { "Harmony1Delay", 0.0f },   { "Harmony2Note", 0.5f },    { "Harmony2Level", 0.0f }, { "Harmony2Panning", 0.5f },
        { "Harmony2Delay", 0.0f },   { "LowpassDryIn", 0.0f },    { "LowpassFreq", 1.0f },   { "Level", 0.5f },
        { "LinkOn", 1.0f },          { "ReferenceFrequency", 0.5f },
    };
    ASSERT_EQ (m->getParameterNum(), 18);
    for (int i = 0; i < 18; ++i)
    {
        EXPECT_STREQ (m->getParameterName (i), rows[i].name);
        EXPECT_EQ (m->getDefaultParameter (i), rows[i].value);
        EXPECT_EQ (m->getParameter (i), rows[i].value);
        EXPECT_EQ (m->getMacroParameterIndex (i), 0);
    }
    EXPECT_STREQ (m->getParameterName (18), "");
    EXPECT_EQ (m->getDefaultParameter (-1), 0.0f);
}

TEST (TunavoxSmartHarmony, Laws)
{
    for (const auto& [p, hz] : { std::pair { 0.0f, 400.0f }, std::pair { 0.5f, 440.0f }, std::pair { 1.0f, 480.0f },
                                 std::pair { 0.19f, 415.0f } })
        EXPECT_EQ (TP::referenceHz (p), hz) << p;
    EXPECT_FLOAT_EQ (TP::lowpassHz (0.0f), 100.0f);
    EXPECT_FLOAT_EQ (TP::lowpassHz (1.0f), 20000.0f);
    EXPECT_EQ (TP::delayMs (0.5f), 500);
    EXPECT_EQ (TP::delayMs (0.0005f), 1) << "halves away from zero";
    EXPECT_EQ (TP::gainOf (0.5f), 1.0f);

    const struct
    {
        float p, left, right;
    } pans[] { { 0.5f, 1.0f, 1.0f }, { 0.0f, std::sqrt (2.0f), 0.0f }, { 1.0f, 0.0f, std::sqrt (2.0f) },
               { 0.25f, 1.26491f, 0.63246f }, { 0.75f, 0.63246f, 1.26491f } };
    for (const auto& c : pans)
    {
        const auto g = TP::panOf (c.p);
        EXPECT_NEAR (g.left, c.left, 1e-5f) << c.p;
        EXPECT_NEAR (g.right, c.right, 1e-5f) << c.p;
    }
    EXPECT_EQ (TP::panOf (0.5f).left, 1.0f) << "the centre passes at unity";
    EXPECT_EQ (TP::panOf (0.5f).right, 1.0f);
}

// Defaults at 44.1 kHz: the dry impulse at 0, then nothing until the
// conditioned impulse 663 samples later (662 of pre-delay, 1 of the shifter);
// Harmony1Delay 0.5 moves it by 22050 samples.
TEST (TunavoxSmartHarmony, TheDryAndTheConditionedImpulse)
{
    const double fs = 44100.0;
    for (const auto& [delay, lag] : { std::pair { 0.0f, 663 }, std::pair { 0.5f, 663 + 22050 } })
    {
        SCOPED_TRACE (delay);
        auto m = made ((float) fs, 256, 2, { { Index::harmony1Delay, delay } });
        const int n = lag + 3000;
        auto l = constant (n, 0.0f), r = constant (n, 0.0f);
        ASSERT_FALSE (l.empty() || r.empty());
        l[0] = r[0] = 1.0f;
        run (*m, l, r, 256);
        EXPECT_EQ (l[0], 1.0f);
        EXPECT_EQ (r[0], 1.0f);
        for (int i = 1; i < lag; ++i)
            ASSERT_EQ (l[(size_t) i], 0.0f) << i;
        std::vector<double> impulse (3000, 0.0);
        impulse[0] = 1.0;
        const auto expected = conditioned (impulse, fs);
        for (int k = 0; k < 3000; ++k)
        {
            ASSERT_NEAR (l[(size_t) (lag + k)], expected[(size_t) k], 2e-7) << k;
            ASSERT_EQ (r[(size_t) (lag + k)], l[(size_t) (lag + k)]) << k;
        }
        EXPECT_GT (std::abs (l[(size_t) lag]), 0.1f);
    }
}

// A 220 Hz tone (A) in C major: "+1 Oct" sounds 440 Hz, "-1 Oct" 110 Hz,
// "+3rd" C, 261.6 Hz; the dry signal off, linked and split, and "+1 Oct" in
// mono too.
TEST (TunavoxSmartHarmony, HarmoniesByPitch)
{
    const double fs = 44100.0;
    const struct
    {
        int position;
        double hz;
        int inputs;
        float link;
    } cases[] { { plusOctave, 440.0, 2, 1.0f }, { plusOctave, 440.0, 2, 0.0f }, { plusOctave, 440.0, 1, 1.0f },
                { plusOctave, 440.0, 1, 0.0f }, { minusOctave, 110.0, 2, 1.0f }, { minusOctave, 110.0, 2, 0.0f },
                { plus3rd, 261.63, 2, 1.0f },   { plus3rd, 261.63, 2, 0.0f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << c.position << ", " << c.inputs << " inputs, link " << c.link);
        auto m = made ((float) fs, 128, c.inputs,
                       { { Index::dryLevel, 0.0f }, { Index::harmony1Note, position (c.position) }, { Index::linkOn, c.link } });
        auto l = sine (33075, 220.0, fs, 0.4), r = l;
        run (*m, l, r, 128);
        EXPECT_NEAR (peakFrequency (l, fs, 22050, 80.0, 600.0), c.hz, 0.005 * c.hz);
        EXPECT_NEAR (peakFrequency (r, fs, 22050, 80.0, 600.0), c.hz, 0.005 * c.hz);
    }
}

// A new key restarts both voices, even when the intervals stay, without a
// click: the voices glide to silence over 10 ms, restart at the next block
// start, stay silent for the pre-delay and the shifter's sample and come back
// gliding in. A new scale between two modes with the same intervals restarts
// nothing.
TEST (TunavoxSmartHarmony, AKeyRestartsTheVoicesThroughADipAModeWithTheSameIntervalsDoesNot)
{
    const float fs = 44100.0f;
    const int block = 64;
    auto m = made (fs, block, 2, { { Index::dryLevel, 0.0f }, { Index::harmony1Note, position (plus3rd) } });
    auto warm = sine (22050, 220.0, fs), warmR = warm;
    run (*m, warm, warmR, block);
    const long restarts = m->getRestarts();
    const auto largestStep = [] (const std::vector<float>& y, size_t from, size_t to) {
        float largest = 0.0f;
        for (size_t i = from + 1; i < to; ++i)
            largest = std::max (largest, std::abs (y[i] - y[i - 1]));
        return largest;
    };

    set (*m, Index::scale, scaleOf (1)); // Dorian: the same row
    auto same = sine (2048, 220.0, fs), sameR = same;
    run (*m, same, sameR, block);
    EXPECT_EQ (m->getRestarts(), restarts);
    EXPECT_GT (peak (same, 0), 0.1f) << "no gap";
    const float steadyStep = largestStep (same, 0, same.size());

    set (*m, Index::key, keyOf (7));
    auto after = sine (4096, 220.0, fs), afterR = after;
    run (*m, after, afterR, block);
    EXPECT_EQ (m->getRestarts(), restarts + 1);
    // The block start after the dip's bottom.
    const int dip = ValueGlide<float>::lengthAt (fs);
    const int restart = (dip + block - 1) / block * block;
    EXPECT_GT (peak (std::vector<float> (after.begin(), after.begin() + dip / 2)), 0.05f) << "fading out";
    for (int i = restart; i < restart + 663; ++i)
        ASSERT_EQ (after[(size_t) i], 0.0f) << i;
    EXPECT_GT (peak (after, (size_t) (restart + 663 + dip)), 0.1f);
    EXPECT_LE (largestStep (after, 0, after.size()), steadyStep * 1.5f);

    set (*m, Index::harmony1Note, position (plusOctave));
    auto octave = sine (2048, 220.0, fs), octaveR = octave;
    run (*m, octave, octaveR, block);
    EXPECT_EQ (m->getRestarts(), restarts + 2) << "a new interval";
}

// After a restart a mode sounds the major row: C minor "+3rd" is +4 until a
// note is found; C then gives E flat (+3), which silence keeps.
TEST (TunavoxSmartHarmony, NominalUntilANoteIsFoundThenHeld)
{
    const float fs = 48000.0f;
    auto m = made (fs, 64, 2, { { Index::scale, scaleOf (5) }, { Index::harmony1Note, position (plus3rd) } });
    block (*m, 64);
    EXPECT_EQ (m->getRatio (0), ratioOf (4));
    auto note = sine (9600, 261.63, fs), noteR = note;
    run (*m, note, noteR, 64);
    EXPECT_FLOAT_EQ (m->getRatio (0), ratioOf (3));
    auto quiet = constant (48000, 0.0f), quietR = quiet;
    run (*m, quiet, quietR, 64);
    EXPECT_FLOAT_EQ (m->getRatio (0), ratioOf (3));
}

// One input: copied to the right and both processed; two outputs whatever a
// stored state says. LinkOn off with two inputs: the left note drives voice
// 1, the right one voice 2 (C and D, "+3rd": +4 and +3).
TEST (TunavoxSmartHarmony, ChannelsAndTheLink)
{
    auto mono = made (48000.0f, 64, 1, { { Index::harmony1Note, position (plusOctave) }, { Index::linkOn, 0.0f } });
    EXPECT_EQ (mono->getOutputsUsed(), 2);
    mono->setOutputsUsed (1);
    EXPECT_EQ (mono->getOutputsUsed(), 2);
    auto l = sine (9600, 196.0, 48000.0), r = noise (9600, 3);
    run (*mono, l, r, 64);
    EXPECT_EQ (l, r);
    EXPECT_GT (peak (l), 0.3f);

    auto split = made (48000.0f, 64, 2,
                       { { Index::harmony1Note, position (plus3rd) }, { Index::harmony2Note, position (plus3rd) },
                         { Index::harmony2Level, 0.5f }, { Index::linkOn, 0.0f } });
    auto left = sine (14400, 261.63, 48000.0), right = sine (14400, 293.66, 48000.0);
    run (*split, left, right, 64);
    EXPECT_FLOAT_EQ (split->getRatio (0), ratioOf (4));
    EXPECT_FLOAT_EQ (split->getRatio (1), ratioOf (3));

    // Switching the link restarts both voices at the stereo block after its
    // dip to the dry signal.
    const long restarts = split->getRestarts();
    set (*split, Index::linkOn, 1.0f);
    dipBlocks (*split, 48000.0f);
    EXPECT_EQ (split->getRestarts(), restarts);
    block (*split, 64);
    EXPECT_EQ (split->getRestarts(), restarts + 1);
}

// Pans: the dry signal hard left gives sqrt 2 on the left and nothing on the
// right; voice 2 at level 0 is silent whatever it shifts.
TEST (TunavoxSmartHarmony, PansAndLevels)
{
    auto m = made (44100.0f, 64, 2, { { Index::harmony1Level, 0.0f }, { Index::dryPanning, 0.0f },
                                      { Index::harmony2Note, position (minusOctave) } });
    const auto x = noise (4096, 9);
    auto l = x, r = x;
    run (*m, l, r, 64);
    for (size_t i = 0; i < x.size(); ++i)
    {
        ASSERT_FLOAT_EQ (l[i], std::sqrt (2.0f) * x[i]) << i;
        ASSERT_EQ (r[i], 0.0f) << i;
    }
}

// The output low-pass at 100 Hz closes the wet signal alone, or the dry
// signal too with LowpassDryIn: a 5 kHz dry tone passes or falls by 40 dB.
TEST (TunavoxSmartHarmony, TheOutputLowpassTakesTheDrySignalWithLowpassDryIn)
{
    for (float dryIn : { 0.0f, 1.0f })
    {
        auto m = made (48000.0f, 64, 2, { { Index::harmony1Level, 0.0f }, { Index::lowpassFreq, 0.0f },
                                          { Index::lowpassDryIn, dryIn } });
        const auto x = sine (24000, 5000.0, 48000.0);
        auto l = x, r = x;
        run (*m, l, r, 64);
        const double gain = amplitudeAt (l, 5000.0, 48000.0, 12000, 12000) / 0.5;
        if (dryIn > 0.5f)
            EXPECT_LT (gain, 0.01);
        else
            EXPECT_EQ (l, x);
    }
}

TEST (TunavoxSmartHarmony, DefaultStateInParameterOrder)
{
    Model m;
    EXPECT_EQ (stateTexts (*m.getModuleStateElement()),
               (std::vector<juce::String> {
                   "OnBypass=true:boolean", "DryLevel=0.50000:number", "DryPanning=0.50000:number", "Key=0:number",
                   "Scale=0:number", "Harmony1Note=8:number", "Harmony1Level=0.50000:number",
                   "Harmony1Panning=0.50000:number", "Harmony1Delay=0.00000:number", "Harmony2Note=8:number",
                   "Harmony2Level=0.00000:number", "Harmony2Panning=0.50000:number", "Harmony2Delay=0.00000:number",
                   "LowpassDryIn=false:boolean", "LowpassFreq=1.00000:number", "Level=0.50000:number",
                   "LinkOn=true:boolean", "ReferenceFrequency=0.50000:number" }));
}

TEST (TunavoxSmartHarmony, StateReadingAsOneTable)
{
    const float keep = keepsDefault;
    expectStateValues<Model> ({
        { R"(<Value property="Key" type="number">7</Value>)", Index::key, 7.0f / 11.0f },
        { R"(<Value property="Key" type="number">20</Value>)", Index::key, 1.0f },
        { R"(<Value property="Scale" type="number">3</Value>)", Index::scale, 3.0f / 17.0f },
        { R"(<Value property="Harmony1Note" type="number">16</Value>)", Index::harmony1Note, 1.0f },
        { R"(<Value property="Harmony2Note" type="number">-4</Value>)", Index::harmony2Note, 0.0f },
        { R"(<Value property="Harmony2Note" type="number">nan</Value>)", Index::harmony2Note, keep },
        { R"(<Value property="Harmony1Panning" type="number">5</Value>)", Index::harmony1Panning, 1.0f },
        { R"(<Value property="Harmony1Delay" type="number">-3</Value>)", Index::harmony1Delay, 0.0f },
        { R"(<Value property="Harmony2Delay" type="number">nan</Value>)", Index::harmony2Delay, keep },
        { R"(<Value property="Level" type="number">inf</Value>)", Index::level, keep },
        { R"(<Value property="LinkOn" type="boolean">false</Value>)", Index::linkOn, 0.0f },
        { R"(<Value property="LowpassDryIn" type="boolean">TRUE</Value>)", Index::lowpassDryIn, 0.0f },
        { R"(<Value property="ReferenceFrequency" type="number">0.25</Value>)", Index::referenceFrequency, 0.25f },
        { R"(<Value property="Scale" type="number">words</Value>)", Index::scale, 0.0f },
    });
}

// Written and read back exactly; the selectors' steps as they play.
TEST (TunavoxSmartHarmony, StateRoundTripsExactly)
{
    Model written;
    const float values[18] { 0.0f,          0.123f,         0.98765f, keyOf (5),  scaleOf (13), position (3),
                             0.7f,          0.2f,           0.456f,   position (15), 1.0f,      0.0f,
                             1.0f,          1.0f,           0.33333f, 0.9f,       0.0f,         0.625f };
    for (int i = 0; i < 18; ++i)
        written.setParameter (i, values[i]);
    const auto state = written.getModuleStateElement();
    Model read;
    read.readPresetElement (state->getFirstChildElement(), nullptr, true);
    for (int i = 0; i < 18; ++i)
        EXPECT_FLOAT_EQ (read.getParameter (i), values[i]) << i;
    EXPECT_EQ (stateTexts (*read.getModuleStateElement()), stateTexts (*state));

    // A value on an exact half of a step saves the step it plays.
    Model half;
    half.setParameter (Index::harmony1Note, 1.0f / 32.0f);
    const auto halfState = half.getModuleStateElement();
    EXPECT_EQ (halfState->getChildElement (Index::harmony1Note)->getAllSubText(), "1");
}

TEST (TunavoxSmartHarmony, HostileFilterStatesLeaveAPlayableModule)
{
    const char* documents[] {
        R"(<FILTER><MODULEDESC name="Tunavox Smart Harmony"/><MODULESTATE><Value property="Key" type="number">1e39</Value>
           <Value property="Harmony1Panning" type="number">5</Value><Value property="Harmony1Delay" type="number">-3</Value>
           <Value property="Level" type="number">nan</Value><Value property="Scale">-7</Value></MODULESTATE></FILTER>)",
        R"(<FILTER><MODULEINOUT numInputsUsed="1" numOutputsUsed="1"/><MODULESTATE>
           <Value property="Harmony2Note">99</Value><Value/><Value property="LinkOn">maybe</Value></MODULESTATE></FILTER>)",
    };
    for (const char* text : documents)
        expectPlayableAfterFilterState<Model> (text);

    const auto parsed = SafeXml::parse (documents[1], SafeXml::documentLimits);
    Model m;
    m.setFilterState (parsed.root.get(), nullptr);
    EXPECT_EQ (m.getOutputsUsed(), 2) << "a stored output count of 1 is not taken";
}

// Switched off it fades to the input and passes it untouched; the fade's end
// restarts the voices.
TEST (TunavoxSmartHarmony, SwitchedOffItPassesTheInputAndRestarts)
{
    auto m = made (48000.0f, 512, 2, { { Index::harmony1Note, position (plusOctave) } });
    auto l = sine (4800, 220.0, 48000.0), r = l;
    run (*m, l, r, 512);
    const long restarts = m->getRestarts();
    set (*m, Index::onBypass, 0.0f);
    auto fade = noise (1024, 3), fadeR = noise (1024, 4);
    run (*m, fade, fadeR, 512);
    EXPECT_EQ (m->getRestarts(), restarts + 1);
    auto x = noise (512, 5), y = noise (512, 6);
    const auto dx = x, dy = y;
    m->processBlock (x.data(), y.data(), 512);
    EXPECT_EQ (x, dx);
    EXPECT_EQ (y, dy);
}

// At 192 and 384 kHz in 64-sample blocks, a new key at every block and the
// module switched off and on (off, each block restarts at once; heard, the
// voices dip first): no callback zeroes more than 2 MB, and the delays, far
// longer than that, only forget.
TEST (TunavoxSmartHarmony, NoCallbackClearsMoreThanTheBudget)
{
    constexpr long long budget = 2LL << 20;
    for (float fs : { 192000.0f, 384000.0f })
    {
        SCOPED_TRACE (fs);
        auto m = made (fs, 64, 2, { { Index::harmony2Level, 0.5f } });
        const long long delayBytes = 2LL * m->getVoiceDelay (0).getLength() * 2 * (long long) sizeof (double);
        EXPECT_GT (delayBytes, budget) << "clearing the delays would break the budget";
        const long restarts = m->getRestarts();
        auto l = noise (64, 1), r = noise (64, 2);
        for (int k = 0; k < 400; ++k)
        {
            set (*m, Index::key, keyOf (k % 12));
            if (k % 50 == 5)
                set (*m, Index::onBypass, 0.0f);
            if (k % 50 == 45)
                set (*m, Index::onBypass, 1.0f);
            const long long before = m->getClearedBytes();
            m->processBlock (l.data(), r.data(), 64);
            ASSERT_LE (m->getClearedBytes() - before, budget) << k;
        }
        EXPECT_GT (m->getRestarts() - restarts, 50);
        for (int v = 0; v < 2; ++v)
            EXPECT_EQ (m->getVoiceDelay (v).getClearedBytes(), 0);
        EXPECT_EQ (m->getPreDelay().getClearedBytes(), 0);
    }
}

// The fixed 17 kHz low-passes, held to 0.45 fs, stay stable at low rates: an
// impulse rings out.
TEST (TunavoxSmartHarmony, TheFixedLowpassesStayStableAtLowRates)
{
    for (float fs : { 8000.0f, 11025.0f, 22050.0f, 32000.0f })
    {
        auto m = made (fs, 64, 2, { { Index::harmony2Level, 0.5f }, { Index::harmony2Note, position (minusOctave) } });
        auto l = constant ((int) fs, 0.0f), r = l;
        l[0] = r[0] = 1.0f;
        run (*m, l, r, 64);
        EXPECT_EQ (firstUncleanSample (l), -1) << fs;
        EXPECT_LT (peak (l, (size_t) (0.75f * fs)), 1e-6f) << fs;
    }
}

// Every host rate and block size the plug-in meets, every knob at either
// end: finite samples, no subnormals; silence in, silence out. The right
// input is a tone with a burst of full-scale noise (noise alone keeps the
// trackers searching every lag: the finder's dearest case, measured by the
// benchmark).
TEST (TunavoxSmartHarmony, FiniteAndCleanOverParametersRatesAndBlockSizes)
{
    const juce::ScopedNoDenormals noDenormals;
    for (float fs : { 8000.0f, 11025.0f, 22050.0f, 32000.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f, 384000.0f })
        for (int size : { 1, 64, 1000, 4096 })
            for (float v : { 0.0f, 1.0f })
            {
                // A mono input, copied to the right, runs the same stereo
                // engine: one block size shows it.
                const int inputs = size == 64 ? 1 : 2;
                SCOPED_TRACE (::testing::Message() << fs << " " << size << " " << v << " " << inputs);
                Model m;
                for (int p = 1; p < Index::count; ++p)
                    m.setParameter (p, p % 2 == 0 ? v : 1.0f - v);
                m.setParameter (Index::harmony1Delay, 0.002f);
                m.setParameter (Index::level, std::numeric_limits<float>::quiet_NaN());
                prepare (m, fs, size, inputs);
                auto quiet = constant (512, 0.0f), quietR = quiet;
                run (m, quiet, quietR, size);
                ASSERT_EQ (peak (quiet), 0.0f);
                ASSERT_EQ (peak (quietR), 0.0f);
                auto l = sine (2048, 196.0, (double) fs, 1.0), r = sine (2048, 311.0, (double) fs, 1.0);
                const auto burst = noise (256, 3, 1.0f);
                std::copy (burst.begin(), burst.end(), r.begin() + 256);
                for (size_t i = 1024; i < l.size(); ++i)
                    l[i] = r[i] = 0.0f;
                run (m, l, r, size);
                ASSERT_EQ (firstUncleanSample (l), -1);
                ASSERT_EQ (firstUncleanSample (r), -1);
            }
}

TEST (TunavoxSmartHarmony, OutputIsBitIdenticalAcrossBlockSizes)
{
    for (int inputs : { 1, 2 })
        for (float link : { 1.0f, 0.0f })
        {
            const auto outputs = outputsByBlockSize (inputs, 6000, [link] {
                auto m = std::make_unique<Model>();
                m->setParameter (Index::harmony1Note, position (plusOctave));
                m->setParameter (Index::harmony2Note, position (3));
                m->setParameter (Index::harmony2Level, 0.6f);
                m->setParameter (Index::harmony2Delay, 0.01f);
                m->setParameter (Index::linkOn, link);
                return m;
            });
            EXPECT_EQ (outputs[0], outputs[1]) << inputs << " " << link;
            EXPECT_EQ (outputs[0], outputs[2]) << inputs << " " << link;
        }
}

// Until the first settling blocks pass untouched; once settled the voice
// joins the dry signal after the pre-delay.
TEST (TunavoxSmartHarmony, BlocksPassUntouchedUntilTheFirstSettling)
{
    Model m;
    EXPECT_TRUE (passesUntilSettled (m));
    m.forceCalcParams();
    auto l = noise (2048, 1), r = noise (2048, 2);
    const auto dl = l;
    run (m, l, r, 64);
    EXPECT_NE (l, dl);
}

// On the host's audio thread: macro automation at the block start, edits of
// the key, steps, levels, delays, link and switch (restarts and fades with
// their clears), and blocks longer than prepared.
TEST (TunavoxSmartHarmony, ProcessBlockAllocatesNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    for (int inputs : { 1, 2 })
    {
        Model m;
        for (int p = 1; p < Index::count; ++p)
            m.setMacroParameterIndex (p, 9);
        prepare (m, 48000.0f, 512, inputs);
        EXPECT_EQ (audioThreadAllocations (m, 12,
                                           [&m] (int k) {
                                               set (m, Index::onBypass, k % 5 == 2 ? 0.0f : 1.0f);
                                               set (m, Index::key, keyOf (k % 12));
                                               set (m, Index::harmony1Note, position (k % 17));
                                               set (m, Index::lowpassFreq, (float) k / 12.0f);
                                               set (m, Index::harmony2Delay, (float) k / 12.0f);
                                           }),
                   0)
            << inputs;
    }
}

} // namespace tunavox_smart_harmony_test
