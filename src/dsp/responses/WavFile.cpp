#include "dsp/responses/WavFile.h"

#include "dsp/core/RegularFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

std::atomic<bool> BigEndianSystem { false };

int EndianSwap::shortswap (short value)
{
    const auto u = (std::uint16_t) value;
    return (int) (std::int16_t) (std::uint16_t) ((u >> 8) | (u << 8));
}

int EndianSwap::intswap (int value)
{
    const auto u = (std::uint32_t) value;
    return (int) ((u >> 24) | ((u >> 8) & 0xff00u) | ((u << 8) & 0xff0000u) | (u << 24));
}

float EndianSwap::floatswap (float value)
{
    std::uint32_t bits;
    std::memcpy (&bits, &value, sizeof bits);
    bits = (std::uint32_t) intswap ((int) bits);
    float swapped;
    std::memcpy (&swapped, &bits, sizeof swapped);
    return swapped;
}

namespace
{
// Readers of little-endian fields; the caller has checked the bounds.
std::uint16_t read16 (const std::uint8_t* p)
{
    std::uint16_t v;
    std::memcpy (&v, p, sizeof v);
    if (BigEndianSystem.load (std::memory_order_relaxed))
        v = (std::uint16_t) EndianSwap::shortswap ((short) v);
    return v;
}

std::uint32_t read32 (const std::uint8_t* p)
{
    std::uint32_t v;
    std::memcpy (&v, p, sizeof v);
    if (BigEndianSystem.load (std::memory_order_relaxed))
        v = (std::uint32_t) EndianSwap::intswap ((int) v);
    return v;
}

bool hasId (const std::uint8_t* p, const char* id)
{
    return std::memcmp (p, id, 4) == 0;
}

constexpr std::uint16_t pcmTag = 1, floatTag = 3, extensibleTag = 0xfffe;
// The GUID of the sub-formats after their two-byte tag.
constexpr std::uint8_t guidTail[14] = { 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71 };

double scaled (std::int64_t v, int bits)
{
    const double negative = (double) (std::int64_t (1) << (bits - 1));
    return v <= 0 ? (double) v / negative : (double) v / (negative - 1.0);
}
// A float file may hold NaN, infinities or absurd values that no response
// has: they would reach the output. Beyond 60 dB above full scale is cut.
double finiteSample (double v)
{
    constexpr double limit = 1000.0;
    return std::isfinite (v) ? std::clamp (v, -limit, limit) : 0.0;
}
} // namespace

CWavFile::CWavFile()
{
    BigEndianSystem.store (false, std::memory_order_relaxed);
}

bool CWavFile::refuse()
{
    closeWav();
    return false;
}

bool CWavFile::openWav (const char* path, std::int64_t maxFrames)
{
    return openWav (path, [maxFrames] (int) { return maxFrames; });
}

bool CWavFile::openWav (const char* path, const std::function<std::int64_t (int)>& maxFramesForRate)
{
    closeWav();
    if (path == nullptr)
        return false;
    std::vector<std::uint8_t> bytes;
    // A longer file is cut: its first bytes still hold the header and as many
    // samples as a loader uses.
    if (RegularFile::read (path, maxFileBytes, bytes, RegularFile::Oversize::truncate) != RegularFile::Status::ok)
        return false;
    return openWavData (bytes.data(), bytes.size(), maxFramesForRate);
}

bool CWavFile::openWavData (const void* data, std::size_t size, std::int64_t maxFrames)
{
    return openWavData (data, size, [maxFrames] (int) { return maxFrames; });
}

bool CWavFile::openWavData (const void* data, std::size_t size, const std::function<std::int64_t (int)>& maxFramesForRate)
{
    closeWav();
    const auto* bytes = static_cast<const std::uint8_t*> (data);
    if (bytes == nullptr || size < 12 || ! hasId (bytes, "RIFF") || ! hasId (bytes + 8, "WAVE"))
        return refuse();

    // Walk the chunks by their sizes (each padded to an even length): text
    // inside a chunk's contents is never taken for a chunk header.
    std::uint64_t formatOffset = 0, formatSize = 0, dataOffset = 0;
    bool haveFormat = false, haveData = false;
    std::uint64_t position = 12;
    while (position + 8 <= size && ! (haveFormat && haveData))
    {
        const std::uint8_t* header = bytes + position;
        const std::uint64_t chunkSize = read32 (header + 4);
        const std::uint64_t body = position + 8;
        if (hasId (header, "fmt ") && ! haveFormat)
        {
            // The fields used need 16 bytes, all inside the file.
            if (chunkSize < 16 || body + 16 > size)
                return refuse();
            formatOffset = body;
            formatSize = std::min<std::uint64_t> (chunkSize, size - body);
            haveFormat = true;
        }
        else if (hasId (header, "data") && ! haveData)
        {
            dataOffset = body;
            dataSize = (std::uint32_t) chunkSize;
            haveData = true;
        }
        position = body + chunkSize + (chunkSize & 1u);
    }
    if (! haveFormat || ! haveData)
        return refuse();

    const std::uint8_t* format = bytes + formatOffset;
    formatTag = read16 (format);
    channels = (std::int16_t) read16 (format + 2);
    headerSampleRate = read32 (format + 4);
    byteRate = read32 (format + 8);
    blockAlign = (std::int16_t) read16 (format + 12);
    bitsPerSample = read16 (format + 14);

    // WAVE_FORMAT_EXTENSIBLE: the sample format is the first two bytes of the
    // sub-format GUID after the 22-byte extension; integer PCM or float, as
    // with the plain tags. Samples are left-justified in their container, so
    // they are read at the container's width whatever the valid bits say.
    if (formatTag == extensibleTag)
    {
        if (formatSize < 40 || read16 (format + 16) < 22 || std::memcmp (format + 26, guidTail, sizeof guidTail) != 0)
            return refuse();
        formatTag = read16 (format + 24);
    }
    if (formatTag != pcmTag && formatTag != floatTag)
        return refuse();
    if (bitsPerSample != 16 && bitsPerSample != 24 && bitsPerSample != 32)
        return refuse();
    // Float samples are 32-bit: a float tag on 16 or 24-bit samples is no
    // format a writer makes.
    if (formatTag == floatTag && bitsPerSample != 32)
        return refuse();
    // The rate goes into every loader's conversion: beyond the rates real
    // responses are recorded at it would only scale lengths and gains.
    if (blockAlign <= 0 || channels < 1 || headerSampleRate < minSampleRate || headerSampleRate > maxSampleRate)
        return refuse();

    const std::uint64_t bytesPerSample = bitsPerSample / 8u;
    const std::uint64_t frames = dataSize / (std::uint64_t) blockAlign;
    // Never more samples than the data chunk declares, whatever the block
    // alignment claims: the bytes after it belong to other chunks.
    std::uint64_t count = std::min (frames * (std::uint64_t) channels, (std::uint64_t) dataSize / bytesPerSample);
    // Never more than the bytes after the header hold (a truncated file
    // yields what it contains), and whole frames only.
    const std::uint64_t available = (size - std::min<std::uint64_t> (size, dataOffset)) / bytesPerSample;
    count = std::min (count, available);
    framesInFile = (std::int64_t) (count / (std::uint64_t) channels);
    const std::int64_t maxFrames = maxFramesForRate ? maxFramesForRate ((int) headerSampleRate) : allFrames;
    if (maxFrames >= 0 && (std::uint64_t) maxFrames < count / (std::uint64_t) channels)
        count = (std::uint64_t) maxFrames * (std::uint64_t) channels;
    count -= count % (std::uint64_t) channels;
    if (count == 0)
        return refuse();

    samples.assign ((std::size_t) count, 0.0);
    const std::uint8_t* p = bytes + dataOffset;
    const bool swap = BigEndianSystem.load (std::memory_order_relaxed);
    for (std::size_t i = 0; i < (std::size_t) count; ++i, p += bytesPerSample)
    {
        switch (bitsPerSample)
        {
            case 16:
                samples[i] = scaled ((std::int16_t) read16 (p), 16);
                break;
            case 24:
            {
                // Two's complement in three bytes, low byte first.
                std::int32_t v = (std::int32_t) ((std::uint32_t) p[0] | ((std::uint32_t) p[1] << 8) | ((std::uint32_t) p[2] << 16));
                if (swap)
                    v = (std::int32_t) ((std::uint32_t) p[2] | ((std::uint32_t) p[1] << 8) | ((std::uint32_t) p[0] << 16));
                if (v & 0x800000)
                    v -= 0x1000000;
                samples[i] = scaled (v, 24);
                break;
            }
            default:
                if (formatTag == floatTag)
                {
                    float f;
                    std::memcpy (&f, p, sizeof f);
                    samples[i] = finiteSample ((double) (swap ? EndianSwap::floatswap (f) : f));
                }
                else
                {
                    samples[i] = scaled ((std::int32_t) read32 (p), 32);
                }
                break;
        }
    }

    sampleCount = (std::int64_t) count;
    sampleRate = headerSampleRate;
    loaded = true;
    return true;
}

void CWavFile::closeWav()
{
    loaded = false;
    sampleCount = 0;
    framesInFile = 0;
    sampleRate = 0;
    samples.clear();
    samples.shrink_to_fit();
}

double CWavFile::getSample (std::int64_t index) const
{
    return loaded && index >= 0 && index < sampleCount ? samples[(std::size_t) index] : 0.0;
}

const double* CWavFile::getSampleData() const
{
    return loaded ? samples.data() : nullptr;
}

std::int64_t CWavFile::getNumSamples() const
{
    return loaded ? sampleCount : 0;
}

std::int64_t CWavFile::getFramesInFile() const
{
    return loaded ? framesInFile : 0;
}

int CWavFile::getNumChannel() const
{
    return loaded ? (int) channels : 1;
}

int CWavFile::getSampleRate() const
{
    return loaded ? (int) sampleRate : 0;
}
