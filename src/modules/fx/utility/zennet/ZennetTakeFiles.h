#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <sys/types.h>
#include <vector>

// The recorder's files: the take being written, and the copy that saves it.
// Every write is checked; a failure says which kind it was and leaves what
// was written whole.
namespace ZennetTakeFiles
{
enum class Fault
{
    none,
    full,   // no space left, a quota, a file-size limit
    gone,   // the file or its folder was removed (or is no longer reachable)
    refused, // the name cannot be written (a folder, no permission, read-only)
    failed   // anything else (the system's text tells)
};

// The kind of a failure, from its errno.
Fault faultOf (int error);
// What a failure says to a user ("the disk is full", the system's text otherwise).
juce::String describe (int error);

// A 16-bit stereo WAV written as the take runs: its header is rewritten
// from what is on disk whenever it is finished, so a take cut short by a
// failure is a valid file of every whole frame written before it. The
// header keeps room for the RF64 form, which it takes beyond 4 GB.
class TakeFile
{
public:
    static constexpr int headerBytes = 80;

    TakeFile() = default;
    ~TakeFile();
    TakeFile (const TakeFile&) = delete;
    TakeFile& operator= (const TakeFile&) = delete;

    // Replaces the file with an empty take at the rate. 0, or the errno of
    // the failure (nothing is left behind then).
    int create (const juce::File& file, double rate);
    // Appends the frames. 0, or the errno of the failure: the frames of the
    // failed write that reached the disk whole count, nothing more is written.
    int append (const float* left, const float* right, int frames);
    // The file is still the one made, where it was made (not removed with
    // its folder, nor replaced).
    bool isStillThere() const;
    // The header for the whole frames on disk, anything after them cut, the
    // file closed. 0 or an errno.
    int finish();
    // For a take whose file was removed (its data lives on in the open
    // file): finished, then written anew at `to` (its folder made). 0 or an errno.
    int keepAs (const juce::File& to);

    bool isOpen() const { return fd >= 0; }
    int64_t getFrames() const { return frames; }
    const juce::File& getFile() const { return file; }

private:
    int writeHeader();

    int fd = -1;
    juce::File file;
    dev_t device = 0;
    ino_t inode = 0;
    int rate = 0;
    int64_t dataBytes = 0, frames = 0;
    bool failed = false;
    std::vector<std::int16_t> scratch;
};

struct CopyResult
{
    int error = 0;           // 0: copied
    bool atSource = false;   // the failure was reading `from`
};

// Saves `from` as `to`: copied to a new file beside `to`, checked, synced,
// then renamed over it, so neither `from` nor an earlier `to` is touched
// before the copy is whole. Missing folders of `to` are made. On a failure
// the file beside is removed.
CopyResult copyBeside (const juce::File& from, const juce::File& to);
} // namespace ZennetTakeFiles
