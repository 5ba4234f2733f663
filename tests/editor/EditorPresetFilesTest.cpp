/*
 * Saves, overwrites, clears and restores presets through an open editor window, then checks that
 * the file, the session's path, the menu's label and the history agree. Most steps send the
 * window's handler the text a dialog would send, or choose an entry of the file menu, so no dialog
 * has to be operated. Refused and failed saves are checked for the opposite: path, history and
 * files stay as they were. Buttons clicked by code answer through the message queue, so the queue
 * has to be pumped before the result is read.
 */
#include "plugin/documents/SafeXml.h"
#include "plugin/floor/FloorTreeOrder.h"
#include "support/plugin/FloorTestSupport.h"
#include "support/ui/EditorWindowFixture.h"

using namespace widgettest;

namespace
{
juce::String savedAs (const juce::File& file)
{
    return "TolvexFileBrowser okButtonClicked saveFile path:" + file.getFullPathName();
}

// Gives null both when the side is absent and when it holds nothing. The result points into the
// entry, so the entry has to be kept for as long as the result is used.
const juce::XmlElement* presetOf (const juce::XmlElement& entry, const char* side)
{
    const auto* s = SafeXml::firstChild (entry, side);
    return s != nullptr ? s->getFirstChildElement() : nullptr;
}

// The whole preset as one text, so that two states can be compared in a single step, with any
// differing module, parameter or name showing up.
juce::String documentText (QuorvelOneV2PluginAudioProcessor& p)
{
    return p.getPresetSession().writePreset (true)->toString();
}
} // namespace

TEST_F (EditorWindowTest, SaveAsSetsThePathAndTheLabelAndRecordsTheOldPath)
{
    auto& w = open();
    processor().getPresetSession().setCurrentPresetPath ("Old.tqorbp");
    // The test does not create the folder "Rock"; saving has to do that.
    const auto target = mainFolder().getChildFile ("Rock").getChildFile ("Lead.tqorbp");

    w.actionListenerCallback (savedAs (target));

    ASSERT_TRUE (target.existsAsFile());
    const auto written = SafeXml::readFile (target, SafeXml::documentLimits).root;
    ASSERT_NE (written, nullptr);
    EXPECT_EQ (written->getTagName(), "tolvexPatch");
    // The path is kept out of the file, which may be moved or renamed later. The history entries
    // below do carry it, because undo has to bring it back.
    EXPECT_FALSE (written->hasAttribute ("presetPath"));
    // The session keeps the path relative to the main folder, with its extension, while the label
    // shows only the bare name.
    EXPECT_EQ (processor().getPresetSession().getCurrentPresetPath(), "Rock/Lead.tqorbp");
    EXPECT_EQ (w.getGlobalComponent().presetMenu->getText(), "Lead");

    const auto entry = lastEntry();
    ASSERT_NE (entry, nullptr);
    EXPECT_EQ (entry->getTagName(), "MainPresetChanged");
    ASSERT_NE (presetOf (*entry, "OldMainPreset"), nullptr);
    ASSERT_NE (presetOf (*entry, "NewMainPreset"), nullptr);
    EXPECT_EQ (presetOf (*entry, "OldMainPreset")->getStringAttribute ("presetPath"), "Old.tqorbp");
    EXPECT_EQ (presetOf (*entry, "NewMainPreset")->getStringAttribute ("presetPath"), "Rock/Lead.tqorbp");
    EXPECT_TRUE (w.getGlobalComponent().undoButton->isEnabled());
}

TEST_F (EditorWindowTest, SaveStoresTheSceneOnlyWhereTheLivePanelShowsIt)
{
    auto& w = open();
    auto& floor = processor().getMainFloor();
    auto* drive = floor.insertModule (0, 0, FloorKinds::drive, nullptr);
    ASSERT_NE (drive, nullptr);

    struct Case
    {
        int switchType, scene;
        bool stored;
    };
    // Switch types 0, 1 and 2 are sent as 0, 0.5 and 1. Type 1 does not store scene 5. Type 2
    // stores scene 3 but not scene 5, so the scene's number counts as well as the type.
    const Case cases[] = { { 0, 5, true }, { 1, 5, false }, { 2, 5, false }, { 2, 3, true } };
    for (const auto& c : cases)
    {
        processor().getHostParameters().setParameterNotifyingHostFromIndex (7, (float) c.switchType * 0.5f);
        processor().getHostParameters().setParameterNotifyingHostFromIndex (8, (float) c.scene / 7.0f);
        // Applying the scene set the switch from the scene: on now, off in the scene.
        drive->setParameter (0, 1.0f);
        // The scene's slot says off while the module is on. Reading on after the save therefore
        // means that the save copied the module's state into the slot, and reading off means that
        // it left the slot alone.
        drive->liveSwitches().set (c.scene, false);
        w.actionListenerCallback (savedAs (mainFolder().getChildFile ("Scene.tqorbp")));
        EXPECT_EQ (drive->liveSwitches().get (c.scene), c.stored) << c.switchType << " " << c.scene;
    }
}

TEST_F (EditorWindowTest, SavePresetAsksBeforeOverwritingTheCurrentPreset)
{
    auto& w = open();
    processor().getPresetSession().setCurrentPresetPath ("Rock/Lead.tqorbp");
    // Entry 1 is the save command. With a usable current path it asks first, and nothing may be on
    // disk until the question is answered.
    w.getFileMenu().itemChosen (1);
    auto* alert = w.getPresetFiles().getQuestion();
    ASSERT_NE (alert, nullptr);
    EXPECT_EQ (alert->getMessageLabel().getText(), "Are you sure you want to overwrite this preset?\n\n\"Rock/Lead.tqorbp\"");
    EXPECT_EQ (alert->getCancelButton().isVisible(), true);
    EXPECT_FALSE (mainFolder().getChildFile ("Rock/Lead.tqorbp").exists());

    // OK answers through the window's handler.
    const int before = historySize();
    // triggerClick() only posts the click, so the file appears after the messages have been
    // pumped.
    alert->getOkButton().triggerClick();
    pumpMessages();
    EXPECT_TRUE (mainFolder().getChildFile ("Rock/Lead.tqorbp").existsAsFile());
    // Exactly one entry: overwriting may not record the save twice.
    EXPECT_EQ (historySize(), before + 1);
    const auto entry = lastEntry();
    EXPECT_EQ (presetOf (*entry, "NewMainPreset")->getStringAttribute ("presetPath"), "Rock/Lead.tqorbp");
    EXPECT_EQ (processor().getPresetSession().getCurrentPresetPath(), "Rock/Lead.tqorbp");
}

TEST_F (EditorWindowTest, APresetPathLeavingTheMainFolderIsNeverWritten)
{
    auto& w = open();
    const auto outside = mainFolder().getParentDirectory().getChildFile ("Escape.tqorbp");
    // Four ways to miss the folder: climbing out at once, climbing out after entering a subfolder,
    // a full path, and no path at all. "Rock/../../Escape.tqorbp" goes one level down and two up,
    // so it ends beside the main folder.
    const juce::String paths[] = { "../Escape.tqorbp", "Rock/../../Escape.tqorbp", outside.getFullPathName(), "" };
    for (const auto& path : paths)
    {
        processor().getPresetSession().setCurrentPresetPath (path);
        const int before = historySize();
        // Asked to save: the browser opens instead of the question.
        w.getFileMenu().itemChosen (1);
        EXPECT_EQ (w.getPresetFiles().getQuestion(), nullptr) << path;
        ASSERT_NE (w.getPresetFiles().getSaveBrowser(), nullptr);
        EXPECT_TRUE (w.getPresetFiles().getSaveBrowser()->isVisible());
        // Hidden again so that the next round cannot mistake a browser left open for a newly
        // opened one.
        w.getPresetFiles().getSaveBrowser()->hide();
        // A confirmation arriving anyway writes nothing.
        w.actionListenerCallback ("TolvexAlertComponent okButtonClicked overwriteComponent_");
        w.getPresetFiles().getSaveBrowser()->hide();
        EXPECT_FALSE (outside.exists()) << path;
        EXPECT_EQ (historySize(), before) << path;
        // A refused path is left as it was, neither cleared nor corrected.
        EXPECT_EQ (processor().getPresetSession().getCurrentPresetPath(), path);
    }

    // The save browser's answer is held to the folder too.
    w.actionListenerCallback (savedAs (outside));
    EXPECT_FALSE (outside.exists());
    ASSERT_NE (w.getAlerts().getMessageAlert(), nullptr);
    EXPECT_TRUE (w.getAlerts().getMessageAlert()->getMessageLabel().getText().startsWith ("Please save the file at: "));
}

TEST_F (EditorWindowTest, AFailedWriteShowsTheAlertAndChangesNothing)
{
    auto& w = open();
    auto* drive = processor().getMainFloor().insertModule (0, 0, FloorKinds::drive, nullptr);
    drive->setParameter (0, 1.0f);
    // The module is on and its scene slot off, so a save that stored the scene and then failed
    // would be seen in the slot afterwards.
    drive->liveSwitches().set (0, false);
    processor().getPresetSession().setCurrentPresetPath ("Old.tqorbp");
    w.getGlobalComponent().presetMenu->setSelectedFilePath ("Old.tqorbp");
    // A folder stands where the file should go: the rename over it fails.
    const auto blocked = mainFolder().getChildFile ("Lead.tqorbp");
    // The file inside keeps the folder from being empty, so it cannot simply be replaced, and it
    // shows later that the folder's contents were not touched.
    blocked.getChildFile ("keep").create();
    const int before = historySize();

    w.actionListenerCallback (savedAs (blocked));

    ASSERT_NE (w.getAlerts().getMessageAlert(), nullptr);
    EXPECT_EQ (w.getAlerts().getMessageAlert()->getMessageLabel().getText(),
               "The preset could not be saved:\n" + blocked.getFullPathName());
    EXPECT_EQ (processor().getPresetSession().getCurrentPresetPath(), "Old.tqorbp");
    EXPECT_EQ (w.getGlobalComponent().presetMenu->getText(), "Old");
    EXPECT_EQ (historySize(), before);
    EXPECT_FALSE (drive->liveSwitches().get (0));
    EXPECT_TRUE (blocked.getChildFile ("keep").existsAsFile());
    // No temporary file is left behind.
    EXPECT_EQ (mainFolder().getNumberOfChildFiles (juce::File::findFiles), 0);
}

TEST_F (EditorWindowTest, ClearingThePresetCanBeUndoneAndRedone)
{
    auto& w = open();
    auto& floor = processor().getMainFloor();
    floor.insertModule (0, 0, FloorKinds::drive, nullptr);
    floor.insertModule (0, 1, FloorKinds::delay, nullptr);
    processor().getFloorController().loadView();
    // A main parameter, a scene name and a path are changed as well as the modules, so clearing
    // and undo have more than the floor to reset and restore.
    processor().getHostParameters().setParameterNotifyingHostFromIndex (4, 1.0f);
    processor().getTextParameters().setTextParameter (0, "Verse");
    processor().getPresetSession().setCurrentPresetPath ("Rock/Lead.tqorbp");
    const auto before = documentText (processor());

    // Entry 3 clears the preset. The floor is emptied, the names go back to their defaults and the
    // path becomes the initial preset's.
    w.getFileMenu().itemChosen (3);
    EXPECT_EQ (floor.getModuleNum(), 0);
    EXPECT_EQ (processor().getPresetSession().getCurrentPresetPath(), "Init.tqorbp");
    EXPECT_EQ (processor().getTextParameters().getTextParameter (0), "A");
    EXPECT_EQ (lastEntryTag(), "MainPresetCleared");
    // Kept for the redo below, which has to reach this very state again.
    const auto cleared = documentText (processor());
    EXPECT_NE (cleared, before);

    w.getGlobalComponent().undoButton->triggerClick();
    pumpMessages();
    EXPECT_EQ (documentText (processor()), before);
    EXPECT_EQ (processor().getPresetSession().getCurrentPresetPath(), "Rock/Lead.tqorbp");
    // The names come in floor order, so this also checks that undo puts the modules back in their
    // old places.
    EXPECT_EQ (floorNames (floor), "Blues Overdrive,Digital Delay");
    EXPECT_EQ (w.getGlobalComponent().presetMenu->getText(), "Lead");

    w.getGlobalComponent().redoButton->triggerClick();
    pumpMessages();
    EXPECT_EQ (documentText (processor()), cleared);
    EXPECT_EQ (processor().getPresetSession().getCurrentPresetPath(), "Init.tqorbp");
}
