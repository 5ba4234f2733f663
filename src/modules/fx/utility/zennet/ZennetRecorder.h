#pragma once

#include "modules/fx/utility/zennet/ZennetTakeFiles.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// The recorder: the audio thread copies the module's output into a ring
// (at least ringSeconds at the host rate, made when the recording starts);
// the worker (the module's "audio file playback" thread, through service())
// drains it into the take's WAV file: two channels, 16 bits, the host rate.
//
// Every write is checked, and the worker also looks whether the file is
// still where it was made: a full disk, a removed folder or any failed write
// stops the take by itself. The worker then finishes the file (a valid WAV
// of every frame written before; a take whose folder was removed is written
// anew where it was) and notes what happened; the take stays the recorder's
// until the message thread takes it back with stop() and reads the outcome.
//
// Threads: start and stop run on the message thread (a new host rate or the
// module's removal stops too, on the thread that prepares or deletes it).
// The recording reaches the audio thread through one atomic pointer; stop
// clears it, waits until no block that may have read it is still running
// (a block counter, odd inside a block), then takes it back from the worker
// under a lock the audio thread never touches, writes what is left and
// closes the file. The audio thread never waits, allocates or writes files:
// a full ring drops frames and counts them.
class ZennetRecorder
{
public:
    static constexpr double ringSeconds = 2.0;

    // What became of the last take (or of the last start that failed).
    struct Outcome
    {
        ZennetTakeFiles::Fault fault = ZennetTakeFiles::Fault::none;
        int error = 0;      // the errno behind the fault
        juce::File kept;    // where the take is (none when it could not be kept)
        int64_t frames = 0; // whole frames in it
        double rate = 0.0;
    };

    ZennetRecorder();
    ~ZennetRecorder();

    // Replaces the file with a new recording at the rate; any running one is
    // completed first. False (and idle, the reason in getOutcome()) when the
    // file cannot be written.
    bool start (const juce::File& file, double hostRate);
    // Completes the running (or stopped) take; no-op when idle.
    void stop();

    // The audio thread writes to a take that has not stopped. These two on
    // the thread that starts and stops (it alone deletes a take).
    bool isRecording() const;
    // A take stopped by itself (a failure) that stop() has not taken back.
    bool hasStopped() const;
    // Worker: a take is running that its drain must keep up with.
    bool needsDraining() const;
    // Message thread, after start() or stop().
    const Outcome& getOutcome() const { return outcome; }
    // Frames the full ring dropped in the running (or the last) recording.
    int64_t getLostFrames() const;
    // Frames written to the running (or the last) recording's file.
    int64_t getWrittenFrames() const;

    // Audio thread: the module's output of one block.
    void write (const float* left, const float* right, int n) noexcept;

    // Worker: drains the ring; true when it wrote something.
    bool service();

    // The running recording's ring, in bytes (0 when idle).
    std::size_t ringBytes() const;

private:
    struct Recording
    {
        ZennetTakeFiles::TakeFile take;
        std::vector<float> left, right;
        std::unique_ptr<juce::AbstractFifo> fifo;
        std::atomic<int64_t> lost { 0 }, writtenFrames { 0 };
        // Set once the take stopped by itself, after its outcome was written.
        std::atomic<bool> stopped { false };
        Outcome outcome;
    };

    // Worker or message thread, under workerLock: writes what is ready; a
    // failure stops the take.
    static bool drain (Recording& r);
    static void stopOnFault (Recording& r, int error);

    std::atomic<Recording*> audioSide { nullptr };
    std::atomic<std::uint64_t> blockCount { 0 };

    juce::CriticalSection workerLock;
    std::unique_ptr<Recording> current; // under workerLock

    // Message thread.
    Outcome outcome;
    std::atomic<int64_t> lastLost { 0 }, lastWritten { 0 };
};
