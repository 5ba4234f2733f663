#include "support/plugin/ProcessorTestSupport.h"

#include <functional>

namespace HP = HostParameters;

namespace
{
struct Msg
{
    enum Kind
    {
        cc,
        pc
    };
    Kind kind;
    int channel = 1, number = 0, value = 0;
};

juce::MidiBuffer bufferOf (const std::vector<Msg>& messages)
{
    juce::MidiBuffer buffer;
    int position = 0;
    for (const auto& m : messages)
        buffer.addEvent (m.kind == Msg::cc ? juce::MidiMessage::controllerEvent (m.channel, m.number, m.value)
                                           : juce::MidiMessage::programChange (m.channel, m.number),
                         position++);
    return buffer;
}

struct MidiFixture : ProcessorFixture
{
    MidiFixture()
    {
        processor->prepareToPlay (48000.0, 64);
    }

    void send (const std::vector<Msg>& messages, int samples = 64)
    {
        processor->handleMidi (bufferOf (messages), samples);
    }

    void switchType (int t) { processor->setParameterNotifyingHostFromIndex (HP::macroSwitchType, (float) t / 2.0f); }
    float value (int index) { return processor->getParameterFromIndex (index); }
};
} // namespace

TEST (MidiHandling, SlotActionsBySwitchTypeAndMessageKind)
{
    using Check = std::function<bool (MidiFixture&)>;
    struct Case
    {
        const char* what;
        int switchType;
        int slot;
        MidiAssignment assignment;
        Msg message;
        Check expected;
    };
    const auto scene = [] (int k) { return Check ([k] (MidiFixture& f) { return f->getLiveSwitchIndex() == k; }); };
    const auto toggle = [] (int n, float v) { return Check ([n, v] (MidiFixture& f) { return f.value (HP::firstMacroToggle + n - 1) == v; }); };
    const auto knob = [] (int k, float v) { return Check ([k, v] (MidiFixture& f) { return std::abs (f.value (HP::firstMacroParameter + k - 1) - v) < 1e-6f; }); };
    const auto nothing = Check ([] (MidiFixture& f) {
        return f->getLiveSwitchIndex() == 0 && f.value (HP::firstMacroToggle) == 0.0f && f.value (HP::firstMacroToggle + 1) == 0.0f
               && ! f->tunerToggled.load() && ! f->getPresetSession().isStepRequested (true) && ! f->getPresetSession().isStepRequested (false);
    });
    const Check next ([] (MidiFixture& f) { return f->getPresetSession().isStepRequested (true) && ! f->getPresetSession().isStepRequested (false); });
    const Check previous ([] (MidiFixture& f) { return f->getPresetSession().isStepRequested (false) && ! f->getPresetSession().isStepRequested (true); });
    const Check tunerOn ([] (MidiFixture& f) { return f->tunerToggled.load() && f->tunerOn.load(); });
    const Check tunerOff ([] (MidiFixture& f) { return f->tunerToggled.load() && ! f->tunerOn.load(); });

    const MidiAssignment cc20 { false, 0, 20, MidiAssignment::continuousCC };
    const MidiAssignment fixed20 { false, 0, 20, MidiAssignment::fixedValueCC };
    const MidiAssignment pc5 { false, 0, 5, MidiAssignment::programChange };
    const Case cases[] = {
        { "scene by CC, type 0", 0, 3, cc20, { Msg::cc, 1, 20, 9 }, scene (3) },
        { "scene by fixed CC, type 2", 2, 2, fixed20, { Msg::cc, 1, 20, 127 }, scene (2) },
        { "scene slot 5 does nothing in type 2", 2, 5, cc20, { Msg::cc, 1, 20, 127 }, nothing },
        { "scene slots do nothing in type 1", 1, 2, cc20, { Msg::cc, 1, 20, 127 }, nothing },
        { "scene by program change", 0, 6, pc5, { Msg::pc, 1, 5, 0 }, scene (6) },
        { "toggle slot in type 0 does nothing", 0, 9, cc20, { Msg::cc, 1, 20, 100 }, nothing },
        { "toggle 2 on by value, type 1", 1, 9, cc20, { Msg::cc, 1, 20, 100 }, toggle (2, 1.0f) },
        { "toggle 2 stays off at 30, type 1", 1, 9, cc20, { Msg::cc, 1, 20, 30 }, toggle (2, 0.0f) },
        { "toggle 1 flips by switch, type 1", 1, 8, fixed20, { Msg::cc, 1, 20, 0 }, toggle (1, 1.0f) },
        { "toggle 5 in type 2", 2, 12, cc20, { Msg::cc, 1, 20, 127 }, toggle (5, 1.0f) },
        { "toggle slot 9 does nothing in type 2", 2, 9, cc20, { Msg::cc, 1, 20, 127 }, nothing },
        { "knob 3 follows the value", 0, 18, cc20, { Msg::cc, 1, 20, 127 }, knob (3, 1.0f) },
        { "knob 12 by program change jumps", 1, 27, pc5, { Msg::pc, 1, 5, 0 }, knob (12, 1.0f) },
        { "previous preset", 0, 28, fixed20, { Msg::cc, 1, 20, 64 }, previous },
        { "next preset", 2, 29, cc20, { Msg::cc, 1, 20, 64 }, next },
        { "tuner toggles on a high value", 0, 31, cc20, { Msg::cc, 1, 20, 100 }, tunerOn },
        { "tuner off on a low value", 0, 31, cc20, { Msg::cc, 1, 20, 20 }, tunerOff },
        { "tuner toggles by program change", 0, 31, pc5, { Msg::pc, 1, 5, 0 }, tunerOn },
        { "another controller number does nothing", 0, 3, cc20, { Msg::cc, 1, 21, 9 }, nothing },
        { "another program does nothing", 0, 3, pc5, { Msg::pc, 1, 6, 0 }, nothing },
        { "slot on channel 2 ignores channel 3", 0, 3, { false, 2, 20, 0 }, { Msg::cc, 3, 20, 9 }, nothing },
        { "slot on channel 2 takes channel 2", 0, 3, { false, 2, 20, 0 }, { Msg::cc, 2, 20, 9 }, scene (3) },
    };
    for (const auto& c : cases)
    {
        MidiFixture f;
        f.switchType (c.switchType);
        f->getMidiMapping().assignments.set (c.slot, c.assignment);
        f.send ({ c.message });
        EXPECT_TRUE (c.expected (f)) << c.what;
    }
}

TEST (MidiHandling, InputChannelFilterSkipsOnlyTheForeignMessage)
{
    MidiFixture f;
    f->setMidiInputChannel (3);
    f->getMidiMapping().assignments.set (16, { false, 0, 7, 0 });
    f->getMidiMapping().assignments.set (17, { false, 0, 8, 0 });
    f.send ({ { Msg::cc, 5, 7, 127 }, { Msg::cc, 3, 8, 127 } });
    EXPECT_EQ (f.value (HP::firstMacroParameter), 0.0f);
    EXPECT_EQ (f.value (HP::firstMacroParameter + 1), 1.0f);
}

TEST (MidiHandling, LearnTakesTheSecondMessage)
{
    struct Case
    {
        const char* what;
        int programChangeType;
        std::vector<Msg> messages;
        MidiAssignment learnt;
    };
    const Case cases[] = {
        { "changing values: continuous CC", 0, { { Msg::cc, 4, 11, 40 }, { Msg::cc, 4, 11, 52 } }, { false, 4, 11, 0 } },
        { "repeated values: fixed-value CC", 0, { { Msg::cc, 2, 11, 127 }, { Msg::cc, 2, 11, 127 } }, { false, 2, 11, 1 } },
        { "program change", 0, { { Msg::pc, 1, 13 }, { Msg::pc, 1, 13 } }, { false, 1, 13, 2 } },
        { "modulo program change keeps the position in the bank", 1, { { Msg::pc, 1, 13 }, { Msg::pc, 1, 13 } }, { false, 1, 5, 3 } },
        { "NRPN keeps its full parameter number", 0,
          { { Msg::cc, 1, 99, 2 }, { Msg::cc, 1, 98, 5 }, { Msg::cc, 1, 6, 100 } }, { true, 1, 2 * 128 + 5, 0 } },
    };
    for (const auto& c : cases)
    {
        MidiFixture f;
        f->setProgramChangeType (c.programChangeType);
        f->setMidiButtonToLearn (true, 16);
        EXPECT_TRUE (f->isLearnActive());
        f->handleMidi (bufferOf (c.messages), 64);
        EXPECT_EQ (f->getMidiMapping().assignments.get (16), c.learnt) << c.what;
        EXPECT_FALSE (f->isLearnActive()) << c.what;
        // The snapshots hold the slot before and after.
        auto after = f->getNewMidiPropertiesElement();
        EXPECT_EQ (after->getChildElement (16)->getIntAttribute ("midiNumber"), c.learnt.midiNumber) << c.what;
        EXPECT_EQ (f->getLastMidiPropertiesElement()->getChildElement (16)->getIntAttribute ("midiNumber"), 128);
    }
}

TEST (MidiHandling, AnNrpnAbove127Fires)
{
    MidiFixture f;
    f->getMidiMapping().assignments.set (20, { true, 0, 2 * 128 + 5, MidiAssignment::continuousCC });
    f.send ({ { Msg::cc, 1, 99, 2 }, { Msg::cc, 1, 98, 5 }, { Msg::cc, 1, 6, 0 }, { Msg::cc, 1, 38, 127 } });
    EXPECT_EQ (f.value (HP::firstMacroParameter + 4), 1.0f);
    // Another parameter number on the same LSB does not.
    f->setParameterNotifyingHostFromIndex (HP::firstMacroParameter + 4, 0.0f);
    f.send ({ { Msg::cc, 1, 99, 3 }, { Msg::cc, 1, 98, 5 }, { Msg::cc, 1, 38, 127 } });
    EXPECT_EQ (f.value (HP::firstMacroParameter + 4), 0.0f);
}

TEST (MidiHandling, LearnEndsAfterThreeSecondsOfAudioOrTwentyFourTicks)
{
    {
        MidiFixture f;
        f->setMidiButtonToLearn (true, 3);
        f.send ({ { Msg::cc, 1, 11, 40 } }); // arms only
        for (int b = 0; b < 2248; ++b) // 3 s at 48 kHz in 64-sample blocks is 2250 blocks
            f.send ({}, 64);
        EXPECT_TRUE (f->isLearnActive());
        f.send ({}, 64);
        EXPECT_FALSE (f->isLearnActive());
        EXPECT_EQ (f->getMidiMapping().assignments.get (3), MidiAssignment {});
    }
    {
        MidiFixture f;
        f->setMidiButtonToLearn (true, 3);
        for (int tick = 1; tick <= 23; ++tick)
            f->timerCallback();
        EXPECT_TRUE (f->isLearnActive());
        f->timerCallback();
        EXPECT_FALSE (f->isLearnActive());
    }
}

TEST (MidiHandling, ModuloProgramChangeAndBankMoves)
{
    struct Case
    {
        int firstProgram, secondProgram;
        bool next, previous;
        bool slotFires;
    };
    const Case cases[] = {
        { 0, 8, false, true, false },    // bank 0 to 1: a higher bank asks for the previous preset
        { 0, 120, true, false, false },  // bank 0 to 15 wraps: next
        { 0, 112, true, false, false },  // bank 0 to 14 wraps too
        { 8, 127, true, false, false },  // bank 1 to 15: next
        { 120, 0, false, true, false },  // bank 15 to 0 wraps: previous
        { 40, 16, true, false, false },  // bank 5 to 2: lower gives next
        { 5, 3, false, false, true },    // same bank: position 3 fires
    };
    for (const auto& c : cases)
    {
        MidiFixture f;
        f->setProgramChangeType (1);
        f->getMidiMapping().assignments.set (31, { false, 0, 3, MidiAssignment::moduloProgramChange });
        f.send ({ { Msg::pc, 1, c.firstProgram } });
        f->tunerToggled = false;
        f.send ({ { Msg::pc, 1, c.secondProgram } });
        EXPECT_EQ (f->getPresetSession().isStepRequested (true), c.next) << c.firstProgram << " -> " << c.secondProgram;
        EXPECT_EQ (f->getPresetSession().isStepRequested (false), c.previous) << c.firstProgram << " -> " << c.secondProgram;
        EXPECT_EQ (f->tunerToggled.load(), c.slotFires) << c.firstProgram << " -> " << c.secondProgram;
    }
}

TEST (MidiHandling, ProgramsPerBankFromADocumentIsAtLeastOne)
{
    struct Case
    {
        const char* text;
        int expected;
    };
    for (auto c : { Case { "0", 1 }, Case { "", 1 }, Case { "-4", 1 }, Case { "12", 12 }, Case { "1000", 1000 } })
    {
        MidiFixture f;
        auto element = juce::parseXML ("<MidiProperties><Midi property=\"ProgramChangeSetting\" programChangeType=\"1\" "
                                       "programPerBank=\"" + juce::String (c.text) + "\" totalBank=\"0\"/></MidiProperties>");
        f->setMidiState (element.get());
        EXPECT_EQ (f->getProgramPerBank(), c.expected) << c.text;
        // Only the divisor needs a range; the bank count is kept.
        EXPECT_EQ (f->getTotalBank(), 0);
        // Program changes never divide by zero.
        f.send ({ { Msg::pc, 1, 127 }, { Msg::pc, 1, 0 } });
    }
}

TEST (MidiHandling, OutOfRangeValuesFromADocumentDoNothingAndAreKept)
{
    struct Case
    {
        const char* what;
        const char* entries; // children of "MidiProperties"
        Msg message;
    };
    const Case cases[] = {
        { "slot type 7 is no modulo program change",
          "<Midi property=\"ProgramChangeSetting\" programChangeType=\"1\" programPerBank=\"8\" totalBank=\"16\" "
          "autoPresetChange=\"false\"/>"
          "<Midi property=\"MidiLiveSwitch4\" useRPNNRPN=\"false\" midiChannel=\"0\" midiNumber=\"5\" midiType=\"7\"/>",
          { Msg::pc, 1, 5, 0 } },
        { "slot number -1 is no CC 0",
          "<Midi property=\"MidiLiveSwitch4\" useRPNNRPN=\"false\" midiChannel=\"0\" midiNumber=\"-1\" midiType=\"0\"/>",
          { Msg::cc, 1, 0, 9 } },
        { "slot channel 17 is no channel 16",
          "<Midi property=\"MidiLiveSwitch4\" useRPNNRPN=\"false\" midiChannel=\"17\" midiNumber=\"20\" midiType=\"0\"/>",
          { Msg::cc, 16, 20, 9 } },
        { "program change type 2 is no modulo mode",
          "<Midi property=\"ProgramChangeSetting\" programChangeType=\"2\" programPerBank=\"8\" totalBank=\"16\" "
          "autoPresetChange=\"false\"/>"
          "<Midi property=\"MidiLiveSwitch4\" useRPNNRPN=\"false\" midiChannel=\"0\" midiNumber=\"5\" midiType=\"3\"/>",
          { Msg::pc, 1, 5, 0 } },
        { "input channel 17 takes no message",
          "<Midi property=\"MidiInputChannel\" midiChannel=\"17\"/>"
          "<Midi property=\"MidiLiveSwitch4\" useRPNNRPN=\"false\" midiChannel=\"0\" midiNumber=\"20\" midiType=\"0\"/>",
          { Msg::cc, 16, 20, 9 } },
    };
    for (const auto& c : cases)
    {
        MidiFixture f;
        auto element = juce::parseXML ("<MidiProperties>" + juce::String (c.entries) + "</MidiProperties>");
        f->setMidiState (element.get());
        f.send ({ c.message });
        EXPECT_EQ (f->getLiveSwitchIndex(), 0) << c.what;

        // What the document said is what a save writes back.
        const auto written = f->getMidiPropertiesElement();
        for (auto* entry : element->getChildIterator())
        {
            const auto* back = written->getChildElement (entry->getStringAttribute ("property") == "MidiInputChannel" ? 0
                                                         : entry->getStringAttribute ("property") == "ProgramChangeSetting" ? 1
                                                                                                                              : 5);
            for (int a = 1; a < entry->getNumAttributes(); ++a)
                EXPECT_EQ (back->getStringAttribute (entry->getAttributeName (a)), entry->getAttributeValue (a))
                    << c.what << " " << entry->getAttributeName (a);
        }
    }
}

TEST (MidiHandling, MidiPropertiesRoundTripRestoresAllSlots)
{
    MidiFixture source;
    source->setMidiInputChannel (9);
    source->setProgramPerBank (5);
    for (int slot = 0; slot < 32; ++slot)
        source->getMidiMapping().assignments.set (slot, { slot % 3 == 0, slot % 17, slot * 37 % 16384, slot % 4 });
    auto element = source->getMidiPropertiesElement();

    MidiFixture copy;
    copy->setMidiState (element.get());
    for (int slot = 0; slot < 32; ++slot)
        EXPECT_EQ (copy->getMidiMapping().assignments.get (slot), source->getMidiMapping().assignments.get (slot)) << slot;
    EXPECT_EQ (copy->getMidiInputChannel(), 9);
    EXPECT_EQ (copy->getProgramPerBank(), 5);

    // A learn snapshot changes only the slots.
    MidiFixture other;
    other->setMidiInputChannel (2);
    other->setMidiState (MidiMapping::getAssignmentsElement (source->getMidiMapping().assignments).get());
    EXPECT_EQ (other->getMidiInputChannel(), 2);
    EXPECT_EQ (other->getMidiMapping().assignments.get (31), source->getMidiMapping().assignments.get (31));
}

TEST (MidiHandling, FixedControllerMapping)
{
    using Check = std::function<bool (MidiFixture&)>;
    struct Case
    {
        const char* what;
        const char* attributes;
        int switchType;
        int inputChannel;
        std::vector<Msg> messages;
        Check expected;
    };
    const Case cases[] = {
        { "switch 1 on CC 64 selects scene A", "switchCCNumber1=\"64\"", 0, 0, { { Msg::cc, 5, 64, 127 } },
          [] (MidiFixture& f) { return f->getLiveSwitchIndex() == 0 && f.value (HP::liveSwitchController) == 0.0f; } },
        { "switch 2 on CC 65 selects scene B", "switchCCNumber2=\"65\"", 0, 0, { { Msg::cc, 1, 65, 0 } },
          [] (MidiFixture& f) { return f->getLiveSwitchIndex() == 1; } },
        { "type 1: the switch sets macro toggle 1 from the value", "switchCCNumber1=\"64\"", 1, 0, { { Msg::cc, 1, 64, 127 } },
          [] (MidiFixture& f) { return f.value (HP::firstMacroToggle) == 1.0f; } },
        { "expression pedal 2", "expressionCCNumber2=\"11\"", 0, 0, { { Msg::cc, 1, 11, 127 } },
          [] (MidiFixture& f) { return f.value (HP::firstMacroParameter + 1) == 1.0f; } },
        { "an Empty switch does nothing", "switch9=\"Empty\" switchCCNumber9=\"70\"", 0, 0, { { Msg::cc, 1, 70, 127 } },
          [] (MidiFixture& f) { return f.value (HP::bpm) == 100.0f / 460.0f && f->tappedTempo.load() == 120; } },
        { "tuner off on a low value", "switch10=\"Tuner\" switchCCNumber10=\"71\"", 0, 0, { { Msg::cc, 1, 71, 0 } },
          [] (MidiFixture& f) { return f->tunerToggled.load() && ! f->tunerOn.load(); } },
        { "tuner toggles on a high value", "switchCCNumber10=\"71\"", 0, 0, { { Msg::cc, 1, 71, 127 } },
          [] (MidiFixture& f) { return f->tunerOn.load(); } },
        { "program 2 fires switch 3 by position", "", 0, 0, { { Msg::pc, 1, 2 } },
          [] (MidiFixture& f) { return f->getLiveSwitchIndex() == 2; } },
        { "program 8 after 0 only changes the bank", "", 0, 0, { { Msg::pc, 1, 0 }, { Msg::pc, 1, 8 } },
          [] (MidiFixture& f) { return f->getLiveSwitchIndex() == 0 && f->getPresetSession().isStepRequested (false); } },
        { "input channel 2 takes only the mapping's channel 1", "switchCCNumber1=\"64\" midiChannel=\"1\"", 1, 2,
          { { Msg::cc, 2, 64, 127 } }, [] (MidiFixture& f) { return f.value (HP::firstMacroToggle) == 0.0f; } },
        { "a program change per bank above ten is held to ten switches", "programPerBank=\"12\"", 0, 0,
          { { Msg::pc, 1, 11 } }, [] (MidiFixture& f) { return f->getLiveSwitchIndex() == 1; } },
    };
    for (const auto& c : cases)
    {
        MidiFixture f;
        f.switchType (c.switchType);
        f->setMidiInputChannel (c.inputChannel);
        f->getMidiMapping().assignments.set (3, { false, 0, 64, 0 }); // ignored while the mapping is on
        auto root = juce::parseXML ("<Root><CustomMidiProperties " + juce::String (c.attributes) + "/></Root>");
        ASSERT_TRUE (f->readHardCodedMidiSettingElement (root.get())) << c.what;
        ASSERT_TRUE (f->getUseHardCodedMidiSetting());
        f->handleMidi (bufferOf (c.messages), 64);
        EXPECT_TRUE (c.expected (f)) << c.what;
    }

    MidiFixture f;
    auto plain = juce::parseXML ("<MidiProperties/>");
    EXPECT_FALSE (f->readHardCodedMidiSettingElement (plain.get()));
    EXPECT_FALSE (f->getUseHardCodedMidiSetting());
}

TEST (TapTempo, IntervalsSetTheTempoAndOneUndoPerSequence)
{
    struct Case
    {
        int intervalMs;
        int taps;
        int expectedTempo;
    };
    for (auto c : { Case { 500, 2, 120 }, Case { 500, 6, 120 }, Case { 100, 3, 480 }, Case { 2500, 2, 24 }, Case { 400, 4, 150 } })
    {
        MidiFixture f;
        juce::int64 now = 1000000;
        f->setTapClock ([&now] { return now; });
        for (int t = 0; t < c.taps; ++t)
        {
            f->tapTempo();
            now += c.intervalMs;
        }
        EXPECT_EQ (f->tappedTempo.load(), c.expectedTempo) << c.intervalMs;
        EXPECT_NEAR (f->getTempo(), (float) c.expectedTempo, 1e-3f) << c.intervalMs;
        for (int tick = 0; tick < 12; ++tick)
            f->timerCallback();
        EXPECT_EQ (f->tapUndoPending.load(), c.expectedTempo != 120) << c.intervalMs;
    }
}

TEST (TapTempo, AGapAboveThreeSecondsStartsANewSequence)
{
    MidiFixture f;
    juce::int64 now = 0;
    f->setTapClock ([&now] { return now; });
    f->tapTempo();
    now += 500;
    f->tapTempo();
    EXPECT_EQ (f->tappedTempo.load(), 120);
    for (int tick = 0; tick < 13; ++tick)
        f->timerCallback();
    now += 3100;
    f->tapTempo(); // starts again, tempo untouched
    EXPECT_EQ (f->tappedTempo.load(), 120);
    now += 250;
    f->tapTempo();
    EXPECT_EQ (f->tappedTempo.load(), 240);
}
