#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

// Byte-order reversal for the fields and samples of a WAV file read on a
// big-endian host.
struct EndianSwap
{
    static int shortswap (short value);
    static int intswap (int value);
    static float floatswap (float value);
};

// Whether the host is big-endian. Every reader clears it and nothing sets it:
// the supported hosts are little-endian, like the files.
extern std::atomic<bool> BigEndianSystem;

// One RIFF/WAVE file read whole into memory as doubles in -1..+1, channels
// interleaved as in the file. Integer PCM of 16, 24 and 32 bits and 32-bit
// IEEE float are read, under their plain format tags or as the sub-format of
// WAVE_FORMAT_EXTENSIBLE; everything else is refused, and so is a declared
// rate outside minSampleRate .. maxSampleRate.
//
// Files come from anywhere, so the reader walks the chunk list by the chunk
// sizes and checks every offset and size against the bytes it holds: a file
// never makes it read past its end, divide by zero or allocate more than its
// sample data allows. Paths are opened only when they name a regular file,
// and at most maxFileBytes of a file are read.
//
// A plain value class: one thread at a time, never the audio thread.
class CWavFile
{
public:
    static constexpr std::size_t maxFileBytes = std::size_t (64) << 20;
    static constexpr std::int64_t allFrames = std::numeric_limits<std::int64_t>::max();
    // The rates responses are recorded at, and some room on both sides.
    static constexpr std::uint32_t minSampleRate = 1000;
    static constexpr std::uint32_t maxSampleRate = 768000;

    CWavFile();

    // Reads the file at path (UTF-8); at most maxFrames frames are kept.
    bool openWav (const char* path, std::int64_t maxFrames = allFrames);
    // The same with the frames kept chosen by the file's sample rate.
    bool openWav (const char* path, const std::function<std::int64_t (int sampleRate)>& maxFramesForRate);
    // The same from bytes in memory.
    bool openWavData (const void* data, std::size_t size, std::int64_t maxFrames = allFrames);
    bool openWavData (const void* data, std::size_t size, const std::function<std::int64_t (int sampleRate)>& maxFramesForRate);
    // Releases the samples; the reader is not loaded afterwards.
    void closeWav();

    // 0.0 when not loaded or outside 0 .. count - 1.
    double getSample (std::int64_t index) const;
    // Null when not loaded; valid until closeWav.
    const double* getSampleData() const;
    // Samples of all channels together; 0 when not loaded.
    std::int64_t getNumSamples() const;
    // 1 when not loaded.
    int getNumChannel() const;
    // Whole frames the file holds, also those beyond the frames kept; 0 when not loaded.
    std::int64_t getFramesInFile() const;
    // 0 when not loaded.
    int getSampleRate() const;

private:
    bool refuse();

    bool loaded = false;
    std::uint16_t formatTag = 0;
    std::int16_t channels = 0;
    std::uint32_t headerSampleRate = 0;
    std::uint32_t byteRate = 0;
    std::int16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint32_t dataSize = 0;
    std::int64_t sampleCount = 0;
    std::int64_t framesInFile = 0;
    std::vector<double> samples;
    std::uint32_t sampleRate = 0;
};
