// The Sweepor Modulated Filter as the floor plays it: identity and rows, the
// rate and the filter the LFO sweeps, the curve files, the oversampling
// change through silence, the stereo modes and switch, its state, block
// sizes, rates and hostile input.
#include "../../FxTestSupport.h"

#include "../../../pedals/PedalTestSupport.h"
#include "modules/fx/modulation/sweepor/ModuleFxSweeporModulatedFilterModel.h"
#include "plugin/floor/ModuleFactory.h"
#include "support/ui/WidgetHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace sweepor_test
{
using namespace fx_test;
namespace P = SweeporParameters;

// On the library's curves.
struct Sweepor1604 : ModuleFxSweeporModulatedFilterModel
{
    Sweepor1604() : ModuleFxSweeporModulatedFilterModel (pedal_test::library) {}
    // For the tests that need a folder with a damaged or missing curve file.
    explicit Sweepor1604 (const juce::File& folder) : ModuleFxSweeporModulatedFilterModel (folder) {}
};

const CurveFixtures fixtures = curveFixtures ("distortion");

TEST (Sweepor, FactoryMakesItWithItsIdentityAndRows)
{
    // The 21 is the number of parameters and matches the rows listed below; a new parameter
    // changes both, as well as the written state and the round trip further down.
    expectModelIdentity ({ 1604, "Sweepor Modulated Filter", "Modulated LFO Filter with Distortion.", "Other Modulation",
                           "1.0.1" },
                         21);
    auto made = createNewModuleModel (1604);
    // The factory hands back the base type, so the cast is what proves that the id leads to this
    // class.
    ASSERT_NE (dynamic_cast<ModuleFxSweeporModulatedFilterModel*> (made.get()), nullptr);
    Sweepor1604 m;
    EXPECT_TRUE (m.areTablesLoaded());
    // The defaults are values from 0 to 1. LFORateSync starts at 1/6, which is step 3 of 18, the
    // number the saved state shows for it.
    expectParameterRows (m, { { "OnBypass", 1.0f },        { "LFOMode", 0.0f },         { "LFORate", 0.5f },
                              { "LFORateSync", 1.0f / 6.0f }, { "LFODepth", 0.5f },     { "FilType", 0.0f },
                              { "FilStartFreq", 0.5f },    { "FilEndFreq", 0.5f },      { "FilQ", 0.5f },
                              { "DistOn", 0.0f },          { "DistGain", 0.5f },        { "DistTone", 0.5f },
                              { "DistPrePost", 0.0f },     { "Mix", 0.5f },             { "Level", 0.5f },
                              { "StereoOn", 0.0f },        { "StereoModeType", 0.0f },  { "StereoWidth", 0.5f },
                              { "StereoReverseOn", 0.0f }, { "SyncOn", 0.0f },          { "Oversampling", 0.0f } });
}

// The LFO runs at half the rate (its shapes run twice a cycle), the mode
// its selector's step, the tempo taken at a block start.
TEST (Sweepor, RateModeAndTempoReachTheLfo)
{
    // Step 8 of 18 is one cycle a beat: 2 Hz at 120 bpm, 1.5 Hz at 90. The rate value 0.5 in the
    // synced rows would give 2 Hz as well, so it is the 90 bpm row that shows the tempo at work.
    // Mode 0.625 lies between two steps (0.625 x 4 = 2.5) and has to give shape 2.
    const struct
    {
        float rate, rateSync, mode;
        bool synced;
        float bpm, hz;
        int lfoMode;
    } cases[] {
        { 0.0f, 0.0f, 0.0f, false, 120.0f, 0.01f, 0 },       { 0.5f, 0.0f, 0.25f, false, 120.0f, 2.0f, 1 },
        { 1.0f, 0.0f, 0.5f, false, 120.0f, 20.0f, 2 },       { 0.5f, 8.0f / 18.0f, 0.75f, true, 120.0f, 2.0f, 3 },
        { 0.5f, 8.0f / 18.0f, 1.0f, true, 90.0f, 1.5f, 4 },  { 0.5f, 0.0f, 0.625f, false, 120.0f, 2.0f, 2 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << c.rate << " " << c.rateSync << " " << c.synced << " " << c.bpm);
        Sweepor1604 m;
        prepare (m, 48000.0f, 64, 1);
        m.setBpm (c.bpm);
        set (m, P::lfoRate, c.rate);
        set (m, P::lfoRateSync, c.rateSync);
        set (m, P::syncOn, c.synced ? 1.0f : 0.0f);
        set (m, P::lfoMode, c.mode);
        // One block has to run before the LFO is read, because the new tempo is taken up at its
        // start.
        block (m);
        const auto& lfo = m.getChannel().getLfo();
        // For 2 Hz the phase runs at 1 Hz, an increment of 1 / 48000 a sample; the shape then
        // completes two sweeps in each turn of the phase. The tolerances grow with the rate so
        // that 0.01 Hz is held as strictly as 20 Hz.
        EXPECT_NEAR (lfo.getFreq(), 0.5f * c.hz, c.hz * 1e-5f);
        EXPECT_NEAR (lfo.getIncrement(), 0.5f * c.hz / 48000.0f, c.hz * 1e-10f);
        EXPECT_EQ (lfo.getLFOMode(), c.lfoMode);
    }
}

// The wet signal alone (Mix 1) against a reference: the cookbook low-pass
// retuned every sample from the sine LFO, then the 20 Hz high-pass.
TEST (Sweepor, TheFilterFollowsTheLfoSampleBySample)
{
    Sweepor1604 m;
    // The values are in place before prepare and stay fixed, since the reference below takes them
    // as constant from its first sample and models no glide.
    m.setParameter (P::mix, 1.0f);
    m.setParameter (P::lfoDepth, 1.0f);
    m.setParameter (P::filStartFreq, 0.2f);
    m.setParameter (P::filEndFreq, 0.8f);
    m.setParameter (P::lfoRate, 0.9f);
    prepare (m, 48000.0f, 64, 1);
    auto x = noise (4800, 3), r = x;
    // run overwrites its buffers, so the reference needs its own copy of the input.
    const auto input = x;
    run (m, x, r, 64);

    const double fs = 48000.0, s = P::filterFrequency (0.2f), e = P::filterFrequency (0.8f);
    // Q stays at its default setting of 0.5, about 0.707. The increment is worked out in float and
    // the phase below is a float too, so that the reference gathers the same kind of rounding as
    // the LFO.
    const double q = P::filterQ (0.5f), inc = (double) (P::freeRate (0.9f) * 0.5f / 48000.0f);
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0, hp = 0;
    const double p = std::exp (-2.0 * M_PI * 20.0 / fs);
    float phase = 0.0f;
    double worst = 0.0;
    for (size_t i = 0; i < input.size(); ++i)
    {
        // 12.566371 is 4 pi, which gives two sweeps per turn of the phase. The sweep is read
        // before the phase moves on, as the oscillator does; the other order would put the
        // reference one sample ahead. The phase needs no wrap here, because the cosine repeats by
        // itself.
        const double sweep = (1.0 - std::cos (12.566371 * (double) phase)) * 0.5;
        phase += (float) inc;
        const double f = P::sweptFrequency (sweep, s, e, 1.0);
        // The coefficients are worked out afresh for each sample from the swept frequency; holding
        // them for a block would not stay within the tolerance of the comparison.
        const double w = 2.0 * M_PI * f / fs, alpha = std::sin (w) / (2.0 * q), c = std::cos (w), a0 = 1.0 + alpha;
        const double in = input[i];
        const double y = ((1.0 - c) / 2.0 * in + (1.0 - c) * x1 + (1.0 - c) / 2.0 * x2 + 2.0 * c * y1 - (1.0 - alpha) * y2) / a0;
        // The older sample is moved first; the other way round x2 would receive the new input and
        // the delay would be lost.
        x2 = x1;
        x1 = in;
        y2 = y1;
        y1 = y;
        // hp is the input smoothed by a one-pole low-pass at 20 Hz, and y - hp is what remains
        // above it. p is about 0.9974 at 48 kHz.
        hp = (1.0 - p) * y + p * hp;
        worst = std::max (worst, std::abs ((double) x[i] - (y - hp)));
    }
    EXPECT_LT (worst, 2e-4);
}

// Notch halves Q, whichever of the two was set last.
TEST (Sweepor, TheNotchHalvesTheQ)
{
    // Type and Q both feed the filter's real Q, so each order is tried: a halving done in just one
    // of the two setters would fail in one pass.
    for (bool typeFirst : { true, false })
    {
        Sweepor1604 notch, lowpass;
        for (auto* m : { &notch, &lowpass })
            prepare (*m, 48000.0f, 64, 1);
        if (typeFirst)
            set (notch, P::filType, 1.0f);
        set (notch, P::filQ, 0.0f);
        if (! typeFirst)
            set (notch, P::filType, 1.0f);
        set (lowpass, P::filQ, 0.0f);
        set (lowpass, P::lfoDepth, 0.0f);
        // Depth 0 keeps the filter at its start frequency, 1000 Hz by default, so the notch stands
        // still while the tone plays.
        set (notch, P::lfoDepth, 0.0f);
        // At 1000 Hz (no sweep): the notch's -3 dB points at f (sqrt (1 + 1/(4 Q^2)) +- 1/(2 Q)).
        const double qn = 0.5 * (double) P::filterQ (0.0f);
        // Q 0 is about 0.3535, halved 0.1768. The upper point is then 1000 x (3.000 + 2.829),
        // about 5829 Hz. Without the halving the level there would be about 0.45 instead of 0.354,
        // well outside the tolerance.
        const double upper = 1000.0 * (std::sqrt (1.0 + 1.0 / (4.0 * qn * qn)) + 1.0 / (2.0 * qn));
        set (notch, P::mix, 1.0f);
        auto tone = sine (48000, upper, 48000.0), right = tone;
        run (notch, tone, right, 64);
        // The second half second is measured, after the filter has settled. The tone has an
        // amplitude of 0.5, so 3 dB down is 0.5 / sqrt (2) = 0.354.
        EXPECT_NEAR (amplitudeAt (tone, upper, 48000.0, 24000, 24000), 0.5 / std::sqrt (2.0), 0.01) << typeFirst;
    }
}

// Each curve fixture missing or broken: no tables, and the input passes
// untouched in every setting (the module itself never claims to run).
TEST (Sweepor, MissingOrBrokenCurvesPassTheInputThrough)
{
    for (const char* fault : { "missing", "malformed" })
        for (const char* file : { "HDSD1.meta", "HDSD1.dat" })
        {
            SCOPED_TRACE (std::string (fault) + " " + file);
            Sweepor1604 m (fixtures.without (fault, file));
            EXPECT_FALSE (m.areTablesLoaded());
            prepare (m, 44100.0f, 64, 2);
            // The settings build on each other in the same module: distortion on, then
            // oversampling, then stereo, then off and on again. Each step has to leave both
            // channels bit for bit as they came in, during a change as well as after it.
            for (auto [p, v] : { std::pair { (int) P::distOn, 1.0f }, std::pair { (int) P::oversampling, 1.0f },
                                 std::pair { (int) P::stereoOn, 1.0f }, std::pair { (int) P::onBypass, 0.0f },
                                 std::pair { (int) P::onBypass, 1.0f } })
            {
                set (m, p, v);
                // Lets the service act on the change before the audio plays, since a request left
                // waiting would not show what the service does without tables.
                m.serviceRequests();
                auto l = noise (2048, 7), r = noise (2048, 8);
                const auto inL = l, inR = r;
                run (m, l, r, 64);
                EXPECT_EQ (l, inL) << p;
                EXPECT_EQ (r, inR) << p;
            }
        }
    // The control case: an undamaged copy from the same fixtures loads, so the failures above come
    // from the fault and not from the copying.
    Sweepor1604 fine (fixtures.identity());
    EXPECT_TRUE (fine.areTablesLoaded());
}

// Oversampling changed while on: 0.25 s to silence (11 025 samples at
// 44.1 kHz), silence until the service has rebuilt, then 0.25 s in from
// silence. Off: rebuilt at the next service, no fade. A repeated power, or
// one past 8x, does nothing.
TEST (Sweepor, AnOversamplingChangeFadesThroughSilence)
{
    Sweepor1604 m;
    m.setParameter (P::distOn, 1.0f);
    prepare (m, 44100.0f, 64, 2);
    // 0.25 x 44100 = 11025 samples for the fade and 0.35 x 44100 = 15435 for the warm-up.
    EXPECT_EQ (m.lengths().silenceFade, 11025);
    EXPECT_EQ (m.lengths().warmUp, 15435);
    EXPECT_EQ (m.getProcessState(), ModuleFrame::on);
    set (m, P::oversampling, 2.0f / 3.0f);
    m.serviceRequests();
    // One-sample blocks: the first takes the request, 11 025 fade.
    EXPECT_EQ (samplesToState (m, ModuleFrame::muted), 1 + 11025);
    // Noise goes in while the module is muted, so a peak of exactly 0 means that the output is
    // held silent, not that the input was quiet. The active power is still the old one here.
    auto l = noise (4096, 1), r = l;
    run (m, l, r, 64);
    EXPECT_EQ (peak (l), 0.0f) << "silent until the service";
    EXPECT_EQ (m.getChannel().distortion.getActiveOversampling(), 0);
    // The rebuild happens in this call, between blocks and with the output at zero, so the
    // filters' new state cannot be heard as a click.
    m.serviceRequests();
    EXPECT_EQ (m.getChannel().distortion.getActiveOversampling(), 2);
    EXPECT_EQ (samplesToState (m, ModuleFrame::on), 1 + 11025);
    // The same power again, or one held to 8x: nothing to do.
    set (m, P::oversampling, 2.0f / 3.0f);
    // The value is written again, but the power it stands for is already active; a fade here would
    // be a gap in the sound for nothing.
    EXPECT_FALSE (m.hasPendingWork());
    EXPECT_EQ (m.oversamplingOf (7.0f), 3);

    Sweepor1604 off;
    off.setParameter (P::onBypass, 0.0f);
    prepare (off, 44100.0f, 64, 2);
    // The value 1.0 is the last of four steps, so the power to expect at the end is 3.
    set (off, P::oversampling, 1.0f);
    off.serviceRequests();
    auto x = noise (256, 2), y = x;
    const auto input = x;
    run (off, x, y, 64);
    // The input has to pass exactly while the change is waiting; a fade would show as a difference
    // from the first blocks on.
    EXPECT_EQ (x, input) << "no fade while off";
    off.serviceRequests();
    EXPECT_EQ (off.getChannel().distortion.getActiveOversampling(), 3);
}

// With the distortion off the wet signal has no oversampling delay, so the
// dry signal of the mix is not delayed either: every power plays alike (an
// aligned dry copy would comb against the undelayed filter).
TEST (Sweepor, WithoutTheDistortionThePowerChangesNothing)
{
    std::vector<float> reference;
    for (float power : { 0.0f, 1.0f / 3.0f, 1.0f })
    {
        Sweepor1604 m;
        m.setParameter (P::oversampling, power);
        m.setParameter (P::filEndFreq, 0.9f);
        prepare (m, 48000.0f, 64, 1);
        auto x = noise (2400, 4), r = x;
        run (m, x, r, 64);
        // The first pass, at power 0, becomes the reference; the later ones, at x2 and x8, must
        // equal it bit for bit.
        if (reference.empty())
            reference = x;
        else
            EXPECT_EQ (x, reference) << power;
    }
}

// The three stereo modes against their own laws.
TEST (Sweepor, StereoModes)
{
    // Each call builds a new module, so the LFO starts from the same phase in each run and two
    // outputs can be compared sample by sample. The buffers are played in place, so the caller
    // passes copies of the same input.
    const auto play = [] (float mode, float width, float reverse, float stereoOn, std::vector<float>& l, std::vector<float>& r) {
        Sweepor1604 m;
        m.setParameter (P::mix, 1.0f);
        m.setParameter (P::lfoDepth, 1.0f);
        m.setParameter (P::lfoRate, 0.9f);
        m.setParameter (P::filEndFreq, 0.9f);
        m.setParameter (P::stereoOn, stereoOn);
        m.setParameter (P::stereoModeType, mode);
        m.setParameter (P::stereoWidth, width);
        m.setParameter (P::stereoReverseOn, reverse);
        prepare (m, 48000.0f, 64, 2);
        run (m, l, r, 64);
    };
    // Spread, width 0: both channels (L + R) / 2.
    auto l = noise (4800, 1), r = noise (4800, 2);
    play (0.0f, 0.0f, 0.0f, 1.0f, l, r);
    // The peak is checked as well, since two silent channels would also be equal.
    EXPECT_EQ (l, r);
    EXPECT_GT (peak (l), 0.05f);
    // Pan, width 0: unity gains, the channels as without the stereo modes.
    auto a = noise (4800, 1), b = noise (4800, 2), c = a, d = b;
    play (0.5f, 0.0f, 0.0f, 1.0f, a, b);
    // The same mode setting with StereoOn at 0, so the switch is the sole difference between the
    // two runs.
    play (0.5f, 0.0f, 0.0f, 0.0f, c, d);
    for (size_t i = 0; i < a.size(); ++i)
    {
        ASSERT_NEAR (a[i], c[i], 1e-6f) << i;
        ASSERT_NEAR (b[i], d[i], 1e-6f) << i;
    }
    // Ping-pong: the reverse mirrors the pan (one signal on both inputs).
    auto e = noise (4800, 3), f = e, g = e, h = e;
    // With one signal on both inputs a difference between the channels can come just from the pan,
    // so the left of one run has to be the right of the other.
    play (1.0f, 1.0f, 0.0f, 1.0f, e, f);
    play (1.0f, 1.0f, 1.0f, 1.0f, g, h);
    for (size_t i = 0; i < e.size(); ++i)
    {
        ASSERT_NEAR (e[i], h[i], 1e-6f) << i;
        ASSERT_NEAR (f[i], g[i], 1e-6f) << i;
    }
    // Without this the mirror check would also pass if the pan did nothing and both channels
    // stayed equal.
    EXPECT_NE (e, f);
}

// StereoOn changes the path (the right sweep's phase): the output dips to
// the dry input over 10 ms, the stereo modes are taken at the next block
// start, where the processed signal comes back.
TEST (Sweepor, StereoOnIsTakenAtTheBottomOfADipToTheDrySignal)
{
    const float fs = 48000.0f;
    // The length comes from the same glide the module uses, so the test follows if the rate above
    // is changed.
    const int block = 64, dip = ValueGlide<float>::lengthAt (fs);
    Sweepor1604 m;
    m.setParameter (P::mix, 1.0f);
    m.setParameter (P::lfoDepth, 1.0f);
    m.setParameter (P::filEndFreq, 0.9f);
    prepare (m, fs, block, 2);
    // Plays a tenth of a second with the stereo modes off, so the switch meets a running filter
    // and LFO.
    auto warmL = noise (4800, 1), warmR = noise (4800, 2);
    run (m, warmL, warmR, block);
    set (m, P::stereoOn, 1.0f);
    // The first block start at or after the end of the dip. A dip of 480 samples with blocks of 64
    // gives 543 / 64 = 8 blocks, sample 512; the 32 samples from 480 to 511 are then pure dry
    // signal.
    const int bottom = (dip + block - 1) / block * block;
    const auto inL = noise (bottom + 2 * block, 3), inR = noise (bottom + 2 * block, 4);
    auto l = inL, r = inR;
    for (int from = 0; from < (int) l.size(); from += block)
    {
        m.processBlock (l.data() + from, r.data() + from, block);
        // With the stereo modes off both channels share one sweep and so one filter frequency;
        // once they are on, the right sweep has a phase of its own and the two frequencies part.
        // That shows the exact block in which the new path is taken.
        const bool split = m.getChannel().lastFrequency (0) != m.getChannel().lastFrequency (1);
        EXPECT_EQ (split, from >= bottom) << "the stereo modes from the block after the bottom, " << from;
    }
    // The first half of the dip still differs from the input, so the output moves to the dry
    // signal gradually and does not jump there.
    EXPECT_NE (std::vector<float> (l.begin(), l.begin() + dip / 2), std::vector<float> (inL.begin(), inL.begin() + dip / 2));
    // Exact equality: at the bottom nothing of the processed signal may be left, or the change of
    // path would be heard as a click.
    for (int i = dip; i < bottom; ++i)
    {
        ASSERT_EQ (l[(size_t) i], inL[(size_t) i]) << i;
        ASSERT_EQ (r[(size_t) i], inR[(size_t) i]) << i;
    }
    // The last sample of the first block on the new path, where the processed signal is on its way
    // back.
    EXPECT_NE (l[(size_t) bottom + block - 1], inL[(size_t) bottom + block - 1]) << "processed again";
}

TEST (Sweepor, AMonoInputMadeStereoReportsTwoOutputsOnce)
{
    Sweepor1604 m;
    // Attached before prepare, so a message sent while preparing would be caught too. take() also
    // empties the log, which lets the later checks look at new messages alone.
    widgettest::MessageLog log { m };
    prepare (m, 48000.0f, 64, 1);
    EXPECT_TRUE (log.take().isEmpty());
    EXPECT_EQ (m.getOutputsUsed(), 1);
    m.setParameter (P::stereoOn, 1.0f);
    // The count changes with the parameter itself; no block has to run first.
    EXPECT_EQ (m.getOutputsUsed(), 2);
    EXPECT_EQ (log.take(), juce::StringArray ("ModuleViewController arrangeModelInputsOutputs"));
    // Works the parameters out again with nothing changed. The number of outputs is already 2, so
    // a second message would make the floor arrange itself for no reason.
    m.forceCalcParams();
    EXPECT_TRUE (log.take().isEmpty()) << "once";
}

// The distortion's switches by the switch rule; after the filter it hears
// the filtered signal, so the order is heard.
TEST (Sweepor, DistortionSwitchesPlayAsTheyAreSaved)
{
    // Each call plays the same sine through a new module, so the outputs of two settings can be
    // compared bit for bit.
    const auto output = [] (float on, float post) {
        Sweepor1604 m;
        m.setParameter (P::distOn, on);
        m.setParameter (P::distPrePost, post);
        m.setParameter (P::distGain, 0.9f);
        prepare (m, 48000.0f, 64, 1);
        auto x = sine (4800, 220.0, 48000.0, 0.3), r = x;
        run (m, x, r, 64);
        return x;
    };
    EXPECT_EQ (output (0.3f, 0.0f), output (0.0f, 0.0f)) << "0.3 is off";
    EXPECT_EQ (output (0.7f, 0.0f), output (1.0f, 0.0f));
    EXPECT_EQ (output (1.0f, 0.3f), output (1.0f, 0.0f)) << "0.3 is before the filter";
    // The distortion is not linear, so placing it before or after the filter gives different
    // harmonics. This and the next check also show that the switches do something, without which
    // the equalities above would prove little.
    EXPECT_NE (output (1.0f, 1.0f), output (1.0f, 0.0f));
    EXPECT_NE (output (1.0f, 0.0f), output (0.0f, 0.0f));
}

// ---- "MODULESTATE" ------------------------------------------------------------------

TEST (Sweepor, DefaultStateIsWrittenInTheModulesOrder)
{
    // The order here is not that of the parameter rows: DistPrePost comes before DistGain. Stepped
    // values are written as whole steps, so 1/6 of LFORateSync is 3, free values with five
    // decimals and switches as true or false.
    Sweepor1604 m;
    EXPECT_EQ (stateTexts (*m.getModuleStateElement()),
               (std::vector<juce::String> {
                   "OnBypass=true:boolean", "LFOMode=0:number", "LFORate=0.50000:number", "LFORateSync=3:number",
                   "LFODepth=0.50000:number", "FilType=0:number", "FilStartFreq=0.50000:number",
                   "FilEndFreq=0.50000:number", "FilQ=0.50000:number", "DistOn=false:boolean",
                   "DistPrePost=false:boolean", "DistGain=0.50000:number", "DistTone=0.50000:number",
                   "Mix=0.50000:number", "Level=0.50000:number", "StereoOn=false:boolean", "StereoModeType=0:number",
                   "StereoWidth=0.50000:number", "StereoReverseOn=false:boolean", "SyncOn=false:boolean",
                   "Oversampling=0:number" }));
}

TEST (Sweepor, StateReadingAsOneTable)
{
    // Marks the rows in which the text is refused and the parameter stays at its default.
    const float keep = keepsDefault;
    // Steps are divided by the last step: 3 / 4 = 0.75, 8 / 18, 2 / 3. A number outside the range
    // is held to the nearer end, so step 9 gives 1, -1 gives 0, and even 1e39, more than a float
    // can hold, gives 1. Text that reads as nan or -inf keeps the default instead, and a boolean
    // other than true reads as false.
    expectStateValues<Sweepor1604> ({
        { R"(<Value property="LFOMode" type="number">3</Value>)", P::lfoMode, 0.75f },
        { R"(<Value property="LFOMode" type="number">9</Value>)", P::lfoMode, 1.0f },
        { R"(<Value property="LFORateSync" type="number">8</Value>)", P::lfoRateSync, 8.0f / 18.0f },
        { R"(<Value property="FilType" type="number">2</Value>)", P::filType, 2.0f / 3.0f },
        { R"(<Value property="FilType" type="number">-1</Value>)", P::filType, 0.0f },
        { R"(<Value property="StereoModeType" type="number">1</Value>)", P::stereoModeType, 0.5f },
        { R"(<Value property="Oversampling" type="number">3</Value>)", P::oversampling, 1.0f },
        { R"(<Value property="Oversampling" type="number">nan</Value>)", P::oversampling, keep },
        { R"(<Value property="DistPrePost" type="boolean">true</Value>)", P::distPrePost, 1.0f },
        { R"(<Value property="DistOn" type="boolean">yes</Value>)", P::distOn, 0.0f },
        { R"(<Value property="FilQ" type="number">1e39</Value>)", P::filQ, 1.0f },
        { R"(<Value property="Mix" type="number">-inf</Value>)", P::mix, keep },
        { R"(<Value property="Level" type="number">0.12345</Value>)", P::level, 0.12345f },
    });
}

TEST (Sweepor, StateRoundTripsExactly)
{
    // One value per parameter, in the order of the parameter rows. Stepped ones are exact steps
    // such as 7/18 and the free ones have at most five decimals, because the state stores just
    // that much; 0.123456 would not come back exactly.
    expectStateRoundTrip<Sweepor1604> ({ 0.0f, 0.75f, 0.12345f, 7.0f / 18.0f, 0.9f, 1.0f / 3.0f, 0.1f, 0.95f, 0.33333f,
                                         1.0f, 0.2f, 0.8f, 1.0f, 0.7f, 0.6f, 1.0f, 1.0f, 0.25f, 1.0f, 1.0f, 2.0f / 3.0f });
}

TEST (Sweepor, HostileValuesLeaveAPlayableModule)
{
    Sweepor1604 m;
    expectParametersStayInRange (m);
    // Each entry aims at a different conversion: channel counts of 7 and -4, numbers past the
    // float range, a Q that is not a number, and a note step too large for a 32-bit integer. Sync
    // is switched on so that the note step really feeds the rate.
    const char* documents[] {
        R"(<FILTER><MODULEDESC name="Sweepor Modulated Filter"/><MODULEINOUT numInputsUsed="7" numOutputsUsed="-4"/>
           <MODULESTATE><Value property="LFOMode" type="number">-1e39</Value><Value property="FilQ">nan</Value>
           <Value property="Oversampling" type="number">1e39</Value><Value property="LFORateSync">18000000000</Value>
           <Value property="SyncOn">true</Value><Value property="StereoOn">true</Value></MODULESTATE></FILTER>)",
    };
    for (const char* text : documents)
        expectPlayableAfterFilterState<Sweepor1604> (text);
}

TEST (Sweepor, OutputIsBitIdenticalAcrossBlockSizes)
{
    // Both paths are played, because with the stereo modes on the second channel has a sweep of
    // its own to keep in step across block borders.
    for (float stereoOn : { 0.0f, 1.0f })
    {
        SCOPED_TRACE (stereoOn);
        // A function and not a module, so that each block size starts from a fresh one with the
        // same LFO phase and empty filters. The square shape makes a change that is late by even
        // one sample show clearly.
        expectSameOutputAtBlockSizes ([stereoOn] {
            auto m = std::make_unique<Sweepor1604>();
            m->setParameter (P::lfoDepth, 0.9f);
            m->setParameter (P::lfoMode, 0.25f);
            m->setParameter (P::distOn, 1.0f);
            m->setParameter (P::oversampling, 1.0f / 3.0f);
            m->setParameter (P::stereoOn, stereoOn);
            m->setParameter (P::stereoModeType, 1.0f);
            return m;
        });
    }
}

TEST (Sweepor, ProcessBlockAllocatesNothing)
{
    // The test depends on counting allocations, so it first asks for a build that can do this.
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    // The edits repeat with different periods (5 for the on switch and the shape, 2 for the
    // distortion, 3 for the stereo settings), so fades, path changes and new tempos fall together
    // in changing combinations. The gain climbs by a twelfth each time, so k = 12 reaches the top.
    expectNoAllocationsWhileEdited<Sweepor1604> ([] (ModuleModel& m, int k) {
        set (m, P::onBypass, k % 5 == 2 ? 0.0f : 1.0f);
        set (m, P::distOn, (float) (k % 2));
        set (m, P::distGain, (float) k / 12.0f);
        set (m, P::lfoMode, (float) (k % 5) * 0.25f);
        set (m, P::stereoOn, (float) (k / 3 % 2));
        set (m, P::stereoModeType, (float) (k % 3) * 0.5f);
        m.setBpm (100.0f + (float) k);
    });
}
} // namespace sweepor_test
