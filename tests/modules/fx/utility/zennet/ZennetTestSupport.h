#pragma once

#include "modules/fx/utility/zennet/ModuleFxZennetModel.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <memory>
#include <sys/mount.h>
#include <sys/resource.h>
#include <thread>
#include <vector>

// Files the tests write themselves, and the module played faster than real
// time (the worker's work done before each block).
namespace zennet_test
{
enum class Format
{
    wav16,
    wav24,
    wavFloat,
    aiff,
    flac,
    ogg
};

// `seconds` of a sine of `frequency` Hz at `amplitude`, the same on every channel.
inline bool writeTone (const juce::File& file, Format format, double rate, double seconds, double frequency,
                       float amplitude, int channels = 2)
{
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream> (file);
    if (! stream->openedOk())
        return false;
    std::unique_ptr<juce::AudioFormat> kind;
    int bits = 16;
    int quality = 0;
    switch (format)
    {
        case Format::wav16: kind = std::make_unique<juce::WavAudioFormat>(); break;
        case Format::wav24: kind = std::make_unique<juce::WavAudioFormat>(); bits = 24; break;
        case Format::wavFloat: kind = std::make_unique<juce::WavAudioFormat>(); bits = 32; break;
        case Format::aiff: kind = std::make_unique<juce::AiffAudioFormat>(); bits = 24; break;
        case Format::flac: kind = std::make_unique<juce::FlacAudioFormat>(); bits = 24; break;
        case Format::ogg: kind = std::make_unique<juce::OggVorbisAudioFormat>(); quality = 8; break;
    }
    std::unique_ptr<juce::AudioFormatWriter> writer (
        kind->createWriterFor (stream.get(), rate, (unsigned int) channels, bits, {}, quality));
    if (writer == nullptr)
        return false;
    stream.release();
    const int frames = (int) std::lround (rate * seconds);
    juce::AudioBuffer<float> buffer (channels, frames);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            buffer.setSample (c, i, amplitude * (float) std::sin (2.0 * M_PI * frequency * i / rate));
    return writer->writeFromAudioSampleBuffer (buffer, 0, frames);
}

// As the floor adds it: 48 kHz unless said, blocks of `block`, two inputs.
inline void prepare (ModuleFxZennetModel& m, float rate = 48000.0f, int block = 256, int inputs = 2)
{
    m.setSampleRate (rate);
    m.setExpectedSampleFrame (block, true);
    m.setInputsUsed (inputs);
    m.forceCalcParams();
}

// Until the worker has opened what was asked for (at most 5 s).
inline ZennetPlayer::LoadState settle (ModuleFxZennetModel& m)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (5);
    while (m.getTransport().getLoadState() == ZennetPlayer::LoadState::loading && std::chrono::steady_clock::now() < end)
    {
        m.serviceOnThisThread();
        std::this_thread::yield();
    }
    return m.getTransport().getLoadState();
}

struct Stereo
{
    std::vector<float> left, right;
};

// `frames` of output for the input (the same per block on both sides, or
// silence), the ring topped up before each block.
inline Stereo render (ModuleFxZennetModel& m, int frames, int block = 256, const std::function<float (int)>& input = {})
{
    Stereo out { std::vector<float> ((size_t) frames), std::vector<float> ((size_t) frames) };
    for (int start = 0; start < frames; start += block)
    {
        const int n = std::min (block, frames - start);
        while (m.serviceOnThisThread())
        {
        }
        for (int i = 0; i < n; ++i)
            out.left[(size_t) (start + i)] = out.right[(size_t) (start + i)] = input ? input (start + i) : 0.0f;
        m.processBlock (out.left.data() + start, out.right.data() + start, n);
    }
    return out;
}
// Ends the recording and waits (at most 10 s) until the worker has finished
// the take, as the panel does; false when it did not.
inline bool endTake (ModuleFxZennetModel& m)
{
    m.getRecording().stop();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (10);
    while (! m.getRecording().takeEnded())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        m.serviceOnThisThread();
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    return true;
}

// A folder where writing fails once it holds `bytes`: a tmpfs of that size
// mounted there where the test may mount (as root), or an ordinary folder
// under a file-size limit of `bytes` for the whole process (SIGXFSZ
// ignored, so a write past it fails with EFBIG), until the object goes.
class SmallFileSystem
{
public:
    enum class Kind
    {
        tmpfs,
        fileSizeLimit
    };

    SmallFileSystem (Kind k, const juce::File& where, juce::int64 bytes) : kind (k), folder (where)
    {
        folder.createDirectory();
        if (kind == Kind::tmpfs)
        {
            const auto options = "size=" + juce::String (bytes);
            ready = ::mount ("tmpfs", folder.getFullPathName().toRawUTF8(), "tmpfs", 0, options.toRawUTF8()) == 0;
            return;
        }
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        ready = ::getrlimit (RLIMIT_FSIZE, &previous) == 0;
        rlimit limit = previous;
        limit.rlim_cur = (rlim_t) bytes;
        ready = ready && ::setrlimit (RLIMIT_FSIZE, &limit) == 0;
    }

    ~SmallFileSystem()
    {
        if (! ready)
            return;
        if (kind == Kind::tmpfs)
            ::umount2 (folder.getFullPathName().toRawUTF8(), MNT_DETACH);
        else
        {
            ::setrlimit (RLIMIT_FSIZE, &previous);
            std::signal (SIGXFSZ, previousHandler);
        }
    }

    // False where the test may not mount (it then says so and goes on).
    bool isReady() const { return ready; }

    // A tmpfs made read-only or writable again (false when it cannot be:
    // a file open for writing on it, say).
    bool remount (bool readOnly) const
    {
        return kind == Kind::tmpfs && ready
               && ::mount ("tmpfs", folder.getFullPathName().toRawUTF8(), "tmpfs", MS_REMOUNT | (readOnly ? MS_RDONLY : 0), nullptr) == 0;
    }
    const juce::File& get() const { return folder; }

    // Fills what is left of a tmpfs with one file.
    void fillUp() const
    {
        const auto filler = folder.getChildFile ("filler");
        juce::FileOutputStream out (filler);
        const std::vector<char> page (4096, 'x');
        while (out.write (page.data(), page.size()) && out.getStatus().wasOk())
            out.flush();
    }

private:
    Kind kind;
    juce::File folder;
    bool ready = false;
    rlimit previous {};
    void (*previousHandler) (int) = SIG_DFL;
};

// The facts of a 16-bit stereo WAV as its bytes state them, checked against
// the bytes it holds: the RIFF size is the file's, the data chunk the last
// and whole.
struct WavFacts
{
    bool valid = false;
    int rate = 0;
    juce::int64 frames = 0;
    std::vector<std::int16_t> samples; // interleaved
};

inline WavFacts wavFacts (const juce::File& file)
{
    WavFacts facts;
    juce::MemoryBlock block;
    if (! file.loadFileAsData (block) || block.getSize() < 12)
        return facts;
    const auto* b = static_cast<const std::uint8_t*> (block.getData());
    const auto size = (juce::int64) block.getSize();
    const auto little = [b] (juce::int64 at, int n) {
        std::uint64_t v = 0;
        for (int k = n; --k >= 0;)
            v = v << 8 | b[at + k];
        return (juce::int64) v;
    };
    if (std::memcmp (b, "RIFF", 4) != 0 || std::memcmp (b + 8, "WAVE", 4) != 0 || little (4, 4) != size - 8)
        return facts;
    bool format = false;
    for (juce::int64 at = 12; at + 8 <= size;)
    {
        const auto chunk = little (at + 4, 4);
        if (std::memcmp (b + at, "fmt ", 4) == 0)
        {
            format = little (at + 8, 2) == 1 && little (at + 10, 2) == 2 && little (at + 22, 2) == 16;
            facts.rate = (int) little (at + 12, 4);
        }
        else if (std::memcmp (b + at, "data", 4) == 0)
        {
            facts.valid = format && at + 8 + chunk == size && chunk % 4 == 0;
            facts.frames = chunk / 4;
            for (juce::int64 i = 0; facts.valid && i < chunk / 2; ++i)
                facts.samples.push_back ((std::int16_t) little (at + 8 + 2 * i, 2));
            return facts;
        }
        at += 8 + chunk + (chunk & 1);
    }
    return facts;
}

// A sample as a 16-bit WAV holds it (full scale both ways).
inline double sixteenBit (std::int16_t v)
{
    return v < 0 ? v / 32768.0 : v / 32767.0;
}
} // namespace zennet_test
