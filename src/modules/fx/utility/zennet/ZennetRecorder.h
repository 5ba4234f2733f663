#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// The recorder: the audio thread copies the module's output into a ring
// (at least ringSeconds at the host rate, made when the recording starts);
// the worker (the module's "audio file playback" thread, through service())
// drains it into a WAV writer: two channels, 16 bits, the host rate.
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

    ZennetRecorder();
    ~ZennetRecorder();

    // Replaces the file with a new recording at the rate; any running one is
    // completed first. False (and idle) when the file cannot be written.
    bool start (const juce::File& file, double hostRate);
    // Completes the running recording (no-op when idle).
    void stop();

    bool isRecording() const { return audioSide.load (std::memory_order_acquire) != nullptr; }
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
        std::unique_ptr<juce::AudioFormatWriter> writer;
        std::vector<float> left, right;
        std::unique_ptr<juce::AbstractFifo> fifo;
        std::atomic<int64_t> lost { 0 }, writtenFrames { 0 };
    };

    // Worker or message thread, under workerLock.
    static bool drain (Recording& r);

    std::atomic<Recording*> audioSide { nullptr };
    std::atomic<std::uint64_t> blockCount { 0 };

    juce::CriticalSection workerLock;
    std::unique_ptr<Recording> current; // under workerLock

    std::atomic<int64_t> lastLost { 0 }, lastWritten { 0 };
};
