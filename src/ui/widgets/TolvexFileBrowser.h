#pragma once

#include "ui/widgets/TolvexAlertComponent.h"

// The decisions of the file browser and the new-folder dialog.
namespace FileBrowserRules
{
// The toolkit browser's flags of a mode (1 open a file, 2 several files, 3
// files or folders, 4 a folder, 5 save a file); 0 for any other mode.
int flagsForMode (int mode);

// The path with the extension (".tqorbp") appended unless it already ends
// with it, in any case; unchanged for an empty extension.
juce::String withExtension (const juce::String& path, const juce::String& extension);

// A file may be saved at the path when no folder is mandatory or the path
// lies inside the mandatory folder.
bool maySaveAt (const juce::String& path, const juce::String& mandatoryDirectory);
// A folder may be created in the folder shown when no folder is mandatory or
// the folder shown is the mandatory one or lies inside it.
bool mayCreateFolderIn (const juce::String& folderShown, const juce::String& mandatoryDirectory);

// "Please save the file at: <folder>".
juce::String outsideNote (const juce::String& mandatoryDirectory);
// The overwrite question, naming the file below the mandatory folder (its
// full path when no folder is mandatory).
juce::String overwriteQuestion (const juce::String& path, const juce::String& mandatoryDirectory);

// "TolvexFileBrowser okButtonClicked [<tag> ]<verb> path:<path>" (verb
// openFile, openDirectory or saveFile); empty for modes that send nothing.
juce::String okMessage (int mode, const juce::String& tag, const juce::String& path);
// "TolvexFileBrowser cancelButtonClicked [<tag> ]<verb>"; empty for modes that
// send nothing.
juce::String cancelMessage (int mode, const juce::String& tag);
// The save message after a confirmed overwrite question, whose own check box
// was checked or not.
juce::String overwriteConfirmedMessage (const juce::String& tag, bool checked, const juce::String& path);

// The new-folder dialog's OK: the folder to create in the current folder
// for a typed name, or why not.
struct NewFolder
{
    enum Outcome
    {
        nothing, // no legal name, or one that would land outside the folder
        exists,
        create
    } outcome;
    juce::File folder;
};
NewFolder newFolder (const juce::File& currentFolder, const juce::String& typedName);
} // namespace FileBrowserRules

// The small dialog of the save mode that creates a folder in the browser's
// current folder. It is always a child of the browser.
class TolvexNewFolderComponent : public juce::TopLevelWindow,
                                 public juce::Button::Listener,
                                 public juce::TextEditor::Listener,
                                 public juce::Timer
{
public:
    TolvexNewFolderComponent (const juce::String& windowName, juce::FileBrowserComponent* browser,
                              const juce::String& prompt);
    ~TolvexNewFolderComponent() override;

    static inline const juce::String existsNote { "The folder name already exist! Try different name." };
    static inline const juce::String failedNote { "Couldn't create the folder! Try different name." };

    void buttonClicked (juce::Button* button) override;
    // Enables OK while the name is not empty.
    void timerCallback() override;
    virtual void needChangeParentModal (bool shouldChange);
    virtual void show (juce::String unused);
    virtual void hide();
    void textEditorTextChanged (juce::TextEditor&) override {}
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void textEditorFocusLost (juce::TextEditor&) override {}

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;

    juce::TextEditor& getTextEditor() { return textEditor; }
    juce::TextButton& getOkButton() { return okButton; }
    TolvexAlertComponent& getAlert() { return alert; }

private:
    juce::FileBrowserComponent* const browser;
    juce::Label titleText { "titleText_" };
    juce::TextEditor textEditor { "textEditor_" };
    juce::TextButton okButton;
    juce::TextButton cancelButton;
    TolvexAlertComponent alert;
    juce::String showArgument;
    bool changeParentModal = false;
    DialogSupport::WindowDragger dragger;
};

// The program's open and save dialog, 640 x 480, around the toolkit's file
// browser: a title, OK, CANCEL and (saving) NEW FOLDER buttons, an optional
// check box, an optional folder that saved files must lie in, an extension
// added to saved names and a question before a file is overwritten. It is
// modal while shown and answers by action messages carrying the tag given
// to show() and the chosen path.
//
// OK kinds: 1 "SAVE", 2 "LOAD", 3 "IMPORT" (others: no OK button). The button
// text and the three integers after the OK kind are not used. It is built off
// the desktop and goes on it when shown (DialogSupport::placeOver).
class TolvexFileBrowser : public juce::TopLevelWindow,
                          public juce::Button::Listener,
                          public juce::TextEditor::Listener,
                          public juce::FileBrowserListener,
                          public juce::ActionBroadcaster,
                          public juce::ActionListener,
                          public juce::Timer
{
public:
    TolvexFileBrowser (const juce::String& windowName, const juce::String& buttonText, const juce::File& root,
                       const juce::String& wildcard, int mode, int okKind, int, int, int, bool hasCheckBox,
                       bool checkBoxDefault, const juce::String& checkBoxText, bool onDesktop = false);
    ~TolvexFileBrowser() override;

    static constexpr int width = 640;
    static constexpr int height = 480;

    // Every 200 ms while shown: enables OK and NEW FOLDER as they apply.
    void timerCallback() override;
    void buttonClicked (juce::Button* button) override;
    virtual void show (juce::String tag);
    virtual void hide();
    virtual void showAlertComponent (int buttons, int iconType, juce::String tag, juce::String text);
    virtual void hideAlertComponent();
    virtual void createBrowser (int browserFlags, const juce::String& unused);
    void selectionChanged() override {}
    void fileClicked (const juce::File&, const juce::MouseEvent&) override {}
    void fileDoubleClicked (const juce::File&) override;
    void browserRootChanged (const juce::File&) override {}
    virtual void okButtonClicked();
    virtual void cancelButtonClicked();
    virtual void createNewFolder();
    virtual void needChangeParentModal (bool shouldChange);
    void actionListenerCallback (const juce::String& message) override;
    // Called at the end of createBrowser: a hook for derived browsers.
    virtual void setComponentsBounds() {}

    // A full path; empty: no restriction.
    void setMandatoryDirectory (juce::String directory);
    void setRootDirectory (const juce::File& root);
    // With its dot (".tqorbp"); empty: nothing is added.
    void setFileExtension (juce::String extension);

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;

    juce::FileBrowserComponent* getBrowser() { return browser.get(); }
    juce::TextButton* getOkButton() { return okButton.get(); }
    juce::TextButton* getCancelButton() { return cancelButton.get(); }
    juce::TextButton* getNewFolderButton() { return newFolderButton.get(); }
    juce::ToggleButton* getCheckBox() { return checkBox.get(); }
    TolvexAlertComponent* getAlert() { return alert.get(); }
    TolvexNewFolderComponent* getNewFolderComponent() { return newFolderComponent.get(); }

private:
    // The first selected file's full path, '/' separated.
    juce::String selectedPath() const;
    juce::String folderShown() const;
    void replaceAlert (bool withCheckBox);

    const int mode;
    const int okKind;
    juce::File rootDirectory;
    juce::String wildcard;
    const bool hasCheckBox;
    const bool checkBoxDefault;
    const juce::String checkBoxText;
    juce::String mandatoryDirectory;
    juce::String fileExtension;
    juce::String tag;
    bool changeParentModal = false;

    std::unique_ptr<juce::WildcardFileFilter> filter;
    std::unique_ptr<juce::FileBrowserComponent> browser;
    std::unique_ptr<juce::TextButton> okButton;
    std::unique_ptr<juce::TextButton> cancelButton;
    std::unique_ptr<juce::TextButton> newFolderButton;
    std::unique_ptr<TolvexNewFolderComponent> newFolderComponent;
    std::unique_ptr<juce::ToggleButton> checkBox;
    std::unique_ptr<TolvexAlertComponent> alert;
    DialogSupport::WindowDragger dragger;
};
