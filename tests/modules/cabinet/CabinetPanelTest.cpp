/*
 * Drives a real cabinet panel in a test window and checks the model's values, the state of the
 * widgets and the messages the panel sends. The fixture builds a small library of empty files,
 * hands it to the model before the panel exists, and starts logging once the panel is shown. Tests
 * work in two directions: names stored in the model are loaded into the panel, while clicks and
 * picks go through the panel to the model and come out as history messages. Reading the log
 * empties it, so each check covers what was sent since the last one.
 */
#include "modules/cabinet/ModuleCabinetStandardViewController.h"
#include "support/ui/WidgetHarness.h"
#include "ui/floor/ModuleViewFactory.h"

#include <gtest/gtest.h>

using namespace widgettest;
using P = ModuleCabinetStandardModel::Parameter;
using Step = ModuleCabinetStandardViewController::Step;

namespace
{
// Floor 2 and column 3 are the ones SetUp gives the panel; change them together.
const juce::String wrap = "ModuleViewController addHistory oldFloorId:2 oldColumnId:3 ParamChanged:";

// The texts in menu order, so a position in this array is also the item index that pick selects.
juce::StringArray itemsOf (ComboBoxCustom& box)
{
    juce::StringArray items;
    for (int i = 0; i < box.getItems().getNumItems(); ++i)
        items.add (box.getItems().getItemText (i));
    return items;
}

// A library of empty recordings: the panel only lists names.
void makeLibrary (const juce::File& library)
{
    // Chosen to trip simple listings: a plain text sort puts "Cab 10" before "cab 2", and cutting
    // off an extension turns "Vintage.4x12" into "Vintage". "Empty" and "Mix Ready" get no
    // recordings.
    for (const auto* cabinet : { "Cab 10", "cab 2", "Cab 1", "Vintage.4x12", "DI Box", "Mix Ready", "Empty" })
        library.getChildFile (cabinet).createDirectory();
    // The text file, the ".bak" file and the file outside any cabinet are decoys that must not
    // show up in a microphone list.
    for (const auto* file : { "Cab 1/Studio7.dat", "Cab 1/ribbon 10.dat", "Cab 1/Ribbon 9.dat", "Cab 1/notes.txt",
                              "Cab 1/Studio7.dat.bak", "cab 2/Studio7.dat", "DI Box/Direct.dat", "Loose.dat" })
        library.getChildFile (file).create();
}

// The order of the members matters: library is taken from folder, mouse is built on window, and
// the panel is declared after the model it points to, so that it is destroyed first.
struct CabinetPanelTest : ::testing::Test
{
    juce::TemporaryFile folder;
    juce::File library = folder.getFile();
    TestWindow window { 500, 300 };
    Mouse mouse { window };
    MenuCapture menus;
    std::unique_ptr<ModuleCabinetStandardModel> model;
    std::unique_ptr<ModuleCabinetStandardViewController> panel;
    std::unique_ptr<MessageLog> log;

    void SetUp() override
    {
        useStandInDisplay();
        makeLibrary (library);
        model = std::make_unique<ModuleCabinetStandardModel>();
        // Has to come before the panel is made, so that the lists it fills at the start come from
        // this folder.
        model->getResponseBuilder().setLibraryFolder (library);
        auto* made = createNewModuleViewController (model.get(), &window, 200, nullptr);
        // The factory returns the base type. The panel takes ownership here, and a null after the
        // cast stops the test before its body runs.
        panel.reset (dynamic_cast<ModuleCabinetStandardViewController*> (made));
        ASSERT_NE (panel, nullptr);
        panel->setFloorId (2);
        panel->setColumn (3);
        window.show (*panel, { 0, 0, panel->getWidth(), panel->getHeight() });
        // Attached last, so whatever was sent while the panel was built and placed is not in the
        // log.
        log = std::make_unique<MessageLog> (*panel);
    }

    void TearDown() override
    {
        // The log refers to the panel and the panel to the model, so they go in that order. The
        // folder has contents and needs a recursive delete.
        log.reset();
        panel.reset();
        library.deleteRecursively();
    }

    // What the panel sent, without the release notices of its own mouse handling.
    juce::StringArray sent()
    {
        // Removes each exact match, wherever it stands, and keeps the order of the rest. Tests
        // also call this just to drop messages they don't check.
        auto messages = log->take();
        messages.removeString ("ModuleViewController mouseUp");
        return messages;
    }

    // Stores names in the model and refreshes the panel, as a scene or an undo does.
    void store (int text, const juce::String& name)
    {
        // The model alone does not move the widgets; the reload does. Neither step sends a
        // message, so the tests can store a name and then expect only the message of the click
        // that follows.
        model->setTextParameter (text, name);
        panel->loadParameterState();
    }

    void pick (ComboBoxCustom& box, const juce::String& item)
    {
        // The notification is asynchronous, so the model and the log change only once the messages
        // are pumped. The item must match in case too: an unknown one gives index -1, which
        // selects nothing.
        box.setSelectedItemIndex (itemsOf (box).indexOf (item), juce::sendNotificationAsync);
        pumpMessages();
    }
};

// In child order, which the test relies on by index: 0 is the live switch overlay, still without
// bounds, 8 to 15 are the unnamed arrows, and 27 to 30 are the stereo sliders, which overlap the
// mono ones at 25 and 26.
const std::vector<std::pair<const char*, juce::Rectangle<int>>> expectedChildren {
    { "liveSwitchEditor_", {} },          { "OnBypass", { 188, 12, 24, 25 } },   { "CabOnA", { 7, 10, 28, 28 } },
    { "CabOnB", { 365, 10, 28, 28 } },    { "CabTypeA", { 37, 15, 138, 17 } },   { "MicTypeA", { 37, 44, 138, 17 } },
    { "CabTypeB", { 225, 15, 138, 17 } }, { "MicTypeB", { 225, 44, 138, 17 } },  { "", { 174, 16, 10, 8 } },
    { "", { 216, 16, 10, 8 } },           { "", { 174, 45, 10, 8 } },            { "", { 216, 45, 10, 8 } },
    { "", { 174, 24, 10, 8 } },           { "", { 216, 24, 10, 8 } },            { "", { 174, 53, 10, 8 } },
    { "", { 216, 53, 10, 8 } },           { "MicPhaseOnA", { 17, 73, 28, 28 } }, { "MicPhaseOnB", { 355, 73, 28, 28 } },
    { "MicAngleA", { 7, 40, 28, 28 } },   { "MicAngleB", { 365, 40, 28, 28 } },  { "MicDelayA", { 6, 113, 50, 60 } },
    { "MicDelayB", { 344, 113, 50, 60 } }, { "xyPadA_", { 75, 81, 108, 108 } },  { "xyPadB_", { 217, 81, 108, 108 } },
    { "StereoOn", { 189, 45, 22, 16 } },  { "MicMixAB", { 137, 196, 126, 14 } }, { "MicVolumeAB", { 137, 216, 126, 14 } },
    { "MicPanningA", { 43, 196, 125, 14 } }, { "MicVolumeA", { 43, 216, 125, 14 } }, { "MicPanningB", { 232, 196, 125, 14 } },
    { "MicVolumeB", { 232, 216, 125, 14 } },
};
} // namespace

TEST_F (CabinetPanelTest, ChildrenFollowTheLayoutTable)
{
    EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (0, 0, 400, 244));
    EXPECT_EQ (panel->getModuleId(), 200);
    EXPECT_EQ (panel->getName(), "Cabinet Modeler");
    // Fatal, because the loop uses the child's index to read the table.
    ASSERT_EQ (panel->getNumChildComponents(), (int) expectedChildren.size());
    for (int i = 0; i < panel->getNumChildComponents(); ++i)
    {
        auto* child = panel->getChildComponent (i);
        SCOPED_TRACE (i);
        EXPECT_EQ (child->getName(), expectedChildren[(size_t) i].first);
        EXPECT_EQ (child->getBounds(), expectedChildren[(size_t) i].second);
        // Mono: the stereo sliders stay hidden.
        const bool stereoOnly = i >= 27;
        EXPECT_EQ (child->isVisible(), i > 0 && ! stereoOnly);
    }
    EXPECT_TRUE (panel->isNeedReloadComponent());
    EXPECT_TRUE (sent().isEmpty());
}

TEST_F (CabinetPanelTest, CabinetListsAreInNaturalOrderIgnoringCase)
{
    for (int mic = 0; mic < 2; ++mic)
    {
        auto& box = panel->getCabinetList (mic);
        EXPECT_EQ (itemsOf (box), juce::StringArray ("Cab 1", "cab 2", "Cab 10", "DI Box", "Empty", "Mix Ready", "Vintage.4x12"));
        // Id 0 and index -1 both mean that nothing is selected; item ids start at 1, so "Cab 1" at
        // index 0 has id 1 below.
        EXPECT_EQ (box.getSelectedId(), 0);
        EXPECT_EQ (box.getSelectedItemIndex(), -1);
    }
    // Without a cabinet there are no recordings to list, not even loose files.
    EXPECT_EQ (panel->getMicrophoneList (0).getItems().getNumItems(), 0);

    store (ModuleCabinetStandardModel::cabTypeA, "Cab 1");
    EXPECT_EQ (panel->getCabinetList (0).getSelectedId(), 1);
    // Only ".dat" files, by their names without it, in natural order.
    EXPECT_EQ (itemsOf (panel->getMicrophoneList (0)), juce::StringArray ("Ribbon 9", "ribbon 10", "Studio7"));
}

TEST_F (CabinetPanelTest, StoredNamesAreMatchedWholeAndMissingOnesShowUnselected)
{
    // "Vintage" is not the cabinet "Vintage.4x12".
    store (ModuleCabinetStandardModel::cabTypeA, "Vintage");
    // Stored on the other side as the counterpart: the full name with its dot is found, so the
    // part after the dot was not taken for an extension.
    store (ModuleCabinetStandardModel::cabTypeB, "Vintage.4x12");
    EXPECT_EQ (panel->getCabinetList (0).getSelectedItemIndex(), -1);
    EXPECT_EQ (panel->getCabinetList (1).getText(), "Vintage.4x12");

    store (ModuleCabinetStandardModel::cabTypeA, "Cab 1");
    store (ModuleCabinetStandardModel::micTypeA, "Studio8");
    EXPECT_EQ (panel->getMicrophoneList (0).getSelectedItemIndex(), -1);
    EXPECT_TRUE (panel->getMicrophoneList (0).getText().isEmpty());

    // A crafted cabinet name lists nothing from outside the library.
    const auto outside = library.getSiblingFile (library.getFileName() + "-outside");
    // The folder exists and holds a ".dat" file, so an empty list shows that the ".." was not
    // followed, not merely that nothing was there.
    outside.getChildFile ("Stray.dat").create();
    store (ModuleCabinetStandardModel::cabTypeB, "../" + outside.getFileName());
    EXPECT_EQ (panel->getMicrophoneList (1).getItems().getNumItems(), 0);
    // It lies beside the library, where TearDown does not reach.
    outside.deleteRecursively();

    pick (panel->getCabinetList (0), "Vintage.4x12");
    EXPECT_EQ (model->getTextParameter (ModuleCabinetStandardModel::cabTypeA), "Vintage.4x12");
    // One message only: the stores above sent none, and the old text is the name last stored.
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ComboBoxLCCustom paramName:CabTypeA oldText:Cab 1 curText:Vintage.4x12"));
}

TEST_F (CabinetPanelTest, ArrowsStepWithWrapAroundAndReportTheChange)
{
    struct Case
    {
        const char* stored;
        Step step;
        const char* chosen;
    };
    // With nothing selected, next gives the first item and previous the last. "Missing" is not in
    // the list and counts as nothing selected. "cab 2" is at index 1, so next gives index 2, "Cab
    // 10".
    for (auto c : { Case { "", Step::next, "Cab 1" }, Case { "", Step::previous, "Vintage.4x12" },
                    Case { "Cab 1", Step::previous, "Vintage.4x12" }, Case { "Vintage.4x12", Step::next, "Cab 1" },
                    Case { "cab 2", Step::next, "Cab 10" }, Case { "Missing", Step::previous, "Vintage.4x12" } })
    {
        store (ModuleCabinetStandardModel::cabTypeB, c.stored);
        mouse.click (panel->getCabinetArrow (1, c.step));
        EXPECT_EQ (model->getTextParameter (ModuleCabinetStandardModel::cabTypeB), c.chosen) << c.stored;
        EXPECT_EQ (panel->getCabinetList (1).getText(), c.chosen);
        // The old text is the name stored in the model, not the one shown: for "Missing" the box
        // is blank, yet the message carries "Missing".
        EXPECT_EQ (sent(), juce::StringArray (wrap + "ComboBoxLCCustom paramName:CabTypeB oldText:" + c.stored + " curText:" + c.chosen));
    }

    // The microphone list follows the new cabinet; the stored microphone stays.
    store (ModuleCabinetStandardModel::micTypeB, "Studio7");
    store (ModuleCabinetStandardModel::cabTypeB, "Cab 10");
    // From "Cab 10", which has no recordings, back to "cab 2", which has one. The stored "Studio7"
    // is found again and selected without being set anew.
    mouse.click (panel->getCabinetArrow (1, Step::previous));
    EXPECT_EQ (model->getTextParameter (ModuleCabinetStandardModel::cabTypeB), "cab 2");
    EXPECT_EQ (itemsOf (panel->getMicrophoneList (1)), juce::StringArray ("Studio7"));
    EXPECT_EQ (panel->getMicrophoneList (1).getSelectedItemIndex(), 0);
    // Drops the message of the cabinet step, so that the check below sees the microphone arrow
    // alone.
    sent();

    // In a list of one, next wraps round to the same item. Nothing changes, so nothing is
    // reported.
    mouse.click (panel->getMicrophoneArrow (1, Step::next));
    EXPECT_EQ (model->getTextParameter (ModuleCabinetStandardModel::micTypeB), "Studio7");
    EXPECT_TRUE (sent().isEmpty());
}

TEST_F (CabinetPanelTest, AnArrowOnAnEmptyListClearsTheStoredName)
{
    store (ModuleCabinetStandardModel::cabTypeA, "Empty");
    store (ModuleCabinetStandardModel::micTypeA, "Studio7");
    // There is no item to step to, so the choice becomes the empty name. That is a change from
    // "Studio7" and is reported as one.
    mouse.click (panel->getMicrophoneArrow (0, Step::next));
    EXPECT_EQ (model->getTextParameter (ModuleCabinetStandardModel::micTypeA), "");
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ComboBoxLCCustom paramName:MicTypeA oldText:Studio7 curText:"));

    // Picking a recording reports it.
    store (ModuleCabinetStandardModel::cabTypeA, "Cab 1");
    pick (panel->getMicrophoneList (0), "ribbon 10");
    EXPECT_EQ (model->getTextParameter (ModuleCabinetStandardModel::micTypeA), "ribbon 10");
    // The old text is empty because the arrow above cleared it.
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ComboBoxLCCustom paramName:MicTypeA oldText: curText:ribbon 10"));
}

TEST_F (CabinetPanelTest, DirectBoxAndMixReadyChangeTheMicrophonesView)
{
    // The cut-out starts at 60, 68 in the panel, so its pixel 62, 50 is the panel's 122, 118,
    // inside pad A. The same pixel is compared once the direct box is chosen.
    const auto speakerView = snapshot (*panel).getClippedImage ({ 60, 68, 124, 122 }).createCopy();
    auto& pad = panel->getPad (0);

    pick (panel->getCabinetList (0), "DI Box");
    EXPECT_FALSE (panel->showsSpeaker (0));
    EXPECT_TRUE (pad.isVisible());
    EXPECT_EQ (pad.getHandleWidth(), 19);
    EXPECT_EQ (pad.getTravelArea(), juce::Rectangle<int> (5, 5, 80, 80));
    EXPECT_FALSE (panel->getAngleButton (0).isEnabled());
    // Side B has no cabinet chosen and keeps its speaker: the view is decided for each side alone.
    EXPECT_TRUE (panel->showsSpeaker (1));
    const auto diView = snapshot (*panel).getClippedImage ({ 60, 68, 124, 122 }).createCopy();
    EXPECT_NE (diView.getPixelAt (62, 50), speakerView.getPixelAt (62, 50));

    // The reverse of the direct box: the speaker stays and the pad goes. The angle button is off
    // in both.
    pick (panel->getCabinetList (0), "Mix Ready");
    EXPECT_TRUE (panel->showsSpeaker (0));
    EXPECT_FALSE (pad.isVisible());
    EXPECT_FALSE (panel->getAngleButton (0).isEnabled());

    pick (panel->getCabinetList (0), "Cab 1");
    EXPECT_TRUE (pad.isVisible());
    EXPECT_TRUE (panel->getAngleButton (0).isEnabled());
    EXPECT_EQ (pad.getHandleHeight(), 50);
    EXPECT_EQ (pad.getTravelArea(), juce::Rectangle<int> (3, 5, 80, 80));

    // Angled, the handle turns and A's area moves left; B's stays.
    mouse.click (panel->getAngleButton (0));
    EXPECT_EQ (model->getParameter (P::micAngleA), 1.0f);
    EXPECT_EQ (pad.getHandleWidth(), 41);
    // 19 pixels to the left of the upright area, from 3 to -16, with the size unchanged.
    EXPECT_EQ (pad.getTravelArea(), juce::Rectangle<int> (-16, 5, 80, 80));
    mouse.click (panel->getAngleButton (1));
    EXPECT_EQ (panel->getPad (1).getHandleWidth(), 41);
    EXPECT_EQ (panel->getPad (1).getTravelArea(), juce::Rectangle<int> (3, 5, 80, 80));
    // Nothing was taken from the log before, so this is the whole test in order: three cabinet
    // picks, then the two angle clicks.
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ComboBoxLCCustom paramName:CabTypeA oldText: curText:DI Box",
                                          wrap + "ComboBoxLCCustom paramName:CabTypeA oldText:DI Box curText:Mix Ready",
                                          wrap + "ComboBoxLCCustom paramName:CabTypeA oldText:Mix Ready curText:Cab 1",
                                          wrap + "Tolvex2StateButton paramName:MicAngleA oldValue:false curValue:true",
                                          wrap + "Tolvex2StateButton paramName:MicAngleB oldValue:false curValue:true"));
}

TEST_F (CabinetPanelTest, StereoShowsThePanAndLevelSliders)
{
    auto* mix = panel->getWidget (P::micMixAB);
    auto* panA = panel->getWidget (P::micPanningA);
    // x 100 is left of the mono mix slider, which starts at 137, so this samples the strip itself.
    const auto monoStrip = snapshot (*panel).getPixelAt (100, 203);
    mouse.click (*panel->getWidget (P::stereoOn));
    EXPECT_EQ (model->getParameter (P::stereoOn), 1.0f);
    EXPECT_TRUE (panel->showsStereo());
    for (int p : { P::micPanningA, P::micVolumeA, P::micPanningB, P::micVolumeB })
        EXPECT_TRUE (panel->getWidget (p)->isVisible()) << p;
    EXPECT_FALSE (mix->isVisible());
    EXPECT_FALSE (panel->getWidget (P::micVolumeAB)->isVisible());
    // The strip under the sliders changes with them.
    EXPECT_NE (snapshot (*panel).getPixelAt (100, 203), monoStrip);

    // The way back goes through the model and a reload instead of a click, so the reload has to
    // switch the sliders too.
    model->setParameter (P::stereoOn, 0.0f);
    panel->loadParameterState();
    EXPECT_FALSE (panA->isVisible());
    EXPECT_TRUE (mix->isVisible());
}

TEST_F (CabinetPanelTest, ControlsWriteTheirParameters)
{
    mouse.click (*panel->getWidget (P::cabOnA));
    EXPECT_EQ (model->getParameter (P::cabOnA), 1.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "Tolvex2StateButton paramName:CabOnA oldValue:false curValue:true"));

    auto* level = dynamic_cast<juce::Slider*> (panel->getWidget (P::micVolumeAB));
    // A synchronous notification reaches the model before setValue returns, so no pumping is
    // needed.
    level->setValue (0.75, juce::sendNotificationSync);
    EXPECT_EQ (model->getParameter (P::micVolumeAB), 0.75f);

    auto* delay = dynamic_cast<CabinetMicDelayKnob*> (panel->getWidget (P::micDelayB));
    ASSERT_NE (delay, nullptr);
    EXPECT_EQ (delay->getTextFromValue (0.25), "0.25 ms");
    EXPECT_EQ (delay->getTextFromValue (0.5), "0.50 ms");
    EXPECT_EQ (delay->getInterval(), 0.01);
    delay->setValue (0.3, juce::sendNotificationSync);
    // 0.3 has no exact float, unlike the 0.75 above, so the comparison allows for rounding.
    EXPECT_FLOAT_EQ (model->getParameter (P::micDelayB), 0.3f);

    // Pad A's axis runs right to left: the handle starts at the right edge.
    auto& pad = panel->getPad (0);
    const auto start = pad.getHandleBounds().toFloat().getCentre();
    // The travel area starts at x 3 and is 80 wide, so its right end is 83.
    EXPECT_EQ (pad.getHandleBounds().getX(), 83);
    mouse.press (pad, start);
    // The travel is 80 pixels each way: 10 to the left is 10 / 80 = 0.125 on the reversed axis,
    // and 20 down is 20 / 80 = 0.25 of distance. The whole drag gives one message with both
    // values.
    mouse.drag (pad, start + juce::Point<float> (-10.0f, 20.0f));
    mouse.release (pad, start + juce::Point<float> (-10.0f, 20.0f));
    pumpMessages();
    EXPECT_FLOAT_EQ (model->getParameter (P::micAxisA), 0.125f);
    EXPECT_FLOAT_EQ (model->getParameter (P::micDistanceA), 0.25f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "XYPadComponent paramName1:MicAxisA oldValueX:0.00000 curValueX:0.12500 "
                                                 "paramName2:MicDistanceA oldValueY:0.00000 curValueY:0.25000"));
}

TEST_F (CabinetPanelTest, MacroReportsBindOnlyParametersOfTheModule)
{
    panel->actionListenerCallback ("MacroParameterIndexMenu paramName:NoSuchThing oldIndex:0 curIndex:3");
    EXPECT_TRUE (sent().isEmpty());
    // Parameter 0 must stay unbound as well: an unknown name may not fall back to the first
    // parameter.
    EXPECT_EQ (model->getMacroParameterIndex (0), 0);

    panel->actionListenerCallback ("MacroParameterIndexMenu paramName:StereoOn oldIndex:0 curIndex:3");
    EXPECT_EQ (model->getMacroParameterIndex (P::stereoOn), 3);
    // The report is passed on whole behind a prefix of its own, so wrap, which ends in
    // "ParamChanged:", does not fit here.
    EXPECT_EQ (sent(), juce::StringArray ("ModuleViewController addHistory oldFloorId:2 oldColumnId:3 "
                                          "MacroParamIndexChanged:MacroParameterIndexMenu paramName:StereoOn oldIndex:0 curIndex:3"));
}

TEST_F (CabinetPanelTest, AutomationRefreshesOnlyWidgetsWithAMacro)
{
    model->setParameter (P::micAxisB, 0.5f);
    model->setParameter (P::micAngleA, 1.0f);
    model->setParameter (P::micDelayA, 0.5f);
    model->setMacroParameterIndex (P::micAxisB, 9);
    model->setMacroParameterIndex (P::micAngleA, 2);
    // The call names parameter 0, yet the pad and the angle button take their values from the
    // model because they have a macro index. The delay has none and still shows 0.0 while the
    // model holds 0.5.
    panel->setParameterAutomated (0, 0.0f);
    EXPECT_FLOAT_EQ (panel->getPad (1).getPositionX(), 0.5f);
    EXPECT_TRUE (dynamic_cast<juce::Button*> (panel->getWidget (P::micAngleA))->getToggleState());
    // Refreshing the angle button also turns the pad's handle, as a click on it does.
    EXPECT_EQ (panel->getPad (0).getHandleWidth(), 41);
    EXPECT_EQ (dynamic_cast<juce::Slider*> (panel->getWidget (P::micDelayA))->getValue(), 0.0);
    pumpMessages();
    EXPECT_TRUE (sent().isEmpty());
}

TEST_F (CabinetPanelTest, LiveSwitchOverlaySetsTheSceneAndTheModule)
{
    panel->showLiveSwitchEditor (4, false);
    auto* overlaySwitch = panel->getLiveSwitchEditor().getSwitch();
    mouse.click (*overlaySwitch);
    EXPECT_TRUE (model->liveSwitches().get (4));
    mouse.click (*overlaySwitch);
    EXPECT_FALSE (model->liveSwitches().get (4));
    EXPECT_EQ (model->getParameter (P::onBypass), 0.0f);
    EXPECT_FALSE (dynamic_cast<juce::Button*> (panel->getWidget (P::onBypass))->getToggleState());
    // Other messages may be sent, so only history entries are ruled out.
    for (const auto& message : sent())
        EXPECT_FALSE (message.contains ("addHistory")) << message;
}

TEST_F (CabinetPanelTest, SnapshotForReview)
{
    store (ModuleCabinetStandardModel::cabTypeA, "Cab 1");
    // A direct box beside a speaker cabinet puts both views into one picture.
    store (ModuleCabinetStandardModel::cabTypeB, "DI Box");
    const auto shot = snapshot (*panel);
    juce::FileOutputStream out (juce::File (QORBIT_MODULE_TEST_OUTPUT).getChildFile ("cabinet-panel.png"));
    // The stream opens an existing file at its end. Without going back and truncating, a new
    // picture would be appended to the one from an earlier run.
    out.setPosition (0);
    out.truncate();
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (shot, out));
    // The background is opaque everywhere.
    EXPECT_EQ (shot.getPixelAt (2, 240).getAlpha(), 255);
    // One point near the bottom left and one near the top right of the 400 by 244 panel.
    EXPECT_EQ (shot.getPixelAt (397, 3).getAlpha(), 255);
}
