#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <set>
#include <string>

// Orders files by name (extension included) the way people count: runs of
// digits by their value, letters without regard to case (a2 < a10 < B1).
struct FileSorter
{
    static int compareElements (const juce::File& first, const juce::File& second);
};

// A label that stands for the selected file of a folder tree. A press scans
// the root folder and opens a menu in which every sub-folder is a submenu
// (sub-folders first, then the matching files, both in natural order);
// picking an item selects that file and tells the label's listeners. Item
// ids are 1-based and depth-first: every file of a sub-folder comes before
// the files of its parent. The widget lists and reports paths; it never opens
// a file.
//
// The scan follows links to folders but never enters a folder that is
// already on its own path, and goes at most maxDepth folders deep.
class TolvexOptionMenuTree : public juce::Label
{
public:
    explicit TolvexOptionMenuTree (const juce::String& name);
    ~TolvexOptionMenuTree() override;

    static constexpr int maxDepth = 16;

    // Rescans from the root; true when the selected file was listed.
    virtual bool createMenuTree();
    // Scans one folder into a new menu and returns its index (post-order:
    // the root's menu is the last).
    virtual int createSubMenu (juce::String path, bool top, bool& found);
    // '\' separators are read as '/'. Does not rescan.
    virtual void setDirectoryPath (juce::String path);
    // Selects by path relative to the root; rescans.
    virtual void setSelectedFilePath (juce::String path);
    // Selects by item id of the last scan; no listener is told.
    virtual void setSelectedFileIndex (int itemId);
    virtual void setAsRecursive (bool shouldBeRecursive);
    // A whole pattern: "*.tqorbp".
    virtual void setFileExtension (juce::String pattern);
    virtual juce::String getSelectedFilePath();
    virtual int getSelectedFileIndex();
    virtual juce::String getFilePath (int index);
    virtual juce::String getFileName (int index);
    // One more than the number of listed files.
    virtual int getNumOfFiles();
    // With wrap-around.
    virtual void nextResult();
    virtual void previousResult();

    void mouseDown (const juce::MouseEvent& e) override;

    // The popup's result (id; 0 or less: dismissed).
    static void menuItemChosen (int result, TolvexOptionMenuTree* tree);
    virtual void pickItem (int itemId);

    // The menus of the last scan (the root's is the last).
    const juce::OwnedArray<juce::PopupMenu>& getMenus() const { return menus; }

protected:
    // A menu tree whose file ids start above 1 keeps the ids below free for
    // items of its own, which addFixedItems puts at the top of the root menu.
    TolvexOptionMenuTree (const juce::String& name, int firstFileIdToUse);
    virtual void addFixedItems (juce::PopupMenu&) {}

    // Rescans and shows the root menu.
    void showRootMenu();
    // The selected path relative to the root, for a listed file.
    juce::String relativeToRoot (const juce::String& fullPath) const;
    // The index in the file lists of a listed file's id; -1 for any other id.
    int listIndexOf (int itemId) const;

    const int firstFileId;
    juce::OwnedArray<juce::PopupMenu> menus;
    int menuCount = 0;
    int nextFileId = 1;
    juce::StringArray filePaths;
    juce::StringArray fileNames;
    juce::String rootPath;
    juce::String lastNotifiedPath;
    juce::String selectedFilePath;
    int selectedFileIndex = 0;
    juce::String wildcard { "*" };
    bool recursive = true;

private:
    // Real paths of the folders on the path being scanned.
    std::set<std::string> foldersOnPath;
    bool menuActive = false;
};
