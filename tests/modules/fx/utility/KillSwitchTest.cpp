// The Kill Switch's fade to silence and back, and the Blank Panel's plain
// passage, as the floor drives them.
#include "../FxTestSupport.h"

#include "modules/fx/utility/ModuleFxUtilityModels.h"
#include "plugin/floor/ModuleFactory.h"
#include "support/AllocationCounter.h"
#include "support/dsp/SignalChecks.h"

#include <gtest/gtest.h>

#include <thread>

using namespace fx_test;

namespace
{
constexpr int onBypass = KillSwitchParameters::onBypass;

// A "MODULESTATE" with one entry.
std::unique_ptr<juce::XmlElement> stateWith (const char* property, const char* text, const char* type = "boolean")
{
    // The caller owns the whole element. The `Value` child that the tests hand to
    // `readPresetElement` belongs to it, so a temporary from here is good only until the end of
    // the statement that uses it.
    auto state = std::make_unique<juce::XmlElement> ("MODULESTATE");
    auto* value = state->createNewChildElement ("Value");
    value->setAttribute ("property", property);
    value->setAttribute ("type", type);
    value->addTextElement (text);
    return state;
}

// The index of the first sample from which the block is exact zeros.
int silentFrom (const std::vector<float>& x)
{
    // Scans back from the end, so a zero crossing inside the fade is not taken for the silence. A
    // block ending on a nonzero sample gives its size, and one of zeros throughout gives 0.
    int i = (int) x.size();
    while (i > 0 && x[(size_t) i - 1] == 0.0f)
        --i;
    return i;
}
} // namespace

TEST (KillSwitch, FactoryMakesBothKindsWithTheirIdentity)
{
    expectModelIdentity ({ 2102, "Kill Switch", "Mute incoming audio signal.", "Other" }, 1);
    expectModelIdentity ({ 2103, "Blank Panel", "Module interface spacer, no processing.", "Other" }, 0);

    // Parameter 0 is the only one: the indices 1 and -1 must give an empty name, and 5 a default
    // of 0, instead of reading outside the table.
    auto m = createNewModuleModel (2102);
    EXPECT_STREQ (m->getParameterName (0), "OnBypass");
    EXPECT_STREQ (m->getParameterName (1), "");
    EXPECT_STREQ (m->getParameterName (-1), "");
    EXPECT_EQ (m->getDefaultParameter (0), 0.0f);
    EXPECT_EQ (m->getDefaultParameter (5), 0.0f);
    EXPECT_EQ (m->getParameter (0), 0.0f) << "passing when created";
    EXPECT_EQ (m->getMacroParameterIndex (0), 0);
}

TEST (KillSwitch, ANewOnePassesAudioBitForBit)
{
    ModuleFxKillSwitchModel m;
    auto l = noise (1000, 1), r = noise (1000, 2);
    const auto dl = l, dr = r;
    m.processBlock (l.data(), r.data(), 1000);
    EXPECT_EQ (l, dl) << "before its preparation";
    // The same buffers go in again: the first pass left them as they were, so `dl` and `dr` are
    // still the right reference.
    prepare (m, 48000.0f, 256);
    run (m, l, r, 256);
    EXPECT_EQ (l, dl);
    EXPECT_EQ (r, dr);
}

// A constant input of 1 shows the dry gain sample by sample: the fade out
// passes 0 by less than a step before the gains settle on exact silence.
TEST (KillSwitch, SwitchedOnItFadesToExactZerosAndOffBackToTheInput)
{
    // `mixed` is the index where the lasting zeros begin, `last` the sample just before it. At
    // 44.1 kHz the gain at sample n is 1 - n / 198: sample 198 is 0 but for rounding, sample 199
    // is -1 / 198, and the exact zeros start at 200.
    const struct
    {
        float fs;
        int mixed;
        float last;
    } rates[] { { 44100.0f, 200, -1.0f / 198.0f }, { 48000.0f, 216, 0.0f }, { 96000.0f, 433, 0.0f } };
    for (const auto& rate : rates)
    {
        SCOPED_TRACE (rate.fs);
        ModuleFxKillSwitchModel m;
        prepare (m, rate.fs, 1024);
        // The fade length is cut to whole samples before the division: 44100 x 0.0045 = 198.45
        // gives 198 steps. At 48 kHz the float constant lies just below 0.0045, so the product
        // falls short of 216 and 215 steps remain.
        const float step = 1.0f / (float) (int) (rate.fs * 0.0045f);

        set (m, onBypass, 1.0f);
        auto l = constant (1024, 1.0f), r = l;
        m.processBlock (l.data(), r.data(), 1024);
        EXPECT_EQ (l[0], 1.0f) << "the fade starts from the input";
        EXPECT_NEAR (l[0] - l[1], step, 1e-7f);
        EXPECT_EQ (silentFrom (l), rate.mixed);
        // A `last` of 0 marks a rate whose final fade sample is not checked; it is not an expected
        // value.
        if (rate.last != 0.0f)
        {
            EXPECT_NEAR (l[(size_t) rate.mixed - 1], rate.last, 1e-5f);
        }
        EXPECT_EQ (r, l);

        // Muted: a whole block of noise gives exact zeros.
        auto nl = noise (512, 3), nr = noise (512, 4);
        // The mute has to carry over into a new block, with an input that is not constant.
        m.processBlock (nl.data(), nr.data(), 512);
        EXPECT_EQ (peak (nl), 0.0f);
        EXPECT_EQ (peak (nr), 0.0f);

        set (m, onBypass, 0.0f);
        l = constant (1024, 1.0f);
        r = l;
        m.processBlock (l.data(), r.data(), 1024);
        int rising = 0;
        // Waits for a gain of exactly 1, not one close to it, since the later bit for bit
        // comparison depends on that. The bound ends the search if the gain never arrives.
        while (rising < 1024 && l[(size_t) rising] != 1.0f)
            ++rising;
        EXPECT_EQ (l[0], 0.0f) << "from silence";
        EXPECT_NEAR (l[1], step, 1e-7f);
        EXPECT_NEAR (rising, (int) (rate.fs * 0.0045f), 2) << "over the same length";
        for (int i = rising; i < 1024; ++i)
            ASSERT_EQ (l[(size_t) i], 1.0f) << i;

        nl = noise (512, 5);
        nr = noise (512, 6);
        const auto dl = nl, dr = nr;
        m.processBlock (nl.data(), nr.data(), 512);
        EXPECT_EQ (nl, dl) << "passing again, bit for bit";
        EXPECT_EQ (nr, dr);
    }
}

TEST (KillSwitch, AFadeReversedHalfwayContinuesFromTheGainsReached)
{
    ModuleFxKillSwitchModel m;
    prepare (m, 44100.0f, 512);
    const float step = 1.0f / 198.0f;
    set (m, onBypass, 1.0f);
    auto l = constant (100, 1.0f), r = l;
    m.processBlock (l.data(), r.data(), 100);
    // Sample 0 still has the full gain, so the hundredth sample has taken 99 steps.
    EXPECT_NEAR (l.back(), 1.0f - 99.0f * step, 1e-5f);

    set (m, onBypass, 0.0f);
    l = constant (512, 1.0f);
    r = l;
    m.processBlock (l.data(), r.data(), 512);
    // The gain had already moved on after the last sample, so this block opens at 1 - 100 steps,
    // the lowest point, and rises from there.
    EXPECT_NEAR (l[0], 1.0f - 100.0f * step, 1e-5f) << "no jump";
    EXPECT_NEAR (l[1], 1.0f - 99.0f * step, 1e-5f) << "and back up";
    // 100 steps down need 100 steps up, which reaches 1 near index 100; the two samples more leave
    // room for rounding.
    for (int i = 102; i < 512; ++i)
        ASSERT_EQ (l[(size_t) i], 1.0f) << i;
}

TEST (KillSwitch, WithOneInputUsedMutingSilencesBothChannels)
{
    ModuleFxKillSwitchModel m;
    prepare (m, 48000.0f, 256, 1);
    m.setParameter (onBypass, 1.0f);
    // Settles the gains on mute at once, with no fade, so the block must be silent from its very
    // first sample.
    m.forceCalcParams();
    auto l = noise (256, 7), r = noise (256, 8);
    m.processBlock (l.data(), r.data(), 256);
    EXPECT_EQ (peak (l), 0.0f);
    EXPECT_EQ (peak (r), 0.0f);
    EXPECT_EQ (m.getOutputsUsed(), 1);

    set (m, onBypass, 0.0f);
    l = constant (512, 1.0f);
    // A right input of 5 against a left of 1 tells a copy of the left channel from a right channel
    // faded on its own.
    r = constant (512, 5.0f);
    m.processBlock (l.data(), r.data(), 512);
    EXPECT_EQ (r, l) << "the right channel is the left's copy";
}

TEST (KillSwitch, ItsStateIsOneBooleanReadByExactText)
{
    ModuleFxKillSwitchModel m;
    EXPECT_EQ (stateTexts (*m.getModuleStateElement()), std::vector<juce::String> { "OnBypass=false:boolean" });

    const struct
    {
        const char* text;
        float value;
    } cases[] { { "true", 1.0f }, { "false", 0.0f }, { "TRUE", 0.0f }, { "1", 0.0f }, { "", 0.0f } };
    // Only the exact text "true" switches on. A fresh model for each text keeps an earlier "true"
    // from showing through.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        ModuleFxKillSwitchModel k;
        prepare (k, 48000.0f, 64);
        k.readPresetElement (stateWith ("OnBypass", c.text)->getFirstChildElement(), nullptr, true);
        EXPECT_EQ (k.getParameter (onBypass), c.value);
        EXPECT_EQ (stateTexts (*k.getModuleStateElement()),
                   std::vector<juce::String> { c.value > 0.5f ? "OnBypass=true:boolean" : "OnBypass=false:boolean" });
        // Read with calc: the next block starts the fade.
        auto l = constant (512, 1.0f), r = l;
        k.processBlock (l.data(), r.data(), 512);
        // 512 samples outlast the fade at 48 kHz, so the last one has settled: 0 when muted, the
        // untouched 1 when not.
        EXPECT_EQ (l.back(), c.value > 0.5f ? 0.0f : 1.0f);
    }
}

// The same switching at the same sample, whatever the host's block size.
TEST (KillSwitch, BlockSizesGiveBitIdenticalOutput)
{
    const auto render = [] (int block) {
        ModuleFxKillSwitchModel m;
        prepare (m, 48000.0f, 64);
        auto l = noise (24000, 11), r = noise (24000, 12);
        for (int done = 0; done < 24000; done += block)
        {
            // The switch is set only where a block starts, so 8000 and 16000 must be multiples of
            // every block size used: 8000 is 125 x 64 and 8 x 1000. A size such as 256 would step
            // over both and never switch.
            if (done == 8000 || done == 16000)
                set (m, onBypass, done == 8000 ? 1.0f : 0.0f);
            const int n = std::min (block, 24000 - done);
            m.processBlock (l.data() + done, r.data() + done, n);
        }
        // Left and right end to end, so one comparison covers both channels; the right one starts
        // at index 24000.
        l.insert (l.end(), r.begin(), r.end());
        return l;
    };
    const auto reference = render (1);
    EXPECT_EQ (render (64), reference);
    EXPECT_EQ (render (1000), reference);
    // The same seed as in `render` gives the left input again.
    const auto input = noise (24000, 11);
    EXPECT_TRUE (std::equal (input.begin(), input.begin() + 8000, reference.begin())) << "passing before the switch";
    EXPECT_EQ (reference[12000], 0.0f) << "muted in between";
}

TEST (KillSwitch, ProcessBlockAllocatesNothing)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    ModuleFxKillSwitchModel m;
    m.setMacroParameterIndex (onBypass, 9);
    prepare (m, 48000.0f, 512, 1);
    // For k = 0, 1, 2, 3 the switch is on, off, on, on: fades both ways and a block that stays
    // muted are all covered.
    EXPECT_EQ (audioThreadAllocations (m, 8, [&m] (int k) { set (m, onBypass, k % 3 == 1 ? 0.0f : 1.0f); }), 0);
}

TEST (KillSwitch, CleanAndBoundedOverRatesBlockSizesAndSwitching)
{
    for (const float fs : { 8000.0f, 44100.0f, 384000.0f })
        for (const int block : { 1, 64, 4096 })
        {
            SCOPED_TRACE (std::to_string (fs) + " " + std::to_string (block));
            ModuleFxKillSwitchModel m;
            prepare (m, fs, block);
            auto silentL = constant (8192, 0.0f), silentR = silentL;
            auto l = noise (8192, 13), r = noise (8192, 14);
            for (int done = 0, k = 0; done < 8192; done += block, ++k)
            {
                // Flips at each block. With blocks of 1 the fade turns round at every sample and
                // never completes, while 4096 leaves room for a whole fade even at 384 kHz, where
                // it takes about 1728 samples.
                set (m, onBypass, (float) (k % 2));
                const int n = std::min (block, 8192 - done);
                m.processBlock (l.data() + done, r.data() + done, n);
            }
            EXPECT_EQ (firstUncleanSample (l), -1);
            EXPECT_EQ (firstUncleanSample (r), -1);
            // The gain may pass 0 or 1 by part of a step, and the step is largest at 8 kHz, 1 /
            // 36. That allows 0.5 x 37 / 36, about 0.514.
            EXPECT_LE (peak (l), 0.5f * (1.0f + 1.0f / 36.0f)) << "never louder than the input by more than a step";

            ModuleFxKillSwitchModel quiet;
            prepare (quiet, fs, block);
            set (quiet, onBypass, 1.0f);
            run (quiet, silentL, silentR, block);
            EXPECT_EQ (peak (silentL), 0.0f) << "silence in, silence out";
        }
}

// ---- the Blank Panel ------------------------------------------------------------

TEST (BlankPanel, PassesStereoAndCopiesAMonoInputToTheRight)
{
    ModuleFxBlankPanelModel m;
    prepare (m, 48000.0f, 256);
    auto l = noise (256, 21), r = noise (256, 22);
    const auto dl = l, dr = r;
    m.processBlock (l.data(), r.data(), 256);
    EXPECT_EQ (l, dl);
    EXPECT_EQ (r, dr);

    // The right buffer still holds its own noise here, so finding the left signal in it afterwards
    // proves the copy.
    m.setInputsUsed (1);
    EXPECT_EQ (m.getOutputsUsed(), 1);
    m.processBlock (l.data(), r.data(), 256);
    EXPECT_EQ (l, dl);
    EXPECT_EQ (r, dl);
}

TEST (BlankPanel, HasNoParametersAndReadingAnyStateChangesNothing)
{
    ModuleFxBlankPanelModel m;
    EXPECT_EQ (m.getParameterNum(), 0);
    EXPECT_EQ (m.getMacroParameterIndex (0), -1);
    EXPECT_STREQ (m.getParameterName (0), "");
    EXPECT_EQ (m.getDefaultParameter (3), 0.0f);
    // There is no parameter 0, so writing and calculating it must do nothing.
    m.setParameter (0, 1.0f);
    m.calcParameter (0);
    EXPECT_EQ (m.getParameterNum(), 0);

    // The full filter state as text, to catch a change anywhere in it and not only among the
    // parameters.
    const auto before = m.getFilterState()->toString();
    for (const auto* text : { "true", "0.5", "nan" })
        m.readPresetElement (stateWith ("OnBypass", text)->getFirstChildElement(), nullptr, true);
    const auto state = m.getModuleStateElement();
    EXPECT_TRUE (state->hasTagName ("MODULESTATE"));
    EXPECT_EQ (state->getNumChildElements(), 0);
    EXPECT_EQ (state->getNumAttributes(), 0);
    EXPECT_EQ (m.getFilterState()->toString(), before);
}
