// The reverb core on the effect frame, as the Hall plays it: identity,
// parameters, fades, state, block sizes, memory and hostile input.
#include "../FxTestSupport.h"

#include "modules/fx/reverb/hall/ModuleFxHallReverbModel.h"
#include "plugin/floor/ModuleFactory.h"
#include "support/ui/WidgetHarness.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace fx_test;

namespace
{
using P = ReverbParameters::Index;

// The Hall with both levels at 0: the processed signal is exact silence, so
// a constant input of 1 shows the bypass fade's dry gain.
std::unique_ptr<ModuleFxHallReverbModel> silentHall (float fs, int block)
{
    // Both levels are set before prepare, so the module settles on them. Set afterwards, they
    // could still be moving in the first block, where the fade test expects exact zeros.
    auto m = std::make_unique<ModuleFxHallReverbModel>();
    m->setParameter (P::dryLevel, 0.0f);
    m->setParameter (P::wetLevel, 0.0f);
    prepare (*m, fs, block);
    return m;
}
} // namespace

TEST (ReverbFrame, FactoryMakesTheHallWithItsIdentityAndRows)
{
    // The same id, 2001, goes to the factory below, so the identity and the parameter rows are
    // checked on one kind.
    expectModelIdentity ({ 2001, "Hall Reverb", "Big and wide concert space.", "Reverb" }, 6);
    auto m = createNewModuleModel (2001);
    const char* names[] { "OnBypass", "StereoOn", "Reverb", "Tone", "DryLevel", "WetLevel" };
    const float defaults[] { 1.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f };
    // The stored value is compared as well as the default: a fresh module already stands on its
    // defaults, with no macro assigned to a parameter.
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_STREQ (m->getParameterName (i), names[i]);
        EXPECT_EQ (m->getDefaultParameter (i), defaults[i]);
        EXPECT_EQ (m->getParameter (i), defaults[i]);
        EXPECT_EQ (m->getMacroParameterIndex (i), 0);
    }
    // 6 is one past the last row and -1 is before the first. Such an index gives an empty name or
    // 0 rather than a read outside the table.
    EXPECT_STREQ (m->getParameterName (6), "");
    EXPECT_EQ (m->getDefaultParameter (-1), 0.0f);
    EXPECT_STREQ (ConcertHallReverb::dspName, "ConcertHallReverb");
}

// With a constant input of 1 and a silent processed signal, each output sample is the dry gain
// itself, so the fade's length and shape are read straight from the block.
TEST (ReverbFrame, SwitchedOffItFadesToTheInputThenPassesItUntouched)
{
    const struct
    {
        float fs;
        // The fade lasts about 4.5 ms whatever the rate: 0.0045 x 44100 = 198.45, 0.0045 x 48000 =
        // 216 and 0.0045 x 96000 = 432 samples.
        int fade;
    } rates[] { { 44100.0f, 198 }, { 48000.0f, 216 }, { 96000.0f, 432 } };
    for (const auto& rate : rates)
    {
        SCOPED_TRACE (rate.fs);
        auto m = silentHall (rate.fs, 1024);
        auto l = constant (1024, 1.0f), r = l;
        m->processBlock (l.data(), r.data(), 1024);
        EXPECT_EQ (peak (l), 0.0f) << "on: the silent processed signal";

        set (*m, P::onBypass, 0.0f);
        // processBlock works in place and the block above left zeros here, so the input has to be
        // filled again.
        l = constant (1024, 1.0f);
        r = l;
        m->processBlock (l.data(), r.data(), 1024);
        int rising = 0;
        // The count ends at the first sample equal to 1.0f exactly. A gain that only came close to
        // 1 would run the count to 1024 and fail the length check.
        while (rising < 1024 && l[(size_t) rising] != 1.0f)
            ++rising;
        // The first sample still has the old gain, 0, and from there the gain must grow at every
        // sample until it reaches 1.
        EXPECT_EQ (l[0], 0.0f);
        EXPECT_NEAR (rising, rate.fade, 2);
        for (int i = 1; i < rising; ++i)
            ASSERT_GT (l[(size_t) i], l[(size_t) i - 1]) << i;
        EXPECT_EQ (r, l);

        // The fade, 432 samples at the longest, ended inside the 1024-sample block, so this block
        // is wholly switched off. Different seeds left and right would also show swapped or mixed
        // channels.
        auto nl = noise (512, 5), nr = noise (512, 6);
        const auto dl = nl, dr = nr;
        m->processBlock (nl.data(), nr.data(), 512);
        EXPECT_EQ (nl, dl) << "off: bit for bit";
        EXPECT_EQ (nr, dr);
    }
}

// A block of 100 samples is about half of the 198-sample fade at 44.1 kHz, so the switch is turned
// back while the gain is near 0.5.
TEST (ReverbFrame, AFadeReversedHalfwayContinuesFromTheGainsReached)
{
    auto m = silentHall (44100.0f, 100);
    set (*m, P::onBypass, 0.0f);
    auto l = constant (100, 1.0f), r = l;
    m->processBlock (l.data(), r.data(), 100);
    const float reached = l[99];
    EXPECT_GT (reached, 0.4f);
    EXPECT_LT (reached, 0.6f);
    set (*m, P::onBypass, 1.0f);
    l = constant (100, 1.0f);
    r = l;
    m->processBlock (l.data(), r.data(), 100);
    // An even fade moves by about 1/198 = 0.005 a sample. The tolerance of 1/150 = 0.0067 allows
    // one such step, but not a jump back to either end of the fade.
    EXPECT_NEAR (l[0], reached, 1.0f / 150.0f) << "from the gains reached";
    EXPECT_LT (l[99], l[0]);
    // The way back has as many samples as the way out had, so the gain must have fallen but not
    // yet reached 0.
    EXPECT_GT (l[99], 0.0f);
}

TEST (ReverbFrame, OutputIsBitIdenticalAcrossBlockSizes)
{
    // The three voicings: one input kept mono, one input made stereo, and two inputs with StereoOn
    // off.
    for (const auto& [stereo, inputs] : { std::pair { false, 1 }, std::pair { true, 1 }, std::pair { false, 2 } })
    {
        // The init capture makes an ordinary variable of the structured binding, which a lambda
        // cannot capture by its name before C++20.
        const auto outputs = outputsByBlockSize (inputs, 6000, [stereo = stereo] {
            auto m = std::make_unique<ModuleFxHallReverbModel>();
            m->setParameter (P::reverb, 0.9f);
            m->setParameter (P::tone, 0.3f);
            m->setParameter (P::stereoOn, stereo ? 1.0f : 0.0f);
            return m;
        });
        EXPECT_EQ (outputs[0], outputs[1]) << stereo << inputs;
        EXPECT_EQ (outputs[0], outputs[2]) << stereo << inputs;
    }
}

TEST (ReverbFrame, BlocksPassUntouchedUntilTheFirstSettling)
{
    ModuleFxHallReverbModel m;
    // The order matters: the unsettled check needs the module as constructed, and the second check
    // uses the same module once it has settled.
    EXPECT_TRUE (passesUntilSettled (m));
    EXPECT_TRUE (changesNoiseOnceSettled (m));
}

// On the host's audio thread: macro automation at the block start (StereoOn,
// Reverb, Tone), edits, fades with their clears, StereoOn clears, and blocks
// longer than prepared.
TEST (ReverbFrame, ProcessBlockAllocatesNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    for (int inputs : { 1, 2 })
    {
        ModuleFxHallReverbModel m;
        for (int p : { (int) P::stereoOn, (int) P::reverb, (int) P::tone })
            m.setMacroParameterIndex (p, 9);
        prepare (m, 48000.0f, 512, inputs);
        EXPECT_EQ (audioThreadAllocations (m, 12,
                                           [&m] (int k) {
                                               // k = 2 and k = 7 switch the module off and the next
                                               // k switches it on again, so fades in both
                                               // directions run while allocations are counted.
                                               set (m, P::onBypass, k % 5 == 2 ? 0.0f : 1.0f);
                                               set (m, P::wetLevel, (float) k / 12.0f);
                                           }),
                   0)
            << inputs;
    }
}

TEST (ReverbFrame, FiniteAndCleanOverParametersRatesAndBlockSizes)
{
    const juce::ScopedNoDenormals noDenormals;
    for (float fs : { 8000.0f, 44100.0f, 96000.0f, 384000.0f })
        for (int size : { 1, 4096 })
            for (float v : { 0.0f, 1.0f })
                for (int inputs : { 1, 2 })
                {
                    ModuleFxHallReverbModel m;
                    // Starting at 1 leaves OnBypass at its default, on. Even indices get v and odd
                    // ones 1 - v: v = 0 gives StereoOn 1, DryLevel 0 and WetLevel 1, and v = 1 the
                    // reverse.
                    for (int p = 1; p < P::count; ++p)
                        m.setParameter (p, p % 2 == 0 ? v : 1.0f - v);
                    // These two override the loop's values: the longest recirculation, and a NaN
                    // which, once inside a recursive smoother, would stay there for good.
                    m.setParameter (P::reverb, 1.0f);
                    m.setParameter (P::tone, std::numeric_limits<float>::quiet_NaN());
                    prepare (m, fs, size, inputs);
                    auto l = sine (12000, 1000.0, (double) fs, 0.9), r = noise (12000, 3);
                    run (m, l, r, size);
                    ASSERT_EQ (firstUncleanSample (l), -1) << fs << " " << size << " " << v << " " << inputs;
                    ASSERT_EQ (firstUncleanSample (r), -1) << fs << " " << size << " " << v << " " << inputs;
                }
}

TEST (ReverbFrame, DefaultStateIsWrittenInParameterOrder)
{
    ModuleFxHallReverbModel m;
    EXPECT_EQ (stateTexts (*m.getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "StereoOn=false:boolean", "Reverb=0.50000:number",
                                            "Tone=0.50000:number", "DryLevel=0.50000:number",
                                            "WetLevel=0.50000:number" }));
    // Child 3 is Tone, as the rows follow the parameter index. The text has five decimals, so
    // 0.123456 is written as 0.12346.
    m.setParameter (P::tone, 0.123456f);
    EXPECT_EQ (m.getModuleStateElement()->getChildElement (3)->getAllSubText(), "0.12346");
}

TEST (ReverbFrame, StateReadingAsOneTable)
{
    const float keep = keepsDefault;
    // The parameter, not the type attribute, decides how a text is read: Reverb takes 0.25 even as
    // a boolean, and OnBypass reads "1" as off. Finite numbers are clamped to 0..1, nan and inf
    // keep the default, and words read as 0. A Value whose type comes before its property also
    // leaves the default.
    expectStateValues<ModuleFxHallReverbModel> ({
        { R"(<Value property="Reverb" type="boolean">0.25</Value>)", P::reverb, 0.25f },
        { R"(<Value property="Reverb" type="number">0.25</Value>)", P::reverb, 0.25f },
        { R"(<Value property="Reverb" type="number">1.1</Value>)", P::reverb, 1.0f },
        { R"(<Value property="Tone" type="number">-1</Value>)", P::tone, 0.0f },
        { R"(<Value property="Tone" type="number">nan</Value>)", P::tone, keep },
        { R"(<Value property="WetLevel" type="number">inf</Value>)", P::wetLevel, keep },
        { R"(<Value property="StereoOn" type="boolean">true</Value>)", P::stereoOn, 1.0f },
        { R"(<Value property="OnBypass" type="boolean">1</Value>)", P::onBypass, 0.0f },
        { R"(<Value type="number" property="Reverb">0.9</Value>)", P::reverb, keep },
        { R"(<Value property="DryLevel" type="number">words</Value>)", P::dryLevel, 0.0f },
    });
}

// Hostile documents as the floor reads them: clamped values, a playable module
// (a Reverb above 1 would give a loop gain above 1 and a runaway tank).
TEST (ReverbFrame, HostileFilterStatesLeaveAPlayableModule)
{
    // The second document has impossible channel counts, a Value without attributes, and numbers
    // of 1e39 in size, beyond the largest float (about 3.4e38).
    const char* documents[] {
        R"(<FILTER><MODULEDESC name="Hall Reverb"/><MODULESTATE><Value property="Reverb" type="number">1.1</Value>
           <Value property="Tone" type="number">-1</Value><Value property="WetLevel" type="number">nan</Value>
           <Value property="StereoOn" type="boolean">true</Value></MODULESTATE></FILTER>)",
        R"(<FILTER><MODULEINOUT numInputsUsed="7" numOutputsUsed="-4"/><MODULESTATE>
           <Value property="Reverb">1e39</Value><Value property="DryLevel">-1e39</Value><Value/></MODULESTATE></FILTER>)",
    };
    for (const char* text : documents)
        expectPlayableAfterFilterState<ModuleFxHallReverbModel> (text);

    // The clamped Reverb 1 rings and stays finite for a long time.
    ModuleFxHallReverbModel m;
    // The clamp is in setParameter too, so a direct edit is held to 1 just as a loaded state is.
    m.setParameter (P::reverb, 1.1f);
    EXPECT_EQ (m.getParameter (P::reverb), 1.0f);
    prepare (m, 44100.0f, 512);
    // One second of noise fills the tank, then ten seconds of silence let it ring alone.
    auto l = noise (44100, 1), r = l;
    run (m, l, r, 512);
    auto tail = constant (441000, 0.0f), tailR = tail;
    run (m, tail, tailR, 512);
    EXPECT_EQ (firstUncleanSample (tail), -1);
    float firstSecond = 0.0f;
    for (size_t i = 0; i < 44100; ++i)
        firstSecond = std::max (firstSecond, std::abs (tail[i]));
    // The last second's peak is measured against the first second's, so the check needs no
    // absolute level. Half is a fall of about 6 dB, which a growing loop could not show.
    EXPECT_LT (peak (tail, tail.size() - 44100), 0.5f * firstSecond) << "decaying, not running away";
}

// ---- the stereo switch --------------------------------------------------------------

TEST (ReverbFrame, AMonoInputMadeStereoIsAnnouncedOnce)
{
    ModuleFxHallReverbModel m;
    // The log is attached before prepare, so a message sent while settling would be caught by the
    // first take.
    widgettest::MessageLog log (m);
    prepare (m, 48000.0f, 64, 1);
    EXPECT_TRUE (log.take().isEmpty()) << "nothing after the settling that follows construction";
    m.setParameter (P::stereoOn, 1.0f);
    EXPECT_EQ (m.getOutputsUsed(), 2);
    // One input with StereoOn on uses two outputs, so the view must arrange its connections again,
    // and is told exactly once.
    EXPECT_EQ (log.take(), juce::StringArray ("ModuleViewController arrangeModelInputsOutputs"));
    m.setParameter (P::stereoOn, 0.0f);
    // Each take empties the log, so this counts only the message for the way back to one output.
    EXPECT_EQ (log.take().size(), 1);
    EXPECT_EQ (m.getOutputsUsed(), 1);
}
