/*
 * Drives the settings file object against a temporary music folder and checks what lands on disk,
 * what comes back and where a failed save is reported. The first two tests pass in a reporter that
 * only collects texts, so they open no window. The last test uses real alert objects and hands a
 * text from a destroyed one to its successor. The user music folder is shared by the whole
 * process, so the fixture redirects it before each test and puts it back afterwards.
 */
#include "editor/EditorSettingsFile.h"
#include "editor/WindowAlerts.h"
#include "plugin/documents/AppFolders.h"
#include "support/TemporaryFolder.h"
#include "support/ui/WidgetHarness.h"

#include <gtest/gtest.h>

namespace
{
struct RecordingReport : UserReport
{
    juce::StringArray now, nextWindow;

    void report (const juce::String& text) override { now.add (text); }
    void reportToNextWindow (const juce::String& text) override { nextWindow.add (text); }
};

// A music folder of the test's own for the settings file.
struct SettingsFileTest : ::testing::Test
{
    TemporaryFolder music;
    // Read while the fixture is constructed, before SetUp redirects the folder, so TearDown has
    // the earlier folder to restore.
    juce::File previousMusic = AppFolders::userMusicFolder();
    RecordingReport reports;

    void SetUp() override { AppFolders::setUserMusicFolder (music.get()); }
    void TearDown() override { AppFolders::setUserMusicFolder (previousMusic); }
};
} // namespace

TEST_F (SettingsFileTest, ReadsAndWritesTheFileBelowTheMusicFolder)
{
    EditorSettingsFile file (reports);
    const auto expected = music.get().getChildFile ("Tolvex/Settings/QuorvelOrbit.setting");
    EXPECT_EQ (file.getFile().getFullPathName(), expected.getFullPathName());

    expected.getParentDirectory().createDirectory();
    expected.replaceWithText ("<x><PluginProperties width=\"1500\"/><SharedProperties viewSize2=\"130\"/></x>");
    // The file below holds no viewSizeType. A read that only merged would leave this 3 in place,
    // so the 1 expected afterwards proves the reset.
    file.values().running.viewSizeType = 3;
    file.read();
    // Read from the defaults: what the file does not hold is the default again.
    EXPECT_EQ (file.values().running.width, 1500);
    EXPECT_EQ (file.values().running.viewSizeType, 1);
    EXPECT_EQ (file.values().viewSizes[1], 130);

    file.values().running.viewSizeType = 3;
    file.write();
    EXPECT_TRUE (reports.now.isEmpty());
    // A separate object reads the file, so the check covers what was stored and not what file
    // still holds in memory.
    EditorSettings stored;
    stored.read (expected);
    EXPECT_EQ (stored.running.viewSizeType, 3);
    EXPECT_EQ (stored.running.width, 1500);
}

TEST_F (SettingsFileTest, AFailedWriteIsToldNowOrByTheNextWindow)
{
    // A file stands where the settings folder should be.
    music.file ("Tolvex/Settings");
    EditorSettingsFile file (reports);
    const auto text = "The editor settings could not be saved to:\n" + file.getFile().getFullPathName();

    file.write();
    EXPECT_EQ (reports.now.joinIntoString ("|"), text);
    EXPECT_TRUE (reports.nextWindow.isEmpty());

    // The same failure on closing adds nothing to now, whose count stays at 1, and goes to
    // nextWindow instead.
    file.writeOnClose();
    EXPECT_EQ (reports.now.size(), 1);
    EXPECT_EQ (reports.nextWindow.joinIntoString ("|"), text);
}

TEST (WindowAlerts, AHeldOverTextIsShownOnceByTheNextWindow)
{
    widgettest::useStandInDisplay();
    juce::Component owner;
    widgettest::MessageLog answers;
    {
        // The block ends this object before the next is made, so the text has to outlive the
        // WindowAlerts that took it.
        WindowAlerts closing (owner, answers);
        closing.reportToNextWindow ("Could not be saved");
        EXPECT_EQ (closing.getMessageAlert(), nullptr);
    }

    WindowAlerts next (owner, answers);
    next.showHeldOver();
    auto* alert = next.getMessageAlert();
    ASSERT_NE (alert, nullptr);
    EXPECT_EQ (alert->getMessageLabel().getText(), "Could not be saved");
    EXPECT_EQ (alert->getIconType(), 4);
    EXPECT_FALSE (alert->getCancelButton().isVisible());

    // next has already taken the text, so a third object finds nothing to show.
    WindowAlerts later (owner, answers);
    later.showHeldOver();
    EXPECT_EQ (later.getMessageAlert(), nullptr);

    // A new message takes the place of the one still open.
    next.report ("Second");
    EXPECT_EQ (next.getMessageAlert()->getMessageLabel().getText(), "Second");
}
