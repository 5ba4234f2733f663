/*
 * Turns picks in a container's preset menu into messages sent through the panel, or into files
 * below the preset folder. Load and clear send a message at once; the two save commands only open
 * a dialog, whose answer arrives in actionListenerCallback and goes on to saveAs or saveOver. Both
 * of those write through writePreset and report a failure in the error alert. The state that ties
 * it together is the model's text parameter 0, the current preset's relative path: loading sets
 * it, saving over reads it, and saving under a new name sets it after the write.
 */
#include "ui/floor/ContainerPresetFiles.h"

#include "plugin/controller/ActionRoutes.h"
#include "plugin/documents/AppFolders.h"
#include "plugin/documents/PresetBrowsing.h"
#include "plugin/floor/ModuleContainerModel.h"
#include "ui/floor/ModuleContainerViewController.h"
#include "ui/floor/QOV2PresetMenuAndSave.h"
#include "ui/widgets/PathRules.h"
#include "ui/widgets/SystemOpener.h"

juce::File ContainerPresetFiles::presetFolder()
{
    return AppFolders::userMusicFolder().getChildFile ("Tolvex").getChildFile ("Presets").getChildFile ("QuorvelOrbit").getChildFile ("Container");
}

void ContainerPresetFiles::createPresetFolder()
{
    const auto folder = presetFolder();
    // createDirectory also makes the missing parent folders, so a fresh machine needs no earlier
    // step.
    if (! folder.isDirectory())
        folder.createDirectory();
}

ContainerPresetFiles::ContainerPresetFiles (ModuleContainerViewController& owner, ModuleContainerModel* model,
                                            QOV2PresetMenuAndSave& menu, juce::Component* editor)
    : panel (owner), containerModel (model), presetMenu (menu), pluginEditor (editor)
{
    const auto folderPath = presetFolder().getFullPathName();
    saveBrowser = std::make_unique<TolvexFileBrowser> ("Tolvex Save File Browser", "Save", presetFolder(), presetWildcard,
                                                       5, 1, 5, 3, 8, true, true, "Exclude Macro Parameter Settings");
    saveBrowser->setMandatoryDirectory (folderPath);
    saveBrowser->setFileExtension (presetExtension);
    saveBrowser->needChangeParentModal (false);
    // The browser's and the question's answers both arrive in actionListenerCallback, which tells
    // them apart by the component name that leads the message.
    saveBrowser->addActionListener (this);
    overwriteAlert = std::make_unique<TolvexAlertComponent> ("Tolvex Alert Window", 1, 1, 3, true, true,
                                                             "Exclude Macro Parameter Settings");
    overwriteAlert->needChangeParentModal (false);
    overwriteAlert->addActionListener (this);
    errorAlert = std::make_unique<TolvexAlertComponent> ("Tolvex Alert Window", 4, 1, 3, false, false, juce::String());
    errorAlert->needChangeParentModal (false);
}

ContainerPresetFiles::~ContainerPresetFiles()
{
    // The dialogs that hold this object as their listener go first, while the references and
    // pointers used by the callback are still there.
    errorAlert.reset();
    overwriteAlert.reset();
    saveBrowser.reset();
}

//==============================================================================
juce::String ContainerPresetFiles::linePositionText()
{
    // Starts with a blank because it is appended straight to a command word. Floors 3 and 4, panel
    // floor 7 and column 2 give " clear floorIdLine0:3 clear floorIdLine1:4 load floorId:7
    // column:2".
    return " clear floorIdLine0:" + juce::String (panel.getFloor (0)->getFloorId()) + " clear floorIdLine1:"
           + juce::String (panel.getFloor (1)->getFloorId()) + " load floorId:" + juce::String (panel.getFloorId())
           + " column:" + juce::String (panel.getColumn());
}

void ContainerPresetFiles::menuItemPicked()
{
    switch (presetMenu.getSelectedFileIndex())
    {
        case QOV2PresetMenuAndSave::saveContainer: askOverwrite(); break;
        case QOV2PresetMenuAndSave::saveContainerAs: showSaveBrowser(); break;
        case QOV2PresetMenuAndSave::clearCurrentContainer: sendClearMessage(); break;
        case QOV2PresetMenuAndSave::goToContainerFolder: openPresetFolder(); break;
        // An index that matches no command is taken as a preset file.
        default: loadSelection(); break;
    }
}

void ContainerPresetFiles::presetChanged (int direction)
{
    // Any other direction leaves the selection where it is and loads it again.
    if (direction == 1)
        presetMenu.previousResult();
    else if (direction == 2)
        presetMenu.nextResult();
    loadSelection();
}

void ContainerPresetFiles::loadSelection()
{
    if (containerModel == nullptr)
        return;
    const auto newPath = presetMenu.getSelectedFilePath();
    // A path that leads out of the folder or names no file leaves the
    // container's path as it was: a later save would otherwise write a preset
    // the container does not hold.
    const auto inside = PresetPaths::insideFolder (presetFolder(), newPath);
    if (! inside.has_value())
        return;
    const auto full = presetFolder().getChildFile (*inside);
    if (! full.existsAsFile())
        return;
    // Read before the next line replaces it, since the message carries both the old and the new
    // path.
    const auto oldPath = containerModel->getTextParameter (0);
    containerModel->setTextParameter (0, newPath);
    panel.sendActionMessage ("ModuleContainerViewController loadContainerPreset" + linePositionText()
                             + " oldPresetPath:" + oldPath + " newPresetPath:" + newPath + " fullPath:" + full.getFullPathName());
}

void ContainerPresetFiles::sendClearMessage()
{
    const auto oldPath = containerModel->getTextParameter (0);
    containerModel->setTextParameter (0, presetMenu.getSelectedFilePath());
    panel.sendActionMessage ("ModuleContainerViewController clearContainerPreset" + linePositionText()
                             + " oldPresetPath:" + oldPath + " newPresetPath:" + initialPresetPath);
}

void ContainerPresetFiles::askOverwrite()
{
    // Nothing is written here. The write waits for the alert's answer, and saveOver then reads the
    // container's path afresh.
    DialogSupport::placeOver (*overwriteAlert, pluginEditor, TolvexAlertComponent::width, TolvexAlertComponent::height);
    const auto rel = containerModel->getTextParameter (0);
    overwriteAlert->setTitle ("Are you sure you want to overwrite this preset?\n\n\"" + rel + "\"");
    overwriteAlert->show (2, 1, {});
    overwriteAlert->toFront (true);
}

void ContainerPresetFiles::showSaveBrowser()
{
    DialogSupport::placeOver (*saveBrowser, pluginEditor, TolvexFileBrowser::width, TolvexFileBrowser::height);
    saveBrowser->show ({});
    saveBrowser->toFront (true);
}

void ContainerPresetFiles::saveAs (const juce::String& fullPath, bool excludeMacros)
{
    // Only below the preset folder, by components and by real path.
    const auto rel = PathRules::relativePath (fullPath, presetFolder().getFullPathName());
    // An empty rel means the chosen path is not below the folder, and the || then skips the write.
    // On either failure the model and the menu keep their former path, so a later plain save still
    // goes to the former preset.
    if (rel.isEmpty() || ! writePreset (rel, excludeMacros))
    {
        reportWriteFailure (fullPath);
        return;
    }
    containerModel->setTextParameter (0, rel);
    presetMenu.setSelectedFilePath (rel);
}

void ContainerPresetFiles::saveOver (bool excludeMacros)
{
    const auto rel = containerModel->getTextParameter (0);
    if (! writePreset (rel, excludeMacros))
        reportWriteFailure (rel);
}

bool ContainerPresetFiles::writePreset (const juce::String& rel, bool excludeMacros)
{
    // Checked here as well as in saveAs, because saveOver passes the model's path without a check
    // of its own.
    const auto inside = PresetPaths::insideFolder (presetFolder(), rel);
    if (! inside.has_value() || containerModel == nullptr)
        return false;
    const auto target = presetFolder().getChildFile (*inside);
    // The parent may be a subfolder that does not exist yet; createDirectory succeeds when it is
    // already there.
    if (target.isDirectory() || ! target.getParentDirectory().createDirectory())
        return false;

    auto x = containerModel->getFilterState();
    if (x == nullptr)
        return false;
    // The column is left out of the preset: the load message names the column to fill.
    x->removeAttribute ("columnId");
    if (excludeMacros)
    {
        resetModuleLiveSwitchElement (x.get());
        resetMacroParameterIndexElement (x.get());
        if (auto* state = x->getChildByName ("MODULESTATE"))
        {
            for (auto* floor : state->getChildIterator())
            {
                // lineId has to be the first attribute, as both its name and its value are read by
                // position. A floor that begins with another attribute is skipped, and its modules
                // keep their switches and macros.
                if (! floor->hasTagName ("FLOOR") || floor->getNumAttributes() == 0
                    || floor->getAttributeName (0) != "lineId")
                    continue;
                const auto line = floor->getAttributeValue (0);
                if (line != "0" && line != "1")
                    continue;
                for (auto* module : floor->getChildIterator())
                {
                    resetModuleLiveSwitchElement (module);
                    resetMacroParameterIndexElement (module);
                }
            }
        }
    }
    // Written beside the target and renamed over it: a crash mid-write never
    // leaves a truncated preset.
    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
    // The && keeps a failed write from replacing the existing preset. The temporary file, if still
    // there, is deleted when its object goes out of scope.
    return x->writeTo (temporary.getFile()) && temporary.overwriteTargetFileWithTemporary();
}

void ContainerPresetFiles::reportWriteFailure (const juce::String& shownPath)
{
    showError ("The container preset could not be saved.\n\n\"" + shownPath + "\"");
}

void ContainerPresetFiles::openPresetFolder()
{
    const auto folder = presetFolder();
    if (! SystemOpener::open (folder.getFullPathName()))
        showError (SystemOpener::noFileManagerNote (folder));
}

void ContainerPresetFiles::showError (const juce::String& text)
{
    DialogSupport::placeOver (*errorAlert, pluginEditor, TolvexAlertComponent::width, TolvexAlertComponent::height);
    errorAlert->setTitle (text);
    errorAlert->show (1, 4, {});
    errorAlert->toFront (true);
}

void ContainerPresetFiles::resetModuleLiveSwitchElement (juce::XmlElement* element)
{
    if (element == nullptr)
        return;
    // An element without this child is left alone; where the child exists, a missing liveSwitch
    // attribute is added as "false".
    if (auto* live = element->getChildByName ("MODULELIVESWITCH"))
        for (int k = 1; k <= 8; ++k)
            live->setAttribute ("liveSwitch" + juce::String (k), "false");
}

void ContainerPresetFiles::resetMacroParameterIndexElement (juce::XmlElement* element)
{
    if (element == nullptr)
        return;
    auto* old = element->getChildByName ("MODULEMACROPARAMETERINDEX");
    if (old == nullptr)
        return;
    // Rebuilds the list instead of editing it: each child becomes a "Value" that keeps its first
    // attribute's value as "property" and has the text "0". A child with property "x" and text "5"
    // comes out with property "x" and text "0".
    auto cleared = std::make_unique<juce::XmlElement> ("MODULEMACROPARAMETERINDEX");
    for (auto* child : old->getChildIterator())
    {
        auto* value = cleared->createNewChildElement ("Value");
        value->setAttribute ("property", child->getNumAttributes() > 0 ? child->getAttributeValue (0) : juce::String());
        value->addTextElement ("0");
    }
    // Swapped only after the loop, since this deletes the element being iterated. The parent takes
    // ownership of the new one, hence the release.
    element->replaceChildElement (old, cleared.release());
}

//==============================================================================
void ContainerPresetFiles::actionListenerCallback (const juce::String& message)
{
    // A ticked check box puts "conditionStateTrue" before the answer's own
    // words (a plain save leaves two blanks after it): the switches and
    // macros are left out.
    struct Answer
    {
        const char* words;
        bool saveAs, excludeMacros;
    };
    // The first match wins, so the alert's ticked answer must stand before the plain one:
    // "TolvexAlertComponent okButtonClicked conditionStateTrue" also begins with the plain words
    // and would otherwise be saved with its macros.
    static constexpr Answer answers[] = {
        { "TolvexFileBrowser okButtonClicked saveFile", true, false },
        { "TolvexFileBrowser okButtonClicked conditionStateTrue  saveFile", true, true },
        { "TolvexFileBrowser okButtonClicked conditionStateTrue saveFile", true, true },
        { "TolvexAlertComponent okButtonClicked conditionStateTrue", false, true },
        { "TolvexAlertComponent okButtonClicked", false, false },
    };
    for (const auto& answer : answers)
    {
        if (! leadsWith (message, answer.words))
            continue;
        // Takes everything after the first " path:", so blanks inside the path survive: "...
        // saveFile path:/a/my preset" gives "/a/my preset".
        if (answer.saveAs)
            saveAs (message.fromFirstOccurrenceOf (" path:", false, false), answer.excludeMacros);
        else
            saveOver (answer.excludeMacros);
        return;
    }
}
