/*
 * Drives a real loader panel with simulated clicks and text messages, and checks the model behind
 * it, the widgets in front and the history messages the panel sends. The fixture prepares the
 * model, builds the panel through the factory, shows it in a test window and starts a message log
 * last. Tests either put a path straight into the model and refresh the panel, or act through the
 * widgets and read the report. Reading the log empties it, so each check of sent() covers what
 * happened since the previous reading. Expected reports share one prefix, whose floor and column
 * ids are those the fixture gives the panel.
 */
#include "NAMLoaderTestSupport.h"
#include "modules/cabinet/ModuleFxNAMLoaderViewController.h"
#include "plugin/documents/AppFolders.h"
#include "support/ui/FloorViewTestSupport.h"
#include "support/ui/SenderNames.h"
#include "support/ui/WidgetHarness.h"
#include "ui/floor/ModuleViewFactory.h"

// This directory's tests compile as one unit: names of its own.
namespace nam_loader_panel_test {

using namespace widgettest;

namespace
{
using neuralgen::Json;

// The ids 2 and 3 are the ones open() passes to setFloorId() and setColumn(); changing them on one
// side only makes the expected reports differ.
const juce::String wrap = "ModuleViewController addHistory oldFloorId:2 oldColumnId:3 ";

// Builds a model of one tap, so its output is the input times gain. With metadata left null the
// key is absent altogether, which makes a model that states neither loudness nor levels.
Json gainModel (float gain, const Json& metadata = nullptr)
{
    // A receptive field of 1 without bias leaves room for a single weight, and that weight is the
    // gain.
    auto model = neuralgen::modelObject ("Linear", { { "receptive_field", 1 }, { "bias", false } }, { gain });
    if (! metadata.is_null())
        model["metadata"] = metadata;
    return model;
}

// The order of the members matters, since they are destroyed from the last to the first: the mouse
// is made from the window, the panel gets pointers to the model and the window, and the log is
// made from the panel. Each one is therefore declared after what it uses.
struct NAMLoaderPanelTest : ::testing::Test
{
    TemporaryFolder folder;
    TestWindow window { 500, 300 };
    Mouse mouse { window };
    ModuleFxNAMLoaderModel model;
    std::unique_ptr<ModuleFxNAMLoaderViewController> panel;
    std::unique_ptr<MessageLog> log;

    // open() comes last because the panel reads a prepared model. When the assertion in open()
    // fails, GoogleTest counts it as a fatal failure of the set-up and does not run the test body,
    // so no test meets a null panel.
    void SetUp() override
    {
        useStandInDisplay();
        prepareModule (model, 48000.0f, 256);
        open();
    }

    // The log was made from the panel and has to go first; the panel goes next, while the model
    // and the window it was given still exist.
    void TearDown() override
    {
        log.reset();
        panel.reset();
    }

    // Drops an earlier log and panel before building new ones, in the same order as TearDown(), so
    // two panels never share the model.
    void open()
    {
        log.reset();
        panel.reset();
        // The factory hands back an owning raw pointer of a more general type, hence the cast
        // before it is stored.
        auto* made = createNewModuleViewController (&model, &window, 2107, nullptr);
        panel.reset (dynamic_cast<ModuleFxNAMLoaderViewController*> (made));
        // When the cast fails, panel is null and nothing owns the object, so it is deleted here. A
        // null result from the factory also ends up here, and deleting null does nothing.
        if (panel == nullptr)
            delete made;
        ASSERT_NE (panel, nullptr);
        panel->setFloorId (2);
        panel->setColumn (3);
        // Placed at the window's origin in its own size, so coordinates in the panel and in the
        // window are the same.
        window.show (*panel, { 0, 0, panel->getWidth(), panel->getHeight() });
        // Made after the panel is shown, so messages from building and placing it are not part of
        // what a test reads.
        log = std::make_unique<MessageLog> (*panel);
    }

    // Writes a model file below the test folder; its full path.
    juce::String write (const juce::String& relative, const Json& content) const
    {
        auto file = folder.file (relative);
        file.replaceWithText (juce::String (content.dump()));
        // Reports quote the full path, so tests keep this text to compare with them.
        return file.getFullPathName();
    }

    // The path chosen and loaded as a preset would: the panel then refreshed.
    void useModel (const juce::String& path)
    {
        // The path is stored first and then acted on, because calcTextParameter() is given only
        // the index. As no widget takes part, no history report follows, and tests rely on that
        // when they check sent() right after.
        model.setTextParameter (0, path);
        model.calcTextParameter (0);
        panel->loadParameterState();
    }

    // Takes the reports out of the log: a second call with nothing done in between returns an
    // empty list.
    juce::StringArray sent() { return log->takeReports(); }

    // Collects the names as the list shows them, without the .nam extension, in display order.
    juce::StringArray listed()
    {
        juce::StringArray texts;
        // Items are counted from 0 here, while their ids start at 1; the item at index 2 has id 3.
        for (int i = 0; i < panel->getModelList().getItems().getNumItems(); ++i)
            texts.add (panel->getModelList().getItems().getItemText (i));
        return texts;
    }

    // One model change is one message that carries the old path, the new path and the folder of
    // the new file. Going from m/b.nam to m/a.nam gives oldText with b.nam, curText with a.nam and
    // the path of m, each as a full path.
    static juce::String modelChange (const juce::String& oldPath, const juce::String& newPath, const juce::String& folderPath)
    {
        return wrap + "ParamChanged:LoadNAMFile paramName:NAMFilePath oldText:" + oldPath + " curText:" + newPath
               + " setLastFolder path:" + folderPath;
    }

    // A failed assertion in here leaves only this helper, and the calling test goes on.
    void showSettings()
    {
        mouse.click (panel->getSettingsButton());
        ASSERT_TRUE (panel->getSettingsPopup().isVisible());
    }
};

// Looks through the direct children only. A child with the right name that is not a label is
// passed over and the search continues.
juce::String labelText (juce::Component& popup, const char* name)
{
    for (auto* child : popup.getChildren())
        if (child->getName() == name)
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return label->getText();
    // ADD_FAILURE records the failure and goes on, which a function returning a value needs: the
    // ASSERT macros contain a plain return and would not compile here.
    ADD_FAILURE() << "no label " << name;
    return {};
}

// The live-switch overlay and the settings stay hidden until asked for.
const std::vector<floorviewtest::ChildLayout> expectedChildren {
    { "liveSwitchEditor_", {}, false },           { "OnBypass", { 326, 3, 28, 28 } },  { "InputLevel", { 81, 74, 40, 48 } },
    { "Bass", { 140, 74, 40, 48 } },       { "Middle", { 180, 74, 40, 48 } },   { "Treble", { 220, 74, 40, 48 } },
    { "OutputLevel", { 275, 74, 40, 48 } }, { "EQOn", { 190, 50, 20, 20 } },    { "loadFileButton_", { 60, 151, 16, 16 } },
    { "", { 78, 151, 16, 16 } },           { "", { 314, 151, 16, 16 } },        { "", { 330, 151, 16, 16 } },
    { "", { 92, 150, 224, 19 } },          { "prefButton_", { 314, 39, 17, 17 } }, { "settingComponent_", { 0, 0, 400, 244 }, false },
};
} // namespace

// Checks a freshly built panel for which no model file was chosen: the layout, the defaults shown
// by the widgets, an empty list and a silent log.
TEST_F (NAMLoaderPanelTest, FactoryBuildsThePanelWithItsLayoutAndTheModelsState)
{
    EXPECT_EQ (panel->getLocalBounds(), juce::Rectangle<int> (0, 0, 400, 244));
    EXPECT_EQ (panel->getName(), "NAM Loader");
    EXPECT_EQ (panel->getModuleId(), 2107);
    floorviewtest::expectChildLayout (*panel, expectedChildren);
    // Counted from 0, entry 12 of expectedChildren is the unnamed one of 224 x 19. The comparison
    // by address tells which of the unnamed children is the list; a child inserted before it would
    // shift the index.
    EXPECT_EQ (panel->getChildComponent (12), &panel->getModelList());
    EXPECT_EQ (panel->getFileBrowser().getName(), "Tolvex Load File Browser");
    EXPECT_FALSE (panel->getFileBrowser().isVisible());
    // With no model loaded yet, the folder to browse is a subfolder of the user's music folder.
    EXPECT_EQ (panel->getLastFolder(), AppFolders::userMusicFolder().getChildFile ("Tolvex"));

    EXPECT_TRUE (panel->getOnSwitch().getToggleState());
    EXPECT_TRUE (panel->getEqSwitch().getToggleState());
    // These parameters have knobs. The knob's double is narrowed to float so that it can be
    // compared exactly with the float default.
    for (int p : { 1, 5, 6, 7, 8 })
        EXPECT_EQ ((float) panel->getKnob (p)->getValue(), model.getDefaultParameter (p)) << p;
    // Parameter 2 is shown as a switch, so asking for its knob gives null.
    EXPECT_EQ (panel->getKnob (2), nullptr);
    auto& popup = panel->getSettingsPopup();
    EXPECT_FALSE (popup.getCalibrationSwitch().getToggleState());
    // 0.6 is 12 dB on this knob's scale from -60 to +60 dB: (12 + 60) / 120.
    EXPECT_FLOAT_EQ ((float) popup.getCalibrationLevelKnob().getValue(), 0.6f);
    EXPECT_TRUE (popup.getOutputModeSwitch (0).getToggleState());
    EXPECT_EQ (listed(), juce::StringArray());
    EXPECT_TRUE (sent().isEmpty());
}

// The files are created out of order and in mixed case. Natural order compares the numbers as
// numbers and ignores case, giving 1, 2, 10; a plain text comparison would put "Amp 10" before
// "Amp 2".
TEST_F (NAMLoaderPanelTest, ListsTheModelsBesideTheFileInNaturalOrder)
{
    for (const auto* name : { "Amp 2.nam", "amp 1.nam", "Amp 10.nam" })
        write (juce::String ("m/") + name, gainModel (1.0f));
    // Two entries that must stay out of the list: a valid model under another extension, and below
    // it a directory whose name ends in .nam.
    write ("m/notes.txt", gainModel (1.0f));
    folder.get().getChildFile ("m/folder.nam").createDirectory();

    useModel (folder.get().getChildFile ("m/Amp 10.nam").getFullPathName());
    EXPECT_EQ (listed(), juce::StringArray ({ "amp 1", "Amp 2", "Amp 10" }));
    // The third item has index 2 but id 3, since JUCE keeps id 0 for "nothing selected".
    EXPECT_EQ (panel->getModelList().getSelectedItemIndex(), 2);
    EXPECT_EQ (panel->getModelList().getSelectedId(), 3);

    // A missing file in an existing folder shows the folder with the first
    // entry; a missing folder or no path shows nothing.
    useModel (folder.get().getChildFile ("m/gone.nam").getFullPathName());
    EXPECT_EQ (listed().size(), 3);
    EXPECT_EQ (panel->getModelList().getSelectedItemIndex(), 0);
    for (const auto& path : { folder.get().getChildFile ("nowhere/x.nam").getFullPathName(), juce::String() })
    {
        useModel (path);
        EXPECT_TRUE (listed().isEmpty()) << path;
    }
    EXPECT_TRUE (sent().isEmpty());
}

// Steps through a folder of two files and expects a report and a load for a real move, and nothing
// at either end, because the list does not wrap around.
TEST_F (NAMLoaderPanelTest, PreviousAndNextLoadTheNeighbourAndReportIt)
{
    const auto first = write ("m/amp 1.nam", gainModel (0.5f));
    const auto second = write ("m/Amp 2.nam", gainModel (2.0f));
    const auto folderPath = folder.get().getChildFile ("m").getFullPathName();
    useModel (second);
    // Taken after useModel(), so the check further down counts only the load caused by the click.
    const int loads = model.getLoadCount();

    mouse.click (panel->getNextButton()); // on the last entry
    EXPECT_TRUE (sent().isEmpty());

    mouse.click (panel->getPreviousButton());
    // From index 1 to index 0: the old path is "Amp 2" and the new one "amp 1".
    EXPECT_EQ (sent(), juce::StringArray (modelChange (second, first, folderPath)));
    EXPECT_EQ (model.getTextParameter (0), first);
    // Exactly one more load; a panel that loaded once for the click and again for the list's
    // change would fail here.
    EXPECT_EQ (model.getLoadCount(), loads + 1);
    EXPECT_EQ (panel->getModelList().getSelectedItemIndex(), 0);

    mouse.click (panel->getPreviousButton()); // on the first entry
    EXPECT_TRUE (sent().isEmpty());

    mouse.click (panel->getNextButton());
    EXPECT_EQ (sent(), juce::StringArray (modelChange (first, second, folderPath)));

    // Nothing selected: previous selects the first entry.
    panel->getModelList().setSelectedId (0, juce::dontSendNotification);
    // Clearing the selection without notification leaves the model's path alone, so the report
    // still names the second file as the old one.
    mouse.click (panel->getPreviousButton());
    EXPECT_EQ (sent(), juce::StringArray (modelChange (second, first, folderPath)));
}

// Follows the folder through an unload: the report carries an empty folder, but the panel
// remembers the old one and the browser opens there.
TEST_F (NAMLoaderPanelTest, UnloadReportsAnEmptyPathAndTheBrowserOpensWhereTheModelWas)
{
    // The loudness is there so that unloading has something to clear, both in the model's flag and
    // in the label of the normalized mode.
    const auto path = write ("m/x.nam", gainModel (2.0f, { { "loudness", -10.0 } }));
    const auto m = folder.get().getChildFile ("m");
    useModel (path);
    ASSERT_TRUE (model.modelHasLoudness);

    mouse.click (panel->getUnloadButton());
    // Both the new path and the folder are empty at the end of the message.
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:LoadNAMFile paramName:NAMFilePath oldText:" + path
                                          + " curText: setLastFolder path:"));
    EXPECT_EQ (model.getTextParameter (0), "");
    EXPECT_FALSE (model.modelHasLoudness);
    EXPECT_TRUE (listed().isEmpty());
    // The panel's own folder is still that of the unloaded file, although the report named none.
    EXPECT_EQ (panel->getLastFolder(), m);
    EXPECT_EQ (labelText (panel->getSettingsPopup(), "outputModeSwitch1Label_"), "Normalized (Not supported)");

    // Unloading again reports the empty path and keeps the folder.
    mouse.click (panel->getUnloadButton());
    // The unload button reports even when old and new path are both empty, unlike the output mode
    // radios, which stay silent without a change.
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:LoadNAMFile paramName:NAMFilePath oldText: curText: setLastFolder path:"));
    EXPECT_EQ (panel->getLastFolder(), m);

    mouse.click (panel->getLoadButton());
    auto& browser = panel->getFileBrowser();
    EXPECT_TRUE (browser.isVisible());
    EXPECT_TRUE (browser.isCurrentlyModal());
    // The root comes from the remembered folder, as the model has no path any more at this point.
    EXPECT_EQ (browser.getBrowser()->getRoot(), m);
    EXPECT_EQ (browser.getBounds().getWidth(), 640);
    EXPECT_EQ (browser.getBounds().getHeight(), 480);
    browser.hide();
}

// Picks a file through the real browser in a folder other than the one it opened in, so the
// report, the list and the model all have to follow the file and not the starting folder.
TEST_F (NAMLoaderPanelTest, AFileFromTheBrowserLoadsAndReplacesTheList)
{
    const auto here = write ("m/a.nam", gainModel (1.0f));
    write ("m/b.nam", gainModel (1.0f));
    const auto there = write ("other/Lead 3.nam", gainModel (2.0f, { { "loudness", -10.0 } }));
    write ("other/Lead 12.nam", gainModel (1.0f));
    useModel (here);

    mouse.click (panel->getLoadButton());
    auto& browser = panel->getFileBrowser();
    // Makes sure the browser starts elsewhere; otherwise the move to the other folder would prove
    // nothing.
    ASSERT_EQ (browser.getBrowser()->getRoot(), folder.get().getChildFile ("m"));
    // The user goes to the other folder and picks a model.
    browser.getBrowser()->setRoot (folder.get().getChildFile ("other"));
    // Stands for the user's selection; the OK button then answers with root and name joined.
    browser.getBrowser()->setFileName ("Lead 3.nam");
    browser.buttonClicked (browser.getOkButton());
    EXPECT_FALSE (browser.isVisible());

    EXPECT_EQ (sent(), juce::StringArray (modelChange (here, there, folder.get().getChildFile ("other").getFullPathName())));
    EXPECT_EQ (model.getTextParameter (0), there);
    EXPECT_TRUE (model.modelHasLoudness);
    // The entries of the first folder are gone, and 3 sorts before 12 as a number.
    EXPECT_EQ (listed(), juce::StringArray ({ "Lead 3", "Lead 12" }));
    EXPECT_EQ (panel->getModelList().getSelectedItemIndex(), 0);

    // A cancelled browser, or an answer meant for another browser, changes nothing.
    for (const auto& answer : { FileBrowserRules::cancelMessage (1, "namFileBrowser_"),
                                FileBrowserRules::okMessage (1, "otherBrowser_", here) })
    {
        // The second answer holds the path of a loadable model. If the panel did not compare the
        // sender's name, the model's path would change to it.
        browser.sendActionMessage (answer);
        EXPECT_TRUE (sent().isEmpty()) << answer;
        EXPECT_EQ (model.getTextParameter (0), there);
    }
}

// A browser's answer is one text holding both the sender's name and the chosen path. Names of
// other widgets inside the path must not be mistaken for a sender, or the answer would reach the
// wrong branch.
TEST_F (NAMLoaderPanelTest, AChosenPathHoldingEveryWidgetNameLoads)
{
    const auto here = write ("a.nam", gainModel (1.0f));
    useModel (here);
    const auto there = write (juce::String (everySenderPath) + "/b.nam", gainModel (2.0f));
    panel->actionListenerCallback (FileBrowserRules::okMessage (1, "namFileBrowser_", there));
    EXPECT_EQ (model.getTextParameter (0), there);
    // The folder is derived from the new file, since the old one lies a level higher.
    EXPECT_EQ (sent(), juce::StringArray (modelChange (here, there, juce::File (there).getParentDirectory().getFullPathName())));
}

// Chooses three files in turn and compares six labels for each. A label gains " (Not supported)"
// when the model lacks what the option needs, and loses it again with a model that has it.
TEST_F (NAMLoaderPanelTest, SettingsLabelsSayWhatTheModelCannotServe)
{
    // A container with one submodel, which is enough for the slim label to lose its suffix; its
    // own weight list is empty.
    const auto slimmable = neuralgen::modelObject (
        "SlimmableContainer", { { "submodels", { { { "max_value", 1.0 }, { "model", neuralgen::linearExample() } } } } }, {});
    // Copied and given a loudness and both levels, so that in this case no label carries the
    // suffix.
    auto full = slimmable;
    full["metadata"] = { { "loudness", -10.0 }, { "input_level_dbu", 18.0 }, { "output_level_dbu", 20.0 } };

    struct Case
    {
        const char* what;
        juce::String path;
        // The position in this list pairs a text with the entry of names[] at the same position,
        // so the two must change together.
        juce::StringArray labels; // calibration on, level, raw, normalized, calibrated, slim
    };
    // The files are written while this array is initialised, so all of them exist before the first
    // one is chosen.
    const Case cases[] {
        { "loudness only", write ("loud.nam", gainModel (1.0f, { { "loudness", -10.0 } })),
          { "Calibrate Input (Not supported)", "Input Level (Not supported)", "Raw", "Normalized",
            "Calibrated (Not supported)", "Slim (Not supported)" } },
        { "everything", write ("full.nam", full),
          { "Calibrate Input", "Input Level", "Raw", "Normalized", "Calibrated", "Slim" } },
        { "hostile", write ("broken.nam", Json::parse ("[[[[[[1]]]]]]")),
          { "Calibrate Input (Not supported)", "Input Level (Not supported)", "Raw", "Normalized (Not supported)",
            "Calibrated (Not supported)", "Slim (Not supported)" } },
    };
    // Six names, the same number as the loop below runs to and as each case lists.
    const char* names[] { "inputCalibrationOnLabel_", "inputCalibrationLevelLabel_", "outputModeSwitch0Label_",
                          "outputModeSwitch1Label_", "outputModeSwitch2Label_", "slimLabel_" };
    auto& browser = panel->getFileBrowser();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Goes through the browser's message instead of useModel(), so the labels must be
        // refreshed by the panel's own handling of a chosen file.
        browser.sendActionMessage (FileBrowserRules::okMessage (1, "namFileBrowser_", c.path));
        // A refused file counts as a choice too and is reported once, like the others.
        EXPECT_EQ (sent().size(), 1);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ (labelText (panel->getSettingsPopup(), names[i]), c.labels[i]) << names[i];
        // A refused model still shows as the chosen file.
        EXPECT_EQ (panel->getModelList().getText(), juce::File (c.path).getFileNameWithoutExtension());
    }
    // The options stay usable whatever the labels say.
    EXPECT_TRUE (panel->getSettingsPopup().getCalibrationSwitch().isEnabled());
}

// The three modes are stored as 0, 0.5 and 1, that is mode / 2, while the history report gives the
// mode itself.
TEST_F (NAMLoaderPanelTest, OutputModeRadiosReportOnlyAChange)
{
    showSettings();
    auto& popup = panel->getSettingsPopup();
    mouse.click (popup.getOutputModeSwitch (0)); // Raw is already the mode
    EXPECT_TRUE (sent().isEmpty());

    mouse.click (popup.getOutputModeSwitch (2));
    // Mode 2 is stored as 2 / 2 = 1.
    EXPECT_EQ (model.getParameter (9), 1.0f);
    EXPECT_EQ (model.getOutputMode(), 2);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuNumber paramName:OutputMode oldValue:0 curValue:2"));
    EXPECT_TRUE (popup.getOutputModeSwitch (2).getToggleState());
    EXPECT_FALSE (popup.getOutputModeSwitch (0).getToggleState());

    // A second click on the lit radio must neither switch it off nor report.
    mouse.click (popup.getOutputModeSwitch (2));
    EXPECT_TRUE (sent().isEmpty());

    mouse.click (popup.getOutputModeSwitch (1));
    EXPECT_EQ (model.getParameter (9), 0.5f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:PopupMenuNumber paramName:OutputMode oldValue:2 curValue:1"));

    // Stored values between the steps show the nearest mode, halves to even.
    for (auto [value, mode] : { std::pair { 0.25f, 0 }, { 0.75f, 2 }, { 0.4f, 1 } })
    {
        // The stored value is doubled and rounded: 0.25 gives 0.5 and so 0, 0.75 gives 1.5 and so
        // 2, 0.4 gives 0.8 and so 1. Rounding halves upwards would show mode 1 for 0.25.
        model.setParameter (9, value);
        panel->loadParameterState();
        // Looks at all three radios, so that one left lit beside the right one is noticed.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ (popup.getOutputModeSwitch (i).getToggleState(), i == mode) << value;
    }

    mouse.click (popup.getCloseSwitch());
    EXPECT_FALSE (popup.isVisible());
    EXPECT_TRUE (sent().isEmpty());
}

// Converts typed text to knob positions and back. Each level knob spans a range symmetric around 0
// dB, so 0 dB lies at 0.5.
TEST_F (NAMLoaderPanelTest, TypedLevelsAndTheirTexts)
{
    auto& popup = panel->getSettingsPopup();
    struct Case
    {
        juce::Slider* knob;
        const char* typed;
        double value;
    };
    // With a range of -r to +r dB the position is (dB + r) / 2r. Knob 8 has r = 40, so +6 gives 46
    // / 80 = 0.575; knob 1 has r = 20, so -5 gives 15 / 40 = 0.375; the calibration level has r =
    // 60, so 12 gives 72 / 120 = 0.6. Spaces before the number and words after it are ignored.
    const Case cases[] {
        { panel->getKnob (8), "+6 dB", 0.575 },
        { panel->getKnob (8), "  + +6dB and more", 0.575 },
        { panel->getKnob (8), "-40", 0.0 },
        { panel->getKnob (1), "+20 dB", 1.0 },
        { panel->getKnob (1), "-5", 0.375 },
        { &popup.getCalibrationLevelKnob(), "-60", 0.0 },
        { &popup.getCalibrationLevelKnob(), "12 dB", 0.6 },
        { panel->getKnob (1), "level", 0.5 }, // no number reads as 0 dB
    };
    // The tolerance is narrower than float rounding, so the conversion has to stay in double
    // throughout.
    for (const auto& c : cases)
        EXPECT_NEAR (c.knob->getValueFromText (c.typed), c.value, 1e-12) << c.typed;

    // The opposite direction: 0.575 x 80 - 40 = 6, printed with two decimals.
    EXPECT_EQ (panel->getKnob (8)->getTextFromValue (0.575), "6.00 dB");
    EXPECT_EQ (panel->getKnob (1)->getTextFromValue (0.0), "-20.00 dB");
    EXPECT_EQ (popup.getCalibrationLevelKnob().getTextFromValue (0.6), "12.00 dB");
    // The equaliser knobs keep the ten-step scale.
    EXPECT_EQ (panel->getKnob (5)->getTextFromValue (0.5), "5");
}

// Works through each kind of control and checks the parameter it drives and the form of its
// report: knobs with five decimals, switches as true or false.
TEST_F (NAMLoaderPanelTest, KnobsAndSwitchesDriveTheModelAndReportHistory)
{
    // The synchronous notification reaches the listeners before setValue() returns, so the model
    // can be checked on the next line.
    panel->getKnob (8)->setValue (0.575, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (model.getParameter (8), 0.575f);
    EXPECT_NEAR (model.getOutputGainDb(), 6.0f, 1e-4f);
    // Marks 0.575 as the value to report as the old one; the reset that follows then reads as a
    // change from 0.57500 to 0.50000.
    panel->getKnob (8)->setCurrentHistoryValue();
    // A double click with Alt held puts the knob back to its default, 0.5.
    mouse.holding (juce::ModifierKeys::altModifier).doubleClick (*panel->getKnob (8));
    // Lets go of Alt, or the clicks below would be made with it still held.
    mouse.holding ({});
    EXPECT_FLOAT_EQ (model.getParameter (8), 0.5f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:TolvexKnob paramName:OutputLevel oldValue:0.57500 curValue:0.50000"));

    mouse.click (panel->getEqSwitch());
    EXPECT_EQ (model.getParameter (4), 0.0f);
    EXPECT_EQ (sent(), juce::StringArray (wrap + "ParamChanged:Tolvex2StateButton paramName:EQOn oldValue:true curValue:false"));

    showSettings();
    auto& popup = panel->getSettingsPopup();
    mouse.click (popup.getCalibrationSwitch());
    EXPECT_EQ (model.getParameter (2), 1.0f);
    EXPECT_EQ (sent(),
               juce::StringArray (wrap + "ParamChanged:Tolvex2StateButton paramName:InputCalibrationOn oldValue:false curValue:true"));
    popup.getCalibrationLevelKnob().setValue (0.75, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (model.getParameter (3), 0.75f);
    popup.getSlimKnob().setValue (0.3, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (model.getParameter (10), 0.3f);

    // A macro report names its parameter.
    const juce::String report = "MacroParameterIndexMenu paramName:Treble oldIndex:0 curIndex:10";
    // The message names the parameter by text and the panel has to find its index: Treble is
    // parameter 7, which then takes macro index 10.
    panel->actionListenerCallback (report);
    EXPECT_EQ (model.getMacroParameterIndex (7), 10);
    // This is the only report since the calibration switch, so the two setValue() calls on the
    // popup's knobs added none.
    EXPECT_EQ (sent(), juce::StringArray (wrap + "MacroParamIndexChanged:" + report));
}

// Changes that do not come from the user's hand on a widget must show on the panel without
// entering the history.
TEST_F (NAMLoaderPanelTest, AutomationAndLiveSwitchRefreshWithoutReports)
{
    // Only parameter 5 gets a macro. Both 5 and 6 then change in the model, so the knobs show
    // which of them the automation call refreshes.
    model.setMacroParameterIndex (5, 9);
    model.setParameter (5, 0.9f);
    model.setParameter (6, 0.1f);
    panel->setParameterAutomated (5, 0.9f);
    EXPECT_FLOAT_EQ ((float) panel->getKnob (5)->getValue(), 0.9f);
    EXPECT_FLOAT_EQ ((float) panel->getKnob (6)->getValue(), 0.5f); // no macro: not refreshed
    panel->loadParameterState();
    // A full refresh also copies the macro index from the model to the knob.
    EXPECT_EQ (panel->getKnob (5)->macroParameterIndex, 9);

    panel->showLiveSwitchEditor (4, true);
    // The switch in the overlay belongs to slot 4, which is on beforehand; one click turns it off,
    // and with it the module's on parameter and the panel's on switch.
    mouse.click (*panel->getLiveSwitchEditor().getSwitch());
    EXPECT_FALSE (model.liveSwitches().get (4));
    EXPECT_EQ (model.getParameter (0), 0.0f);
    EXPECT_FALSE (panel->getOnSwitch().getToggleState());
    // Other messages are allowed here; only those that would add to the history are not.
    for (const auto& message : sent())
        EXPECT_FALSE (message.contains ("addHistory")) << message;
}

// Renders the panel and tests single pixels loosely, by comparing colours and brightness, and
// writes the pictures to the output folder for viewing.
TEST_F (NAMLoaderPanelTest, SnapshotShowsTheSwitchTheDisplayAndTheCover)
{
    useModel (write ("m/Amp 10.nam", gainModel (1.0f)));
    const auto on = snapshot (*panel);
    juce::FileOutputStream out (juce::File (QORBIT_MODULE_TEST_OUTPUT).getChildFile ("nam-loader-panel.png"));
    // JUCE opens an existing file with the position at its end. Without going back and truncating,
    // a second run would append its picture to the old one.
    out.setPosition (0);
    out.truncate();
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (on, out));

    // The on switch's centre is red when on, dim when off.
    const auto lit = on.getPixelAt (340, 17);
    EXPECT_GT (lit.getRed(), lit.getGreen() + 60);
    // The model display is pale beside its dark text.
    EXPECT_GT (on.getPixelAt (100, 166).getBrightness(), 0.6f);
    // Counts dark pixels along one row through the middle of the list, which spans y 150 to 168. A
    // few are enough to show that a name is drawn, whatever the exact shape of the letters.
    int darkText = 0;
    for (int x = 150; x < 260; ++x)
        darkText += on.getPixelAt (x, 159).getBrightness() < 0.45f ? 1 : 0;
    EXPECT_GT (darkText, 3);

    model.setParameter (0, 0.0f);
    // Writing to the model does not repaint the widget by itself; the refresh carries the value
    // over.
    panel->loadParameterState();
    EXPECT_LT (snapshot (*panel).getPixelAt (340, 17).getBrightness(), lit.getBrightness() - 0.2f);

    // The settings cover darkens the panel.
    showSettings();
    const auto covered = snapshot (*panel);
    // The same pixel was brighter than 0.6 before the popup opened.
    EXPECT_LT (covered.getPixelAt (100, 166).getBrightness(), 0.3f);
    juce::FileOutputStream settingsOut (juce::File (QORBIT_MODULE_TEST_OUTPUT).getChildFile ("nam-loader-settings.png"));
    settingsOut.setPosition (0);
    settingsOut.truncate();
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (covered, settingsOut));
}

// Checks the layout of the settings in the state that makes the labels longest: inside the margin,
// text not squeezed, and no overlap with a neighbour.
TEST_F (NAMLoaderPanelTest, SettingsLabelsFitTheirPanelWithTheLongestTexts)
{
    // Nothing supported: every label carries " (Not supported)".
    useModel (write ("bare.nam", gainModel (1.0f)));
    showSettings();
    auto& popup = panel->getSettingsPopup();
    // The 8 pixel margin is the same as the strip scanned for bright pixels at the end.
    const auto panelArea = popup.getLocalBounds().reduced (8);
    for (auto* child : popup.getChildren())
    {
        auto* label = dynamic_cast<juce::Label*> (child);
        if (label == nullptr)
            continue;
        SCOPED_TRACE (label->getName());
        const auto bounds = label->getBounds();
        EXPECT_TRUE (panelArea.contains (bounds)) << bounds.toString().toStdString();
        // The text at its font fits the label's text area unsqueezed.
        const auto textArea = label->getBorderSize().subtractedFrom (bounds);
        // The width is measured against the area inside the label's border, because that is where
        // the text is drawn.
        const auto font = label->getFont();
        EXPECT_LE (font.getStringWidthFloat (label->getText()), (float) textArea.getWidth()) << label->getText();
        // No label runs into another widget of the panel.
        for (auto* other : popup.getChildren())
        {
            if (other != child)
            {
                // Compares whole bounds and not just the drawn text, so a label that is too wide
                // is caught even where its end is blank.
                EXPECT_FALSE (bounds.intersects (other->getBounds())) << other->getName();
            }
        }
    }
    // No white text pixel near the right border of the label rows.
    const auto covered = snapshot (*panel);
    int bright = 0;
    // Scans the last 8 columns, x 392 to 399, in the rows of the labels. The popup covers the
    // panel from its origin, so its coordinates serve for the snapshot too.
    for (int y = 55; y < 131; ++y)
        for (int x = popup.getWidth() - 8; x < popup.getWidth(); ++x)
            bright += covered.getPixelAt (x, y).getBrightness() > 0.7f ? 1 : 0;
    EXPECT_EQ (bright, 0);
}

} // namespace nam_loader_panel_test
