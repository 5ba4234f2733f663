/*
 * Tests the three Draklow amp models as complete modules: identity, parameters, saved state,
 * fades, changes of the oversampling power, and output that stays finite, repeatable and free of
 * allocations. A new power passes through several steps that the tests drive by hand: setting the
 * parameter leaves a request, serviceRequests starts a fade to silence, processBlock carries the
 * fade on, and a later serviceRequests rebuilds the engine once the module is muted. A bypassed
 * module skips the fade. Two tests compare against an engine run on its own, to pin down the
 * scaling and the choice of output sample. The parameterized tests at the end run for each kind.
 */
#include "DraklowTestSupport.h"

#include "support/AllocationCounter.h"
#include "support/Sanitized.h"
#include "support/dsp/SignalChecks.h"
#include "support/modules/ModuleTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace draklow_model_test
{
using namespace amp_test;
using draklow_test::kindName;
using draklow_test::makeDraklow;
using draklow_test::stageRateOf;
using P = DraklowParameters::Index;

namespace
{
// Adds nothing to the base; it only carries the kind for the TEST_P cases, which read it with
// GetParam.
struct DraklowModelTest : ::testing::TestWithParam<Kind>
{
};

// XML allows a single root, so the entries are wrapped in one. The returned root owns them and
// must be kept while they are read.
std::unique_ptr<juce::XmlElement> parse (const juce::String& children)
{
    return juce::parseXML ("<MODULESTATE>" + children + "</MODULESTATE>");
}

// Processes blocks of one sample until the state is reached; the count.
int samplesUntilState (ModuleFrame& amp, int state, int limit = 1 << 20)
{
    // Blocks of one sample make the count exact. It is 0 if the state already holds, and equals
    // the limit if the state never comes, which then fails the caller's comparison with a fade
    // length.
    int n = 0;
    while (amp.getProcessState() != state && n < limit)
    {
        float l = 0.1f, r = 0.1f;
        amp.processBlock (&l, &r, 1);
        ++n;
    }
    return n;
}

// The louder channel's peak for one block of a sine that starts anew at each call. The input is
// not silent, so a result of exactly 0 means that the module muted it.
float blockPeak (ModuleFrame& amp, int n, double level = 0.5)
{
    auto l = sine (n, 300.0, 48000.0, level), r = l;
    amp.processBlock (l.data(), r.data(), n);
    return std::max (peak (l), peak (r));
}

// The knob values of a new module, set on an engine of its own.
template <class Engine>
void setDefaults (Engine& e)
{
    // These values must agree with the table in ParameterNamesAndDefaults; otherwise the
    // comparison of a module with a bare engine fails for a reason outside the processing.
    e.setGain (0.5f);
    e.setComp (0.5f);
    e.setContour (0.5f);
    e.setLowBoostOn (0.0f);
    e.setLow (0.5f);
    e.setMidLowFreq (0.5f);
    e.setMidLow (0.5f);
    e.setMidHighFreq (0.5f);
    e.setMidHigh (0.5f);
    e.setHighBoostOn (0.0f);
    e.setHigh (0.5f);
    e.setOutputVol (0.5f);
    e.setCompOn (0.0f);
}
} // namespace

TEST (DraklowModel, IdentityAndFactory)
{
    // The 15 is the number of parameters, the same count that the name and state tests go through.
    for (const auto& c : { Identity { 127, "Draklow Bass Amp Valve", "Tube flavored. Warm, mellow, slightly compressed." },
                           Identity { 128, "Draklow Bass Amp Fet", "Solid-state powered. Thick, punchy, dynamic." },
                           Identity { 129, "Draklow Bass Amp Drive", "Overdriven, from mild drive to gritty fuzz." } })
        expectModelIdentity (c, 15);
    // A computed-curve module never warns of missing files.
    for (Kind k : allKinds)
        EXPECT_TRUE (makeDraklow (k)->areTablesLoaded()) << kindName (k);
}

TEST (DraklowModel, ParameterNamesAndDefaults)
{
    // The position in the table is the parameter's index, so the order matters as much as the
    // names.
    const std::vector<std::pair<const char*, float>> table {
        { "OnBypass", 1.0f },   { "Gain", 0.5f },       { "CompressorOn", 0.0f }, { "Compressor", 0.5f },
        { "Contour", 0.5f },    { "LowBoostOn", 0.0f }, { "Low", 0.5f },          { "MidLowFreq", 0.5f },
        { "MidLow", 0.5f },     { "MidHighFreq", 0.5f }, { "MidHigh", 0.5f },     { "HighBoostOn", 0.0f },
        { "High", 0.5f },       { "OutputVolume", 0.5f }, { "Oversampling", 0.0f },
    };
    for (Kind k : allKinds)
    {
        auto amp = makeDraklow (k);
        for (int i = 0; i < 15; ++i)
        {
            EXPECT_STREQ (amp->getParameterName (i), table[(size_t) i].first) << i;
            EXPECT_EQ (amp->getDefaultParameter (i), table[(size_t) i].second) << i;
            EXPECT_EQ (amp->getParameter (i), table[(size_t) i].second) << i;
        }
        // Index 15 is one past the last parameter and must give an empty name and 0.
        EXPECT_STREQ (amp->getParameterName (15), "");
        EXPECT_EQ (amp->getDefaultParameter (15), 0.0f);
    }
}

TEST (DraklowModel, DefaultStateIsExact)
{
    // Switches are written as booleans, knobs with five decimals and Oversampling as its whole
    // power, here 0, not as the 0 to 1 value the parameter holds.
    const std::vector<juce::String> expected {
        "OnBypass=true:boolean",     "Gain=0.50000:number",       "CompressorOn=false:boolean",
        "Compressor=0.50000:number", "Contour=0.50000:number",    "LowBoostOn=false:boolean",
        "Low=0.50000:number",        "MidLowFreq=0.50000:number", "MidLow=0.50000:number",
        "MidHighFreq=0.50000:number", "MidHigh=0.50000:number",   "HighBoostOn=false:boolean",
        "High=0.50000:number",       "OutputVolume=0.50000:number", "Oversampling=0:number",
    };
    for (Kind k : allKinds)
    {
        auto amp = makeDraklow (k);
        EXPECT_EQ (stateTexts (*amp->getModuleStateElement()), expected) << kindName (k);
    }
}

// Where an entry must take effect, before and after differ; where it must be ignored, they are
// equal.
TEST (DraklowModel, ReadingState)
{
    struct Case
    {
        const char* what;
        juce::String xml;
        int parameter;
        float before, after;
    };
    // A power is limited to 0 to 3 and divided by 3: 2 gives 2/3, 12 gives 1 and -3 gives 0. Only
    // the exact word true turns a switch on; 1 and True turn it off, and are not skipped. Numbers
    // beyond 1 become 1, but nan and inf leave the knob as it was. In the last case MidHigh has no
    // entry and keeps its 0.7 rather than going back to the default of 0.5.
    const Case cases[] {
        { "a stepped power", R"(<Value property="Oversampling" type="number">2</Value>)", P::oversampling, 0.0f, 2.0f / 3.0f },
        { "a power beyond 3", R"(<Value property="Oversampling" type="number">12</Value>)", P::oversampling, 0.0f, 1.0f },
        { "a negative power", R"(<Value property="Oversampling" type="number">-3</Value>)", P::oversampling, 1.0f, 0.0f },
        { "a switch as 1", R"(<Value property="CompressorOn" type="boolean">1</Value>)", P::compressorOn, 1.0f, 0.0f },
        { "a switch as True", R"(<Value property="LowBoostOn" type="boolean">True</Value>)", P::lowBoostOn, 1.0f, 0.0f },
        { "a switch as true", R"(<Value property="HighBoostOn" type="boolean">true</Value>)", P::highBoostOn, 0.0f, 1.0f },
        { "a knob beyond 1", R"(<Value property="MidLowFreq" type="number">5</Value>)", P::midLowFreq, 0.5f, 1.0f },
        { "a knob far beyond", R"(<Value property="Contour" type="number">1e6</Value>)", P::contour, 0.5f, 1.0f },
        { "not a number", R"(<Value property="Contour" type="number">nan</Value>)", P::contour, 0.3f, 0.3f },
        { "an infinity", R"(<Value property="Low" type="number">inf</Value>)", P::low, 0.3f, 0.3f },
        { "a name in another case", R"(<Value property="gain" type="number">0.9</Value>)", P::gain, 0.5f, 0.5f },
        { "an unknown entry first", R"(<Value property="Presence">1</Value><Value property="High">0.25</Value>)", P::high,
          0.5f, 0.25f },
        { "a missing entry", R"(<Value property="High" type="number">0.25</Value>)", P::midHigh, 0.7f, 0.7f },
    };
    for (const auto& c : cases)
    {
        auto amp = makeDraklow (Kind::b);
        amp->setParameter (c.parameter, c.before);
        const auto state = parse (c.xml);
        // Reading starts at the first entry, not at the root; state keeps the whole tree alive
        // during the call.
        amp->readPresetElement (state->getFirstChildElement(), nullptr, false);
        EXPECT_EQ (amp->getParameter (c.parameter), c.after) << c.what;
    }
}

// The frame's timings at the two common rates, as one table.
TEST (DraklowModel, FrameTimings)
{
    struct Case
    {
        float fs;
        int bypassFade, silenceFade;
    };
    // The fade to silence is a quarter of a second: 44100 / 4 = 11025 and 48000 / 4 = 12000.
    for (const auto& c : { Case { 44100.0f, 198, 11025 }, Case { 48000.0f, 215, 12000 } })
    {
        SCOPED_TRACE (c.fs);
        auto amp = makeDraklow (Kind::a);
        prepare (*amp, c.fs, 64);
        // Processed from the first block after the prepare.
        EXPECT_EQ (amp->getProcessState(), ModuleFrame::on);
        auto first = sine (64, 300.0, (double) c.fs), r = first;
        const auto dry = first;
        amp->processBlock (first.data(), r.data(), 64);
        EXPECT_NE (first, dry);

        // The fades' lengths; a fade's state changes at the sample after
        // its last step.
        EXPECT_EQ (amp->lengths().bypassFade, c.bypassFade);
        EXPECT_EQ (amp->lengths().silenceFade, c.silenceFade);
        set (*amp, P::onBypass, 0.0f);
        EXPECT_NEAR (samplesUntilState (*amp, ModuleFrame::bypassed), c.bypassFade, 1);
        set (*amp, P::onBypass, 1.0f);
        EXPECT_NEAR (samplesUntilState (*amp, ModuleFrame::on), c.bypassFade, 1);

        // While on: to silence, zeros until the service rebuilds, then in.
        set (*amp, P::oversampling, 1.0f / 3.0f);
        // This first service only starts the fade. The stage rate is still the old one once the
        // module is muted, and the second service, made in silence, does the rebuild.
        amp->serviceRequests();
        EXPECT_NEAR (samplesUntilState (*amp, ModuleFrame::muted), c.silenceFade, 1);
        EXPECT_EQ (blockPeak (*amp, 512), 0.0f);
        EXPECT_EQ (stageRateOf (*amp), c.fs);
        amp->serviceRequests();
        // The parameter 1/3 is power 1, so the stages run at 2^1 times the host rate.
        EXPECT_EQ (stageRateOf (*amp), 2.0f * c.fs);
        EXPECT_EQ (blockPeak (*amp, 1), 0.0f); // the fade in starts from silence
        EXPECT_NEAR (samplesUntilState (*amp, ModuleFrame::on), c.silenceFade, 1);

        // While bypassed: rebuilt at the first service, the input untouched.
        set (*amp, P::onBypass, 0.0f);
        // The fade must be over first; a module still fading would not pass the input through
        // unchanged.
        samplesUntilState (*amp, ModuleFrame::bypassed);
        set (*amp, P::oversampling, 1.0f);
        amp->serviceRequests();
        auto l = sine (256, 300.0, (double) c.fs), rr = l;
        const auto input = l;
        amp->processBlock (l.data(), rr.data(), 256);
        amp->serviceRequests();
        EXPECT_FALSE (amp->hasPendingWork());
        EXPECT_EQ (stageRateOf (*amp), 8.0f * c.fs);
        // The same buffer has now gone through one block before the last service and one after it,
        // so the comparison covers both.
        amp->processBlock (l.data(), rr.data(), 256);
        EXPECT_EQ (l, input);
        EXPECT_EQ (amp->getProcessState(), ModuleFrame::bypassed);
    }
}

// Turned back halfway, a fade goes on from the gains it reached.
TEST (DraklowModel, AReversedFadeNeverJumps)
{
    auto amp = makeDraklow (Kind::c);
    prepare (*amp, 48000.0f, 64);
    // The largest change one sample may make in the gain. Turning back at sample 100 of a
    // 215-sample fade leaves the gain a little above one half, so a fade that restarted from 0 or
    // from 1 would jump by hundreds of such steps... far more than this limit.
    const double step = 1.0 / amp->lengths().bypassFade;
    set (*amp, P::onBypass, 0.0f);
    double previous = amp->getWetGain();
    for (int i = 0; i < 400; ++i)
    {
        if (i == 100)
            set (*amp, P::onBypass, 1.0f);
        float l = 0.2f, r = 0.2f;
        amp->processBlock (&l, &r, 1);
        // The small factor only allows for rounding in the running gain.
        EXPECT_LE (std::abs (amp->getWetGain() - previous), step * (1.0 + 1e-9)) << i;
        previous = amp->getWetGain();
    }
    EXPECT_EQ (amp->getProcessState(), ModuleFrame::on);
}

// Switched off while fading to silence for a new power: the module ends
// bypassed, built at the new power.
TEST (DraklowModel, OffDuringTheFadeToSilenceStillEndsAtTheNewPower)
{
    auto amp = makeDraklow (Kind::a);
    prepare (*amp, 44100.0f, 64);
    set (*amp, P::oversampling, 1.0f);
    amp->serviceRequests();
    // 20 blocks of 64 are 1280 samples of a fade that lasts 11025, so the module is switched off
    // well before silence.
    for (int i = 0; i < 20; ++i)
        blockPeak (*amp, 64);
    EXPECT_EQ (amp->getProcessState(), ModuleFrame::fadeOutToSilence);
    set (*amp, P::onBypass, 0.0f);
    // At most 50 blocks, 3200 samples, are allowed here, while the fade to silence had about 9700
    // left. The rebuild therefore has to come from the bypass and must not wait for that fade.
    for (int i = 0; i < 50 && amp->hasPendingWork(); ++i)
    {
        blockPeak (*amp, 64);
        amp->serviceRequests();
    }
    EXPECT_FALSE (amp->hasPendingWork());
    // The parameter 1 is power 3, and 44100 x 8 = 352800.
    EXPECT_EQ (stageRateOf (*amp), 352800.0f);
    samplesUntilState (*amp, ModuleFrame::bypassed, 4096);
    EXPECT_EQ (amp->getProcessState(), ModuleFrame::bypassed);
    auto l = sine (128, 300.0, 44100.0), r = l;
    const auto dry = l;
    amp->processBlock (l.data(), r.data(), 128);
    EXPECT_EQ (l, dry);
}

// A second change while muted does not restart the fade from full level:
// the module stays silent and the rebuild takes the newest power.
TEST (DraklowModel, ASecondChangeWhileMutedStaysSilent)
{
    auto amp = makeDraklow (Kind::b);
    prepare (*amp, 48000.0f, 64);
    set (*amp, P::oversampling, 1.0f / 3.0f);
    amp->serviceRequests();
    // Waits for full silence, so that the second change arrives between the mute and the rebuild.
    samplesUntilState (*amp, ModuleFrame::muted);
    set (*amp, P::oversampling, 2.0f / 3.0f);
    EXPECT_EQ (blockPeak (*amp, 256), 0.0f);
    EXPECT_EQ (amp->getProcessState(), ModuleFrame::muted);
    amp->serviceRequests();
    // One service is enough for both changes: the rate is 48000 x 4, from the newer power, and x2
    // is never built.
    EXPECT_EQ (stageRateOf (*amp), 192000.0f);
    // The fade in begins at a gain of 0, so its first sample is still silent although the state
    // has moved on.
    EXPECT_EQ (blockPeak (*amp, 1), 0.0f);
    EXPECT_EQ (amp->getProcessState(), ModuleFrame::fadeInFromSilence);
}

TEST (DraklowModel, StageRatesByHostRateAndPower)
{
    struct Case
    {
        float fs;
        int power;
        float stageRate;
    };
    // In these cases the stages use the largest power, up to the one asked for, that keeps their
    // rate below 544800. So 68099 x 8 = 544792 is allowed, 96000 falls back from x8 to x4, and
    // 272400 stays at x1 because x2 would be exactly 544800.
    for (const auto& c : { Case { 44100.0f, 3, 352800.0f }, Case { 48000.0f, 2, 192000.0f }, Case { 68099.0f, 3, 544792.0f },
                           Case { 96000.0f, 3, 384000.0f }, Case { 192000.0f, 3, 384000.0f }, Case { 272399.0f, 1, 544798.0f },
                           Case { 272400.0f, 3, 272400.0f }, Case { 384000.0f, 2, 384000.0f } })
    {
        auto amp = makeDraklow (Kind::b);
        // Set before prepare, so the engine is built at this power from the start, with no fade or
        // service.
        amp->setParameter (P::oversampling, (float) c.power / 3.0f);
        prepare (*amp, c.fs, 64);
        EXPECT_EQ (stageRateOf (*amp), c.stageRate) << c.fs << " x" << (1 << c.power);
    }
}

// The module is 0.5 x the engine's chain of 2 x its input; at a power p the
// output sample k is the chain's sub-sample 2^p k (after the decimation
// filter), not an average.
TEST (DraklowModel, TheEngineDoubledAndHalved)
{
    const float fs = 48000.0f;
    const int n = 2048;
    for (int power : { 0, 2 })
    {
        ModuleAmpDraklowDriveModel amp;
        // With the compressor on the result depends on the level, so the doubling and the halving
        // do not simply cancel out, and leaving out both would show.
        amp.setParameter (P::compressorOn, 1.0f);
        amp.setParameter (P::oversampling, (float) power / 3.0f);
        prepare (amp, fs, n);
        ObjectChannel<DraklowAmp3V2> alone;
        setDefaults (alone.object);
        // Must follow setDefaults, which switches the compressor off.
        alone.object.setCompOn (1.0f);
        alone.setSampleRate (fs);
        alone.forceCalc (power);

        auto l = sine (n, 110.0, (double) fs, 0.6), r = sine (n, 220.0, (double) fs, 0.3);
        auto l2 = l, r2 = r;
        amp.processBlock (l.data(), r.data(), n);
        // Multiplying a float by 2 or 0.5 only changes its exponent, so it adds no rounding here
        // and the outputs can be compared for equality.
        for (auto* x : { &l2, &r2 })
            for (auto& v : *x)
                v *= 2.0f;
        alone.process (l2.data(), r2.data(), n);
        for (auto* x : { &l2, &r2 })
            for (auto& v : *x)
                v *= 0.5f;
        EXPECT_EQ (l, l2) << power;
        EXPECT_EQ (r, r2) << power;
    }

    // Sub-sample by sub-sample: the output is every fourth.
    ObjectChannel<DraklowAmp1V2> blockWise, bySubSample;
    for (auto* c : { &blockWise, &bySubSample })
    {
        setDefaults (c->object);
        c->setSampleRate (fs);
        c->forceCalc (2);
    }
    auto x = std::vector<float> (64, 0.0f);
    // A single impulse; the 63 zeros after it bring out the chain's response sample by sample.
    x[0] = 1.0f;
    auto blockOut = x;
    blockWise.process (blockOut.data(), 64);
    // The block call is not used for this engine, so the work due at the start of a block is done
    // by hand, once for all 64 samples.
    bySubSample.object.fillCoeffs();
    for (size_t k = 0; k < x.size(); ++k)
    {
        // Power 2 means four sub-samples for each input sample. The first carries the input times
        // 4, which makes up for the three zeros that follow it, and its result is the output
        // sample.
        double v = (double) x[k] * 4.0;
        bySubSample.object.processDsp (v);
        EXPECT_EQ (blockOut[k], (float) v) << k;
        // The results of the three zero sub-samples are dropped, but they must still run, because
        // they move the filters' state on to the next input sample.
        for (int j = 1; j < 4; ++j)
        {
            double zero = 0.0;
            bySubSample.object.processZeroDsp (zero);
        }
    }
}

TEST (DraklowModel, ANewPowerIsHeardOnlyAfterTheRebuild)
{
    auto amp = makeDraklow (Kind::c);
    prepare (*amp, 44100.0f, 64);
    set (*amp, P::oversampling, 2.0f / 3.0f);
    amp->serviceRequests();
    // 100 blocks are 6400 samples, less than the 11025 of the fade to silence, so the old engine
    // is still playing.
    for (int i = 0; i < 100; ++i)
        blockPeak (*amp, 64);
    EXPECT_EQ (stageRateOf (*amp), 44100.0f); // still playing the old power
    // Up to 25600 samples, well beyond what is left of the fade; the loop ends as soon as the
    // rebuild is done.
    for (int i = 0; i < 400 && amp->hasPendingWork(); ++i)
    {
        blockPeak (*amp, 64);
        amp->serviceRequests();
    }
    EXPECT_EQ (stageRateOf (*amp), 176400.0f);
    // An equal request again does nothing.
    set (*amp, P::oversampling, 2.0f / 3.0f);
    EXPECT_FALSE (amp->hasPendingWork());
}

// CompressorOn acts without a recompute: the compressor crossfades from the
// next block on, and only above 0.5.
TEST (DraklowModel, CompressorSwitchIsLive)
{
    ModuleAmpDraklowValveModel amp;
    prepare (amp, 48000.0f, 64);
    auto& compressor = amp.getEngine().getCompressor();
    EXPECT_FALSE (compressor.isActive());
    // Each value is given one block before the check, because the switch is read when a block
    // starts. At 0.7 a block of 64 leaves the crossfade part way, hence the bounds between 0 and
    // 1.
    amp.setParameter (P::compressorOn, 0.3f);
    blockPeak (amp, 64);
    EXPECT_FALSE (compressor.isActive());
    amp.setParameter (P::compressorOn, 0.7f);
    blockPeak (amp, 64);
    EXPECT_TRUE (compressor.isActive());
    EXPECT_GT (compressor.getFadeValue(), 0.0);
    EXPECT_LT (compressor.getFadeValue(), 1.0);
    // Nothing is waiting for serviceRequests, so the switch works even if no service call ever
    // comes.
    EXPECT_FALSE (amp.hasPendingWork());
}

// Silence in at every rate and power, with every knob at 0, at its default
// and at 1: finite and quiet (the dither's floor: about -112, -116 and
// -103 dBFS at the defaults, -63 to -61 dBFS with every knob up).
TEST_P (DraklowModelTest, SilenceStaysQuietAtEveryRateAndPower)
{
    // take() decides for each combination whether it is run, so the loops below list the
    // candidates and not necessarily the cases of one run.
    CaseSpread spread;
    for (float setting : { -1.0f, 0.0f, 0.5f, 1.0f }) // -1: the defaults
        for (float fs : { 8000.0f, 44100.0f, 96000.0f, 192000.0f, 384000.0f })
            for (int power = 0; power <= 3; ++power)
            {
                if (! spread.take())
                    continue;
                SCOPED_TRACE (kindName (GetParam()) + " knobs " + std::to_string (setting) + " at "
                              + std::to_string (fs) + " x" + std::to_string (1 << power));
                auto amp = makeDraklow (GetParam());
                // Goes from Gain to OutputVolume and so sets the three switches too. OnBypass and
                // Oversampling lie outside the range: the module stays on, and the power is set
                // separately.
                for (int i = P::gain; setting >= 0.0f && i <= P::outputVolume; ++i)
                    amp->setParameter (i, setting);
                amp->setParameter (P::oversampling, (float) power / 3.0f);
                prepare (*amp, fs, 512);
                std::vector<float> l ((size_t) fs / 2, 0.0f), r = l;
                run (*amp, l, r, 512);
                // Comes before the peaks are compared, since comparisons with NaN are false and a
                // peak could hide one.
                ASSERT_EQ (firstUncleanSample (l), -1);
                ASSERT_EQ (firstUncleanSample (r), -1);
                const float bound = setting < 0.0f ? 3.16e-4f : 1e-3f; // -70 / -60 dBFS
                EXPECT_LT (std::max (peak (l), peak (r)), bound);
            }
}

// Over ten seconds of silence the floor does not grow.
TEST_P (DraklowModelTest, SilenceDoesNotGrow)
{
    for (bool up : { false, true })
        for (int power : { 0, 3 })
        {
            SCOPED_TRACE (kindName (GetParam()) + (up ? " knobs up" : " defaults") + " x" + std::to_string (1 << power));
            auto amp = makeDraklow (GetParam());
            for (int i = P::gain; up && i <= P::outputVolume; ++i)
                amp->setParameter (i, 1.0f);
            amp->setParameter (P::oversampling, (float) power / 3.0f);
            prepare (*amp, 44100.0f, 512);
            // Peaks of the first and of the latest second; after the loop, last holds the tenth.
            // It may exceed the first by a factor of 1.5, about 3.5 dB, so a floor that keeps
            // growing fails while small differences between seconds pass.
            float first = 0.0f, last = 0.0f;
            for (int second = 0; second < 10; ++second)
            {
                std::vector<float> l (44100, 0.0f), r = l;
                run (*amp, l, r, 512);
                ASSERT_EQ (firstUncleanSample (l), -1);
                (second == 0 ? first : last) = std::max (peak (l), peak (r));
            }
            EXPECT_LE (last, 1.5f * first) << first << " then " << last;
        }
}

TEST_P (DraklowModelTest, FiniteOverTheKnobGrid)
{
    // Every knob at 0, 0.5 and 1 in turn (the others at their defaults), and
    // all together, at the ends of the rates and powers.
    std::vector<std::vector<std::pair<int, float>>> settings;
    // Each value gives 13 settings with one parameter changed and one with all of them, 42 in
    // total. Over three rates and two powers that makes 252 candidates.
    for (float v : { 0.0f, 0.5f, 1.0f })
    {
        std::vector<std::pair<int, float>> all;
        for (int i = P::gain; i <= P::outputVolume; ++i)
        {
            settings.push_back ({ { i, v } });
            all.push_back ({ i, v });
        }
        settings.push_back (all);
    }
    CaseSpread spread;
    for (float fs : { 8000.0f, 44100.0f, 384000.0f })
        for (int power : { 0, 3 })
            for (const auto& s : settings)
            {
                if (! spread.take())
                    continue;
                auto amp = makeDraklow (GetParam());
                for (auto [p, v] : s)
                    amp->setParameter (p, v);
                amp->setParameter (P::oversampling, (float) power / 3.0f);
                prepare (*amp, fs, 256);
                auto l = noise (4096, 7, 1.0f), r = noise (4096, 8, 1.0f);
                // One sample at 50 times full scale in each channel, at different places, so a
                // filter or curve that cannot recover from an overload shows up in the samples
                // after it.
                l[100] = 50.0f;
                r[200] = -50.0f;
                run (*amp, l, r, 256);
                // The size at the end of the message tells the two sorts of setting apart: 1 for a
                // single parameter, 13 for all together.
                ASSERT_EQ (firstUncleanSample (l), -1) << fs << " x" << (1 << power) << " " << s.size();
                ASSERT_EQ (firstUncleanSample (r), -1) << fs << " x" << (1 << power) << " " << s.size();
            }
}

TEST_P (DraklowModelTest, OutputIsBitIdenticalAcrossBlockSizes)
{
    for (int power : { 0, 3 })
    {
        std::vector<float> reference;
        // 4800 samples are a whole number of blocks of 1 and 64, but blocks of 1000 leave 800
        // over. Each size gets a new module, so no state is carried between the runs.
        for (int block : { 1, 64, 1000 })
        {
            auto amp = makeDraklow (GetParam());
            amp->setParameter (P::compressorOn, 1.0f);
            amp->setParameter (P::gain, 0.8f);
            amp->setParameter (P::oversampling, (float) power / 3.0f);
            prepare (*amp, 48000.0f, block);
            auto l = noise (4800, 11), r = noise (4800, 12);
            run (*amp, l, r, block);
            // Joins both channels into one vector, so a single comparison covers left and right.
            l.insert (l.end(), r.begin(), r.end());
            // The run with blocks of one sample comes first and is the reference for the other
            // two.
            if (reference.empty())
                reference = l;
            else
                EXPECT_EQ (l, reference) << "x" << (1 << power) << " block " << block;
        }
    }
}

TEST_P (DraklowModelTest, ProcessingAllocatesNothing)
{
    auto amp = makeDraklow (GetParam());
    prepare (*amp, 48000.0f, 64);
    // The last two entries switch the module off and on again, which brings the bypass fades into
    // the count. Oversampling is not in the list, so the zero says nothing about a rebuild at a
    // new power.
    const std::vector<std::pair<int, float>> changes {
        { P::gain, 0.9f },       { P::compressorOn, 1.0f }, { P::compressor, 0.2f }, { P::contour, 0.1f },
        { P::lowBoostOn, 1.0f }, { P::low, 0.9f },          { P::midLowFreq, 0.3f }, { P::midHigh, 0.8f },
        { P::outputVolume, 0.7f }, { P::onBypass, 0.0f },   { P::onBypass, 1.0f },
    };
    const long count = allocationsAfterChanges (*amp, (int) changes.size(), [&] (int k) {
        set (*amp, changes[(size_t) k].first, changes[(size_t) k].second);
        amp->serviceRequests();
    });
    EXPECT_EQ (count, 0);
}

// The kind's name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores only.
INSTANTIATE_TEST_SUITE_P (Kinds, DraklowModelTest, ::testing::ValuesIn (allKinds),
                          [] (const auto& kind) { return kindName (kind.param); });
} // namespace draklow_model_test
