/*
 * Drives the panel of a convolution-style file loader with simulated clicks, drags and listener
 * messages, then checks three places: the widgets, the parameters of the model and the message
 * strings the panel sends. The fixture writes four small WAV files and prepares the model first;
 * each test then calls build(), some after changing the model, so that the panel starts from that
 * state. Display changes are pulled in by a timer tick, which the tests trigger by calling
 * timerCallback() themselves.
 */
#include "modules/cabinet/ModuleFxRaduVuDAViewController.h"

#include "LoaderPanelTestSupport.h"
#include "support/TemporaryFolder.h"
#include "support/dsp/WavBytes.h"
#include "support/modules/ModuleTestSupport.h"
#include "support/ui/SenderNames.h"

#include <gtest/gtest.h>

#include <cmath>

// This directory's tests compile as one unit: names of its own.
namespace raduvuda_panel_test {

using namespace widgettest;

namespace
{
using Engine = RaduVuDA;
using Panel = ModuleFxRaduVuDAViewController;

using Harness = LoaderPanelHarness<Panel>;
// Wrapping an empty message leaves just the wrapper text, so expected reports are built as wrap
// followed by the message.
const juce::String wrap = Harness::paramChanged ({});

juce::String writeResponse (const juce::File& file, int frames, int channels = 1)
{
    std::vector<float> samples ((size_t) (frames * channels));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.8f * std::exp (-0.0005f * (float) (i / (size_t) channels)) * std::sin (0.01f * (float) i);
    WavBytes::write (file.getFullPathName().toStdString(), WavBytes::floatFile (samples, channels, 48000));
    return file.getFullPathName();
}

struct RaduVuDAPanelTest : ::testing::Test
{
    // Declaration order matters here: responses is made from folder, and mouse and menus refer
    // into ui, so folder and ui must come before them.
    TemporaryFolder folder;
    juce::File responses = folder.subFolder ("responses");

    Harness ui;
    Mouse& mouse = ui.mouse;
    MenuCapture& menus = ui.menus;
    ModuleFxRaduVuDAModel model;
    // Set by build() and null until then. The harness opens and closes the panel; this is just a
    // pointer to it.
    Panel* panel = nullptr;

    void SetUp() override
    {
        // The names mix case and digits and are created out of order, so the list test can tell a
        // natural, case-blind sort from creation order or plain text order.
        for (auto* name : { "b.wav", "a10.wav", "a2.wav", "A1.wav" })
            writeResponse (responses.getChildFile (name), 2000);
        prepareModule (model, 48000.0f, 128);
    }

    // Kept apart from SetUp so that a test can change the model before the panel reads it. It
    // returns void because ASSERT_NE requires that, hence the panel goes into a member.
    void build()
    {
        panel = ui.open (model, 2106);
        ASSERT_NE (panel, nullptr);
    }

    // Closes the panel while the model still exists, since fixture members are destroyed after
    // TearDown.
    void TearDown() override { ui.close(); }

    // Hands over the messages gathered since the last call and empties the store, so a bare sent()
    // in a test discards earlier reports.
    juce::StringArray sent() { return ui.sent(); }

    juce::String path (const char* name) const { return responses.getChildFile (name).getFullPathName(); }

    // Builds the one report expected for a file change. The folder part comes from the new path,
    // so loading responses/a2.wav must also name responses as the last folder.
    juce::String fileReport (const juce::String& oldText, const juce::String& newText) const
    {
        return wrap + "LoadIRFile paramName:FilePath oldText:" + oldText + " curText:" + newText
             + " setLastFolder path:" + juce::File (newText).getParentDirectory().getFullPathName();
    }

    // Stands in for pressing OK in the file browser: the message goes straight to the panel's
    // listener, and the browser need not be open.
    void browse (const juce::String& chosen)
    {
        panel->actionListenerCallback ("TolvexFileBrowser okButtonClicked wavFileBrowser_ openFile path:" + chosen);
    }
};
} // namespace

TEST_F (RaduVuDAPanelTest, TheFactoryBuildsThePanelWithItsWidgetsInTableOrder)
{
    build();
    // Child order is also drawing order in JUCE, with later children in front. It matters where
    // bounds coincide: FadeInType and FadeOutType have the same rectangles as the two easing
    // lights and must come after them.
    const std::vector<std::pair<const char*, juce::Rectangle<int>>> expected {
        { "liveSwitchEditor_", {} },
        { "displayLightMainImage_", { 7, 25, 290, 146 } },
        { "EngineType", { 360, 48, 18, 18 } },
        { "displayLightEasingInImage_", { 304, 111, 40, 40 } },
        { "displayLightEasingOutImage_", { 352, 111, 40, 40 } },
        { "OnBypass", { 372, 1, 28, 28 } },
        { "DryLevel", { 9, 177, 40, 42 } },
        { "WetLevel", { 71, 177, 40, 42 } },
        { "PreDelay", { 132, 177, 40, 42 } },
        { "HPFreq", { 194, 177, 40, 42 } },
        { "LPFreq", { 255, 177, 40, 42 } },
        { "", { 9, 30, 286, 118 } },
        { "", { 10, 147, 48, 22 } },
        { "", { 57, 147, 48, 22 } },
        { "", { 104, 147, 48, 22 } },
        { "", { 152, 147, 48, 22 } },
        { "", { 199, 147, 48, 22 } },
        { "", { 246, 147, 48, 22 } },
        { "", { 308, 4, 11, 18 } },
        { "", { 6, 5, 214, 17 } },
        { "", { 217, 8, 6, 4 } },
        { "", { 217, 14, 6, 4 } },
        { "", { 231, 5, 66, 17 } },
        { "ResampleOn", { 315, 29, 66, 18 } },
        { "Shift", { 310, 67, 26, 28 } },
        { "", { 300, 97, 8, 8 } },
        { "", { 339, 97, 8, 8 } },
        { "Length", { 359, 67, 26, 28 } },
        { "FadeIn", { 310, 153, 26, 28 } },
        { "FadeOut", { 359, 153, 26, 28 } },
        { "FadeInType", { 304, 111, 40, 40 } },
        { "FadeOutType", { 352, 111, 40, 40 } },
    };
    EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (0, 0, 400, 244));
    EXPECT_EQ (panel->getModuleId(), 2106);
    // Stops the test on a count mismatch, because the loop below indexes expected by child number.
    ASSERT_EQ (panel->getNumChildComponents(), (int) expected.size());
    for (int i = 0; i < panel->getNumChildComponents(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (panel->getChildComponent (i)->getName(), expected[(size_t) i].first);
        EXPECT_EQ (panel->getChildComponent (i)->getBounds(), expected[(size_t) i].second);
    }
    EXPECT_EQ (panel->getChildComponent (11), &panel->getWaveform());
    // JUCE keeps a component's alpha in 8 bits, so 0.7 comes back rounded to a step of 1/255,
    // about 0.004.
    EXPECT_NEAR (panel->getWaveform().getAlpha(), 0.7f, 0.005f);
    // The view buttons toggle on each click, the list's steps do not.
    EXPECT_TRUE (panel->getViewButton (2).getClickingTogglesState());
    EXPECT_FALSE (panel->getListNext().getClickingTogglesState());
    // Defaults: on, matching the rate, the decibel view as the module keeps it.
    EXPECT_TRUE (panel->getOnSwitch().getToggleState());
    EXPECT_TRUE (panel->getMatchSampleRate().getToggleState());
    EXPECT_TRUE (panel->getDecibelButton().getToggleState());
    EXPECT_NEAR (panel->getKnob (Engine::shift)->getValue(), 0.5, 1.0e-5);
    EXPECT_TRUE (sent().isEmpty());

    // The lights follow the on switch at the next timer tick.
    const auto lit = snapshot (*panel);
    EXPECT_TRUE (writeReviewSnapshot (lit, "raduvuda-panel.png"));
    mouse.click (panel->getOnSwitch());
    EXPECT_EQ (sent(), juce::StringArray (wrap + "Tolvex2StateButton paramName:OnBypass oldValue:true curValue:false"));
    EXPECT_EQ (model.getParameter (Engine::onBypass), 0.0f);
    panel->timerCallback();
    const auto dark = snapshot (*panel);
    // Pixel (20, 60) lies in the main light's rectangle and (310, 140) in the easing-in light's,
    // so both lights are seen to go dark.
    EXPECT_LT (dark.getPixelAt (20, 60).getBrightness(), lit.getPixelAt (20, 60).getBrightness() - 0.05f);
    EXPECT_LT (dark.getPixelAt (310, 140).getBrightness(), lit.getPixelAt (310, 140).getBrightness());
}

TEST_F (RaduVuDAPanelTest, TheBrowserFillsTheListAndTheStepsLoadTheirChoice)
{
    build();
    browse (path ("a2.wav"));
    EXPECT_EQ (sent(), juce::StringArray (fileReport ("", path ("a2.wav"))));
    EXPECT_EQ (model.getFilePath(), path ("a2.wav"));
    auto& list = panel->getFileList();
    // Digits compare as numbers and case is ignored: a2 comes before a10, and A1 sorts among the
    // lower-case names.
    EXPECT_EQ (itemTexts (list), juce::StringArray ({ "A1", "a2", "a10", "b" }));
    for (int i = 0; i < list.getItems().getNumItems(); ++i)
        EXPECT_EQ (list.filePaths[i], responses.getChildFile (list.getItems().getItemText (i) + ".wav").getFullPathName());
    EXPECT_EQ (list.getSelectedItemIndex(), 1);

    // The waveform follows at the next timer tick (which a slow run may already have seen).
    panel->timerCallback();
    EXPECT_EQ (panel->getWaveform().getLength(), model.getFacts().trimmedLength);
    EXPECT_GT (panel->getWaveform().getLength(), 0);
    EXPECT_FALSE (model.waveformChanged.load());

    mouse.click (panel->getListNext());
    EXPECT_EQ (sent(), juce::StringArray (fileReport (path ("a2.wav"), path ("a10.wav"))));
    EXPECT_EQ (model.getFilePath(), path ("a10.wav"));
    mouse.click (panel->getListNext());
    // Drops the report of the step to b, the last entry, so the next check sees only the click
    // made at the end of the list.
    sent();
    mouse.click (panel->getListNext());
    EXPECT_TRUE (sent().isEmpty());
    EXPECT_EQ (list.getSelectedItemIndex(), 3);

    // Moves the selection to a2 without loading it. The model still holds b.wav, which is why the
    // next report gives b.wav as the old text while the step itself goes from index 1 to index 0.
    list.setSelectedItemIndex (1, juce::dontSendNotification);
    mouse.click (panel->getListPrevious());
    EXPECT_EQ (sent(), juce::StringArray (fileReport (path ("b.wav"), path ("A1.wav"))));
    mouse.click (panel->getListPrevious());
    EXPECT_TRUE (sent().isEmpty());
    // Choosing does not refill the list.
    EXPECT_EQ (list.getItems().getNumItems(), 4);
}

TEST_F (RaduVuDAPanelTest, AChosenPathHoldingEveryWidgetNameLoads)
{
    build();
    // The chosen path travels in the same string as the sender's name, so a panel that searched
    // the whole message for widget names could take it for another widget's message.
    const auto chosen = writeResponse (folder.subFolder (widgettest::everySenderPath).getChildFile ("y.wav"), 2000);
    browse (chosen);
    EXPECT_EQ (sent(), juce::StringArray (fileReport ("", chosen)));
    EXPECT_EQ (model.getFilePath(), chosen);
}

TEST_F (RaduVuDAPanelTest, AnUnreadableFileIsStoredAndReportedAndShowsNothing)
{
    build();
    browse (path ("a2.wav"));
    // Lets the waveform show a2.wav first, so the zero length and channel count below prove that
    // the display was cleared.
    panel->timerCallback();
    sent();
    const auto broken = folder.file ("broken/broken.wav").getFullPathName();
    browse (broken);
    EXPECT_EQ (sent(), juce::StringArray (fileReport (path ("a2.wav"), broken)));
    EXPECT_EQ (model.getFilePath(), broken);
    panel->timerCallback();
    EXPECT_EQ (panel->getWaveform().getChannelCount(), 0);
    EXPECT_EQ (panel->getWaveform().getLength(), 0);
}

TEST_F (RaduVuDAPanelTest, TheLoadButtonOpensTheBrowserInTheFilesFolder)
{
    model.setTextParameter (0, path ("b.wav"));
    model.calcTextParameter (0);
    build();
    auto& browser = panel->getFileBrowser();
    mouse.click (panel->getLoadButton());
    EXPECT_TRUE (browser.isVisible());
    EXPECT_EQ (browser.getBrowser()->getRoot(), responses);
    browser.hide();
    panel->actionListenerCallback ("TolvexFileBrowser cancelButtonClicked wavFileBrowser_ openFile");
    EXPECT_TRUE (sent().isEmpty());
    EXPECT_EQ (model.getFilePath(), path ("b.wav"));
}

TEST_F (RaduVuDAPanelTest, TheDownSamplingMenuSetsTheEngineAndReportsPositions)
{
    build();
    auto& knob = panel->getDownSampleKnob();
    mouse.click (knob);
    ASSERT_EQ (menus.count(), 1);
    EXPECT_TRUE (menus.items()[0].ticked);
    // Menu choices count from 1 and reported positions from 0, so choice 3 is position 2, stored
    // in the parameter as 2/3.
    menus.choose (3);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "TolvexKnob paramName:EngineType oldValue:0 curValue:2"));
    EXPECT_NEAR (model.getParameter (Engine::engineTypeParameter), 2.0f / 3.0f, 1.0e-5f);
    EXPECT_EQ (model.getEngineType(), 2);

    mouse.click (knob);
    EXPECT_TRUE (menus.items()[2].ticked);
    // Choosing the ticked entry again changes nothing and must send no report.
    menus.choose (3);
    EXPECT_TRUE (sent().isEmpty());
}

TEST_F (RaduVuDAPanelTest, ShiftStepsMoveOneSampleAtTheEngineRate)
{
    // Prepares the model again at 44100 before the panel is built, because the expected step of
    // one sample depends on this rate.
    prepareModule (model, 44100.0f, 128);
    model.setParameter (Engine::shift, 0.0f);
    build();
    ASSERT_EQ (model.getFacts().engineSampleRate, 44100);
    // Shift is already at its lower end, so stepping back leaves it at 0, yet the click is still
    // reported with equal old and new values.
    mouse.click (panel->getShiftBack());
    EXPECT_EQ (sent(), juce::StringArray (wrap + "TolvexKnob paramName:Shift oldValue:0.0000000000 curValue:0.0000000000"));
    EXPECT_EQ (model.getParameter (Engine::shift), 0.0f);

    // One sample is 1 / 44100 = 0.0000226757, which needs the ten decimals of this report; other
    // knobs, such as WetLevel, report five.
    mouse.click (panel->getShiftOn());
    EXPECT_EQ (sent(), juce::StringArray (wrap + "TolvexKnob paramName:Shift oldValue:0.0000000000 curValue:0.0000226757"));
    EXPECT_EQ (model.getParameter (Engine::shift), (float) (1.0 / 44100.0));
    // The knob shows it on its own grid.
    EXPECT_NEAR (panel->getKnob (Engine::shift)->getValue(), 1.0 / 44100.0, 1.0e-5);
}

TEST_F (RaduVuDAPanelTest, ViewButtonsZoomScrollAndScaleTheModulesView)
{
    // Differs from the default, so the button can only be off if the panel read the model's
    // setting.
    model.decibelView = false;
    model.setTextParameter (0, writeResponse (responses.getChildFile ("long.wav"), 28600, 2));
    model.calcTextParameter (0);
    build();
    auto& waveform = panel->getWaveform();
    EXPECT_FALSE (panel->getDecibelButton().getToggleState());
    EXPECT_EQ (waveform.getChannelCount(), 2);
    EXPECT_TRUE (writeReviewSnapshot (snapshot (*panel), "raduvuda-panel-stereo.png"));

    // Zoom halves from 1 to 0.5, then the offset moves by 0.25, half of that zoom, and back. A
    // snapshot paints the panel after each click, before the model's view values are read.
    mouse.click (panel->getViewButton (2));
    snapshot (*panel);
    EXPECT_EQ (model.viewZoom, 0.5f);
    mouse.click (panel->getViewButton (3));
    snapshot (*panel);
    EXPECT_EQ (model.viewOffset, 0.25f);
    mouse.click (panel->getViewButton (4));
    snapshot (*panel);
    EXPECT_EQ (model.viewOffset, 0.0f);
    mouse.click (panel->getViewButton (0));
    snapshot (*panel);
    EXPECT_EQ (model.viewZoom, 1.0f);

    // Zooms in again so that button 1 has something to undo: it must bring back zoom 1 and offset
    // 0.
    mouse.click (panel->getViewButton (2));
    mouse.click (panel->getViewButton (1));
    snapshot (*panel);
    EXPECT_EQ (model.viewZoom, 1.0f);
    EXPECT_EQ (model.viewOffset, 0.0f);

    mouse.click (panel->getDecibelButton());
    EXPECT_TRUE (model.decibelView);
    // None of the view clicks above may send a report, unlike parameter edits.
    EXPECT_TRUE (sent().isEmpty());
}

TEST_F (RaduVuDAPanelTest, TheInformationButtonTogglesTheOverlay)
{
    model.setTextParameter (0, path ("a2.wav"));
    model.calcTextParameter (0);
    build();
    const auto plain = snapshot (*panel);
    mouse.click (panel->getInformationButton(), { 5.0f, 9.0f });
    EXPECT_TRUE (panel->getInformationButton().getToggleState());
    const auto covered = snapshot (*panel);
    // The overlay dims the display around its centred text.
    EXPECT_LT (covered.getPixelAt (20, 40).getBrightness(), plain.getPixelAt (20, 40).getBrightness() - 0.05f);
    // Pixel (20, 200) is on the DryLevel knob, below the display, and must stay exactly the same
    // under the overlay.
    EXPECT_EQ (covered.getPixelAt (20, 200), plain.getPixelAt (20, 200));
    mouse.click (panel->getInformationButton(), { 5.0f, 9.0f });
    EXPECT_EQ (snapshot (*panel).getPixelAt (20, 40), plain.getPixelAt (20, 40));
    EXPECT_TRUE (sent().isEmpty());
}

TEST_F (RaduVuDAPanelTest, AutomationRefreshesOnlyMacroAssignedWidgets)
{
    build();
    panel->actionListenerCallback ("MacroParameterIndexMenu paramName:WetLevel oldIndex:0 curIndex:9");
    EXPECT_EQ (sent(), juce::StringArray (Harness::macroChanged ("MacroParameterIndexMenu paramName:WetLevel oldIndex:0 curIndex:9")));
    EXPECT_EQ (model.getMacroParameterIndex (Engine::wetLevel), 9);
    // Both values change in the model behind the panel's back. Only WetLevel is assigned to index
    // 9, so the DryLevel knob must keep showing 0.5 although its parameter is now 0.1.
    model.setParameter (Engine::wetLevel, 0.9f);
    model.setParameter (Engine::dryLevel, 0.1f);
    panel->setParameterAutomated (9, 0.9f);
    EXPECT_NEAR (panel->getKnob (Engine::wetLevel)->getValue(), 0.9, 1.0e-5);
    EXPECT_NEAR (panel->getKnob (Engine::dryLevel)->getValue(), 0.5, 1.0e-5);
    EXPECT_TRUE (sent().isEmpty());

    // A knob edit sets its parameter and is reported on release.
    auto& wet = *panel->getKnob (Engine::wetLevel);
    // Dragging 19 pixels down lowers the value. The exact result depends on the knob's drag
    // scaling, so the checks cover just the report's beginning and the direction of change.
    mouse.press (wet, { 20.0f, 21.0f });
    mouse.drag (wet, { 20.0f, 40.0f });
    mouse.release (wet, { 20.0f, 40.0f });
    const auto reports = sent();
    ASSERT_EQ (reports.size(), 1);
    EXPECT_TRUE (reports[0].startsWith (wrap + "TolvexKnob paramName:WetLevel oldValue:0.90000 curValue:")) << reports[0];
    EXPECT_LT (model.getParameter (Engine::wetLevel), 0.9f);
}

TEST_F (RaduVuDAPanelTest, LiveSwitchOverlaySwitchesTheModuleWithoutUndo)
{
    build();
    panel->showLiveSwitchEditor (5, true);
    // One click on the overlay must reach three places: entry 5 of the live switches, the OnBypass
    // parameter and the panel's own on switch.
    mouse.click (*panel->getLiveSwitchEditor().getSwitch());
    EXPECT_FALSE (model.liveSwitches().get (5));
    EXPECT_EQ (model.getParameter (Engine::onBypass), 0.0f);
    EXPECT_FALSE (panel->getOnSwitch().getToggleState());
    // Messages may be sent here, but none may ask for a history entry.
    for (const auto& message : sent())
        EXPECT_FALSE (message.contains ("addHistory")) << message;
}

} // namespace raduvuda_panel_test
