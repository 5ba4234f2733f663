/*
 * Looks at a path twice, by stat before opening and fstat after, and goes on only if both show the
 * same regular file. Both public functions start from checkedOpen(), which hands over a raw
 * descriptor on ok and -1 otherwise. read() wraps that descriptor in an owner that closes it on
 * return, while open() leaves it to the caller.
 */
#include "dsp/core/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile
{
namespace
{
Status statusForErrno (int error)
{
    // ENOTDIR means a parent in the path is not a folder, so nothing can exist below it.
    return error == ENOENT || error == ENOTDIR ? Status::missing : Status::unreadable;
}

class FileDescriptor
{
public:
    explicit FileDescriptor (int f) : fd (f) {}
    ~FileDescriptor()
    {
        if (fd >= 0)
            ::close (fd);
    }
    FileDescriptor (const FileDescriptor&) = delete;
    FileDescriptor& operator= (const FileDescriptor&) = delete;
    int get() const { return fd; }
    // Gives up ownership: with fd at -1 the destructor closes nothing, so the number returned
    // stays open.
    int release()
    {
        const int f = fd;
        fd = -1;
        return f;
    }

private:
    int fd;
};

// The checks both forms share: the descriptor of the regular file that was
// looked at, or why not.
Status checkedOpen (const std::string& path, std::size_t maxBytes, Oversize oversize, int& descriptor)
{
    descriptor = -1;
    if (path.empty() || path.front() != '/')
        return Status::missing;

    // stat follows links: a link to a device or a FIFO is refused here, before
    // anything is opened.
    struct stat before {};
    if (::stat (path.c_str(), &before) != 0)
        return statusForErrno (errno);
    if (! S_ISREG (before.st_mode))
        return Status::notRegularFile;
    // A negative size is ruled out first, since the unsigned cast would turn it into a huge one.
    if (before.st_size < 0 || ((std::uint64_t) before.st_size > maxBytes && oversize == Oversize::refuse))
        return Status::tooLarge;

    // Non-blocking, so that a FIFO swapped in after the check cannot hang the
    // open; the descriptor must still be the file that was checked.
    FileDescriptor fd (::open (path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        return statusForErrno (errno);
    struct stat opened {};
    if (::fstat (fd.get(), &opened) != 0)
        return Status::unreadable;
    // Device and inode together identify a file, so another regular file put at the path in
    // between is refused too.
    if (! S_ISREG (opened.st_mode) || opened.st_dev != before.st_dev || opened.st_ino != before.st_ino)
        return Status::notRegularFile;
    descriptor = fd.release();
    return Status::ok;
}
} // namespace

Status read (const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out, Oversize oversize)
{
    out.clear();
    int descriptor = -1;
    if (const auto status = checkedOpen (path, maxBytes, oversize, descriptor); status != Status::ok)
        return status;
    FileDescriptor fd (descriptor);
    struct stat opened {};
    if (::fstat (fd.get(), &opened) != 0)
        return Status::unreadable;

    // The size is taken afresh and capped in either mode: 120 bytes under a limit of 100 give 100.
    const auto size = (std::size_t) std::min<std::uint64_t> ((std::uint64_t) std::max<off_t> (opened.st_size, 0), maxBytes);
    out.resize (size);
    std::size_t done = 0;
    while (done < size)
    {
        const auto n = ::read (fd.get(), out.data() + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            out.clear();
            return Status::unreadable;
        }
        if (n == 0)
            break;
        done += (std::size_t) n;
    }
    // If the file ended early, out keeps just the bytes that arrived and the status is still ok.
    out.resize (done);
    return Status::ok;
}

Status open (const std::string& path, int& fd)
{
    fd = -1;
    int descriptor = -1;
    if (const auto status = checkedOpen (path, SIZE_MAX, Oversize::truncate, descriptor); status != Status::ok)
        return status;
    // F_SETFL replaces the status flags as a set, so the present ones are read first and one bit
    // removed.
    const int flags = ::fcntl (descriptor, F_GETFL);
    if (flags < 0 || ::fcntl (descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0)
    {
        ::close (descriptor);
        return Status::unreadable;
    }
    fd = descriptor;
    return Status::ok;
}
} // namespace RegularFile
