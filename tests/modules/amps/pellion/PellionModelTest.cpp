/*
 * Tests the three Pellion amps as modules: identity, saved state, loading of curve files, fades
 * and switches, decay to silence, block sizes and allocations. The amps are built over a curve
 * folder, either the identity curves, where the settings and timing matter, or the generated
 * library, where the real signal path must be played. Decoded curve files are shared between amps
 * of one process, so a test that watches file access needs a folder that nothing has read yet. The
 * tests play both threads themselves: processBlock stands for the audio thread and serviceRequests
 * for the other, and a change on a prepared amp completes only when the two are called in turn.
 * File access is watched through inotify, which ties this code to Linux.
 */
#include "PellionTestSupport.h"

#include "support/AllocationCounter.h"
#include "support/TemporaryFolder.h"
#include "support/dsp/SignalChecks.h"
#include "support/modules/ModuleTestSupport.h"

#include "support/Sanitized.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

namespace pellion_model_test
{
using namespace pellion_test;

namespace
{
// The names of the files opened in a folder while `work` runs.
std::vector<juce::String> filesOpenedDuring (const juce::File& folder, const std::function<void()>& work)
{
    // Non-blocking, so that the read loop below ends with -1 once the queue is empty; a blocking
    // descriptor would hang there after the last event.
    const int watch = ::inotify_init1 (IN_NONBLOCK);
    ::inotify_add_watch (watch, folder.getFullPathName().toRawUTF8(), IN_OPEN);
    // The watch must already be in place here. The kernel queues the events while the work runs,
    // so they can be read afterwards without a second thread.
    work();
    std::vector<juce::String> names;
    // Raw bytes are viewed as inotify_event records below, so the buffer needs that type's
    // alignment.
    alignas (inotify_event) char buffer[1 << 16];
    for (ssize_t n; (n = ::read (watch, buffer, sizeof buffer)) > 0;)
        for (char* p = buffer; p < buffer + n;)
        {
            // One read can return several records packed one after another, and read hands over
            // whole records only, so a header is never cut at the end of the buffer.
            const auto* e = reinterpret_cast<const inotify_event*> (p);
            // An event on the folder itself carries no name and has a length of 0; only files
            // inside it are listed.
            if (e->len > 0)
                names.push_back (e->name);
            // Records vary in size: len counts the name with its padding of null bytes, so header
            // plus len lands exactly on the next record.
            p += sizeof (inotify_event) + e->len;
        }
    ::close (watch);
    // A file opened twice is listed twice. Callers only search the list or ask whether it is
    // empty, so duplicates do no harm.
    return names;
}

// The returned pointer owns the whole tree. Callers that pass on getFirstChildElement use it
// within the same expression, while the temporary root is still alive.
std::unique_ptr<juce::XmlElement> stateOf (const juce::String& children)
{
    // XML allows a single root, so the wrapper is what lets a case hold two Value elements side by
    // side.
    return juce::parseXML ("<MODULESTATE>" + children + "</MODULESTATE>");
}
} // namespace

TEST (PellionModel, IdentityAndFactory)
{
    for (const auto& c :
         { Identity { 112, "Pellion Amp A", "Thick and clean. A powerful choice for playing with effect pedals." },
           Identity { 113, "Pellion Amp B", "Meaty and crunchy. Delivers punchy, mid-forward distortion on channel 2." },
           Identity { 114, "Pellion Amp C", "Modern high gain type sound. Pushing massive distortion with long sustain." } })
        expectModelIdentity (c, 10);
}

TEST (PellionModel, ParameterNamesAndDefaults)
{
    // Rows stand in parameter index order, since the loop uses one index for both the table and
    // the amp.
    const std::vector<std::pair<const char*, float>> table { { "OnBypass", 1.0f }, { "Channel", 0.0f }, { "Gain", 0.5f },
                                                             { "Low", 0.5f },      { "Mid", 0.5f },     { "High", 0.5f },
                                                             { "Master", 0.5f },   { "Bias", 0.5f },    { "Sag", 0.0f },
                                                             { "Oversampling", 0.0f } };
    auto amp = makeA (identity);
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_STREQ (amp->getParameterName (i), table[(size_t) i].first) << i;
        EXPECT_EQ (amp->getParameter (i), table[(size_t) i].second) << i;
    }
    // Indices just past either end must give an empty name, and a default of 0, instead of reading
    // outside the table.
    EXPECT_STREQ (amp->getParameterName (10), "");
    EXPECT_STREQ (amp->getParameterName (-1), "");
    EXPECT_EQ (amp->getDefaultParameter (10), 0.0f);
}

TEST (PellionModel, DefaultStateAndReadCases)
{
    auto amp = makeA (identity);
    // Knobs are written with five decimals, while Channel and Oversampling are written as whole
    // steps and not as their 0 to 1 values.
    EXPECT_EQ (stateTexts (*amp->getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "Channel=0:number", "Gain=0.50000:number",
                                            "Low=0.50000:number", "Mid=0.50000:number", "High=0.50000:number",
                                            "Master=0.50000:number", "Bias=0.50000:number", "Sag=0.00000:number",
                                            "Oversampling=0:number" }));

    struct Case
    {
        const char* children;
        int index;
        float expected;
    };
    // The boolean is case-sensitive, so "True" reads as off. Steps are scaled and clamped:
    // Oversampling 1 becomes 1/3, 3 becomes 1, and Channel 2 ends at 1. Master -4 is clamped to 0.
    // A nan or the unknown name "gain" leaves the default 0.5, and of two Sag entries the later
    // one wins.
    for (const auto& c : { Case { R"(<Value property="OnBypass" type="boolean">True</Value>)", P::onBypass, 0.0f },
                           Case { R"(<Value property="OnBypass" type="boolean">true</Value>)", P::onBypass, 1.0f },
                           Case { R"(<Value property="Channel" type="number">1</Value>)", P::channel, 1.0f },
                           Case { R"(<Value property="Channel" type="number">2</Value>)", P::channel, 1.0f },
                           Case { R"(<Value property="Oversampling" type="number">3</Value>)", P::oversampling, 1.0f },
                           Case { R"(<Value property="Oversampling" type="number">1</Value>)", P::oversampling, 1.0f / 3.0f },
                           Case { R"(<Value property="Master" type="number">-4</Value>)", P::master, 0.0f },
                           Case { R"(<Value property="Gain" type="number">nan</Value>)", P::gain, 0.5f },
                           Case { R"(<Value property="gain" type="number">0.9</Value>)", P::gain, 0.5f },
                           Case { R"(<Value property="Sag" type="number">0.25</Value><Value property="Sag" type="number">0.75</Value>)",
                                  P::sag, 0.75f } })
    {
        // A new amp for each case: the two cases that expect 0.5 prove that nothing was written
        // only if Gain still holds its default.
        auto fresh = makeA (identity);
        fresh->readPresetElement (stateOf (c.children)->getFirstChildElement(), nullptr, true);
        EXPECT_NEAR (fresh->getParameter (c.index), c.expected, 1e-6f) << c.children;
    }
    // Channel "2" is clamped to channel 2: it selects a chain.
    auto clamped = makeA (identity);
    clamped->readPresetElement (stateOf (R"(<Value property="Channel" type="number">2</Value>)")->getFirstChildElement(),
                                nullptr, false);
    // channelOf counts from 0, so index 1 is the second channel.
    EXPECT_EQ (clamped->channelOf (clamped->getParameter (P::channel)), 1);
}

TEST (PellionModel, StateRoundTrips)
{
    auto amp = makeA (identity);
    // Each value differs from its parameter's default, so one that is not restored shows up. 2/3
    // is an exact Oversampling step, written as 2 and read back as 2/3; a value between steps
    // would not survive.
    const float values[] { 0.0f, 1.0f, 0.12345f, 1.0f, 0.0f, 0.75f, 0.3f, 0.9f, 0.6f, 2.0f / 3.0f };
    for (int i = 0; i < 10; ++i)
        amp->setParameter (i, values[i]);
    auto other = makeA (identity);
    other->readPresetElement (amp->getModuleStateElement()->getFirstChildElement(), nullptr, false);
    // Rounding to five decimals costs at most 0.000005, which the tolerance covers.
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR (other->getParameter (i), values[i], 1e-5f) << i;
}

// Each curve file in turn missing or broken: bit-identical pass-through
// whatever is switched, and no file after the failing one is opened.
TEST (PellionModel, AMissingOrBrokenCurveFileLeavesTheModuleInert)
{
    for (Kind k : allKinds)
    {
        const auto files = curveFilesOf (k);
        // The loops below cover only what this list holds, so its size is pinned: a shortened list
        // would otherwise pass unnoticed.
        EXPECT_EQ (files.size(), k == Kind::a ? 12u : k == Kind::b ? 18u : 22u);
        for (const char* fault : { "missing", "malformed" })
            for (const auto& file : files)
            {
                const auto folder = fixtures.without (fault, file);
                ASSERT_TRUE (folder.isDirectory()) << folder.getFullPathName();
                SCOPED_TRACE (nameOf (k) + " " + fault + " " + file.toStdString());
                std::unique_ptr<ModuleFrame> amp;
                // Construction is what reads the curve files, so it has to happen inside the
                // watch.
                const auto opened = filesOpenedDuring (folder, [&] { amp = makePellion (k, folder); });
                const auto failing = std::find (files.begin(), files.end(), file);
                // This relies on the list being in loading order. For the last file there is
                // nothing left to check.
                for (auto later = failing + 1; later != files.end(); ++later)
                    EXPECT_EQ (std::find (opened.begin(), opened.end(), *later), opened.end()) << *later << " was opened";
                expectInertPassThrough (*amp, { { P::channel, 1.0f }, { P::oversampling, 1.0f }, { P::gain, 0.9f },
                                                { P::onBypass, 0.0f }, { P::onBypass, 1.0f }, { P::channel, 0.0f },
                                                { P::oversampling, 0.0f } });
            }
        // The first amp on a folder reads every file; the next opens none
        // and plays what the first decoded (a fresh copy of the files, that no
        // earlier amp of this process read).
        TemporaryFolder fresh;
        for (const auto& file : files)
            ASSERT_TRUE (identity.getChildFile (file).copyFileTo (fresh.get().getChildFile (file))) << file;
        std::unique_ptr<ModuleFrame> first, next;
        const auto opened = filesOpenedDuring (fresh.get(), [&] { first = makePellion (k, fresh.get()); });
        EXPECT_TRUE (first->areTablesLoaded()) << nameOf (k);
        for (const auto& file : files)
            EXPECT_NE (std::find (opened.begin(), opened.end(), file), opened.end()) << file;
        // The first amp is still alive while the second is built, so what is shown is sharing with
        // a living amp.
        EXPECT_TRUE (filesOpenedDuring (fresh.get(), [&] { next = makePellion (k, fresh.get()); }).empty());
        EXPECT_TRUE (next->areTablesLoaded()) << nameOf (k);
    }
}

// The frame's lengths at the module's rates, and the oversampling cycle.
TEST (PellionModel, FadeWarmUpAndCrossfadeLengths)
{
    struct Case
    {
        float fs;
        int bypass, crossfade, warmUp, silence;
    };
    // The crossfade is a fixed 2048 samples, while the others follow the rate. Warm-up is 0.35 s
    // (15435 / 44100 = 16800 / 48000), the silence fade 0.25 s (11025 / 44100), and the bypass
    // fade about 4.5 ms.
    for (const auto& c : { Case { 44100.0f, 198, 2048, 15435, 11025 }, Case { 48000.0f, 215, 2048, 16800, 12000 } })
    {
        SCOPED_TRACE (c.fs);
        auto amp = makeA (identity);
        prepare (*amp, c.fs, 64);
        const auto lengths = amp->lengths();
        EXPECT_EQ (lengths.bypassFade, c.bypass);
        EXPECT_EQ (lengths.crossfade, c.crossfade);
        EXPECT_EQ (lengths.warmUp, c.warmUp);
        EXPECT_EQ (lengths.silenceFade, c.silence);

        set (*amp, P::onBypass, 0.0f);
        EXPECT_NEAR (samplesToState (*amp, ModuleFrame::bypassed), c.bypass, 1);
        // The warm-up the fade to dry asks for runs while bypassed.
        amp->serviceRequests();
        std::vector<float> bl (64, 0.0f), br = bl;
        run (*amp, bl, br, 64);
        amp->serviceRequests();
        // Warm-up left over from the first fade would mix with the switches below and spoil their
        // counts, so the test stops here if work remains.
        ASSERT_FALSE (amp->hasPendingWork());
        set (*amp, P::onBypass, 1.0f);
        EXPECT_NEAR (samplesToState (*amp, ModuleFrame::on), c.bypass, 1);

        set (*amp, P::channel, 1.0f);
        amp->serviceRequests(); // warm-up, then the switch is published
        int crossfade = 0;
        // Single-sample blocks let the flag be read after each sample. 10000 samples leave ample
        // room for the 2048 of the fade, so the new channel sounds alone afterwards.
        for (int i = 0; i < 10000; ++i)
        {
            float l = 0.1f, r = 0.1f;
            amp->processBlock (&l, &r, 1);
            // The first sample is counted whatever the flag says; the tolerance of 2 absorbs such
            // edge samples.
            if (amp->isCrossfading() || i == 0)
                ++crossfade;
        }
        EXPECT_NEAR (crossfade, c.crossfade, 2);
        EXPECT_EQ (amp->getSoundingChannel(), 1);

        // 2 -> 5 -> 6 -> (service) -> 4 -> 2.
        const auto stateAfterOneSample = [&amp]
        {
            float l = 0.1f, r = 0.1f;
            // The state moves on inside processBlock, so a sample must be played before a request
            // shows in it.
            amp->processBlock (&l, &r, 1);
            return amp->getProcessState();
        };
        set (*amp, P::oversampling, 2.0f / 3.0f);
        amp->serviceRequests(); // asks the audio thread to hold
        EXPECT_EQ (stateAfterOneSample(), ModuleFrame::fadeOutToSilence);
        // The one sample already played by stateAfterOneSample belongs to the fade, hence the
        // added 1.
        EXPECT_NEAR (samplesToState (*amp, ModuleFrame::muted) + 1, c.silence, 2);
        std::vector<float> held (500, 0.5f), heldR = held;
        // Muting has no time limit: the output stays at exact zero for any input until
        // serviceRequests has rebuilt the chain.
        run (*amp, held, heldR, 100);
        EXPECT_EQ (peak (held), 0.0f);
        EXPECT_EQ (amp->getProcessState(), ModuleFrame::muted);
        amp->serviceRequests(); // rebuild and warm-up
        EXPECT_EQ (stateAfterOneSample(), ModuleFrame::fadeInFromSilence);
        EXPECT_NEAR (samplesToState (*amp, ModuleFrame::on) + 1, c.silence, 2);
        EXPECT_FALSE (amp->hasPendingWork());

        // Bypassed: no fade, the input passes.
        set (*amp, P::onBypass, 0.0f);
        samplesToState (*amp, ModuleFrame::bypassed);
        set (*amp, P::oversampling, 0.0f);
        amp->serviceRequests();
        auto dryL = sine (256, 300.0, c.fs), dryR = dryL;
        const auto dry = dryL;
        run (*amp, dryL, dryR, 64);
        // Compared bit for bit: a change of Oversampling while bypassed must not touch the dry
        // signal, and the second service call completes it without leaving the bypassed state.
        EXPECT_EQ (dryL, dry);
        amp->serviceRequests();
        EXPECT_FALSE (amp->hasPendingWork());
        EXPECT_EQ (amp->getProcessState(), ModuleFrame::bypassed);
    }
}

namespace
{
// Generated curves: 0.2 s of full-scale noise, then 3 s of silence: every
// sample clean, below -100 dBFS 2 s into the silence, and falling on.
void sweepCase (Kind k, float fs, int power, float channel, const std::vector<float>& knobs)
{
    // Called twice: one amp plays the sweep, and an untouched one with the same settings measures
    // the rounding floor at the end.
    const auto made = [&]
    {
        auto amp = makePellion (k, library);
        // The knob vector starts at Gain, so entry 0 belongs to P::gain, and it must hold a value
        // for each parameter up to Sag, in index order.
        for (int i = P::gain; i <= P::sag; ++i)
            amp->setParameter (i, knobs[(size_t) (i - P::gain)]);
        amp->setParameter (P::channel, channel);
        amp->setParameter (P::oversampling, (float) power / 3.0f);
        prepare (*amp, fs, 256);
        return amp;
    };
    auto amp = made();
    // At 44100 Hz this gives 8820 samples of noise and, with the three seconds added below, 141120
    // in all.
    const size_t loud = (size_t) fs / 5, second = (size_t) fs;
    auto l = noise ((int) loud, 11, 1.0f), r = noise ((int) loud, 12, 1.0f);
    l.resize (loud + 3 * second, 0.0f);
    r.resize (l.size(), 0.0f);
    run (*amp, l, r, 256);
    // A failed ASSERT leaves only this function, so the sweep goes on with its next case.
    ASSERT_EQ (firstUncleanSample (l), -1);
    ASSERT_EQ (firstUncleanSample (r), -1);
    const auto peakBetween = [] (const std::vector<float>& x, size_t from, size_t to)
    { return peak (std::vector<float> (x.begin() + (long) from, x.begin() + (long) to)); };
    // Takes the louder side over the last quarter second before the 2 s mark. At 8000 Hz that is
    // samples 15600 to 17600, the noise having ended at 1600.
    const float atTwoSeconds = std::max (peakBetween (l, loud + 2 * second - second / 4, loud + 2 * second),
                                         peakBetween (r, loud + 2 * second - second / 4, loud + 2 * second));
    EXPECT_LT (atTwoSeconds, 1e-5f);
    // Still falling, or at the rounding floor the feedback amps reach.
    EXPECT_LE (peakBetween (l, l.size() - second / 4, l.size()), std::max (atTwoSeconds, roundingFloor (*made(), fs)));
}
} // namespace

TEST (PellionModel, GeneratedCurvesStayFiniteAndFallSilentOverRatesAndPowers)
{
    // Gain, Low, Mid, High, Master, Bias, Sag.
    const std::vector<std::vector<float>> grid { { 1, 1, 1, 1, 1, 1, 1 }, { 1, 0, 1, 0, 0.5f, 0, 0.6f },
                                                 { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0 } };
    // Each case plays seconds at up to 768 kHz: still every rate and power.
    CaseSpread spread (8);
    for (float fs : { 8000.0f, 44100.0f, 96000.0f, 384000.0f })
        for (int power : { 0, 1, 2, 3 })
            for (float channel : { 0.0f, 1.0f })
                for (const auto& knobs : grid)
                {
                    // Only 384 kHz is affected, which leaves x1 and x2 there. Skipping before
                    // spread.take keeps these repeats from using up turns of the spread.
                    if (fs > 100000.0f && power > 1)
                        continue; // capped by the rate: the same chain as x2
                    for (Kind k : allKinds)
                    {
                        if (! spread.take())
                            continue;
                        // Low alone tells the three knob sets apart in the trace: 1, 0 and 0.5.
                        SCOPED_TRACE (nameOf (k) + " " + std::to_string (fs) + " x" + std::to_string (1 << power)
                                      + " ch " + std::to_string (channel) + " knobs " + std::to_string (knobs[1]));
                        sweepCase (k, fs, power, channel, knobs);
                    }
                }
}

TEST (PellionModel, OutputIsBitIdenticalAcrossBlockSizes)
{
    for (Kind k : allKinds)
        for (float channel : { 0.0f, 1.0f })
        {
            SCOPED_TRACE (nameOf (k) + " " + std::to_string (channel));
            // Takes a factory and not an amp, because filter and sag state left by one run would
            // change the next.
            expectSameBitsAtBlockSizes (
                [k, channel]
                {
                    auto amp = makePellion (k, library);
                    amp->setParameter (P::channel, channel);
                    amp->setParameter (P::oversampling, 1.0f / 3.0f);
                    // Sag defaults to 0, so it is raised here to make its effect part of the
                    // compared output.
                    amp->setParameter (P::sag, 0.7f);
                    amp->setParameter (P::gain, 0.8f);
                    return amp;
                },
                48000.0f, { 1, 64, 1000 }, 9000);
        }
}

TEST (PellionModel, ProcessingAllocatesNothing)
{
    // Bypass goes off and on again at the end, so both directions are covered with the other
    // changes already in force.
    const std::vector<std::pair<int, float>> changes { { P::channel, 1.0f }, { P::gain, 0.9f }, { P::low, 0.1f },
                                                       { P::master, 0.8f },  { P::sag, 0.8f },  { P::bias, 0.2f },
                                                       { P::onBypass, 0.0f }, { P::onBypass, 1.0f } };
    for (Kind k : allKinds)
    {
        auto amp = makePellion (k, library);
        // Building and preparing may allocate; both are finished before the helper is called.
        prepare (*amp, 48000.0f, 64);
        const long count = allocationsAfterChanges (*amp, (int) changes.size(), [&] (int change) {
            set (*amp, changes[(size_t) change].first, changes[(size_t) change].second);
            amp->serviceRequests();
        });
        EXPECT_EQ (count, 0) << nameOf (k);
    }
}
} // namespace pellion_model_test
