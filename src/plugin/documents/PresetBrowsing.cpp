#include "plugin/documents/PresetBrowsing.h"

#include <filesystem>
#include <set>
#include <system_error>

namespace
{
struct FileSorter
{
    bool operator() (const juce::File& a, const juce::File& b) const
    {
        return a.getFileName().compareNatural (b.getFileName()) < 0;
    }
};

juce::String realPathOf (const juce::File& folder)
{
    std::error_code error;
    const auto canonical = std::filesystem::canonical (folder.getFullPathName().toStdString(), error);
    return error ? folder.getFullPathName() : juce::String (canonical.string());
}

void createSubMenu (QVORPreset& record, const juce::File& folder, int depth, std::set<juce::String>& path, bool& found)
{
    const auto real = realPathOf (folder);
    if (depth > PresetFolderScanner::maxDepth || path.count (real) > 0)
        return;
    path.insert (real);

    auto folders = folder.findChildFiles (juce::File::findDirectories, false, "*", juce::File::FollowSymlinks::yes);
    std::sort (folders.begin(), folders.end(), FileSorter {});
    for (const auto& child : folders)
        createSubMenu (record, child, depth + 1, path, found);

    auto files = folder.findChildFiles (juce::File::findFiles, false, record.fileExtension, juce::File::FollowSymlinks::yes);
    std::sort (files.begin(), files.end(), FileSorter {});
    const auto selected = record.directoryPath + "/" + record.selectedFilePath;
    for (const auto& file : files)
    {
        if (file.getFullPathName() == selected)
        {
            found = true;
            record.selectedFileIndex = record.numOfFiles;
        }
        record.filePaths.add (file.getFullPathName());
        record.fileNames.add (file.getFileNameWithoutExtension());
        ++record.numOfFiles;
    }
    ++record.folderCount;
    path.erase (real);
}
} // namespace

bool PresetFolderScanner::createMenuTree (QVORPreset& record)
{
    record.filePaths.clear();
    record.fileNames.clear();
    record.folderCount = 0;
    record.numOfFiles = 1;
    bool found = false;
    std::set<juce::String> path;
    const juce::File root (record.directoryPath);
    if (juce::File::isAbsolutePath (record.directoryPath) && root.isDirectory())
        createSubMenu (record, root, 0, path, found);
    return found;
}

void PresetFolderScanner::setSelectedFileIndex (QVORPreset& record, int index)
{
    if (index <= 0 || index >= record.numOfFiles || record.filePaths.isEmpty() || record.filePaths[0].isEmpty())
        return;
    record.selectedFileIndex = index;
    record.selectedFilePath = record.filePaths[index - 1].replace (record.directoryPath, "").substring (1);
}

int PresetFolderScanner::stepIndex (const QVORPreset& record, int direction)
{
    if (direction == 2)
        return record.selectedFileIndex < record.numOfFiles - 1 ? record.selectedFileIndex + 1 : 1;
    if (direction == 1)
        return record.selectedFileIndex > 1 ? record.selectedFileIndex - 1 : record.numOfFiles - 1;
    return record.selectedFileIndex;
}
