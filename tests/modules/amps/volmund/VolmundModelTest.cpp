#include "VolmundTestSupport.h"

#include "support/AllocationCounter.h"
#include "support/Sanitized.h"
#include "support/dsp/SignalChecks.h"
#include "support/modules/ModuleTestSupport.h"

#include <gtest/gtest.h>

namespace volmund_model_test
{
using namespace amp_test;
using volmund_test::idOf;
using volmund_test::makeVolmund;
using volmund_test::volmundFixtures;
using volmund_test::volmundIdentity;
using P = VolmundParameters::Index;

namespace
{
std::unique_ptr<juce::XmlElement> parse (const juce::String& children)
{
    return juce::parseXML ("<MODULESTATE>" + children + "</MODULESTATE>");
}

// The curve files each kind needs, in its reading order.
std::vector<juce::String> requiredFiles (Kind k)
{
    const std::vector<juce::String> power { "MBMVTSOutput.dat", "MBMVTPIOutput.dat", "MBMVTPAOutput.dat" };
    std::vector<juce::String> files;
    if (k == Kind::a)
        files = { "MBMVC1PRE.meta", "MBMVC1PRE.dat" };
    else if (k == Kind::b)
        files = { "MBMVC2PRE.meta", "MBMVC2PRE.dat", "MBMVC1PRE.meta", "MBMVC1PRE.dat" };
    else
        files = { "MBMVC3PRE.meta", "MBMVC3PRE.dat" };
    files.insert (files.end(), power.begin(), power.end());
    return files;
}

// Left then right output of a prepared module fed `seconds` of noise.
std::vector<float> render (ModuleFrame& amp, float fs = 48000.0f, double seconds = 0.1, int block = 64)
{
    const int n = (int) ((double) fs * seconds);
    auto l = noise (n, 3), r = noise (n, 4);
    run (amp, l, r, block);
    l.insert (l.end(), r.begin(), r.end());
    return l;
}

std::vector<float> renderWith (Kind k, const juce::File& folder, const std::vector<std::pair<int, float>>& values)
{
    auto amp = makeVolmund (k, folder);
    for (auto [p, v] : values)
        amp->setParameter (p, v);
    prepare (*amp, 48000.0f, 64);
    return render (*amp);
}

struct VolmundModelTest : ::testing::TestWithParam<Kind>
{
};
} // namespace

TEST (VolmundModel, IdentityAndFactory)
{
    for (const auto& c : { Identity { 124, "Volmund Amp A", "Focuses on clean tones with voicings like Clean, Fat, and Tweed." },
                           Identity { 125, "Volmund Amp B", "Delivers aggressive sound with Edge, Crunch, and classic Overdrive tone." },
                           Identity { 126, "Volmund Amp C", "Offers heavy high-gain sounds and powerful extreme mode." } })
        expectModelIdentity (c, 18);
}

TEST (VolmundModel, ParameterNamesDefaultsAndRange)
{
    const std::vector<std::pair<const char*, float>> table {
        { "OnBypass", 1.0f },        { "Channel", 0.0f },         { "ModeOn", 0.0f },         { "Gain", 0.5f },
        { "Low", 0.5f },             { "Mid", 0.5f },             { "High", 0.5f },           { "Presence", 0.5f },
        { "Master", 0.5f },          { "EQOn", 0.0f },            { "EQFreqLevel80", 0.5f },  { "EQFreqLEvel240", 0.5f },
        { "EQFreqLEvel750", 0.5f },  { "EQFreqLEvel2200", 0.5f }, { "EQFreqLEvel6600", 0.5f }, { "Bias", 0.5f },
        { "Sag", 0.0f },             { "Oversampling", 0.0f },
    };
    for (Kind k : allKinds)
    {
        auto amp = makeVolmund (k, volmundIdentity);
        for (int i = 0; i < 18; ++i)
        {
            EXPECT_STREQ (amp->getParameterName (i), table[(size_t) i].first) << i;
            EXPECT_EQ (amp->getDefaultParameter (i), table[(size_t) i].second) << i;
            EXPECT_EQ (amp->getParameter (i), table[(size_t) i].second) << i;
        }
        EXPECT_STREQ (amp->getParameterName (18), "");
        EXPECT_EQ (amp->getDefaultParameter (18), 0.0f);
        amp->setParameter (18, 0.7f);
        amp->setParameter (-1, 0.7f);
        amp->calcParameter (18);
        amp->calcParameter (-1);
        for (int i = 0; i < 18; ++i)
            EXPECT_EQ (amp->getParameter (i), table[(size_t) i].second) << i;
    }
}

TEST (VolmundModel, VoicingLawRoundsHalvesToEven)
{
    for (auto [value, voicing] : { std::pair { 0.0f, 0 }, { 0.25f, 0 }, { 0.3f, 1 }, { 0.5f, 1 }, { 0.75f, 2 }, { 1.0f, 2 } })
        EXPECT_EQ (VolmundParameters::voicingOf (value), voicing) << value;

    // And the sound follows the law: 0.75 plays voicing 2, 0.25 voicing 0.
    for (Kind k : allKinds)
    {
        const auto v0 = renderWith (k, library, { { P::channel, 0.0f } });
        const auto v1 = renderWith (k, library, { { P::channel, 0.5f } });
        const auto v2 = renderWith (k, library, { { P::channel, 1.0f } });
        EXPECT_EQ (renderWith (k, library, { { P::channel, 0.25f } }), v0) << nameOf (k);
        EXPECT_EQ (renderWith (k, library, { { P::channel, 0.75f } }), v2) << nameOf (k);
        EXPECT_NE (v0, v1) << nameOf (k);
        EXPECT_NE (v1, v2) << nameOf (k);
    }
}

TEST (VolmundModel, SwitchesAtExactlyHalfAreOff)
{
    for (Kind k : allKinds)
    {
        // Levels away from flat, so that the equalizer is heard when on.
        const std::vector<std::pair<int, float>> levels { { P::eq80, 1.0f }, { P::eq2200, 0.0f } };
        for (int sw : { P::modeOn, P::eqOn })
        {
            auto with = [&] (float v) {
                auto values = levels;
                values.push_back ({ sw, v });
                return renderWith (k, library, values);
            };
            const auto off = with (0.0f);
            EXPECT_EQ (with (0.5f), off) << nameOf (k) << " " << sw;
            EXPECT_NE (with (1.0f), off) << nameOf (k) << " " << sw;
        }
        auto amp = makeVolmund (k, volmundIdentity);
        prepare (*amp, 48000.0f, 64);
        set (*amp, P::onBypass, 0.5f);
        render (*amp, 48000.0f, 0.02);
        EXPECT_EQ (amp->getProcessState(), ModuleFrame::bypassed) << nameOf (k);
    }
}

TEST (VolmundModel, DefaultStateIsExact)
{
    for (Kind k : allKinds)
    {
        auto amp = makeVolmund (k, volmundIdentity);
        EXPECT_EQ (stateTexts (*amp->getModuleStateElement()),
                   (std::vector<juce::String> {
                       "OnBypass=true:boolean", "Channel=0:number", "ModeOn=false:boolean", "Gain=0.50000:number",
                       "Low=0.50000:number", "Mid=0.50000:number", "High=0.50000:number", "Presence=0.50000:number",
                       "Master=0.50000:number", "EQOn=false:boolean", "EQFreqLevel80=0.50000:number",
                       "EQFreqLEvel240=0.50000:number", "EQFreqLEvel750=0.50000:number", "EQFreqLEvel2200=0.50000:number",
                       "EQFreqLEvel6600=0.50000:number", "Bias=0.50000:number", "Sag=0.00000:number",
                       "Oversampling=0:number" }))
            << nameOf (k);
    }
}

TEST (VolmundModel, StateRoundTripsVoicingAndOversampling)
{
    auto amp = makeVolmund (Kind::c, volmundIdentity);
    std::vector<float> values (18);
    for (int i = 0; i < 18; ++i)
        values[(size_t) i] = 0.05f * (float) i + 0.01f;
    values[P::onBypass] = 0.0f;
    values[P::modeOn] = 1.0f;
    values[P::eqOn] = 1.0f;
    values[P::channel] = 0.5f;
    values[P::oversampling] = 2.0f / 3.0f;
    for (int i = 0; i < 18; ++i)
        amp->setParameter (i, values[(size_t) i]);
    const auto state = amp->getModuleStateElement();
    auto other = makeVolmund (Kind::c, volmundIdentity);
    other->readPresetElement (state->getFirstChildElement(), nullptr, false);
    for (int i = 0; i < 18; ++i)
        EXPECT_NEAR (other->getParameter (i), values[(size_t) i], 1e-5f) << i;
    EXPECT_EQ (other->oversamplingOf (other->getParameter (P::oversampling)), 2);

    // Voicing ties go to the even neighbour when written: 0.25 as 0, 0.75 as 2.
    for (auto [value, text] : { std::pair { 0.25f, "0" }, { 0.75f, "2" }, { 1.0f, "2" } })
    {
        amp->setParameter (P::channel, value);
        EXPECT_EQ (amp->getModuleStateElement()->getChildElement (P::channel)->getAllSubText(), text) << value;
    }
}

TEST (VolmundModel, ReadingMatchesExactNamesAndClamps)
{
    auto amp = makeVolmund (Kind::a, volmundIdentity);
    const auto doc = parse (R"(<Value property="EQFreqLevel240" type="number">0.9</Value>
        <Value property="EQFreqLEvel750" type="number">0.2</Value>
        <Value property="eqfreqlevel80" type="number">0.1</Value>
        <Value property="ModeOn" type="boolean">1</Value>
        <Value property="EQOn" type="boolean">TRUE</Value>
        <Value property="Channel" type="number">1</Value>
        <Value property="Oversampling" type="number">7</Value>
        <Value property="Gain" type="number">inf</Value>
        <Value property="Master" type="number">-2</Value>)");
    amp->setParameter (P::modeOn, 1.0f);
    amp->setParameter (P::eqOn, 1.0f);
    amp->readPresetElement (doc->getFirstChildElement(), nullptr, true);
    EXPECT_EQ (amp->getParameter (P::eq240), 0.5f) << "another spelling is skipped";
    EXPECT_EQ (amp->getParameter (P::eq80), 0.5f);
    EXPECT_EQ (amp->getParameter (P::eq750), 0.2f);
    EXPECT_EQ (amp->getParameter (P::modeOn), 0.0f) << "only \"true\" is on";
    EXPECT_EQ (amp->getParameter (P::eqOn), 0.0f);
    EXPECT_EQ (amp->getParameter (P::channel), 0.5f);
    EXPECT_EQ (amp->getParameter (P::oversampling), 1.0f);
    EXPECT_EQ (amp->getParameter (P::gain), 0.5f) << "a non-finite value is refused";
    EXPECT_EQ (amp->getParameter (P::master), 0.0f);
}

// A missing or broken file leaves the module passing its input through, the
// send curve's too, though it never shapes the sound.
TEST_P (VolmundModelTest, RequiredCurveFilesAndThePassThrough)
{
    const Kind k = GetParam();
    for (const char* fault : { "missing", "malformed" })
        for (const auto& file : requiredFiles (k))
        {
            const auto folder = volmundFixtures.without (fault, file);
            ASSERT_TRUE (folder.isDirectory()) << folder.getFullPathName();
            SCOPED_TRACE (nameOf (k) + " " + fault + " " + file.toStdString());
            expectInertPassThrough (*makeVolmund (k, folder), { { P::channel, 1.0f }, { P::oversampling, 1.0f },
                                                                 { P::gain, 0.9f }, { P::eqOn, 1.0f } });
        }

    // Only Amp B reads another kind's preamp files.
    for (const char* other : { "MBMVC1PRE.dat", "MBMVC2PRE.dat", "MBMVC3PRE.dat" })
    {
        const auto files = requiredFiles (k);
        const bool own = std::find (files.begin(), files.end(), juce::String (other)) != files.end();
        EXPECT_EQ (makeVolmund (k, volmundFixtures.without ("missing", other))->areTablesLoaded(), ! own) << other;
    }
}

// A voicing change while on is an ordinary recompute: the module stays on,
// nothing is scheduled and the output has no gap.
TEST_P (VolmundModelTest, VoicingChangeWhileOnHasNoFadeAndNoGap)
{
    const float fs = 48000.0f;
    auto amp = makeVolmund (GetParam(), library);
    prepare (*amp, fs, 64);
    auto l = sine (48000, 220.0, fs, 0.3), r = l;
    int longestZeroRun = 0, zeroRun = 0;
    for (int start = 0; start < 48000; start += 64)
    {
        if (start == 9600)
            set (*amp, P::channel, 1.0f);
        if (start == 28800)
            set (*amp, P::channel, 0.5f);
        amp->processBlock (l.data() + start, r.data() + start, 64);
        EXPECT_EQ (amp->getProcessState(), ModuleFrame::on) << start;
        EXPECT_FALSE (amp->hasPendingWork()) << start;
        for (int i = start; i < start + 64; ++i)
        {
            zeroRun = std::abs (l[(size_t) i]) < 1e-7f ? zeroRun + 1 : 0;
            if (i > 4800)
                longestZeroRun = std::max (longestZeroRun, zeroRun);
        }
    }
    EXPECT_LT (longestZeroRun, 8);
    EXPECT_EQ (firstUncleanSample (l), -1);
}

// The equalizer switch acts from the next block without calcParameter.
TEST_P (VolmundModelTest, EqualizerSwitchNeedsNoRecompute)
{
    auto a = makeVolmund (GetParam(), library), b = makeVolmund (GetParam(), library);
    for (auto* amp : { a.get(), b.get() })
    {
        amp->setParameter (P::eq750, 1.0f);
        prepare (*amp, 48000.0f, 64);
    }
    const auto before = render (*a, 48000.0f, 0.05);
    EXPECT_EQ (render (*b, 48000.0f, 0.05), before);
    a->setParameter (P::eqOn, 1.0f);
    EXPECT_FALSE (a->hasPendingWork());
    auto la = sine (64, 750.0, 48000.0), ra = la, lb = la, rb = la;
    a->processBlock (la.data(), ra.data(), 64);
    b->processBlock (lb.data(), rb.data(), 64);
    EXPECT_NE (la, lb);
}

TEST_P (VolmundModelTest, PresenceSetsTheFixedBias)
{
    auto amp = makeVolmund (GetParam(), volmundIdentity);
    prepare (*amp, 48000.0f, 64);
    for (auto [presence, bias] : { std::pair { 0.0f, -54.0f }, { 0.5f, -51.0f }, { 1.0f, -48.0f } })
    {
        set (*amp, P::presence, presence);
        render (*amp, 48000.0f, 0.002);
        EXPECT_FLOAT_EQ (volmund_test::powerAmpOf (*amp).getFixedBias(), bias) << presence;
    }
}

// After a reset, an unchanged oversampling value runs the whole cycle:
// fade to silence, rebuild and warm-up, fade in.
TEST_P (VolmundModelTest, OversamplingCycle)
{
    auto amp = makeVolmund (GetParam(), volmundIdentity);
    prepare (*amp, 48000.0f, 64);
    set (*amp, P::oversampling, 0.0f);
    EXPECT_FALSE (amp->hasPendingWork()) << "the power the prepare built";
    set (*amp, P::oversampling, 1.0f / 3.0f);
    EXPECT_TRUE (amp->hasPendingWork());
    amp->serviceRequests();
    auto block = [&] (int n) {
        auto l = sine (n, 300.0, 48000.0), r = l;
        amp->processBlock (l.data(), r.data(), n);
        return peak (l);
    };
    int samples = 0;
    while (amp->getProcessState() != ModuleFrame::muted && samples < 48000)
        samples += (block (1), 1);
    EXPECT_NEAR (samples, amp->lengths().silenceFade, 2);
    EXPECT_EQ (block (256), 0.0f);
    amp->serviceRequests();
    EXPECT_FALSE (amp->hasPendingWork());
    block (1);
    EXPECT_EQ (amp->getProcessState(), ModuleFrame::fadeInFromSilence);
    // The same value again: nothing to do.
    set (*amp, P::oversampling, 1.0f / 3.0f);
    EXPECT_FALSE (amp->hasPendingWork());

    // calc on a module that has run restarts it from silence too.
    amp->calc();
    amp->serviceRequests();
    samples = 0;
    while (amp->getProcessState() != ModuleFrame::muted && samples < 48000)
        samples += (block (1), 1);
    block (1); // the audio thread acknowledges the hold at a block start
    amp->serviceRequests();
    block (1);
    EXPECT_EQ (amp->getProcessState(), ModuleFrame::fadeInFromSilence);
}

// Silence in gives silence out in every voicing, at the rate ends and
// oversampling powers: near silence at once with the knobs at their
// defaults, and with every knob up (where the slow coupling poles are still
// settling after the warm-up) a tail that only falls. The chains' own tests
// sweep the knobs and the tails after a signal.
TEST_P (VolmundModelTest, SilenceInSilenceOut)
{
    CaseSpread spread;
    for (float fs : { 8000.0f, 48000.0f, 192000.0f })
        for (int power : { 0, 3 })
            for (int voicing = 0; voicing < 3; ++voicing)
                for (bool up : { false, true })
                {
                    if (! spread.take())
                        continue;
                    SCOPED_TRACE (nameOf (GetParam()) + " fs " + std::to_string (fs) + " x" + std::to_string (1 << power)
                                  + " voicing " + std::to_string (voicing) + (up ? " knobs up" : " defaults"));
                    auto amp = makeVolmund (GetParam(), library);
                    for (int i = P::modeOn; up && i <= P::sag; ++i)
                        amp->setParameter (i, 1.0f);
                    amp->setParameter (P::channel, 0.5f * (float) voicing);
                    amp->setParameter (P::oversampling, (float) power / 3.0f);
                    prepare (*amp, fs, 256);
                    std::vector<float> l ((size_t) fs / 4, 0.0f), r = l;
                    run (*amp, l, r, 256);
                    ASSERT_EQ (firstUncleanSample (l), -1);
                    ASSERT_EQ (firstUncleanSample (r), -1);
                    const size_t quarter = l.size() / 4;
                    for (const auto* x : { &l, &r })
                    {
                        const float first = *std::max_element (x->begin(), x->begin() + (long) quarter,
                                                               [] (float a, float b) { return std::abs (a) < std::abs (b); });
                        const float last = peak (*x, x->size() - quarter);
                        if (up)
                            EXPECT_TRUE (last == 0.0f || last < std::abs (first)) << last << " after " << first;
                        else
                            EXPECT_LT (peak (*x), 1e-4f);
                    }
                }
}

TEST_P (VolmundModelTest, BlockSizesAndHostRatesFromTheEnds)
{
    for (float fs : { 8000.0f, 384000.0f })
    {
        std::vector<float> reference;
        for (int block : { 1, 4096 })
        {
            auto amp = makeVolmund (GetParam(), library);
            amp->setParameter (P::oversampling, 1.0f);
            amp->setParameter (P::gain, 1.0f);
            amp->setParameter (P::eqOn, 1.0f);
            prepare (*amp, fs, block);
            auto out = render (*amp, fs, 0.05, block);
            ASSERT_EQ (firstUncleanSample (out), -1) << fs << " " << block;
            if (reference.empty())
                reference = out;
            else
                EXPECT_EQ (out, reference) << fs << " block " << block;
        }
    }
}

TEST_P (VolmundModelTest, ProcessingAllocatesNothing)
{
    auto amp = makeVolmund (GetParam(), library);
    prepare (*amp, 48000.0f, 64);
    const std::vector<std::pair<int, float>> changes { { P::channel, 1.0f }, { P::eqOn, 1.0f },  { P::eq240, 0.9f },
                                                       { P::modeOn, 1.0f },  { P::presence, 0.1f }, { P::sag, 0.8f },
                                                       { P::onBypass, 0.0f }, { P::onBypass, 1.0f } };
    const long count = allocationsAfterChanges (*amp, (int) changes.size(), [&] (int k) {
        set (*amp, changes[(size_t) k].first, changes[(size_t) k].second);
        amp->serviceRequests();
    });
    EXPECT_EQ (count, 0);
}

INSTANTIATE_TEST_SUITE_P (Kinds, VolmundModelTest, ::testing::ValuesIn (allKinds),
                          [] (const auto& kind) { return nameOf (kind.param); });
} // namespace volmund_model_test
