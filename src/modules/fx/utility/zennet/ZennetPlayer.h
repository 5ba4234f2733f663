#pragma once

#include "dsp/neural/StreamResampler.h"
#include "modules/fx/utility/zennet/ZennetAudioFile.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// The file player: a worker (the module's "audio file playback" thread,
// through service()) decodes the file, converts it to the host rate and
// fills a ring of host-rate frames that the audio thread reads (render).
//
// Threads: commands (load, play, pause, stop, seek, loop) come from the
// message thread (a state restored on the host's thread may load): each is
// an atomic the audio thread reads, or a request the worker copies under a
// lock held for that copy alone. The worker opens, reads and seeks holding
// no lock that anyone else waits on (only a second caller of service()
// does), so a preparation, a command or a block never waits for a decode;
// a decode asked for no more (another file, abandon()) ends at its next read.
//
// The ring is made by each preparation (a new one, published whole while no
// block runs) and is single-producer (the worker) and single-consumer (the
// audio thread): the worker writes chunks tagged with the request they serve
// and the file time they start at, and hands them over by `written`; the
// audio thread reads a chunk's tag before it hands the chunk back by
// `taken`. A seek or a load makes the audio thread drop what is left of the
// old request, after a fade of at most fadeFrames; pause and stop fade too.
// Every field has one writer (the owner named beside it).
class ZennetPlayer
{
public:
    static constexpr int chunkFrames = 256;
    static constexpr int fadeFrames = 256;

    enum class LoadState
    {
        none,     // no path
        loading,  // asked for, not opened yet
        loaded,
        failed    // the path names nothing that this build can play
    };

    ZennetPlayer();
    ~ZennetPlayer();

    // Before the worker starts: what it keeps doing while a decoder reads.
    void setBetweenReads (std::function<void()> work);
    // Any thread: any decode in flight ends at its next read, and service()
    // does nothing more.
    void abandon();

    // Message thread, while no block runs: a new ring for the host rate
    // (about 0.7 s, a power of two), the file playing on at that rate from
    // where it stood. Allocates; never waits for the worker.
    void prepare (double hostRate);

    // Message or host thread: the file to play from 0 (empty: none). It is
    // opened on the worker. Playing goes on with the new file when playing.
    void load (const juce::String& path);
    void play();
    void pause();
    // Pause, and back to 0.
    void stop();
    // Clamped to 0 .. length.
    void seek (double seconds);
    void setLooping (bool shouldLoop);

    bool isPlaying() const { return playing.load (std::memory_order_relaxed); }
    bool isLooping() const { return looping.load (std::memory_order_relaxed); }
    LoadState getLoadState() const;
    bool isLoaded() const { return getLoadState() == LoadState::loaded; }
    // Seconds; 0 without a file.
    double getLengthInSeconds() const;
    double getCurrentPosition() const;

    // Audio thread: the file's next n frames (silence when stopped, paused or
    // without a file). No lock, allocation or file access.
    void render (float* left, float* right, int n) noexcept;

    // Worker: opens what was asked for and tops the ring up; true when it
    // did something.
    bool service();
    // After service(): whether the worker has more to make without a new
    // command (the audio thread is taking what it made). Else it may sleep
    // until a command wakes it.
    bool wantsPolling() const { return polling.load (std::memory_order_acquire); }

    // The ring's memory, in bytes.
    std::size_t ringBytes() const;

private:
    struct Ring
    {
        Ring (double hostRate, int64_t frames);

        struct Tag
        {
            double start = 0.0;           // file seconds at the chunk's first frame
            std::uint32_t generation = 0; // the request it serves
            bool last = false;            // it ends a file that does not loop
        };

        const double rate;
        const int64_t capacity;
        std::vector<float> left, right; // the worker's up to `written`, then the audio thread's up to `taken`
        std::vector<Tag> tags;
        std::atomic<int64_t> written { 0 }; // the worker's
        std::atomic<int64_t> taken { 0 };   // the audio thread's
        float gain = 0.0f;                  // the audio thread's
        std::uint32_t playedGeneration = 0; // the audio thread's: the request of the last frame it played
    };

    struct Request
    {
        juce::String path;
        std::uint32_t pathSerial = 0;
        std::uint32_t generation = 0; // the seek, load or rate it serves
        double startSeconds = 0.0;
        std::shared_ptr<Ring> ring;
    };

    // Message side: a new generation starting at seconds.
    void request (double seconds, const juce::String* newPath);
    bool produceChunk (Ring& ring);
    void openFor (const Request& r);
    void restartAt (double seconds);
    // Reads count file frames at `at` into `decoded`; what the file was found
    // to hold shortens it. The frames read that it still holds.
    int readFile (int count, int64_t at);
    void fillFrom (int64_t frames);
    double lengthSeconds() const;
    void publish (LoadState state);

    // The request: the message side's, copied by the worker under the lock.
    juce::CriticalSection pendingLock;
    Request pending;
    std::atomic<bool> requestWaiting { false };

    // Message thread.
    std::uint32_t nextGeneration = 0;
    std::uint32_t pathSerial = 0;
    std::shared_ptr<Ring> ring, retired; // the current ring, and the one before (a late block may still read it)

    // Written by the message side (under pendingLock), read by all.
    std::atomic<bool> playing { false }, looping { false };
    std::atomic<std::uint32_t> wantedGeneration { 0 };
    std::atomic<double> wantedStart { 0.0 };
    std::atomic<std::uint32_t> requestedSerial { 0 };
    std::atomic<bool> requestedNone { true };
    std::atomic<Ring*> audioRing { nullptr };
    std::atomic<bool> abandoned { false };

    // Written by the worker, read by all: the outcome of a load (its serial
    // last), whether it has made the last chunk of a file that does not loop,
    // whether it wants to be called again.
    std::atomic<std::uint32_t> reportedSerial { 0 };
    std::atomic<LoadState> reportedState { LoadState::none };
    std::atomic<double> reportedLength { 0.0 };
    std::atomic<bool> reachedEnd { false }, polling { false };

    // The audio thread's; the position published to the message thread.
    std::atomic<std::uint32_t> shownGeneration { 0 };
    std::atomic<double> shownPosition { 0.0 };

    // Worker side: serialises callers of service() (the worker, or a thread
    // standing in for it); nothing else takes it.
    std::mutex serviceLock;
    std::function<void()> betweenReads;
    Request served;
    std::uint32_t servedPathSerial = ~0u;
    std::unique_ptr<juce::AudioFormatReader> reader;
    std::shared_ptr<ZennetAudioFile::DataEnd> dataEnd;
    double fileRate = 0.0, hostRate = 0.0, convertedRate = 0.0; // the converters' rates
    int64_t fileFrames = 0;
    bool direct = true, ended = true;
    neural::StreamResampler convert[2];
    int64_t readPosition = 0;    // next file frame to read
    int64_t streamPushed = 0;    // stream samples pushed since the generation's start
    int64_t outIndex = 0;        // host frames made since the generation's start
    int64_t startFrame = 0;      // the file frame the generation starts at
    int64_t generationStart = 0; // where in the ring the generation's chunks start
    bool wrapped = false;   // the file has started over since the generation began
    int64_t streamEnd = -1; // the stream sample where a file that does not loop ended
    juce::AudioBuffer<float> decoded;
};
