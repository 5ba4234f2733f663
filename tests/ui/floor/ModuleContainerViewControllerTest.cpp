/*
 * Exercises the container panel, which holds two lines of modules, through its routing menu, side
 * bar, icon drags and preset files. An action goes in by mouse or as the text answer of a dialog,
 * changes the ModuleContainerModel and comes out as a message that MessageLog collects, and the
 * tests compare both ends. The preset tests also read back the written XML, so HOME has to be
 * redirected before a panel is made. The last test runs a processor with its editor and replays
 * routing changes through the undo history.
 */
#include "editor/PluginEditor.h"
#include "ui/floor/QOV2PresetMenuAndSave.h"
#include "plugin/controller/FloorUndoReplay.h"
#include "support/plugin/ProcessorTestSupport.h"
#include "plugin/floor/ModuleContainerModel.h"
#include "support/ChildProcesses.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryFolder.h"
#include "support/ui/FloorViewTestSupport.h"
#include "support/ui/SenderNames.h"
#include "support/ui/WidgetHarness.h"
#include "ui/floor/ModuleContainerViewController.h"
#include "ui/widgets/SystemOpener.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

using namespace widgettest;
using namespace floorviewtest;

namespace
{
// HOME points into a temporary folder, so the user's music folder (and the
// container preset folder below it) is the test's own.
struct ScopedHome
{
    // The old value is read in the member initialiser, ahead of the setenv in the body, so the
    // destructor can put it back.
    explicit ScopedHome (const juce::String& home) : previous (std::getenv ("HOME"))
    {
        setenv ("HOME", home.toRawUTF8(), 1);
    }
    ~ScopedHome() { setenv ("HOME", previous.toRawUTF8(), 1); }
    juce::String previous;
};

// One panel on a fresh model, made without an editor window. scopedHome is declared after home
// because it needs the path; destruction runs in reverse, so HOME is restored before the temporary
// folder goes.
struct ContainerPanel : ::testing::Test
{
    TemporaryFolder home;
    ScopedHome scopedHome { home.path() };
    ModuleContainerModel model;
    TestWindow window { 600, 600 };
    MenuCapture menus;
    std::unique_ptr<ModuleContainerViewController> panel;
    std::unique_ptr<MessageLog> log;

    void SetUp() override
    {
        // Stops here if the preset folder does not follow HOME, before a later save could reach
        // the user's own presets.
        ASSERT_TRUE (ContainerPresetFiles::presetFolder().isAChildOf (home.get()));
        panel = std::make_unique<ModuleContainerViewController> (&model, nullptr, "Container");
        window.show (*panel, { 0, 0, panel->getWidth(), panel->getHeight() });
        log = std::make_unique<MessageLog> (*panel);
    }

    void TearDown() override
    {
        // The log was made on the panel, so it goes while the panel still exists.
        log.reset();
        panel.reset();
    }

    juce::File folder() const { return ContainerPresetFiles::presetFolder(); }

    // Opens the routing menu with the mouse and answers it.
    std::vector<MenuCapture::Item> chooseRouting (int result)
    {
        // Messages are pumped before the items are read and again after the choice. The returned
        // items date from before the choice, so their ticks show the old routing.
        Mouse mouse (window);
        mouse.click (panel->getTypeButton());
        pumpMessages();
        const auto items = menus.items();
        menus.choose (result);
        pumpMessages();
        return items;
    }

    static juce::String history (const juce::String& report)
    {
        return "ModuleViewController addHistory oldFloorId:0 oldColumnId:0 ParamChanged:" + report;
    }
};
} // namespace

TEST_F (ContainerPanel, WidthFollowsTheWiderLineAndTheSideBar)
{
    // Without the side bar the panel is as wide as its lines. The height is a top bar of 27, two
    // lines of 244 and 27 more below: 27 + 2 * 244 + 27 = 542.
    EXPECT_EQ (panel->getWidth(), 100);
    EXPECT_EQ (panel->getHeight(), 542);
    for (juce::Component* side : std::initializer_list<juce::Component*> { &panel->getInputKnob(), &panel->getOutputKnob(), &panel->getMixSlider(),
                                                                            &panel->getCrossoverSlider(), &panel->getMixFlipButton() })
        EXPECT_FALSE (side->isVisible());
    EXPECT_EQ (panel->getFloor (0)->getBounds(), juce::Rectangle<int> (0, 27, 100, 244));
    EXPECT_EQ (panel->getFloor (1)->getBounds(), juce::Rectangle<int> (0, 271, 100, 244));
    EXPECT_EQ (panel->getFloor (2), nullptr);
    EXPECT_EQ (panel->getFloor (-1), nullptr);
    EXPECT_EQ (panel->getFloorNum(), 2);

    const auto items = chooseRouting (4);
    ASSERT_EQ (items.size(), 5u);
    EXPECT_EQ (items[0].text, "Serial");
    EXPECT_TRUE (items[0].ticked);
    EXPECT_TRUE (items[3].separator);
    EXPECT_EQ (items[4].text, "Show Container Settings");
    EXPECT_FALSE (items[4].ticked);

    // Result 4 switches the side bar on, which adds 50 pixels on each side: 50 + 100 + 50 = 200,
    // and the lines move right by 50. The mix and crossover controls stay hidden as long as the
    // routing is serial.
    EXPECT_EQ (model.getParameter (6), 1.0f);
    EXPECT_EQ (panel->getWidth(), 200);
    EXPECT_EQ (panel->getFloor (0)->getBounds(), juce::Rectangle<int> (50, 27, 100, 244));
    EXPECT_TRUE (panel->getInputKnob().isVisible());
    EXPECT_TRUE (panel->getOutputKnob().isVisible());
    EXPECT_FALSE (panel->getMixSlider().isVisible());
    EXPECT_FALSE (panel->getCrossoverSlider().isVisible());
    EXPECT_EQ (panel->getTypeButton().getBounds(), juce::Rectangle<int> (177, 5, 18, 18));
    EXPECT_EQ (panel->getPresetMenu().getBounds(), juce::Rectangle<int> (27, 2, 136, 24));
    EXPECT_EQ (log->take(), juce::StringArray (history ("TolvexTrueFalseArrangeView paramName:ShowSideBarOn oldValue:false curValue:true")));
}

TEST_F (ContainerPanel, SerialToCrossoverSetsTypeShowsTheMixControlsAndReportsTheIndexes)
{
    chooseRouting (4);
    log->take();
    chooseRouting (3);
    // The type is stored as index / 2, where the index is the menu result less one: result 3 is
    // index 2 and stores 1.0, result 2 is index 1 and stores 0.5. The history reports the indexes,
    // not the stored values.
    EXPECT_EQ (model.getParameter (1), 1.0f);
    EXPECT_TRUE (panel->getMixSlider().isVisible());
    EXPECT_TRUE (panel->getMixFlipButton().isVisible());
    EXPECT_TRUE (panel->getCrossoverSlider().isVisible());
    // The second share is the remainder, 100 - 25 = 75 percent; the names of the two shares change
    // with the routing.
    EXPECT_TRUE (panel->getMixSlider().getTextFromValue (0.25).startsWith ("High = 25.00%, Low = 75.00%"));
    EXPECT_EQ (log->take(), juce::StringArray (history ("PopupMenuNumber paramName:Type oldValue:0 curValue:2")));

    chooseRouting (2);
    EXPECT_EQ (model.getParameter (1), 0.5f);
    EXPECT_FALSE (panel->getCrossoverSlider().isVisible());
    EXPECT_EQ (panel->getMixSlider().getTextFromValue (0.25), "A = 25.00%, B = 75.00%");
    EXPECT_EQ (log->take(), juce::StringArray (history ("PopupMenuNumber paramName:Type oldValue:2 curValue:1")));

    // The current routing again, or a dismissed menu: nothing.
    const auto items = chooseRouting (2);
    EXPECT_TRUE (items[1].ticked);
    chooseRouting (0);
    EXPECT_EQ (model.getParameter (1), 0.5f);
    EXPECT_TRUE (log->take().isEmpty());
}

TEST_F (ContainerPanel, SidePicturesFollowTheRouting)
{
    chooseRouting (4);
    const auto serial = snapshot (*panel);
    // Top bar, side columns and the routing pictures of the sides.
    EXPECT_TRUE (coloursNear (serial.getPixelAt (60, 10), juce::Colour (27, 28, 29)));
    EXPECT_TRUE (coloursNear (serial.getPixelAt (60, 3), juce::Colour (46, 46, 46)));
    EXPECT_TRUE (coloursNear (serial.getPixelAt (60, 25), juce::Colour (20, 20, 20)));
    chooseRouting (3);
    const auto crossover = snapshot (*panel);
    // Samples every third pixel of the left side column, from below the top bar to the end of the
    // lines at 27 + 488 = 515. One difference is enough, so the picture itself is not pinned down.
    bool leftSideChanged = false;
    for (int y = 27; y < 515 && ! leftSideChanged; y += 3)
        for (int x = 0; x < 50 && ! leftSideChanged; x += 3)
            leftSideChanged = serial.getPixelAt (x, y) != crossover.getPixelAt (x, y);
    EXPECT_TRUE (leftSideChanged);
}

TEST_F (ContainerPanel, FlipThrowsTheMixToTheOtherEndAndReportsParameterValues)
{
    chooseRouting (4);
    chooseRouting (2);
    log->take();
    // The slider runs against the parameter: 0.3 on the slider stores 1 - 0.3 = 0.7. The flip
    // throws the slider to 1.0, which stores 0.0, and the next flip throws it back to 0.0, which
    // stores 1.0. The history carries the stored values, hence 0.70000 as the first old one.
    panel->getMixSlider().setValue (0.3, juce::sendNotificationSync);
    EXPECT_NEAR (model.getParameter (5), 0.7f, 1e-6f);

    Mouse mouse (window);
    mouse.click (panel->getMixFlipButton());
    EXPECT_EQ (log->take(), juce::StringArray (history ("TolvexVerticalSlider paramName:ParallelMix oldValue:0.70000 curValue:0.00000")));
    EXPECT_EQ (panel->getMixSlider().getValue(), 1.0);
    EXPECT_EQ (model.getParameter (5), 0.0f);

    mouse.click (panel->getMixFlipButton());
    EXPECT_EQ (log->take(), juce::StringArray (history ("TolvexVerticalSlider paramName:ParallelMix oldValue:0.00000 curValue:1.00000")));
    EXPECT_EQ (model.getParameter (5), 1.0f);
}

TEST_F (ContainerPanel, MixDoubleClickReportsTheResetOnceAndNothingAtTheMiddle)
{
    chooseRouting (4);
    chooseRouting (2);
    log->take();
    Mouse mouse (window);
    // Slider 0.8 stores 0.2, the old value reported when the double click resets it to 0.5. The
    // next double click finds 0.5 already there and must not add an empty step to the history.
    panel->getMixSlider().setValue (0.8, juce::sendNotificationSync);
    mouse.doubleClick (panel->getMixSlider());
    EXPECT_EQ (log->take(), juce::StringArray (history ("TolvexVerticalSlider paramName:ParallelMix oldValue:0.20000 curValue:0.50000")));
    EXPECT_EQ (model.getParameter (5), 0.5f);
    mouse.doubleClick (panel->getMixSlider());
    EXPECT_TRUE (log->take().isEmpty());
}

TEST_F (ContainerPanel, CrossoverBubbleReadsHertz)
{
    auto& slider = panel->getCrossoverSlider();
    // The scale is bent towards the low range: the middle reads 80 + 0.1 * (8000 - 80) = 872 Hz,
    // not the 4040 Hz of a straight one.
    EXPECT_EQ (slider.getTextFromValue (0.0), "80.00 Hz");
    EXPECT_EQ (slider.getTextFromValue (0.25), "278.00 Hz");
    EXPECT_EQ (slider.getTextFromValue (0.5), "872.00 Hz");
    EXPECT_EQ (slider.getTextFromValue (1.0), "8000.00 Hz");
}

TEST_F (ContainerPanel, AContainerIconReplacesOnlyFromTheFrame)
{
    juce::Component icon;
    window.addChildComponent (icon);
    auto overLine = drag ("IconContainerView moduleId:2201", &icon);
    // y 100 falls in the upper line, which spans 27 to 271, while y 10 falls in the top bar, a
    // part of the frame.
    overLine.localPosition = { 50, 100 };
    auto overTopBar = drag ("IconContainerView moduleId:2201", &icon);
    overTopBar.localPosition = { 50, 10 };

    // Entering over the bar and then asking about a point over the line must leave the highlight
    // off, so a container held over a line does not look as if it would replace the panel.
    // Entering again lights it for the drop.
    panel->itemDragEnter (overTopBar);
    EXPECT_TRUE (panel->isInterestedInDragSource (overTopBar));
    EXPECT_FALSE (panel->isInterestedInDragSource (overLine));
    EXPECT_FALSE (panel->getHighlight().isShown());

    panel->itemDragEnter (overTopBar);
    EXPECT_TRUE (panel->getHighlight().isShown());
    panel->itemDropped (overTopBar);
    EXPECT_EQ (log->take(), juce::StringArray ("ModuleViewController replace floorId:0 column:0 moduleId:2201"));

    // On a line of another container (not the main floor), never.
    panel->setFloorId (3);
    EXPECT_FALSE (panel->isInterestedInDragSource (overTopBar));
    // A module icon is welcome anywhere.
    EXPECT_TRUE (panel->isInterestedInDragSource (drag ("IconFxView moduleId:300", &icon)));
}

TEST_F (ContainerPanel, MacroReportsSetTheNamedParameter)
{
    panel->actionListenerCallback ("MacroParameterIndexMenu paramName:ParallelMix oldIndex:0 curIndex:9");
    // The name in the report picks the parameter: ParallelMix is index 5, which takes curIndex.
    // The whole report is then passed on unchanged behind the history prefix.
    EXPECT_EQ (model.getMacroParameterIndex (5), 9);
    EXPECT_EQ (log->take(), juce::StringArray ("ModuleViewController addHistory oldFloorId:0 oldColumnId:0 MacroParamIndexChanged:"
                                               "MacroParameterIndexMenu paramName:ParallelMix oldIndex:0 curIndex:9"));
}

//==============================================================================
namespace
{
juce::String attribute (const juce::XmlElement& e, const char* child, const char* name)
{
    // An absent child gives a marker text of its own and an absent attribute an empty string, so a
    // failed comparison tells the two apart.
    auto* c = e.getChildByName (child);
    return c != nullptr ? c->getStringAttribute (name) : juce::String ("<missing>");
}

// Every module element (the container's and its lines') in the file.
std::vector<const juce::XmlElement*> moduleElements (const juce::XmlElement& root)
{
    // The root comes first and the modules of each FLOOR follow in file order, so in the preset
    // tests element 0 is the container and element 1 the module in its upper line. The pointers
    // belong to the root element and must not outlive it.
    std::vector<const juce::XmlElement*> all { &root };
    if (auto* state = root.getChildByName ("MODULESTATE"))
        for (auto* floor : state->getChildWithTagNameIterator ("FLOOR"))
            for (auto* module : floor->getChildIterator())
                all.push_back (module);
    return all;
}

// Fills the container with states that a preset may leave out: all eight switches are on in both
// the container and its module, and their macro indexes are 3 and 9. A false or a 0 in the file
// therefore shows that the save dropped the state.
struct ContainerPresets : ContainerPanel
{
    void SetUp() override
    {
        ContainerPanel::SetUp();
        // One module in the upper line; switches and macros that a preset may drop.
        auto* line = model.getFloor (0);
        std::unique_ptr<ModuleModel> module = std::make_unique<KnobModule>();
        ASSERT_TRUE (line->insertModule (line->getFloorId(), 0, module));
        for (int k = 0; k < 8; ++k)
        {
            model.liveSwitches().set (k, true);
            line->getModule (0)->liveSwitches().set (k, true);
        }
        model.setMacroParameterIndex (0, 3);
        line->getModule (0)->setMacroParameterIndex (1, 9);
    }

    void saveAs (const juce::String& path, bool ticked)
    {
        panel->getPresetFiles().actionListenerCallback (juce::String ("TolvexFileBrowser okButtonClicked ") + (ticked ? "conditionStateTrue " : "")
                                       + "saveFile path:" + path);
    }
};
} // namespace

TEST_F (ContainerPresets, SaveAsWithTheBoxTickedStoresNoSwitchesNoMacrosNoColumn)
{
    saveAs (folder().getChildFile ("Rock/Lead.tqorbcntr").getFullPathName(), true);
    const auto file = folder().getChildFile ("Rock/Lead.tqorbcntr");
    ASSERT_TRUE (file.existsAsFile());
    auto root = juce::parseXML (file);
    ASSERT_NE (root, nullptr);
    EXPECT_TRUE (root->hasTagName ("FILTER"));
    EXPECT_FALSE (root->hasAttribute ("columnId"));
    const auto modules = moduleElements (*root);
    ASSERT_EQ (modules.size(), 2u);
    for (auto* module : modules)
    {
        // The file counts switches from 1, so liveSwitch1 to liveSwitch8 are the switches 0 to 7
        // of the model.
        for (int k = 1; k <= 8; ++k)
            EXPECT_EQ (attribute (*module, "MODULELIVESWITCH", ("liveSwitch" + juce::String (k)).toRawUTF8()), "false");
        auto* macros = module->getChildByName ("MODULEMACROPARAMETERINDEX");
        ASSERT_NE (macros, nullptr);
        // The loop below would pass unchecked on an empty element. Dropped macros are written as
        // 0, not left out.
        EXPECT_GT (macros->getNumChildElements(), 0);
        for (auto* value : macros->getChildIterator())
        {
            EXPECT_TRUE (value->hasTagName ("Value"));
            EXPECT_TRUE (value->getStringAttribute ("property").isNotEmpty());
            EXPECT_EQ (value->getAllSubText(), "0");
        }
    }
    // The model and the menu keep the path relative to the preset folder; the menu text also drops
    // the subfolder and the extension.
    EXPECT_EQ (model.getTextParameter (0), "Rock/Lead.tqorbcntr");
    EXPECT_EQ (panel->getPresetMenu().getSelectedFilePath(), "Rock/Lead.tqorbcntr");
    EXPECT_EQ (panel->getPresetMenu().getText(), "Lead");
    // Nothing is left beside it.
    EXPECT_EQ (folder().getChildFile ("Rock").getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 1);
    EXPECT_FALSE (panel->getPresetFiles().getErrorAlert().isVisible());
}

TEST_F (ContainerPresets, SaveContainerAsksAndWritesTheCurrentStatesWithTheBoxUnticked)
{
    saveAs (folder().getChildFile ("Rock/Lead.tqorbcntr").getFullPathName(), true);
    // The item asks first. The alert is then hidden by hand and its answer sent as text, so the
    // part below depends on the answer alone.
    panel->getPresetMenu().pickItem (QOV2PresetMenuAndSave::saveContainer);
    EXPECT_EQ (panel->getPresetFiles().getOverwriteAlert().getMessageLabel().getText(),
               "Are you sure you want to overwrite this preset?\n\n\"Rock/Lead.tqorbcntr\"");
    EXPECT_TRUE (panel->getPresetFiles().getOverwriteAlert().isVisible());
    panel->getPresetFiles().getOverwriteAlert().hide();

    panel->getPresetFiles().actionListenerCallback ("TolvexAlertComponent okButtonClicked");
    auto root = juce::parseXML (folder().getChildFile ("Rock/Lead.tqorbcntr"));
    ASSERT_NE (root, nullptr);
    const auto modules = moduleElements (*root);
    ASSERT_EQ (modules.size(), 2u);
    // The first save left false and 0 in this file, so true and 3 prove that it was rewritten with
    // the box unticked.
    EXPECT_EQ (attribute (*modules[0], "MODULELIVESWITCH", "liveSwitch8"), "true");
    EXPECT_EQ (attribute (*modules[1], "MODULELIVESWITCH", "liveSwitch1"), "true");
    EXPECT_EQ (modules[0]->getChildByName ("MODULEMACROPARAMETERINDEX")->getChildElement (0)->getAllSubText(), "3");

    // Cancel answers change nothing.
    folder().getChildFile ("Rock/Lead.tqorbcntr").deleteFile();
    // With the file gone, a cancel that saved after all would bring it back.
    panel->getPresetFiles().actionListenerCallback ("TolvexAlertComponent cancelButtonClicked");
    panel->getPresetFiles().actionListenerCallback ("TolvexFileBrowser cancelButtonClicked saveFile");
    EXPECT_FALSE (folder().getChildFile ("Rock/Lead.tqorbcntr").exists());
    EXPECT_TRUE (log->take().isEmpty());
}

// Every answer form the dialogs send, with and without their check box, is
// taken whole for what its leading words say, whatever the path holds.
TEST_F (ContainerPresets, EachAnswerFormSavesWhateverThePathHolds)
{
    const auto file = folder().getChildFile (juce::String (widgettest::everySenderPath) + "/Lead.tqorbcntr");
    const auto path = file.getFullPathName();
    const auto ticked = AlertAnswers::tagAfterCheckBox ({}, true, true);
    struct Case
    {
        juce::String answer;
        bool excludes;
    };
    // The order matters for the last two cases: AlertAnswers::okMessage is given no path, so they
    // save to the one that the earlier cases stored in the model.
    const Case cases[] = {
        { FileBrowserRules::okMessage (5, {}, path), false },
        { FileBrowserRules::okMessage (5, ticked, path), true },
        { FileBrowserRules::overwriteConfirmedMessage ({}, false, path), false },
        { FileBrowserRules::overwriteConfirmedMessage ({}, true, path), true },
        { AlertAnswers::okMessage ({}), false },
        { AlertAnswers::okMessage (ticked), true },
    };
    for (const auto& c : cases)
    {
        // Removed before each answer, so a file left by the previous case cannot pass for a new
        // one.
        file.deleteFile();
        panel->getPresetFiles().actionListenerCallback (c.answer);
        auto root = juce::parseXML (file);
        ASSERT_NE (root, nullptr) << c.answer;
        EXPECT_EQ (attribute (*moduleElements (*root)[0], "MODULELIVESWITCH", "liveSwitch8"), c.excludes ? "false" : "true")
            << c.answer;
        EXPECT_EQ (model.getTextParameter (0), juce::String (widgettest::everySenderPath) + "/Lead.tqorbcntr") << c.answer;
    }
    // Cancelled, or another browser's answer: nothing is written.
    file.deleteFile();
    for (const auto& answer : { FileBrowserRules::cancelMessage (5, ticked), FileBrowserRules::okMessage (1, {}, path) })
        panel->getPresetFiles().actionListenerCallback (answer);
    EXPECT_FALSE (file.exists());
}

TEST_F (ContainerPresets, WritesOutsideTheFolderOrIntoAnUnwritableOneAreRefusedWithAnAlert)
{
    // Stands for the last good preset: a refused save must leave this path in the model.
    model.setTextParameter (0, "Keep.tqorbcntr");
    const auto outside = home.get().getChildFile ("Container-other/Evil.tqorbcntr");
    // A folder link that leads out of the preset folder.
    const auto elsewhere = home.subFolder ("Elsewhere");
    ASSERT_TRUE (elsewhere.createSymbolicLink (folder().getChildFile ("Link"), true));
    // A file standing where a folder must be.
    folder().getChildFile ("Blocked").replaceWithText ("x");

    // The paths lead beside the folder, out of it by two dots, out of it through the link, and
    // below a plain file. The second and third begin with the folder's own path, so the start of
    // the text does not show that they leave it.
    for (const auto& path : { outside.getFullPathName(), folder().getFullPathName() + "/../Escape.tqorbcntr",
                              folder().getChildFile ("Link/In.tqorbcntr").getFullPathName(),
                              folder().getChildFile ("Blocked/In.tqorbcntr").getFullPathName() })
    {
        saveAs (path, true);
        EXPECT_TRUE (panel->getPresetFiles().getErrorAlert().isVisible()) << path;
        EXPECT_TRUE (panel->getPresetFiles().getErrorAlert().getMessageLabel().getText().startsWith ("The container preset could not be saved.")) << path;
        panel->getPresetFiles().getErrorAlert().hide();
        EXPECT_EQ (model.getTextParameter (0), "Keep.tqorbcntr") << path;
    }
    EXPECT_FALSE (outside.exists());
    EXPECT_FALSE (folder().getSiblingFile ("Escape.tqorbcntr").exists());
    // The link leads here, so a file in this count would have been written through it.
    EXPECT_EQ (home.get().getChildFile ("Elsewhere").getNumberOfChildFiles (juce::File::findFiles), 0);

    // A read-only folder (the superuser writes anyway).
    const auto locked = folder().getChildFile ("Locked");
    locked.createDirectory();
    locked.setReadOnly (true);
    if (geteuid() != 0)
    {
        saveAs (locked.getChildFile ("In.tqorbcntr").getFullPathName(), false);
        EXPECT_TRUE (panel->getPresetFiles().getErrorAlert().isVisible());
        panel->getPresetFiles().getErrorAlert().hide();
        EXPECT_EQ (model.getTextParameter (0), "Keep.tqorbcntr");
        EXPECT_EQ (locked.getNumberOfChildFiles (juce::File::findFiles), 0);
    }
    // Write access comes back before the temporary folder is removed at the end of the test.
    locked.setReadOnly (false);

    // "Save Container" for a path from a document that leads out: refused too.
    model.setTextParameter (0, "../Out.tqorbcntr");
    // The stored path is taken relative to the preset folder, so it names a file beside that
    // folder and is refused like a path from the browser.
    panel->getPresetFiles().actionListenerCallback ("TolvexAlertComponent okButtonClicked");
    EXPECT_TRUE (panel->getPresetFiles().getErrorAlert().isVisible());
    panel->getPresetFiles().getErrorAlert().hide();
    EXPECT_FALSE (folder().getSiblingFile ("Out.tqorbcntr").exists());
    EXPECT_TRUE (log->take().isEmpty());
}

TEST_F (ContainerPresets, GoToContainerFolderWithoutAFileManagerSaysSoWithThePath)
{
    TemporaryFolder emptyPath;
    // With PATH at an empty folder no file manager can be found through it, so the outcome does
    // not depend on what the machine has installed.
    ScopedEnvironment path ("PATH", emptyPath.path());
    panel->getPresetMenu().pickItem (QOV2PresetMenuAndSave::goToContainerFolder);
    auto& alert = panel->getPresetFiles().getErrorAlert();
    EXPECT_TRUE (alert.isVisible());
    EXPECT_EQ (alert.getMessageLabel().getText(), SystemOpener::noFileManagerNote (folder()));
    EXPECT_EQ (alert.getIconType(), 4);
    alert.hide();
    EXPECT_TRUE (childProcesses().isEmpty()) << childProcesses().joinIntoString (", ");
    EXPECT_TRUE (log->take().isEmpty());
}

TEST_F (ContainerPresets, DialogsGoOnTheDesktopOnlyWhenShownOverAWindowOnScreen)
{
    useStandInDisplay(); // dialogs are centred on a display
    auto& desktop = juce::Desktop::getInstance();
    const int before = desktop.getNumComponents();
    ModuleContainerModel otherModel;
    // This panel is given a window, while the fixture's own got a null pointer; that decides
    // whether a dialog goes on the desktop. Building the panel alone must put none there.
    ModuleContainerViewController overWindow (&otherModel, &window, "Container");
    EXPECT_EQ (desktop.getNumComponents(), before);
    EXPECT_FALSE (overWindow.getPresetFiles().getSaveBrowser().isOnDesktop());
    EXPECT_FALSE (overWindow.getPresetFiles().getOverwriteAlert().isOnDesktop());
    EXPECT_FALSE (overWindow.getPresetFiles().getErrorAlert().isOnDesktop());

    // Asked for twice: one window, kept for the next time.
    for (int round = 0; round < 2; ++round)
    {
        overWindow.getPresetMenu().pickItem (QOV2PresetMenuAndSave::saveContainerAs);
        EXPECT_TRUE (overWindow.getPresetFiles().getSaveBrowser().isOnDesktop());
        EXPECT_TRUE (overWindow.getPresetFiles().getSaveBrowser().isVisible());
        // Still one more in the second round: the browser hidden at the end of the first is shown
        // again, not joined by another.
        EXPECT_EQ (desktop.getNumComponents(), before + 1);
        overWindow.getPresetFiles().getSaveBrowser().hide();
    }
    EXPECT_FALSE (overWindow.getPresetFiles().getOverwriteAlert().isOnDesktop());

    // Without a window on screen (no editor), a dialog never goes on the desktop.
    panel->getPresetMenu().pickItem (QOV2PresetMenuAndSave::saveContainerAs);
    EXPECT_TRUE (panel->getPresetFiles().getSaveBrowser().isVisible());
    EXPECT_FALSE (panel->getPresetFiles().getSaveBrowser().isOnDesktop());
    panel->getPresetFiles().getSaveBrowser().hide();
    // The one extra is the hidden browser of the other panel.
    EXPECT_EQ (desktop.getNumComponents(), before + 1);
}

TEST_F (ContainerPresets, ClearSendsThePositionAndTheInitialPath)
{
    panel->setFloorId (0);
    panel->setColumn (2);
    // The lines get ids of their own, 1 and 2, so the message shows that each line is named by its
    // id and the container by its position, floor 0 and column 2.
    panel->getFloor (0)->setFloorId (1);
    panel->getFloor (1)->setFloorId (2);
    model.setTextParameter (0, "Rock/Lead.tqorbcntr");
    panel->getPresetMenu().pickItem (QOV2PresetMenuAndSave::clearCurrentContainer);
    // Clearing loads the initial preset by its relative path and sends no fullPath, unlike the
    // load of a preset file.
    EXPECT_EQ (log->take(), juce::StringArray ("ModuleContainerViewController clearContainerPreset clear floorIdLine0:1 clear floorIdLine1:2 "
                                               "load floorId:0 column:2 oldPresetPath:Rock/Lead.tqorbcntr newPresetPath:Init.tqorbcntr"));
    EXPECT_EQ (panel->getPresetMenu().getSelectedFileIndex(), 3);
}

TEST_F (ContainerPresets, ArrowsStepWithWrapAroundAndLoadOnlyExistingFiles)
{
    saveAs (folder().getChildFile ("A.tqorbcntr").getFullPathName(), true);
    saveAs (folder().getChildFile ("B.tqorbcntr").getFullPathName(), true);
    log->take();
    const auto full = [this] (const char* rel) { return folder().getChildFile (rel).getFullPathName(); };

    Mouse mouse (window);
    // The last save left B selected, so one step down gives A. Both line ids read 0 because this
    // test sets none.
    mouse.click (panel->getPresetDownButton());
    EXPECT_EQ (log->take(), juce::StringArray ("ModuleContainerViewController loadContainerPreset clear floorIdLine0:0 clear floorIdLine1:0 "
                                               "load floorId:0 column:0 oldPresetPath:B.tqorbcntr newPresetPath:A.tqorbcntr fullPath:"
                                               + full ("A.tqorbcntr")));
    EXPECT_EQ (model.getTextParameter (0), "A.tqorbcntr");
    mouse.click (panel->getPresetUpButton());
    EXPECT_TRUE (log->take()[0].endsWith ("oldPresetPath:A.tqorbcntr newPresetPath:B.tqorbcntr fullPath:" + full ("B.tqorbcntr")));

    // A preset removed since the last scan: nothing is sent and the path stays.
    panel->getPresetMenu().setSelectedFilePath ("B.tqorbcntr");
    folder().getChildFile ("A.tqorbcntr").deleteFile();
    panel->getPresetMenu().setSelectedFileIndex (5);
    // Called directly in place of a menu click. The selection has moved, but with no file behind
    // it the load is given up and the model keeps B.
    panel->getPresetFiles().presetChanged (0);
    EXPECT_TRUE (log->take().isEmpty());
    EXPECT_EQ (model.getTextParameter (0), "B.tqorbcntr");
}

TEST (ContainerRouting, UndoAndRedoGiveBackTheStoredType)
{
    // HOME is redirected before the processor is made, so it applies from the processor's start.
    TemporaryFolder home;
    ScopedHome scopedHome (home.path());
    useStandInDisplay();
    ProcessorFixture fixture;
    std::unique_ptr<juce::AudioProcessorEditor> editor (fixture->createEditorIfNeeded());
    auto& controller = fixture->getFloorController();
    // The container comes in by the same message that an insert point sends, and the pump lets its
    // panel appear before it is looked up.
    controller.actionListenerCallback ("InsertView insert floorId:0 column:0 moduleId:2201");
    pumpMessages();
    auto& window = must (dynamic_cast<QuorvelOneV2PluginAudioProcessorEditor*> (editor.get()));
    // Looked up on each call, so no panel pointer is kept across pumped messages. The cast gives
    // null if the first module is not a container.
    const auto panel = [&window] {
        return dynamic_cast<ModuleContainerViewController*> (window.getFloorComponent().getFloorView()->getModule (0));
    };
    auto& model = must (must (controller.getFloorModel()).getModule (0));

    const float types[] = { 0.0f, 0.5f, 1.0f, 0.0f };
    for (int step = 1; step < 4; ++step)
    {
        // Twice the stored value is the index, and the menu result is one more. Step 2 goes from
        // 0.5 to 1.0, that is index 1 to 2, and answers 3; step 3 goes back to index 0 and answers
        // 1.
        const int from = (int) (2.0f * types[step - 1]), to = (int) (2.0f * types[step]);
        ModuleContainerViewController::routingMenuCallback (to + 1, panel(), from);
        pumpMessages();
        ASSERT_EQ (model.getParameter (1), types[step]);
    }
    // The condition lowers step before the body runs, so the rounds see 2, 1 and 0: the three
    // undos expect 1.0, 0.5 and 0.0, the value before each change.
    for (int step = 3; --step >= 0;)
    {
        auto* entry = fixture->getHistory().undoXmlHistory();
        ASSERT_NE (entry, nullptr);
        ASSERT_TRUE (FloorUndoReplay::undo (controller, *entry));
        pumpMessages();
        EXPECT_EQ (model.getParameter (1), types[step]) << step;
    }
    // Redo takes the same changes forward again and expects 0.5, 1.0 and 0.0.
    for (int step = 1; step < 4; ++step)
    {
        auto* entry = fixture->getHistory().redoXmlHistory();
        ASSERT_NE (entry, nullptr);
        ASSERT_TRUE (FloorUndoReplay::redo (controller, *entry));
        pumpMessages();
        EXPECT_EQ (model.getParameter (1), types[step]) << step;
    }
    // JUCE requires an editor to be deleted before its processor, which the fixture still holds
    // here.
    editor.reset();
}
