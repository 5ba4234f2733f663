/*
 * Exercises how a preset session lists, selects and steps through the presets in its main folder,
 * using real files on disk. The fixture writes four presets that differ in output volume, sets the
 * live volume to a fifth value and then scans; the tests move the selection and read back path,
 * volume, undo history and flags. Selecting an index moves the selection alone, while
 * presetChanged and the timer tick load a file. The list is a snapshot of the last scan, so a file
 * deleted afterwards is still stepped onto.
 */
#include "support/plugin/ProcessorTestSupport.h"

#include <functional>
#include <unistd.h>

namespace HP = HostParameters;

namespace
{
// A main preset folder with presets b, a10, a2, Clean/x and a text file.
struct PresetFolderFixture : ProcessorFixture
{
    juce::File main;

    PresetFolderFixture()
    {
        main = processor->getPresetSession().getMainPresetFolder();
        main.getChildFile ("Clean").createDirectory();
        const char* names[] = { "b", "a10", "a2", "Clean/x" };
        float volume = 0.1f;
        for (auto* name : names)
        {
            // The volume marks each file: b stores 0.1, a10 0.2, a2 0.3 and Clean/x 0.4, so the
            // volume after a load tells which preset was read.
            processor->getHostParameters().setParameterNotifyingHostFromIndex (HP::outputVolume, volume);
            volume += 0.1f;
            main.getChildFile (juce::String (name) + ".tqorbp").replaceWithText (processor->getPresetSession().writePreset (true)->toString());
        }
        main.getChildFile ("notes.txt").replaceWithText ("not a preset");
        // No file holds 0.5, so a step that loads nothing cannot pass for a successful load.
        processor->getHostParameters().setParameterNotifyingHostFromIndex (HP::outputVolume, 0.5f);
        processor->getPresetSession().createMenuTree();
    }

    juce::StringArray relativeList()
    {
        juce::StringArray names;
        for (const auto& path : processor->getPresetSession().getPresetList().filePaths)
            names.add (juce::File (path).getRelativePathFrom (main));
        return names;
    }
};
} // namespace

TEST (PresetBrowsing, NaturalOrderWithSubFoldersFirst)
{
    PresetFolderFixture f;
    // Digits compare as numbers: a2 comes before a10, which plain text order would reverse. The
    // text file must not show up.
    EXPECT_EQ (f.relativeList(), (juce::StringArray { "Clean/x.tqorbp", "a2.tqorbp", "a10.tqorbp", "b.tqorbp" }));
    // File indices run from 1 to 4 and numOfFiles is one past the last. The arrays count from 0,
    // so index 1 belongs to fileNames[0].
    EXPECT_EQ (f->getPresetSession().getPresetList().numOfFiles, 5);
    EXPECT_EQ (f->getPresetSession().getPresetList().fileNames[0], "x");
    EXPECT_EQ (f->getPresetSession().getPresetList().folderCount, 2);
}

TEST (PresetBrowsing, SelectionAndStepsWrapAround)
{
    PresetFolderFixture f;
    auto& list = f->getPresetSession().getPresetList();
    f->getPresetSession().setSelectedFileIndex (1);
    EXPECT_EQ (list.selectedFilePath, "Clean/x.tqorbp");
    EXPECT_TRUE (f->getPresetSession().createMenuTree());
    EXPECT_EQ (list.selectedFileIndex, 1);

    // Neither 0 nor 5 stands for one of the four files, so both calls must leave the selection at
    // 1.
    f->getPresetSession().setSelectedFileIndex (0);
    f->getPresetSession().setSelectedFileIndex (5);
    EXPECT_EQ (list.selectedFileIndex, 1);

    // Direction 1 steps back, 2 steps forward and 0 stays. Back from 1 wraps to 4, and forward
    // from 4 wraps to 1.
    EXPECT_EQ (PresetFolderScanner::stepIndex (list, 1), 4);
    f->getPresetSession().setSelectedFileIndex (4);
    EXPECT_EQ (PresetFolderScanner::stepIndex (list, 2), 1);
    EXPECT_EQ (PresetFolderScanner::stepIndex (list, 0), 4);
}

TEST (PresetBrowsing, StepLoadsThePresetAndRecordsOneUndoEntry)
{
    PresetFolderFixture f;
    f->getPresetSession().setSelectedFileIndex (4); // b
    f->getPresetSession().presetChanged (2);         // wraps to Clean/x
    EXPECT_EQ (f->getPresetSession().getCurrentPresetPath(), "Clean/x.tqorbp");
    // The tolerance covers the repeated float additions in the fixture and the rounding of the
    // stored decimal text.
    EXPECT_NEAR (f->getHostParameters().getParameterFromIndex (HP::outputVolume), 0.4f, 1e-5f);
    EXPECT_EQ (f->getHistory().getUndoHistory().getNumEntries(), 1);
    EXPECT_TRUE (f->getHistory().undoStateChanged.load());
    auto* entry = f->getHistory().undoXmlHistory();
    ASSERT_NE (entry, nullptr);
    EXPECT_EQ (entry->getTagName(), "MainPresetChanged");
    // The old side is Init and not b, because selecting b above did not load it.
    EXPECT_EQ (entry->getChildByName ("OldMainPreset")->getFirstChildElement()->getStringAttribute ("presetPath"), "Init.tqorbp");
    EXPECT_EQ (entry->getChildByName ("NewMainPreset")->getFirstChildElement()->getStringAttribute ("presetPath"), "Clean/x.tqorbp");

    f->getPresetSession().presetChanged (1); // back to b
    EXPECT_EQ (f->getPresetSession().getCurrentPresetPath(), "b.tqorbp");
}

TEST (PresetBrowsing, BrokenOrRefusedPresetsChangeNothing)
{
    struct Case
    {
        const char* what;
        // Runs on a10 after the scan, so the list still names the file when the step reaches it.
        std::function<void (const juce::File&)> damage;
        bool tooNew;
    };
    const Case cases[] = {
        { "missing", [] (const juce::File& file) { file.deleteFile(); }, false },
        { "not XML", [] (const juce::File& file) { file.replaceWithText ("<tolvexPatch><Prop"); }, false },
        { "another document", [] (const juce::File& file) { file.replaceWithText ("<somethingElse/>"); }, false },
        { "too new",
          [] (const juce::File& file) {
              auto doc = juce::parseXML (file);
              doc->getChildByName ("Properties")->setAttribute ("presetVersion", "2.0");
              file.replaceWithText (doc->toString());
          },
          true },
    };
    for (const auto& c : cases)
    {
        PresetFolderFixture f;
        // The stored presets lack this module, so even a partial load would alter the text
        // compared below.
        f->getMainFloor().addModule (0, 106, nullptr);
        f->getPresetSession().setSelectedFileIndex (2); // a2
        c.damage (f.main.getChildFile ("a10.tqorbp"));
        const auto before = f->getPresetSession().writePreset (false)->toString();
        // Aims at a10, index 3. The failed load must also put the selection back on a2, index 2,
        // and add no undo entry.
        f->getPresetSession().presetChanged (2);
        EXPECT_EQ (f->getPresetSession().writePreset (false)->toString(), before) << c.what;
        EXPECT_EQ (f->getPresetSession().getCurrentPresetPath(), "Init.tqorbp") << c.what;
        EXPECT_EQ (f->getPresetSession().getPresetList().selectedFilePath, "a2.tqorbp") << c.what;
        EXPECT_EQ (f->getPresetSession().getPresetList().selectedFileIndex, 2) << c.what;
        EXPECT_EQ (f->getHistory().getUndoHistory().getNumEntries(), 0) << c.what;
        EXPECT_EQ (f->getPresetSession().presetTooNew.load(), c.tooNew) << c.what;
    }
}

TEST (PresetBrowsing, ASymbolicLinkLoopEndsTheScan)
{
    PresetFolderFixture f;
    // The link inside Clean leads back to the main folder, so a scan that simply followed it would
    // meet Clean/loop again without end.
    ASSERT_EQ (symlink (f.main.getFullPathName().toRawUTF8(), f.main.getChildFile ("Clean/loop").getFullPathName().toRawUTF8()), 0);
    f->getPresetSession().createMenuTree();
    EXPECT_EQ (f.relativeList(), (juce::StringArray { "Clean/x.tqorbp", "a2.tqorbp", "a10.tqorbp", "b.tqorbp" }));
}

TEST (PresetBrowsing, TimerStepsRequestedByMidiOnePerTick)
{
    PresetFolderFixture f;
    f->getPresetSession().setSelectedFileIndex (2);
    // True asks for a step forward and false for one back. The two requests wait side by side, so
    // the first tick goes from a2 to a10 and the second returns to a2.
    f->getPresetSession().requestStep (true);
    f->getPresetSession().requestStep (false);
    f->timerCallback();
    EXPECT_EQ (f->getPresetSession().getCurrentPresetPath(), "a10.tqorbp");
    EXPECT_TRUE (f->getPresetSession().isStepRequested (false));
    f->timerCallback();
    EXPECT_EQ (f->getPresetSession().getCurrentPresetPath(), "a2.tqorbp");
}
