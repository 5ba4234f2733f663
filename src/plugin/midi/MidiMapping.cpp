/*
 * Keeps the learnable MIDI assignments and the program change settings, and turns them to and from
 * XML. An assignment is bounded, packed into one 64-bit word and stored atomically, so a reader on
 * another thread gets all its fields from the same write. Saving writes one entry per slot under
 * the slot's name, and loading looks that name up again, so the name ties saved data to a slot.
 * The fixed controller mapping is read separately, from its own element into single atomics, and
 * is marked in use once filled.
 */
#include "plugin/midi/MidiMapping.h"

#include "plugin/documents/SafeXml.h"
#include "plugin/documents/StateXml.h"

namespace
{
// getIntAttribute semantics (present but not a number reads 0), then clamped.
int readIntAttribute (const juce::XmlElement& element, juce::StringRef name, int fallback, int lo, int hi)
{
    // The fallback is returned as given, without clamping, so a caller passes one already within
    // lo..hi.
    if (! element.hasAttribute (name))
        return fallback;
    return StateXml::readInt (element.getStringAttribute (name), lo, hi);
}

// The same, bounded only in size: out-of-range values stay inert.
int readBoundedAttribute (const juce::XmlElement& element, juce::StringRef name, int fallback)
{
    return readIntAttribute (element, name, fallback, -MidiAssignment::maxMagnitude, MidiAssignment::maxMagnitude);
}

bool readBoolAttribute (const juce::XmlElement& element, juce::StringRef name, bool fallback)
{
    return element.getBoolAttribute (name, fallback);
}
} // namespace

// These names are also the keys setMidiState() matches, so changing one orphans entries already
// saved under it. Numbering restarts at 1 in each group: slot 7 gives MidiLiveSwitch8, slot 8
// MacroToggle1, slot 27 MacroParameter12.
juce::String MidiMapping::getMidiParameterName (int slot)
{
    if (slot >= 0 && slot < 8)
        return "MidiLiveSwitch" + juce::String (slot + 1);
    if (slot >= 8 && slot < 16)
        return "MacroToggle" + juce::String (slot - 7);
    if (slot >= 16 && slot < 28)
        return "MacroParameter" + juce::String (slot - 15);
    switch (slot)
    {
        case 28: return "PreviousPreset";
        case 29: return "NextPreset";
        case 30: return "TapTempo";
        case 31: return "Tuner";
        default: return {};
    }
}

namespace
{
// Three signed fields and the flag fill the word exactly: 3 * 21 + 1 = 64 bits. Wider fields would
// push the last one off the top.
constexpr int fieldBits = 21;
constexpr std::uint64_t fieldMask = (std::uint64_t (1) << fieldBits) - 1;

std::uint64_t packField (int value, int shift)
{
    // The mask drops the upper sign bits of a negative value, which would otherwise overwrite the
    // fields above: -1 becomes 0x1FFFFF.
    return ((std::uint64_t) (std::uint32_t) value & fieldMask) << shift;
}

int unpackField (std::uint64_t word, int shift)
{
    // Example: 0x1FFFFF is 2097151, at or above 1048576, so 2097152 is subtracted and -1 comes
    // back; 128 stays 128.
    const auto raw = (std::int64_t) ((word >> shift) & fieldMask);
    // Sign-extends the 21-bit field.
    return (int) (raw >= (std::int64_t (1) << (fieldBits - 1)) ? raw - (std::int64_t (1) << fieldBits) : raw);
}
} // namespace

MidiAssignment MidiAssignment::bounded() const
{
    return { useRPNNRPN, MidiMapping::bound (midiChannel), MidiMapping::bound (midiNumber), MidiMapping::bound (midiType) };
}

std::uint64_t MidiAssignment::pack() const
{
    // Bounding comes first because packField() keeps only the low 21 bits: an unbounded 2097152
    // would come back as 0 instead of 1048575.
    const auto b = bounded();
    return (std::uint64_t) (b.useRPNNRPN ? 1 : 0) | packField (b.midiChannel, 1) | packField (b.midiNumber, 1 + fieldBits)
           | packField (b.midiType, 1 + 2 * fieldBits);
}

MidiAssignment MidiAssignment::unpack (std::uint64_t word)
{
    return { (word & 1u) != 0, unpackField (word, 1), unpackField (word, 1 + fieldBits), unpackField (word, 1 + 2 * fieldBits) };
}

MidiAssignment MidiAssignments::get (int slot) const
{
    if (slot < 0 || slot >= numSlots)
        return {};
    // A word carries a whole assignment, so relaxed order cannot mix fields of two writes; it
    // promises no order between slots.
    return MidiAssignment::unpack (words[(size_t) slot].load (std::memory_order_relaxed));
}

void MidiAssignments::set (int slot, const MidiAssignment& assignment)
{
    if (slot >= 0 && slot < numSlots)
        words[(size_t) slot].store (assignment.pack(), std::memory_order_relaxed);
}

void MidiAssignments::clear()
{
    // An all-zero word would mean number 0, a real controller, so the packed default with 128 in
    // the number field is stored instead.
    for (auto& word : words)
        word.store (MidiAssignment {}.pack(), std::memory_order_relaxed);
}

void MidiAssignments::copyFrom (const MidiAssignments& other)
{
    // Copied slot by slot: a set() running meanwhile may land before or after its slot is copied,
    // so the table as a whole is no snapshot.
    for (int slot = 0; slot < numSlots; ++slot)
        words[(size_t) slot].store (other.words[(size_t) slot].load (std::memory_order_relaxed), std::memory_order_relaxed);
}

void MidiMapping::resetSettings()
{
    // Leaves the assignments alone; those are cleared through MidiAssignments::clear().
    setMidiInputChannel (0);
    setProgramChangeType (0);
    setProgramPerBank (8);
    setTotalBank (16);
    setAutoPresetChange (true);
}

std::unique_ptr<juce::XmlElement> MidiMapping::getMidiCCElement (int slot, const MidiAssignment& a)
{
    auto element = std::make_unique<juce::XmlElement> ("Midi");
    // The property has to be the first attribute, since setMidiState() takes the name by position,
    // not by attribute name.
    element->setAttribute ("property", getMidiParameterName (slot));
    element->setAttribute ("useRPNNRPN", StateXml::formatBool (a.useRPNNRPN));
    element->setAttribute ("midiChannel", a.midiChannel);
    element->setAttribute ("midiNumber", a.midiNumber);
    element->setAttribute ("midiType", a.midiType);
    return element;
}

std::unique_ptr<juce::XmlElement> MidiMapping::getAssignmentsElement (const MidiAssignments& from)
{
    auto element = std::make_unique<juce::XmlElement> ("MidiProperties");
    for (int slot = 0; slot < numSlots; ++slot)
        element->addChildElement (getMidiCCElement (slot, from.get (slot)).release());
    return element;
}

std::unique_ptr<juce::XmlElement> MidiMapping::getMidiPropertiesElement() const
{
    auto element = std::make_unique<juce::XmlElement> ("MidiProperties");
    element->setAttribute ("Version", "1.0");

    auto* input = element->createNewChildElement ("Midi");
    input->setAttribute ("property", "MidiInputChannel");
    input->setAttribute ("midiChannel", getMidiInputChannel());

    auto* programs = element->createNewChildElement ("Midi");
    programs->setAttribute ("property", "ProgramChangeSetting");
    programs->setAttribute ("programChangeType", getProgramChangeType());
    programs->setAttribute ("programPerBank", getProgramPerBank());
    programs->setAttribute ("totalBank", getTotalBank());
    programs->setAttribute ("autoPresetChange", StateXml::formatBool (getAutoPresetChange()));

    for (int slot = 0; slot < numSlots; ++slot)
        element->addChildElement (getMidiCCElement (slot, assignments.get (slot)).release());
    return element;
}

void MidiMapping::setMidiState (const juce::XmlElement* element)
{
    if (element == nullptr)
        return;

    // Entries are applied in document order, so the last of two with the same property wins.
    // Within a matched entry, a missing attribute sets the default rather than keeping the current
    // value.
    for (auto* child : SafeXml::children (*element))
    {
        const auto property = StateXml::attributeAt (*child, 0);
        if (property == "MidiInputChannel")
        {
            setMidiInputChannel (readBoundedAttribute (*child, "midiChannel", 0));
        }
        else if (property == "ProgramChangeSetting")
        {
            setProgramChangeType (readBoundedAttribute (*child, "programChangeType", 0));
            // The bank arithmetic divides by it.
            setProgramPerBank (readBoundedAttribute (*child, "programPerBank", 8));
            setTotalBank (readBoundedAttribute (*child, "totalBank", 16));
            setAutoPresetChange (readBoolAttribute (*child, "autoPresetChange", true));
        }
        else
        {
            for (int slot = 0; slot < numSlots; ++slot)
            {
                if (property != getMidiParameterName (slot))
                    continue;
                assignments.set (slot, { readBoolAttribute (*child, "useRPNNRPN", false),
                                         readBoundedAttribute (*child, "midiChannel", 0),
                                         readBoundedAttribute (*child, "midiNumber", MidiAssignment::unassigned),
                                         readBoundedAttribute (*child, "midiType", 0) });
                break;
            }
        }
    }
}

int FixedControllerMapping::getSwitchGroupTypeByName (const juce::String& name, int fallback)
{
    static const char* const sceneToggles[] = { "LiveAToggle1", "LiveBToggle2", "LiveCToggle3", "LiveDToggle4",
                                                "LiveEToggle5", "LiveFToggle6", "LiveGToggle7", "LiveHToggle8" };
    for (int g = 0; g < 8; ++g)
        if (name == sceneToggles[g])
            return g;
    // 30 and 31 equal the slots of TapTempo and Tuner in getMidiParameterName().
    if (name == "TapTempo")
        return 30;
    if (name == "Tuner")
        return 31;
    if (name == "Empty")
        return noGroup;
    return fallback;
}

void FixedControllerMapping::reset()
{
    midiChannel = 0;
    programPerBank = 8;
    totalBank = 16;
    autoPresetChange = true;
    expressionCCNumber1 = 128;
    expressionCCNumber2 = 128;
    for (auto& group : switchGroups)
        group = noGroup;
    for (auto& number : switchCCNumbers)
        number = 128;
    inUse = false;
}

bool FixedControllerMapping::readElement (const juce::XmlElement* root)
{
    const auto* element = root != nullptr ? SafeXml::firstChild (*root, "CustomMidiProperties") : nullptr;
    if (element == nullptr)
        return false;

    // A missing channel reads as 1 here, whereas reset() leaves 0.
    midiChannel = readBoundedAttribute (*element, "midiChannel", 1);
    // The bank arithmetic divides by it and a switch exists for ten positions only.
    programPerBank = readIntAttribute (*element, "programPerBank", 8, 1, numSwitches);
    totalBank = readBoundedAttribute (*element, "totalBank", 16);
    autoPresetChange = readBoolAttribute (*element, "autoPresetChange", true);
    expressionCCNumber1 = readBoundedAttribute (*element, "expressionCCNumber1", 128);
    expressionCCNumber2 = readBoundedAttribute (*element, "expressionCCNumber2", 128);
    for (int k = 0; k < numSwitches; ++k)
    {
        // With a missing or unknown name, switches 1 to 8 take groups 0 to 7, switch 9 tap tempo
        // (30) and switch 10 the tuner (31).
        const int fallback = k < 8 ? k : (k == 8 ? 30 : 31);
        const auto groupName = "switch" + juce::String (k + 1);
        switchGroups[(size_t) k] = element->hasAttribute (groupName)
                                       ? getSwitchGroupTypeByName (element->getStringAttribute (groupName), fallback)
                                       : fallback;
        switchCCNumbers[(size_t) k] = readBoundedAttribute (*element, "switchCCNumber" + juce::String (k + 1), 128);
    }
    // Set last, so a thread that sees the mapping go from off to on also sees the values stored
    // above.
    inUse = true;
    return true;
}
