/*
 * Plays amplifier modules of several families through the ModuleFrame interface and checks the
 * behaviour they share: fade lengths, bypass, muting for a rebuild, channel crossfades and
 * parameter handling. The tests act as both threads in turn: processBlock stands for the audio
 * thread, serviceRequests for the timer that does the slow work. A rebuild while playing needs
 * them in order: a first service call asks for the hold, processed samples bring the module into
 * it, and a second call does the work. Progress is read from the process state, the gains, the
 * sounding channel and hasPendingWork.
 */
#include "../amps/AmpTestSupport.h"
#include "../amps/volmund/VolmundTestSupport.h"
#include "modules/amps/gravorn/ModuleAmpGravornModels.h"
#include "modules/amps/nnt/ModuleAmpNNTModels.h"
#include "modules/amps/tarnhook/ModuleAmpTarnhookModels.h"
#include "modules/frame/StageLaws.h"

#include "support/AllocationCounter.h"
#include "support/AudioTaperOracle.h"
#include "support/dsp/SignalChecks.h"

#include <gtest/gtest.h>

#include <thread>

using namespace amp_test;
using P = TessaryParameters::Index;

namespace
{
// The families on the default configuration, one kind each, for the tables
// of lengths and of the oversampling cycle.
struct DefaultFamily
{
    std::string name;
    std::function<std::unique_ptr<ModuleFrame>()> make;
    // Index of the oversampling parameter in this family's own numbering, so that one test body
    // can serve the whole table.
    int oversampling;
};
const std::vector<DefaultFamily> defaultFamilies {
    { "Tessary C", [] { return make (Kind::c, identity); }, P::oversampling },
    { "Gravorn A", [] { return std::make_unique<ModuleAmpGravornAModel> (curveFixtures ("gravorn").identity()); },
      GravornParameters::oversampling },
    { "Gravorn B", [] { return std::make_unique<ModuleAmpGravornBModel> (curveFixtures ("gravorn").identity()); },
      GravornParameters::oversampling },
    { "Tarnhook A", [] { return std::make_unique<ModuleAmpTarnhookAModel> (curveFixtures ("tarnhook").identity()); },
      TarnhookParameters::oversampling },
    { "NNT A", [] { return std::make_unique<ModuleAmpNNTAModel> (curveFixtures ("nnt").identity()); },
      NNTParameters::oversampling },
};

// Processes blocks of `block` samples of a steady sine until `done` or
// `limit` samples; returns the samples processed.
int runUntil (ModuleFrame& amp, const std::function<bool()>& done, int block = 64, int limit = 1 << 22)
{
    std::vector<float> l ((size_t) block), r ((size_t) block);
    int count = 0;
    // The condition is tested between blocks only, so the count is a multiple of the block and can
    // pass the limit by part of one. With a condition that never holds, the limit sets the length:
    // 4800 samples in blocks of 64 are 75 blocks.
    while (! done() && count < limit)
    {
        // The phase runs on from the samples already played, so block borders put no step into the
        // input.
        for (int i = 0; i < block; ++i)
            l[(size_t) i] = r[(size_t) i] = 0.3f * (float) std::sin (0.05 * (count + i));
        amp.processBlock (l.data(), r.data(), block);
        count += block;
    }
    return count;
}

// Sample-exact: how many samples one-at-a-time until the state is reached.
int samplesUntilState (ModuleFrame& amp, int state, int limit = 1 << 20)
{
    // Returns 0 if the state already holds, and the limit if it is never reached, which then fails
    // the caller's length check instead of hanging the test.
    int n = 0;
    float l = 0.1f, r = 0.1f;
    while (amp.getProcessState() != state && n < limit)
    {
        // Set again for each sample, as processing overwrites both with the output.
        l = r = 0.1f;
        amp.processBlock (&l, &r, 1);
        ++n;
    }
    return n;
}
} // namespace

TEST (ModuleFrame, LengthsByRate)
{
    // The silence fade is a quarter of a second and the warm-up 0.35 s: 12000 and 16800 samples at
    // 48 kHz. The bypass fade is about 4.5 ms. The crossfade is a power of two that follows the
    // rate in steps, so its duration varies: 2048 samples are 46 ms at 44.1 kHz and 43 ms at 48
    // kHz.
    struct Case
    {
        float fs;
        int bypass, silence, warmUp, crossfade;
    };
    for (const auto& [family, makeKind, oversampling] : defaultFamilies)
        for (const auto& c : { Case { 44100.0f, 198, 11025, 15435, 2048 }, Case { 48000.0f, 215, 12000, 16800, 2048 },
                               Case { 32000.0f, 144, 8000, 11200, 1024 }, Case { 96000.0f, 431, 24000, 33600, 4096 },
                               Case { 192000.0f, 863, 48000, 67200, 8192 } })
        {
            auto amp = makeKind();
            prepare (*amp, c.fs, 64);
            const auto l = amp->lengths();
            EXPECT_EQ (l.bypassFade, c.bypass) << family << " " << c.fs;
            EXPECT_EQ (l.silenceFade, c.silence) << family << " " << c.fs;
            EXPECT_EQ (l.warmUp, c.warmUp) << family << " " << c.fs;
            EXPECT_EQ (l.crossfade, c.crossfade) << family << " " << c.fs;
        }
}

TEST (ModuleFrame, ParameterLawsAndClamping)
{
    auto amp = make (Kind::a, identity);
    EXPECT_EQ (amp->channelOf (0.5f), 0);
    EXPECT_EQ (amp->channelOf (1.0f), 1);
    // The expected values fit rounding to the nearest step with ties to the even one: 0.5 x 3 =
    // 1.5 gives 2, and 1/6 x 3 = 0.5 gives 0. In the same way 0.5 between the two channels gives
    // channel 0.
    EXPECT_EQ (amp->oversamplingOf (0.5f), 2);
    EXPECT_EQ (amp->oversamplingOf (1.0f / 6.0f), 0);
    EXPECT_EQ (amp->oversamplingOf (1.0f / 3.0f), 1);

    amp->setParameter (P::gain, 1.02f);
    EXPECT_EQ (amp->getParameter (P::gain), 1.0f);
    amp->setParameter (P::gain, -0.3f);
    EXPECT_EQ (amp->getParameter (P::gain), 0.0f);
    // A NaN must not stay in the parameter, where it would spread into all that is computed from
    // it.
    amp->setParameter (P::gain, std::nanf (""));
    EXPECT_EQ (amp->getParameter (P::gain), 0.0f);
    // Valid indices are 0 to 10, so 11 and -1 lie just outside at either end. Writes there have to
    // be harmless, and the name comes back as an empty string, not as null.
    amp->setParameter (11, 0.7f);
    amp->setParameter (-1, 0.7f);
    EXPECT_STREQ (amp->getParameterName (11), "");
    EXPECT_EQ (amp->getDefaultParameter (11), 0.0f);
    EXPECT_EQ (amp->getParameterNum(), 11);
}

// Every form of the audio taper against the law written apart in the tests:
// the single and double forms bit for bit (the kinds' sound rests on their
// rounding), the forms that compute it another way within their rounding.
TEST (StageLaws, AudioTaperFormsFollowTheLaw)
{
    for (float x : { 0.0f, 0.03f, 0.25f, 0.5f, 0.73f, 0.9f, 1.0f })
    {
        SCOPED_TRACE (x);
        // Widened from the float, so the double forms are tested at exactly the same point as the
        // single ones, not at the nearest double to 0.03 or 0.73.
        const double wide = (double) x;
        EXPECT_EQ (StageLaws::audioTaper (x), TaperOracle::audio (x));
        EXPECT_EQ (StageLaws::reverseAudioTaper (x), TaperOracle::reverseAudio (x));
        EXPECT_EQ (StageLaws::audioTaperDouble (wide), TaperOracle::audioDouble (wide));
        // The rise is the taper before its division by 80: it runs from 0 to 80.
        EXPECT_FLOAT_EQ (StageLaws::audioRise (x) / 80.0f, TaperOracle::audio (x));
        EXPECT_DOUBLE_EQ (StageLaws::audioRiseDouble (wide) / 80.0, TaperOracle::audioDouble (wide));
        EXPECT_NEAR (StageLaws::audioTaperByExp (wide), TaperOracle::audioDouble (wide), 1e-15);
        // Fed with the tapered value, the inverse has to give back the control position it came
        // from.
        EXPECT_NEAR (StageLaws::inverseAudioTaper (TaperOracle::audio (x)), x, 1e-6f);
    }
    EXPECT_EQ (StageLaws::audioTaper (0.0f), 0.0f);
    EXPECT_EQ (StageLaws::audioTaper (1.0f), 1.0f);
    // The fixed points fit (81^x - 1) / 80: 0 at 0, (9 - 1) / 80 = 0.1 at the middle and 80 / 80 =
    // 1 at the end. They hold the law even if both sides above were changed alike.
    EXPECT_NEAR (StageLaws::audioTaper (0.5f), 0.1f, 1e-7f);
    EXPECT_EQ (StageLaws::inverseAudioTaper (0.0f), 0.0f);
}

TEST (ModuleFrame, StartsBypassedWithDryGainOneUntilPrepared)
{
    // No prepare follows on purpose: a block that arrives before it must pass through bit for bit.
    auto amp = make (Kind::a, library);
    EXPECT_EQ (amp->getProcessState(), ModuleFrame::bypassed);
    EXPECT_EQ (amp->getDryGain(), 1.0);
    auto l = sine (256, 200.0, 48000.0), r = l;
    const auto dry = l;
    amp->processBlock (l.data(), r.data(), 256);
    EXPECT_EQ (l, dry);
}

TEST (ModuleFrame, BypassFadeLengthsByRateAndReversalFromWhereItStands)
{
    for (float fs : { 44100.0f, 96000.0f, 192000.0f })
    {
        auto amp = make (Kind::b, identity);
        prepare (*amp, fs, 64);
        const int length = amp->lengths().bypassFade;
        set (*amp, P::onBypass, 0.0f);
        // Counted one sample at a time, since a block of 64 would be far too coarse for a
        // tolerance of two samples.
        const int off = samplesUntilState (*amp, ModuleFrame::bypassed);
        EXPECT_NEAR (off, length, 2) << fs;

        set (*amp, P::onBypass, 1.0f);
        // Stops the fade-in midway, after 99 of 198 samples at 44.1 kHz, so that the gain is well
        // away from both ends when the direction changes.
        const int half = length / 2;
        for (int i = 0; i < half; ++i)
        {
            float l = 0.0f, r = 0.0f;
            amp->processBlock (&l, &r, 1);
        }
        const double wetReached = amp->getWetGain();
        set (*amp, P::onBypass, 0.0f);
        float l = 0.0f, r = 0.0f;
        amp->processBlock (&l, &r, 1);
        EXPECT_EQ (amp->getProcessState(), ModuleFrame::fadeOutToDry);
        // One sample has been processed since the gain was read, so it may have moved by one step
        // of the fade. The tolerance is one and a half steps, about 0.0076 at 44.1 kHz; a fade
        // that began again from either end would miss it by far.
        EXPECT_NEAR (amp->getWetGain(), wetReached, 1.5 / length) << "turns back where it stands";
    }
}

TEST (ModuleFrame, OversamplingChangeCycleByRate)
{
    struct Case
    {
        float fs;
        int silenceFade;
    };
    for (const auto& [family, makeKind, oversampling] : defaultFamilies)
        for (const auto& c : { Case { 44100.0f, 11025 }, Case { 48000.0f, 12000 }, Case { 96000.0f, 24000 },
                               Case { 192000.0f, 48000 } })
        {
            SCOPED_TRACE (family);
            auto amp = makeKind();
            prepare (*amp, c.fs, 64);
            set (*amp, oversampling, 1.0f);
            amp->serviceRequests(); // asks the audio thread to hold
            // The rebuild waits behind a fade to silence, which is the long silence fade and not
            // the short bypass fade.
            const int out = samplesUntilState (*amp, ModuleFrame::muted);
            EXPECT_NEAR (out, c.silenceFade, 2) << c.fs;

            // Silent while held: zeros however long the rebuild takes.
            std::vector<float> l (1000, 0.5f), r (1000, 0.5f);
            // These samples also let the audio side enter the hold, which the next service call
            // relies on. The input is a constant 0.5, so anything leaking through would show in
            // the peak.
            amp->processBlock (l.data(), r.data(), 1000);
            EXPECT_EQ (peak (l), 0.0f);
            amp->serviceRequests(); // rebuild and warm-up
            // One call does both the rebuild and the warm-up; nothing is left over for a later
            // tick.
            EXPECT_FALSE (amp->hasPendingWork());
            const int in = samplesUntilState (*amp, ModuleFrame::on);
            EXPECT_NEAR (in, c.silenceFade, 2) << c.fs;

            // The same value again is ignored, after a prepare too: the power
            // built there counts as applied.
            set (*amp, oversampling, 1.0f);
            EXPECT_FALSE (amp->hasPendingWork());
            prepare (*amp, c.fs, 64);
            set (*amp, oversampling, 1.0f);
            EXPECT_FALSE (amp->hasPendingWork());
            // Going back to 0 differs from the applied power, so this one does count as work. It
            // shows that the checks above pass because the value is equal, not because requests
            // are lost.
            set (*amp, oversampling, 0.0f);
            EXPECT_TRUE (amp->hasPendingWork());
        }
}

TEST (ModuleFrame, OversamplingChangeWhileBypassedStaysBypassed)
{
    auto amp = make (Kind::a, identity);
    // Switched off before prepare, so the module starts out in bypass without a fade to wait for.
    set (*amp, P::onBypass, 0.0f);
    prepare (*amp, 48000.0f, 64);
    set (*amp, P::oversampling, 2.0f / 3.0f);
    amp->serviceRequests();
    auto l = sine (64, 300.0, 48000.0), r = l;
    const auto dry = l;
    // This block comes between the request and the rebuild. In bypass the hold must not mute
    // anything: the dry signal still passes bit for bit.
    amp->processBlock (l.data(), r.data(), 64);
    EXPECT_EQ (l, dry);
    amp->serviceRequests();
    EXPECT_FALSE (amp->hasPendingWork());
    EXPECT_EQ (amp->getProcessState(), ModuleFrame::bypassed);
    // A turn-on while the hold was asked for waits; afterwards it fades in.
    set (*amp, P::onBypass, 1.0f);
    // Fades in over the short bypass length, not the silence fade that follows a rebuild while
    // playing.
    EXPECT_NEAR (samplesUntilState (*amp, ModuleFrame::on), amp->lengths().bypassFade, 2);
}

TEST (ModuleFrame, FadeToDryClearsAndWarmsUpOnTheTimer)
{
    auto amp = make (Kind::a, library);
    prepare (*amp, 48000.0f, 64);
    // A tenth of a second of sound, so that the chain holds a signal worth clearing.
    runUntil (*amp, [] { return false; }, 64, 4800);
    set (*amp, P::onBypass, 0.0f);
    samplesUntilState (*amp, ModuleFrame::bypassed);
    // Reaching bypass alone leaves work behind: the chain still has to be cleared and warmed up
    // for the next turn-on.
    EXPECT_TRUE (amp->hasPendingWork());
    amp->serviceRequests(); // hold
    // One block between the two service calls, in which the audio side takes up the hold. Without
    // it the second call would have no hold to work under.
    runUntil (*amp, [] { return false; }, 64, 64);
    amp->serviceRequests(); // warm-up while bypassed
    EXPECT_FALSE (amp->hasPendingWork());
}

// The warm-up of a new channel runs on the service timer, never inside
// calcParameter; the old channel keeps sounding until the crossfade.
TEST (ModuleFrame, ChannelSwitchWarmsUpOnTheTimerThenCrossfadesWithoutAClick)
{
    const float fs = 48000.0f;
    auto amp = make (Kind::a, library);
    prepare (*amp, fs, 64);
    set (*amp, P::gain, 0.3f);

    // Both channels' steady outputs for the same input, for the click threshold.
    auto render = [&] (float channel) {
        // A separate module with its channel chosen before prepare, so that it plays this channel
        // from the start and no switch enters the measurement.
        auto other = make (Kind::a, library);
        other->setParameter (P::gain, 0.3f);
        other->setParameter (P::channel, channel);
        prepare (*other, fs, 64);
        auto l = sine (30000, 110.0, fs, 0.4), r = l;
        run (*other, l, r, 64);
        float step = 0.0f;
        // The first 20000 samples are left out as settling; only steady steps count.
        for (size_t i = 20001; i < l.size(); ++i)
            step = std::max (step, std::abs (l[i] - l[i - 1]));
        return step;
    };
    // The larger of the two channels' steps plus 10 percent: a crossfade between them may move as
    // fast as the louder channel does, but a click goes beyond it.
    const float threshold = std::max (render (0.0f), render (1.0f)) * 1.1f;

    auto l = sine (96000, 110.0, fs, 0.4), r = l;
    run (*amp, l, r, 64); // settle
    set (*amp, P::channel, 1.0f);
    EXPECT_EQ (amp->getCurrentChannel(), 0) << "calcParameter leaves the warm-up to the timer";
    amp->serviceRequests();
    EXPECT_EQ (amp->getCurrentChannel(), 1);
    // The two getters differ from here until the crossfade ends: the current channel is the one
    // switched to, the sounding channel the one still heard.
    EXPECT_EQ (amp->getSoundingChannel(), 0);

    // The phase picks up where the 96000 settling samples ended. A sine restarting elsewhere would
    // put a step of its own into the output and look like a click.
    auto x = sine (20000, 110.0, fs, 0.4, 2.0 * M_PI * 110.0 * 96000 / (double) fs);
    auto y = x;
    int crossfadeSamples = 0;
    float previous = l.back();
    float worstStep = 0.0f;
    for (size_t i = 0; i < x.size(); ++i)
    {
        amp->processBlock (&x[i], &y[i], 1);
        // The first sample is counted whatever the state says, as the crossfade starts with it.
        if (amp->isCrossfading() || i == 0)
            ++crossfadeSamples;
        // At i = 0 this compares with the last settled sample, so a jump at the moment of the
        // switch is caught too.
        worstStep = std::max (worstStep, std::abs (x[i] - previous));
        previous = x[i];
    }
    EXPECT_EQ (amp->getSoundingChannel(), 1);
    EXPECT_NEAR (crossfadeSamples, amp->lengths().crossfade, 2);
    EXPECT_LE (worstStep, threshold);
}

// A (0) to B (1) running, another channel pressed halfway: the crossfade
// turns to the last request from where the gains stand (C warmed up first
// while A and B go on; back to A at once), and B never plays alone. No
// sample steps by more than the channels' own steady steps.
TEST (ModuleFrame, AChannelPressedDuringACrossfadeRetargetsToTheLast)
{
    const float fs = 48000.0f;
    const auto makeKind = [] { return std::make_unique<ModuleAmpGravornAModel> (library); };
    constexpr double hz = 110.0;

    float threshold = 0.0f;
    // The three positions select channels 0, 1 and 2 of this family; the threshold is taken over
    // all of them, because the retargeted fade can mix any of the three.
    for (float channel : { 0.0f, 0.5f, 1.0f })
    {
        auto other = makeKind();
        other->setParameter (GravornParameters::channel, channel);
        prepare (*other, fs, 64);
        auto l = sine (24000, hz, fs, 0.4), r = l;
        run (*other, l, r, 64);
        for (size_t i = 16001; i < l.size(); ++i)
            threshold = std::max (threshold, 1.1f * std::abs (l[i] - l[i - 1]));
    }

    for (const float last : { 1.0f, 0.0f })
    {
        SCOPED_TRACE (last);
        const int lastChannel = last == 0.0f ? 0 : 2;
        auto amp = makeKind();
        prepare (*amp, fs, 64);
        auto l = sine (48000, hz, fs, 0.4), r = l;
        run (*amp, l, r, 64); // settle
        set (*amp, GravornParameters::channel, 0.5f);
        // Warms up channel 1 and makes the crossfade ready to start with the next sample.
        amp->serviceRequests();

        auto x = sine (20000, hz, fs, 0.4, 2.0 * M_PI * hz * 48000 / (double) fs), y = x;
        float previous = l.back(), worstStep = 0.0f;
        bool bAlone = false;
        int pressedAt = -1, endedAt = -1;
        for (int i = 0; i < (int) x.size(); ++i)
        {
            // Sample 1024 of 2048 at 48 kHz: both channels are clearly audible, so a wrong
            // starting gain would show as a step.
            if (i == amp->lengths().crossfade / 2)
            {
                ASSERT_TRUE (amp->isCrossfading());
                set (*amp, GravornParameters::channel, last);
                // Serviced at once, so that the new request is taken up while the crossfade is
                // still running; later it would find channel 1 playing alone.
                amp->serviceRequests();
                pressedAt = i;
            }
            amp->processBlock (&x[(size_t) i], &y[(size_t) i], 1);
            // True if channel 1 was ever the only one heard, which would mean that the first
            // crossfade had been finished before turning.
            bAlone = bAlone || (amp->getSoundingChannel() == 1 && ! amp->isCrossfading());
            // Keeps the first sample without a crossfade after the press; later ones do not move
            // it.
            if (pressedAt >= 0 && endedAt < 0 && ! amp->isCrossfading())
                endedAt = i;
            worstStep = std::max (worstStep, std::abs (x[(size_t) i] - previous));
            previous = x[(size_t) i];
        }
        EXPECT_FALSE (bAlone);
        EXPECT_EQ (amp->getSoundingChannel(), lastChannel);
        EXPECT_EQ (amp->getCurrentChannel(), lastChannel);
        // The bound is counted from the press, so waiting for the first crossfade to finish before
        // starting a second would exceed it: 1024 + 2048 samples against 2049.
        EXPECT_LE (endedAt - pressedAt, amp->lengths().crossfade + 1) << "never slower than a crossfade";
        EXPECT_LE (worstStep, threshold);
        amp->serviceRequests(); // the turn back is followed up until taken
        EXPECT_FALSE (amp->hasPendingWork());
    }
}

TEST (ModuleFrame, CalcParameterOffTheMessageThreadIsDoneByTheTimer)
{
    auto amp = make (Kind::a, identity);
    prepare (*amp, 48000.0f, 64);
    // Joined before any processing, so what is tested is which thread does the recomputing, not a
    // race between them.
    std::thread host ([&] { set (*amp, P::gain, 0.0f); });
    host.join();
    auto l = sine (4096, 200.0, 48000.0), r = l;
    run (*amp, l, r, 64);
    EXPECT_GT (peak (l, 2048), 0.0f) << "nothing recomputed on the host's thread";
    amp->serviceRequests();
    // A second of signal, of which only the part from sample 40000 on is judged: what still rings
    // in the chain has time to die away before the peak is compared with 1e-10.
    auto l2 = sine (48000, 200.0, 48000.0), r2 = l2;
    run (*amp, l2, r2, 64);
    EXPECT_LT (peak (l2, 40000), 1e-10f) << "Gain 0 silences the channel";
}

TEST (ModuleFrame, AMacroNamingNoParameterChangesNothing)
{
    auto amp = make (Kind::a, identity);
    std::vector<float> before;
    for (int i = 0; i < amp->getParameterNum(); ++i)
        before.push_back (amp->getParameter (i));
    // No macro has been assigned here, so the value must not fall through to the parameter with
    // index 9.
    amp->setParameterAutomated (9, 0.123f);
    for (int i = 0; i < amp->getParameterNum(); ++i)
        EXPECT_EQ (amp->getParameter (i), before[(size_t) i]);
}

TEST (ModuleFrame, MonoModuleGivesTheSameSamplesOnBothOutputs)
{
    auto amp = make (Kind::c, library);
    prepare (*amp, 48000.0f, 128, 1);
    // The inputs differ on purpose: noise on the left, zeros on the right. Equal outputs then mean
    // that the right one was really written and not just left as it was.
    auto l = noise (4096, 3), r = std::vector<float> (4096, 0.0f);
    run (*amp, l, r, 128);
    EXPECT_EQ (l, r);
    // Rules out that the two are equal only because both are silent.
    EXPECT_GT (peak (l), 0.0f);
}

TEST (ModuleFrame, ProcessAllocatesNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    auto amp = make (Kind::a, library);
    prepare (*amp, 48000.0f, 256);
    auto l = noise (256, 5), r = noise (256, 6);
    amp->setParameter (P::channel, 1.0f);
    amp->calcParameter (P::channel);
    // The timer's part of the switch is done before counting begins, so what is counted is the
    // audio side: the crossfade, the bypass fades and the bypassed blocks.
    amp->serviceRequests();
    set (*amp, P::onBypass, 0.0f);
    ScopedAllocationCounter counter;
    for (int k = 0; k < 100; ++k)
    {
        // By now 50 blocks of 256 samples have passed, far more than the fade-out of 215, so the
        // turn-on is requested from full bypass.
        if (k == 50)
            set (*amp, P::onBypass, 1.0f);
        amp->processBlock (l.data(), r.data(), 256);
    }
    // A change of the input count between two blocks has to be free of allocations as well.
    amp->setInputsUsed (1);
    amp->processBlock (l.data(), r.data(), 256);
    EXPECT_EQ (counter.count(), 0);
}

TEST (ModuleFrame, BlocksLongerThanExpectedAreProcessedInPieces)
{
    auto a = make (Kind::b, library), b = make (Kind::b, library);
    prepare (*a, 44100.0f, 64);
    prepare (*b, 44100.0f, 64);
    auto l = noise (5000, 9), r = noise (5000, 10);
    auto l2 = l, r2 = r;
    // One call of 5000 against 50 calls of 100, both beyond the 64 prepared for. Pieces of 64 fall
    // differently in the two, 64 and 36 in each call of 100, so exact equality shows that the
    // sound does not depend on where a block is cut.
    a->processBlock (l.data(), r.data(), 5000);
    run (*b, l2, r2, 100);
    EXPECT_EQ (l, l2);
    EXPECT_EQ (r, r2);
}

// A container that has faded out clears its modules from the audio thread
// (no lock, no allocation). The amplifier holds itself there, the service
// warms the cleared chain up, and it comes back settled: as a module freshly
// warmed up plays.
TEST (ModuleFrame, AClearFromOutsideIsWarmedUpBeforeTheChainIsHeard)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    auto amp = make (Kind::a, library);
    prepare (*amp, 48000.0f, 64);
    auto l = noise (4800, 3), r = noise (4800, 4);
    run (*amp, l, r, 64);
    ScopedAllocationCounter counter;
    amp->resetBufferASync();
    EXPECT_EQ (counter.count(), 0);
    // Muted by the call itself, with no block processed in between, so the cleared chain cannot be
    // heard even once.
    EXPECT_EQ (amp->getProcessState(), ModuleFrame::muted);
    EXPECT_TRUE (amp->hasPendingWork());
    // A single service call is enough here: the module already holds itself, so there is no hold
    // to ask for first.
    amp->serviceRequests();
    EXPECT_FALSE (amp->hasPendingWork());

    auto fresh = make (Kind::a, library);
    prepare (*fresh, 48000.0f, 64);
    auto a = sine (2400, 300.0, 48000.0), b = a, c = a, d = a;
    run (*amp, a, b, 64);
    run (*fresh, c, d, 64);
    // On again within 2400 samples, where the silence fade would take 12000 at 48 kHz. The
    // comparison below covers them from the first one, so even a shorter fade-in would count as a
    // difference.
    EXPECT_EQ (amp->getProcessState(), ModuleFrame::on);
    double difference = 0.0, energy = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
    {
        const double e = (double) a[i] - (double) c[i];
        difference += e * e;
        energy += (double) c[i] * (double) c[i];
    }
    EXPECT_GT (energy, 0.0);
    // An energy ratio of -60 dB is one millionth, or a thousandth in amplitude. The added 1e-30
    // keeps the logarithm finite when both outputs are equal.
    EXPECT_LT (10.0 * std::log10 (difference / energy + 1e-30), -60.0) << "settled, as after a fresh warm-up";
}

// Switched off while muted for a rebuild: the dry signal is back within a
// block and the bypass fade, rising from the silence; the rebuild still
// happens and the module stays off.
TEST (ModuleFrame, OffWhileMutedGoesDryAtOnce)
{
    const float fs = 48000.0f;
    auto amp = make (Kind::a, identity);
    prepare (*amp, fs, 64);
    set (*amp, P::oversampling, 1.0f / 3.0f);
    amp->serviceRequests(); // asks for the hold
    samplesUntilState (*amp, ModuleFrame::muted);
    runUntil (*amp, [] { return false; }, 64, 64); // held

    set (*amp, P::onBypass, 0.0f);
    const int fade = amp->lengths().bypassFade;
    // Room for the answer to the switch, the whole fade and a stretch of pure dry signal: 64 + 215
    // + 64 = 343 samples at 48 kHz.
    auto l = sine (64 + fade + 64, 200.0, fs, 0.5), r = l;
    const auto dry = l;
    run (*amp, l, r, 64);
    EXPECT_LT (std::abs (l[0]), 0.5f * 2.0f / (float) fade) << "from the silence";
    // While the gain rises, a step is at most the dry signal's own step plus the amplitude times
    // one gain step. With 0.5 and a margin of one half this allows 0.5 x 1.5 / 215, about 0.0035,
    // on top.
    for (size_t i = 1; i < l.size(); ++i)
        ASSERT_LE (std::abs (l[i] - l[i - 1]), std::abs (dry[i] - dry[i - 1]) + 0.5f * 1.5f / (float) fade) << i;
    // Two samples past the fade, 217 at 48 kHz, the output has to equal the input exactly, without
    // a gain close to one left on it.
    const size_t back = (size_t) fade + 2;
    EXPECT_EQ (std::vector<float> (l.begin() + (long) back, l.end()), std::vector<float> (dry.begin() + (long) back, dry.end()));
    EXPECT_EQ (amp->getProcessState(), ModuleFrame::bypassed);

    amp->serviceRequests(); // the rebuild
    EXPECT_FALSE (amp->hasPendingWork());
    // 256 samples would be enough for a whole bypass fade of 215, so a module that wrongly turned
    // itself on after the rebuild would have left the bypassed state.
    runUntil (*amp, [] { return false; }, 64, 256);
    EXPECT_EQ (amp->getProcessState(), ModuleFrame::bypassed);
    set (*amp, P::oversampling, 1.0f / 3.0f);
    EXPECT_FALSE (amp->hasPendingWork()) << "built at the new power";
}

// Between the curve tables' rate classes the nearest class is taken, the
// same whatever rate the module ran at before: the sound has no history.
TEST (ModuleFrame, ARateBetweenTheCurveClassesSoundsTheSameWhateverCameBefore)
{
    const auto render = [] (ModuleFrame& amp, float before, float fs)
    {
        prepare (amp, before, 128);
        // The second prepare sets the rate under test; the first only gives the module a past that
        // must leave no trace.
        prepare (amp, fs, 128);
        auto l = sine (8192, 220.0, fs, 0.4), r = noise (8192, 4);
        run (amp, l, r, 128);
        // Right is appended to left, so one comparison covers both channels.
        l.insert (l.end(), r.begin(), r.end());
        return l;
    };
    for (float fs : { 32000.0f, 64000.0f, 88200.0f })
        for (float power : { 0.0f, 1.0f / 3.0f })
        {
            // Two modules of each kind, as each needs a past of its own: one comes from 44.1 kHz,
            // the other from 96 kHz.
            SCOPED_TRACE (std::to_string (fs) + " " + std::to_string (power));
            auto a = volmund_test::makeVolmund (Kind::c, library), b = volmund_test::makeVolmund (Kind::c, library);
            auto c = make (Kind::a, library), d = make (Kind::a, library);
            // Set before the first prepare, which builds at this power, so no service call or hold
            // is needed.
            for (auto* amp : { a.get(), b.get(), c.get(), d.get() })
                amp->setParameter (amp->getParameterNum() - 1, power);
            EXPECT_EQ (render (*a, 44100.0f, fs), render (*b, 96000.0f, fs));
            EXPECT_EQ (render (*c, 44100.0f, fs), render (*d, 96000.0f, fs));
        }
}
