#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads files named by outside documents or chosen by the user: a path is
// opened only when stat (links followed) says it is a regular file, so a FIFO,
// a device or a folder can never block or misbehave, and the descriptor must
// still be the file that was checked.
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
} // namespace RegularFile
