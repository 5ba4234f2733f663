/*
 * Checks the engine of the Tarnhook amps in kinds a, b and c: identity, timing, stored state,
 * switching and the audio itself. The tests build a module on a curve folder, prepare it with a
 * rate and block size, then alternate audio blocks with serviceRequests, called by hand in place
 * of the service timer. Channel and oversampling changes move on in that call, so its place
 * between blocks is part of what is tested. Several tests take their expected audio from a second
 * module that reached the same settings by a simpler route, and compare sample for sample.
 */
#include "TarnhookTestSupport.h"

#include "support/AllocationCounter.h"
#include "support/Sanitized.h"
#include "support/dsp/SignalChecks.h"
#include "support/modules/ModuleTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarnhook_model_test
{
using namespace frame_test;
using P = TarnhookParameters::Index;

namespace
{
using amp_test::allKinds;
using amp_test::Kind;
using amp_test::nameOf;
using tarnhook_test::makeTarnhook;
using tarnhook_test::parametersOf;

// The library folder, whose path comes from a macro, serves the generated-curve and allocation
// tests; the other tests run on the identity folder.
const juce::File library (QORBIT_CURVE_LIBRARY);
const CurveFixtures fixtures = curveFixtures ("tarnhook");
// Must stay below fixtures: globals of one source file are initialised in the order they are
// declared, and this one calls into the other.
const juce::File identity = fixtures.identity();

// The nine files of a kind in their reading order.
std::vector<juce::String> filesOf (Kind k)
{
    // Kinds a and b read the same set of names and c has its own, so the list starts with
    // TRH01T1.meta for a and b and with TRH2T1.meta for c.
    const juce::String p = k == Kind::c ? "TRH2" : "TRH01";
    std::vector<juce::String> files;
    for (const char* set : { "T1", "T2", "T3", "TI" })
    {
        files.push_back (p + set + ".meta");
        files.push_back (p + set + ".dat");
    }
    // The output curve has no .meta partner, which makes the count four pairs plus one.
    files.push_back (p + "TPOutput.dat");
    return files;
}

// Noise played through in blocks, the service timer's work after each: true
// when every sample came out untouched.
bool passesUntouchedWhileServiced (ModuleFrame& amp, int samples, int block)
{
    auto l = noise (samples, 3), r = l;
    // The copy has to be taken before the loop, because processBlock overwrites l and r in place.
    const auto dry = l;
    for (size_t i = 0; i < l.size(); i += (size_t) block)
    {
        // The last block is cut to what is left, so any length works with any positive block size:
        // 1000 samples in blocks of 64 end with a block of 40.
        amp.processBlock (l.data() + i, r.data() + i, std::min (block, (int) (l.size() - i)));
        amp.serviceRequests();
    }
    return l == dry && r == dry;
}

// Wraps bare Value elements in a root so that they parse as one document. The caller owns the
// tree, and pointers to its children die with it.
std::unique_ptr<juce::XmlElement> stateOf (const juce::String& children)
{
    return juce::parseXML ("<MODULESTATE>" + children + "</MODULESTATE>");
}
} // namespace

TEST (TarnhookModel, IdentityAndFactory)
{
    for (const auto& c : { Identity { 109, "Tarnhook Amp A", "Crystal clear, spanky, and bright clean tone.", "Amp", "1.0.1" },
                           Identity { 110, "Tarnhook Amp B", "Probably the most used amp for the blues.", "Amp", "1.0.1" },
                           Identity { 111, "Tarnhook Amp C",
                                      "Bell-like clean tones. Articulate, punchy, and slightly compressed.", "Amp", "1.0.1" } })
        expectModelIdentity (c, 10);
    auto amp = makeTarnhook (Kind::a, identity);
    // There are ten parameters, 0 to 9, so 10 is the first index past the end; it must give an
    // empty name and a zero default.
    EXPECT_STREQ (amp->getParameterName (10), "");
    EXPECT_EQ (amp->getDefaultParameter (10), 0.0f);
}

// The frame's lengths, the channel and oversampling maps and the power the
// rate allows, one table each.
TEST (TarnhookModel, LengthsAndMapsByRate)
{
    // Silence fade and warm-up are 0.25 s and 0.35 s with the fraction dropped: at 34050 Hz,
    // 8512.5 becomes 8512 and 11917.5 becomes 11917. The bypass fade is about 4.5 ms, and its
    // figures are exact: 48 kHz expects 215, not the 216 that 0.0045 x 48000 gives on paper. The
    // crossfade is a power of two that depends on the rate band, so 34050 Hz and 48000 Hz share
    // 2048.
    struct Case
    {
        float fs;
        int bypass, silence, warmUp, crossfade;
    };
    for (const auto& c : { Case { 32000.0f, 144, 8000, 11200, 1024 }, Case { 44100.0f, 198, 11025, 15435, 2048 },
                           Case { 48000.0f, 215, 12000, 16800, 2048 }, Case { 96000.0f, 431, 24000, 33600, 4096 },
                           Case { 192000.0f, 863, 48000, 67200, 8192 }, Case { 34050.0f, 153, 8512, 11917, 2048 },
                           Case { 68000.0f, 306, 17000, 23800, 4096 }, Case { 136000.0f, 612, 34000, 47600, 8192 } })
    {
        auto amp = makeTarnhook (Kind::a, identity);
        prepare (*amp, c.fs, 64);
        const auto l = amp->lengths();
        EXPECT_EQ (l.bypassFade, c.bypass) << c.fs;
        EXPECT_EQ (l.silenceFade, c.silence) << c.fs;
        EXPECT_EQ (l.warmUp, c.warmUp) << c.fs;
        EXPECT_EQ (l.crossfade, c.crossfade) << c.fs;
    }

    auto amp = makeTarnhook (Kind::b, identity);
    // The switch point belongs to the lower side: exactly 0.5 is still channel 0.
    for (auto [value, channel] : { std::pair { 0.0f, 0 }, { 0.5f, 0 }, { 0.51f, 1 }, { 1.0f, 1 } })
        EXPECT_EQ (amp->channelOf (value), channel) << value;
    // The value times three, rounded, is the power of two: 1/3 gives 1 (2x), and 0.5 gives 1.5,
    // which goes up to 2 (4x).
    for (auto [value, power] : { std::pair { 0.0f, 0 }, { 1.0f / 3.0f, 1 }, { 0.5f, 2 }, { 2.0f / 3.0f, 2 }, { 1.0f, 3 } })
        EXPECT_EQ (amp->oversamplingOf (value), power) << value;

    // 8x asked at 96 kHz runs at 4x; at 48 kHz at 8x.
    for (auto [fs, active] : { std::pair { 48000.0f, 3 }, { 96000.0f, 2 } })
    {
        // The setting is made before prepare, so the preamp starts at the power the rate allows
        // and no switch has to be played through.
        ModuleAmpTarnhookCModel c (identity);
        c.setParameter (P::oversampling, 1.0f);
        prepare (c, fs, 64);
        EXPECT_EQ (c.getNormalPreAmp().getActiveOversampling(), active) << fs;
    }
}

TEST (TarnhookModel, StateDefaultAndReadCases)
{
    for (Kind k : allKinds)
        EXPECT_EQ (stateTexts (*makeTarnhook (k, identity)->getModuleStateElement()),
                   (std::vector<juce::String> { "OnBypass=true:boolean", "Channel=0:number", "Low=0.50000:number",
                                                "Mid=0.50000:number", "High=0.50000:number", "Volume=0.50000:number",
                                                "BrightOn=false:boolean", "Bias=0.50000:number", "Sag=0.00000:number",
                                                "Oversampling=0:number" }))
            << nameOf (k);

    // The parser's rules by example. Booleans are true for the exact text "true" alone, so "1"
    // turns OnBypass off. An unknown property is skipped and the next one still read, and of two
    // entries for one property the last wins. Finite numbers are limited to the range, so 1e30
    // gives 1 and -5 gives 0, while nan and inf leave the default. Channel and Oversampling are
    // stored as steps: step 2 reads as 2/3, and step 30 as the top one.
    const std::vector<StateValueCase> cases {
        // "type" before "property": the key is the first attribute, no name.
        { R"(<Value type="number" property="Volume">0.9</Value>)", P::volume, 0.5f },
        { R"(<Value property="BrightOn" type="boolean">true</Value>)", P::brightOn, 1.0f },
        { R"(<Value property="BrightOn" type="boolean">True</Value>)", P::brightOn, 0.0f },
        { R"(<Value property="OnBypass" type="boolean">1</Value>)", P::onBypass, 0.0f },
        { R"(<Value property="Oversampling" type="number">2</Value>)", P::oversampling, 2.0f / 3.0f },
        { R"(<Value property="FutureKnob" type="number">0.9</Value><Value property="Mid" type="number">0.2</Value>)", P::mid, 0.2f },
        { R"(<Value property="Sag" type="number">0.25</Value><Value property="Sag" type="number">0.75</Value>)", P::sag, 0.75f },
        { R"(<Value property="Low" type="number">1e30</Value>)", P::low, 1.0f },
        { R"(<Value property="High" type="number">-5</Value>)", P::high, 0.0f },
        { R"(<Value property="Bias" type="number">nan</Value>)", P::bias, 0.5f },
        { R"(<Value property="Volume" type="number">inf</Value>)", P::volume, 0.5f },
        { R"(<Value property="Channel" type="number">7</Value>)", P::channel, 1.0f },
        { R"(<Value property="Oversampling" type="number">30</Value>)", P::oversampling, 1.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (readStateValue<ModuleAmpTarnhookAModel> (c.children, c.index), c.expected, 1e-6f) << c.children;

    // "type" before "property" restores nothing at all.
    auto amp = makeTarnhook (Kind::c, identity);
    const auto before = parametersOf (*amp);
    // The tree is a temporary that lives until the end of this full expression, so the child
    // pointer is valid during the call and must not be kept beyond it.
    amp->readPresetElement (stateOf (R"(<Value type="number" property="Low">0.1</Value>)"
                                     R"(<Value type="boolean" property="BrightOn">true</Value>)")
                                ->getFirstChildElement(),
                            nullptr, true);
    EXPECT_EQ (parametersOf (*amp), before);

    // A written state reads back.
    const float values[] { 0.0f, 1.0f, 0.12345f, 1.0f, 0.0f, 0.75f, 1.0f, 0.9f, 0.6f, 1.0f / 3.0f };
    // The array needs a value for every index below P::count. The values differ from the defaults,
    // so a parameter lost on the way would show.
    for (int i = 0; i < P::count; ++i)
        amp->setParameter (i, values[i]);
    auto other = makeTarnhook (Kind::c, identity);
    other->readPresetElement (amp->getModuleStateElement()->getFirstChildElement(), nullptr, false);
    // Knobs are written with five decimals, hence the tolerance of 1e-5. Oversampling travels as a
    // step: 1/3 is written as 1 and read back as 1/3.
    for (int i = 0; i < P::count; ++i)
        EXPECT_NEAR (other->getParameter (i), values[i], 1e-5f) << i;
}

// A macro report naming no parameter changes nothing.
TEST (TarnhookModel, AMacroNamingNoParameterChangesNothing)
{
    auto amp = makeTarnhook (Kind::a, identity);
    prepare (*amp, 48000.0f, 64);
    const auto before = parametersOf (*amp);
    // No macro index has been assigned in this test, so 9 matches no parameter, and -1 lies below
    // any valid index.
    amp->setParameterAutomated (9, 0.123f);
    amp->setParameterAutomated (-1, 0.5f);
    EXPECT_EQ (parametersOf (*amp), before);
}

// Each of the nine files in turn missing or broken: the input passes
// through bit for bit across on/off, channel and oversampling changes.
TEST (TarnhookModel, AMissingOrBrokenCurveFileLeavesTheModuleInert)
{
    // The order matters: channel and oversampling change while the module is on, then it goes off
    // and on again, and the later edits meet a module that has been through a bypass.
    const std::vector<std::pair<int, float>> edits { { P::channel, 1.0f },  { P::oversampling, 1.0f }, { P::onBypass, 0.0f },
                                                     { P::onBypass, 1.0f }, { P::low, 0.9f },         { P::channel, 0.0f },
                                                     { P::oversampling, 1.0f / 3.0f } };
    for (Kind k : allKinds)
        for (const char* fault : { "missing", "malformed" })
            for (const auto& file : filesOf (k))
            {
                const auto folder = fixtures.without (fault, file);
                // Without this check a wrong fixture path would go unnoticed: a folder that does
                // not exist lacks every curve, so the module would be inert for the wrong reason.
                ASSERT_TRUE (folder.isDirectory()) << folder.getFullPathName();
                SCOPED_TRACE (nameOf (k) + " " + fault + " " + file.toStdString());
                auto amp = makeTarnhook (k, folder);
                expectInertPassThrough (*amp, edits);
                // Around an oversampling change while on, too: no zeros.
                set (*amp, P::oversampling, 2.0f / 3.0f);
                // With its curves loaded, a module that is on would fade to zero around this
                // change. The service call after each block gives it the chance to do so here, and
                // the input must still come out unchanged.
                EXPECT_TRUE (passesUntouchedWhileServiced (*amp, 20000, 500));
            }
    // The counterpart: with all nine files intact the tables do load, so the inertness above comes
    // from the single fault and not from the fixture.
    for (Kind k : allKinds)
        EXPECT_TRUE (makeTarnhook (k, identity)->areTablesLoaded());
}

// While on: a 0.25 s fade to zero, zeros until the service tick, a 0.25 s
// fade in. While off: the input untouched throughout.
TEST (TarnhookModel, OversamplingChangeOnAndOff)
{
    for (float fs : { 44100.0f, 96000.0f })
    {
        auto amp = makeTarnhook (Kind::b, identity);
        prepare (*amp, fs, 64);
        const int fade = amp->lengths().silenceFade;
        // Some audio goes through first, so that the change meets a module that is already
        // running.
        auto settle = noise (4096, 1), settleRight = settle;
        run (*amp, settle, settleRight, 64);
        set (*amp, P::oversampling, 1.0f);
        // This tick does not shorten the fade out: muted is still reached about silenceFade
        // samples later, 11025 at 44.1 kHz, give or take 2.
        amp->serviceRequests();
        EXPECT_NEAR (samplesToState (*amp, ModuleFrame::muted), fade, 2) << fs;
        // No service call in these 1536 samples, so the module has to stay muted however many
        // blocks pass.
        for (int k = 0; k < 3; ++k)
        {
            auto l = noise (512, 2 + (unsigned) k), r = l;
            run (*amp, l, r, 64);
            EXPECT_EQ (peak (l), 0.0f) << "zeros until the tick";
        }
        // The tick does the pending switch and lets the fade in begin; the state on follows after
        // the same number of samples.
        amp->serviceRequests();
        EXPECT_NEAR (samplesToState (*amp, ModuleFrame::on), fade, 2) << fs;
    }

    auto off = makeTarnhook (Kind::c, identity);
    // Turned off before prepare, so the module starts off and no bypass fade mixes into the
    // comparison.
    off->setParameter (P::onBypass, 0.0f);
    prepare (*off, 48000.0f, 64);
    set (*off, P::oversampling, 1.0f);
    EXPECT_TRUE (passesUntouchedWhileServiced (*off, 24000, 64));
    // The change must have been carried out silently, not left waiting until the module is turned
    // on.
    EXPECT_FALSE (off->hasPendingWork());
}

// A channel switch: the outgoing channel alone until the warm-up on the
// service timer is done, then a linear crossfade of the band's length, then
// the incoming channel alone, as a module that started on it.
TEST (TarnhookModel, ChannelSwitchPlaysTheOldThenCrossfadesLinearlyToTheNew)
{
    for (Kind k : allKinds)
    {
        SCOPED_TRACE (nameOf (k));
        const float fs = 48000.0f;
        const int block = 64;
        // Two references stand beside the module under test: normal stays on channel 0 throughout,
        // and vibrato is on channel 1 from its start.
        auto amp = makeTarnhook (k, identity), normal = makeTarnhook (k, identity), vibrato = makeTarnhook (k, identity);
        vibrato->setParameter (P::channel, 1.0f);
        for (auto* m : { &amp, &normal, &vibrato })
            prepare (**m, fs, block);
        const auto input = sine (48000, 220.0, fs, 0.4);
        auto n = input, nr = input;
        run (*normal, n, nr, block);

        std::vector<float> out = input, outRight = input;
        size_t at = 0;
        const auto playBlock = [&]
        {
            amp->processBlock (out.data() + at, outRight.data() + at, block);
            at += (size_t) block;
        };
        // 40 blocks before the switch and 10 after it make 3200 samples, and all of them must
        // equal the normal reference because no tick has come yet.
        for (int b = 0; b < 40; ++b)
            playBlock();
        set (*amp, P::channel, 1.0f);
        for (int b = 0; b < 10; ++b)
            playBlock(); // the warm-up is not done yet
        for (size_t i = 0; i < at; ++i)
            ASSERT_EQ (out[i], n[i]) << "the outgoing channel alone, sample " << i;

        // The warm-up is done in this call, so the crossfade begins exactly at the next sample,
        // which start records.
        amp->serviceRequests();
        const size_t start = at;
        const int length = amp->lengths().crossfade;
        // Stops one block short of the end, which keeps playBlock inside the buffers: 48000
        // samples leave at on 47936.
        while (at < out.size() - (size_t) block)
            playBlock();
        // The reference gets the input from start on, not from 0, because the incoming channel
        // must sound like a module that began at that moment.
        auto v = std::vector<float> (input.begin() + (long) start, input.end()), vr = v;
        run (*vibrato, v, vr, block);

        double worst = 0.0;
        int measured = 0;
        for (int i = 0; i < length; ++i)
        {
            // Solving y = a + s(b - a) for s gives the incoming channel's share, which should be i
            // / length: 0.5 at sample 1024 of 2048.
            const double a = n[start + (size_t) i], b = v[(size_t) i], y = out[start + (size_t) i];
            // Where the two channels nearly meet, the division would blow up rounding errors, so
            // points closer than 5 percent of the peak are left out.
            if (std::abs (b - a) < 0.05 * (double) peak (n))
                continue;
            worst = std::max (worst, std::abs ((y - a) / (b - a) - (double) i / length));
            ++measured;
        }
        // Guards the next check: if too few points were measured, worst would stay near 0 and
        // prove nothing. At 48 kHz more than 512 are needed.
        EXPECT_GT (measured, length / 4);
        EXPECT_LT (worst, 2.0 / length) << "the incoming share rises by 1/length a sample";
        // From here on the match is exact, so the outgoing channel must have dropped out
        // completely.
        for (size_t i = (size_t) length + 1; i < at - start; ++i)
            ASSERT_EQ (out[start + i], v[i]) << "the incoming channel alone, sample " << i;
    }
}

// A tone knob changed on one channel reaches the other when it is switched
// to: the same output as a module that started there with that setting.
TEST (TarnhookModel, AToneChangeReachesTheOtherChannelWhenItPlays)
{
    for (int tone : { P::low, P::mid, P::high, P::volume, P::brightOn })
    {
        auto amp = makeTarnhook (Kind::a, identity), fresh = makeTarnhook (Kind::a, identity);
        prepare (*amp, 48000.0f, 64);
        // The tone is set while channel 0 plays and the switch comes afterwards, so the other
        // channel has to pick up a change made before it was heard.
        set (*amp, tone, tone == P::brightOn ? 1.0f : 0.15f);
        amp->serviceRequests();
        set (*amp, P::channel, 1.0f);
        amp->serviceRequests();
        fresh->setParameter (tone, tone == P::brightOn ? 1.0f : 0.15f);
        fresh->setParameter (P::channel, 1.0f);
        prepare (*fresh, 48000.0f, 64);
        // Past the crossfade, from the same start.
        auto skip = noise (4096, 5), skipRight = skip;
        // 4096 samples are twice the crossfade of 2048 at 48 kHz, so the old channel is gone by
        // the end.
        run (*amp, skip, skipRight, 64);
        auto l = noise (4096, 6), r = l, l2 = l, r2 = l;
        std::vector<float> ignored (4096, 0.0f), ignoredRight = ignored;
        run (*fresh, ignored, ignoredRight, 64);
        // Both now play the Vibrato channel alone; compare their responses
        // to the same block after a reset of the signal state.
        amp->resetBuffer();
        // The two modules have heard different input, noise and silence, so exact equality needs
        // both signal states cleared; what remains is the effect of the settings.
        fresh->resetBuffer();
        run (*amp, l, r, 64);
        run (*fresh, l2, r2, 64);
        EXPECT_EQ (l, l2) << tone;
    }
}

// A tone change recomputes the playing channel's tone stack only: the other
// preamp answers an impulse as before, the playing one does not.
TEST (TarnhookModel, AToneChangeRecomputesOnlyThePlayingChannel)
{
    for (int tone : { P::low, P::mid, P::high, P::volume, P::brightOn })
    {
        SCOPED_TRACE (tone);
        // Both channels computed at the defaults, then Normal playing.
        const auto bothPrepared = []
        {
            auto amp = std::make_unique<ModuleAmpTarnhookAModel> (identity);
            // Starting on channel 1 gets the Vibrato preamp computed by prepare, and the switch
            // back gets Normal computed by the tick. Without this detour Vibrato might not be
            // ready, and the comparison below would say little.
            amp->setParameter (P::channel, 1.0f);
            prepare (*amp, 48000.0f, 64);
            set (*amp, P::channel, 0.0f);
            amp->serviceRequests();
            auto l = noise (8192, 7), r = l;
            run (*amp, l, r, 64);
            // EXPECT and not ASSERT, since a fatal assertion needs a function returning void and
            // this lambda returns the module.
            EXPECT_FALSE (amp->isCrossfading());
            return amp;
        };
        auto changed = bothPrepared(), unchanged = bothPrepared();
        set (*changed, tone, tone == P::brightOn ? 1.0f : 0.1f);
        changed->serviceRequests();
        const auto impulseThrough = [] (auto& preamp)
        {
            // The reset removes the noise played earlier, so the response depends on the preamp's
            // settings alone. The block is processed in place and holds the response afterwards.
            preamp.resetBuffer();
            std::vector<float> x (2048, 0.0f);
            x[0] = 0.5f;
            preamp.process (x.data(), (int) x.size());
            return x;
        };
        // Vibrato keeps its old response although the knob moved; it catches up when it is
        // switched to, as the previous test shows.
        EXPECT_EQ (impulseThrough (changed->getVibratoPreAmp()), impulseThrough (unchanged->getVibratoPreAmp()));
        EXPECT_NE (impulseThrough (changed->getNormalPreAmp()), impulseThrough (unchanged->getNormalPreAmp()));
    }
}

// Generated curves over knobs, Bias and Sag, rates and powers: clean output,
// silence after silence, the same bits at every block size.
TEST (TarnhookModel, GeneratedCurvesStayCleanAndFallSilent)
{
    CaseSpread spread;
    for (Kind k : allKinds)
        for (float fs : { 8000.0f, 48000.0f, 384000.0f })
            for (int power : { 0, 3 })
                for (float channel : { 0.0f, 1.0f })
                {
                    // The spread decides which combinations this run takes; the loops offer it
                    // twelve for each kind.
                    if (! spread.take())
                        continue;
                    SCOPED_TRACE (nameOf (k) + " " + std::to_string (fs) + " x" + std::to_string (1 << power) + " ch "
                                  + std::to_string (channel));
                    auto amp = makeTarnhook (k, library);
                    // Relies on the order of the indices: everything from low to sag is turned
                    // fully up, the hardest drive these settings give.
                    for (int p = P::low; p <= P::sag; ++p)
                        amp->setParameter (p, 1.0f);
                    amp->setParameter (P::channel, channel);
                    amp->setParameter (P::oversampling, (float) power / 3.0f);
                    prepare (*amp, fs, 256);
                    // A tenth of a second of full-scale noise, with a different seed for each side
                    // so that left and right do not carry the same signal.
                    auto l = noise ((int) fs / 10, 11, 1.0f), r = noise ((int) fs / 10, 12, 1.0f);
                    run (*amp, l, r, 256);
                    ASSERT_EQ (firstUncleanSample (l), -1);
                    ASSERT_EQ (firstUncleanSample (r), -1);
                    std::vector<float> sl ((size_t) (2.0f * fs), 0.0f), sr = sl;
                    run (*amp, sl, sr, 256);
                    ASSERT_EQ (firstUncleanSample (sl), -1);
                    // Compares two quarter seconds of the silent stretch: the last one, and the
                    // one beginning a second into it. A slow decay may still be audible to the
                    // meter but has to have gone down between them.
                    const float last = peak (sl, sl.size() - (size_t) fs / 4);
                    const float earlier = peak (std::vector<float> (sl.begin() + (long) fs, sl.begin() + (long) (1.25f * fs)));
                    // Below -200 dBFS, or below -100 dBFS and still falling (poles under 3 Hz).
                    if (last >= 1e-10f)
                    {
                        EXPECT_LT (last, 1e-5f);
                        EXPECT_LE (last, earlier);
                    }
                }
    // The lambda is a factory, so every block size can start from a fresh module. 9000 is not a
    // multiple of 64, which leaves a shorter block of 40 at the end.
    for (Kind k : allKinds)
        expectSameBitsAtBlockSizes (
            [k]
            {
                auto amp = makeTarnhook (k, library);
                amp->setParameter (P::channel, 1.0f);
                amp->setParameter (P::oversampling, 1.0f / 3.0f);
                amp->setParameter (P::sag, 0.7f);
                amp->setParameter (P::brightOn, 1.0f);
                return amp;
            },
            48000.0f, { 1, 64, 1000 }, 9000);
}

TEST (TarnhookModel, ProcessingAllocatesNothing)
{
    // The tone and drive edits follow a channel switch and the list ends with the switch back, so
    // they meet a module in motion. Oversampling is not among the changes, so the count does not
    // speak for it.
    const std::vector<std::pair<int, float>> changes { { P::channel, 1.0f },  { P::low, 0.1f },      { P::volume, 0.9f },
                                                       { P::brightOn, 1.0f }, { P::sag, 0.8f },      { P::bias, 0.2f },
                                                       { P::onBypass, 0.0f }, { P::onBypass, 1.0f }, { P::channel, 0.0f } };
    for (Kind k : allKinds)
    {
        auto amp = makeTarnhook (k, library);
        prepare (*amp, 48000.0f, 64);
        // The callback applies one change by its number and serves it at once, so the audio that
        // follows plays the changed state.
        const long count = allocationsAfterChanges (*amp, (int) changes.size(),
                                                    [&] (int change)
                                                    {
                                                        set (*amp, changes[(size_t) change].first, changes[(size_t) change].second);
                                                        amp->serviceRequests();
                                                    });
        EXPECT_EQ (count, 0) << nameOf (k);
    }
}
} // namespace tarnhook_model_test
