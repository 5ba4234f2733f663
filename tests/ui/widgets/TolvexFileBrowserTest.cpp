#include "support/TemporaryFolder.h"
#include "support/ui/WidgetHarness.h"
#include "ui/widgets/PathRules.h"
#include "ui/widgets/TolvexFileBrowser.h"

#include <gtest/gtest.h>

using namespace widgettest;
namespace rules = FileBrowserRules;

TEST (FileBrowserRules, ModesSelectTheToolkitFlags)
{
    EXPECT_EQ (rules::flagsForMode (1), 5);
    EXPECT_EQ (rules::flagsForMode (2), 21);
    EXPECT_EQ (rules::flagsForMode (3), 29);
    EXPECT_EQ (rules::flagsForMode (4), 9);
    EXPECT_EQ (rules::flagsForMode (5), 134);
    EXPECT_EQ (rules::flagsForMode (0), 0);
    EXPECT_EQ (rules::flagsForMode (6), 0);
}

TEST (FileBrowserRules, ExtensionIsAddedOnceInAnyCase)
{
    EXPECT_EQ (rules::withExtension ("/p/Main/clean", ".tqorbp"), "/p/Main/clean.tqorbp");
    EXPECT_EQ (rules::withExtension ("/p/Main/clean.tqorbp", ".tqorbp"), "/p/Main/clean.tqorbp");
    EXPECT_EQ (rules::withExtension ("/p/Main/x.TQORBP", ".tqorbp"), "/p/Main/x.TQORBP");
    EXPECT_EQ (rules::withExtension ("/p/Main/x.txt", ".tqorbp"), "/p/Main/x.txt.tqorbp");
    EXPECT_EQ (rules::withExtension ("/p/Main/x", ""), "/p/Main/x");
}

TEST (FileBrowserRules, FilesAreSavedOnlyInsideTheMandatoryFolder)
{
    const juce::String main = "/home/u/Music/Tolvex/Presets/QuorvelOrbit/Main";
    struct Case
    {
        const char* path;
        bool allowed;
    };
    for (const auto& c : {
             Case { "/home/u/Music/Tolvex/Presets/QuorvelOrbit/Main/clean", true },
             Case { "/home/u/Music/Tolvex/Presets/QuorvelOrbit/Main/Live/Set 1/clean", true },
             Case { "/home/u/Music/Tolvex/Presets/QuorvelOrbit/Main-old/clean", false },
             Case { "/home/u/Music/Tolvex/Presets/QuorvelOrbit/Main 2/clean", false },
             Case { "/home/u/Music/Tolvex/Presets/QuorvelOrbit/Main2/clean", false },
             Case { "/home/u/Music/Tolvex/Presets/QuorvelOrbit/main/clean", false },
             Case { "/home/u/Music/Tolvex/Presets/QuorvelOrbit/Main/../Container/x", false },
             Case { "/home/u/Music/Tolvex/Presets/QuorvelOrbit/Main", false },
             Case { "/tmp/Main/clean", false },
             Case { "/other/home/u/Music/Tolvex/Presets/QuorvelOrbit/Main/x", false },
         })
    {
        SCOPED_TRACE (c.path);
        EXPECT_EQ (rules::maySaveAt (c.path, main), c.allowed);
    }
    EXPECT_TRUE (rules::maySaveAt ("/anywhere/x", ""));
    EXPECT_TRUE (rules::mayCreateFolderIn (main, main));
    EXPECT_TRUE (rules::mayCreateFolderIn (main + "/Live", main));
    EXPECT_FALSE (rules::mayCreateFolderIn (main + "-old", main));
    EXPECT_FALSE (rules::mayCreateFolderIn ("/home/u/Music", main));
    EXPECT_TRUE (rules::mayCreateFolderIn ("/home/u/Music", ""));
}

TEST (FileBrowserRules, PathsRelativeByComponents)
{
    EXPECT_EQ (PathRules::relativePath ("/a/b/c/d.x", "/a/b"), "c/d.x");
    EXPECT_EQ (PathRules::relativePath ("/a/b/c/d.x", "/a/b/"), "c/d.x");
    EXPECT_EQ (PathRules::relativePath ("/a//b/./c/../d.x", "/a/b"), "d.x");
    EXPECT_EQ (PathRules::relativePath ("/a/bc/d.x", "/a/b"), "");
    EXPECT_EQ (PathRules::relativePath ("/a/b", "/a/b"), "");
    EXPECT_EQ (PathRules::relativePath ("\\a\\b\\c.x", "/a"), "b/c.x");
    EXPECT_EQ (PathRules::normalised ("/a/../../b//c/."), "/b/c");
}

TEST (FileBrowserRules, MessageForms)
{
    EXPECT_EQ (rules::okMessage (1, "", "/f/a.wav"), "TolvexFileBrowser okButtonClicked openFile path:/f/a.wav");
    EXPECT_EQ (rules::okMessage (1, "wavFileBrowserA_", "/f/a.wav"),
               "TolvexFileBrowser okButtonClicked wavFileBrowserA_ openFile path:/f/a.wav");
    EXPECT_EQ (rules::okMessage (4, "", "/f"), "TolvexFileBrowser okButtonClicked openDirectory path:/f");
    EXPECT_EQ (rules::okMessage (5, "saveMidiSettingFile", "/f/m.qvormidisetting"),
               "TolvexFileBrowser okButtonClicked saveMidiSettingFile saveFile path:/f/m.qvormidisetting");
    EXPECT_EQ (rules::okMessage (5, "conditionStateTrue ", "/f/p.tqorbp"),
               "TolvexFileBrowser okButtonClicked conditionStateTrue  saveFile path:/f/p.tqorbp");
    EXPECT_EQ (rules::okMessage (2, "", "/f"), "");
    EXPECT_EQ (rules::okMessage (3, "", "/f"), "");
    EXPECT_EQ (rules::cancelMessage (1, ""), "TolvexFileBrowser cancelButtonClicked openFile");
    EXPECT_EQ (rules::cancelMessage (1, "namFileBrowser_"), "TolvexFileBrowser cancelButtonClicked namFileBrowser_ openFile");
    EXPECT_EQ (rules::cancelMessage (5, "conditionStateTrue "), "TolvexFileBrowser cancelButtonClicked conditionStateTrue  saveFile");
    EXPECT_EQ (rules::cancelMessage (4, ""), "");
    EXPECT_EQ (rules::overwriteConfirmedMessage ("", true, "/f/p.tqorbp"),
               "TolvexFileBrowser okButtonClicked conditionStateTrue saveFile path:/f/p.tqorbp");
    EXPECT_EQ (rules::overwriteConfirmedMessage ("t", true, "/f/p.tqorbp"),
               "TolvexFileBrowser okButtonClicked conditionStateTrue t saveFile path:/f/p.tqorbp");
    EXPECT_EQ (rules::overwriteConfirmedMessage ("", false, "/f/p.tqorbp"),
               "TolvexFileBrowser okButtonClicked saveFile path:/f/p.tqorbp");
}

TEST (FileBrowserRules, OverwriteQuestionNamesTheFileBelowTheFolder)
{
    EXPECT_EQ (rules::overwriteQuestion ("/p/Main/Live/clean.tqorbp", "/p/Main"),
               "Are you sure you want to overwrite this file?\n\n\"Live/clean.tqorbp\"");
    EXPECT_EQ (rules::overwriteQuestion ("/p/m.qvormidisetting", ""),
               "Are you sure you want to overwrite this file?\n\n\"/p/m.qvormidisetting\"");
    EXPECT_EQ (rules::outsideNote ("/p/Main"), "Please save the file at: /p/Main");
}

TEST (FileBrowserRules, NewFoldersStayInTheCurrentFolder)
{
    TemporaryFolder temp;
    temp.subFolder ("Taken");
    const auto current = temp.get();
    struct Case
    {
        const char* typed;
        rules::NewFolder::Outcome outcome;
        const char* name;
    };
    for (const auto& c : { Case { "Live", rules::NewFolder::create, "Live" },
                           Case { "a/b", rules::NewFolder::create, "ab" },
                           Case { "..", rules::NewFolder::nothing, "" },
                           Case { ".", rules::NewFolder::nothing, "" },
                           Case { "../../etc", rules::NewFolder::create, "....etc" },
                           Case { "*?<>|", rules::NewFolder::nothing, "" },
                           Case { "", rules::NewFolder::nothing, "" },
                           Case { "Taken", rules::NewFolder::exists, "Taken" } })
    {
        SCOPED_TRACE (c.typed);
        const auto decision = rules::newFolder (current, c.typed);
        EXPECT_EQ (decision.outcome, c.outcome);
        if (c.outcome != rules::NewFolder::nothing)
        {
            EXPECT_EQ (decision.folder.getParentDirectory(), current);
            EXPECT_EQ (decision.folder.getFileName(), c.name);
        }
    }
}

// ---------------------------------------------------------------------------
// The window

namespace
{
struct SaveBrowserFixture : ::testing::Test
{
    TemporaryFolder temp;
    juce::File main = temp.subFolder ("Main");

    std::unique_ptr<TolvexFileBrowser> makeBrowser (bool checkBox = false, bool checked = false)
    {
        auto browser = std::make_unique<TolvexFileBrowser> ("Tolvex Save File Browser", "Save Preset", main,
                                                            "*.tqorbp", 5, 1, 5, 3, 8, checkBox, checked,
                                                            "Save as default", false);
        browser->setFileExtension (".tqorbp");
        browser->setMandatoryDirectory (main.getFullPathName());
        return browser;
    }

    // Types a name, presses OK and returns what the browser sent.
    juce::StringArray save (TolvexFileBrowser& browser, const juce::String& typed, const juce::String& tag = {})
    {
        MessageLog log (browser);
        if (! browser.isVisible())
            browser.show (tag);
        browser.getBrowser()->setFileName (typed);
        browser.buttonClicked (browser.getOkButton());
        return log.take();
    }
};
} // namespace

TEST_F (SaveBrowserFixture, SaveAppendsTheExtensionAndCloses)
{
    auto browser = makeBrowser();
    EXPECT_EQ (save (*browser, "clean"),
               juce::StringArray ("TolvexFileBrowser okButtonClicked saveFile path:" + main.getFullPathName() + "/clean.tqorbp"));
    EXPECT_FALSE (browser->isVisible());
    EXPECT_FALSE (browser->isCurrentlyModal (false));
    EXPECT_EQ (save (*browser, "Loud.TQORBP", "tag"),
               juce::StringArray ("TolvexFileBrowser okButtonClicked tag saveFile path:" + main.getFullPathName() + "/Loud.TQORBP"));
}

TEST_F (SaveBrowserFixture, CheckedBoxAddsItsWordWithTwoBlanks)
{
    auto browser = makeBrowser (true, true);
    EXPECT_EQ (browser->getCheckBox()->getBounds(), juce::Rectangle<int> (375, 408, 227, 20));
    EXPECT_EQ (save (*browser, "clean"),
               juce::StringArray ("TolvexFileBrowser okButtonClicked conditionStateTrue  saveFile path:"
                                  + main.getFullPathName() + "/clean.tqorbp"));
}

TEST_F (SaveBrowserFixture, ExistingFileAsksFirst)
{
    temp.file ("Main/Live/clean.tqorbp");
    auto browser = makeBrowser();
    browser->show ({});
    EXPECT_TRUE (save (*browser, "Live/clean").isEmpty());
    auto* question = browser->getAlert();
    ASSERT_NE (question, nullptr);
    EXPECT_TRUE (question->isVisible());
    EXPECT_EQ (question->getMessageLabel().getText(),
               "Are you sure you want to overwrite this file?\n\n\"Live/clean.tqorbp\"");
    EXPECT_TRUE (browser->isVisible());
    EXPECT_FALSE (browser->isCurrentlyModal (false)); // the question holds the modal state

    // CANCEL keeps the browser open and sends nothing.
    MessageLog log (*browser);
    question->buttonClicked (&question->getCancelButton());
    EXPECT_TRUE (log.take().isEmpty());
    EXPECT_TRUE (browser->isVisible());
    EXPECT_TRUE (browser->isCurrentlyModal());

    // OK saves.
    EXPECT_TRUE (save (*browser, "Live/clean").isEmpty());
    question = browser->getAlert();
    question->buttonClicked (&question->getOkButton());
    EXPECT_EQ (log.take(), juce::StringArray ("TolvexFileBrowser okButtonClicked saveFile path:"
                                              + main.getFullPathName() + "/Live/clean.tqorbp"));
    EXPECT_FALSE (browser->isVisible());
}

TEST_F (SaveBrowserFixture, QuestionWithTheCheckBoxCarriesItsWord)
{
    temp.file ("Main/clean.tqorbp");
    auto browser = makeBrowser (true, true);
    save (*browser, "clean");
    auto* question = browser->getAlert();
    ASSERT_NE (question->getCheckBox(), nullptr);
    EXPECT_TRUE (question->getCheckBox()->getToggleState());
    MessageLog log (*browser);
    question->buttonClicked (&question->getOkButton());
    EXPECT_EQ (log.take(), juce::StringArray ("TolvexFileBrowser okButtonClicked conditionStateTrue saveFile path:"
                                              + main.getFullPathName() + "/clean.tqorbp"));
}

TEST_F (SaveBrowserFixture, OutsideTheMandatoryFolderIsRefused)
{
    temp.subFolder ("Main-old");
    temp.subFolder ("Main 2");
    auto browser = makeBrowser();
    browser->show ({});
    for (const auto* typed : { "../Main-old/clean", "../Main 2/clean", "../clean" })
    {
        SCOPED_TRACE (typed);
        EXPECT_TRUE (save (*browser, typed).isEmpty());
        ASSERT_NE (browser->getAlert(), nullptr);
        EXPECT_EQ (browser->getAlert()->getMessageLabel().getText(), "Please save the file at: " + main.getFullPathName());
        EXPECT_FALSE (browser->getAlert()->getCancelButton().isVisible());
        browser->getAlert()->okButtonClicked();
        EXPECT_TRUE (browser->isVisible());
    }
    // Browsing into a sibling: saving there and NEW FOLDER are refused.
    browser->setRootDirectory (temp.get().getChildFile ("Main-old"));
    browser->timerCallback();
    EXPECT_FALSE (browser->getNewFolderButton()->isEnabled());
    EXPECT_TRUE (save (*browser, "x").isEmpty());
    EXPECT_TRUE (browser->getAlert()->isVisible());
    browser->getAlert()->okButtonClicked();
    // Into a sub-folder of the mandatory one: both are accepted.
    browser->setRootDirectory (temp.subFolder ("Main/Sub"));
    browser->timerCallback();
    EXPECT_TRUE (browser->getNewFolderButton()->isEnabled());
    EXPECT_EQ (save (*browser, "x"),
               juce::StringArray ("TolvexFileBrowser okButtonClicked saveFile path:" + main.getFullPathName() + "/Sub/x.tqorbp"));
}

TEST_F (SaveBrowserFixture, NothingTypedDoesNothing)
{
    auto browser = makeBrowser();
    EXPECT_TRUE (save (*browser, "").isEmpty());
    EXPECT_TRUE (browser->isVisible());
    EXPECT_EQ (browser->getAlert(), nullptr);
    browser->timerCallback();
    EXPECT_FALSE (browser->getOkButton()->isEnabled());
    EXPECT_NEAR (browser->getOkButton()->getAlpha(), 0.5f, 0.01f);
    browser->getBrowser()->setFileName ("x");
    browser->timerCallback();
    EXPECT_TRUE (browser->getOkButton()->isEnabled());
    browser->hide();
}

TEST_F (SaveBrowserFixture, CancelSendsTheSaveCancelWithTheCheckBoxWord)
{
    auto browser = makeBrowser (true, true);
    MessageLog log (*browser);
    browser->show ({});
    browser->buttonClicked (browser->getCancelButton());
    EXPECT_EQ (log.take(), juce::StringArray ("TolvexFileBrowser cancelButtonClicked conditionStateTrue  saveFile"));
    EXPECT_FALSE (browser->isVisible());
}

TEST_F (SaveBrowserFixture, NewFolderDialogCreatesInTheCurrentFolder)
{
    auto browser = makeBrowser();
    browser->show ({});
    browser->buttonClicked (browser->getNewFolderButton());
    auto* dialog = browser->getNewFolderComponent();
    ASSERT_NE (dialog, nullptr);
    EXPECT_TRUE (dialog->isVisible());
    EXPECT_TRUE (dialog->isCurrentlyModal());
    EXPECT_FALSE (browser->isCurrentlyModal (false));
    EXPECT_EQ (dialog->getBounds(), juce::Rectangle<int> (77, 140, 486, 200));

    dialog->timerCallback();
    EXPECT_FALSE (dialog->getOkButton().isEnabled());
    for (const auto* typed : { "..", "///", "" })
    {
        dialog->getTextEditor().setText (typed);
        dialog->buttonClicked (&dialog->getOkButton());
        EXPECT_TRUE (dialog->isVisible()); // nothing happens
        EXPECT_FALSE (dialog->getAlert().isVisible());
    }
    EXPECT_EQ (temp.get().findChildFiles (juce::File::findDirectories, false).size(), 1); // Main alone

    temp.subFolder ("Main/Taken");
    dialog->getTextEditor().setText ("Taken");
    dialog->buttonClicked (&dialog->getOkButton());
    EXPECT_TRUE (dialog->getAlert().isVisible());
    EXPECT_EQ (dialog->getAlert().getMessageLabel().getText(), "The folder name already exist! Try different name.");
    dialog->getAlert().okButtonClicked();
    EXPECT_TRUE (dialog->isCurrentlyModal());

    dialog->getTextEditor().setText ("Live");
    dialog->textEditorReturnKeyPressed (dialog->getTextEditor());
    EXPECT_TRUE (main.getChildFile ("Live").isDirectory());
    EXPECT_FALSE (dialog->isVisible());
    EXPECT_TRUE (browser->isCurrentlyModal());
    browser->hide();
}

TEST (TolvexFileBrowser, OpenModesAnswer)
{
    TemporaryFolder temp;
    const auto wav = temp.file ("a.wav");
    TolvexFileBrowser open ("Tolvex Load File Browser", "Load", temp.get(), "*.wav", 1, 2, 5, 3, 8, false, false, {}, false);
    MessageLog log (open);
    open.show ("wavFileBrowserA_");
    open.getBrowser()->setFileName ("a.wav");
    open.timerCallback();
    EXPECT_TRUE (open.getOkButton()->isEnabled());
    EXPECT_EQ (open.getOkButton()->getButtonText(), "LOAD");
    open.okButtonClicked();
    EXPECT_EQ (log.take(), juce::StringArray ("TolvexFileBrowser okButtonClicked wavFileBrowserA_ openFile path:" + wav.getFullPathName()));
    open.show ({});
    open.cancelButtonClicked();
    EXPECT_EQ (log.take(), juce::StringArray ("TolvexFileBrowser cancelButtonClicked openFile"));

    TolvexFileBrowser folder ("Tolvex Load File Browser", "", temp.get(), "", 4, 2, 5, 3, 8, false, false, {}, false);
    MessageLog folderLog (folder);
    folder.show ({});
    folder.cancelButtonClicked();
    EXPECT_TRUE (folderLog.take().isEmpty());
    EXPECT_FALSE (folder.isVisible());
    folder.show ({});
    folder.okButtonClicked();
    EXPECT_EQ (folderLog.take(), juce::StringArray ("TolvexFileBrowser okButtonClicked openDirectory path:" + temp.path()));

    TolvexFileBrowser several ("b", "", temp.get(), "*", 2, 3, 5, 3, 8, false, false, {}, false);
    MessageLog severalLog (several);
    several.show ({});
    several.okButtonClicked();
    EXPECT_TRUE (several.isVisible()); // OK does nothing in modes 2 and 3
    several.cancelButtonClicked();
    EXPECT_TRUE (severalLog.take().isEmpty());
}

TEST (TolvexFileBrowser, LayoutAndTitle)
{
    TemporaryFolder temp;
    TolvexFileBrowser save ("Tolvex Save File Browser", "", temp.get(), "  ", 5, 1, 5, 3, 8, false, false, {}, false);
    EXPECT_EQ (save.getBrowser()->getBounds(), juce::Rectangle<int> (0, 50, 640, 375));
    EXPECT_EQ (save.getOkButton()->getBounds(), juce::Rectangle<int> (375, 435, 108, 30));
    EXPECT_EQ (save.getOkButton()->getButtonText(), "SAVE");
    EXPECT_EQ (save.getNewFolderButton()->getBounds(), juce::Rectangle<int> (37, 435, 108, 30));
    EXPECT_EQ (save.getNewFolderButton()->getButtonText(), "NEW FOLDER");
    // The title is drawn in the accent on the panel.
    const auto image = snapshot (save);
    bool titleDrawn = false;
    for (int x = 270; x < 370; ++x)
        titleDrawn = titleDrawn || image.getPixelAt (x, 25) != juce::Colour (0xFF232323);
    EXPECT_TRUE (titleDrawn);

    TolvexFileBrowser noOk ("b", "", temp.get(), "*", 1, 4, 5, 3, 8, true, false, "x", false);
    EXPECT_EQ (noOk.getOkButton(), nullptr);
    EXPECT_EQ (noOk.getBrowser()->getBounds(), juce::Rectangle<int> (0, 50, 640, 355));
    EXPECT_EQ (noOk.getNewFolderButton(), nullptr);

    TolvexFileBrowser none ("b", "", temp.get(), "*", 7, 1, 5, 3, 8, false, false, {}, false);
    EXPECT_EQ (none.getBrowser(), nullptr);
}
