/*
 * Writes takes to disk through POSIX descriptors and copies them to where they are kept, reporting
 * failures as errno values. create() opens the file and notes its device and inode, append() adds
 * samples and refreshes the header, and then either finish() closes it or keepIn() copies it
 * elsewhere. whereabouts() and whereNow() compare the noted identity with what a path leads to.
 * The header has a fixed size, so it can be rewritten in place while samples follow it.
 * copyBeside() stands apart and works by file names alone.
 */
#include "modules/fx/utility/zennet/ZennetTakeFiles.h"

#include "dsp/core/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace ZennetTakeFiles
{
namespace
{
// Frames converted and written at a time.
constexpr int writeFrames = 2048;
constexpr int frameBytes = 4;
// Beyond this the RIFF sizes overflow: the header becomes RF64.
constexpr int64_t riffLimit = 0xFFFFFFFFll;

void putLittle (std::uint8_t*& p, std::uint64_t v, int n)
{
    for (int k = 0; k < n; ++k)
        *p++ = (std::uint8_t) (v >> (8 * k));
}

void putId (std::uint8_t*& p, const char* id)
{
    std::memcpy (p, id, 4);
    p += 4;
}

// Writes all n bytes at the offset; 0 or an errno. `done` counts the bytes
// that reached the file.
int writeAt (int fd, const void* data, size_t n, off_t at, size_t& done)
{
    // pwrite may take fewer bytes than asked, so the loop goes on from what is done; an
    // interrupted call is repeated.
    done = 0;
    while (done < n)
    {
        const auto w = ::pwrite (fd, static_cast<const char*> (data) + done, n - done, at + (off_t) done);
        if (w < 0 && errno == EINTR)
            continue;
        if (w < 0)
            return errno;
        // A write that takes nothing counts as a full disk; without this the loop might never end.
        if (w == 0)
            return ENOSPC;
        done += (size_t) w;
    }
    return 0;
}

int writeAt (int fd, const void* data, size_t n, off_t at)
{
    size_t done = 0;
    return writeAt (fd, data, n, at, done);
}

int closeChecked (int& fd)
{
    if (fd < 0)
        return 0;
    // The descriptor is forgotten even when closing fails, since Linux releases it anyway and its
    // number may soon belong to another file. EINTR counts as closed for the same reason.
    const int result = ::close (fd);
    fd = -1;
    return result == 0 || errno == EINTR ? 0 : errno;
}

// The folder and those above it that are missing. 0 or an errno.
int makeFolders (const juce::File& folder)
{
    if (folder.isDirectory() || folder.isRoot())
        return 0;
    if (const int e = makeFolders (folder.getParentDirectory()); e != 0)
        return e;
    if (::mkdir (folder.getFullPathName().toRawUTF8(), 0755) != 0 && errno != EEXIST)
        return errno;
    // EEXIST may mean that another program just made the folder, or that a file has the name; this
    // look tells them apart.
    return folder.isDirectory() ? 0 : ENOTDIR;
}

// Copies `bytes` of `from` at `fromAt` to `to` at `toAt` (a negative count:
// up to the end of `from`). 0 or an errno; `atSource` tells a failed read.
int copyRange (int from, int64_t fromAt, int to, int64_t toAt, int64_t bytes, bool& atSource)
{
    std::vector<char> buffer ((size_t) 1 << 16);
    for (int64_t at = 0; bytes < 0 || at < bytes;)
    {
        const auto wanted = bytes < 0 ? buffer.size() : (size_t) std::min<int64_t> ((int64_t) buffer.size(), bytes - at);
        const auto got = ::pread (from, buffer.data(), wanted, (off_t) (fromAt + at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
        {
            atSource = true;
            return errno;
        }
        if (got == 0)
        {
            // With a count, the end of the source came too early and is an error; without one, it
            // is the normal finish.
            atSource = bytes >= 0;
            return bytes < 0 ? 0 : EIO; // shorter than it was
        }
        if (const int e = writeAt (to, buffer.data(), (size_t) got, (off_t) (toAt + at)); e != 0)
            return e;
        at += got;
    }
    return 0;
}

// A take's header for `frames` whole frames at the rate.
void makeHeader (std::uint8_t* header, int rate, int64_t frames)
{
    auto* p = header;
    const auto dataBytes = (std::uint64_t) frames * frameBytes;
    // The RIFF size leaves out the file's first 8 bytes: 1000 frames give 4000 bytes of data and
    // 72 + 4000 = 4072. Plain RIFF lasts up to 1073741805 frames.
    const auto riffBytes = (std::uint64_t) TakeFile::headerBytes - 8 + dataBytes;
    const bool large = (int64_t) riffBytes > riffLimit;
    putId (p, large ? "RF64" : "RIFF");
    putLittle (p, large ? 0xFFFFFFFFu : riffBytes, 4);
    putId (p, "WAVE");
    // Room for the RF64 sizes, a chunk that readers skip until then.
    putId (p, large ? "ds64" : "JUNK");
    // JUNK and ds64 have the same 28 bytes, so the samples start at byte 80 in both forms and a
    // growing take can change form without moving them.
    putLittle (p, 28, 4);
    putLittle (p, large ? riffBytes : 0, 8);
    putLittle (p, large ? dataBytes : 0, 8);
    putLittle (p, large ? (std::uint64_t) frames : 0, 8);
    putLittle (p, 0, 4);
    putId (p, "fmt ");
    putLittle (p, 16, 4);
    putLittle (p, 1, 2); // integer samples
    putLittle (p, 2, 2);
    putLittle (p, (std::uint64_t) rate, 4);
    putLittle (p, (std::uint64_t) rate * frameBytes, 4);
    putLittle (p, frameBytes, 2);
    putLittle (p, 16, 2);
    putId (p, "data");
    putLittle (p, large ? 0xFFFFFFFFu : dataBytes, 4);
}

// A folder that changed between the look and the open: worth another try.
bool changedMeanwhile (int error)
{
    return error == ENOENT || error == ENOTDIR || error == EEXIST;
}
} // namespace

Fault faultOf (int error)
{
    switch (error)
    {
        case 0: return Fault::none;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return Fault::full;
        case ENOENT:
        case ENOTDIR:
        case ESTALE:
        case ENODEV:
        case ENXIO: return Fault::gone;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case EEXIST:
        case ETXTBSY:
        case EBUSY: return Fault::refused;
        default: return Fault::failed;
    }
}

juce::String describe (int error)
{
    switch (error)
    {
        case EROFS: return "its disk is read-only";
        case EACCES:
        case EPERM: return "there is no permission to write there";
        case ETXTBSY:
        case EBUSY: return "it is in use";
        case EISDIR: return "a folder has that name";
        default: break;
    }
    switch (faultOf (error))
    {
        case Fault::full: return "the disk is full";
        case Fault::gone: return "its folder does not exist";
        case Fault::none: return {};
        case Fault::refused:
        case Fault::failed: break;
    }
    // EEXIST ends up here too: it is a refusal without a wording of its own above.
    return juce::String (std::strerror (error)).toLowerCase();
}

bool isNameTaken (int error)
{
    return error == EISDIR || error == EEXIST || error == ETXTBSY || error == EBUSY;
}

//==============================================================================
TakeFile::~TakeFile()
{
    // The result is lost here; a caller who needs it must call finish() first.
    finish();
}

int TakeFile::create (const juce::File& target, double hostRate)
{
    // Closes a take still open, whose descriptor would otherwise leak when fd is set below.
    finish();
    file = target;
    rate = (int) std::lround (hostRate);
    dataBytes = frames = framesInHeader = 0;
    failed = false;
    const auto path = target.getFullPathName();
    if (! juce::File::isAbsolutePath (path) || rate < 1)
        return EINVAL;
    // Replaced: a link of that name goes, not what it points to.
    if (::unlink (path.toRawUTF8()) != 0 && errno != ENOENT)
        return errno;
    // Read and write: a take whose folder goes is read back to be kept.
    fd = ::open (path.toRawUTF8(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // O_EXCL makes the open fail with EEXIST when the name was taken again after the unlink,
    // instead of opening that other file.
    if (fd < 0)
        return errno;
    struct stat info {};
    int error = ::fstat (fd, &info) == 0 ? 0 : errno;
    // Device and inode together identify the file whatever its name; whereabouts() and whereNow()
    // check against them.
    device = info.st_dev;
    inode = info.st_ino;
    if (error == 0)
        error = writeHeader (0);
    if (error != 0)
    {
        closeChecked (fd);
        ::unlink (path.toRawUTF8());
        return error;
    }
    scratch.assign ((size_t) writeFrames * 2, 0);
    return 0;
}

int TakeFile::writeHeader (int64_t wholeFrames)
{
    std::uint8_t header[headerBytes];
    makeHeader (header, rate, wholeFrames);
    const int error = writeAt (fd, header, sizeof header, 0);
    if (error == 0)
        framesInHeader = wholeFrames;
    return error;
}

int TakeFile::append (const float* left, const float* right, int count)
{
    // A failed take refuses more samples until create() clears the flag, so none land after a gap.
    if (fd < 0 || failed)
        return EBADF;
    for (int start = 0; start < count; start += writeFrames)
    {
        const int n = std::min (writeFrames, count - start);
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < 2; ++c)
            {
                // Full scale both ways: -1 is -32768, +1 is 32767.
                const double raw = (double) (c == 0 ? left : right)[start + i];
                // NaN and infinities become silence; clamp would let a NaN through, and rounding
                // one to an integer gives no meaningful value.
                const double v = std::isfinite (raw) ? std::clamp (raw, -1.0, 1.0) : 0.0;
                scratch[(size_t) (2 * i + c)] = (std::int16_t) std::lround (v * (v < 0.0 ? 32768.0 : 32767.0));
            }
        size_t done = 0;
        const int error = writeAt (fd, scratch.data(), (size_t) n * frameBytes, (off_t) (headerBytes + dataBytes), done);
        dataBytes += (int64_t) done;
        // The bytes of a cut frame stay out of the count: 10 bytes written are 2 frames.
        frames = dataBytes / frameBytes;
        if (error != 0)
        {
            failed = true;
            return error;
        }
    }
    // A reader after a crash finds every frame up to the last second.
    if (frames - framesInHeader >= rate)
        if (const int error = writeHeader (frames); error != 0)
        {
            failed = true;
            return error;
        }
    return 0;
}

bool TakeFile::isStillThere() const
{
    return whereabouts() == Whereabouts::there;
}

Whereabouts TakeFile::whereabouts() const
{
    struct stat opened {}, named {};
    // A link count above 0 means the open file still has a name somewhere. Without an open file
    // this is false, so the answer can be neither there nor moved.
    const bool linked = fd >= 0 && ::fstat (fd, &opened) == 0 && opened.st_nlink > 0;
    const bool hasName = ::stat (file.getFullPathName().toRawUTF8(), &named) == 0;
    if (linked && hasName && named.st_dev == device && named.st_ino == inode)
        return Whereabouts::there;
    if (linked)
        return Whereabouts::moved;
    // No name is left for the open file; what stands at its old path now tells why.
    struct stat folder {};
    if (::stat (file.getParentDirectory().getFullPathName().toRawUTF8(), &folder) != 0)
        return Whereabouts::folderRemoved;
    if (! S_ISDIR (folder.st_mode))
        return Whereabouts::folderReplaced;
    return hasName ? Whereabouts::fileReplaced : Whereabouts::fileRemoved;
}

juce::File TakeFile::whereNow() const
{
    if (fd < 0)
        return {};
    char path[4096];
    const auto n = ::readlink (("/proc/self/fd/" + std::to_string (fd)).c_str(), path, sizeof path - 1);
    if (n <= 0)
        return {};
    path[n] = 0;
    struct stat named {};
    // For a deleted file Linux gives a path ending in " (deleted)", so the path counts only when
    // it leads to the same device and inode.
    if (path[0] != '/' || ::stat (path, &named) != 0 || named.st_dev != device || named.st_ino != inode)
        return {};
    return juce::File (juce::String::fromUTF8 (path, (int) n));
}

int TakeFile::finish()
{
    // Nothing open is no failure, so create() and the destructor can call this whatever the state.
    if (fd < 0)
        return 0;
    // A write cut within a frame leaves only whole frames.
    dataBytes = frames * frameBytes;
    // The later steps run even when an earlier one failed, so the file is closed in any case; the
    // first error is the one returned.
    int error = writeHeader (frames);
    if (::ftruncate (fd, (off_t) (headerBytes + dataBytes)) != 0 && error == 0)
        error = errno;
    const int closed = closeChecked (fd);
    return error != 0 ? error : closed;
}

int TakeFile::copyTo (const juce::File& to)
{
    const int out = ::open (to.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0)
        return errno;
    std::uint8_t header[headerBytes];
    // The header is made afresh, since the one on disk may still state fewer frames.
    makeHeader (header, rate, frames);
    int error = writeAt (out, header, sizeof header, 0);
    bool atSource = false;
    if (error == 0)
        error = copyRange (fd, headerBytes, out, headerBytes, frames * frameBytes, atSource);
    int descriptor = out;
    if (const int closed = closeChecked (descriptor); error == 0)
        error = closed;
    if (error != 0)
        ::unlink (to.getFullPathName().toRawUTF8());
    return error;
}

TakeFile::Kept TakeFile::keepIn (const std::vector<juce::File>& folders)
{
    Kept kept;
    if (fd < 0)
    {
        kept.error = EBADF;
        return kept;
    }
    for (const auto& folder : folders)
        for (int attempt = 0; attempt < attemptsPerFolder; ++attempt)
        {
            int error = makeFolders (folder);
            juce::File to;
            if (error == 0)
            {
                to = folder.getChildFile (file.getFileName());
                // Another program can still take the name before copyTo() opens it; that gives
                // EEXIST and, if attempts remain, another try.
                if (to.exists())
                    to = to.getNonexistentSibling();
                error = copyTo (to);
            }
            if (error == 0)
            {
                // Only now that a copy is whole does the last one go.
                closeChecked (fd);
                file = to;
                kept.file = to;
                return kept;
            }
            // Keeps the first failure even when a later folder takes the copy: a first folder that
            // refuses and a second that works give both an error and a file.
            if (kept.error == 0)
                kept.error = error;
            // A full disk or a missing permission is not tried again in the same folder; the next
            // folder is up.
            if (! changedMeanwhile (error))
                break;
        }
    return kept;
}

//==============================================================================
CopyResult copyBeside (const juce::File& from, const juce::File& to)
{
    CopyResult result;
    int source = -1;
    switch (RegularFile::open (from.getFullPathName().toStdString(), source))
    {
        case RegularFile::Status::ok: break;
        case RegularFile::Status::missing: result.error = ENOENT; break;
        case RegularFile::Status::notRegularFile:
            result.error = EINVAL;
            result.notAFile = true;
            break;
        case RegularFile::Status::tooLarge:
        case RegularFile::Status::unreadable: result.error = EIO; break;
    }
    struct stat info {};
    if (result.error == 0 && ::fstat (source, &info) != 0)
        result.error = errno;
    if (result.error != 0)
    {
        // Each failure so far concerns `from`; nothing has been made on the side of `to` yet.
        result.atSource = true;
        closeChecked (source);
        return result;
    }
    result.error = makeFolders (to.getParentDirectory());
    // Checked before the copy, as rename would refuse a folder only after all the bytes were
    // written.
    if (result.error == 0 && to.isDirectory())
        result.error = EISDIR;
    if (result.error != 0)
    {
        closeChecked (source);
        return result;
    }
    // A short name of its own: the chosen one may already be as long as a name can be.
    const auto beside = to.getParentDirectory().getNonexistentChildFile (".zennet-saving", ".part", false);
    int out = ::open (beside.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0)
        result.error = errno;
    else
    {
        // Copies the length seen after the open: growth since then is left out, and a source that
        // shrank gives EIO.
        result.error = copyRange (source, 0, out, 0, (int64_t) info.st_size, result.atSource);
        // Synced before the rename, so that after a crash the name does not lead to data that
        // never reached the disk.
        if (result.error == 0 && ::fsync (out) != 0)
            result.error = errno;
        if (const int closed = closeChecked (out); result.error == 0)
            result.error = closed;
        // Both names are in one folder, so rename swaps the file in as one step, and a reader
        // finds either the old `to` or the new one.
        if (result.error == 0 && ::rename (beside.getFullPathName().toRawUTF8(), to.getFullPathName().toRawUTF8()) != 0)
            result.error = errno;
        if (result.error != 0)
            ::unlink (beside.getFullPathName().toRawUTF8());
    }
    closeChecked (source);
    return result;
}
} // namespace ZennetTakeFiles
