/*
 * Runs the file dialog and its helper for new folders, reporting the outcome as action messages
 * that carry the caller's tag, a verb for the mode and the path. The pure rules for flags, names
 * and message texts stand apart from the windows that apply them. A timer polls the browser to
 * enable buttons, while the click handlers make their own checks. Saving over an existing file
 * goes through a child alert, whose answer comes back to actionListenerCallback() and completes
 * the save. Child dialogs borrow the modal state of the window below them and return it when
 * hidden.
 */
#include "ui/widgets/TolvexFileBrowser.h"

#include "ui/widgets/PathRules.h"
#include "ui/widgets/TolvexColours.h"
#include "ui/widgets/TolvexFonts.h"

namespace
{
// The tag of the browser's own overwrite question.
const juce::String questionTag { "TolvexFileBrowser" };

const char* verbOf (int mode)
{
    // Modes 2 and 3 have no verb, so okMessage() gives an empty text for them. Callers that append
    // the verb directly have to rule out null first.
    switch (mode)
    {
        case 1: return "openFile";
        case 4: return "openDirectory";
        case 5: return "saveFile";
        default: return nullptr;
    }
}

juce::String tagged (const juce::String& tag)
{
    return tag.isEmpty() ? juce::String() : tag + " ";
}

void setUsable (juce::Component& component, bool usable)
{
    component.setEnabled (usable);
    component.setAlpha (usable ? 1.0f : 0.5f);
}

// Centred in a dialog, at the alert's size.
juce::Rectangle<int> centredIn (const juce::Component& dialog)
{
    // For a dialog of 600 x 480 the alert lands at x 300 - 243 = 57 and y 240 - 100 = 140.
    return { dialog.getWidth() / 2 - TolvexAlertComponent::width / 2,
             dialog.getHeight() / 2 - TolvexAlertComponent::height / 2, TolvexAlertComponent::width,
             TolvexAlertComponent::height };
}
} // namespace

namespace FileBrowserRules
{
int flagsForMode (int mode)
{
    using B = juce::FileBrowserComponent;
    // Modes 1 to 4 open and 5 saves. The 0 for any other mode makes the constructor build no
    // browser and no buttons, which is why later methods test their pointers.
    switch (mode)
    {
        case 1: return B::openMode | B::canSelectFiles;
        case 2: return B::openMode | B::canSelectFiles | B::canSelectMultipleItems;
        case 3: return B::openMode | B::canSelectFiles | B::canSelectDirectories | B::canSelectMultipleItems;
        case 4: return B::openMode | B::canSelectDirectories;
        case 5: return B::saveMode | B::canSelectFiles | B::warnAboutOverwriting;
        default: return 0;
    }
}

juce::String withExtension (const juce::String& path, const juce::String& extension)
{
    // The extension is appended as given, so it must bring its own dot: "Kit" with ".xml" becomes
    // "Kit.xml", while "Kit.XML" is left alone because case is ignored.
    if (extension.isEmpty() || path.endsWithIgnoreCase (extension))
        return path;
    return path + extension;
}

bool maySaveAt (const juce::String& path, const juce::String& mandatoryDirectory)
{
    return mandatoryDirectory.isEmpty() || PathRules::isInside (path, mandatoryDirectory);
}

bool mayCreateFolderIn (const juce::String& folderShown, const juce::String& mandatoryDirectory)
{
    // Unlike a saved file, the folder shown may be the mandatory directory itself, since a new
    // folder made there still lies inside it.
    return mandatoryDirectory.isEmpty() || PathRules::isSameOrInside (folderShown, mandatoryDirectory);
}

juce::String outsideNote (const juce::String& mandatoryDirectory)
{
    return "Please save the file at: " + mandatoryDirectory;
}

juce::String overwriteQuestion (const juce::String& path, const juce::String& mandatoryDirectory)
{
    const auto shown = mandatoryDirectory.isEmpty() ? path : PathRules::relativePath (path, mandatoryDirectory);
    return "Are you sure you want to overwrite this file?\n\n\"" + shown + "\"";
}

juce::String okMessage (int mode, const juce::String& tag, const juce::String& path)
{
    const char* verb = verbOf (mode);
    if (verb == nullptr)
        return {};
    // Mode 5 with tag "Kit" and path "/a/b" gives "TolvexFileBrowser okButtonClicked Kit saveFile
    // path:/a/b". An empty tag takes its space with it.
    return "TolvexFileBrowser okButtonClicked " + tagged (tag) + verb + " path:" + path;
}

juce::String cancelMessage (int mode, const juce::String& tag)
{
    // Cancelling is reported for opening a file and for saving only. Both modes have a verb, so
    // the verbOf() result used below is not null.
    if (mode != 1 && mode != 5)
        return {};
    return "TolvexFileBrowser cancelButtonClicked " + tagged (tag) + verbOf (mode);
}

juce::String overwriteConfirmedMessage (const juce::String& tag, bool checked, const juce::String& path)
{
    if (! checked)
        return okMessage (5, tag, path);
    // The mark stands before the tag, as in "conditionStateTrue Kit saveFile path:/a/b". The space
    // belongs to the tag, so an empty one leaves a single space before the verb.
    return "TolvexFileBrowser okButtonClicked conditionStateTrue" + (tag.isEmpty() ? juce::String() : " " + tag)
           + " saveFile path:" + path;
}

NewFolder newFolder (const juce::File& currentFolder, const juce::String& typedName)
{
    // Illegal characters are removed rather than refused, so "a/b" becomes "ab". A name with
    // nothing left counts as nothing typed.
    const auto name = juce::File::createLegalFileName (typedName);
    if (name.isEmpty())
        return { NewFolder::nothing, {} };
    const auto folder = currentFolder.getChildFile (name);
    // "." and ".." (and anything else that resolves elsewhere) stay out.
    if (folder.getParentDirectory() != currentFolder || name == "." || name == "..")
        return { NewFolder::nothing, {} };
    // A plain file of that name counts as existing too, so the caller never tries to create a
    // folder over it. Nothing is created here; the caller acts on the outcome.
    return { folder.exists() ? NewFolder::exists : NewFolder::create, folder };
}
} // namespace FileBrowserRules

//==============================================================================
TolvexNewFolderComponent::TolvexNewFolderComponent (const juce::String& windowName, juce::FileBrowserComponent* b,
                                                    const juce::String& prompt)
    : juce::TopLevelWindow (windowName, false),
      browser (b),
      okButton (TRANS ("OK")),
      cancelButton (TRANS ("CANCEL")),
      alert ("Tolvex Alert Window", 1, 1, 3, false, false, {}, false)
{
    setSize (TolvexAlertComponent::width, TolvexAlertComponent::height);
    setAlwaysOnTop (true);
    titleText.setText (prompt, juce::dontSendNotification);
    titleText.setJustificationType (juce::Justification::centred);
    titleText.setColour (juce::Label::textColourId, TolvexColours::accent);
    titleText.setBounds (20, 50, 446, 24);
    addAndMakeVisible (titleText);
    textEditor.setBounds (20, 88, 446, 24);
    textEditor.addListener (this);
    addAndMakeVisible (textEditor);
    okButton.setBounds (129, 154, 108, 30);
    cancelButton.setBounds (248, 154, 108, 30);
    okButton.addListener (this);
    cancelButton.addListener (this);
    addAndMakeVisible (okButton);
    addAndMakeVisible (cancelButton);
    // The alert is a child of this modal window, so it must take over the modal state while shown
    // or its button could not be used.
    alert.needChangeParentModal (true);
    addChildComponent (alert);
    alert.setBounds (0, 0, TolvexAlertComponent::width, TolvexAlertComponent::height);
    needChangeParentModal (false);
    setVisible (false);
}

TolvexNewFolderComponent::~TolvexNewFolderComponent()
{
    stopTimer();
    if (isCurrentlyModal (false))
        exitModalState (0);
}

void TolvexNewFolderComponent::buttonClicked (juce::Button* button)
{
    if (button == &cancelButton)
    {
        hide();
        return;
    }
    if (button != &okButton || browser == nullptr)
        return;
    // The new folder goes into the folder the browser shows at the moment of the click, not the
    // one shown when this window opened.
    const auto decision = FileBrowserRules::newFolder (browser->getRoot(), textEditor.getText());
    if (decision.outcome == FileBrowserRules::NewFolder::nothing)
        return;
    // The folder is created inside this condition, and only when the name is free, because the
    // first test short-circuits. Either failure leaves the window open with the typed name, so the
    // user can try another.
    if (decision.outcome == FileBrowserRules::NewFolder::exists || decision.folder.createDirectory().failed())
    {
        alert.setTitle (decision.outcome == FileBrowserRules::NewFolder::exists ? existsNote : failedNote);
        alert.show (1, 1, {});
        return;
    }
    // The list is reread before closing so that the new folder appears in it.
    browser->refresh();
    hide();
}

void TolvexNewFolderComponent::timerCallback()
{
    // This only greys the button and can lag the typing by up to 200 ms. The Return key does not
    // look at it; an empty name is turned away by newFolder() instead.
    setUsable (okButton, textEditor.getText().isNotEmpty());
}

void TolvexNewFolderComponent::needChangeParentModal (bool shouldChange)
{
    changeParentModal = shouldChange;
}

void TolvexNewFolderComponent::show (juce::String unused)
{
    showArgument = unused;
    DialogSupport::takeModalStateFromParent (*this, changeParentModal);
    textEditor.clear();
    enterModalState (true, nullptr, false);
    setVisible (true);
    // JUCE gives keyboard focus only to a component that is showing, so this has to follow
    // setVisible().
    textEditor.grabKeyboardFocus();
    startTimer (200);
}

void TolvexNewFolderComponent::hide()
{
    exitModalState (1);
    DialogSupport::giveModalStateBackToParent (*this, changeParentModal);
    setVisible (false);
    stopTimer();
}

void TolvexNewFolderComponent::textEditorReturnKeyPressed (juce::TextEditor&)
{
    // Going through buttonClicked() gives the key the same name checks and error alerts as the
    // button.
    buttonClicked (&okButton);
}

void TolvexNewFolderComponent::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    buttonClicked (&cancelButton);
}

void TolvexNewFolderComponent::paint (juce::Graphics& g)
{
    g.fillAll (TolvexColours::panel);
    g.setColour (TolvexColours::accent.withAlpha (TolvexColours::secondaryAlpha));
    g.drawRect (getLocalBounds(), 1);
}

void TolvexNewFolderComponent::mouseDown (const juce::MouseEvent& e)
{
    dragger.start (*this, e);
}

void TolvexNewFolderComponent::mouseDrag (const juce::MouseEvent& e)
{
    dragger.drag (*this, e);
}

//==============================================================================
TolvexFileBrowser::TolvexFileBrowser (const juce::String& windowName, const juce::String&, const juce::File& root,
                                      const juce::String& pattern, int browserMode, int kind, int, int, int,
                                      bool withCheckBox, bool checkBoxState, const juce::String& boxText,
                                      bool onDesktop)
    : juce::TopLevelWindow (windowName, onDesktop),
      mode (browserMode),
      okKind (kind),
      rootDirectory (root),
      wildcard (pattern.trim().isEmpty() ? juce::String ("*") : pattern),
      hasCheckBox (withCheckBox),
      checkBoxDefault (checkBoxState),
      checkBoxText (boxText)
{
    setSize (width, height);
    setAlwaysOnTop (true);
    setColour (juce::ScrollBar::thumbColourId, TolvexColours::scrollGrey);
    needChangeParentModal (false);
    // With no flags the window stays bare, but it can still be shown and hidden.
    if (const int browserFlags = FileBrowserRules::flagsForMode (mode); browserFlags != 0)
        createBrowser (browserFlags, {});
    setVisible (false);
}

TolvexFileBrowser::~TolvexFileBrowser()
{
    stopTimer();
    if (isCurrentlyModal (false))
        exitModalState (0);
    // The child dialogs go before the browser, which the folder dialog was given a pointer to.
    // Each leaves the modal stack in its own destructor if it is still there.
    alert.reset();
    newFolderComponent.reset();
    if (browser != nullptr)
        browser->removeListener (this);
}

void TolvexFileBrowser::createBrowser (int browserFlags, const juce::String&)
{
    using B = juce::FileBrowserComponent;
    // The browser keeps a plain pointer to the filter and does not own it, so the filter is made
    // first and has to outlive the browser.
    filter = std::make_unique<juce::WildcardFileFilter> (
        (browserFlags & B::canSelectFiles) != 0 ? wildcard : juce::String(),
        (browserFlags & B::canSelectDirectories) != 0 ? "*" : juce::String(), juce::String());
    browser = std::make_unique<B> (browserFlags, rootDirectory, filter.get(), nullptr);
    browser->addListener (this);
    // The check box needs a row of its own: the browser then ends at 50 + 355 = 405, above the box
    // at 408, instead of at 425.
    browser->setBounds (0, 50, width, hasCheckBox ? 355 : 375);
    addAndMakeVisible (*browser);

    if (hasCheckBox)
    {
        checkBox = std::make_unique<juce::ToggleButton> (checkBoxText);
        checkBox->setBounds (375, 408, 227, 20);
        checkBox->setToggleState (checkBoxDefault, juce::dontSendNotification);
        checkBox->setWantsKeyboardFocus (false);
        addAndMakeVisible (*checkBox);
    }
    // Kinds 1 to 3 index the texts from 0, so kind 2 reads "LOAD". Any other kind gets no OK
    // button, and okButton stays null.
    if (okKind >= 1 && okKind <= 3)
    {
        static const char* const okTexts[] = { "SAVE", "LOAD", "IMPORT" };
        okButton = std::make_unique<juce::TextButton> (TRANS (okTexts[okKind - 1]));
        okButton->setBounds (375, 435, 108, 30);
        okButton->addListener (this);
        addAndMakeVisible (*okButton);
    }
    cancelButton = std::make_unique<juce::TextButton> (TRANS ("CANCEL"));
    cancelButton->setBounds (494, 435, 108, 30);
    cancelButton->addListener (this);
    addAndMakeVisible (*cancelButton);

    if (mode == 5)
    {
        newFolderButton = std::make_unique<juce::TextButton> (TRANS ("NEW FOLDER"));
        newFolderButton->setBounds (37, 435, 108, 30);
        newFolderButton->setWantsKeyboardFocus (false);
        newFolderButton->addListener (this);
        addAndMakeVisible (*newFolderButton);
        newFolderComponent = std::make_unique<TolvexNewFolderComponent> ("newFolderComponent_", browser.get(),
                                                                         "Please enter the name of the new folder:");
        newFolderComponent->needChangeParentModal (true);
        addChildComponent (*newFolderComponent);
    }
    setComponentsBounds();
}

juce::String TolvexFileBrowser::selectedPath() const
{
    // Paths are given forward slashes here and in folderShown(), so that the two can be compared
    // as text and sent in one form.
    return browser != nullptr ? browser->getSelectedFile (0).getFullPathName().replaceCharacter ('\\', '/')
                              : juce::String();
}

juce::String TolvexFileBrowser::folderShown() const
{
    return browser != nullptr ? browser->getRoot().getFullPathName().replaceCharacter ('\\', '/') : juce::String();
}

void TolvexFileBrowser::timerCallback()
{
    if (browser == nullptr)
        return;
    // Opening needs a file that exists, while saving below needs only a valid name. Modes 2 to 4
    // leave the OK button as it is.
    if (mode == 1 && okButton != nullptr)
        setUsable (*okButton, browser->getSelectedFile (0).existsAsFile());
    if (mode != 5)
        return;
    if (okButton != nullptr)
        setUsable (*okButton, browser->currentFileIsValid());
    // Without a mandatory directory this button is never greyed. With one, it follows the user's
    // browsing in and out of that directory.
    if (mandatoryDirectory.isNotEmpty() && newFolderButton != nullptr)
        setUsable (*newFolderButton, FileBrowserRules::mayCreateFolderIn (folderShown(), mandatoryDirectory));
}

void TolvexFileBrowser::buttonClicked (juce::Button* button)
{
    if (button == okButton.get())
        okButtonClicked();
    else if (button == cancelButton.get())
        cancelButtonClicked();
    else if (button == newFolderButton.get())
        createNewFolder();
}

void TolvexFileBrowser::show (juce::String newTag)
{
    DialogSupport::takeModalStateFromParent (*this, changeParentModal);
    enterModalState (true, nullptr, false);
    tag = newTag;
    if (browser != nullptr)
    {
        // The dialog is reused, so the list is reread for changes made since the last time and the
        // old file name is cleared.
        browser->refresh();
        browser->setFileName ({});
    }
    setVisible (true);
    // The browser offers no accessor for its name box, so it is found by type among the direct
    // children, once the window is visible and can take focus.
    if (browser != nullptr)
        for (auto* child : browser->getChildren())
            if (auto* nameBox = dynamic_cast<juce::TextEditor*> (child))
                nameBox->grabKeyboardFocus();
    startTimer (200);
}

void TolvexFileBrowser::hide()
{
    // Reverse of show(): this window leaves the modal stack before its parent takes the state
    // back. Polling stops as well, since a hidden dialog has no buttons to update.
    exitModalState (1);
    DialogSupport::giveModalStateBackToParent (*this, changeParentModal);
    setVisible (false);
    stopTimer();
}

void TolvexFileBrowser::replaceAlert (bool withCheckBox)
{
    // An alert's check box is fixed when it is built, so each use makes a new alert and destroys
    // the previous one. Its box starts from the state of the dialog's own box, which is read only
    // when there is one.
    alert = std::make_unique<TolvexAlertComponent> ("Tolvex Alert Window", 1, 1, 3, withCheckBox,
                                                    withCheckBox && checkBox->getToggleState(), checkBoxText, false);
    addChildComponent (*alert);
    alert->setBounds (centredIn (*this));
    alert->needChangeParentModal (true);
    alert->addActionListener (this);
}

void TolvexFileBrowser::showAlertComponent (int buttons, int iconType, juce::String alertTag, juce::String text)
{
    replaceAlert (hasCheckBox);
    alert->setTitle (text);
    alert->show (buttons, iconType, alertTag);
}

void TolvexFileBrowser::hideAlertComponent()
{
    // Hiding first returns the modal state to this dialog; only then is the alert destroyed.
    if (alert != nullptr)
        alert->hide();
    alert.reset();
}

void TolvexFileBrowser::fileDoubleClicked (const juce::File&)
{
    // A double click stands for OK and takes the same path, so in save mode an existing file still
    // brings up the overwrite question. A window without an OK button ignores it.
    if (okButton != nullptr)
        buttonClicked (okButton.get());
}

void TolvexFileBrowser::okButtonClicked()
{
    if (mode == 1 || mode == 4)
    {
        const auto path = selectedPath();
        hide();
        sendActionMessage (FileBrowserRules::okMessage (mode, tag, path));
        return;
    }
    if (mode != 5)
        return;

    auto path = selectedPath();
    // Nothing typed: the selection is the folder shown.
    if (path.isEmpty() || path == folderShown())
        return;
    // Refusing leaves the dialog open for another choice. The note has one button and no check
    // box, so closing it sends no answer.
    if (! FileBrowserRules::maySaveAt (path, mandatoryDirectory))
    {
        replaceAlert (false);
        alert->setTitle (FileBrowserRules::outsideNote (mandatoryDirectory));
        alert->show (1, 1, {});
        return;
    }
    path = FileBrowserRules::withExtension (path, fileExtension);
    // The test comes after the extension is added: typing "Kit" with extension ".xml" asks about
    // "Kit.xml". The dialog stays open behind the question, and the save is finished in
    // actionListenerCallback().
    if (juce::File (path).exists())
    {
        showAlertComponent (2, 1, questionTag, FileBrowserRules::overwriteQuestion (path, mandatoryDirectory));
        return;
    }
    hide();
    tag = AlertAnswers::tagAfterCheckBox (tag, hasCheckBox, hasCheckBox && checkBox->getToggleState());
    sendActionMessage (FileBrowserRules::okMessage (5, tag, path));
}

void TolvexFileBrowser::cancelButtonClicked()
{
    hide();
    // In save mode the check box is reported even when the user cancels. The other modes send the
    // plain tag, or no message at all.
    if (mode == 5)
        tag = AlertAnswers::tagAfterCheckBox (tag, hasCheckBox, hasCheckBox && checkBox->getToggleState());
    if (const auto message = FileBrowserRules::cancelMessage (mode, tag); message.isNotEmpty())
        sendActionMessage (message);
}

void TolvexFileBrowser::createNewFolder()
{
    // The browser's root may name a folder that does not exist; nothing can be created there, so
    // the helper is not opened.
    if (browser == nullptr || newFolderComponent == nullptr || ! browser->getRoot().isDirectory())
        return;
    newFolderComponent->setBounds (centredIn (*this));
    newFolderComponent->show ({});
}

void TolvexFileBrowser::needChangeParentModal (bool shouldChange)
{
    changeParentModal = shouldChange;
}

void TolvexFileBrowser::actionListenerCallback (const juce::String& message)
{
    // Only the answers of its own question, whole.
    const bool confirmed = message == AlertAnswers::okMessage (questionTag);
    // The tag is wrapped twice: a checked box makes it "conditionStateTrue TolvexFileBrowser", and
    // the alert puts its own words in front. A cancelled question matches neither text and leaves
    // the dialog open.
    const bool confirmedChecked = message == AlertAnswers::okMessage (AlertAnswers::tagAfterCheckBox (questionTag, true, true));
    if (! confirmed && ! confirmedChecked)
        return;
    // The path is worked out again from the browser, by the same steps as when the question was
    // asked. The check state sent on is that of the alert's box, which the user may have changed
    // there.
    const auto path = FileBrowserRules::withExtension (selectedPath(), fileExtension);
    hide();
    sendActionMessage (FileBrowserRules::overwriteConfirmedMessage (tag, confirmedChecked, path));
}

void TolvexFileBrowser::setMandatoryDirectory (juce::String directory)
{
    // Used for save mode: it limits where files and new folders may go, and an empty text lifts
    // the limit.
    mandatoryDirectory = directory;
}

void TolvexFileBrowser::setRootDirectory (const juce::File& root)
{
    rootDirectory = root;
    // Moves the browser at once if there is one; otherwise only the stored root changes, which
    // createBrowser() starts from.
    if (browser != nullptr)
        browser->setRoot (root);
}

void TolvexFileBrowser::setFileExtension (juce::String extension)
{
    fileExtension = extension;
}

void TolvexFileBrowser::paint (juce::Graphics& g)
{
    g.setColour (TolvexColours::panel);
    g.fillRect (0, 0, width, height);
    g.setColour (TolvexColours::accent.withAlpha (TolvexColours::secondaryAlpha));
    g.drawRect (0, 0, width, height, 1);
    if (okKind >= 1 && okKind <= 3)
    {
        static const char* const titles[] = { "SAVE AS", "LOAD", "IMPORT" };
        g.setColour (TolvexColours::accent);
        g.setFont (TolvexFonts::arial (20.0f));
        g.drawText (titles[okKind - 1], 0, 0, width, 50, juce::Justification::centred, true);
    }
}

void TolvexFileBrowser::mouseDown (const juce::MouseEvent& e)
{
    dragger.start (*this, e);
}

void TolvexFileBrowser::mouseDrag (const juce::MouseEvent& e)
{
    dragger.drag (*this, e);
}
