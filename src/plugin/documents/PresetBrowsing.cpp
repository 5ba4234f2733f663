/*
 * Builds the flat preset list by walking a folder tree, and checks that relative preset paths stay
 * inside their folder. A scan empties the record, then recurses with one shared Scan that carries
 * the totals, the selected path and the chain of open folders. Folders entered leave stamps in the
 * record, and refresh scans again only when a stamp no longer matches the disk. Selecting and
 * stepping work on the finished list without touching the disk, so they need a scan first.
 */
#include "plugin/documents/PresetBrowsing.h"

#include "plugin/documents/SafeXml.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
juce::String fromUtf8 (const std::string& s)
{
    return juce::String::fromUTF8 (s.data(), (int) s.size());
}

// Plain text comparison, so both paths must already be resolved and root must not be empty. The
// separator test keeps "/m/Main2/a" from counting as inside "/m/Main"; a root of "/" brings its
// own separator.
bool isInside (const std::string& root, const std::string& path)
{
    return path == root || (path.size() > root.size() && path.compare (0, root.size(), root) == 0
                            && (root.back() == '/' || path[root.size()] == '/'));
}

// Follows links, so a linked folder is stamped as its target. Anything that is not a directory
// keeps exists false and zeros, so a folder that stays missing compares equal to its earlier
// stamp.
PresetFolderStamp stampOf (const std::string& path)
{
    PresetFolderStamp stamp;
    stamp.path = path;
    struct stat st {};
    if (::stat (path.c_str(), &st) != 0 || ! S_ISDIR (st.st_mode))
        return stamp;
    stamp.exists = true;
    stamp.device = (std::uint64_t) st.st_dev;
    stamp.inode = (std::uint64_t) st.st_ino;
    stamp.modifiedSeconds = (std::int64_t) st.st_mtim.tv_sec;
    stamp.modifiedNanoseconds = (std::int64_t) st.st_mtim.tv_nsec;
    return stamp;
}

struct Entry
{
    juce::String name;
    std::string real; // the folder or file itself, links resolved
};

struct Scan
{
    QVORPreset& record;
    std::string rootReal;
    juce::String selected;
    // Holds just the folders open on the way down, not all those visited: a link back to a parent
    // is cut, while two links to one folder list it twice.
    std::vector<std::string> ancestors;
    int folders = 0;
    int entries = 0;
    bool found = false;
    bool recursive = true;
};

void scanFolder (Scan& scan, const std::string& real, const std::string& shown, int depth)
{
    auto& record = scan.record;
    if (depth > PresetFolderScanner::maxDepth || scan.folders >= PresetFolderScanner::maxFolders
        || std::find (scan.ancestors.begin(), scan.ancestors.end(), real) != scan.ancestors.end())
        return;
    ++scan.folders;
    scan.ancestors.push_back (real);
    // Stamped before the listing, so a change made while the loop runs still differs from the
    // stamp and leads to a rescan.
    record.scannedFolders.push_back (stampOf (real));

    std::vector<Entry> folders, files;
    std::error_code error;
    for (fs::directory_iterator it (real, error), end; ! error && it != end; it.increment (error))
    {
        // Counts over the whole scan, not per folder. What was gathered before the break is still
        // sorted and listed.
        if (++scan.entries > PresetFolderScanner::maxEntries)
            break;
        const auto name = it->path().filename().string();
        if (! SafeXml::isValidUtf8 (name.data(), name.size())
            || shown.size() + 1 + name.size() > (std::size_t) PresetPaths::maxPathBytes)
            continue;

        std::error_code entryError;
        auto target = real + "/" + name;
        if (it->is_symlink (entryError))
        {
            // Followed only while it stays inside the preset folder.
            const auto resolved = fs::canonical (it->path(), entryError);
            if (entryError || ! isInside (scan.rootReal, resolved.string()))
                continue;
            target = resolved.string();
        }
        const auto status = fs::status (target, entryError);
        if (entryError)
            continue;
        auto juceName = fromUtf8 (name);
        // The match is case-sensitive: with "*.tqorbp", "Lead.TQORBP" is left out.
        if (fs::is_directory (status))
            folders.push_back ({ std::move (juceName), target });
        else if (fs::is_regular_file (status) && juceName.matchesWildcard (record.fileExtension, false))
            files.push_back ({ std::move (juceName), target });
    }

    const auto natural = [] (const Entry& a, const Entry& b) { return a.name.compareNatural (b.name) < 0; };
    std::sort (folders.begin(), folders.end(), natural);
    std::sort (files.begin(), files.end(), natural);

    if (scan.recursive)
        for (const auto& folder : folders)
            scanFolder (scan, folder.real, shown + "/" + folder.name.toStdString(), depth + 1);

    for (const auto& file : files)
    {
        // numOfFiles is one more than the files listed, so this stops once exactly maxFiles are in
        // the list.
        if (record.numOfFiles > PresetFolderScanner::maxFiles)
            break;
        const auto path = fromUtf8 (shown) + "/" + file.name;
        if (path == scan.selected)
        {
            scan.found = true;
            // Taken before the increment, numOfFiles is this file's 1-based index: the first file
            // gets 1 and lands in filePaths[0].
            record.selectedFileIndex = record.numOfFiles;
        }
        record.filePaths.add (path);
        record.fileNames.add (file.name.upToLastOccurrenceOf (".", false, false));
        ++record.numOfFiles;
    }
    ++record.folderCount;
    record.folderPaths.add (fromUtf8 (shown));
    scan.ancestors.pop_back();
}

// Adding, removing or renaming an entry changes its folder's modification time; rewriting a preset
// in place need not, and the list stays right without a rescan.
bool isStale (const QVORPreset& record)
{
    if (record.scannedDirectoryPath != record.directoryPath || record.scannedFolders.empty())
        return true;
    for (const auto& stamp : record.scannedFolders)
        if (! (stampOf (stamp.path) == stamp))
            return true;
    return false;
}
} // namespace

bool PresetFolderScanner::createMenuTree (QVORPreset& record, bool recursive)
{
    record.filePaths.clear();
    record.fileNames.clear();
    record.folderCount = 0;
    record.folderPaths.clear();
    record.numOfFiles = 1;
    record.scannedDirectoryPath = record.directoryPath;
    record.scannedFolders.clear();

    const auto root = record.directoryPath.toStdString();
    // The folder as named (a link to it may be changed) and as it resolves.
    record.scannedFolders.push_back (stampOf (root));
    // The root's stamp is recorded before these exits, so a missing folder is scanned by refresh
    // once it appears, and not on each call until then.
    if (! PresetPaths::isUsableText (record.directoryPath) || root.empty() || root.front() != '/')
        return false;
    std::error_code error;
    const auto rootReal = fs::canonical (root, error);
    if (error || ! fs::is_directory (rootReal, error))
        return false;

    Scan scan { record, rootReal.string(), record.directoryPath + "/" + record.selectedFilePath, {}, 0, 0, false, recursive };
    scanFolder (scan, scan.rootReal, root, 0);
    return scan.found;
}

bool PresetFolderScanner::refresh (QVORPreset& record)
{
    // This rescan takes in the sub-folders, even if the list came from a scan without them.
    if (isStale (record))
        return createMenuTree (record);
    const auto selected = record.directoryPath + "/" + record.selectedFilePath;
    const int index = record.filePaths.indexOf (selected);
    if (index < 0)
        return false;
    record.selectedFileIndex = index + 1;
    return true;
}

void PresetFolderScanner::setSelectedFileIndex (QVORPreset& record, int index)
{
    // On an empty list numOfFiles is 1, so no index passes, including the 1 or 0 that stepIndex
    // gives there.
    if (index <= 0 || index >= record.numOfFiles || index > record.filePaths.size() || record.filePaths[0].isEmpty())
        return;
    const auto& path = record.filePaths[index - 1];
    // The path below the folder: every listed path starts with the folder
    // and a slash, and the folder's name may recur further down.
    const auto prefix = record.directoryPath + "/";
    if (! path.startsWith (prefix))
        return;
    record.selectedFileIndex = index;
    record.selectedFilePath = path.substring (prefix.length());
}

// With three files numOfFiles is 4: next from 3 wraps to 1, previous from 1 wraps to 3. With
// nothing selected (0), next gives the first file and previous the last.
int PresetFolderScanner::stepIndex (const QVORPreset& record, int direction)
{
    if (direction == 2)
        return record.selectedFileIndex < record.numOfFiles - 1 ? record.selectedFileIndex + 1 : 1;
    if (direction == 1)
        return record.selectedFileIndex > 1 ? record.selectedFileIndex - 1 : record.numOfFiles - 1;
    return record.selectedFileIndex;
}

namespace PresetPaths
{
bool isUsableText (const juce::String& text)
{
    if (text.getNumBytesAsUTF8() > (std::size_t) maxPathBytes)
        return false;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (c < 0x20 || c == 0x7f || c == 0xfffd)
            return false;
    }
    return true;
}

std::optional<juce::String> insideFolder (const juce::File& root, const juce::String& relativePath)
{
    if (! isUsableText (relativePath))
        return std::nullopt;
    const auto relative = relativePath.replaceCharacter ('\\', '/');
    if (relative.isEmpty() || relative.startsWithChar ('/') || relative.startsWithChar ('~'))
        return std::nullopt;

    // Part by part, on the text.
    const auto text = relative.toStdString();
    // The bound includes text.size(), so a trailing slash is seen as one last empty part: "Bass/"
    // is refused, "Bass" passes.
    for (std::size_t start = 0; start <= text.size();)
    {
        auto end = text.find ('/', start);
        if (end == std::string::npos)
            end = text.size();
        const auto part = std::string_view (text).substr (start, end - start);
        if (part.empty() || part == "." || part == "..")
            return std::nullopt;
        start = end + 1;
    }

    // Then on the file system: no link on the way may lead out of the folder.
    const auto rootText = root.getFullPathName().toStdString();
    if (rootText.empty() || rootText.front() != '/')
        return std::nullopt;
    std::error_code error;
    const auto rootReal = fs::weakly_canonical (rootText, error);
    if (error)
        return std::nullopt;
    // The weak form accepts a tail that does not exist, so a path to a preset not yet on disk can
    // pass.
    const auto real = fs::weakly_canonical (fs::path (rootText) / text, error);
    if (error || ! isInside (rootReal.string(), real.string()))
        return std::nullopt;
    return relative;
}
} // namespace PresetPaths
