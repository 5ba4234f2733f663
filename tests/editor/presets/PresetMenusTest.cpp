#include "ui/floor/QOV2PresetMenuAndSave.h"
#include "editor/presets/QVORPresetMenu.h"
#include "support/TemporaryFolder.h"
#include "support/ui/WidgetHarness.h"
#include "ui/resources/DisplayBinImg.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace
{
struct Changes : juce::Label::Listener
{
    int calls = 0;
    void labelTextChanged (juce::Label*) override { ++calls; }
};

juce::StringArray describe (const std::vector<MenuCapture::Item>& items)
{
    juce::StringArray out;
    for (const auto& item : items)
        out.add (item.separator ? juce::String ("-")
                                : juce::String (item.id) + " " + item.text + (item.hasSubMenu ? "/" : "")
                                      + (item.ticked ? " *" : ""));
    return out;
}

// A label under test in a window, on a fresh folder, with its change
// listener and its menus captured.
template <typename Label>
struct MenuLabelFixture : ::testing::Test
{
    TemporaryFolder temp;
    Changes changes;
    TestWindow window;
    Mouse mouse { window };
    MenuCapture menus;

    void attach (Label& label, const juce::String& pattern, int height)
    {
        label.setDirectoryPath (temp.path());
        label.setFileExtension (pattern);
        label.addListener (&changes);
        window.show (label, { 0, 0, 200, height });
    }
};

struct MainMenuFixture : MenuLabelFixture<QVORPresetMenu>
{
    QVORPreset list;
    QVORPresetMenu label { "presetMenu", &list };
    void SetUp() override { attach (label, "*.tqorbp", 26); }
};

struct ContainerMenuFixture : MenuLabelFixture<QOV2PresetMenuAndSave>
{
    QOV2PresetMenuAndSave label { "presetMenu_" };
    void SetUp() override { attach (label, "*.tqorbcntr", 20); }
};

const juce::StringArray commands { "1 Save Container", "2 Save Container As...", "-", "3 Clear Current Container", "-",
                                   "4 Go to Container Folder...", "-" };
} // namespace

TEST_F (MainMenuFixture, SubFoldersComeFirstAndIdsAreThePresetNumbers)
{
    temp.file ("Clean/A.tqorbp");
    temp.file ("Z.tqorbp");
    temp.file ("notes.txt");
    temp.subFolder ("Empty");
    mouse.click (label);
    ASSERT_EQ (menus.count(), 1);
    EXPECT_EQ (menus.lastOptions().getTargetComponent(), &label);
    EXPECT_EQ (describe (menus.items()), juce::StringArray ("0 Clean/", "0 Empty/", "2 Z.tqorbp"));
    EXPECT_EQ (describe (menus.items ("Clean")), juce::StringArray ("1 A.tqorbp"));
    EXPECT_EQ (label.getNumOfFiles(), 3);
    // The list is the processor's: stepping there uses the same numbers.
    EXPECT_EQ (list.filePaths, juce::StringArray (temp.path() + "/Clean/A.tqorbp", temp.path() + "/Z.tqorbp"));
}

TEST_F (MainMenuFixture, APickNotifiesEveryTimeAndSelectsWithoutOpeningAnything)
{
    temp.file ("Clean/A.tqorbp");
    temp.file ("Z.tqorbp");
    mouse.click (label);
    menus.choose (1);
    EXPECT_EQ (changes.calls, 1);
    EXPECT_EQ (label.getText(), "A");
    EXPECT_EQ (label.getSelectedFilePath(), "Clean/A.tqorbp");
    EXPECT_EQ (list.lastNotifiedPath, "Clean/A.tqorbp");

    // The ticked preset picked again: the window reloads it, so again.
    mouse.click (label);
    EXPECT_TRUE (menus.items ("Clean")[0].ticked);
    menus.choose (1);
    EXPECT_EQ (changes.calls, 2);

    mouse.click (label);
    menus.choose (0);
    EXPECT_EQ (changes.calls, 2);

    // An id a later scan no longer has is ignored.
    mouse.click (label);
    temp.get().getChildFile ("Z.tqorbp").deleteFile();
    label.createMenuTree();
    menus.choose (2);
    EXPECT_EQ (changes.calls, 2);
    EXPECT_EQ (label.getSelectedFileIndex(), 1);
}

TEST_F (MainMenuFixture, SelectionByPathAndStepping)
{
    temp.file ("Clean/A.tqorbp");
    temp.file ("B.tqorbp");
    temp.file ("Z.tqorbp");
    label.setSelectedFilePath ("Z.tqorbp");
    EXPECT_EQ (label.getSelectedFileIndex(), 3);
    EXPECT_EQ (label.getText(), "Z");

    label.nextResult(); // the last wraps to the first
    EXPECT_EQ (label.getSelectedFileIndex(), 1);
    EXPECT_EQ (label.getSelectedFilePath(), "Clean/A.tqorbp");
    label.previousResult();
    EXPECT_EQ (label.getSelectedFileIndex(), 3);
    EXPECT_EQ (changes.calls, 0);

    // Not in the folder: the name from the path, the selection kept.
    label.setSelectedFilePath ("Gone/Old Rig.tqorbp");
    EXPECT_EQ (label.getText(), "Old Rig");
    EXPECT_EQ (label.getSelectedFileIndex(), 3);

    for (const int id : { 0, -1, 4, 99 })
    {
        label.setSelectedFileIndex (id);
        EXPECT_EQ (label.getSelectedFileIndex(), 3) << id;
    }
}

TEST_F (MainMenuFixture, PreviousWithNothingSelectedTakesTheLastAndAnEmptyFolderOneEmptyMenu)
{
    mouse.click (label);
    ASSERT_EQ (menus.count(), 1);
    EXPECT_TRUE (menus.items().empty());
    label.setSelectedFileIndex (1); // nothing listed
    EXPECT_EQ (label.getSelectedFileIndex(), 0);

    temp.file ("a.tqorbp");
    temp.file ("b.tqorbp");
    list.selectedFilePath = {};
    label.createMenuTree();
    label.previousResult();
    EXPECT_EQ (label.getSelectedFileIndex(), 2);

    label.setDirectoryPath (temp.path() + "/missing");
    mouse.click (label);
    EXPECT_TRUE (menus.items().empty());
    EXPECT_EQ (label.getNumOfFiles(), 1);
}

TEST_F (MainMenuFixture, WithoutRecursionOnlyTheRootsPresets)
{
    temp.file ("Clean/A.tqorbp");
    temp.file ("Z.tqorbp");
    label.setAsRecursive (false);
    mouse.click (label);
    EXPECT_EQ (describe (menus.items()), juce::StringArray ("1 Z.tqorbp"));
}

TEST_F (MainMenuFixture, CapsAtTheEndsAndTheMiddleStretchedBetween)
{
    label.setSize (300, 26);
    const auto image = snapshot (label);
    const auto left = juce::ImageCache::getFromMemory (DisplayBinImg::display_bg_preset_left_0426_1_png,
                                                       DisplayBinImg::display_bg_preset_left_0426_1_pngSize);
    const auto right = juce::ImageCache::getFromMemory (DisplayBinImg::display_bg_preset_right_0326_1_png,
                                                        DisplayBinImg::display_bg_preset_right_0326_1_pngSize);
    const auto middle = juce::ImageCache::getFromMemory (DisplayBinImg::display_bg_preset_mid_0326_1_png,
                                                         DisplayBinImg::display_bg_preset_mid_0326_1_pngSize);
    for (const int y : { 0, 13, 25 })
    {
        for (int x = 0; x < 4; ++x)
            EXPECT_TRUE (coloursNear (image.getPixelAt (x, y), left.getPixelAt (x, y))) << x << "," << y;
        for (int x = 0; x < 3; ++x)
            EXPECT_TRUE (coloursNear (image.getPixelAt (297 + x, y), right.getPixelAt (x, y))) << x << "," << y;
        // The middle's centre column spans most of 4..296.
        for (const int x : { 60, 150, 240 })
            EXPECT_TRUE (coloursNear (image.getPixelAt (x, y), middle.getPixelAt (1, y), 8)) << x << "," << y;
    }
}

TEST_F (ContainerMenuFixture, CommandsComeFirstThenTheFolderTree)
{
    temp.file ("Live/B.tqorbcntr");
    temp.file ("A.tqorbcntr");
    mouse.doubleClick (label);
    ASSERT_EQ (menus.count(), 1);
    auto expected = commands;
    expected.addArray (juce::StringArray ("0 Live/", "6 A.tqorbcntr"));
    EXPECT_EQ (describe (menus.items()), expected);
    EXPECT_EQ (describe (menus.items ("Live")), juce::StringArray ("5 B.tqorbcntr"));
    EXPECT_EQ (label.getNumOfFiles(), 7);
    EXPECT_EQ (label.getFilePath (6 - QOV2PresetMenuAndSave::firstPresetId), temp.path() + "/A.tqorbcntr");
}

TEST_F (ContainerMenuFixture, AnEmptyFolderStillOffersTheCommands)
{
    mouse.doubleClick (label);
    EXPECT_EQ (describe (menus.items()), commands);
    EXPECT_EQ (label.getNumOfFiles(), 5);
}

TEST_F (ContainerMenuFixture, CommandsAndPresetsAsTheListenerReadsThem)
{
    temp.file ("Live/B.tqorbcntr");
    temp.file ("A.tqorbcntr");
    mouse.doubleClick (label);
    menus.choose (6);
    EXPECT_EQ (changes.calls, 1);
    EXPECT_EQ (label.getText(), "A");
    EXPECT_EQ (label.getSelectedFileIndex(), 6);

    mouse.doubleClick (label);
    menus.choose (QOV2PresetMenuAndSave::clearCurrentContainer);
    EXPECT_EQ (changes.calls, 2);
    EXPECT_EQ (label.getSelectedFileIndex(), 3);
    EXPECT_EQ (label.getText(), "A"); // the label keeps the last preset
    EXPECT_EQ (label.getSelectedFilePath(), "A.tqorbcntr");

    // Stepping keeps answering the command until the next preset pick.
    label.nextResult();
    EXPECT_EQ (label.getText(), "B");
    EXPECT_EQ (label.getSelectedFileIndex(), 3);

    mouse.doubleClick (label);
    menus.choose (5);
    EXPECT_EQ (label.getSelectedFileIndex(), 5);
    mouse.doubleClick (label);
    menus.choose (5); // the same preset again is told again
    EXPECT_EQ (changes.calls, 4);
    EXPECT_EQ (label.getSelectedFilePath(), "Live/B.tqorbcntr");
}

TEST_F (ContainerMenuFixture, SteppingWrapsWithinThePresets)
{
    temp.file ("Live/B.tqorbcntr");
    temp.file ("A.tqorbcntr");
    label.createMenuTree();
    label.previousResult();
    EXPECT_EQ (label.getText(), "A");
    label.nextResult(); // from the last to the first preset, not to a command
    EXPECT_EQ (label.getText(), "B");
    label.previousResult();
    EXPECT_EQ (label.getText(), "A");
    for (const int id : { 1, 4, 7 })
    {
        label.setSelectedFileIndex (id);
        EXPECT_EQ (label.getText(), "A") << id;
    }
    label.setSelectedFilePath ("Live/B.tqorbcntr");
    EXPECT_EQ (label.getText(), "B");
    EXPECT_EQ (label.getSelectedFileIndex(), 5);
}

namespace
{
struct PressRecorder : juce::Component
{
    juce::StringArray events;
    void mouseDown (const juce::MouseEvent& e) override { events.add ("down " + e.getPosition().toString()); }
    void mouseDrag (const juce::MouseEvent&) override { events.add ("drag"); }
    void mouseUp (const juce::MouseEvent&) override { events.add ("up"); }
};
} // namespace

TEST (ContainerPresetMenu, SingleClicksAndDragsGoToThePanelOnlyADoubleClickOpensTheMenu)
{
    TemporaryFolder temp;
    PressRecorder panel;
    QOV2PresetMenuAndSave label { "presetMenu_" };
    label.setDirectoryPath (temp.path());
    EXPECT_EQ (label.getTooltip(), "Double click to open preset menu");
    panel.addAndMakeVisible (label);
    label.setBounds (10, 5, 100, 20);
    TestWindow window;
    Mouse mouse (window);
    MenuCapture menus;
    window.show (panel, { 0, 0, 200, 40 });

    mouse.press (label, { 3.0f, 4.0f });
    mouse.drag (label, { 30.0f, 4.0f });
    mouse.release (label, { 30.0f, 4.0f });
    EXPECT_EQ (panel.events, juce::StringArray ("down 13, 9", "drag", "up"));
    EXPECT_EQ (menus.count(), 0);
    mouse.doubleClick (label);
    EXPECT_EQ (menus.count(), 1);
}
