#pragma once

#include "dsp/neural/StreamResampler.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// Opening an audio file for playback: the formats this build decodes, the
// checks on what a reader declares, and the bounds of a file's rate.
namespace ZennetAudioFile
{
constexpr double minRate = 1000.0, maxRate = 768000.0;
// The loudest sample a file may give (+36 dB): beyond it a float file is clamped.
constexpr float maxSample = 64.0f;

// "*.wav;*.aiff;*.aif;*.flac;*.ogg": what registerBasicFormats decodes here.
const juce::String& wildcard();
// A name whose extension is one of the wildcard's (any case).
bool hasListedExtension (const juce::String& path);

enum class Status
{
    ok,
    missing,
    notRegularFile, // a folder, FIFO or device, or a link to one
    unreadable      // no decoder takes it, or what it declares is refused
};

struct Opened
{
    std::unique_ptr<juce::AudioFormatReader> reader;
    Status status = Status::missing;
};

// A reader on the stream when a format takes it and its rate lies in
// minRate .. maxRate, it has channels and a length. A WAV or AIFF is read
// through its format and sample chunks alone (ZennetSoundChunks).
Opened decode (std::unique_ptr<juce::InputStream> stream);
// The path opened through the checked non-blocking open (no FIFO or device
// can stall it), then decoded. Off the audio thread.
Opened open (const juce::String& path);
// A decoded sample as the player plays it: a float file may hold anything,
// so nothing non-finite, subnormal or beyond maxSample reaches the chain.
float playable (float v);
} // namespace ZennetAudioFile

// The file player: a worker (the module's "audio file playback" thread,
// through service()) decodes the file, converts it to the host rate and
// fills a ring of host-rate frames that the audio thread reads (render).
//
// Threads: commands (load, play, pause, stop, seek, loop) come from the
// message thread (a state restored on the host's thread may load): each is
// an atomic the audio thread reads, or a request the worker takes under a
// short lock the audio thread never touches (files are opened and read
// outside it). The ring is single-producer (the worker) and single-consumer
// (the audio thread); it is written in chunks tagged with the request they
// serve and the file time they start at, so a seek or a load makes the audio
// thread drop what is left of the old one, after a fade of at most
// fadeFrames; pause and stop fade too. The position comes back through an
// atomic.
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

    // Message thread, while no block runs: sizes the ring for the host rate
    // (about 0.7 s, a power of two) and plays the file on at that rate from
    // where it stood.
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
    LoadState getLoadState() const { return loadState.load (std::memory_order_acquire); }
    bool isLoaded() const { return getLoadState() == LoadState::loaded; }
    // Seconds; 0 without a file.
    double getLengthInSeconds() const;
    double getCurrentPosition() const;

    // Audio thread: the file's next n frames (silence when stopped, paused or
    // without a file). No lock, allocation or file access.
    void render (float* left, float* right, int n) noexcept;

    // Worker: opens what was asked for and tops the ring up; true when it
    // did something (the worker sleeps otherwise).
    bool service();

    // The ring's memory, in bytes.
    std::size_t ringBytes() const;

private:
    struct Request
    {
        juce::String path;
        std::uint32_t pathSerial = 0;
        std::uint32_t generation = 0; // the seek, load or rate it serves
        double startSeconds = 0.0;
        double hostRate = 0.0;
    };

    // Message side: a new generation starting at seconds.
    void request (double seconds, const juce::String* newPath);
    bool produceChunk();
    void openFor (const Request& r);
    void restartAt (double seconds, std::uint32_t generation);
    void fillFrom (int64_t frames);
    double lengthSeconds() const;

    // Message and worker: the request, held briefly by both. The ring's
    // lock: the worker's while it serves, a preparation's while it resizes.
    juce::CriticalSection pendingLock, ringLock;
    Request pending;
    std::atomic<bool> requestWaiting { false };

    // Message thread.
    std::uint32_t nextGeneration = 0;
    std::uint32_t pathSerial = 0;
    double preparedRate = 0.0;

    // Written by the message thread, read by all.
    std::atomic<bool> playing { false }, looping { false };
    std::atomic<std::uint32_t> wantedGeneration { 0 };
    std::atomic<double> wantedStart { 0.0 };
    std::atomic<LoadState> loadState { LoadState::none };
    std::atomic<double> fileLength { 0.0 };
    // The worker has made the last chunk of a file that does not loop.
    std::atomic<bool> reachedEnd { false };

    // The ring (sized while no thread uses it).
    std::vector<float> ringLeft, ringRight;
    std::vector<double> chunkStart;
    std::vector<std::uint32_t> chunkGeneration;
    std::vector<char> chunkLast; // the chunk that ends a file that does not loop
    int64_t capacity = 0;
    std::atomic<int64_t> written { 0 }, readFrames { 0 };

    // Audio thread; position published to the message thread.
    float gain = 0.0f;
    std::atomic<std::uint32_t> shownGeneration { 0 };
    std::atomic<double> shownPosition { 0.0 };

    // Worker.
    Request served;
    std::uint32_t servedPathSerial = ~0u;
    std::unique_ptr<juce::AudioFormatReader> reader;
    double fileRate = 0.0, hostRate = 0.0, convertedRate = 0.0; // the converters' rates
    int64_t fileFrames = 0;
    bool direct = true, ended = true;
    neural::StreamResampler convert[2];
    int64_t readPosition = 0;    // next file frame to read
    int64_t streamPushed = 0;    // stream samples pushed since the generation's start
    int64_t outIndex = 0;        // host frames made since the generation's start
    int64_t startFrame = 0;      // the file frame the generation starts at
    bool wrapped = false;   // the file has started over since the generation began
    int64_t streamEnd = -1; // the stream sample where a file that does not loop ended
    juce::AudioBuffer<float> decoded;
};
