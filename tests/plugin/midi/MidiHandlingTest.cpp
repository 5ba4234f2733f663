/*
 * Drives MIDI through a whole processor and checks where it lands. The fixture prepares the
 * processor, writes an assignment straight into the mapping and sends messages through
 * processBlock, so they go in with the audio as a host's would. The table test pairs a slot, an
 * assignment and some messages with a predicate on the processor afterwards. The other tests cover
 * the tap tempo, the end of a learn by timer, by audio time or by a new preparation, and what a
 * preset reset leaves.
 */
#include "support/plugin/MidiTestSupport.h"
#include "support/plugin/ProcessorTestSupport.h"

#include <functional>

namespace HP = HostParameters;
using namespace miditest;

namespace
{
struct MidiFixture : ProcessorFixture
{
    MidiFixture()
    {
        processor->prepareToPlay (48000.0, 64);
    }

    // Through the processor's block, as a host sends it.
    void send (const std::vector<Msg>& messages)
    {
        juce::AudioBuffer<float> buffer (2, 64);
        buffer.clear();
        auto midi = bufferOf (messages);
        processor->processBlock (buffer, midi);
    }

    // Types 0, 1 and 2 lie at 0, 0.5 and 1 of the normalised range, hence the division by 2.
    void switchType (int t) { processor->getHostParameters().setParameterNotifyingHostFromIndex (HP::macroSwitchType, (float) t / 2.0f); }
    float value (int index) { return processor->getHostParameters().getParameterFromIndex (index); }
    void assign (int slot, const MidiAssignment& a) { processor->getMidiControl().getMapping().assignments.set (slot, a); }
};
} // namespace

// What MIDI drives lands in the processor: its parameters, the scene, the
// preset step flags and the tuner the window polls.
TEST (MidiHandling, WhatMidiDrivesReachesTheProcessor)
{
    using Check = std::function<bool (MidiFixture&)>;
    struct Case
    {
        const char* what;
        int switchType;
        int slot;
        MidiAssignment assignment;
        std::vector<Msg> messages; // a block each
        Check expected;
    };
    const auto scene = [] (int k) { return Check ([k] (MidiFixture& f) { return f->getSceneRequests().getLiveSwitchIndex() == k; }); };
    // Toggles and knobs are numbered from 1 in the table, so toggle 2 is read at firstMacroToggle
    // + 1.
    const auto toggle = [] (int n, float v) { return Check ([n, v] (MidiFixture& f) { return f.value (HP::firstMacroToggle + n - 1) == v; }); };
    const auto knob = [] (int k, float v) { return Check ([k, v] (MidiFixture& f) { return std::abs (f.value (HP::firstMacroParameter + k - 1) - v) < 1e-6f; }); };
    // Both directions are asked, so a step requested the wrong way, or both ways at once, fails.
    const Check next ([] (MidiFixture& f) { return f->getPresetSession().isStepRequested (true) && ! f->getPresetSession().isStepRequested (false); });
    const Check previous ([] (MidiFixture& f) { return f->getPresetSession().isStepRequested (false) && ! f->getPresetSession().isStepRequested (true); });
    const Check tunerOn ([] (MidiFixture& f) { return f->getTunerFeed().takeRequest() && f->getTunerFeed().isOn(); });
    // takeRequest() shows that a message reached the tuner. In the low-value case the tuner was
    // never switched on, so isOn() alone would pass even if nothing had arrived.
    const Check tunerOff ([] (MidiFixture& f) { return f->getTunerFeed().takeRequest() && ! f->getTunerFeed().isOn(); });

    const MidiAssignment cc20 { false, 0, 20, MidiAssignment::continuousCC };
    const MidiAssignment fixed20 { false, 0, 20, MidiAssignment::fixedValueCC };
    const MidiAssignment pc5 { false, 0, 5, MidiAssignment::programChange };
    // The slot number picks what is driven: 8 is toggle 1 and 12 toggle 5, 18 is knob 3 and 27
    // knob 12, 28 and 29 step the preset, 31 is the tuner.
    const Case cases[] = {
        { "scene by CC, type 0", 0, 3, cc20, { { Msg::cc, 1, 20, 9 } }, scene (3) },
        { "scene by fixed CC, type 2", 2, 2, fixed20, { { Msg::cc, 1, 20, 127 } }, scene (2) },
        { "toggle 2 on by value, type 1", 1, 9, cc20, { { Msg::cc, 1, 20, 100 } }, toggle (2, 1.0f) },
        { "toggle 1 flips by switch, type 1", 1, 8, fixed20, { { Msg::cc, 1, 20, 0 } }, toggle (1, 1.0f) },
        { "toggle 1 flips back on the second press", 1, 8, fixed20, { { Msg::cc, 1, 20, 0 }, { Msg::cc, 1, 20, 0 } }, toggle (1, 0.0f) },
        { "toggle 5 in type 2", 2, 12, cc20, { { Msg::cc, 1, 20, 127 } }, toggle (5, 1.0f) },
        { "knob 3 follows the value", 0, 18, cc20, { { Msg::cc, 1, 20, 127 } }, knob (3, 1.0f) },
        { "knob 12 by program change jumps", 1, 27, pc5, { { Msg::pc, 1, 5, 0 } }, knob (12, 1.0f) },
        { "previous preset", 0, 28, fixed20, { { Msg::cc, 1, 20, 64 } }, previous },
        { "next preset", 2, 29, cc20, { { Msg::cc, 1, 20, 64 } }, next },
        { "tuner toggles on a high value", 0, 31, cc20, { { Msg::cc, 1, 20, 100 } }, tunerOn },
        { "tuner toggles back off", 0, 31, cc20, { { Msg::cc, 1, 20, 100 }, { Msg::cc, 1, 20, 100 } }, tunerOff },
        { "tuner off on a low value", 0, 31, cc20, { { Msg::cc, 1, 20, 20 } }, tunerOff },
    };
    for (const auto& c : cases)
    {
        MidiFixture f;
        f.switchType (c.switchType);
        f.assign (c.slot, c.assignment);
        // One message per block, so the second press of a pair meets the state the first block
        // left.
        for (const auto& m : c.messages)
            f.send ({ m });
        EXPECT_TRUE (c.expected (f)) << c.what;
    }
}

TEST (MidiHandling, TapTempoByMidi)
{
    MidiFixture f;
    juce::int64 now = 1000000;
    f->getTapTempo().setClock ([&now] { return now; });
    f.assign (30, { false, 0, 20, MidiAssignment::fixedValueCC });
    f.send ({ { Msg::cc, 1, 20, 127 } });
    // The clock counts milliseconds: two taps 400 apart give 60000 / 400 = 150 beats per minute.
    now += 400;
    f.send ({ { Msg::cc, 1, 20, 127 } });
    EXPECT_EQ (f->getTapTempo().getTappedTempo(), 150);
    EXPECT_NEAR (f->getControls().getTempo(), 150.0f, 1e-3f);
}

TEST (MidiHandling, TheTimerEndsALearnAfterTwentyFourTicksAndAPreparationWithoutNotice)
{
    {
        MidiFixture f;
        f->getMidiControl().setMidiButtonToLearn (true, 3);
        // The learn survives 23 ticks and ends on the 24th, so both sides of the limit are
        // checked. No audio block runs here, so the ticks alone end it.
        for (int tick = 1; tick <= 23; ++tick)
            f->timerCallback();
        EXPECT_TRUE (f->getMidiControl().isLearnActive());
        f->timerCallback();
        EXPECT_FALSE (f->getMidiControl().isLearnActive());
    }
    {
        // The learn of a block: three seconds of audio at the prepared rate.
        MidiFixture f;
        // The fixture prepared at 48 kHz, where three seconds would take 2250 blocks; ending after
        // 750 shows that the learn counts at the newer rate.
        f->prepareToPlay (16000.0, 64);
        f->getMidiControl().setMidiButtonToLearn (true, 3);
        for (int b = 0; b < 749; ++b) // 3 s at 16 kHz in 64-sample blocks is 750 blocks
            f.send ({});
        EXPECT_TRUE (f->getMidiControl().isLearnActive());
        f.send ({});
        EXPECT_FALSE (f->getMidiControl().isLearnActive());
    }
    {
        MidiFixture f;
        f->getMidiControl().setMidiButtonToLearn (true, 3);
        f->prepareToPlay (48000.0, 64);
        EXPECT_FALSE (f->getMidiControl().isLearnActive());
        EXPECT_EQ (f->getMidiControl().takeLearnEnd(), MidiControl::LearnEnd::none);
    }
}

TEST (MidiHandling, APresetResetClearsTheMidiStateUnlessItIsLocked)
{
    for (const bool locked : { false, true })
    {
        MidiFixture f;
        f->getMidiControl().getMapping().setMidiInputChannel (4);
        // With the lock, channel 4 and controller number 20 outlive the reset; without it the
        // channel falls to 0 and slot 2 becomes unassigned.
        f.assign (2, { false, 0, 20, MidiAssignment::fixedValueCC });
        f->getControls().setLockMidiSettings (locked);
        f->resetMainPreset();
        EXPECT_EQ (f->getMidiControl().getMapping().getMidiInputChannel(), locked ? 4 : 0) << locked;
        EXPECT_EQ (f->getMidiControl().getMidiNumber (2), locked ? 20 : MidiAssignment::unassigned) << locked;
    }
}
