/*
 * Keeps decoded curve data in one process-wide map behind a mutex. Each public loader hands shared
 * a kind, the files and a load function; shared builds a key from the kind and the files' stamps,
 * then returns the copy under that key or decodes and keeps a new one. Decoding runs under the
 * lock, so a second caller for the same files waits and then finds the finished copy.
 */
#include "dsp/tables/SharedCurveData.h"

#include <sys/stat.h>

#include <initializer_list>
#include <map>
#include <mutex>
#include <string>

namespace SharedCurveFiles
{
namespace
{
// A file's path and identity on disk; false when it cannot be seen.
bool appendStamp (std::string& key, const juce::File& file)
{
    const auto path = file.getFullPathName().toStdString();
    struct stat info {};
    if (::stat (path.c_str(), &info) != 0)
        return false;
    key += path;
    // The change time catches a file whose contents were rewritten and whose modification time was
    // then set back.
    for (const long long v : { (long long) info.st_dev, (long long) info.st_ino, (long long) info.st_size,
                               (long long) info.st_mtim.tv_sec, (long long) info.st_mtim.tv_nsec,
                               (long long) info.st_ctim.tv_sec, (long long) info.st_ctim.tv_nsec })
        key += '|' + std::to_string (v);
    key += '\n';
    return true;
}

struct Library
{
    std::mutex lock;
    // Pointers to void let one map hold several data types; each shared_ptr still deletes its
    // object as the type it was made with.
    std::map<std::string, std::shared_ptr<const void>> decoded;
};

Library& library()
{
    static Library l;
    return l;
}

// The decoded data of files, read by load (data) on a first call.
template <class Data, class Load>
std::shared_ptr<const Data> shared (const char* kind, std::initializer_list<juce::File> files, Load&& load)
{
    // The kind leads the key because the map's values are untyped: a file read as two types needs
    // two entries, or the cast below would give the wrong type.
    std::string key = kind;
    key += '\n';
    for (const auto& f : files)
        if (! appendStamp (key, f))
        {
            // Read as ever (it fails where the file is missing, after what
            // comes before it), and kept by nobody.
            auto data = std::make_shared<Data>();
            return load (*data) ? std::shared_ptr<const Data> (std::move (data)) : nullptr;
        }
    auto& l = library();
    const std::scoped_lock hold (l.lock);
    if (const auto found = l.decoded.find (key); found != l.decoded.end())
        return std::static_pointer_cast<const Data> (found->second);
    auto data = std::make_shared<Data>();
    if (! load (*data))
        return nullptr;
    std::shared_ptr<const Data> kept = std::move (data);
    // The map keeps its own reference, so the data outlives its owners.
    l.decoded.emplace (std::move (key), kept);
    return kept;
}
} // namespace

std::shared_ptr<const Tube1TableData> tube1 (const juce::File& folder, const juce::String& fileName)
{
    // Capturing by reference is enough, as load runs before shared returns.
    return shared<Tube1TableData> ("tube1", { folder.getChildFile (fileName) },
                                   [&] (Tube1TableData& d) { return d.loadFile (folder, fileName); });
}

std::shared_ptr<const Tube2TableDataPCA> tube2 (const juce::File& folder, const juce::String& stem)
{
    // Both files are in the key, so replacing either one leads to a new decode, while the old copy
    // stays valid for those who hold it.
    return shared<Tube2TableDataPCA> ("tube2",
                                      { folder.getChildFile (stem + ".meta"), folder.getChildFile (stem + ".dat") },
                                      [&] (Tube2TableDataPCA& d) { return d.load (folder, stem); });
}

std::shared_ptr<const Diode2TableDataPCA4> diode2 (const juce::File& folder, const juce::String& stem)
{
    return shared<Diode2TableDataPCA4> ("diode2",
                                        { folder.getChildFile (stem + ".meta"), folder.getChildFile (stem + ".dat") },
                                        [&] (Diode2TableDataPCA4& d) { return d.load (folder, stem); });
}
} // namespace SharedCurveFiles
