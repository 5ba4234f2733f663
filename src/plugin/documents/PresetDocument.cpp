// The preset document: host state, preset files and whole-state undo snapshots.
#include "plugin/processor/PluginProcessor.h"

#include "plugin/documents/StateXml.h"

namespace
{
namespace HP = HostParameters;

constexpr juce::int64 maxMidiSettingFileBytes = 1 << 20;

// How each stored host parameter is written and read back.
enum class Stored
{
    boolean,      // "true"/"false"
    booleanWord,  // the same words under type "number" (macro toggles)
    switchOf,     // an integer position of `steps`
    number,       // five decimals
    tempo         // beats per minute, five decimals
};

struct StoredParameter
{
    Stored kind;
    // The highest position, not the number of positions: 3 stands for 0 to 3. It is 0 for the
    // kinds that do not use it.
    int steps;
};

// Writing and reading both take the form from here, so a parameter's text is scaled the same way
// in each direction. Changing a row changes how values in existing documents are read.
StoredParameter storedForm (int index)
{
    switch (index)
    {
        case HP::onBypass:
        case HP::limiterOn:
        case HP::bpmSyncOn: return { Stored::boolean, 0 };
        case HP::inputChannel: return { Stored::switchOf, 3 };
        case HP::macroSwitchType: return { Stored::switchOf, 2 };
        case HP::liveSwitchController: return { Stored::switchOf, 7 };
        case HP::bpm: return { Stored::tempo, 0 };
        default:
            if (index >= HP::firstMacroToggle && index < HP::firstMacroParameter)
                return { Stored::booleanWord, 0 };
            return { Stored::number, 0 };
    }
}

// Takes the normalised value and stores it in the parameter's own unit: 0.5 on a switch of 2 steps
// is written as position 1, and a tempo of 0.25 as 20 + 460 * 0.25 = 135.
void addParameterValue (juce::XmlElement& properties, int index, float n)
{
    const auto form = storedForm (index);
    const auto name = HP::getName (index);
    switch (form.kind)
    {
        case Stored::boolean: StateXml::addValue (properties, name, "boolean", StateXml::formatBool (n > 0.5f)); break;
        case Stored::booleanWord: StateXml::addValue (properties, name, "number", StateXml::formatBool (n > 0.5f)); break;
        case Stored::switchOf:
            StateXml::addValue (properties, name, "number", StateXml::formatInt (StateXml::nearest ((double) form.steps * (double) n)));
            break;
        case Stored::tempo: StateXml::addValue (properties, name, "number", StateXml::formatNumber (20.0 + 460.0 * (double) n)); break;
        case Stored::number: StateXml::addValue (properties, name, "number", StateXml::formatNumber (n)); break;
    }
}

// The normalised value a stored text gives, clamped; nullopt for a text that
// is not a finite number (the parameter then keeps its value).
std::optional<float> readParameterValue (int index, const juce::String& text)
{
    const auto form = storedForm (index);
    switch (form.kind)
    {
        case Stored::boolean:
        // Boolean kinds return here, so their text always yields a value and cannot leave the
        // parameter unchanged.
        case Stored::booleanWord: return StateXml::readBool (text) ? 1.0f : 0.0f;
        default: break;
    }
    const auto number = StateXml::readNumber (text);
    if (! number)
        return std::nullopt;
    // Undoes the scaling of addParameterValue: a tempo of 135 gives 115 / 460 = 0.25. A tempo of
    // 500 gives about 1.04, which the clamp below turns into 1.
    double n = *number;
    if (form.kind == Stored::switchOf)
        n /= form.steps;
    else if (form.kind == Stored::tempo)
        n = (n - 20.0) / 460.0;
    return (float) juce::jlimit (0.0, 1.0, n);
}

// Returns -1 for a name that is not known, which readPresetElement skips. The search ends before
// dummyParameter, so that one is neither found here nor written by writePreset.
int parameterIndexForName (const juce::String& name)
{
    for (int i = 0; i < HP::dummyParameter; ++i)
        if (name == HP::getName (i))
            return i;
    return -1;
}

void addTextParameters (juce::XmlElement& element, TextParameterModel& model, int first, int count)
{
    for (int i = first; i < first + count; ++i)
        StateXml::addText (element, model.getTextParameterName (i), model.getTextParameter (i));
}
} // namespace

// Returns 1 when a is newer, -1 when b is, 0 when equal. Fields compare as numbers, so "1.10" is
// newer than "1.9", and a field that is absent counts as 0, so "1.1" equals "1.1.0".
int QuorvelOneV2PluginAudioProcessor::compareVersion (const juce::String& a, const juce::String& b)
{
    auto pa = a.getCharPointer();
    auto pb = b.getCharPointer();
    while (! pa.isEmpty() || ! pb.isEmpty())
    {
        // Fields are read as numbers; a long field saturates instead of overflowing.
        const auto field = [] (juce::CharPointer_UTF8& p) {
            juce::int64 value = 0;
            while (! p.isEmpty() && *p != '.')
            {
                // With the value held within 2^40 either way, the next multiplication by 10 stays
                // far inside 64 bits. Characters are not checked to be digits; those below '0'
                // count as negative, hence the lower bound too.
                value = std::min<juce::int64> (value * 10 + ((juce::int64) *p - 48), (juce::int64) 1 << 40);
                value = std::max<juce::int64> (value, -((juce::int64) 1 << 40));
                ++p;
            }
            // Steps over the dot so that the next call starts on the next field. At the end of the
            // text the pointer stays put and further calls give 0.
            if (! p.isEmpty())
                ++p;
            return value;
        };
        const auto fa = field (pa);
        const auto fb = field (pb);
        if (fa > fb)
            return 1;
        if (fa < fb)
            return -1;
    }
    return 0;
}

// The text parameters are split into three runs, 0 to 7 here, 8 to 15 for the macro toggles and 16
// to 27 for the macro parameters. The runs must stay adjacent and free of overlap, or a name is
// lost or written twice.
void QuorvelOneV2PluginAudioProcessor::writeLiveSwitchNameElement (juce::XmlElement& element)
{
    addTextParameters (element, *this, 0, 8);
}

void QuorvelOneV2PluginAudioProcessor::writeMacroToggleNameElement (juce::XmlElement& element)
{
    addTextParameters (element, *this, 8, 8);
}

void QuorvelOneV2PluginAudioProcessor::writeMacroParameterNameElement (juce::XmlElement& element)
{
    addTextParameters (element, *this, 16, 12);
}

// Builds the whole document from the current state; the caller owns the result, and each child
// belongs to its parent element. Host states and preset files differ here only in the lock
// settings.
std::unique_ptr<juce::XmlElement> QuorvelOneV2PluginAudioProcessor::writePreset (bool isPresetFile)
{
    auto root = std::make_unique<juce::XmlElement> ("tolvexPatch");
    root->setAttribute ("version", "1.0");
    root->createNewChildElement ("DeviceName")->addTextElement ("Quorvel Orbit");

    auto* properties = root->createNewChildElement ("Properties");
    properties->setAttribute ("deviceProductID", productId);
    properties->setAttribute ("deviceVersion", programVersion);
    properties->setAttribute ("presetVersion", presetFormatVersion);

    // The locks decide what a preset load may change, so a preset file does not carry them;
    // readPresetElement also ignores them on a preset load.
    if (! isPresetFile)
    {
        auto* locks = properties->createNewChildElement ("StaticParameterProperties");
        StateXml::addValue (*locks, "InputChannel", "boolean", StateXml::formatBool (lockInputChannel));
        StateXml::addValue (*locks, "MidiProperties", "boolean", StateXml::formatBool (lockMidiSettings));
    }

    // Values go out in index order with each group's names after it. The reader matches by name,
    // not by position, so it does not depend on this grouping.
    for (int i = 0; i <= HP::liveSwitchController; ++i)
        addParameterValue (*properties, i, parameterValues[(size_t) i].load());
    writeLiveSwitchNameElement (*properties);
    for (int i = HP::firstMacroToggle; i < HP::firstMacroParameter; ++i)
        addParameterValue (*properties, i, parameterValues[(size_t) i].load());
    writeMacroToggleNameElement (*properties);
    for (int i = HP::firstMacroParameter; i < HP::dummyParameter; ++i)
        addParameterValue (*properties, i, parameterValues[(size_t) i].load());
    writeMacroParameterNameElement (*properties);

    // Having no file is written as an empty text rather than left out, so that reading it back
    // clears a path set earlier. It also precedes the MIDI properties, which matters in
    // applyMidiSettingFile.
    StateXml::addText (*properties, "MidiSettingFilePath",
                       midiSettingFile == juce::File() ? juce::String() : midiSettingFile.getFullPathName());
    properties->addChildElement (midi.getMidiPropertiesElement().release());
    properties->addChildElement (getFilterState().release());
    return root;
}

// Changes no state, so callers can ask before they clear anything. The version texts are filled in
// only for a document that is too new, and either pointer may be null.
QuorvelOneV2PluginAudioProcessor::DocumentCheck QuorvelOneV2PluginAudioProcessor::checkDocument (
    const juce::XmlElement* document, juce::String* deviceVersionOut, juce::String* presetVersionOut) const
{
    if (document == nullptr || ! document->hasTagName ("tolvexPatch"))
        return DocumentCheck::foreign;

    bool found = false;
    for (auto* child : document->getChildWithTagNameIterator ("Properties"))
    {
        // Elements of other products are passed over. If several carry this product, one that is
        // too new refuses the whole document.
        if (child->getStringAttribute ("deviceProductID") != productId)
            continue;
        found = true;
        // A version that is absent or not a number counts as 0 and is therefore accepted.
        const auto version = StateXml::readNumber (child->getStringAttribute ("presetVersion")).value_or (0.0);
        // The small margin keeps rounding from refusing 1.1 itself; 1.2 is too new.
        if (version > 1.1 + 1e-9)
        {
            if (deviceVersionOut != nullptr)
                *deviceVersionOut = child->getStringAttribute ("deviceVersion");
            if (presetVersionOut != nullptr)
                *presetVersionOut = child->getStringAttribute ("presetVersion");
            return DocumentCheck::tooNew;
        }
    }
    return found ? DocumentCheck::applicable : DocumentCheck::foreign;
}

bool QuorvelOneV2PluginAudioProcessor::readPreset (const juce::XmlElement* document, bool isPresetLoad)
{
    // A refused document leaves everything as it was: checked before anything changes.
    juce::String newerDevice, newerPreset;
    const auto check = checkDocument (document, &newerDevice, &newerPreset);
    if (check == DocumentCheck::tooNew)
    {
        // The versions are stored before the flag is raised, so they are already there when the
        // flag is seen on this thread.
        deviceVersion = newerDevice;
        presetVersion = newerPreset;
        presetTooNew = true;
    }
    if (check != DocumentCheck::applicable)
        return false;

    // JUCE's wrappers do not call processBlock while processing is suspended, so no audio block
    // runs on a half-applied document. Each path from here on must reach the matching call below,
    // or the plugin stays silent.
    suspendProcessing (true);
    // The hold counter already stands at its full length, and no live switch is marked as current,
    // when the document's values are applied.
    liveSwitchSamplesSinceChange = liveSwitchHoldSamples.load();
    liveSwitchIndex = -1;

    for (auto* child : document->getChildWithTagNameIterator ("Properties"))
        if (child->getStringAttribute ("deviceProductID") == productId)
            readPresetElement (child->getFirstChildElement(), isPresetLoad);

    suspendProcessing (false);
    return true;
}

// Walks the sibling elements in document order and applies each by its tag; unknown tags are
// ignored. For a repeated parameter value the later element wins.
void QuorvelOneV2PluginAudioProcessor::readPresetElement (const juce::XmlElement* first, bool isPresetLoad)
{
    // Locks hold back settings only when a preset is loaded. Restoring a host state, or a step
    // through the undo history, applies everything.
    const auto heldBack = [this, isPresetLoad] (bool lock) { return isPresetLoad && lock && ! applyingHistory; };

    for (auto* element = first; element != nullptr; element = element->getNextElement())
    {
        // The name is taken from the first attribute by position, so elements must be written with
        // their name before any other attribute.
        const auto property = StateXml::attributeAt (*element, 0);
        if (element->hasTagName ("StaticParameterProperties"))
        {
            if (! isPresetLoad)
                setStaticParameterState (element);
        }
        else if (element->hasTagName ("Text"))
        {
            for (int i = 0; i < numTextParameters; ++i)
                if (property == getTextParameterName (i))
                    setTextParameter (i, element->getAllSubText());
            if (property == "MidiSettingFilePath" && ! heldBack (lockMidiSettings))
                applyMidiSettingFile (element->getAllSubText());
        }
        else if (element->hasTagName ("Value"))
        {
            const int index = parameterIndexForName (property);
            // Names not known here are skipped, and the rest of the document still applies.
            if (index < 0 || (index == HP::inputChannel && heldBack (lockInputChannel)))
                continue;
            if (auto value = readParameterValue (index, element->getAllSubText()))
                setParameterNotifyingHostFromIndex (index, *value);
        }
        else if (element->hasTagName ("MidiProperties"))
        {
            if (! heldBack (lockMidiSettings))
                midi.setMidiState (element);
        }
        else if (element->hasTagName ("FLOOR"))
        {
            setFilterState (element);
        }
    }
}

// The file is remembered even if it cannot be read, so the next writePreset stores the same path
// again. The fixed mapping is then reset when there is nothing to read.
void QuorvelOneV2PluginAudioProcessor::applyMidiSettingFile (const juce::String& path)
{
    // Only an absolute path names a file; anything else means "no file".
    midiSettingFile = juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();

    // Opened only when it is a regular file of sane size.
    const bool readable = midiSettingFile != juce::File() && midiSettingFile.existsAsFile()
                          && midiSettingFile.getSize() <= maxMidiSettingFileBytes;
    if (! readable)
    {
        fixedMapping.reset();
        return;
    }

    auto root = juce::parseXML (midiSettingFile);
    if (root == nullptr)
    {
        // An unreadable file counts as a missing one.
        fixedMapping.reset();
        return;
    }
    if (root->getChildByName ("CustomMidiProperties") != nullptr)
    {
        // The reset comes before the file's mapping is read, not after. In documents from
        // writePreset the path also stands before the "MidiProperties" element, so the document's
        // own MIDI settings are applied after this reset and are not lost to it.
        resetAllMidi();
        fixedMapping.readElement (root.get());
    }
    else if (root->hasTagName ("MidiProperties"))
    {
        fixedMapping.reset();
    }
}

void QuorvelOneV2PluginAudioProcessor::setStaticParameterState (const juce::XmlElement* element)
{
    if (element == nullptr)
        return;
    // A lock with no matching child keeps its present value.
    for (auto* child : element->getChildIterator())
    {
        const auto property = StateXml::attributeAt (*child, 0);
        if (property == "InputChannel")
            lockInputChannel = StateXml::readBool (child->getAllSubText());
        else if (property == "MidiProperties")
            lockMidiSettings = StateXml::readBool (child->getAllSubText());
    }
}

// Drops the MIDI settings of a document saved by an older program version than the running one. It
// must run after readPreset, which would otherwise put them back.
void QuorvelOneV2PluginAudioProcessor::belowV110PresetConversion (const juce::XmlElement* document)
{
    if (lockMidiSettings)
        return;
    // Without a document or a "Properties" element the version equals the running one and nothing
    // is dropped. An element that lacks "deviceVersion" gives an empty text, which compares as 0
    // and so counts as older.
    juce::String version = programVersion;
    if (document != nullptr)
        if (auto* properties = document->getChildByName ("Properties"))
            version = properties->getStringAttribute ("deviceVersion");
    if (compareVersion (programVersion, version) != 1)
        return;

    midiSettingFile = juce::File();
    midi.resetSettings();
    // The loop leaves the assignments of slots 0 to 27 alone.
    for (int slot = 28; slot < MidiMapping::numSlots; ++slot)
        midi.assignments.set (slot, {});
    fixedMapping.reset();
}

std::unique_ptr<juce::XmlElement> QuorvelOneV2PluginAudioProcessor::getFilterState()
{
    return mainFloor->getFilterState (0);
}

void QuorvelOneV2PluginAudioProcessor::setFilterState (const juce::XmlElement* floorElement)
{
    mainFloor->setFilterState (floorElement, floorController.get());
}

// Falls back to the initial preset's name instead of reporting an error, so the caller always gets
// a name to select. "Bass\Deep.tqorbp" becomes "Bass/Deep.tqorbp", while "../Deep.tqorbp" gives
// the fallback.
juce::String QuorvelOneV2PluginAudioProcessor::sanitisePresetPath (const juce::String& path) const
{
    // The path names a preset inside the user's Main preset folder; anything
    // that leaves it is dropped.
    const auto relative = path.replaceCharacter ('\\', '/');
    if (relative.isEmpty() || juce::File::isAbsolutePath (relative) || relative.startsWithChar ('~')
        || relative.startsWithChar ('/'))
        return initPresetName;
    for (const auto& part : juce::StringArray::fromTokens (relative, "/", {}))
        if (part == ".." || part == ".")
            return initPresetName;
    // Tests the full path as JUCE joins it, in addition to the parts of the text above.
    if (! mainPresetFolder.getChildFile (relative).isAChildOf (mainPresetFolder))
        return initPresetName;
    return relative;
}

void QuorvelOneV2PluginAudioProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    auto document = writePreset (false);
    // Must be the second attribute, after "version" set by writePreset: setStateInformation finds
    // it by position, not by name. Another attribute added to the root before it would be taken
    // for the path.
    document->setAttribute ("presetPath", currentPresetPath);
    copyXmlToBinary (*document, destination);
}

void QuorvelOneV2PluginAudioProcessor::setStateInformation (const void* data, int size)
{
    // Data that JUCE does not recognise as its XML chunk gives null; the current state then stays
    // as it is.
    lastRestoredState = getXmlFromBinary (data, size);
    if (lastRestoredState == nullptr)
        return;

    // Refused documents change nothing, the floor included.
    if (checkDocument (lastRestoredState.get()) != DocumentCheck::applicable)
    {
        // Called for its side effect alone: it refuses the document again, but notes the versions
        // and raises the flag when the document is too new.
        readPreset (lastRestoredState.get(), false);
        return;
    }

    // The selected path is set before the folder is scanned, because the scan looks that path up
    // to find its index.
    currentPresetPath = sanitisePresetPath (StateXml::attributeAt (*lastRestoredState, 1));
    presetList.selectedFilePath = currentPresetPath;
    createMenuTree();

    // The old floor is cleared before reading, since the modules of a "FLOOR" element are added to
    // the main floor. This is why the document was checked first: after this point the former
    // floor is gone.
    floorController->clearView();
    floorController->clearModel();
    readPreset (lastRestoredState.get(), false);
    // Runs once the document's MIDI settings are in place, and before the view is loaded from the
    // finished model.
    belowV110PresetConversion (lastRestoredState.get());
    floorController->arrangeModelInputsOutputs();
    floorController->loadView();
}
