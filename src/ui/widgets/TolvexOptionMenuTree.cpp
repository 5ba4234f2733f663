#include "ui/widgets/TolvexOptionMenuTree.h"

#include "ui/widgets/PathRules.h"
#include "ui/widgets/PopupMenuPresenter.h"

#include <filesystem>

namespace
{
// The folder's path with every link resolved; its own path when that fails.
std::string realPathOf (const juce::File& folder)
{
    std::error_code error;
    const auto real = std::filesystem::canonical (folder.getFullPathName().toStdString(), error);
    return error ? folder.getFullPathName().toStdString() : real.string();
}

juce::Array<juce::File> sortedChildren (const juce::File& folder, int whatToLookFor, const juce::String& pattern)
{
    auto children = folder.findChildFiles (whatToLookFor, false, pattern);
    FileSorter sorter;
    children.sort (sorter, true);
    return children;
}

juce::String nameWithoutExtension (const juce::String& path)
{
    const auto name = path.fromLastOccurrenceOf ("/", false, false);
    return name.containsChar ('.') ? name.upToLastOccurrenceOf (".", false, false) : name;
}
} // namespace

int FileSorter::compareElements (const juce::File& first, const juce::File& second)
{
    return first.getFileName().compareNatural (second.getFileName(), false);
}

TolvexOptionMenuTree::TolvexOptionMenuTree (const juce::String& name)
    : TolvexOptionMenuTree (name, 1)
{
}

TolvexOptionMenuTree::TolvexOptionMenuTree (const juce::String& name, int firstFileIdToUse)
    : juce::Label (name, {}),
      firstFileId (firstFileIdToUse),
      nextFileId (firstFileIdToUse),
      rootPath (juce::File::getSpecialLocation (juce::File::userMusicDirectory).getFullPathName())
{
    setJustificationType (juce::Justification::centred);
    setColour (juce::Label::textColourId, juce::Colours::white);
    setEditable (false, false);
    setWantsKeyboardFocus (false);
}

TolvexOptionMenuTree::~TolvexOptionMenuTree()
{
    if (menuActive)
        juce::PopupMenu::dismissAllActiveMenus();
}

bool TolvexOptionMenuTree::createMenuTree()
{
    bool found = false;
    createSubMenu (rootPath, true, found);
    return found;
}

int TolvexOptionMenuTree::createSubMenu (juce::String path, bool top, bool& found)
{
    if (top)
    {
        filePaths.clear();
        fileNames.clear();
        menuCount = 0;
        nextFileId = firstFileId;
        menus.clear();
        foldersOnPath.clear();
    }
    const juce::File folder (path);

    // Sub-folders first, each a submenu filled before this folder's menu.
    std::vector<std::pair<juce::String, int>> subMenus;
    const auto real = realPathOf (folder);
    if (recursive && (int) foldersOnPath.size() < maxDepth && foldersOnPath.insert (real).second)
    {
        for (const auto& sub : sortedChildren (folder, juce::File::findDirectories, "*"))
        {
            if (foldersOnPath.count (realPathOf (sub)) != 0)
                continue; // a link back up the path
            const auto subName = sub.getFileName();
            subMenus.emplace_back (subName, createSubMenu (path + "/" + subName, false, found));
        }
        foldersOnPath.erase (real);
    }

    auto* menu = menus.add (new juce::PopupMenu());
    if (top)
        addFixedItems (*menu);
    for (const auto& [subName, index] : subMenus)
        menu->addSubMenu (subName, *menus[index], true);

    const auto target = PathRules::normalised (rootPath + "/" + selectedFilePath);
    for (const auto& file : sortedChildren (folder, juce::File::findFiles, wildcard))
    {
        const auto fullPath = path + "/" + file.getFileName();
        const bool selected = selectedFilePath.isNotEmpty() && PathRules::normalised (fullPath) == target;
        if (selected)
        {
            found = true;
            selectedFileIndex = nextFileId;
        }
        menu->addItem (nextFileId, file.getFileName(), true, selected);
        filePaths.add (fullPath);
        fileNames.add (file.getFileNameWithoutExtension());
        ++nextFileId;
    }
    return menuCount++;
}

void TolvexOptionMenuTree::setDirectoryPath (juce::String path)
{
    rootPath = path.replaceCharacter ('\\', '/');
}

void TolvexOptionMenuTree::setSelectedFilePath (juce::String path)
{
    selectedFilePath = path.replaceCharacter ('\\', '/');
    if (createMenuTree())
        setText (fileNames[listIndexOf (selectedFileIndex)], juce::dontSendNotification);
    else
        setText (nameWithoutExtension (selectedFilePath), juce::dontSendNotification);
}

void TolvexOptionMenuTree::setSelectedFileIndex (int itemId)
{
    const int index = listIndexOf (itemId);
    if (index < 0 || filePaths[0].isEmpty())
        return;
    selectedFileIndex = itemId;
    selectedFilePath = relativeToRoot (filePaths[index]);
    setText (fileNames[index], juce::dontSendNotification);
}

void TolvexOptionMenuTree::setAsRecursive (bool shouldBeRecursive)
{
    recursive = shouldBeRecursive;
}

void TolvexOptionMenuTree::setFileExtension (juce::String pattern)
{
    wildcard = pattern;
}

juce::String TolvexOptionMenuTree::getSelectedFilePath()
{
    return selectedFilePath;
}

int TolvexOptionMenuTree::getSelectedFileIndex()
{
    return selectedFileIndex;
}

juce::String TolvexOptionMenuTree::getFilePath (int index)
{
    return filePaths[index];
}

juce::String TolvexOptionMenuTree::getFileName (int index)
{
    return fileNames[index];
}

int TolvexOptionMenuTree::getNumOfFiles()
{
    return nextFileId;
}

void TolvexOptionMenuTree::nextResult()
{
    const int s = selectedFileIndex;
    setSelectedFileIndex (s >= firstFileId && s < nextFileId - 1 ? s + 1 : firstFileId);
}

void TolvexOptionMenuTree::previousResult()
{
    int s = selectedFileIndex;
    if (s <= firstFileId)
        s = nextFileId;
    setSelectedFileIndex (s - 1);
}

void TolvexOptionMenuTree::mouseDown (const juce::MouseEvent&)
{
    showRootMenu();
}

void TolvexOptionMenuTree::showRootMenu()
{
    createMenuTree();
    if (menus.isEmpty() || menuCount < 1)
        return;
    menuActive = true;
    PopupMenuPresenter::show (*menus[menuCount - 1], juce::PopupMenu::Options().withTargetComponent (this),
                              juce::ModalCallbackFunction::forComponent (menuItemChosen, this));
}

void TolvexOptionMenuTree::menuItemChosen (int result, TolvexOptionMenuTree* tree)
{
    if (tree == nullptr)
        return;
    tree->menuActive = false;
    tree->pickItem (result);
}

void TolvexOptionMenuTree::pickItem (int itemId)
{
    // (An id the last scan does not have is ignored too.)
    const int index = listIndexOf (itemId);
    if (index < 0)
        return;
    selectedFileIndex = itemId;
    selectedFilePath = relativeToRoot (filePaths[index]);
    if (selectedFilePath != lastNotifiedPath)
    {
        callChangeListeners();
        lastNotifiedPath = selectedFilePath;
        setText (fileNames[index], juce::dontSendNotification);
    }
    else
    {
        setText (fileNames[index], juce::sendNotificationSync);
    }
}

int TolvexOptionMenuTree::listIndexOf (int itemId) const
{
    const int index = itemId - firstFileId;
    return itemId < nextFileId && index >= 0 && index < filePaths.size() ? index : -1;
}

juce::String TolvexOptionMenuTree::relativeToRoot (const juce::String& fullPath) const
{
    return PathRules::relativePath (fullPath, rootPath);
}
