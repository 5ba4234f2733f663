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
// What a failure says to a user ("the disk is full", "its disk is
// read-only", "it is in use", the system's text otherwise).
juce::String describe (int error);
// The refusals that mean the name is taken (by a folder) or the file in use.
bool isNameTaken (int error);

// What became of a take's file, as its name and its open file tell.
enum class Whereabouts
{
    there,          // still the file made, where it was made
    moved,          // still on disk, under another name or in a folder moved
    fileRemoved,    // deleted, its folder still there
    fileReplaced,   // another file took its name
    folderRemoved,  // its folder removed (the file with it)
    folderReplaced  // a file stands where its folder was
};

// A 16-bit stereo WAV written as the take runs. Its header states the
// lengths of what is on disk at least once a second of audio while it runs
// (a take cut short by a crash reads up to there), and exactly whenever it
// is finished, so a take cut short by a failure is a valid file of every
// whole frame written before it. The header keeps room for the RF64 form,
// which it takes beyond 4 GB.
class TakeFile
{
public:
    static constexpr int headerBytes = 80;
    // How many times a folder is tried again when it changes between the
    // look and the open (removed, or a name taken meanwhile).
    static constexpr int attemptsPerFolder = 3;

    TakeFile() = default;
    ~TakeFile();
    TakeFile (const TakeFile&) = delete;
    TakeFile& operator= (const TakeFile&) = delete;

    // Replaces the file with an empty take at the rate. 0, or the errno of
    // the failure (nothing is left behind then).
    int create (const juce::File& file, double rate);
    // Appends the frames. 0, or the errno of the failure: the frames of the
    // failed write that reached the disk whole count, nothing more is written.
    // Past a second of audio since the header last said so, the header
    // states them.
    int append (const float* left, const float* right, int frames);
    // The file is still the one made, where it was made.
    bool isStillThere() const;
    // What became of it (the file open).
    Whereabouts whereabouts() const;
    // Where the open file is on disk now (a take moved), or none when that
    // cannot be told.
    juce::File whereNow() const;
    // The header for the whole frames on disk, anything after them cut, the
    // file closed. 0 or an errno.
    int finish();

    // Where a take no longer reachable by its name was kept.
    struct Kept
    {
        juce::File file; // none: nowhere yet, the file still open
        int error = 0;   // why the first folder did not take it (0 when it did)
    };
    // For a take whose file is no longer reachable by its name (its frames
    // live on in the open file): a copy made in the first of the folders
    // that takes it, under the take's name or beside what holds it (each
    // folder made when missing, and tried again when it changes between
    // the look and the open). The open file is closed only once a copy is
    // whole; when no folder takes it, it stays open for another try.
    Kept keepIn (const std::vector<juce::File>& folders);

    bool isOpen() const { return fd >= 0; }
    int64_t getFrames() const { return frames; }
    const juce::File& getFile() const { return file; }
    int getRate() const { return rate; }

private:
    int writeHeader (int64_t wholeFrames);
    // A new file `to` holding the header and the whole frames written. 0 or an errno.
    int copyTo (const juce::File& to);

    int fd = -1;
    juce::File file;
    dev_t device = 0;
    ino_t inode = 0;
    int rate = 0;
    int64_t dataBytes = 0, frames = 0, framesInHeader = 0;
    bool failed = false;
    std::vector<std::int16_t> scratch;
};

struct CopyResult
{
    int error = 0;           // 0: copied
    bool atSource = false;   // the failure was reading `from`
    bool notAFile = false;   // `from` is no regular file (a folder, a FIFO, a device)
};

// Saves `from` as `to`: copied to a new file beside `to`, checked, synced,
// then renamed over it, so neither `from` nor an earlier `to` is touched
// before the copy is whole. `from` is opened as every outside file is
// (never blocking, only a regular file). Missing folders of `to` are made.
// On a failure the file beside is removed.
CopyResult copyBeside (const juce::File& from, const juce::File& to);
} // namespace ZennetTakeFiles
