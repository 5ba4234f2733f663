// Saving and clearing the main preset, and the MIDI setting files: save,
// load and clear, each recorded as one history entry.

#include "PluginEditor.h"

#include "editor/EditorLayout.h"
#include "plugin/controller/ActionMessageParts.h"
#include "plugin/documents/PresetBrowsing.h"
#include "plugin/documents/SafeXml.h"
#include "plugin/documents/StateXml.h"
#include "plugin/documents/AppFolders.h"
#include "plugin/floor/FloorTreeOrder.h"
#include "plugin/processor/PluginProcessor.h"

#include <optional>
#include <utility>
#include <vector>

using EditorLayout::roundHalfEven;
using Editor = QuorvelOneV2PluginAudioProcessorEditor;

namespace
{
// openSavePresetBrowser spells this extension out again in its wildcard, and
// openMidiSettingBrowser does so with the one below, so each pair has to change together.
constexpr const char* presetExtension = ".tqorbp";
constexpr const char* midiSettingExtension = ".qvormidisetting";
constexpr const char* midiTooNewText =
    "The MIDI file cannot be read by this version of Quorvel Orbit.\nPlease update Quorvel Orbit.";

// One side of a main preset entry: the preset document with its path.
std::unique_ptr<juce::XmlElement> presetSide (const char* tag, std::unique_ptr<juce::XmlElement> document,
                                              const juce::String& presetPath)
{
    auto side = std::make_unique<juce::XmlElement> (tag);
    // The document must not be null. The attribute goes onto the document itself, so a caller that
    // also writes it to disk does that first.
    document->setAttribute ("presetPath", presetPath);
    side->addChildElement (document.release());
    return side;
}

// One side of a MIDI setting entry: the file's path and the assignments.
std::unique_ptr<juce::XmlElement> midiSettingSide (const char* tag, QuorvelOneV2PluginAudioProcessor& processor)
{
    auto side = std::make_unique<juce::XmlElement> (tag);
    // Both parts are read at the moment of the call, so callers build the old side before any
    // change and the new side after the last.
    StateXml::addText (*side, "MidiSettingFilePath", processor.getPresetSession().getMidiSettingFilePathText());
    side->addChildElement (processor.getMidiControl().getMapping().getMidiPropertiesElement().release());
    return side;
}

// The path below folder of a full path the browser gave, checked to stay in
// it; nullopt for anything else.
std::optional<juce::String> pathBelow (const juce::File& folder, const juce::String& fullPath)
{
    // The separator belongs to the prefix so that a neighbouring folder with a longer name does
    // not match: below /Music/Main, the path /Music/Main2/a.tqorbp is refused, while
    // /Music/Main/Lead/a.tqorbp leaves Lead/a.tqorbp.
    const auto root = folder.getFullPathName() + juce::File::getSeparatorString();
    if (! fullPath.startsWith (root))
        return std::nullopt;
    return PresetPaths::insideFolder (folder, fullPath.substring (root.length()));
}

// The file a MIDI setting browser's answer names: an absolute path of usable
// text after the browser's fixed words.
std::optional<juce::File> chosenFile (const juce::String& message, const char* answer)
{
    // The answer includes the action's name, so a save answer gives nullopt in the load handler
    // and the other way round.
    if (! message.startsWith (answer))
        return std::nullopt;
    MessageFieldReader fields (message);
    const auto path = fields.rest (" path:");
    if (! juce::File::isAbsolutePath (path) || ! PresetPaths::isUsableText (path))
        return std::nullopt;
    return juce::File (path);
}

// Writes through a temporary file renamed over the target, so a failed write
// never leaves a half-written file; false when nothing could be written.
bool writeDocument (const juce::XmlElement& document, const juce::File& file)
{
    return file.getParentDirectory().createDirectory().wasOk() && document.writeTo (file);
}
} // namespace

//==============================================================================
// The main preset.

void Editor::savePreset()
{
    // Nothing is written here: the alert only asks, and overwritePreset looks up and checks the
    // path again before it saves.
    const auto current = processor.getPresetSession().getCurrentPresetPath();
    // A path from a host state or a history entry that leaves the folder is
    // never written to: the user chooses a name instead.
    const auto relative = PresetPaths::insideFolder (processor.getPresetSession().getMainPresetFolder(), current);
    if (! relative.has_value())
    {
        openSavePresetBrowser();
        return;
    }

    alertComponent = std::make_unique<TolvexAlertComponent> ("Tolvex Alert Window", 1, 1, 3, false, false,
                                                             juce::String(), false);
    alertComponent->needChangeParentModal (false);
    alertComponent->addActionListener (this);
    DialogSupport::placeOver (*alertComponent, this, TolvexAlertComponent::width, TolvexAlertComponent::height);
    alertComponent->setTitle ("Are you sure you want to overwrite this preset?\n\n\"" + *relative + "\"");
    alertComponent->show (2, 2, "overwriteComponent_");
    alertComponent->toFront (false);
}

// The browser is built once and kept, while its root folder and its place over the editor are set
// again on each call.
void Editor::openSavePresetBrowser()
{
    const auto folder = processor.getPresetSession().getMainPresetFolder();
    if (saveFileBrowser == nullptr)
    {
        saveFileBrowser = std::make_unique<TolvexFileBrowser> ("Tolvex Save File Browser", "Save Preset", folder,
                                                               "*.tqorbp", 5, 1, 5, 3, 8, false, false,
                                                               juce::String(), false);
        saveFileBrowser->needChangeParentModal (false);
        saveFileBrowser->addActionListener (this);
        saveFileBrowser->setMandatoryDirectory (folder.getFullPathName());
        saveFileBrowser->setFileExtension (presetExtension);
    }
    folder.createDirectory();
    saveFileBrowser->setRootDirectory (folder);
    DialogSupport::placeOver (*saveFileBrowser, this, TolvexFileBrowser::width, TolvexFileBrowser::height);
    saveFileBrowser->show ({});
    saveFileBrowser->toFront (false);
}

// Turns the browser's full path into one relative to the preset folder. A path outside it is
// reported and nothing is saved. saveMainPreset reports a failed write itself, so its result is
// not used here.
void Editor::savePresetAs (const juce::String& message)
{
    MessageFieldReader fields (message);
    const auto path = fields.rest (" path:");
    const auto folder = processor.getPresetSession().getMainPresetFolder();
    const auto relative = pathBelow (folder, path);
    if (! relative.has_value())
    {
        report (FileBrowserRules::outsideNote (folder.getFullPathName()));
        return;
    }
    saveMainPreset (folder.getChildFile (*relative), *relative);
}

// The message is not used: the target is the session's current path, checked again here. If that
// is not inside the folder, the save browser opens instead, as in savePreset.
void Editor::overwritePreset (const juce::String&)
{
    const auto current = processor.getPresetSession().getCurrentPresetPath();
    const auto folder = processor.getPresetSession().getMainPresetFolder();
    const auto relative = PresetPaths::insideFolder (folder, current);
    if (! relative.has_value())
    {
        openSavePresetBrowser();
        return;
    }
    saveMainPreset (folder.getChildFile (*relative), current);
}

// The session path, the menu and the history change only once the file is written, so a failed
// save leaves all three as they were and returns false.
bool Editor::saveMainPreset (const juce::File& file, const juce::String& presetPath)
{
    auto entry = std::make_unique<juce::XmlElement> ("MainPresetChanged");
    auto& session = processor.getPresetSession();
    // Taken before the scene is stored, so the old side holds the scene values from before the
    // save.
    entry->addChildElement (presetSide ("OldMainPreset", session.writePreset (true), session.getCurrentPresetPath()).release());

    // Standing on a scene, the save stores the floor's state into it first.
    const int scene = juce::jlimit (0, 7, roundHalfEven (7.0 * double (processor.getParameterFromIndex (8))));
    // A switch value of 0.5 gives type 1 and 1.0 gives type 2. In the line above, a scene value of
    // 0.6 gives 4.2 and so scene 4, counted from 0.
    const int switchType = roundHalfEven (2.0 * double (processor.getParameterFromIndex (7)));
    // Type 0 stores into any of the eight scenes, type 2 only into scenes 0 to 3, and type 1 into
    // none. With type 2 on scene 4 the preset is written without a store.
    const bool storeScene = switchType == 0 || (switchType == 2 && scene <= 3);
    std::vector<std::pair<ModuleModel*, bool>> sceneBefore;
    if (storeScene)
    {
        // Each module's value for this scene is kept, because the store below replaces it and a
        // failed write has to put it back.
        forEachModuleInFloorOrder (processor.getMainFloor(), [&] (int, int, ModuleModel& module) {
            sceneBefore.emplace_back (&module, module.liveSwitches().get (scene));
        });
        floorController->liveSwitches().saveCurrentLiveSwitchSetting (scene);
    }

    auto document = session.writePreset (true);
    if (! writeDocument (*document, file))
    {
        // Without a store the list is empty and nothing is put back. The entry begun above is
        // dropped on return, so a failed save adds no history step.
        for (auto& [module, value] : sceneBefore)
            module->liveSwitches().set (scene, value);
        report ("The preset could not be saved:\n" + file.getFullPathName());
        return false;
    }

    session.setCurrentPresetPath (presetPath);
    globalComponent->presetMenu->setSelectedFilePath (presetPath);
    // The document that went to disk becomes the new side. It is handed over after the write, so
    // the attribute presetSide sets on it does not reach the file.
    entry->addChildElement (presetSide ("NewMainPreset", std::move (document), presetPath).release());
    recordHistory (std::move (entry), true);
    return true;
}

// The old side is written first because the calls after it wipe what it records. The new side is
// written after the modules are cleared and the processor is reset, so it describes the cleared
// preset, and its path is the initial preset name.
void Editor::clearCurrentPreset()
{
    auto entry = std::make_unique<juce::XmlElement> ("MainPresetCleared");
    auto& session = processor.getPresetSession();
    entry->addChildElement (presetSide ("OldMainPreset", session.writePreset (true), session.getCurrentPresetPath()).release());
    floorController->clearModules();
    processor.resetMainPreset();
    loadMainParametersState();
    entry->addChildElement (presetSide ("NewMainPreset", session.writePreset (true), PresetSession::initPresetName).release());
    recordHistory (std::move (entry), true);
}

//==============================================================================
// MIDI setting files.

void Editor::showMidiSettings()
{
    auto& panel = *liveSwitchComponent;
    panel.getLockMidiSettingButton()->setToggleState (processor.getLockMidiSettings(), juce::dontSendNotification);
    panel.getMidiSettingPathLabel()->setText (processor.getPresetSession().getMidiSettingFilePath().getFileNameWithoutExtension(),
                                              juce::dontSendNotification);
    panel.getMidiEditor()->showMidiState (processor.getMidiControl());
    // While the fixed mapping is in use, saving is switched off: saveMidiSettingFile writes the
    // ordinary mapping and not the fixed one.
    const bool fixed = processor.getMidiControl().getFixedMapping().inUse.load();
    panel.getMidiFileSaveButton()->setEnabled (! fixed);
    panel.getMidiEditor()->disableComponentExceptName (fixed);
    changeLiveSwitchComponentHeight();
}

void Editor::openMidiSettingBrowser (bool save)
{
    const auto tolvex = AppFolders::userMusicFolder().getChildFile ("Tolvex");
    if (save)
        midiSettingBrowser = std::make_unique<TolvexFileBrowser> ("Tolvex Save File Browser", "Save MIDI Setting File",
                                                                  tolvex, "*.qvormidisetting", 5, 1, 5, 3, 8, false,
                                                                  false, juce::String(), false);
    else
        midiSettingBrowser = std::make_unique<TolvexFileBrowser> ("Tolvex Load File Browser", "Load MIDI Setting File",
                                                                  tolvex, "*.qvormidisetting", 1, 2, 6, 3, 8, false,
                                                                  false, juce::String(), false);
    midiSettingBrowser->needChangeParentModal (false);
    midiSettingBrowser->addActionListener (this);
    if (save)
        midiSettingBrowser->setFileExtension (midiSettingExtension);

    const auto current = processor.getPresetSession().getMidiSettingFilePath();
    // Starts beside the current setting file while that file exists, otherwise in Tolvex. After
    // clearMidiSetting the path is an empty File, which does not exist, so that case also starts
    // in Tolvex.
    const auto start = current.existsAsFile() ? current.getParentDirectory() : tolvex;
    DialogSupport::placeOver (*midiSettingBrowser, this, TolvexFileBrowser::width, TolvexFileBrowser::height);
    midiSettingBrowser->setRootDirectory (start);
    // The same words stand in the answers that saveMidiSettingFile and loadMidiSettingFile match,
    // so they have to be changed together.
    midiSettingBrowser->show (save ? "saveMidiSettingFile" : "loadMidiSettingFile");
    midiSettingBrowser->toFront (! save);
}

// Saving leaves the assignments alone and changes the session's file path, so that is what the
// entry's two sides record. After a failed write the path and the label still name the former file
// and no entry is recorded.
void Editor::saveMidiSettingFile (const juce::String& message)
{
    const auto chosen = chosenFile (message, "TolvexFileBrowser okButtonClicked saveMidiSettingFile saveFile ");
    if (! chosen.has_value())
        return;
    const auto& file = *chosen;

    auto entry = std::make_unique<juce::XmlElement> ("MidiSettingChanged");
    entry->addChildElement (midiSettingSide ("OldProperties", processor).release());
    if (! writeDocument (*processor.getMidiControl().getMapping().getMidiPropertiesElement(), file))
    {
        report ("The MIDI setting file could not be saved:\n" + file.getFullPathName());
        return;
    }
    processor.getPresetSession().setMidiSettingFilePath (file);
    liveSwitchComponent->getMidiSettingPathLabel()->setText (file.getFileNameWithoutExtension(),
                                                             juce::dontSendNotification);
    entry->addChildElement (midiSettingSide ("NewProperties", processor).release());
    recordHistory (std::move (entry), true);
}

// The file is judged before anything changes: one that is unreadable, of an unknown kind or too
// new is reported, and the path, the assignments and the lock stay as they were. Both accepted
// kinds then share the steps at the end.
void Editor::loadMidiSettingFile (const juce::String& message)
{
    const auto chosen = chosenFile (message, "TolvexFileBrowser okButtonClicked loadMidiSettingFile openFile ");
    if (! chosen.has_value())
        return;
    const auto& file = *chosen;
    const auto unreadable = "The MIDI setting file cannot be read:\n" + file.getFullPathName();

    const auto root = SafeXml::readFile (file, SafeXml::settingLimits).root;
    if (root == nullptr)
    {
        report (unreadable);
        return;
    }

    auto entry = std::make_unique<juce::XmlElement> ("MidiSettingChanged");
    // This test comes first, so a root with this child is read as a fixed mapping whatever its own
    // tag is, and its version is not looked at.
    if (SafeXml::firstChild (*root, "CustomMidiProperties") != nullptr)
    {
        entry->addChildElement (midiSettingSide ("OldProperties", processor).release());
        processor.getPresetSession().setMidiSettingFilePath (file);
        auto& midiControl = processor.getMidiControl();
        midiControl.resetAllMidi();
        midiControl.getFixedMapping().readElement (root.get());
    }
    else if (SafeXml::hasTag (root.get(), "MidiProperties"))
    {
        // A file without a Version counts as 1.0. That is still read, while 1.1 is refused as too
        // new.
        const auto version = root->hasAttribute ("Version") ? StateXml::readNumber (root->getStringAttribute ("Version"))
                                                            : SafeXml::Number { SafeXml::Number::Kind::finite, 1.0 };
        // Tested before the comparison, because a NaN is not greater than 1.0 and would pass it.
        if (version.kind == SafeXml::Number::Kind::nonFinite)
        {
            report (unreadable);
            return;
        }
        if (version.value > 1.0)
        {
            report (midiTooNewText);
            return;
        }
        entry->addChildElement (midiSettingSide ("OldProperties", processor).release());
        processor.getPresetSession().setMidiSettingFilePath (file);
        auto& midiControl = processor.getMidiControl();
        midiControl.resetAllMidi();
        midiControl.getMapping().setMidiState (root.get());
        midiControl.getFixedMapping().reset();
    }
    else
    {
        report (unreadable);
        return;
    }

    processor.setLockMidiSettings (true);
    loadMainParametersState();
    entry->addChildElement (midiSettingSide ("NewProperties", processor).release());
    recordHistory (std::move (entry), true);
}

// The message is not used. The old side is taken before the path and the assignments are reset,
// and showMidiSettings runs after that, since it reads the lock, the path and the mapping from the
// processor; the empty File leaves the path label blank.
void Editor::clearMidiSetting (const juce::String&)
{
    auto entry = std::make_unique<juce::XmlElement> ("MidiSettingChanged");
    entry->addChildElement (midiSettingSide ("OldProperties", processor).release());

    processor.setLockMidiSettings (false);
    processor.getPresetSession().setMidiSettingFilePath (juce::File());
    processor.getMidiControl().resetToDefaults();

    loadLiveSwitchNames();
    loadMacroParameterNames();
    loadOtherMidiAddress();
    showMidiSettings();

    entry->addChildElement (midiSettingSide ("NewProperties", processor).release());
    recordHistory (std::move (entry), true);
}
