#include "modules/fx/utility/zennet/ZennetAudioFile.h"

#include "dsp/core/RegularFile.h"
#include "modules/fx/utility/zennet/ZennetCodecs.h"
#include "modules/fx/utility/zennet/ZennetSoundChunks.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <sys/stat.h>
#include <unistd.h>

namespace ZennetAudioFile
{
namespace
{
// The hooks' "between reads": at most this often.
constexpr juce::uint32 betweenReadsMs = 5;

// A file opened through RegularFile::open, read as a stream. Its length is
// taken at the open; a read that returns nothing before it (the file was cut
// meanwhile, or it is one of the kernel's files that declare a size they do
// not hold) ends the stream there, so no decoder waits for bytes that will
// never come.
class DescriptorStream final : public juce::InputStream
{
public:
    DescriptorStream (int descriptor, const Hooks& h) : fd (descriptor), hooks (h)
    {
        struct stat info {};
        if (::fstat (fd, &info) == 0)
            size = (juce::int64) info.st_size;
    }
    ~DescriptorStream() override { ::close (fd); }

    juce::int64 getTotalLength() override { return size; }
    bool isExhausted() override { return position >= size; }
    juce::int64 getPosition() override { return position; }

    int read (void* destination, int bytes) override
    {
        if (hooks.betweenReads)
        {
            const auto now = juce::Time::getMillisecondCounter();
            if (now - lastHook >= betweenReadsMs)
            {
                lastHook = now;
                hooks.betweenReads();
            }
        }
        if (hooks.abandoned && hooks.abandoned())
            return 0;
        int done = 0;
        while (done < bytes && position < size)
        {
            const auto wanted = (size_t) std::min<juce::int64> (bytes - done, size - position);
            const auto n = ::pread (fd, static_cast<char*> (destination) + done, wanted, (off_t) position);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
            {
                // The end: where the file now ends, or here.
                struct stat info {};
                size = ::fstat (fd, &info) == 0 ? juce::jlimit ((juce::int64) 0, position, (juce::int64) info.st_size) : position;
                position = std::min (position, size);
                break;
            }
            done += (int) n;
            position += n;
        }
        return done;
    }

    bool setPosition (juce::int64 newPosition) override
    {
        position = juce::jlimit ((juce::int64) 0, size, newPosition);
        return true;
    }

private:
    int fd;
    Hooks hooks;
    juce::int64 size = 0, position = 0;
    juce::uint32 lastHook = 0;
};

const char* const extensions[] = { ".wav", ".aiff", ".aif", ".flac", ".ogg" };
} // namespace

const juce::String& wildcard()
{
    static const juce::String text { "*.wav;*.aiff;*.aif;*.flac;*.ogg" };
    return text;
}

bool hasListedExtension (const juce::String& path)
{
    return std::any_of (std::begin (extensions), std::end (extensions),
                        [&path] (const char* e) { return path.endsWithIgnoreCase (e); });
}

Opened decode (std::unique_ptr<juce::InputStream> stream)
{
    Opened result;
    result.status = Status::unreadable;
    if (stream == nullptr)
        return result;
    // What the first bytes name decides which reader is made, after that
    // format's header checks: nothing else reaches a decoder.
    const auto layout = ZennetSoundChunks::find (*stream);
    std::unique_ptr<juce::AudioFormatReader> reader;
    if (layout.container != ZennetSoundChunks::Container::none)
    {
        // A WAV or AIFF reaches its platform reader as its format and sample
        // chunks alone.
        std::unique_ptr<juce::AudioFormat> format;
        if (layout.container == ZennetSoundChunks::Container::wav)
            format = std::make_unique<juce::WavAudioFormat>();
        else
            format = std::make_unique<juce::AiffAudioFormat>();
        reader.reset (format->createReaderFor (new ZennetSoundChunks::Stream (std::move (stream), layout, result.end), true));
    }
    else
    {
        switch (ZennetCodecs::identify (*stream))
        {
            case ZennetCodecs::Kind::flac: reader = ZennetCodecs::openFlac (std::move (stream), result.end); break;
            case ZennetCodecs::Kind::ogg: reader = ZennetCodecs::openOgg (std::move (stream), result.end); break;
            case ZennetCodecs::Kind::none: break;
        }
    }
    if (reader == nullptr || reader->numChannels < 1 || reader->numChannels > (unsigned int) maxChannels
        || reader->lengthInSamples < 1 || ! (reader->sampleRate >= minRate && reader->sampleRate <= maxRate))
        return result;
    // An uncompressed file holds no more frames than its sample data: a
    // header that declares more is not believed.
    if (layout.container != ZennetSoundChunks::Container::none)
    {
        reader->lengthInSamples = std::min (reader->lengthInSamples, layout.dataBytes / std::max (1, layout.frameBytes));
        if (reader->lengthInSamples < 1)
            return result;
    }
    result.reader = std::move (reader);
    result.status = Status::ok;
    return result;
}

Opened open (const juce::String& path, const Hooks& hooks)
{
    int fd = -1;
    switch (RegularFile::open (path.toStdString(), fd))
    {
        case RegularFile::Status::ok: return decode (std::make_unique<DescriptorStream> (fd, hooks));
        case RegularFile::Status::missing: return { nullptr, Status::missing };
        case RegularFile::Status::notRegularFile: return { nullptr, Status::notRegularFile };
        case RegularFile::Status::tooLarge:
        case RegularFile::Status::unreadable: break;
    }
    return { nullptr, Status::unreadable };
}

float playable (float v)
{
    return ! std::isfinite (v) || std::abs (v) < 1.0e-30f ? 0.0f : juce::jlimit (-maxSample, maxSample, v);
}
} // namespace ZennetAudioFile
