#include "editor/EditorLayout.h"
#include "editor/PluginEditor.h"
#include "plugin/documents/AppFolders.h"
#include "plugin/documents/SafeXml.h"
#include "support/TemporaryFolder.h"
#include "support/plugin/ProcessorTestSupport.h"
#include "support/ui/EditorWindowFixture.h"
#include "support/ui/WidgetHarness.h"

#include <gtest/gtest.h>

using namespace widgettest;
using R = juce::Rectangle<int>;

namespace
{
// A window with its own music folder (settings file and user presets).
struct Window : EditorWindowTest
{
    juce::File settingsFile() const { return EditorSettings::fileIn (music.get()); }

    void writeSettings (const juce::String& text)
    {
        settingsFile().getParentDirectory().createDirectory();
        settingsFile().replaceWithText (text);
    }
};
} // namespace

TEST (EditorLayout, BaseHeights)
{
    // Rows L = -1..5, columns M = -1..5.
    const int expected[7][7] = {
        { 670, 670, 748, 670, 670, 670, 670 }, // L -1 counts as bottom
        { 592, 592, 670, 592, 592, 670, 592 }, // hidden
        { 670, 670, 670, 670, 670, 748, 670 }, // top
        { 592, 592, 670, 592, 592, 670, 592 }, // left
        { 592, 592, 670, 592, 592, 670, 592 }, // right
        { 670, 670, 748, 670, 670, 670, 670 }, // bottom
        { 670, 670, 748, 670, 670, 670, 670 }, // 5 counts as bottom
    };
    for (int L = -1; L <= 5; ++L)
        for (int M = -1; M <= 5; ++M)
            EXPECT_EQ (EditorLayout::baseHeight (L, M), expected[L + 1][M + 1]) << L << "," << M;
    EXPECT_EQ (EditorLayout::roundHalfEven (822.5), 822);
    EXPECT_EQ (EditorLayout::roundHalfEven (823.5), 824);
}

TEST_F (Window, OpensAtTheDefaultsAndWritesEveryKeyOnClose)
{
    auto& w = open();
    EXPECT_EQ (w.getWidth(), 1080);
    EXPECT_EQ (w.getHeight(), 748);
    EXPECT_FLOAT_EQ (w.getTransformSize(), 1.0f);
    EXPECT_EQ (w.getGlobalComponent().getBounds(), R (0, 0, 1080, 40));
    EXPECT_EQ (w.getModuleBrowser().getBounds(), R (0, 42, 1080, 76));
    EXPECT_EQ (w.getFloorComponent().getBounds(), R (0, 118, 1080, 552));
    EXPECT_EQ (w.getLiveSwitchComponent().getBounds(), R (0, 672, 1080, 76));
    EXPECT_EQ (w.getTrash().getBounds(), w.getModuleBrowser().getBounds());
    EXPECT_FALSE (w.getTrash().isVisible());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE (w.getDisabler (i).isVisible());
    EXPECT_EQ (w.getDisabler (1).getBounds(), w.getFloorComponent().getBounds());
    EXPECT_TRUE (w.getFloorComponent().isVisible());
    EXPECT_EQ (w.getGlobalComponent().inputKnob->getName(), "InputVolume");
    EXPECT_EQ (w.getLiveSwitchComponent().getLiveSwitch (2)->getName(), "MidiLiveSwitch3");
    EXPECT_EQ (w.getLiveSwitchComponent().getMidiEditor()->getRow (MidiEditorComponent::Group::other, 2)->name.getText(), "TAP TEMPO");
    // The user's main preset folder exists after opening.
    EXPECT_TRUE (fixture->processor->getPresetSession().getMainPresetFolder().isDirectory());

    EXPECT_FALSE (settingsFile().exists());
    editor.reset();
    auto root = SafeXml::readFile (settingsFile(), SafeXml::settingLimits).root;
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getNumChildElements(), 4);
    const auto* plugin = root->getChildElement (0);
    EXPECT_EQ (plugin->getTagName(), "PluginProperties");
    EXPECT_EQ (plugin->getNumAttributes(), 8);
    EXPECT_EQ (plugin->getIntAttribute ("width"), 1080);
    EXPECT_EQ (plugin->getIntAttribute ("minHeight"), 748);
    EXPECT_EQ (root->getChildElement (3)->getNumAttributes(), 23);
}

TEST_F (Window, BrokenSettingsOpenWithDefinedValues)
{
    struct Case
    {
        const char* text;
        int width, height;
    };
    const Case cases[] = {
        { "<tolvexQVORProperty><Plugin", 1080, 748 },
        { "<x><SharedProperties viewSize2=\"0\"/></x>", 1080, 374 },
        { "<x><SharedProperties viewSize2=\"-5\"/></x>", 1080, 374 },
        { "<x><SharedProperties viewSize2=\"99999\"/></x>", 4320, 2992 },
        { "<x><PluginProperties width=\"-20\" moduleListViewType=\"0\" macroParameterViewType=\"0\"/></x>", 1080, 592 },
        { "<x><PluginProperties width=\"1500\" viewSizeType=\"2\"/></x>", 1500, 823 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        writeSettings (c.text);
        auto& w = open();
        EXPECT_EQ (w.getWidth(), c.width);
        EXPECT_EQ (w.getHeight(), c.height);
        editor.reset();
    }
}

TEST_F (Window, LayoutTableFromChildBounds)
{
    struct Row
    {
        int L, M;
        R (*browser) (int W, int B);
        R (*panel) (int W, int B);
        R (*floor) (int W, int B);
        char trash; // g bar, b browser, p panel, r the top row
    };
    // clang-format off
    const Row rows[] = {
        { 0, 1, nullptr, [] (int W, int B) { return R (0, B + 2, W, 76); }, [] (int W, int B) { return R (0, B + 78, W, 552); }, 'r' },
        { 0, 4, nullptr, [] (int W, int B) { return R (0, B + 554, W, 76); }, [] (int W, int B) { return R (0, B, W, 552); }, 'g' },
        { 0, 2, nullptr, [] (int, int B) { return R (0, B + 2, 278, 550); }, [] (int W, int B) { return R (280, B, W - 280, 552); }, 'g' },
        { 0, 3, nullptr, [] (int W, int B) { return R (W - 278, B + 2, 278, 550); }, [] (int W, int B) { return R (0, B, W - 280, 552); }, 'g' },
        { 0, 0, nullptr, nullptr, [] (int W, int B) { return R (0, B, W, 552); }, 'g' },
        { 1, 1, [] (int W, int B) { return R (0, B + 2, W - 508, 76); }, [] (int W, int B) { return R (W - 506, B + 2, 506, 76); }, [] (int W, int B) { return R (0, B + 78, W, 552); }, 'r' },
        { 1, 4, [] (int W, int B) { return R (0, B + 2, W, 76); }, [] (int W, int B) { return R (0, B + 632, W, 76); }, [] (int W, int B) { return R (0, B + 78, W, 552); }, 'b' },
        { 1, 2, [] (int W, int B) { return R (0, B + 2, W, 76); }, [] (int, int B) { return R (0, B + 80, 278, 550); }, [] (int W, int B) { return R (280, B + 78, W - 280, 552); }, 'b' },
        { 1, 3, [] (int W, int B) { return R (0, B + 2, W, 76); }, [] (int W, int B) { return R (W - 278, B + 80, 278, 550); }, [] (int W, int B) { return R (0, B + 78, W - 280, 552); }, 'b' },
        { 1, 0, [] (int W, int B) { return R (0, B + 2, W, 76); }, nullptr, [] (int W, int B) { return R (0, B + 78, W, 552); }, 'b' },
        { 2, 1, [] (int, int B) { return R (0, B + 2, 278, 628); }, [] (int W, int B) { return R (280, B + 2, W - 280, 76); }, [] (int W, int B) { return R (280, B + 78, W - 280, 552); }, 'p' },
        { 2, 4, [] (int, int B) { return R (0, B + 2, 278, 628); }, [] (int W, int B) { return R (280, B + 554, W - 280, 76); }, [] (int W, int B) { return R (280, B, W - 280, 552); }, 'g' },
        { 2, 2, [] (int, int B) { return R (0, B + 2, 278, 394); }, [] (int, int B) { return R (0, B + 398, 278, 154); }, [] (int W, int B) { return R (280, B, W - 280, 552); }, 'g' },
        { 2, 3, [] (int, int B) { return R (0, B + 2, 278, 550); }, [] (int W, int B) { return R (W - 278, B + 2, 278, 550); }, [] (int W, int B) { return R (280, B, W - 560, 552); }, 'g' },
        { 2, 0, [] (int, int B) { return R (0, B + 2, 278, 550); }, nullptr, [] (int W, int B) { return R (280, B, W - 280, 552); }, 'g' },
        { 3, 1, [] (int W, int B) { return R (W - 278, B + 2, 278, 628); }, [] (int W, int B) { return R (0, B + 2, W - 280, 76); }, [] (int W, int B) { return R (0, B + 78, W - 280, 552); }, 'p' },
        { 3, 4, [] (int W, int B) { return R (W - 278, B + 2, 278, 628); }, [] (int W, int B) { return R (0, B + 554, W - 280, 76); }, [] (int W, int B) { return R (0, B, W - 280, 552); }, 'g' },
        { 3, 2, [] (int W, int B) { return R (W - 278, B + 2, 278, 550); }, [] (int, int B) { return R (0, B + 2, 278, 550); }, [] (int W, int B) { return R (280, B, W - 560, 552); }, 'g' },
        { 3, 3, [] (int W, int B) { return R (W - 278, B + 2, 278, 394); }, [] (int W, int B) { return R (W - 278, B + 398, 278, 154); }, [] (int W, int B) { return R (0, B, W - 280, 552); }, 'g' },
        { 3, 0, [] (int W, int B) { return R (W - 278, B + 2, 278, 550); }, nullptr, [] (int W, int B) { return R (0, B, W - 280, 552); }, 'g' },
        { 4, 1, [] (int W, int B) { return R (0, B + 632, W, 76); }, [] (int W, int B) { return R (0, B + 2, W, 76); }, [] (int W, int B) { return R (0, B + 78, W, 552); }, 'p' },
        { 4, 4, [] (int W, int B) { return R (0, B + 554, W - 508, 76); }, [] (int W, int B) { return R (W - 506, B + 554, 506, 76); }, [] (int W, int B) { return R (0, B, W, 552); }, 'g' },
        { 4, 2, [] (int W, int B) { return R (0, B + 554, W, 76); }, [] (int, int B) { return R (0, B + 2, 278, 550); }, [] (int W, int B) { return R (280, B, W - 280, 552); }, 'b' },
        { 4, 3, [] (int W, int B) { return R (0, B + 554, W, 76); }, [] (int W, int B) { return R (W - 278, B + 2, 278, 550); }, [] (int W, int B) { return R (0, B, W - 280, 552); }, 'b' },
        { 4, 0, [] (int W, int B) { return R (0, B + 554, W, 76); }, nullptr, [] (int W, int B) { return R (0, B, W, 552); }, 'g' },
    };
    // clang-format on
    auto& w = open();
    for (const auto& row : rows)
        for (int width : { 1080, 1600 })
        {
            SCOPED_TRACE (juce::String (row.L) + "," + juce::String (row.M) + " at " + juce::String (width));
            w.getSettingsFile().values().running.moduleListViewType = row.L;
            w.getSettingsFile().values().running.macroParameterViewType = row.M;
            const int H = EditorLayout::baseHeight (row.L, row.M);
            w.setResizeLimits (100, 100, 10000, 10000);
            w.setSize (width, H);
            w.resized();
            const int B = 40;
            EXPECT_EQ (w.getGlobalComponent().getBounds(), R (0, 0, width, 40));
            EXPECT_EQ (w.getModuleBrowser().isVisible(), row.browser != nullptr);
            if (row.browser != nullptr)
            {
                EXPECT_EQ (w.getModuleBrowser().getBounds(), row.browser (width, B));
                EXPECT_EQ (w.getDisabler (2).getBounds(), row.browser (width, B));
            }
            EXPECT_EQ (w.getLiveSwitchComponent().isVisible(), row.panel != nullptr);
            if (row.panel != nullptr)
            {
                EXPECT_EQ (w.getLiveSwitchComponent().getBounds(), row.panel (width, B));
                EXPECT_EQ (w.getLiveSwitchComponent().isOrientationVertical(), row.M == 2 || row.M == 3);
            }
            EXPECT_EQ (w.getFloorComponent().getBounds(), row.floor (width, B));
            const R trash = row.trash == 'g'   ? R (0, 0, width, 40)
                            : row.trash == 'b' ? row.browser (width, B)
                            : row.trash == 'p' ? row.panel (width, B)
                                               : R (0, B + 2, width, 76);
            EXPECT_EQ (w.getTrash().getBounds(), trash);
            EXPECT_EQ (w.getSettingsFile().values().running.minHeight, H);
        }

    // Taller than the base height: centred; narrower than 1080: laid out at 1080.
    w.getSettingsFile().values().running.moduleListViewType = 1;
    w.getSettingsFile().values().running.macroParameterViewType = 4;
    w.setSize (900, 848);
    w.resized();
    EXPECT_EQ (w.getGlobalComponent().getBounds(), R (0, 50, 1080, 40));
    EXPECT_EQ (w.getFloorComponent().getBounds(), R (0, 168, 1080, 552));
}

TEST_F (Window, ViewSizesAndTheResizeRule)
{
    auto& w = open();
    // "Large" at the defaults: content scaled by 1.1, height fixed.
    w.getWindowScale().chooseViewSize (2);
    EXPECT_EQ (w.getWidth(), 1188);
    EXPECT_EQ (w.getHeight(), 823);
    EXPECT_FLOAT_EQ (w.getTransformSize(), 1.1f);
    EXPECT_EQ (w.getGlobalComponent().getTransform(), juce::AffineTransform::scale (1.1f));
    EXPECT_EQ (w.getTrash().getTransform(), juce::AffineTransform::scale (1.1f));
    auto* limits = w.getConstrainer();
    ASSERT_NE (limits, nullptr);
    EXPECT_EQ (limits->getMinimumHeight(), 823);
    EXPECT_EQ (limits->getMaximumHeight(), 823);
    EXPECT_EQ (limits->getMinimumWidth(), 1188);

    // A widened window keeps its layout width: it narrows with the scale ...
    w.getWindowScale().chooseViewSize (1);
    w.setSize (1500, 748);
    w.getWindowScale().chooseViewSize (0);
    EXPECT_EQ (w.getWidth(), 1350);
    EXPECT_EQ (w.getHeight(), 673);

    // ... and widens with it: Large at 150 from 1200 x 748.
    w.getWindowScale().chooseViewSize (1);
    EXPECT_EQ (w.getWidth(), 1500);
    w.setSize (1200, 748);
    w.actionListenerCallback ("CustomSizeComponent applyButtonClicked newViewSize3:150");
    EXPECT_EQ (w.getSettingsFile().values().running.viewSizeType, 2);
    EXPECT_EQ (w.getWidth(), 1800);
    EXPECT_EQ (w.getHeight(), 1122);
    EXPECT_FLOAT_EQ (w.getTransformSize(), 1.5f);

    // Sizes from outside are clamped.
    w.actionListenerCallback ("CustomSizeComponent applyButtonClicked newViewSize1:20");
    EXPECT_EQ (w.getSettingsFile().values().viewSizes[0], 50);
    EXPECT_DOUBLE_EQ (w.getWindowScale().getViewScale(), 0.5);
    w.actionListenerCallback ("CustomSizeComponent applyButtonClicked newViewSize4:450");
    EXPECT_EQ (w.getSettingsFile().values().viewSizes[3], 400);
    EXPECT_DOUBLE_EQ (w.getWindowScale().getViewScale(), 4.0);

    // CLOSE stores all four and writes the file, but keeps the size.
    const auto size = w.getBounds();
    w.actionListenerCallback ("CustomSizeComponent closeButtonClicked newViewSize1:60 newViewSize2:0 newViewSize3:130 newViewSize4:999");
    EXPECT_EQ (w.getBounds(), size);
    EditorSettings stored;
    stored.read (settingsFile());
    EXPECT_EQ (stored.viewSizes, (std::array<int, 4> { 60, 50, 130, 400 }));
}

TEST_F (Window, ASmallerViewSizeNarrowsTheWindow)
{
    auto& w = open();
    // A custom 123 % in the X-Large row, then the menu's sizes at the
    // defaults: each size gives its own width, from the window at its least
    // width; the height is always the base height at the scale.
    struct Step
    {
        const char* message;
        int type;
        int width, height;
    };
    const Step steps[] = {
        { "CustomSizeComponent applyButtonClicked newViewSize4:123", -1, 1328, 920 },
        { nullptr, 1, 1080, 748 },
        { "CustomSizeComponent applyButtonClicked newViewSize4:123", -1, 1328, 920 },
        { nullptr, 0, 972, 673 },
        { nullptr, 3, 1328, 920 },
        { nullptr, 2, 1188, 823 },
        { nullptr, 0, 972, 673 },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.message != nullptr ? step.message : juce::String (step.type).toRawUTF8());
        if (step.message != nullptr)
            w.actionListenerCallback (step.message);
        else
            w.getWindowScale().chooseViewSize (step.type);
        EXPECT_EQ (w.getWidth(), step.width);
        EXPECT_EQ (w.getHeight(), step.height);
        EXPECT_EQ (w.getConstrainer()->getMinimumWidth(), step.width);
        EXPECT_EQ (w.getGlobalComponent().getWidth(), EditorLayout::baseWidth);
    }
}

TEST_F (Window, AHostRestoreShowsTheRestoredPresetAtTheNextPoll)
{
    // Two presets whose bar values are the same: only the name tells them apart.
    auto& p = processor();
    p.getPresetSession().setCurrentPresetPath ("Rock/Lead.tqorbp");
    juce::MemoryBlock lead;
    p.getStateInformation (lead);
    p.getPresetSession().setCurrentPresetPath ("Init.tqorbp");
    juce::MemoryBlock init;
    p.getStateInformation (init);

    auto& w = open();
    auto& box = *w.getGlobalComponent().presetMenu;
    w.timerCallback();
    EXPECT_EQ (box.getText(), "Init");

    // The host restores (preset switch, compare, its undo) with the window open.
    p.setStateInformation (lead.getData(), (int) lead.getSize());
    w.timerCallback();
    EXPECT_EQ (box.getText(), "Lead");
    p.setStateInformation (init.getData(), (int) init.getSize());
    w.timerCallback();
    EXPECT_EQ (box.getText(), "Init");
}

TEST_F (Window, TimerShowsMetersAndTempos)
{
    auto& p = **fixture;
    p.prepareToPlay (48000.0, 64);
    p.getHostParameters().setParameterFromIndex (6, (120.004f - 20.0f) / 460.0f);
    auto& w = open();
    auto& bar = w.getGlobalComponent();
    EXPECT_EQ (bar.bpmLabel->getText(), "120");
    EXPECT_TRUE (bar.bpmLabel->isVisible());
    EXPECT_FALSE (bar.hostBpmLabel->isVisible());

    p.getHostParameters().setParameterFromIndex (6, (97.25f - 20.0f) / 460.0f);
    p.getHostParameters().setParameterFromIndex (1, 0.5f);
    w.getMainParameters().show();
    EXPECT_EQ (bar.bpmLabel->getText(), "97.25");
    EXPECT_EQ (bar.inputChannelButton->getLabel()->getText(), "SUM L+R");

    const auto quietMeter = snapshot (*bar.inputMeterL);
    const auto darkLed = snapshot (*bar.limiterLed);
    // The read-only field shows the tempo in use: the host's while synced.
    p.getHostParameters().setParameterFromIndex (5, 1.0f);
    p.getControls().hostTempo = 133.5f;
    // A block ending above full scale: the input meter at the top, the clip light on.
    auto loud = constantBuffer (2, 64, 0.0f, 0.0f);
    loud.setSample (0, 63, 1.5f);
    loud.setSample (1, 63, 1.5f);
    fixture->run (loud);
    ASSERT_EQ (p.getMeters().getInputLeft(), 1.0f);
    ASSERT_EQ (p.getMeters().getClip(), 1.0f);
    w.timerCallback();
    EXPECT_EQ (bar.hostBpmLabel->getText(), "133.50");
    auto differs = [] (const juce::Image& a, const juce::Image& b) {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return true;
        return false;
    };
    EXPECT_TRUE (differs (quietMeter, snapshot (*bar.inputMeterL)));
    EXPECT_TRUE (differs (darkLed, snapshot (*bar.limiterLed)));
    p.getControls().hostTempo = 90.0f;
    w.timerCallback();
    EXPECT_EQ (bar.hostBpmLabel->getText(), "90");

    // A state change asked for by the processor reaches the bar at the next tick.
    p.getHostParameters().setParameterFromIndex (5, 1.0f);
    p.getHostParameters().mainParametersChanged = true;
    w.timerCallback();
    EXPECT_TRUE (bar.hostBpmLabel->isVisible());
    EXPECT_FALSE (bar.bpmLabel->isVisible());
    EXPECT_FALSE (bar.tapTempoButton->isEnabled());
}

TEST_F (Window, TeardownDetachesAndReportsFailures)
{
    // The settings folder cannot be made: the failure is shown by the next window.
    music.file ("Tolvex/Settings");
    open();
    editor.reset();
    auto& controller = fixture->processor->getFloorController();
    // Edits after the window went reach no view.
    controller.loadView();
    pumpMessages();

    auto& w = open();
    ASSERT_NE (w.getAlerts().getMessageAlert(), nullptr);
    EXPECT_TRUE (w.getAlerts().getMessageAlert()->getMessageLabel().getText().contains ("could not be saved"));
}

TEST_F (Window, CustomSizeWindowSendsItsRows)
{
    auto& w = open();
    w.getWindowScale().openCustomSizeWindow();
    auto* sizes = w.getWindowScale().getCustomSizeWindow();
    ASSERT_NE (sizes, nullptr);
    EXPECT_TRUE (sizes->isVisible());
    EXPECT_EQ (sizes->getSlider (2).getValue(), 110.0);
    MessageLog log (*sizes);

    // Typed 20: the slider holds it to 50.
    sizes->getSlider (0).setValue (20.0);
    sizes->getApplyButton (0).triggerClick();
    pumpMessages();
    sizes->getSlider (2).setValue (150.0);
    sizes->getCloseButton().triggerClick();
    pumpMessages();
    EXPECT_EQ (log.take().joinIntoString ("|"),
               "CustomSizeComponent applyButtonClicked newViewSize1:50|"
               "CustomSizeComponent closeButtonClicked newViewSize1:50 newViewSize2:100 newViewSize3:150 newViewSize4:120");
    EXPECT_FALSE (sizes->isVisible());
    EXPECT_EQ (w.getSettingsFile().values().running.viewSizeType, 0);
    EXPECT_DOUBLE_EQ (w.getWindowScale().getViewScale(), 0.5);
    EXPECT_EQ (w.getSettingsFile().values().viewSizes[2], 150);
    EXPECT_TRUE (settingsFile().existsAsFile());
}
