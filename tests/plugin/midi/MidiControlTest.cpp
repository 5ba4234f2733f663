/*
 * Drives MidiControl with short message lists and compares the actions it asks of its targets,
 * which the fixture records as Drive values. A message passes the bypass and the input channel
 * filter, then either feeds a learn in progress or is matched against the assigned slots; while a
 * fixed mapping from a document is in use, that mapping answers instead of the slots. Other tests
 * cover bank changes by program number, the time limit of a learn, and settings read from and
 * written to XML. Slots are numbered from 0 throughout, and each case uses a fresh fixture, since
 * bank, learn and NRPN state carry over between messages.
 */
#include "support/plugin/MidiTestSupport.h"

#include "plugin/processor/HostParameters.h"

#include <gtest/gtest.h>

namespace HP = HostParameters;
using namespace miditest;

namespace
{
// Scene k, from 0 to 7, as the normalised value of the controller: scene 3 is 3/7.
Drive sceneDrive (int k) { return setTo (HP::liveSwitchController, (float) k / 7.0f); }
} // namespace

// The slot number decides the action: scenes come first, then toggles from 8, knobs from 16,
// previous and next preset at 28 and 29, tap tempo at 30 and the tuner at 31. The switch type
// decides which scene and toggle slots are live.
TEST (MidiControl, SlotActionsBySwitchTypeAndMessageKind)
{
    struct Case
    {
        // Printed when a case fails, as the cases share one expectation.
        const char* what;
        int switchType;
        int slot;
        MidiAssignment assignment;
        Msg message;
        std::vector<Drive> expected;
        // Last and with a default, so only the case that needs the modulo mode has to name it.
        int programChangeType = 0;
    };
    // Channel 0 in an assignment matches any channel. The four differ in kind: continuous CC
    // follows the value, fixed-value CC and program change act as a switch, and the modulo kind
    // compares the position in a bank.
    const MidiAssignment cc20 { false, 0, 20, MidiAssignment::continuousCC };
    const MidiAssignment fixed20 { false, 0, 20, MidiAssignment::fixedValueCC };
    const MidiAssignment pc5 { false, 0, 5, MidiAssignment::programChange };
    const MidiAssignment modulo5 { false, 0, 5, MidiAssignment::moduloProgramChange };
    // A scene is selected whatever the value, 9 as well as 127, while toggles and the tuner on a
    // continuous CC read it as on or off: 100 is on, 30 and 20 are off. With a fixed CC or a
    // program change a toggle flips instead, even on value 0. A knob slot s drives macro parameter
    // s - 16, so slot 18 is the third knob.
    const Case cases[] = {
        { "scene by CC, type 0", 0, 3, cc20, { Msg::cc, 1, 20, 9 }, { sceneDrive (3) } },
        { "scene by fixed CC, type 2", 2, 2, fixed20, { Msg::cc, 1, 20, 127 }, { sceneDrive (2) } },
        { "scene slot 5 does nothing in type 2", 2, 5, cc20, { Msg::cc, 1, 20, 127 }, {} },
        { "scene slots do nothing in type 1", 1, 2, cc20, { Msg::cc, 1, 20, 127 }, {} },
        { "scene by program change", 0, 6, pc5, { Msg::pc, 1, 5, 0 }, { sceneDrive (6) } },
        { "toggle slot in type 0 does nothing", 0, 9, cc20, { Msg::cc, 1, 20, 100 }, {} },
        { "toggle 2 on by value, type 1", 1, 9, cc20, { Msg::cc, 1, 20, 100 }, { setTo (HP::firstMacroToggle + 1, 1.0f) } },
        { "toggle 2 stays off at 30, type 1", 1, 9, cc20, { Msg::cc, 1, 20, 30 }, { setTo (HP::firstMacroToggle + 1, 0.0f) } },
        { "toggle 1 flips by switch, type 1", 1, 8, fixed20, { Msg::cc, 1, 20, 0 }, { flipOf (HP::firstMacroToggle) } },
        { "toggle 5 in type 2", 2, 12, cc20, { Msg::cc, 1, 20, 127 }, { setTo (HP::firstMacroToggle + 4, 1.0f) } },
        { "toggle slot 9 does nothing in type 2", 2, 9, cc20, { Msg::cc, 1, 20, 127 }, {} },
        { "knob 3 follows the value", 0, 18, cc20, { Msg::cc, 1, 20, 127 }, { setTo (HP::firstMacroParameter + 2, 1.0f) } },
        { "knob 12 by program change flips", 1, 27, pc5, { Msg::pc, 1, 5, 0 }, { flipOf (HP::firstMacroParameter + 11) } },
        { "previous preset", 0, 28, fixed20, { Msg::cc, 1, 20, 64 }, { presetStep (false) } },
        { "next preset", 2, 29, cc20, { Msg::cc, 1, 20, 64 }, { presetStep (true) } },
        { "modulo mode with automatic preset change leaves the preset slots to the banks", 0, 29, cc20,
          { Msg::cc, 1, 20, 64 }, {}, 1 },
        { "tap tempo", 0, 30, fixed20, { Msg::cc, 1, 20, 127 }, { tap() } },
        { "tuner toggles on a high value", 0, 31, cc20, { Msg::cc, 1, 20, 100 }, { tuner (true) } },
        { "tuner off on a low value", 0, 31, cc20, { Msg::cc, 1, 20, 20 }, { tuner (false) } },
        { "tuner toggles by program change", 0, 31, pc5, { Msg::pc, 1, 5, 0 }, { tuner (true) } },
        { "a modulo slot does not answer a standard program change", 0, 31, modulo5, { Msg::pc, 1, 5, 0 }, {} },
        { "another controller number does nothing", 0, 3, cc20, { Msg::cc, 1, 21, 9 }, {} },
        { "another program does nothing", 0, 3, pc5, { Msg::pc, 1, 6, 0 }, {} },
        { "slot on channel 2 ignores channel 3", 0, 3, { false, 2, 20, 0 }, { Msg::cc, 3, 20, 9 }, {} },
        { "slot on channel 2 takes channel 2", 0, 3, { false, 2, 20, 0 }, { Msg::cc, 2, 20, 9 }, { sceneDrive (3) } },
    };
    for (const auto& c : cases)
    {
        MidiControlFixture f;
        // Switch type, program change mode and assignment have to be in place before the message
        // is sent, since they are consulted when it is read.
        f.targets.macroSwitchType = c.switchType;
        f->getMapping().setProgramChangeType (c.programChangeType);
        f->getMapping().assignments.set (c.slot, c.assignment);
        f.send ({ c.message });
        // The whole list is compared, so an extra action fails a case just as a missing one does.
        EXPECT_EQ (f.targets.drives, c.expected) << c.what;
    }
}

TEST (MidiControl, InputChannelFilterSkipsOnlyTheForeignMessage)
{
    MidiControlFixture f;
    f->getMapping().setMidiInputChannel (3);
    f->getMapping().assignments.set (16, { false, 0, 7, 0 });
    f->getMapping().assignments.set (17, { false, 0, 8, 0 });
    // Both messages are in one block: the one on channel 5 is dropped, and reading must go on to
    // the one on channel 3. Slot 17 is the second knob, so only that one moves.
    f.send ({ { Msg::cc, 5, 7, 127 }, { Msg::cc, 3, 8, 127 } });
    EXPECT_EQ (f.targets.drives, std::vector<Drive> ({ setTo (HP::firstMacroParameter + 1, 1.0f) }));
}

TEST (MidiControl, NothingIsReadWhileBypassed)
{
    MidiControlFixture f;
    f->getMapping().assignments.set (16, { false, 0, 7, 0 });
    f->setBypassMidiRead (true);
    f.send ({ { Msg::cc, 1, 7, 127 } });
    EXPECT_TRUE (f.targets.drives.empty());
    f->setMidiButtonToLearn (true, 3);
    // Two messages would complete a learn if they were read, so the learn still being active shows
    // that bypass holds them back from learning too.
    f.send ({ { Msg::cc, 1, 11, 40 }, { Msg::cc, 1, 11, 50 } });
    EXPECT_TRUE (f->isLearnActive());

    // The learn is cancelled before bypass ends; otherwise the next message would be taken by it
    // and not drive the knob.
    f->setMidiButtonToLearn (false, 0);
    f->setBypassMidiRead (false);
    f.send ({ { Msg::cc, 1, 7, 127 } });
    EXPECT_EQ (f.targets.drives, std::vector<Drive> ({ setTo (HP::firstMacroParameter, 1.0f) }));
}

// The first message arms the learn and a further one settles it: the comparison of the two values
// tells a continuous controller from one that sends a fixed value.
TEST (MidiControl, LearnTakesTheSecondMessage)
{
    struct Case
    {
        const char* what;
        int programChangeType;
        std::vector<Msg> messages;
        MidiAssignment learnt;
    };
    // The values 40 and 52 differ, giving type 0, while 127 twice gives type 1. In modulo mode
    // program 13 is stored as 13 % 8 = 5, with type 3. For the NRPN, controllers 99 and 98 carry
    // the high and low part of the number, 2 * 128 + 5 = 261, and controller 6 brings the value.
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
        MidiControlFixture f;
        f->getMapping().setProgramChangeType (c.programChangeType);
        // Slot 16 is the first knob and is still unassigned, so the snapshot from before the learn
        // has a known content.
        f->setMidiButtonToLearn (true, 16);
        EXPECT_TRUE (f->isLearnActive());
        EXPECT_EQ (f->getLearnSlot(), 16);
        f.send (c.messages);
        // Compared as a whole, so the channel the message came on is learnt along with number and
        // kind.
        EXPECT_EQ (f->getMapping().assignments.get (16), c.learnt) << c.what;
        EXPECT_FALSE (f->isLearnActive()) << c.what;
        // Learning drives nothing.
        EXPECT_TRUE (f.targets.drives.empty()) << c.what;
        // The snapshots hold the slot before and after.
        auto after = f->getNewMidiPropertiesElement();
        EXPECT_EQ (after->getChildElement (16)->getIntAttribute ("midiNumber"), c.learnt.midiNumber) << c.what;
        // The number an unassigned slot is written with, one above the highest controller number.
        EXPECT_EQ (f->getLastMidiPropertiesElement()->getChildElement (16)->getIntAttribute ("midiNumber"), 128);
        // Reported once, as learnt.
        EXPECT_EQ (f->takeLearnEnd(), MidiControl::LearnEnd::learnt) << c.what;
        EXPECT_EQ (f->takeLearnEnd(), MidiControl::LearnEnd::none) << c.what;
    }
}

TEST (MidiControl, AnNrpnAbove127Fires)
{
    MidiControlFixture f;
    // The number 261 does not fit in seven bits; a comparison of the low part alone would take any
    // NRPN ending in 5.
    f->getMapping().assignments.set (20, { true, 0, 2 * 128 + 5, MidiAssignment::continuousCC });
    // Controllers 6 and 38 are the coarse and fine data entry. The pair is expected to give a
    // single action, with 127 as the full value 1.0.
    f.send ({ { Msg::cc, 1, 99, 2 }, { Msg::cc, 1, 98, 5 }, { Msg::cc, 1, 6, 0 }, { Msg::cc, 1, 38, 127 } });
    EXPECT_EQ (f.targets.drives, std::vector<Drive> ({ setTo (HP::firstMacroParameter + 4, 1.0f) }));
    // Another parameter number on the same LSB does not.
    f.targets.drives.clear();
    // The high part 3 makes the number 389 where the slot has 261, though the low part 5 is the
    // same. The list was cleared so that the first action does not hide a second one.
    f.send ({ { Msg::cc, 1, 99, 3 }, { Msg::cc, 1, 98, 5 }, { Msg::cc, 1, 38, 127 } });
    EXPECT_TRUE (f.targets.drives.empty());
}

// Two clocks can end a learn: the length of the audio blocks read, and ticks counted from outside,
// which also work when no audio runs. Either way the slot stays as it was and the end is reported
// as ended, not learnt.
TEST (MidiControl, LearnEndsAfterThreeSecondsOfAudioOrTwentyFourTicks)
{
    {
        MidiControlFixture f;
        f->setMidiButtonToLearn (true, 3);
        f.send ({ { Msg::cc, 1, 11, 40 } }); // arms only
        // 2250 blocks of 64 samples are 144000 samples, three seconds at 48 kHz. The loop stops
        // just short of that, so the learn is still active, and one more block ends it.
        for (int b = 0; b < 2248; ++b) // 3 s at 48 kHz in 64-sample blocks is 2250 blocks
            f.send ({}, 64);
        EXPECT_TRUE (f->isLearnActive());
        EXPECT_EQ (f->takeLearnEnd(), MidiControl::LearnEnd::none);
        f.send ({}, 64);
        EXPECT_FALSE (f->isLearnActive());
        // A single message arms but assigns nothing, so the slot is still at its defaults.
        EXPECT_EQ (f->getMapping().assignments.get (3), MidiAssignment {});
        EXPECT_EQ (f->takeLearnEnd(), MidiControl::LearnEnd::ended);
    }
    {
        MidiControlFixture f;
        f->setMidiButtonToLearn (true, 3);
        // 23 ticks of 250 ms make 5750 ms, which is not enough; the next one makes 6000 ms and
        // ends the learn.
        for (int tick = 1; tick <= 23; ++tick)
            f->countLearnTime (250);
        EXPECT_TRUE (f->isLearnActive());
        f->countLearnTime (250);
        EXPECT_FALSE (f->isLearnActive());
        EXPECT_EQ (f->takeLearnEnd(), MidiControl::LearnEnd::ended);
    }
    {
        // The time waited starts again with each learn asked for.
        MidiControlFixture f;
        f->setMidiButtonToLearn (true, 3);
        for (int tick = 1; tick <= 20; ++tick)
            f->countLearnTime (250);
        f->setMidiButtonToLearn (true, 4);
        // Together with the first 20 this makes 43 ticks, well past 24. The learn is still active
        // only because the second request set the count back to zero.
        for (int tick = 1; tick <= 23; ++tick)
            f->countLearnTime (250);
        EXPECT_TRUE (f->isLearnActive());
        EXPECT_EQ (f->getLearnSlot(), 4);
    }
    {
        // A preparation ends a learn without notice.
        MidiControlFixture f;
        f->setMidiButtonToLearn (true, 3);
        // Called for a new sample rate; the learn goes away and takeLearnEnd has nothing to
        // report.
        f->prepare (44100.0);
        EXPECT_FALSE (f->isLearnActive());
        EXPECT_EQ (f->takeLearnEnd(), MidiControl::LearnEnd::none);
    }
}

// In modulo mode a program number splits into a bank, program / 8, and a position, program % 8.
// With automatic preset change a move to another bank asks for a preset step and its position does
// not fire; within the same bank the position fires its slot.
TEST (MidiControl, ModuloProgramChangeAndBankMoves)
{
    struct Case
    {
        int firstProgram, secondProgram;
        std::vector<Drive> afterSecond;
    };
    // Banks run from 0 to 15. A small step up gives previous and a small step down gives next, but
    // a jump nearly across the whole range counts as a wrap and turns the direction round: 0 to
    // 14, 1 to 15 and 15 to 0 all do. The last case stays in bank 0, so position 3 fires slot 31.
    const Case cases[] = {
        { 0, 8, { presetStep (false) } },  // bank 0 to 1: a higher bank asks for the previous preset
        { 0, 120, { presetStep (true) } }, // bank 0 to 15 wraps: next
        { 0, 112, { presetStep (true) } }, // bank 0 to 14 wraps too
        { 8, 127, { presetStep (true) } }, // bank 1 to 15: next
        { 120, 0, { presetStep (false) } }, // bank 15 to 0 wraps: previous
        { 40, 16, { presetStep (true) } }, // bank 5 to 2: lower gives next
        { 5, 3, { tuner (true) } },        // same bank: position 3 fires
    };
    for (const auto& c : cases)
    {
        MidiControlFixture f;
        f->getMapping().setProgramChangeType (1);
        f->getMapping().assignments.set (31, { false, 0, 3, MidiAssignment::moduloProgramChange });
        // The first program only sets the bank to start from. What it drives is cleared, so the
        // comparison sees the second message alone.
        f.send ({ { Msg::pc, 1, c.firstProgram } });
        f.targets.drives.clear();
        f.send ({ { Msg::pc, 1, c.secondProgram } });
        EXPECT_EQ (f.targets.drives, c.afterSecond) << c.firstProgram << " -> " << c.secondProgram;
    }

    // Without automatic preset change every bank fires its positions.
    MidiControlFixture f;
    f->getMapping().setProgramChangeType (1);
    f->getMapping().setAutoPresetChange (false);
    f->getMapping().assignments.set (31, { false, 0, 3, MidiAssignment::moduloProgramChange });
    // Program 11 is bank 1, position 3. With the automatic change off it fires the tuner slot
    // although the bank changed, and no preset step is asked for.
    f.send ({ { Msg::pc, 1, 0 }, { Msg::pc, 1, 11 } });
    EXPECT_EQ (f.targets.drives, std::vector<Drive> ({ tuner (true) }));
}

// The value is a divisor for every program change in modulo mode, so a document must not be able
// to set it to 0 or below.
TEST (MidiControl, ProgramsPerBankFromADocumentIsAtLeastOne)
{
    struct Case
    {
        const char* text;
        int expected;
    };
    // Zero, empty text and a negative number all end at 1. There is no upper limit: 1000 is kept.
    for (auto c : { Case { "0", 1 }, Case { "", 1 }, Case { "-4", 1 }, Case { "12", 12 }, Case { "1000", 1000 } })
    {
        MidiControlFixture f;
        // Type 1 turns the modulo mode on, without which the program changes sent below would not
        // use the divisor.
        auto element = juce::parseXML ("<MidiProperties><Midi property=\"ProgramChangeSetting\" programChangeType=\"1\" "
                                       "programPerBank=\"" + juce::String (c.text) + "\" totalBank=\"0\"/></MidiProperties>");
        f->getMapping().setMidiState (element.get());
        EXPECT_EQ (f->getMapping().getProgramPerBank(), c.expected) << c.text;
        // Only the divisor needs a range; the bank count is kept.
        EXPECT_EQ (f->getMapping().getTotalBank(), 0);
        // Program changes never divide by zero.
        f.send ({ { Msg::pc, 1, 127 }, { Msg::pc, 1, 0 } });
    }
}

// An out-of-range value must not be clamped to a neighbour that is valid: the slot would then
// react to messages the document never named. It also has to come back unchanged on saving.
TEST (MidiControl, OutOfRangeValuesFromADocumentDoNothingAndAreKept)
{
    struct Case
    {
        const char* what;
        const char* entries; // children of "MidiProperties"
        Msg message;
    };
    // Each message is the one that would match if the value were clamped or taken for the nearest
    // valid one: channel 17 is tried with channel 16, number -1 with controller 0, type 7 with the
    // position of a modulo slot.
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
        MidiControlFixture f;
        auto element = juce::parseXML ("<MidiProperties>" + juce::String (c.entries) + "</MidiProperties>");
        f->getMapping().setMidiState (element.get());
        f.send ({ c.message });
        EXPECT_TRUE (f.targets.drives.empty()) << c.what;

        // What the document said is what a save writes back.
        const auto written = f->getMapping().getMidiPropertiesElement();
        // Walks the entries of the case, not of the saved element, since a save also writes the
        // slots the case did not mention.
        for (auto* entry : element->getChildIterator())
        {
            // The saved element has a fixed order: input channel at 0, program change setting at
            // 1, then the slots from 2. MidiLiveSwitch4 is slot 3, so it stands at 2 + 3 = 5.
            const auto* back = written->getChildElement (entry->getStringAttribute ("property") == "MidiInputChannel" ? 0
                                                         : entry->getStringAttribute ("property") == "ProgramChangeSetting" ? 1
                                                                                                                              : 5);
            // Starts at 1 because attribute 0 is the property name, already used to find the
            // entry.
            for (int a = 1; a < entry->getNumAttributes(); ++a)
                EXPECT_EQ (back->getStringAttribute (entry->getAttributeName (a)), entry->getAttributeValue (a))
                    << c.what << " " << entry->getAttributeName (a);
        }
    }
}

TEST (MidiControl, MidiPropertiesRoundTripRestoresAllSlots)
{
    MidiControlFixture source;
    source->getMapping().setMidiInputChannel (9);
    source->getMapping().setProgramPerBank (5);
    // A different mix for every slot: channels 0 to 16, the four kinds, and numbers up to 31 * 37
    // = 1147, far past 127, so a number cut to seven bits would show.
    for (int slot = 0; slot < 32; ++slot)
        source->getMapping().assignments.set (slot, { slot % 3 == 0, slot % 17, slot * 37 % 16384, slot % 4 });
    // Holds settings and slots together, unlike the snapshot further down.
    auto element = source->getMapping().getMidiPropertiesElement();

    MidiControlFixture copy;
    copy->getMapping().setMidiState (element.get());
    for (int slot = 0; slot < 32; ++slot)
        EXPECT_EQ (copy->getMapping().assignments.get (slot), source->getMapping().assignments.get (slot)) << slot;
    EXPECT_EQ (copy->getMapping().getMidiInputChannel(), 9);
    EXPECT_EQ (copy->getMapping().getProgramPerBank(), 5);

    // A learn snapshot changes only the slots.
    MidiControlFixture other;
    other->getMapping().setMidiInputChannel (2);
    // The snapshot carries assignments without an input channel entry, so reading it must leave
    // the channel 2 set before, where the source has 9.
    other->getMapping().setMidiState (MidiMapping::getAssignmentsElement (source->getMapping().assignments).get());
    EXPECT_EQ (other->getMapping().getMidiInputChannel(), 2);
    EXPECT_EQ (other->getMapping().assignments.get (31), source->getMapping().assignments.get (31));
}

// Three resets of growing reach: one slot, all slots, and all slots with the settings and the
// fixed mapping.
TEST (MidiControl, ResetsClearWhatTheySay)
{
    MidiControlFixture f;
    f->getMapping().setMidiInputChannel (4);
    f->getMapping().setProgramPerBank (3);
    // The single setters each change one part of the assignment and leave the others, as the
    // comparison of the whole slot shows.
    f->setMidiNumber (2, 20);
    f->setMidiChannel (2, 5);
    f->setMidiType (2, MidiAssignment::fixedValueCC);
    f->setMidiNumber (7, 21);
    EXPECT_EQ (f->getMapping().assignments.get (2), (MidiAssignment { false, 5, 20, MidiAssignment::fixedValueCC }));

    f->resetMidi (2);
    EXPECT_EQ (f->getMapping().assignments.get (2), MidiAssignment {});
    // Slot 7 was set to see that resetting slot 2 does not touch its neighbours.
    EXPECT_EQ (f->getMidiNumber (7), 21);

    // Starting a learn takes a snapshot while slot 7 still holds 21, and the learn is then
    // cancelled. After the full reset the snapshot must read 128 as well, so the old number cannot
    // come back from it.
    f->setMidiButtonToLearn (true, 7);
    f->setMidiButtonToLearn (false, 7);
    f->resetAllMidi();
    EXPECT_EQ (f->getMidiNumber (7), MidiAssignment::unassigned);
    EXPECT_EQ (f->getLastMidiPropertiesElement()->getChildElement (7)->getIntAttribute ("midiNumber"), 128);
    EXPECT_EQ (f->getMapping().getMidiInputChannel(), 4); // settings stay

    auto root = juce::parseXML ("<Root><CustomMidiProperties/></Root>");
    // Reading the element turns the fixed mapping on, which gives resetToDefaults something to
    // turn off.
    ASSERT_TRUE (f->getFixedMapping().readElement (root.get()));
    f->setMidiNumber (1, 30);
    f->resetToDefaults();
    EXPECT_EQ (f->getMidiNumber (1), MidiAssignment::unassigned);
    // The settings that resetAllMidi left alone go back here: input channel 0 and 8 programs per
    // bank.
    EXPECT_EQ (f->getMapping().getMidiInputChannel(), 0);
    EXPECT_EQ (f->getMapping().getProgramPerBank(), 8);
    EXPECT_FALSE (f->getFixedMapping().inUse.load());
}

// A mapping read from CustomMidiProperties replaces the slots while it is in use. Switches,
// expression pedals and program positions have fixed roles; the attributes set their controller
// numbers and, for some switches, the function.
TEST (MidiControl, FixedControllerMapping)
{
    struct Case
    {
        const char* what;
        const char* attributes;
        int switchType;
        int inputChannel;
        std::vector<Msg> messages;
        std::vector<Drive> expected;
    };
    // Switches count from 1 and scenes from 0, so switch 2 selects scene 1. A program is split
    // into bank and position as in modulo mode: 8 after 0 is bank 1, which asks for a preset step
    // and fires no switch. With 12 programs per bank the divisor is held to 10, so program 11
    // lands on position 1.
    const Case cases[] = {
        { "switch 1 on CC 64 selects scene A", "switchCCNumber1=\"64\"", 0, 0, { { Msg::cc, 5, 64, 127 } }, { sceneDrive (0) } },
        { "switch 2 on CC 65 selects scene B", "switchCCNumber2=\"65\"", 0, 0, { { Msg::cc, 1, 65, 0 } }, { sceneDrive (1) } },
        { "type 1: the switch sets macro toggle 1 from the value", "switchCCNumber1=\"64\"", 1, 0, { { Msg::cc, 1, 64, 127 } },
          { setTo (HP::firstMacroToggle, 1.0f) } },
        { "expression pedal 2", "expressionCCNumber2=\"11\"", 0, 0, { { Msg::cc, 1, 11, 127 } },
          { setTo (HP::firstMacroParameter + 1, 1.0f) } },
        { "an Empty switch does nothing", "switch9=\"Empty\" switchCCNumber9=\"70\"", 0, 0, { { Msg::cc, 1, 70, 127 } }, {} },
        { "tuner off on a low value", "switch10=\"Tuner\" switchCCNumber10=\"71\"", 0, 0, { { Msg::cc, 1, 71, 0 } }, { tuner (false) } },
        { "tuner toggles on a high value", "switchCCNumber10=\"71\"", 0, 0, { { Msg::cc, 1, 71, 127 } }, { tuner (true) } },
        { "tap tempo", "switch9=\"TapTempo\" switchCCNumber9=\"72\"", 0, 0, { { Msg::cc, 1, 72, 127 } }, { tap() } },
        { "program 2 fires switch 3 by position", "", 0, 0, { { Msg::pc, 1, 2 } }, { sceneDrive (2) } },
        { "type 1: a program flips the toggle", "", 1, 0, { { Msg::pc, 1, 2 } }, { flipOf (HP::firstMacroToggle + 2) } },
        { "program 8 after 0 only changes the bank", "", 0, 0, { { Msg::pc, 1, 0 }, { Msg::pc, 1, 8 } },
          { sceneDrive (0), presetStep (false) } },
        { "input channel 2 takes only the mapping's channel 1", "switchCCNumber1=\"64\" midiChannel=\"1\"", 1, 2,
          { { Msg::cc, 2, 64, 127 } }, {} },
        { "a program change per bank above ten is held to ten switches", "programPerBank=\"12\"", 0, 0,
          { { Msg::pc, 1, 11 } }, { sceneDrive (1) } },
    };
    for (const auto& c : cases)
    {
        MidiControlFixture f;
        f.targets.macroSwitchType = c.switchType;
        // Set beside the mapping's own midiChannel: a message has to get past both, which the case
        // on channel 2 with a mapping on channel 1 does not.
        f->getMapping().setMidiInputChannel (c.inputChannel);
        // Controller 64 is also what several cases give to switch 1, so a slot that still answered
        // would add an action and fail the comparison.
        f->getMapping().assignments.set (3, { false, 0, 64, 0 }); // ignored while the mapping is on
        auto root = juce::parseXML ("<Root><CustomMidiProperties " + juce::String (c.attributes) + "/></Root>");
        ASSERT_TRUE (f->getFixedMapping().readElement (root.get())) << c.what;
        ASSERT_TRUE (f->getFixedMapping().inUse.load());
        f.send (c.messages);
        EXPECT_EQ (f.targets.drives, c.expected) << c.what;
    }

    // A learn asked for while the mapping is on ends at the next block.
    MidiControlFixture f;
    auto root = juce::parseXML ("<Root><CustomMidiProperties/></Root>");
    ASSERT_TRUE (f->getFixedMapping().readElement (root.get()));
    f->setMidiButtonToLearn (true, 3);
    // Two differing values would normally be learnt as a continuous CC. Here the slot stays
    // unassigned and the end is reported as ended.
    f.send ({ { Msg::cc, 1, 11, 40 }, { Msg::cc, 1, 11, 50 } });
    EXPECT_FALSE (f->isLearnActive());
    EXPECT_EQ (f->getMidiNumber (3), MidiAssignment::unassigned);
    EXPECT_EQ (f->takeLearnEnd(), MidiControl::LearnEnd::ended);

    auto plain = juce::parseXML ("<MidiProperties/>");
    MidiControlFixture g;
    // An element without a CustomMidiProperties child is refused, and the mapping stays off,
    // leaving the slots in charge.
    EXPECT_FALSE (g->getFixedMapping().readElement (plain.get()));
    EXPECT_FALSE (g->getFixedMapping().inUse.load());
}
