// MIDI input: the 32 learnable assignments, learn, program change and the
// fixed controller mapping. Runs on the audio thread; nothing here allocates
// (messages are read from their raw bytes).
#include "plugin/processor/PluginProcessor.h"

namespace
{
namespace HP = HostParameters;

// The fields of a MIDI message that the passes below need, copied by value. A message that is
// neither a controller nor a program change keeps kind other, and number and value then stay 0.
struct ShortMessage
{
    enum Kind
    {
        other,
        controller,
        program
    };
    Kind kind = other;
    int channel = 0; // 1..16
    int number = 0;  // controller or program
    int value = 0;
};

// Reads the status byte: the high half gives the kind, the low half the channel. Status 0xB2 is a
// controller on channel 3, because 0x0f masks out 2 and 1 is added. A message that is too short
// for its kind comes back as other, so callers test kind before they use the rest.
ShortMessage decode (const juce::MidiMessageMetadata& metadata)
{
    ShortMessage m;
    if (metadata.numBytes < 2 || metadata.data == nullptr)
        return m;
    const int status = metadata.data[0];
    // This is set before the kind is known, so a message of kind other may carry a meaningless
    // channel.
    m.channel = (status & 0x0f) + 1;
    if ((status & 0xf0) == 0xb0 && metadata.numBytes >= 3)
    {
        m.kind = ShortMessage::controller;
        m.number = metadata.data[1] & 0x7f;
        m.value = metadata.data[2] & 0x7f;
    }
    else if ((status & 0xf0) == 0xc0)
    {
        m.kind = ShortMessage::program;
        m.number = metadata.data[1] & 0x7f;
    }
    return m;
}

// An assignment with channel 0 listens to all channels.
bool channelMatches (const MidiAssignment& a, int channel)
{
    return a.midiChannel == 0 || a.midiChannel == channel;
}
} // namespace

// Exactly one of three paths handles a block: the fixed mapping, then a running learn, then the
// learnt assignments. Messages that arrive during a learn therefore drive nothing.
void QuorvelOneV2PluginAudioProcessor::handleMidi (const juce::MidiBuffer& midiMessages, int numSamples)
{
    if (bypassMidiRead)
        return;

    // A learn runs for as long as learnSamples is below learnLengthSamples. Ending one means
    // setting the two equal, which storeLearnt, endLearn and setMidiButtonToLearn all do.
    const bool learning = learnSamples.load() < learnLengthSamples.load();
    if (fixedMapping.inUse)
    {
        for (const auto metadata : midiMessages)
        {
            const auto m = decode (metadata);
            if (m.kind == ShortMessage::controller)
                readHardCodedMidiSetting (juce::MidiMessage::controllerEvent (m.channel, m.number, m.value));
            else if (m.kind == ShortMessage::program)
                readHardCodedMidiSetting (juce::MidiMessage::programChange (m.channel, m.number));
        }
        // The fixed mapping replaces the assignments, so a learn cannot go on beside it; it ends
        // and is reported.
        if (learning)
            endLearn (true);
        return;
    }
    if (learning)
    {
        learnPass (midiMessages);
        const int length = learnLengthSamples.load();
        // The sum is made in 64 bits so that it cannot overflow, then capped at the length. If
        // learnPass has just stored an assignment the count is already at the length, so the learn
        // ends in this same block.
        learnSamples = (int) std::min<juce::int64> ((juce::int64) learnSamples.load() + numSamples, length);
        if (learnSamples.load() >= length)
            endLearn (true);
        return;
    }
    normalPass (midiMessages);
}

void QuorvelOneV2PluginAudioProcessor::endLearn (bool report)
{
    // By now storeLearnt has set learnSucceeded if something was learnt, so whoever sees
    // learnEnded also sees how the learn ended.
    if (report)
        learnEnded = true;
    learnActive = false;
    learnKind = -1;
    learnArmValue = 0;
    learnArmed = false;
    learnSamples = learnLengthSamples.load();
    learnSlot = MidiAssignment::unassigned;
}

// Writes the assignment to the live table and to the "after" snapshot; the "before" snapshot keeps
// what the slot held. learnSlot stays set until endLearn runs after the pass, so it is still valid
// here.
void QuorvelOneV2PluginAudioProcessor::storeLearnt (const MidiAssignment& assignment)
{
    const int slot = learnSlot.load();
    midi.assignments.set (slot, assignment);
    assignmentsAfter.set (slot, assignment);
    learnSucceeded = true;
    learnSamples = learnLengthSamples.load();
}

// A learn needs two messages: the first arms it, and a later one supplies the number and channel
// that are stored.
void QuorvelOneV2PluginAudioProcessor::learnPass (const juce::MidiBuffer& midiMessages)
{
    for (const auto metadata : midiMessages)
    {
        const auto m = decode (metadata);
        if (m.kind == ShortMessage::controller)
        {
            juce::MidiRPNMessage rpn;
            // The detector is fed the arming message too, since an RPN or NRPN number is spread
            // over several controller messages.
            const bool complete = rpnDetector.parseControllerMessage (m.channel, m.number, m.value, rpn);
            if (! learnArmed)
            {
                // The first message only arms the learn.
                learnArmed = true;
                // Kind 0 marks a learn armed by a controller. One armed by a program change keeps
                // -1, so controllers that follow it store nothing and only another program change
                // completes it.
                learnKind = 0;
                // Kept for comparison with the next value: 127 then 127 is learnt as a switch,
                // while 40 then 43 leaves the kind at 0.
                learnArmValue = m.value;
            }
            else if (learnKind.load() == 0)
            {
                // A second value equal to the first makes a switch (fixed-value CC).
                if (m.value == learnArmValue.load())
                    learnKind = 1;
                if (complete)
                    storeLearnt ({ true, rpn.channel, rpn.parameterNumber, learnKind.load() });
                else
                    storeLearnt ({ false, m.channel, m.number, learnKind.load() });
            }
        }
        else if (m.kind == ShortMessage::program)
        {
            // A program change completes a learn that either kind of message armed. In modulo mode
            // only the position within the bank is stored: with 4 programs per bank, program 13 is
            // stored as 1, the same remainder readMidiModuloPC compares.
            if (! learnArmed)
                learnArmed = true;
            else if (midi.getProgramChangeType() == 0)
                storeLearnt ({ false, m.channel, m.number, MidiAssignment::programChange });
            else
                storeLearnt ({ false, m.channel, m.number % midi.getProgramPerBank(), MidiAssignment::moduloProgramChange });
        }
    }
}

void QuorvelOneV2PluginAudioProcessor::normalPass (const juce::MidiBuffer& midiMessages)
{
    const int switchType = macroSwitchType.load();
    for (const auto metadata : midiMessages)
    {
        const auto m = decode (metadata);
        if (m.kind == ShortMessage::other)
            continue;
        // A message on another channel is skipped on its own.
        const int inputChannel = midi.getMidiInputChannel();
        if (inputChannel != 0 && m.channel != inputChannel)
            continue;

        if (m.kind == ShortMessage::controller)
        {
            // decode gives channels 1 to 16 for this kind, so the index stays within 0 to 15. The
            // selection lives in members because its messages and the data entry may arrive in
            // different blocks.
            auto& msb = selectedParameterMsb[(size_t) (m.channel - 1)];
            auto& lsb = selectedParameterLsb[(size_t) (m.channel - 1)];
            // RPN and NRPN selections share one pair per channel. CC 99 with 2 and then CC 98 with
            // 5 selects 2 * 128 + 5 = 261, which is compared with midiNumber below.
            if (m.number == 99 || m.number == 101)
                msb = m.value;
            else if (m.number == 98 || m.number == 100)
                lsb = m.value;

            // The search does not stop at the first match, so one controller can drive several
            // slots.
            for (int slot = 0; slot < MidiMapping::numSlots; ++slot)
            {
                const auto a = midi.assignments.get (slot);
                if (! channelMatches (a, m.channel))
                    continue;
                // RPN/NRPN assignments fire on the data entry (CC 38) of the
                // parameter selected on that channel, compared in full.
                const bool fires = a.useRPNNRPN ? (m.number == 38 && msb * 128 + lsb == a.midiNumber)
                                                : m.number == a.midiNumber;
                if (! fires)
                    continue;
                // The type is tested after the number because a program change assignment may hold
                // the same number; it matches neither branch and is passed over.
                if (a.midiType == MidiAssignment::fixedValueCC)
                    readMidiCCFixedValue (switchType, slot);
                else if (a.midiType == MidiAssignment::continuousCC)
                    readMidiCCValue (switchType, slot, m.value);
            }
        }
        else if (midi.getProgramChangeType() == 1)
        {
            readMidiModuloPC (0, m.channel, m.number);
        }
        else if (midi.getProgramChangeType() == 0)
        {
            for (int slot = 0; slot < MidiMapping::numSlots; ++slot)
            {
                const auto a = midi.assignments.get (slot);
                if (a.midiType == MidiAssignment::programChange && a.midiNumber == m.number && channelMatches (a, m.channel))
                    readMidiCCFixedValue (switchType, slot);
            }
        }
    }
}

void QuorvelOneV2PluginAudioProcessor::requestPresetStep (bool next)
{
    presetSession.requestStep (next);
}

// With 8 banks, 0 to 7, 0 to 6 and 1 to 7 count as wrapping down and ask for the next preset; 7 to
// 0, 6 to 0 and 7 to 1 ask for the previous one. A plain move from 2 to 3 asks for the previous.
// Callers have already ruled out equal banks.
void QuorvelOneV2PluginAudioProcessor::requestPresetStepForBankMove (int from, int to, int total)
{
    // Wrapping moves count the other way round; otherwise a higher bank asks
    // for the previous preset and a lower one for the next.
    if ((from == 0 && (to == total - 1 || to == total - 2)) || (from == 1 && to == total - 1))
        requestPresetStep (true);
    else if (((from == total - 1 || from == total - 2) && to == 0) || (from == total - 1 && to == 1))
        requestPresetStep (false);
    else
        requestPresetStep (to < from);
}

// Splits the program into bank and position: with 4 per bank, program 9 is bank 2, position 1.
// Within the same bank the slots learnt for position 1 fire. With automatic preset change on, a
// move to another bank only steps the preset, and that message fires no slot.
void QuorvelOneV2PluginAudioProcessor::readMidiModuloPC (int, int channel, int program)
{
    const int perBank = midi.getProgramPerBank(); // at least 1
    const int bank = program / perBank;
    const int position = program % perBank;
    const int previous = lastBank.load();
    // lastBank is -1 until a first program change has set it; with no bank to compare, that
    // message fires its slots instead of stepping.
    if (! midi.getAutoPresetChange() || previous == -1 || bank == previous)
    {
        lastBank = bank;
        for (int slot = 0; slot < MidiMapping::numSlots; ++slot)
        {
            const auto a = midi.assignments.get (slot);
            if (a.midiType == MidiAssignment::moduloProgramChange && a.midiNumber == position && channelMatches (a, channel))
                readMidiCCFixedValue (macroSwitchType.load(), slot);
        }
        return;
    }
    requestPresetStepForBankMove (previous, bank, midi.getTotalBank());
    lastBank = bank;
}

// A value of exactly 0.5 counts as off and goes to 1. The index is used unchecked, so it must lie
// within parameterValues.
void QuorvelOneV2PluginAudioProcessor::flipParameter (int index)
{
    setParameterNotifyingHostFromIndex (index, parameterValues[(size_t) index].load() > 0.5f ? 0.0f : 1.0f);
}

// The slot number decides the target, and switchType decides what slots 0 to 15 mean; those the
// current type does not use do nothing, such as 4 to 11 with type 2.
void QuorvelOneV2PluginAudioProcessor::readMidiCCValue (int switchType, int slot, int value)
{
    const float v = juce::jlimit (0.0f, 1.0f, (float) value / 127.0f);
    // The eight scenes are spread evenly over 0..1, so slot 7 gives 1. The controller value is not
    // looked at: a release message selects the scene as well.
    if (slot >= 0 && slot < 8 && (switchType == 0 || (switchType == 2 && slot < 4)))
        setParameterNotifyingHostFromIndex (HP::liveSwitchController, (float) slot / 7.0f);
    else if ((slot >= 8 && slot < 16 && switchType == 1) || (slot >= 12 && slot < 16 && switchType == 2))
        setParameterNotifyingHostFromIndex (HP::firstMacroToggle + slot - 8, v > 0.5f ? 1.0f : 0.0f);
    else if (slot >= 16 && slot < 28)
        setParameterNotifyingHostFromIndex (slot + 1, v);
    else if (slot == 28 || slot == 29)
        readMidiCCFixedValue (switchType, slot);
    else if (slot == 30)
        tapTempo();
    else if (slot == 31)
    {
        // A value up to 63 (63 / 127 is about 0.496) turns the tuner off; from 64 on it flips the
        // tuner, so a second press with 127 turns it off again.
        tunerOn = v <= 0.5f ? false : ! tunerOn.load();
        tunerToggled = true;
    }
}

// Has the same slot layout as readMidiCCValue but takes no value, so each call flips its toggle,
// parameter or tuner. Program changes come through here too, as they carry no value.
void QuorvelOneV2PluginAudioProcessor::readMidiCCFixedValue (int switchType, int slot)
{
    if (slot >= 0 && slot < 8 && (switchType == 0 || (switchType == 2 && slot < 4)))
        setParameterNotifyingHostFromIndex (HP::liveSwitchController, (float) slot / 7.0f);
    else if ((slot >= 8 && slot < 16 && switchType == 1) || (slot >= 12 && slot < 16 && switchType == 2))
        flipParameter (HP::firstMacroToggle + slot - 8);
    else if (slot >= 16 && slot < 28)
        flipParameter (slot + 1);
    else if (slot == 28 || slot == 29)
    {
        // In modulo mode with automatic preset change the bank moves step the presets.
        if (! (midi.getProgramChangeType() == 1 && midi.getAutoPresetChange()))
            requestPresetStep (slot == 29);
    }
    else if (slot == 30)
        tapTempo();
    else if (slot == 31)
    {
        tunerOn = ! tunerOn.load();
        tunerToggled = true;
    }
}

void QuorvelOneV2PluginAudioProcessor::readHardCodedMidiSetting (const juce::MidiMessage& message)
{
    const int inputChannel = midi.getMidiInputChannel();
    // The general input channel only decides whether to filter at all (0 lets everything through);
    // the channel compared is the fixed mapping's own.
    if (message.getChannel() != fixedMapping.midiChannel.load() && inputChannel != 0)
        return;

    if (message.isController())
    {
        const int n = message.getControllerNumber();
        const int v = message.getControllerValue();
        // Expression numbers are tested first, so a switch that shares one of them is not reached.
        // Among switches with equal numbers the first wins.
        if (n == fixedMapping.expressionCCNumber1.load())
            setParameterNotifyingHostFromIndex (HP::firstMacroParameter, (float) v / 127.0f);
        else if (n == fixedMapping.expressionCCNumber2.load())
            setParameterNotifyingHostFromIndex (HP::firstMacroParameter + 1, (float) v / 127.0f);
        else
            for (int k = 0; k < FixedControllerMapping::numSwitches; ++k)
                if (n == fixedMapping.switchCCNumbers[(size_t) k].load())
                {
                    readHardCodedMidiType (fixedMapping.switchGroups[(size_t) k].load(), v, false);
                    break;
                }
    }
    else if (message.isProgramChange())
    {
        const int p = message.getProgramChangeNumber();
        // The upper limit keeps position below numSwitches, and so inside switchGroups; the lower
        // one prevents a division by zero.
        const int perBank = juce::jlimit (1, FixedControllerMapping::numSwitches, fixedMapping.programPerBank.load());
        const int bank = p / perBank;
        const int position = p % perBank;
        const int previous = lastBank.load();
        if (previous == -1 || previous == bank)
        {
            lastBank = bank;
            // A program change has no value, so 127 stands for a full press, which is above the
            // tuner's threshold, and isPress makes a toggle flip.
            readHardCodedMidiType (fixedMapping.switchGroups[(size_t) position].load(), 127, true);
        }
        else
        {
            requestPresetStepForBankMove (previous, bank, fixedMapping.totalBank.load());
            lastBank = bank;
        }
    }
}

void QuorvelOneV2PluginAudioProcessor::readHardCodedMidiType (int group, int value, bool isPress)
{
    const int t = macroSwitchType.load();
    // A program change can only flip the toggle, while a controller writes its own value: 127 sets
    // 1 and 0 sets 0, so the toggle follows press and release.
    const auto toggle = [this, value, isPress] (int g) {
        if (isPress)
            flipParameter (HP::firstMacroToggle + g);
        else
            setParameterNotifyingHostFromIndex (HP::firstMacroToggle + g, (float) value / 127.0f);
    };
    if (group >= 0 && group < 8)
    {
        const bool scene = t == 0 || (t == 2 && group < 4);
        const bool isToggle = t == 1 || (t == 2 && group >= 4);
        if (scene)
            setParameterNotifyingHostFromIndex (HP::liveSwitchController, (float) group / 7.0f);
        else if (isToggle)
            toggle (group);
    }
    else if (group == 30)
    {
        tapTempo();
    }
    else if (group == 31)
    {
        tunerOn = (float) value / 127.0f > 0.5f ? ! tunerOn.load() : false;
        tunerToggled = true;
    }
}

// Starting with a slot out of range changes nothing. Stopping does not raise learnEnded, unlike
// endLearn with report set.
void QuorvelOneV2PluginAudioProcessor::setMidiButtonToLearn (bool start, int slot)
{
    if (start)
    {
        if (slot < 0 || slot >= MidiMapping::numSlots)
            return;
        assignmentsBefore = midi.assignments;
        assignmentsAfter = midi.assignments;
        learnTimeoutMs = 0;
        learnSlot = slot;
        learnActive = true;
        // Stored last, because this is what lets handleMidi enter the learn: the snapshots and the
        // slot must be in place by then.
        learnSamples = 0;
        return;
    }
    learnKind = -1;
    learnArmValue = 0;
    learnArmed = false;
    learnSamples = learnLengthSamples.load();
    learnActive = false;
    learnSlot = slot;
}

void QuorvelOneV2PluginAudioProcessor::resetAllMidi()
{
    midi.assignments.clear();
    learnSlot = MidiAssignment::unassigned;
    // Drops an earlier success, so that it is not taken for the result of a later learn.
    learnSucceeded = false;
    assignmentsBefore.clear();
    assignmentsAfter.clear();
}

// Like the two setters below, reads the whole assignment, changes one field and writes it back, so
// the slot's other fields keep their values.
void QuorvelOneV2PluginAudioProcessor::setMidiType (int slot, int type)
{
    auto a = midi.assignments.get (slot);
    a.midiType = type;
    midi.assignments.set (slot, a);
}

void QuorvelOneV2PluginAudioProcessor::setMidiChannel (int slot, int channel)
{
    auto a = midi.assignments.get (slot);
    a.midiChannel = channel;
    midi.assignments.set (slot, a);
}

void QuorvelOneV2PluginAudioProcessor::setMidiNumber (int slot, int number)
{
    auto a = midi.assignments.get (slot);
    a.midiNumber = number;
    midi.assignments.set (slot, a);
}
