#pragma once

#include "modules/fx/utility/zennet/ZennetTakeFiles.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// The recorder: the audio thread copies the module's output into a ring
// (at least ringSeconds at the host rate, made when the recording starts);
// the worker (the module's "audio file playback" thread, through service())
// drains it into the take's WAV file: two channels, 16 bits, the host rate.
//
// Every write is checked, and the worker also looks whether the file is
// still where it was made: a full disk, a removed folder or any failed write
// stops the take by itself. The worker then finishes the file (a valid WAV
// of every frame written before) and notes what happened. A take whose file
// can no longer be reached by its name lives on in the open file until a
// copy of it is whole: where it was, else in the first existing folder
// above, else in the fallback folders given at the start (the user's music
// folder, the temporary folder); when none takes it, the file stays open
// and is tried again every keepRetryMs.
//
// Threads: start runs on the message thread; stop on the message thread, or
// on the thread that prepares (a new host rate) or deletes the module. The
// recording reaches the audio thread through one atomic pointer; stop
// clears it, waits until no block that may have read it is still running (a
// block counter, odd inside a block) and hands the take to the worker,
// which drains what is left and closes the file: stop never waits for the
// disk. The worker's list of takes is handed over under a lock held only to
// move pointers, never over a write, a sync or an open; the counters are
// atomics. The audio thread never waits, allocates or writes files: a full
// ring drops frames and notes where.
class ZennetRecorder
{
public:
    static constexpr double ringSeconds = 2.0;
    // Holes noted one by one; any beyond them count in the last one's total.
    static constexpr int maxHoles = 8;
    static constexpr int keepRetryMs = 1000;

    // Frames the full ring dropped: `at` is the frames the take holds before them.
    struct Hole
    {
        int64_t at = 0, frames = 0;
    };

    // What became of a take (or of a start that failed).
    struct Outcome
    {
        ZennetTakeFiles::Fault fault = ZennetTakeFiles::Fault::none;
        int error = 0; // the errno behind the fault
        ZennetTakeFiles::Whereabouts whereabouts = ZennetTakeFiles::Whereabouts::there;
        juce::File made;    // the file the take was made as
        juce::File kept;    // where the take is (none: held open, tried again)
        int keepError = 0;  // why the take's own folder did not take it anew
        int64_t frames = 0; // whole frames in it
        double rate = 0.0;
        int64_t lostFrames = 0;
        std::array<Hole, maxHoles> holes {};
        int holeCount = 0;
        // Where the file would have been the rest (held open) is tried.
        std::vector<juce::File> keepFolders;
    };

    ZennetRecorder();
    ~ZennetRecorder();

    // Replaces the file with a new recording at the rate; any running one is
    // ended first. False (and idle, the reason in getOutcome()) when the file
    // cannot be written. `fallbacks`: where a take whose folder goes is kept
    // when neither its folder nor one above it takes it.
    bool start (const juce::File& file, double hostRate, std::vector<juce::File> fallbacks = {});
    // Ends the running (or stopped) take and returns: the worker finishes
    // it, and collect() tells when. No-op when idle.
    void stop();

    // The audio thread writes to a take that has not stopped.
    bool isRecording() const;
    // A take stopped by itself (a failure) that stop() has not ended.
    bool hasStopped() const;
    // The last take ended is not finished yet.
    bool isEnding() const;
    // Message thread: true once for each take ended, when the worker has
    // finished it; its outcome is then getOutcome().
    bool collect();
    // Message thread, after start() or collect().
    const Outcome& getOutcome() const { return outcome; }
    // Message thread: where the last take ended was kept, once, when it
    // could be kept nowhere at first; none otherwise.
    juce::File collectKeptLater();
    // Frames the full ring dropped in the running (or the last) recording.
    int64_t getLostFrames() const { return lostFrames.load (std::memory_order_relaxed); }
    // Frames written to the running (or the last) recording's file.
    int64_t getWrittenFrames() const;
    // The rings of the takes it holds, in bytes.
    std::size_t ringBytes() const { return ringTotal.load (std::memory_order_relaxed); }
    // Worker: a take is held that it must serve.
    bool needsDraining() const { return takesHeld.load (std::memory_order_acquire) > 0; }

    // Audio thread: the module's output of one block.
    void write (const float* left, const float* right, int n) noexcept;

    // Worker: drains the rings and finishes the takes ended; true when it
    // wrote something.
    bool service();
    // Worker, as it ends: every take ended is finished, and a file held open
    // is tried once more.
    void finishAll();

private:
    struct Recording
    {
        explicit Recording (std::atomic<std::size_t>& total) : ringTotal (total) {}
        ~Recording() { ringTotal.fetch_sub ((left.size() + right.size()) * sizeof (float)); }

        std::atomic<std::size_t>& ringTotal;
        std::uint64_t serial = 0;
        std::vector<juce::File> fallbacks;
        // The worker's.
        ZennetTakeFiles::TakeFile take;
        bool held = false;
        std::chrono::steady_clock::time_point nextTry;
        std::vector<float> left, right;
        std::unique_ptr<juce::AbstractFifo> fifo;
        // The audio thread's until the take is ended.
        int64_t accepted = 0, dropped = 0;
        std::array<Hole, maxHoles> holes {};
        int holeCount = 0;
        // Set once the take stopped by itself; once stop() handed it over
        // (the audio thread done with it); once finished, its outcome written.
        std::atomic<bool> stopped { false }, ended { false }, finished { false };
        Outcome outcome; // the worker's until finished
        // A held take kept later: where (written before the flag).
        juce::File keptLater;
        std::atomic<bool> keptLaterReady { false };
        bool keptLaterCollected = false, collected = false; // the message thread's
    };

    // The worker's (under serviceLock): true when it wrote something.
    bool serve (Recording& r, bool last);
    bool drain (Recording& r);
    void stopOnFault (Recording& r, int error);
    void keepSomewhere (Recording& r);
    void publishWritten (const Recording& r);

    std::atomic<Recording*> audioSide { nullptr };
    std::atomic<std::uint64_t> blockCount { 0 };

    // Held only to move the pointers below.
    mutable std::mutex handOver;
    std::vector<std::shared_ptr<Recording>> takes; // the worker serves them
    std::shared_ptr<Recording> running, lastEnded;
    std::atomic<int> takesHeld { 0 };

    // Serialises the callers of service() (the worker, or a thread standing
    // in for it); nothing else takes it.
    std::mutex serviceLock;
    std::vector<std::shared_ptr<Recording>> served;

    std::atomic<int64_t> lostFrames { 0 };
    // The serial of the take it counts (top 16 bits) and its frames.
    std::atomic<std::uint64_t> written { 0 };
    std::atomic<std::size_t> ringTotal { 0 };

    // Message thread.
    std::uint64_t nextSerial = 0;
    Outcome outcome;
};
