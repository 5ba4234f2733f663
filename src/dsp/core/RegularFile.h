#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads files named by outside documents or chosen by the user: every reader
// of the plug-in (documents, curve tables, cabinet files, WAV responses, neural
// models) comes through here. The open never blocks (O_NONBLOCK) and what was
// opened is what is checked (fstat on the descriptor): a FIFO, a device or a
// folder, or a link to one, is refused at once even when it is swapped in
// between a look at the path and the open. (A path that names no regular file
// when looked at is not even opened.)
namespace RegularFile
{
enum class Status
{
    ok,
    missing,        // no such file
    notRegularFile, // a folder, FIFO, device or socket (after following links)
    tooLarge,       // more bytes than the limit (refuse mode)
    unreadable      // open or read failed
};

enum class Oversize
{
    refuse,  // a file above the limit is refused whole
    truncate // only its first maxBytes bytes are read
};

// An absolute path; at most maxBytes bytes land in out.
Status read (const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out,
             Oversize oversize = Oversize::refuse);

// The streaming form, for files too large to read whole: the same checks,
// then the open descriptor (blocking again, so reads wait for the disk)
// lands in fd, which the caller closes. fd is -1 unless the status is ok.
Status open (const std::string& path, int& fd);
} // namespace RegularFile
