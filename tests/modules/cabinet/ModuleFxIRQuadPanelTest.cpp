/*
 * Drives the four-slot impulse response panel with simulated mouse input and message strings, then
 * compares the widgets, the model's parameters and texts, and the messages that leave the panel.
 * The fixture writes real WAV files to temporary folders because the lists are filled from folder
 * contents. A test first puts the model into the state it wants, then calls build(), acts, and
 * reads sent(). That call hands over what has gathered since the last one, so a skipped read would
 * mix an old message into the next expectation.
 */
#include "modules/cabinet/ModuleFxIRQuadViewController.h"

#include "LoaderPanelTestSupport.h"
#include "support/TemporaryFolder.h"
#include "support/dsp/WavBytes.h"
#include "support/modules/ModuleTestSupport.h"
#include "support/ui/SenderNames.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace widgettest;

namespace
{
using Model = ModuleFxIRQuadModel;
using Panel = ModuleFxIRQuadViewController;

using Harness = LoaderPanelHarness<Panel>;
// An empty body yields just the text that goes before a report, so the expectations below append
// the body themselves.
const juce::String wrap = Harness::paramChanged ({});

// A short decaying response, so a slot loaded from it draws bars.
juce::String writeResponse (const juce::File& file)
{
    // With i from 0 the samples run 0.9, -0.72, 0.576 and so on, swinging both ways while they
    // shrink.
    std::vector<float> samples (64);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.9f * std::pow (0.8f, (float) i) * (i % 2 == 0 ? 1.0f : -1.0f);
    WavBytes::write (file.getFullPathName().toStdString(), WavBytes::floatFile (samples, 1, 48000));
    return file.getFullPathName();
}

// In-class initialisers run in declaration order, so the folder must stay ahead of its subfolders,
// and ui ahead of the two references taken from it.
struct IRQuadPanelTest : ::testing::Test
{
    TemporaryFolder folder;
    juce::File shared = folder.subFolder ("shared");
    juce::File responses = folder.subFolder ("responses");
    juce::File other = folder.subFolder ("other");
    juce::File lastWavFolder = folder.subFolder ("player");
    // The order matters: the second entry is the folder that slots without a file browse from and
    // report. The first is a different folder, so mixing up the two would show in the messages.
    juce::Array<juce::File*> controllerFiles { &lastWavFolder, &shared };

    Harness ui;
    Mouse& mouse = ui.mouse;
    MenuCapture& menus = ui.menus;
    Model model;
    // Null until build() has run.
    Panel* panel = nullptr;

    void SetUp() override
    {
        // The names are out of order, mixed in case and numbered, so a list that merely kept
        // creation or byte order would be noticed.
        for (auto* name : { "c10.wav", "a.wav", "B.wav", "c9.wav" })
            writeResponse (responses.getChildFile (name));
        writeResponse (other.getChildFile ("x.wav"));
        prepareModule (model, 48000.0f, 128);
    }

    // Left to the tests rather than done in SetUp, so that a path or sample rate can be in the
    // model before the panel opens. It returns void because the ASSERT macros require that.
    void build()
    {
        panel = ui.open (model, 2105);
        ASSERT_NE (panel, nullptr);
        ASSERT_TRUE (panel->isNeedControllerFilesArray());
        // The folders arrive after the panel is open; the reports that name the shared folder
        // depend on this call.
        panel->setNeededControllerFilesArray (&controllerFiles);
    }

    // The panel has to go while the model still exists. Members are destroyed in reverse order, so
    // leaving this to the destructors would end the model before ui.
    void TearDown() override { ui.close(); }

    juce::StringArray sent() { return ui.sent(); }

    juce::String path (const char* name) const { return responses.getChildFile (name).getFullPathName(); }

    // Here slot counts from 1, as the parameter names do, while getRow and the text parameters
    // count from 0: sourceReport (2, ...) belongs to getRow (1). The folder is the chosen file's
    // own, or the shared one for "dry signal" and "empty".
    juce::String sourceReport (int slot, const juce::String& oldText, const juce::String& newText, const juce::File& folderNamed) const
    {
        return wrap + "LoadIRFile paramName:IR" + juce::String (slot) + "Path oldText:" + oldText + " curText:" + newText
             + " setLastFolder path:" + folderNamed.getFullPathName();
    }
};

// Expected children in stacking order: name and bounds.
std::vector<std::pair<juce::String, juce::Rectangle<int>>> expectedChildren()
{
    // Widgets without a name are told apart by position and bounds alone. The live switch overlay
    // has empty bounds until it is shown.
    std::vector<std::pair<juce::String, juce::Rectangle<int>>> children {
        { "liveSwitchEditor_", {} },        { "OnBypass", { 7, 6, 24, 25 } }, { "StereoOn", { 8, 38, 22, 16 } },
        { "IRType", { 148, 4, 67, 59 } }, { "", { 215, 11, 22, 22 } },      { "", { 215, 33, 22, 22 } },
    };
    // The rows have no common pitch: the knobs step by 44, but the lists go from 70 to 113, a step
    // of 43, and by 44 after that. Hence a table per column instead of a formula.
    const int knobY[] { 67, 111, 155, 199 }, listY[] { 70, 113, 157, 201 }, nextY[] { 78, 121, 165, 209 },
              onY[] { 70, 114, 158, 202 }, polarityY[] { 86, 130, 174, 218 }, levelY[] { 85, 129, 173, 217 },
              pictureY[] { 72, 115, 159, 203 };
    // Turns the row index into the parameter's name: slot (0, "On") gives "IR1On".
    const auto slot = [] (int k, const char* what) { return "IR" + juce::String (k + 1) + what; };
    // The first list ends at 78 + 96 = 174, where the arrows begin. The other three end at 184 and
    // run beneath the arrows, which come later in the order and so lie in front.
    for (int k = 0; k < 4; ++k)
        children.push_back ({ "", { 78, listY[k], k == 0 ? 96 : 106, 15 } });
    for (int k = 0; k < 4; ++k)
        children.push_back ({ "", { 174, listY[k], 10, 8 } });
    // The lower arrow starts where the upper one ends: 70 + 8 = 78 in the first row.
    for (int k = 0; k < 4; ++k)
        children.push_back ({ "", { 174, nextY[k], 10, 8 } });
    for (int k = 0; k < 4; ++k)
        children.push_back ({ slot (k, "On"), { 10, onY[k], 28, 28 } });
    for (int k = 0; k < 4; ++k)
        children.push_back ({ slot (k, "Delay"), { 211, knobY[k], 34, 34 } });
    for (int k = 0; k < 4; ++k)
        children.push_back ({ slot (k, "Pan"), { 38, knobY[k], 34, 34 } });
    children.push_back ({ "OutputLevel", { 346, 10, 34, 34 } });
    for (int k = 0; k < 4; ++k)
        children.push_back ({ "", { 193, knobY[k], 16, 18 } });
    for (int k = 0; k < 4; ++k)
        children.push_back ({ slot (k, "PhaseOn"), { 193, polarityY[k], 16, 18 } });
    for (int k = 0; k < 4; ++k)
        children.push_back ({ slot (k, "Level"), { 72, levelY[k], 120, 19 } });
    // Both sides use the same bounds, so the two pictures of a slot lie on top of one another. The
    // side is the outer loop: four pictures of one side, then four of the other.
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < 4; ++k)
            children.push_back ({ "", { 248, pictureY[k], 139, 25 } });
    children.push_back ({ "prefButton_", { 271, 26, 17, 17 } });
    return children;
}
} // namespace

TEST_F (IRQuadPanelTest, TheFactoryBuildsThePanelWithItsWidgetsInTableOrder)
{
    build();
    EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (0, 0, 400, 244));
    EXPECT_EQ (panel->getModuleId(), 2105);
    const auto expected = expectedChildren();
    // The table holds 52 entries. This is an ASSERT because the loop below indexes the table by
    // child number.
    ASSERT_EQ (panel->getNumChildComponents(), (int) expected.size());
    for (int i = 0; i < panel->getNumChildComponents(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (panel->getChildComponent (i)->getName(), expected[(size_t) i].first);
        EXPECT_EQ (panel->getChildComponent (i)->getBounds(), expected[(size_t) i].second);
    }
    // Defaults: on, mono (pans disabled), slot A on with the unit impulse, routing 0.
    EXPECT_TRUE (panel->getOnButton().getToggleState());
    EXPECT_FALSE (panel->getStereoButton().getToggleState());
    EXPECT_TRUE (panel->getRow (0).on.getToggleState());
    EXPECT_FALSE (panel->getRow (1).on.getToggleState());
    for (int k = 0; k < 4; ++k)
        EXPECT_FALSE (panel->getRow (k).pan.isEnabled()) << k;
    EXPECT_EQ (panel->getRow (0).list.getPathFile(), "dry signal");
    EXPECT_EQ (panel->getRoutingIndex(), 0);
    // The float 0.2 widened to a double is off by about 3e-9, so an exact comparison would fail.
    EXPECT_NEAR (panel->getOutputKnob().getValue(), 0.2, 1.0e-5);
    // Filling the widgets from the model must not look like an edit by the user.
    EXPECT_TRUE (sent().isEmpty());

    // The background is drawn, and slot A's unit impulse shows as a bar
    // over the pale screen of its left picture.
    const auto image = snapshot (*panel);
    EXPECT_TRUE (writeReviewSnapshot (image, "irquad-panel.png"));
    EXPECT_EQ (image.getPixelAt (120, 30).getAlpha(), 255);
    EXPECT_GT (image.getPixelAt (300, 95).getBrightness(), 0.6f);
    // Both points lie in slot A's picture, the darker one in its first column, where the impulse
    // is. Comparing the two avoids fixing exact colours.
    EXPECT_LT (image.getPixelAt (248, 80).getBrightness(), image.getPixelAt (300, 80).getBrightness());
}

TEST_F (IRQuadPanelTest, ListsShowTheFolderInNaturalOrderAndTheArrowsLoadTheirChoice)
{
    // The setter counts slots from 1 and the text parameter from 0, so both lines concern the same
    // slot. They come before build() so that the panel opens with the file's folder listed.
    model.setIRPath2 (path ("c9.wav"));
    model.calcTextParameter (1);
    build();
    auto& row = panel->getRow (1);
    // Case is ignored and numbers compare by value; a byte order would give B, a, c10, c9. The two
    // special sources follow the files.
    EXPECT_EQ (itemTexts (row.list), juce::StringArray ({ "a", "B", "c9", "c10", "dry signal", "empty" }));
    EXPECT_EQ (row.list.getSelectedItemIndex(), 2);

    // Next: c10, then the two special sources, then nothing more.
    mouse.click (row.nextFile);
    EXPECT_EQ (sent(), juce::StringArray (sourceReport (2, path ("c9.wav"), path ("c10.wav"), responses)));
    EXPECT_EQ (model.getTextParameter (1), path ("c10.wav"));
    mouse.click (row.nextFile);
    EXPECT_EQ (sent(), juce::StringArray (sourceReport (2, path ("c10.wav"), "dry signal", shared)));
    mouse.click (row.nextFile);
    EXPECT_EQ (sent(), juce::StringArray (sourceReport (2, "dry signal", "empty", shared)));
    EXPECT_EQ (model.getTextParameter (1), "empty");
    mouse.click (row.nextFile);
    EXPECT_TRUE (sent().isEmpty());

    // The list is not rebuilt by a choice; previous stops at the first file.
    row.list.setSelectedItemIndex (1, juce::dontSendNotification);
    // The list was moved to "B" silently while the model still holds "empty". The report below
    // gives "empty" as the old text, so that text comes from the model and not from the list.
    mouse.click (row.previousFile);
    EXPECT_EQ (sent(), juce::StringArray (sourceReport (2, "empty", path ("a.wav"), responses)));
    EXPECT_EQ (row.list.getSelectedItemIndex(), 0);
    mouse.click (row.previousFile);
    EXPECT_TRUE (sent().isEmpty());
    EXPECT_EQ (itemTexts (row.list).size(), 6);
}

TEST_F (IRQuadPanelTest, PickingFromTheListLoadsTheSourceAndRedrawsTheRow)
{
    build();
    auto& row = panel->getRow (0);
    // Establishes that bars are there to lose; otherwise the final count of 1 would prove nothing.
    ASSERT_GT (row.leftPicture.getShape().getNumRectangles(), 1);
    mouse.click (row.list);
    ASSERT_EQ (menus.count(), 1);
    // This slot's list has no files, so the special sources come first and "empty" has id 2.
    menus.choose (2); // "empty"
    EXPECT_EQ (sent(), juce::StringArray (sourceReport (1, "dry signal", "empty", shared)));
    EXPECT_EQ (model.getTextParameter (0), "empty");
    // An empty slot contributes nothing: the centre line alone.
    EXPECT_EQ (row.leftPicture.getShape().getNumRectangles(), 1);
}

TEST_F (IRQuadPanelTest, TheBrowserOpensBesideTheSlotsFileAndItsAnswerLoadsTheFile)
{
    model.setIRPath3 (path ("a.wav"));
    model.calcTextParameter (2);
    build();
    auto& browser = panel->getFileBrowser();
    // One browser serves the four rows. The letter in the sender name of its answer, C for index
    // 2, says which row asked.
    mouse.click (panel->getRow (2).folder);
    EXPECT_TRUE (browser.isVisible());
    EXPECT_EQ (browser.getBrowser()->getRoot(), responses);
    browser.hide();
    // A slot without a file opens the shared folder.
    mouse.click (panel->getRow (0).folder);
    EXPECT_EQ (browser.getBrowser()->getRoot(), shared);
    browser.hide();
    EXPECT_TRUE (sent().isEmpty());

    // A cancelled browser changes nothing.
    panel->actionListenerCallback ("TolvexFileBrowser cancelButtonClicked wavFileBrowserC_ openFile");
    EXPECT_TRUE (sent().isEmpty());
    EXPECT_EQ (model.getTextParameter (2), path ("a.wav"));

    // Confirming row C with a file in another folder rebuilds list C there.
    const auto chosen = other.getChildFile ("x.wav").getFullPathName();
    panel->actionListenerCallback ("TolvexFileBrowser okButtonClicked wavFileBrowserC_ openFile path:" + chosen);
    EXPECT_EQ (sent(), juce::StringArray (sourceReport (3, path ("a.wav"), chosen, other)));
    EXPECT_EQ (model.getTextParameter (2), chosen);
    // The entries of the old folder are gone, and the new file is at index 0.
    EXPECT_EQ (itemTexts (panel->getRow (2).list), juce::StringArray ({ "x", "dry signal", "empty" }));
    EXPECT_EQ (panel->getRow (2).list.getSelectedItemIndex(), 0);
}

TEST_F (IRQuadPanelTest, AChosenPathIsLoadedEvenWhenItNamesAWidget)
{
    build();
    // The chosen path itself contains sender names, so a handler that searched the whole message
    // for them could pick the wrong row.
    const auto odd = folder.subFolder (widgettest::everySenderPath);
    const auto chosen = writeResponse (odd.getChildFile ("y.wav"));
    // Each slot's browser answer reaches that slot only.
    const juce::StringArray before { "dry signal", "empty", "empty", "empty" };
    for (int slot = 0; slot < 4; ++slot)
    {
        // 'A' + slot is an int, so it is cast back to a character: slot 2 gives
        // "wavFileBrowserC_".
        panel->actionListenerCallback (FileBrowserRules::okMessage (1, juce::String ("wavFileBrowser") + char ('A' + slot) + "_", chosen));
        EXPECT_EQ (sent(), juce::StringArray (sourceReport (slot + 1, before[slot], chosen, odd))) << slot;
        // After slot 1, rows 0 and 1 hold the chosen file while rows 2 and 3 still say "empty".
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ (model.getTextParameter (row), row <= slot ? chosen : before[row]) << slot;
    }
}

TEST_F (IRQuadPanelTest, RoutingStepsWrapAroundAndReportStepNumbers)
{
    build();
    // Five steps, 0 to 4, are stored as step / 4, so stepping back from 0 lands on 4 and stores
    // 1.0.
    mouse.click (panel->getRoutingPrevious());
    EXPECT_EQ (sent(), juce::StringArray (wrap + "PopupMenuNumber paramName:IRType oldValue:0 curValue:4"));
    EXPECT_EQ (model.getParameter (Model::irType), 1.0f);
    mouse.click (panel->getRoutingNext());
    EXPECT_EQ (sent(), juce::StringArray (wrap + "PopupMenuNumber paramName:IRType oldValue:4 curValue:0"));
    EXPECT_EQ (model.getParameter (Model::irType), 0.0f);
    mouse.click (panel->getRoutingNext());
    EXPECT_EQ (sent(), juce::StringArray (wrap + "PopupMenuNumber paramName:IRType oldValue:0 curValue:1"));
    EXPECT_EQ (model.getParameter (Model::irType), 0.25f);

    // The panel's copy follows the model, halves to even.
    for (auto [value, index] : { std::pair { 0.625f, 2 }, { 0.875f, 4 }, { 0.375f, 2 }, { 0.3f, 1 } })
    {
        // Times four, the values are 2.5, 3.5, 1.5 and 1.2, which give 2, 4, 2 and 1.
        model.setParameter (Model::irType, value);
        panel->loadParameterState();
        EXPECT_EQ (panel->getRoutingIndex(), index) << value;
    }
}

TEST_F (IRQuadPanelTest, DelayKnobsShowSamplesAtTheModelsRate)
{
    struct Case
    {
        float rate;
        double value;
        const char* text;
    };
    // The middle, 0.5, is no delay. The range is 200 samples either way at 48000 and 62000 but 400
    // at 64000 and 96000: it changes in a step and not in proportion to the rate.
    for (const auto& c : { Case { 48000.0f, 0.75, "100 samples" }, Case { 48000.0f, 1.0, "200 samples" },
                           Case { 48000.0f, 0.5, "0 samples" }, Case { 96000.0f, 0.75, "200 samples" },
                           Case { 64000.0f, 0.75, "200 samples" }, Case { 64000.0f, 0.0, "-400 samples" },
                           Case { 62000.0f, 0.0, "-200 samples" } })
    {
        // The rate is set before the panel opens, and the panel is opened anew for each case.
        prepareModule (model, c.rate, 128);
        build();
        EXPECT_EQ (panel->getRow (3).delay.getTextFromValue (c.value), c.text) << c.rate << " " << c.value;
    }
}

TEST_F (IRQuadPanelTest, PreferencesToggleFromTheStatesTheMenuShowed)
{
    build();
    mouse.press (panel->getPreferencesButton(), { 8.0f, 8.0f });
    mouse.release (panel->getPreferencesButton(), { 8.0f, 8.0f });
    ASSERT_EQ (menus.count(), 1);
    const auto items = menus.items();
    ASSERT_EQ (items.size(), 6u);
    const char* texts[] { "Match Sample Rate - IR A", "Match Sample Rate - IR B", "Match Sample Rate - IR C",
                          "Match Sample Rate - IR D" };
    for (int k = 0; k < 4; ++k)
    {
        // Ids start at 1 because 0 is what a menu returns when it is dismissed, as at the end of
        // this test.
        EXPECT_EQ (items[(size_t) k].id, k + 1);
        EXPECT_EQ (items[(size_t) k].text, texts[k]);
        EXPECT_TRUE (items[(size_t) k].ticked);
    }
    EXPECT_TRUE (items[4].separator);
    EXPECT_EQ (items[5].id, 5);
    EXPECT_EQ (items[5].text, "Set Slider as Ratio");
    EXPECT_FALSE (items[5].ticked);

    // Slot A's switch changes elsewhere while the menu is open.
    model.setParameter (Model::slotParameter (0, Model::slotResample), 0.0f);
    // The menu showed a tick, so the choice means off, although the model is off already.
    // Inverting the model's present value would switch it on again.
    menus.choose (1);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "PopupMenuBool paramName:IR1ResampleOn oldValue:true curValue:false"));
    EXPECT_EQ (model.getParameter (Model::slotParameter (0, Model::slotResample)), 0.0f);

    // The level sliders' bubble follows the ratio switch at once.
    auto& level = panel->getRow (1).level;
    // Naming the base class bypasses the override and gives the bare number, so the test checks
    // just the prefix put before it.
    const auto tenTimes = level.TolvexHorizontalSlider10::getTextFromValue (0.5);
    EXPECT_EQ (level.getTextFromValue (0.5), "Level: " + tenTimes);
    mouse.click (panel->getPreferencesButton());
    menus.choose (5);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "PopupMenuBool paramName:IRVolAsRatio oldValue:false curValue:true"));
    EXPECT_EQ (level.getTextFromValue (0.5), "Mix Ratio: " + tenTimes);

    mouse.click (panel->getPreferencesButton());
    menus.choose (0);
    EXPECT_TRUE (sent().isEmpty());
}

TEST_F (IRQuadPanelTest, StereoEnablesThePansAndMonoLeavesTheRightPicturesEmpty)
{
    build();
    auto& row = panel->getRow (0);
    mouse.click (panel->getStereoButton());
    EXPECT_EQ (sent(), juce::StringArray (wrap + "Tolvex2StateButton paramName:StereoOn oldValue:false curValue:true"));
    EXPECT_EQ (model.getParameter (Model::stereoOn), 1.0f);
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE (panel->getRow (k).pan.isEnabled()) << k;
    EXPECT_GT (row.rightPicture.getShape().getNumRectangles(), 1);
    // The two pictures overlap, so they need different colours to be told apart.
    EXPECT_NE (row.rightPicture.getColour(), row.leftPicture.getColour());

    mouse.click (panel->getStereoButton());
    // Discards the report of the second click.
    sent();
    EXPECT_FALSE (row.pan.isEnabled());
    EXPECT_EQ (row.rightPicture.getShape().getNumRectangles(), 1);
    EXPECT_GT (row.leftPicture.getShape().getNumRectangles(), 1);
}

TEST_F (IRQuadPanelTest, SwitchesAndKnobsEditTheModelAndReportTheirHistory)
{
    build();
    auto& row = panel->getRow (0);
    mouse.click (row.on);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "Tolvex2StateButton paramName:IR1On oldValue:true curValue:false"));
    EXPECT_EQ (model.getParameter (Model::slotParameter (0, Model::slotOn)), 0.0f);
    EXPECT_EQ (row.leftPicture.getShape().getNumRectangles(), 1);

    mouse.doubleClick (panel->getOutputKnob());
    // Drops anything the double click sent, so the drag below starts from 0.2 with an empty
    // record.
    sent();
    mouse.press (panel->getOutputKnob(), { 17.0f, 17.0f });
    // Ten pixels upwards raise the value.
    mouse.drag (panel->getOutputKnob(), { 17.0f, 7.0f });
    mouse.release (panel->getOutputKnob(), { 17.0f, 7.0f });
    const auto messages = sent();
    // Press, drag and release together make one history entry, not one per movement.
    ASSERT_EQ (messages.size(), 1);
    EXPECT_TRUE (messages[0].startsWith (wrap + "TolvexKnob paramName:OutputLevel oldValue:0.20000 curValue:")) << messages[0];
    EXPECT_GT (model.getParameter (Model::outputLevel), 0.2f);
    // The model stores floats, so the knob's double is narrowed before the two are compared.
    EXPECT_EQ ((double) model.getParameter (Model::outputLevel), (double) (float) panel->getOutputKnob().getValue());

    // A macro assignment names its parameter; the model keeps it.
    panel->actionListenerCallback ("MacroParameterIndexMenu paramName:IR2PhaseOn oldIndex:0 curIndex:3");
    EXPECT_EQ (sent(), juce::StringArray (Harness::macroChanged ("MacroParameterIndexMenu paramName:IR2PhaseOn oldIndex:0 curIndex:3")));
    EXPECT_EQ (model.getMacroParameterIndex (Model::slotParameter (1, Model::slotPhase)), 3);

    // Automation refreshes only the macro-assigned widgets.
    model.setParameter (Model::slotParameter (1, Model::slotPhase), 1.0f);
    model.setParameter (Model::slotParameter (2, Model::slotPhase), 1.0f);
    // Both polarities changed in the model, but just IR2's has a macro. Row 2 therefore goes on
    // showing its old state.
    panel->setParameterAutomated (0, 0.0f);
    EXPECT_TRUE (panel->getRow (1).polarity.getToggleState());
    EXPECT_FALSE (panel->getRow (2).polarity.getToggleState());
    EXPECT_TRUE (sent().isEmpty());
}

TEST_F (IRQuadPanelTest, LiveSwitchOverlaySwitchesTheModuleWithoutUndo)
{
    build();
    panel->showLiveSwitchEditor (2, true);
    mouse.click (*panel->getLiveSwitchEditor().getSwitch());
    EXPECT_FALSE (model.liveSwitches().get (2));
    EXPECT_EQ (model.getParameter (Model::onBypass), 0.0f);
    EXPECT_FALSE (panel->getOnButton().getToggleState());
    // Other messages may leave the panel here; what none may contain is a history entry.
    for (const auto& message : sent())
        EXPECT_FALSE (message.contains ("addHistory")) << message;
}
