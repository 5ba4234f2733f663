// The preset document: host state, preset files and whole-state undo snapshots.
#include "plugin/documents/PresetSession.h"

#include "plugin/controller/FloorController.h"
#include "plugin/documents/SafeXml.h"
#include "plugin/documents/StateXml.h"
#include "plugin/floor/FloorModel.h"
#include "plugin/floor/ModuleLimit.h"
#include "plugin/floor/RealtimeModuleList.h"
#include "plugin/floor/TextParameterModel.h"
#include "plugin/midi/MidiMapping.h"
#include "plugin/processor/HostParameters.h"

#include <charconv>
#include <optional>

namespace
{
namespace HP = HostParameters;

// The header JUCE's copyXmlToBinary puts before the document's UTF-8 text.
constexpr juce::uint32 xmlChunkMagic = 0x21324356;

// Each stored host parameter is written and read back in its row's form.
juce::XmlElement* addParameterValue (juce::XmlElement& properties, int index, float n)
{
    const auto& row = HP::row (index);
    const auto name = HP::getName (index);
    switch (row.stored)
    {
        case HP::Stored::boolean:
            return StateXml::addValue (properties, name, "boolean", StateXml::formatBool (HP::actedOf (index, n) != 0.0f));
        case HP::Stored::booleanWord:
            return StateXml::addValue (properties, name, "number", StateXml::formatBool (HP::actedOf (index, n) != 0.0f));
        case HP::Stored::position:
            return StateXml::addValue (properties, name, "number",
                                       StateXml::formatInt (StateXml::nearest ((double) row.last * (double) n)));
        case HP::Stored::tempo:
            return StateXml::addValue (properties, name, "number", StateXml::formatNumber (HP::tempoOf ((double) n)));
        case HP::Stored::number:
        case HP::Stored::none: break;
    }
    return StateXml::addValue (properties, name, "number", StateXml::formatNumber (n));
}

// The normalised value a stored text gives, clamped: text that is not a
// number reads as 0; nullopt for a non-finite number (the parameter then
// keeps its value).
std::optional<float> readParameterValue (int index, const juce::String& text)
{
    const auto& row = HP::row (index);
    switch (row.stored)
    {
        case HP::Stored::boolean:
        case HP::Stored::booleanWord: return StateXml::readBool (text) ? 1.0f : 0.0f;
        default: break;
    }
    const auto number = StateXml::readNumber (text);
    if (number.kind == SafeXml::Number::Kind::nonFinite)
        return std::nullopt;
    double n = number.value;
    if (row.stored == HP::Stored::position)
        n /= row.last;
    else if (row.stored == HP::Stored::tempo)
        n = HP::normalisedTempo (n);
    return (float) juce::jlimit (0.0, 1.0, n);
}

// Beside the step it stores, a host state keeps the value the host wrote to a
// parameter on steps (readers of the stored form ignore the attribute).
constexpr const char* hostValueAttribute = "hostValue";

// The host's value kept beside a stored step: clamped, refused when it is
// not a finite number or stands on another step than the one stored.
std::optional<float> readHostValue (const juce::XmlElement& element, const juce::AudioProcessorParameter& parameter,
                                    float stored)
{
    if (! HP::keepsHostValue (parameter) || ! element.hasAttribute (hostValueAttribute))
        return std::nullopt;
    const auto number = StateXml::readNumber (element.getStringAttribute (hostValueAttribute));
    if (number.kind != SafeXml::Number::Kind::finite)
        return std::nullopt;
    const auto host = (float) juce::jlimit (0.0, 1.0, number.value);
    if (HP::stepOf (parameter, host) != HP::stepOf (parameter, stored))
        return std::nullopt;
    return host;
}

void addHostValue (juce::XmlElement& element, int index, const juce::AudioProcessorParameter& parameter)
{
    // Only a value between the steps, and only where the reader takes it:
    // on the step the text stores.
    const float host = parameter.getValue();
    const auto stored = readParameterValue (index, element.getAllSubText());
    if (! HP::keepsHostValue (parameter) || ! stored || host == HP::stepOf (parameter, host)
        || HP::stepOf (parameter, host) != HP::stepOf (parameter, *stored))
        return;
    // The shortest text that reads back as the same float.
    char text[32];
    const auto end = std::to_chars (text, text + sizeof (text), host).ptr;
    element.setAttribute (hostValueAttribute, juce::String (text, (size_t) (end - text)));
}

int parameterIndexForName (const juce::String& name)
{
    for (int i = 0; i < HP::dummyParameter; ++i)
        if (name == HP::getName (i))
            return i;
    return -1;
}

// The names a document carries, in the text parameters' order: the scenes,
// the macro toggles, the macro parameters.
struct NameRun
{
    int first, count;
};
constexpr NameRun liveSwitchNames { 0, 8 }, macroToggleNames { 8, 8 }, macroParameterNames { 16, 12 };
constexpr int numNames = macroParameterNames.first + macroParameterNames.count;

void addTextParameters (juce::XmlElement& element, TextParameterModel& model, NameRun run)
{
    for (int i = run.first; i < run.first + run.count; ++i)
        StateXml::addText (element, model.getTextParameterName (i), model.getTextParameter (i));
}

// "presetVersion" read as a number; absent or not a number reads as 0, and
// "inf", "nan" or a number past the range of a double count as too new.
bool isTooNewPresetVersion (const juce::String& text)
{
    const auto version = SafeXml::readNumber (text);
    if (version.kind == SafeXml::Number::Kind::nonFinite)
        return true;
    return version.value > 1.1 + 1e-9;
}

// The "Properties" elements of a document that carry this product.
std::vector<const juce::XmlElement*> productProperties (const juce::XmlElement& document, juce::StringRef productId)
{
    std::vector<const juce::XmlElement*> found;
    for (auto* child : SafeXml::children (document, "Properties"))
        if (child->getStringAttribute ("deviceProductID") == productId)
            found.push_back (child);
    return found;
}

// The document of a host state chunk; null when it is not one.
std::unique_ptr<juce::XmlElement> parseStateChunk (const void* data, int size)
{
    // The layout copyXmlToBinary writes: magic, text length, UTF-8 text.
    if (data == nullptr || size <= 8)
        return nullptr;
    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != xmlChunkMagic)
        return nullptr;
    const auto length = (std::size_t) juce::ByteOrder::littleEndianInt (bytes + 4);
    return SafeXml::parse (bytes + 8, std::min (length, (std::size_t) size - 8), SafeXml::documentLimits).root;
}
} // namespace

PresetSession::PresetSession (std::unique_ptr<Target> t, juce::File folder)
    : target (std::move (t)), mainPresetFolder (std::move (folder))
{
    presetList.directoryPath = mainPresetFolder.getFullPathName();
    presetList.selectedFilePath = currentPresetPath.replaceCharacter ('\\', '/');
    createMenuTree();
}

int PresetSession::compareVersion (const juce::String& a, const juce::String& b)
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
                value = std::min<juce::int64> (value * 10 + ((juce::int64) *p - 48), (juce::int64) 1 << 40);
                value = std::max<juce::int64> (value, -((juce::int64) 1 << 40));
                ++p;
            }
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

void PresetSession::writeLiveSwitchNameElement (juce::XmlElement& element)
{
    addTextParameters (element, target->names(), liveSwitchNames);
}

std::unique_ptr<juce::XmlElement> PresetSession::writePreset (bool isPresetFile)
{
    auto root = std::make_unique<juce::XmlElement> ("tolvexPatch");
    root->setAttribute ("version", "1.0");
    root->createNewChildElement ("DeviceName")->addTextElement ("Quorvel Orbit");

    auto* properties = root->createNewChildElement ("Properties");
    properties->setAttribute ("deviceProductID", productId);
    properties->setAttribute ("deviceVersion", programVersion);
    properties->setAttribute ("presetVersion", presetFormatVersion);

    if (! isPresetFile)
    {
        auto* locks = properties->createNewChildElement ("StaticParameterProperties");
        StateXml::addValue (*locks, "InputChannel", "boolean", StateXml::formatBool (target->locksInputChannel()));
        StateXml::addValue (*locks, "MidiProperties", "boolean", StateXml::formatBool (target->locksMidiSettings()));
    }

    // The host's own values belong to the host's session, not to presets.
    const auto addParameters = [this, properties, isPresetFile] (int first, int end) {
        for (int i = first; i < end; ++i)
        {
            auto* element = addParameterValue (*properties, i, target->parameterValue (i));
            if (! isPresetFile)
                addHostValue (*element, i, target->hostParameter (i));
        }
    };
    addParameters (0, HP::liveSwitchController + 1);
    addTextParameters (*properties, target->names(), liveSwitchNames);
    addParameters (HP::firstMacroToggle, HP::firstMacroParameter);
    addTextParameters (*properties, target->names(), macroToggleNames);
    addParameters (HP::firstMacroParameter, HP::dummyParameter);
    addTextParameters (*properties, target->names(), macroParameterNames);

    StateXml::addText (*properties, "MidiSettingFilePath", midiSettingFilePath);
    properties->addChildElement (target->midiMapping().getMidiPropertiesElement().release());
    properties->addChildElement (target->mainFloor().getFilterState (0).release());
    return root;
}

PresetSession::DocumentCheck PresetSession::checkDocument (
    const juce::XmlElement* document, juce::String* deviceVersionOut, juce::String* presetVersionOut) const
{
    if (! SafeXml::hasTag (document, "tolvexPatch"))
        return DocumentCheck::foreign;

    const auto properties = productProperties (*document, productId);
    if (properties.empty())
        return DocumentCheck::foreign;
    for (auto* child : properties)
    {
        if (isTooNewPresetVersion (child->getStringAttribute ("presetVersion")))
        {
            if (deviceVersionOut != nullptr)
                *deviceVersionOut = child->getStringAttribute ("deviceVersion");
            if (presetVersionOut != nullptr)
                *presetVersionOut = child->getStringAttribute ("presetVersion");
            return DocumentCheck::tooNew;
        }
    }

    // Every "FLOOR" of every applied "Properties" appends to the main floor.
    std::vector<const juce::XmlElement*> floors;
    for (auto* child : properties)
        for (auto* floor : SafeXml::children (*child, "FLOOR"))
            floors.push_back (floor);
    if (! ModuleLimit::floorsFit (floors))
        return DocumentCheck::overLimit;
    return DocumentCheck::applicable;
}

void PresetSession::noteTooNewDocument (const juce::String& device, const juce::String& preset)
{
    const juce::SpinLock::ScopedLockType lock (versionLock);
    deviceVersion = device;
    presetVersion = preset;
}

juce::String PresetSession::getRequiredVersion() const
{
    const juce::SpinLock::ScopedLockType lock (versionLock);
    return deviceVersion;
}

bool PresetSession::readPreset (const juce::XmlElement* document, bool isPresetLoad)
{
    // A refused document leaves everything as it was: checked before anything changes.
    juce::String newerDevice, newerPreset;
    const auto check = checkDocument (document, &newerDevice, &newerPreset);
    if (check == DocumentCheck::tooNew)
    {
        noteTooNewDocument (newerDevice, newerPreset);
        presetTooNew = true;
    }
    if (check != DocumentCheck::applicable)
        return false;

    // One edit: the floor that plays goes on until the document is applied
    // whole, then dips into the new one (FloorModel::processBlock).
    const auto lock = RealtimeModuleList::lockWriters();
    target->allowImmediateSceneChange();

    for (auto* child : productProperties (*document, productId))
        readPresetElement (child->getFirstChildElement(), isPresetLoad);
    return true;
}

void PresetSession::readPresetElement (const juce::XmlElement* first, bool isPresetLoad)
{
    const auto heldBack = [this, isPresetLoad] (bool lock) { return isPresetLoad && lock && ! applyingHistory; };
    auto& names = target->names();

    for (auto* element = first; element != nullptr; element = element->getNextElement())
    {
        const auto property = StateXml::attributeAt (*element, 0);
        if (SafeXml::hasTag (element, "StaticParameterProperties"))
        {
            if (! isPresetLoad)
                setStaticParameterState (element);
        }
        else if (SafeXml::hasTag (element, "Text"))
        {
            for (int i = 0; i < numNames; ++i)
                if (property == names.getTextParameterName (i))
                    names.setTextParameter (i, element->getAllSubText());
            if (property == "MidiSettingFilePath" && ! heldBack (target->locksMidiSettings()))
                applyMidiSettingFile (element->getAllSubText());
        }
        else if (SafeXml::hasTag (element, "Value"))
        {
            const int index = parameterIndexForName (property);
            if (index < 0 || (index == HP::inputChannel && heldBack (target->locksInputChannel())))
                continue;
            auto value = readParameterValue (index, element->getAllSubText());
            if (! value)
                continue;
            auto& parameter = target->hostParameter (index);
            if (HP::keepsHostValue (parameter))
            {
                // The host reads back the value it wrote where the state kept
                // it, else the step; the processor acts on the step.
                const auto host = readHostValue (*element, parameter, *value);
                const float hostReads = host.value_or (HP::stepOf (parameter, *value));
                if (host)
                    value = HP::stepOf (parameter, *host);
                if (parameter.getValue() != hostReads)
                    parameter.setValueNotifyingHost (hostReads);
            }
            target->setParameterNotifyingHost (index, *value);
        }
        else if (SafeXml::hasTag (element, "MidiProperties"))
        {
            if (! heldBack (target->locksMidiSettings()))
                target->midiMapping().setMidiState (element);
        }
        else if (SafeXml::hasTag (element, "FLOOR"))
        {
            target->mainFloor().setFilterState (element, &target->floorController());
        }
    }
}

void PresetSession::applyMidiSettingFile (const juce::String& path)
{
    // The text is kept as the document gives it; only an absolute path of
    // usable text names a file that may be opened.
    midiSettingFilePath = path;
    const bool usable = PresetPaths::isUsableText (path) && path.startsWithChar ('/');
    midiSettingFile = usable ? juce::File (path) : juce::File();

    // Opened only when it is a regular file of sane size; an unreadable file
    // counts as a missing one.
    auto root = usable ? SafeXml::readFile (midiSettingFile, SafeXml::settingLimits).root : nullptr;
    auto& fixedMapping = target->fixedControllerMapping();
    if (root == nullptr)
    {
        fixedMapping.reset();
        return;
    }
    if (SafeXml::firstChild (*root, "CustomMidiProperties") != nullptr)
    {
        target->resetAllMidi();
        fixedMapping.readElement (root.get());
    }
    else if (SafeXml::hasTag (root.get(), "MidiProperties"))
    {
        fixedMapping.reset();
    }
}

void PresetSession::setStaticParameterState (const juce::XmlElement* element)
{
    if (element == nullptr)
        return;
    for (auto* child : SafeXml::children (*element))
    {
        const auto property = StateXml::attributeAt (*child, 0);
        if (property == "InputChannel")
            target->setLockInputChannel (StateXml::readBool (child->getAllSubText()));
        else if (property == "MidiProperties")
            target->setLockMidiSettings (StateXml::readBool (child->getAllSubText()));
    }
}

void PresetSession::belowV110PresetConversion (const juce::XmlElement* document)
{
    if (target->locksMidiSettings())
        return;
    juce::String version = programVersion;
    if (document != nullptr)
        if (auto* properties = SafeXml::firstChild (*document, "Properties"))
            version = properties->getStringAttribute ("deviceVersion");
    if (compareVersion (programVersion, version) != 1)
        return;

    midiSettingFile = juce::File();
    midiSettingFilePath.clear();
    auto& midi = target->midiMapping();
    midi.resetSettings();
    for (int slot = 28; slot < MidiMapping::numSlots; ++slot)
        midi.assignments.set (slot, {});
    target->fixedControllerMapping().reset();
}

void PresetSession::setMidiSettingFilePath (const juce::File& file)
{
    midiSettingFile = file;
    midiSettingFilePath = file == juce::File() ? juce::String() : file.getFullPathName();
}

juce::String PresetSession::sanitisePresetPath (const juce::String& path) const
{
    // The path names a preset inside the user's Main preset folder; anything
    // that leaves it, or is not usable text, is dropped. No path at all stays
    // empty.
    if (path.isEmpty())
        return {};
    return PresetPaths::insideFolder (mainPresetFolder, path).value_or (initPresetName);
}

void PresetSession::writeState (juce::MemoryBlock& destination)
{
    // Hosts ask from any thread: the floor is read whole, between edits.
    const auto lock = RealtimeModuleList::lockWriters();
    auto document = writePreset (false);
    document->setAttribute ("presetPath", currentPresetPath);
    juce::AudioProcessor::copyXmlToBinary (*document, destination);
}

void PresetSession::readState (const void* data, int size)
{
    // Nothing of the chunk is kept once it is applied.
    const auto document = parseStateChunk (data, size);
    if (document == nullptr)
        return;

    // Hosts restore from any thread: the whole restore is one edit, serialised
    // with the message thread's edits and the deletion timers.
    const auto lock = RealtimeModuleList::lockWriters();

    // Refused documents change nothing, the floor included.
    if (checkDocument (document.get()) != DocumentCheck::applicable)
    {
        readPreset (document.get(), false);
        return;
    }

    currentPresetPath = sanitisePresetPath (StateXml::attributeAt (*document, 1));
    presetList.selectedFilePath = currentPresetPath;
    // The folder is scanned again only when it changed since the last scan.
    PresetFolderScanner::refresh (presetList);

    auto& controller = target->floorController();
    controller.clearView();
    controller.clearModel();
    readPreset (document.get(), false);
    belowV110PresetConversion (document.get());
    controller.arrangeModelInputsOutputs();
    controller.loadView();
    // An open window shows the restored preset's name and bar at its next poll.
    target->documentApplied();
}

bool PresetSession::createMenuTree()
{
    presetList.directoryPath = mainPresetFolder.getFullPathName();
    return PresetFolderScanner::createMenuTree (presetList);
}

void PresetSession::takeRequestedStep()
{
    if (nextRequested.exchange (false))
        presetChanged (2);
    else if (previousRequested.exchange (false))
        presetChanged (1);
}

void PresetSession::presetChanged (int direction)
{
    const auto lock = RealtimeModuleList::lockWriters();
    const auto previousIndex = presetList.selectedFileIndex;
    const auto previousPath = presetList.selectedFilePath;
    if (direction == 1 || direction == 2)
        setSelectedFileIndex (PresetFolderScanner::stepIndex (presetList, direction));

    // A preset that is missing, unreadable or refused changes nothing: the
    // selection goes back and no undo entry is recorded.
    const auto restoreSelection = [&] {
        presetList.selectedFileIndex = previousIndex;
        presetList.selectedFilePath = previousPath;
    };
    // Only a path that stays inside the folder is opened, and only when it
    // is a regular file within the size limit.
    const auto relative = sanitisePresetPath (presetList.selectedFilePath);
    if (relative.isEmpty() || relative != presetList.selectedFilePath)
    {
        restoreSelection();
        return;
    }
    auto document = SafeXml::readFile (mainPresetFolder.getChildFile (relative), SafeXml::documentLimits).root;
    if (document == nullptr)
    {
        restoreSelection();
        return;
    }
    if (checkDocument (document.get()) != DocumentCheck::applicable)
    {
        readPreset (document.get(), true); // raises the too-new notice where it applies
        restoreSelection();
        return;
    }

    auto entry = std::make_unique<juce::XmlElement> ("MainPresetChanged");
    auto oldState = writePreset (true);
    oldState->setAttribute ("presetPath", currentPresetPath);
    entry->createNewChildElement ("OldMainPreset")->addChildElement (oldState.release());

    currentPresetPath = presetList.selectedFilePath;
    auto& controller = target->floorController();
    controller.clearModules();
    readPreset (document.get(), true);
    belowV110PresetConversion (document.get());
    controller.loadView();
    controller.arrangeModelInputsOutputs();
    controller.setInsertViewToBack();
    target->documentApplied();

    auto newState = writePreset (true);
    newState->setAttribute ("presetPath", currentPresetPath);
    entry->createNewChildElement ("NewMainPreset")->addChildElement (newState.release());
    target->addHistory (std::move (entry));
}
