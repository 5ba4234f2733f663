/*
 * Runs complete amplifier models of three kinds and checks their saved state, their reaction to
 * damaged curve files and the audio they produce. The models are built on one of two curve sets:
 * identity curves, which make the chain linear so that silence and gain ratios can be predicted,
 * and generated library curves for stress runs. The audio tests set parameters first, then prepare
 * the model for a rate and block size, then process buffers in place. Damaged files must leave a
 * working but inert module, so those tests compare output with input.
 */
#include "../AmpTestSupport.h"

#include "plugin/floor/ModuleFactory.h"
#include "support/TemporaryFolder.h"
#include "support/Sanitized.h"
#include "support/dsp/SignalChecks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace tessary_model_test
{
using namespace amp_test;
using P = TessaryParameters::Index;

namespace
{
// Text that does not parse gives a null pointer, and the callers dereference the result directly,
// so the literals passed in must be well-formed.
std::unique_ptr<juce::XmlElement> parse (const char* text)
{
    return juce::parseXML (juce::String (text));
}

// The curve files each kind reads, in its order.
std::vector<juce::String> filesOf (Kind k)
{
    // The lists drive the damage tests, so a curve file a kind reads has to be named here to be
    // covered. Kind a has five files, b six and c seven.
    switch (k)
    {
        case Kind::a: return { "TSY0T1.meta", "TSY0T1.dat", "TSY0T2Output.dat", "TSY0TIOutput.dat", "TSY0TPOutput.dat" };
        case Kind::b:
            return { "TSY1T1.meta", "TSY1T1.dat", "TSY1T2Output.dat", "TSY1T3Output.dat", "TSY1TIOutput.dat",
                     "TSY1TPOutput.dat" };
        case Kind::c:
            return { "TSY2T1.meta",      "TSY2T1.dat",       "TSY2D1Output.dat", "TSY2T2Output.dat",
                     "TSY2T3Output.dat", "TSY2TIOutput.dat", "TSY2TPOutput.dat" };
    }
    // Reached only by a value outside the three kinds; the empty list would make the loops over
    // files do nothing.
    return {};
}
} // namespace

TEST (TessaryModel, IdentityAndFactory)
{
    // The numbers must agree with the identifiers the panel tests use. Eleven also matches the
    // number of entries in the default state and of parameters in the round trip.
    for (const auto& c : { Identity { 106, "Tessary Amp A", "Big, crunchy, and chimey." },
                           Identity { 107, "Tessary Amp B", "Bold, fat, but still clear." },
                           Identity { 108, "Tessary Amp C", "Heavy and dirty with long sustain." } })
        expectModelIdentity (c, 11);
}

TEST (TessaryModel, DefaultStateIsExact)
{
    for (Kind k : allKinds)
    {
        auto amp = make (k, identity);
        const auto state = amp->getModuleStateElement();
        // Compares whole strings, so order, type names and formatting are fixed too: knobs are
        // written with five decimals, while Channel and Oversampling are whole numbers. The order
        // here is not the parameter index order.
        EXPECT_EQ (stateTexts (*state),
                   (std::vector<juce::String> { "OnBypass=true:boolean", "Channel=0:number", "Gain=0.50000:number",
                                                "Low=0.50000:number", "Mid=0.50000:number", "High=0.50000:number",
                                                "Presence=0.50000:number", "Master=0.50000:number",
                                                "Bias=0.50000:number", "Sag=0.00000:number", "Oversampling=0:number" }));
    }
}

TEST (TessaryModel, StateRoundTripsOnThePanelsGrid)
{
    auto amp = make (Kind::b, identity);
    // The values fit what the text can hold. 0.12345 and 0.99999 use all five decimals, and the
    // last one, 2/3, is Oversampling: it is written as the whole number 2 and read back as 2 / 3.
    const float values[] { 0.0f, 1.0f, 1.0f, 0.12345f, 0.5f, 0.99999f, 0.25f, 0.75f, 0.3f, 0.6f, 2.0f / 3.0f };
    for (int i = 0; i < 11; ++i)
        amp->setParameter (i, values[i]);
    const auto state = amp->getModuleStateElement();
    auto other = make (Kind::b, identity);
    // Reading starts from the first child rather than from the root element, and goes on through
    // its siblings.
    other->readPresetElement (state->getFirstChildElement(), nullptr, false);
    for (int i = 0; i < 11; ++i)
        EXPECT_NEAR (other->getParameter (i), values[i], 1e-6f) << i;
}

TEST (TessaryModel, ReadingIsClampedAndMatchesByTheFirstAttribute)
{
    auto amp = make (Kind::a, identity);
    // One fault per entry: values out of range, a capitalised boolean, text that is no number, a
    // property nobody knows, and a Gain whose attribute is called name and whose type is wrong.
    // Gain must still be read, which shows that neither the attribute's name nor the type decides.
    const auto doc = parse (R"(<MODULESTATE>
        <Value property="Oversampling" type="number">1</Value>
        <Value property="OnBypass" type="boolean">TRUE</Value>
        <Value name="Gain" type="boolean">0.25</Value>
        <Value property="Low" type="number">7.5</Value>
        <Value property="Mid" type="number">-3</Value>
        <Value property="High" type="number">nan</Value>
        <Value property="Channel" type="number">5</Value>
        <Value property="FutureKnob" type="number">0.9</Value>
        <Value property="Sag" type="number">abc</Value>
      </MODULESTATE>)");
    amp->readPresetElement (doc->getFirstChildElement(), nullptr, false);
    // The state stores the power of two and the parameter stores that power divided by 3, so 1
    // becomes 1/3; oversamplingOf() turns it back into 1.
    EXPECT_NEAR (amp->getParameter (P::oversampling), 1.0f / 3.0f, 1e-6f);
    EXPECT_EQ (amp->oversamplingOf (amp->getParameter (P::oversampling)), 1);
    EXPECT_EQ (amp->getParameter (P::onBypass), 0.0f) << "only \"true\" turns the module on";
    EXPECT_EQ (amp->getParameter (P::gain), 0.25f);
    EXPECT_EQ (amp->getParameter (P::low), 1.0f);
    EXPECT_EQ (amp->getParameter (P::mid), 0.0f);
    EXPECT_EQ (amp->getParameter (P::high), 0.5f) << "a non-finite value is refused";
    // The stored 5 is clamped to the upper end of the range.
    EXPECT_EQ (amp->getParameter (P::channel), 1.0f);
    EXPECT_EQ (amp->getParameter (P::sag), 0.0f);

    // Reads into the same model again to show that a later state replaces the earlier value: 3 / 3
    // = 1.
    const auto eight = parse (R"(<MODULESTATE><Value property="Oversampling" type="number">3</Value></MODULESTATE>)");
    amp->readPresetElement (eight->getFirstChildElement(), nullptr, false);
    EXPECT_EQ (amp->getParameter (P::oversampling), 1.0f);
}

// Each curve file in turn missing or broken: the module passes its input
// through untouched in every state, whatever is edited.
TEST (TessaryModel, AMissingOrBrokenCurveFileLeavesTheModuleInert)
{
    for (Kind k : allKinds)
        for (const char* fault : { "missing", "malformed" })
            for (const auto& file : filesOf (k))
            {
                const auto folder = fixtures.without (fault, file);
                // Checked before the model is built, because a folder that does not exist would
                // make the module inert as well and the case would pass for the wrong reason.
                ASSERT_TRUE (folder.isDirectory()) << folder.getFullPathName();
                SCOPED_TRACE (nameOf (k) + " " + fault + " " + file.toStdString());
                // Changes channel, oversampling and gain, since an edit that recomputes a stage
                // must not wake the processing up.
                expectInertPassThrough (*make (k, folder), { { P::channel, 1.0f }, { P::oversampling, 1.0f }, { P::gain, 0.9f } });
            }
    // The counterpart: with an intact folder the tables do load, so the inertness above comes from
    // the damaged file.
    for (Kind k : allKinds)
        EXPECT_TRUE (make (k, identity)->areTablesLoaded());
}

// A curve file that is a FIFO, or a link to one, is refused at once (never
// waited on): the amplifier is built, inert. A writer opened on the FIFO after
// a second frees a reader that blocked, so a fault fails instead of hanging.
TEST (TessaryModel, ACurveFileThatIsAFifoIsRefusedWithoutWaiting)
{
    for (const bool throughLink : { false, true })
        for (const auto& file : filesOf (Kind::a))
        {
            SCOPED_TRACE (file.toStdString() + (throughLink ? " (link)" : ""));
            // Works on a copy, so that replacing a file does not spoil the curve set shared with
            // the other tests.
            TemporaryFolder folder;
            for (const auto& source : identity.findChildFiles (juce::File::findFiles, false))
                ASSERT_TRUE (source.copyFileTo (folder.get().getChildFile (source.getFileName())));
            const auto target = folder.get().getChildFile (file);
            // The regular file has to go first, as neither mkfifo nor symlink replaces an existing
            // path.
            ASSERT_TRUE (target.deleteFile());
            // Without a link the FIFO takes the curve file's own name. With one it gets a separate
            // name, and the curve file's name becomes a symbolic link to it.
            const auto fifo = throughLink ? folder.get().getChildFile ("fifo") : target;
            ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
            if (throughLink)
            {
                ASSERT_EQ (::symlink (fifo.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()), 0);
            }

            // Builds on another thread so that this one can time it. The lambda holds the folder
            // by reference, which works because the folder is declared earlier and so outlives the
            // future, whose destructor waits for the task.
            auto built = std::async (std::launch::async, [&folder] { return make (Kind::a, folder.get()); });
            if (built.wait_for (std::chrono::seconds (1)) != std::future_status::ready)
            {
                ADD_FAILURE() << "the construction waits on the FIFO";
                // O_NONBLOCK keeps this thread from waiting in turn: opening a FIFO for writing
                // fails at once when nobody has it open for reading.
                const int writer = ::open (fifo.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK);
                built.wait();
                ::close (writer);
                continue;
            }
            expectInertPassThrough (*built.get(), { { P::gain, 0.9f } });
        }
}

// Gain and Master at their ends silence the chain exactly (identity curves:
// the stages between are linear).
TEST (TessaryModel, GainAndMasterExtremesGiveExactSilence)
{
    struct Case
    {
        Kind kind;
        int parameter;
        float channel;
        bool silent;
    };
    // Gain at zero mutes both channels of kinds a and b, but of kind c only channel 0. The last
    // row pins that exception by asking for sound instead of silence.
    for (const auto& c : { Case { Kind::a, P::gain, 0, true }, Case { Kind::a, P::gain, 1, true },
                           Case { Kind::b, P::gain, 0, true }, Case { Kind::b, P::gain, 1, true },
                           Case { Kind::a, P::master, 0, true }, Case { Kind::b, P::master, 1, true },
                           Case { Kind::c, P::master, 0, true }, Case { Kind::c, P::master, 1, true },
                           Case { Kind::c, P::gain, 0, true }, Case { Kind::c, P::gain, 1, false } })
    {
        auto amp = make (c.kind, identity);
        amp->setParameter (c.parameter, 0.0f);
        amp->setParameter (P::channel, c.channel);
        prepare (*amp, 44100.0f, 64);
        // 8192 samples of a sine. Silence is required over the whole buffer, whereas the audible
        // case is measured from sample 4096 on, so that a click at the start cannot pass for a
        // signal.
        auto l = sine (8192, 300.0, 44100.0), r = l;
        run (*amp, l, r, 64);
        SCOPED_TRACE (nameOf (c.kind) + " " + std::to_string (c.parameter) + " " + std::to_string (c.channel));
        if (c.silent)
            EXPECT_EQ (peak (l), 0.0f);
        else
            EXPECT_GT (peak (l, 4096), 1e-7f);
    }
}

namespace
{
// Generated curves over a grid of parameters, rates and oversampling powers:
// clean output, and silence after silence.
void sweepCase (Kind k, float fs, int power, float channel, const std::vector<float>& knobs)
{
    // Knob values are taken by position from gain to master in index order, so the vector must
    // follow the order given in sweepGrid(). Noise is run first and silence after it on the same
    // model without a reset, which makes the second run show how the stored energy dies away.
    auto amp = make (k, library);
    for (int i = P::gain; i <= P::master; ++i)
        amp->setParameter (i, knobs[(size_t) (i - P::gain)]);
    amp->setParameter (P::channel, channel);
    // The parameter is the power divided by 3: power 3 gives 1.0, which asks for x8.
    amp->setParameter (P::oversampling, (float) power / 3.0f);
    prepare (*amp, fs, 256);
    const int n = (int) fs / 10;
    // Different seeds give the two channels different signals.
    auto l = noise (n, 11, 1.0f), r = noise (n, 12, 1.0f);
    run (*amp, l, r, 256);
    // An ASSERT leaves only this function, so the sweep goes on with its next setting.
    ASSERT_EQ (firstUncleanSample (l), -1);
    ASSERT_EQ (firstUncleanSample (r), -1);
    // The tube stages with memory settle like their circuits; at 8 kHz their
    // slowest time constant is about 0.12 s: two seconds there, a second and
    // a half elsewhere, to -200 dBFS.
    std::vector<float> sl ((size_t) (fs < 10000.0f ? 2.0f * fs : 1.5f * fs), 0.0f), sr = sl;
    run (*amp, sl, sr, 256);
    ASSERT_EQ (firstUncleanSample (sl), -1);
    ASSERT_EQ (firstUncleanSample (sr), -1);
    // Only the last 256 samples, one block, have to be quiet; the decay before them may be
    // audible. The limit 1e-10 is the -200 dBFS mentioned above.
    EXPECT_LT (peak (sl, sl.size() - 256), 1e-10f) << "silence in, silence out";
    EXPECT_LT (peak (sr, sr.size() - 256), 1e-10f);
}

void sweepGrid (Kind k)
{
    // Knobs Gain, Low, Mid, High, Presence, Bias, Sag, Master (Gain 0 is
    // exact silence, tested with identity curves).
    const std::vector<std::vector<float>> grid { { 1, 1, 1, 1, 1, 1, 1, 1 }, { 1, 0, 1, 0, 1, 0, 1, 0.5f } };
    // Decides which of the settings run. The 192 kHz case without oversampling is skipped before
    // take() is asked, so it uses up no turn: 20 of the 24 combinations per kind reach it.
    CaseSpread spread;
    for (float fs : { 8000.0f, 44100.0f, 192000.0f })
        for (int power : { 0, 3 })
            for (float channel : { 0.0f, 1.0f })
                for (const auto& knobs : grid)
                {
                    if (fs > 100000.0f && power == 0)
                        continue; // x8 asked at 192 kHz runs at x2
                    if (! spread.take())
                        continue;
                    // Low is the knob put in the trace because it tells the two grid rows apart: 1
                    // in the first, 0 in the second.
                    SCOPED_TRACE (nameOf (k) + " fs " + std::to_string (fs) + " x" + std::to_string (1 << power)
                                  + " ch " + std::to_string (channel) + " knobs " + std::to_string (knobs[1]));
                    sweepCase (k, fs, power, channel, knobs);
                }
}
} // namespace

// One test per kind, so that a failure names the amplifier and the long sweeps can be run
// separately.
TEST (TessaryModel, AmpAStaysFiniteAndFallsSilentOverTheParameterGrid)
{
    sweepGrid (Kind::a);
}
TEST (TessaryModel, AmpBStaysFiniteAndFallsSilentOverTheParameterGrid)
{
    sweepGrid (Kind::b);
}
TEST (TessaryModel, AmpCStaysFiniteAndFallsSilentOverTheParameterGrid)
{
    sweepGrid (Kind::c);
}

TEST (TessaryModel, OutputIsBitIdenticalAcrossBlockSizes)
{
    for (Kind k : allKinds)
    {
        std::vector<float> reference;
        // Block size 1 runs first and becomes the reference. With 64, the 9000 samples do not
        // divide evenly (140 blocks leave 40 samples), so a shorter last block is part of the
        // check.
        for (int block : { 1, 64, 1000 })
        {
            auto amp = make (k, library);
            amp->setParameter (P::channel, 1.0f);
            amp->setParameter (P::oversampling, 1.0f / 3.0f);
            // Sag and oversampling are switched on because state carried from sample to sample is
            // what a change of block size would upset.
            amp->setParameter (P::sag, 0.7f);
            prepare (*amp, 48000.0f, block);
            auto l = noise (9000, 21), r = noise (9000, 22);
            run (*amp, l, r, block);
            // Appends the right channel to the left, so one exact comparison covers both.
            l.insert (l.end(), r.begin(), r.end());
            if (reference.empty())
                reference = l;
            else
                EXPECT_EQ (l, reference) << nameOf (k) << " block " << block;
        }
    }
}

// Amp C's Master is a stage of its own: turning it recomputes only that stage
// (the tone stack's response does not move), and the other cores route it
// to their tone stacks.
TEST (TessaryModel, MasterOfAmpCIsItsOwnStage)
{
    // Returns the peak of a quiet 1 kHz sine over the second half of the buffer, 50 full periods,
    // after the start-up transient.
    auto render = [] (Kind k, float master) {
        auto amp = make (k, identity);
        amp->setParameter (P::master, master);
        prepare (*amp, 48000.0f, 64);
        auto l = sine (4800, 1000.0, 48000.0, 0.01), r = l;
        run (*amp, l, r, 64);
        return peak (l, 2400);
    };
    // Identity curves: Master scales the whole linear channel.
    EXPECT_NEAR (render (Kind::c, 1.0f) / render (Kind::c, 0.5f), 10.0, 0.5);
    // Both settings see the same input, so the ratio isolates the Master law: at half travel kind
    // a passes a tenth of the full level, kind b a fifth.
    EXPECT_NEAR (render (Kind::a, 1.0f) / render (Kind::a, 0.5f), 10.0, 0.01);
    EXPECT_NEAR (render (Kind::b, 1.0f) / render (Kind::b, 0.5f), 5.0, 0.01);
}
} // namespace tessary_model_test
