// The Chordiva Harmonizer as the floor plays it: identity and rows, its laws,
// the rate factor and dry delay, the dry path at defaults, pans, restarts,
// the envelope, its state, rates, block sizes and the audio thread.
#include "../../FxTestSupport.h"

#include "modules/fx/pitch/chordiva/ModuleFxChordivaHarmonizerModel.h"
#include "modules/fx/pitch/tunavox/TunavoxParameters.h"
#include "plugin/floor/ModuleFactory.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

namespace chordiva_harmonizer_test
{
using namespace fx_test;

using Model = ModuleFxChordivaHarmonizerModel;
using Index = ChordivaParameters::Index;
namespace CP = ChordivaParameters;

// Level position whose gain is 1, about 0.80888 on the 0 to 1 scale. The gain law reaches 2 at
// position 1, so full level is twice this.
constexpr float unity = CP::unityLevel;

// Root mean square over the half-open range from `from` up to but not including `to`. The range
// must hold at least one sample and lie inside x, as an empty one divides zero by zero and gives a
// NaN. Squares are summed in double so that thousands of small float terms keep their precision.
double rms (const std::vector<float>& x, size_t from, size_t to)
{
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += (double) x[i] * (double) x[i];
    return std::sqrt (sum / (double) (to - from));
}

TEST (ChordivaHarmonizer, FactoryMakesItWithItsIdentityAndRows)
{
    auto m = createNewModuleModel (1801);
    // Fatal on failure, because the lines below dereference the pointer.
    ASSERT_NE (dynamic_cast<Model*> (m.get()), nullptr);
    EXPECT_STREQ (m->getName(), "Chordiva Harmonizer");
    EXPECT_EQ (m->getDescription().descriptiveName, "Quad engine polyphonic pitch shifter/harmonizer.");
    EXPECT_EQ (m->getDescription().category, "Pitch");
    EXPECT_EQ (m->getDescription().version, "1.0.0");
    EXPECT_EQ (m->getDescription().availableInputs, 2);
    EXPECT_EQ (m->getDescription().availableOutputs, 2);
    // The rows stand in parameter order, 29 in all, and the state tests index into the same order.
    // Intervals are stored as a fraction of 48 steps with 0.5 as no shift, so the defaults 0,
    // 0.25, 0.75 and 1 are -24, -12, +12 and +24 semitones.
    expectParameterRows (
        *m, { { "OnBypass", 1.0f },          { "DryAlignOn", 0.0f },        { "DryLevel", unity },
              { "DryPanning", 0.5f },        { "Pitch1Level", 0.0f },       { "Pitch1Panning", 0.5f },
              { "Pitch1SemiTone", 0.0f },    { "Pitch2Level", 0.0f },       { "Pitch2Panning", 0.5f },
              { "Pitch2SemiTone", 0.25f },   { "Pitch3Level", 0.0f },       { "Pitch3Panning", 0.5f },
              { "Pitch3SemiTone", 0.75f },   { "Pitch4Level", 0.0f },       { "Pitch4Panning", 0.5f },
              { "Pitch4SemiTone", 1.0f },    { "DetuneDryIn", 0.0f },       { "DetuneP1P2In", 0.0f },
              { "DetuneP3P4In", 1.0f },      { "DetuneCent", 0.5f },        { "DetuneLevel", 0.0f },
              { "EnvelopeLinkOn", 1.0f },    { "EnvelopeDryIn", 0.0f },     { "EnvelopeSensitivity", 0.0f },
              { "EnvelopeAttack", 0.5f },    { "LowpassDryIn", 0.0f },      { "LowpassFreq", 1.0f },
              { "LowpassQ", 0.0f },          { "Level", unity } });
    // The module keeps its two outputs whatever is asked: a request for one output leaves the
    // count at 2, and so does a drop to one input.
    m->setOutputsUsed (1);
    EXPECT_EQ (m->getOutputsUsed(), 2);
    m->setInputsUsed (1);
    EXPECT_EQ (m->getOutputsUsed(), 2);
}

// Pins the curves from a 0 to 1 parameter to its physical value at five points. Attack, cutoff and
// Q share one curve, which gives 0, 0.025, 0.1, 0.325 and 1 at the quarters: at 0.75 the attack is
// 4 * 0.325 = 1.3 s and the cutoff 100 + 19900 * 0.325 = 6567.5 Hz. The ratio is 2 to the power 4p
// - 2, and the cents are 100p - 50.
TEST (ChordivaHarmonizer, Laws)
{
    struct Row
    {
        float p;
        double gain, attack, hz, q;
        float ratio;
        int cents;
    };
    const Row rows[] = {
        { 0.0f, 0.0, 0.0, 100.0, 0.707, 0.25f, -50 },
        { 0.25f, 0.08893, 0.1, 100.0 + 19900.0 * 0.025, 0.707 + 2.121 * 0.025, 0.5f, -25 },
        { 0.5f, 0.30044, 0.4, 2090.0, 0.9191, 1.0f, 0 },
        { 0.75f, 0.80351, 1.3, 100.0 + 19900.0 * 0.325, 0.707 + 2.121 * 0.325, 2.0f, 25 },
        { 1.0f, 2.0, 4.0, 20000.0, 2.828, 4.0f, 50 },
    };
    for (const auto& row : rows)
    {
        EXPECT_NEAR (CP::gainOf (row.p), row.gain, 1e-5) << row.p;
        EXPECT_NEAR (CP::attackSeconds (row.p), row.attack, 1e-6) << row.p;
        // Wider tolerance than the others, because neighbouring floats near 20000 are already
        // about 0.002 apart.
        EXPECT_NEAR (TunavoxParameters::lowpassHz (row.p), row.hz, 1e-2) << row.p;
        EXPECT_NEAR (CP::lowpassQOf (row.p), row.q, 1e-4) << row.p;
        EXPECT_NEAR (CP::ratioOf (row.p), row.ratio, 1e-6) << row.p;
        EXPECT_EQ (CP::centsOf (row.p), row.cents) << row.p;
    }
    EXPECT_NEAR (CP::gainOf (unity), 1.0, 1e-6);
    // 0.505 stands for half a cent, so this tells rounding to 1 from rounding to 0.
    EXPECT_EQ (CP::centsOf (0.505f), 1) << "halves away from zero";
    // Position 25 of 48 is one above the centre at 24, so the ratio must be that of one semitone:
    // 4 * 25 / 48 - 2 = 1/12 of an octave.
    EXPECT_NEAR (CP::ratioOf (25.0f / 48.0f), std::exp2 (1.0 / 12.0), 1e-6);
}

// The shifter runs at 44.1 or 48 kHz when the host rate is a multiple of one;
// the dry delay holds 1024 M samples; the delay and the envelope's fade by M.
TEST (ChordivaHarmonizer, RateFactorAndDryDelay)
{
    struct Row
    {
        float fs;
        int factor;
        float shifterRate;
    };
    // The last two rates are multiples of neither 44.1 nor 48 kHz, so the factor stays 1 and the
    // shifter runs at the host rate itself.
    const Row rows[] = { { 44100.0f, 1, 44100.0f },  { 48000.0f, 1, 48000.0f },  { 88200.0f, 2, 44100.0f },
                         { 96000.0f, 2, 48000.0f },  { 132300.0f, 3, 44100.0f }, { 176400.0f, 4, 44100.0f },
                         { 192000.0f, 4, 48000.0f }, { 32000.0f, 1, 32000.0f },  { 50000.0f, 1, 50000.0f } };
    for (const auto& row : rows)
    {
        Model m;
        // Set before prepare, so that the first block already runs with the long delay and no
        // switch dip has to be waited for.
        m.setParameter (Index::dryAlignOn, 1.0f);
        prepare (m, row.fs, 64);
        EXPECT_EQ (m.getRateFactor(), row.factor) << row.fs;
        EXPECT_EQ (m.getShifterRate(), row.shifterRate) << row.fs;
        EXPECT_EQ (m.getDryDelayLength(), 1024 * row.factor) << row.fs;
        block (m);
        EXPECT_EQ (m.getDryDelay(), 512 * row.factor) << row.fs;
        EXPECT_EQ (m.getEnvelopeLength(), 512 * row.factor) << row.fs;
        // Taken at the bottom of the path switches' dip.
        set (m, Index::dryAlignOn, 0.0f);
        // With DryAlignOn now off, this switch is what keeps a delay in the dry path: 128 M
        // samples, to match the shorter envelope. With both off the dry signal is not delayed at
        // all, as the defaults test shows by comparing sample for sample.
        set (m, Index::envelopeDryIn, 1.0f);
        dipBlocks (m, row.fs);
        // The dip has run down by now, yet the old length must still hold; the next block takes up
        // the new one. At 96 kHz that is a step from 1024 to 256 samples. A change made sooner
        // would jump while the signal is still audible.
        EXPECT_EQ (m.getDryDelay(), 512 * row.factor) << row.fs;
        block (m);
        EXPECT_EQ (m.getDryDelay(), 128 * row.factor) << row.fs;
        EXPECT_EQ (m.getEnvelopeLength(), 128 * row.factor) << row.fs;
    }
}

// DryAlignOn delays the dry signal by 512 M samples, wrapping round the line
// (3072 samples at 132.3 kHz); before any rate set-up the line is there.
TEST (ChordivaHarmonizer, DryAlignDelaysTheDrySignal)
{
    for (const float fs : { 44100.0f, 96000.0f, 132300.0f })
    {
        Model m;
        m.setParameter (Index::dryAlignOn, 1.0f);
        prepare (m, fs, 100);
        // Read after prepare, since the factor depends on the rate: 512, 1024 and 1536 samples for
        // the three rates.
        const int d = 512 * m.getRateFactor();
        // Four times the longest line, so that the write position wraps several times at each
        // rate.
        auto l = noise (4 * 3072, 1), r = noise (4 * 3072, 2);
        // run works in place, so the input is kept here for the comparison.
        const auto x = l;
        run (m, l, r, 100);
        // The first d samples are left out, as they come from before the input began. The gain
        // appears twice because DryLevel and Level both stand at unity and multiply.
        for (size_t i = (size_t) d; i < x.size(); ++i)
            ASSERT_NEAR (l[i], x[i - (size_t) d] * CP::gainOf (unity) * CP::gainOf (unity), 2e-6) << fs << " " << i;
    }
    // This model never sees prepare. It must still have a line to read and write, and the check
    // asks just for clean samples, not for a certain delay.
    Model early;
    early.setParameter (Index::dryAlignOn, 1.0f);
    early.forceCalcParams();
    auto l = noise (2048, 3), r = noise (2048, 4);
    run (early, l, r, 256);
    EXPECT_EQ (firstUncleanSample (l), -1);
}

// At the defaults the output is the input at 0 dB twice, from one input or two.
TEST (ChordivaHarmonizer, DefaultsPassTheInput)
{
    const double g = (double) CP::gainOf (unity);
    for (const int inputs : { 1, 2 })
    {
        Model m;
        prepare (m, 48000.0f, 128, inputs);
        // With one input the right buffer starts as a copy of the left, so both outputs are held
        // against the same signal and the mono case must feed both sides.
        auto l = noise (8192, 5), r = inputs == 2 ? noise (8192, 6) : l;
        const auto xl = l, xr = r;
        run (m, l, r, 128);
        for (size_t i = 0; i < l.size(); ++i)
        {
            ASSERT_NEAR (l[i], (double) xl[i] * g * g, 1e-6) << inputs << " " << i;
            ASSERT_NEAR (r[i], (double) xr[i] * g * g, 1e-6) << inputs << " " << i;
        }
    }
}

// One input, voice 1 at full level hard left: on the left sqrt 2 times what
// it gives at the centre, nothing on the right.
TEST (ChordivaHarmonizer, AVoiceHardLeftFromOneInput)
{
    // Indexed by take, then by channel: take 0 is hard left and take 1 is centred.
    std::vector<float> out[2][2];
    for (int take = 0; take < 2; ++take)
    {
        Model m;
        // The dry signal is silenced so that the output holds the voice alone.
        m.setParameter (Index::dryLevel, 0.0f);
        m.setParameter (Index::pitch1Level, 1.0f);
        // Position 31 is 31 - 24 = +7 semitones, so the voice is really shifted and not merely
        // passed through.
        m.setParameter (Index::pitch1SemiTone, 31.0f / 48.0f);
        m.setParameter (Index::pitch1Panning, take == 0 ? 0.0f : 0.5f);
        prepare (m, 44100.0f, 128, 1);
        auto l = sine (8192, 220.0, 44100.0), r = l;
        run (m, l, r, 128);
        out[take][0] = l;
        out[take][1] = r;
    }
    // Exactly zero, not just small: the far side's pan gain must vanish at the end of its travel.
    EXPECT_EQ (peak (out[0][1]), 0.0f);
    // Makes sure the voice sounds at all; two silent takes would pass the comparison below.
    EXPECT_GT (rms (out[0][0], 4096, 8192), 0.2);
    for (size_t i = 0; i < out[0][0].size(); ++i)
        ASSERT_NEAR (out[0][0][i], std::sqrt (2.0) * (double) out[1][0][i], 1e-5) << i;
}

// One step of an interval cuts the voices at the next block; they return
// after the shifters' lag. A level change restarts nothing.
TEST (ChordivaHarmonizer, AnIntervalStepRestartsTheVoices)
{
    Model m;
    m.setParameter (Index::dryLevel, 0.0f);
    m.setParameter (Index::pitch1Level, unity);
    m.setParameter (Index::pitch1SemiTone, 0.5f);
    prepare (m, 44100.0f, 128, 2);
    // 8192 samples let the shifters' lag pass, so the second half measures a settled level.
    auto l = sine (8192, 330.0, 44100.0), r = l;
    run (m, l, r, 128);
    const double before = rms (l, 4096, 8192);
    ASSERT_GT (before, 0.1);
    const long restarts = m.getRestarts();
    // Gives voice 2 a level while its interval stays put. The counter must not move, or riding a
    // level would cut the sound.
    set (m, Index::pitch2Level, 0.3f);
    auto same = sine (1024, 330.0, 44100.0), sameR = same;
    run (m, same, sameR, 128);
    EXPECT_EQ (m.getRestarts(), restarts);

    // From position 24 to 25, the smallest step there is, +1 semitone. It must count as one
    // restart, not one for each block that follows.
    set (m, Index::pitch1SemiTone, 25.0f / 48.0f);
    auto after = sine (8192, 330.0, 44100.0), afterR = after;
    run (m, after, afterR, 128);
    EXPECT_EQ (m.getRestarts(), restarts + 1);
    // The window starts at sample 16, which leaves a few samples for the cut itself, and ends
    // before the voices are back. The level there must be under a thousandth of the settled one.
    EXPECT_LT (rms (after, 16, 512), 1e-3 * before);
    EXPECT_GT (rms (after, 4096, 8192), 0.5 * before);
}

// Sensitivity 0 keeps the envelope's gain at 1: the attack time changes
// nothing. With a sensitivity the voices and the dry signal swell in.
TEST (ChordivaHarmonizer, EnvelopeMutesOnlyWithASensitivity)
{
    // Renders one note through a fresh model, so that no envelope state passes from one take to
    // the next, and returns the left channel. The dry path is put through the envelope too;
    // otherwise it would sound on at full level and hide the swell.
    const auto render = [] (float sensitivity, float attack) {
        Model m;
        m.setParameter (Index::pitch3Level, unity);
        m.setParameter (Index::envelopeDryIn, 1.0f);
        m.setParameter (Index::envelopeSensitivity, sensitivity);
        m.setParameter (Index::envelopeAttack, attack);
        prepare (m, 44100.0f, 128, 2);
        // 1000 samples of silence, 6000 of the note, then silence again: the envelope needs a
        // clear onset to start from.
        auto l = constant (8192, 0.0f);
        const auto note = sine (6000, 196.0, 44100.0);
        std::copy (note.begin(), note.end(), l.begin() + 1000);
        auto r = l;
        run (m, l, r, 128);
        return l;
    };
    const auto steady = render (0.0f, 0.5f);
    // Compared bit for bit: at sensitivity 0 the attack time may not even change the rounding.
    EXPECT_EQ (render (0.0f, 0.0f), steady);
    EXPECT_EQ (render (0.0f, 1.0f), steady);
    const auto swelled = render (1.0f, 1.0f);
    // The window opens at 1000 + 128, the note's start plus the dry delay at factor 1. It lasts
    // 1872 samples, about 42 ms, against an attack of 4 s, so the gain has barely begun to rise.
    EXPECT_LT (rms (swelled, 1128, 3000), 0.3 * rms (steady, 1128, 3000));
}

// Intervals are written as whole positions from 0 to 48, not as the 0 to 1 value: 0.25 becomes 12
// and 0.75 becomes 36. Switches become true or false, and the other numbers carry five decimals.
TEST (ChordivaHarmonizer, DefaultStateInParameterOrder)
{
    Model m;
    const auto texts = stateTexts (*m.getModuleStateElement());
    ASSERT_EQ (texts.size(), 29u);
    EXPECT_EQ (texts[0], "OnBypass=true:boolean");
    EXPECT_EQ (texts[1], "DryAlignOn=false:boolean");
    EXPECT_EQ (texts[2], "DryLevel=0.80888:number");
    EXPECT_EQ (texts[6], "Pitch1SemiTone=0:number");
    EXPECT_EQ (texts[9], "Pitch2SemiTone=12:number");
    EXPECT_EQ (texts[12], "Pitch3SemiTone=36:number");
    EXPECT_EQ (texts[15], "Pitch4SemiTone=48:number");
    EXPECT_EQ (texts[18], "DetuneP3P4In=true:boolean");
    EXPECT_EQ (texts[19], "DetuneCent=0.50000:number");
    EXPECT_EQ (texts[21], "EnvelopeLinkOn=true:boolean");
    EXPECT_EQ (texts[25], "LowpassDryIn=false:boolean");
    EXPECT_EQ (texts[28], "Level=0.80888:number");
}

// An interval is divided by 48 on reading, so 36 gives 0.75. Finite values out of range go to the
// nearer end (-40 to 0, 99 to 1), while nan and inf are dropped and the default stays.
TEST (ChordivaHarmonizer, StateReadingAsOneTable)
{
    const float keep = keepsDefault;
    expectStateValues<Model> ({
        { R"(<Value property="Pitch1SemiTone" type="number">36</Value>)", Index::pitch1SemiTone, 0.75f },
        { R"(<Value property="Pitch2SemiTone" type="number">-40</Value>)", Index::pitch2SemiTone, 0.0f },
        { R"(<Value property="Pitch3SemiTone" type="number">99</Value>)", Index::pitch3SemiTone, 1.0f },
        { R"(<Value property="Pitch4SemiTone" type="number">nan</Value>)", Index::pitch4SemiTone, keep },
        { R"(<Value property="Pitch1Panning" type="number">5</Value>)", Index::pitch1Panning, 1.0f },
        { R"(<Value property="DetuneCent" type="number">0.73</Value>)", Index::detuneCent, 0.73f },
        { R"(<Value property="DetuneCent" type="number">-2</Value>)", Index::detuneCent, 0.0f },
        { R"(<Value property="DryAlignOn" type="boolean">true</Value>)", Index::dryAlignOn, 1.0f },
        { R"(<Value property="Level" type="number">inf</Value>)", Index::level, keep },
    });
}

TEST (ChordivaHarmonizer, StateRoundTripsExactly)
{
    std::vector<float> values (29);
    for (int i = 0; i < 29; ++i)
        values[(size_t) i] = (float) ((i * 7) % 10) / 10.0f;
    // These indices are the switches, which can hold just 0 or 1. The odd ones are turned on,
    // which moves several away from their defaults.
    for (const int b : { 0, 1, 16, 17, 18, 21, 22, 25 })
        values[(size_t) b] = (float) (b % 2);
    // The four intervals must lie on whole steps, since the state keeps a whole position and a
    // value in between could not come back exactly. They become 26, 29, 32 and 35, or +2, +5, +8
    // and +11 semitones.
    for (const int s : { 6, 9, 12, 15 })
        values[(size_t) s] = (float) (s + 20) / 48.0f;
    expectStateRoundTrip<Model> (values);
}

TEST (ChordivaHarmonizer, HostileFilterStatesLeaveAPlayableModule)
{
    // Mixes values out of range, nan, values with no type attribute and 1e39, which is too large
    // for a float. Voice 1 and the detune are turned up, so that their interval and cents are
    // really used when the module plays.
    expectPlayableAfterFilterState<Model> (
        R"(<FILTER><MODULEINOUT numInputsUsed="1" numOutputsUsed="1"/><MODULESTATE>
           <Value property="Pitch1SemiTone" type="number">-40</Value><Value property="Pitch1Level" type="number">1</Value>
           <Value property="Pitch2Panning" type="number">5</Value><Value property="Pitch2Level" type="number">nan</Value>
           <Value property="DetuneCent" type="number">nan</Value><Value property="DetuneLevel">1</Value>
           <Value property="EnvelopeSensitivity">1e39</Value></MODULESTATE></FILTER>)");
}

// Every host rate, each with two of the block sizes, every parameter at
// either end, loud noise then silence, one input and two: finite samples and
// no subnormals; silence in, silence out. (The shared grid of every rate by
// every block size costs the five vocoders some seconds.)
TEST (ChordivaHarmonizer, FiniteAndCleanOverParametersRatesAndBlockSizes)
{
    const juce::ScopedNoDenormals noDenormals;
    const float rates[] { 8000.0f, 11025.0f, 22050.0f, 32000.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f, 384000.0f };
    const int sizes[] { 1, 64, 1000, 4096 };
    for (size_t k = 0; k < std::size (rates); ++k)
        for (int v = 0; v < 2; ++v)
        {
            const float fs = rates[k];
            // The two sizes for a rate lie two places apart in the table: the first rate gets 1
            // and 1000, the second 64 and 4096. The input count alternates, so each rate runs once
            // with one input and once with two.
            const int size = sizes[(k + (size_t) v * 2) % 4], inputs = 1 + (int) ((k + (size_t) v) % 2);
            SCOPED_TRACE (::testing::Message() << fs << " Hz, block " << size << ", " << v << ", " << inputs);
            Model m;
            // Starts at 1 to leave OnBypass at its default of on. Even and odd parameters stand at
            // opposite ends, and the second pass swaps them.
            for (int p = 1; p < m.getParameterNum(); ++p)
                m.setParameter (p, p % 2 == v ? 0.0f : 1.0f);
            prepare (m, fs, size, inputs);
            // Silence goes in first, while the delay lines and the shifters are still empty, so
            // the output must be exactly zero.
            auto quiet = constant (1024, 0.0f), quietR = quiet;
            run (m, quiet, quietR, size);
            ASSERT_EQ (peak (quiet), 0.0f);
            ASSERT_EQ (peak (quietR), 0.0f);
            auto l = noise (6144, 3, 1.0f), r = noise (6144, 4, 1.0f);
            // The second half is silent so that tails and filters decay, which is where subnormal
            // values would turn up.
            for (size_t i = 3072; i < l.size(); ++i)
                l[i] = r[i] = 0.0f;
            run (m, l, r, size);
            ASSERT_EQ (firstUncleanSample (l), -1);
            ASSERT_EQ (firstUncleanSample (r), -1);
        }
}

TEST (ChordivaHarmonizer, OutputIsBitIdenticalAcrossBlockSizes)
{
    // The factory builds a new model for each block size, as leftover state would make the runs
    // differ. Two voices, the detune and the envelope are on, so the output shows whether their
    // inner timing follows the sample count and not the host's block edges.
    expectSameOutputAtBlockSizes ([] {
        auto m = std::make_unique<Model>();
        m->setParameter (Index::pitch1Level, 0.7f);
        m->setParameter (Index::pitch3Level, 0.6f);
        m->setParameter (Index::detuneLevel, 0.5f);
        m->setParameter (Index::envelopeSensitivity, 0.6f);
        return m;
    });
}

// Restarts, fades and their clears on the audio thread allocate nothing.
TEST (ChordivaHarmonizer, ProcessBlockAllocatesNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    expectNoAllocationsWhileEdited<Model> ([] (ModuleModel& m, int k) {
        // Bypass goes off at k = 2, 7, 12 and so on, so its fades run in between the other edits.
        set (m, Index::onBypass, k % 5 == 2 ? 0.0f : 1.0f);
        // Moves by one step at each edit, which forces a restart of the voices each time.
        set (m, Index::pitch1SemiTone, (float) (k % 49) / 48.0f);
        set (m, Index::detuneCent, (float) k / 12.0f);
        set (m, Index::lowpassFreq, (float) k / 12.0f);
        set (m, Index::pitch4Level, (float) k / 12.0f);
    });
}
} // namespace chordiva_harmonizer_test
