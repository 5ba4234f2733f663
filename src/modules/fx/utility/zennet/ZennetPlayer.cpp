#include "modules/fx/utility/zennet/ZennetPlayer.h"

#include "dsp/core/RegularFile.h"
#include "modules/fx/utility/zennet/ZennetSoundChunks.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace ZennetAudioFile
{
namespace
{
// A file opened through RegularFile::open, read as a stream.
class DescriptorStream final : public juce::InputStream
{
public:
    explicit DescriptorStream (int descriptor) : fd (descriptor)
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
        int done = 0;
        while (done < bytes)
        {
            const auto n = ::pread (fd, static_cast<char*> (destination) + done, (size_t) (bytes - done), (off_t) position);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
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
    juce::int64 size = 0, position = 0;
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
    // A WAV or AIFF reaches its platform reader as its format and sample
    // chunks alone; anything else (a WAV may hold a Vorbis stream) goes to
    // the compressed formats' readers whole.
    const auto layout = ZennetSoundChunks::find (*stream);
    std::unique_ptr<juce::AudioFormatReader> reader;
    if (layout.container != ZennetSoundChunks::Container::none)
    {
        std::unique_ptr<juce::AudioFormat> format;
        if (layout.container == ZennetSoundChunks::Container::wav)
            format = std::make_unique<juce::WavAudioFormat>();
        else
            format = std::make_unique<juce::AiffAudioFormat>();
        reader.reset (format->createReaderFor (new ZennetSoundChunks::Stream (std::move (stream), layout), true));
    }
    else
    {
        juce::AudioFormatManager formats;
        formats.registerFormat (new juce::FlacAudioFormat(), true);
        formats.registerFormat (new juce::OggVorbisAudioFormat(), false);
        reader.reset (formats.createReaderFor (std::move (stream)));
    }
    if (reader == nullptr || reader->numChannels < 1 || reader->lengthInSamples < 1
        || ! (reader->sampleRate >= minRate && reader->sampleRate <= maxRate))
        return result;
    // An uncompressed file holds no more frames than its sample data: a
    // header that declares more is not believed.
    if (layout.container != ZennetSoundChunks::Container::none)
    {
        const auto frameBytes = (juce::int64) reader->numChannels * (juce::int64) ((reader->bitsPerSample + 7) / 8);
        reader->lengthInSamples = std::min (reader->lengthInSamples, layout.dataBytes / std::max ((juce::int64) 1, frameBytes));
        if (reader->lengthInSamples < 1)
            return result;
    }
    result.reader = std::move (reader);
    result.status = Status::ok;
    return result;
}

Opened open (const juce::String& path)
{
    int fd = -1;
    switch (RegularFile::open (path.toStdString(), fd))
    {
        case RegularFile::Status::ok: return decode (std::make_unique<DescriptorStream> (fd));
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

namespace
{
// File frames per read.
constexpr int readBlock = 4096;
// Chunks per service call, so that a command never waits long for the lock.
constexpr int chunksPerService = 16;
// Read-ahead at the host rate, rounded up to a power of two.
constexpr double aheadSeconds = 0.35;
// Marks the last frame of a file that does not loop: read as the length.
constexpr double pastTheEnd = std::numeric_limits<double>::max();
} // namespace

ZennetPlayer::ZennetPlayer() = default;
ZennetPlayer::~ZennetPlayer() = default;

void ZennetPlayer::prepare (double newRate)
{
    if (! (newRate > 0.0) || (newRate == preparedRate && capacity > 0))
        return;
    const double position = getCurrentPosition();
    {
        const juce::ScopedLock lock (ringLock);
        capacity = juce::nextPowerOfTwo (std::max (4096, (int) std::ceil (newRate * aheadSeconds)));
        ringLeft.assign ((size_t) capacity, 0.0f);
        ringRight.assign ((size_t) capacity, 0.0f);
        const auto chunks = (size_t) (capacity / chunkFrames);
        chunkStart.assign (chunks, 0.0);
        chunkGeneration.assign (chunks, 0);
        chunkLast.assign (chunks, 0);
        written.store (0, std::memory_order_relaxed);
        readFrames.store (0, std::memory_order_relaxed);
        gain = 0.0f;
        preparedRate = newRate;
        request (position, nullptr);
    }
}

void ZennetPlayer::request (double seconds, const juce::String* newPath)
{
    const juce::ScopedLock lock (pendingLock);
    const auto generation = ++nextGeneration;
    pending.generation = generation;
    pending.startSeconds = seconds;
    pending.hostRate = preparedRate;
    if (newPath != nullptr)
    {
        pending.path = *newPath;
        pending.pathSerial = ++pathSerial;
        // A worker still opening the previous file does not publish its
        // outcome (openFor checks the serial under this lock).
        loadState.store (newPath->isEmpty() ? LoadState::none : LoadState::loading, std::memory_order_release);
        fileLength.store (0.0, std::memory_order_relaxed);
    }
    requestWaiting.store (true, std::memory_order_release);
    wantedStart.store (seconds, std::memory_order_relaxed);
    wantedGeneration.store (generation, std::memory_order_release);
}

void ZennetPlayer::load (const juce::String& path)
{
    request (0.0, &path);
}

void ZennetPlayer::play()
{
    playing.store (true, std::memory_order_relaxed);
}

void ZennetPlayer::pause()
{
    playing.store (false, std::memory_order_relaxed);
}

void ZennetPlayer::stop()
{
    pause();
    request (0.0, nullptr);
}

void ZennetPlayer::seek (double seconds)
{
    request (juce::jlimit (0.0, lengthSeconds(), std::isfinite (seconds) ? seconds : 0.0), nullptr);
}

void ZennetPlayer::setLooping (bool shouldLoop)
{
    looping.store (shouldLoop, std::memory_order_relaxed);
    // The worker reads the flag at the file's end: when it has passed the end
    // already, it starts over from where the audio stands.
    if (shouldLoop && reachedEnd.load (std::memory_order_acquire))
        request (getCurrentPosition(), nullptr);
}

double ZennetPlayer::lengthSeconds() const
{
    return isLoaded() ? fileLength.load (std::memory_order_relaxed) : 0.0;
}

double ZennetPlayer::getLengthInSeconds() const
{
    return lengthSeconds();
}

double ZennetPlayer::getCurrentPosition() const
{
    const double length = lengthSeconds();
    if (length <= 0.0)
        return 0.0;
    const auto wanted = wantedGeneration.load (std::memory_order_acquire);
    if (shownGeneration.load (std::memory_order_acquire) != wanted)
        return std::min (wantedStart.load (std::memory_order_relaxed), length);
    const double position = shownPosition.load (std::memory_order_relaxed);
    return position == pastTheEnd ? length : std::fmod (std::max (0.0, position), length + 1.0e-9);
}

std::size_t ZennetPlayer::ringBytes() const
{
    return (ringLeft.size() + ringRight.size()) * sizeof (float) + chunkStart.size() * sizeof (double)
           + chunkGeneration.size() * sizeof (std::uint32_t) + chunkLast.size();
}

void ZennetPlayer::render (float* left, float* right, int n) noexcept
{
    if (capacity == 0)
    {
        std::fill_n (left, n, 0.0f);
        std::fill_n (right, n, 0.0f);
        return;
    }
    const auto wanted = wantedGeneration.load (std::memory_order_acquire);
    const bool play = playing.load (std::memory_order_relaxed);
    const auto end = written.load (std::memory_order_acquire);
    const int64_t mask = capacity - 1;
    const auto chunkOf = [this, mask] (int64_t frame) { return (size_t) ((frame & mask) / chunkFrames); };
    constexpr float step = 1.0f / (float) fadeFrames;
    auto next = readFrames.load (std::memory_order_relaxed);
    int64_t lastTaken = -1;
    for (int i = 0; i < n; ++i)
    {
        // Once faded out, what was made for an older request goes.
        if (gain == 0.0f)
            while (next < end && chunkGeneration[chunkOf (next)] != wanted)
                next = (next / chunkFrames + 1) * chunkFrames;
        const bool available = next < end;
        const bool current = available && chunkGeneration[chunkOf (next)] == wanted;
        const float target = play && current ? 1.0f : 0.0f;
        if (! available || (gain == 0.0f && target == 0.0f))
        {
            gain = 0.0f;
            left[i] = right[i] = 0.0f;
            continue;
        }
        gain = target > gain ? std::min (1.0f, gain + step) : (target < gain ? std::max (0.0f, gain - step) : gain);
        const auto at = (size_t) (next & mask);
        left[i] = ringLeft[at] * gain;
        right[i] = ringRight[at] * gain;
        if (current)
            lastTaken = next;
        ++next;
    }
    readFrames.store (next, std::memory_order_release);
    if (lastTaken >= 0)
    {
        const auto chunk = chunkOf (lastTaken);
        const auto offset = (lastTaken % chunkFrames) + 1;
        const double position = chunkLast[chunk] != 0 && offset == chunkFrames
                                    ? pastTheEnd
                                    : chunkStart[chunk] + (double) offset / preparedRate;
        shownPosition.store (position, std::memory_order_relaxed);
        shownGeneration.store (wanted, std::memory_order_release);
    }
}

bool ZennetPlayer::service()
{
    // Held while the worker opens, decodes and writes the ring: only a
    // preparation waits for it; commands take the short pending lock.
    const juce::ScopedLock lock (ringLock);
    if (capacity == 0)
        return false;
    bool worked = false;
    if (requestWaiting.exchange (false, std::memory_order_acq_rel))
    {
        Request r;
        {
            const juce::ScopedLock pendingHeld (pendingLock);
            r = pending;
        }
        if (r.pathSerial != servedPathSerial)
        {
            servedPathSerial = r.pathSerial;
            openFor (r);
        }
        served = r;
        restartAt (r.startSeconds, r.generation);
        worked = true;
    }
    for (int k = 0; k < chunksPerService && ! ended; ++k)
    {
        if (written.load (std::memory_order_relaxed) + chunkFrames - readFrames.load (std::memory_order_acquire) > capacity)
            break;
        worked = produceChunk() || worked;
    }
    return worked;
}

void ZennetPlayer::openFor (const Request& r)
{
    reader.reset();
    fileRate = 0.0;
    fileFrames = 0;
    if (r.path.isEmpty())
        return; // load() published "none"
    auto opened = ZennetAudioFile::open (r.path);
    if (opened.status == ZennetAudioFile::Status::ok)
    {
        reader = std::move (opened.reader);
        fileRate = reader->sampleRate;
        fileFrames = reader->lengthInSamples;
    }
    // The outcome shows only while no newer file was asked for meanwhile.
    const juce::ScopedLock pendingHeld (pendingLock);
    if (pending.pathSerial != r.pathSerial)
        return;
    fileLength.store (reader != nullptr ? (double) fileFrames / fileRate : 0.0, std::memory_order_relaxed);
    loadState.store (reader != nullptr ? LoadState::loaded : LoadState::failed, std::memory_order_release);
}

void ZennetPlayer::restartAt (double seconds, std::uint32_t)
{
    if (reader == nullptr)
    {
        ended = true;
        return;
    }
    if (served.hostRate != hostRate || fileRate != convertedRate)
    {
        hostRate = served.hostRate;
        convertedRate = fileRate;
        direct = fileRate == hostRate;
        if (! direct)
        {
            const double ratio = fileRate / hostRate;
            const int maxPush = readBlock + (int) std::ceil (chunkFrames * ratio) + 8;
            for (auto& c : convert)
            {
                c.prepare (fileRate, hostRate, 0, maxPush);
                if (fileRate == std::floor (fileRate) && hostRate == std::floor (hostRate))
                    c.usePhases ((std::int64_t) fileRate, (std::int64_t) hostRate);
            }
        }
        decoded.setSize (2, readBlock);
    }
    for (auto& c : convert)
        c.clear();
    startFrame = juce::jlimit ((int64_t) 0, fileFrames, (int64_t) std::llround (seconds * fileRate));
    readPosition = startFrame;
    streamPushed = 0;
    outIndex = 0;
    wrapped = false;
    streamEnd = -1;
    ended = startFrame >= fileFrames && ! looping.load (std::memory_order_relaxed);
    reachedEnd.store (false, std::memory_order_release);
}

void ZennetPlayer::fillFrom (int64_t needed)
{
    while (streamPushed < needed)
    {
        if (readPosition >= fileFrames)
        {
            if (looping.load (std::memory_order_relaxed))
            {
                readPosition = 0;
                wrapped = true;
                continue;
            }
            // Past the end: silence, for the converters' last outputs.
            if (streamEnd < 0)
                streamEnd = streamPushed;
            decoded.clear();
            convert[0].push (decoded.getReadPointer (0), readBlock);
            convert[1].push (decoded.getReadPointer (1), readBlock);
            streamPushed += readBlock;
            continue;
        }
        const int count = (int) std::min<int64_t> (readBlock, fileFrames - readPosition);
        reader->read (&decoded, 0, count, readPosition, true, true);
        convert[0].push (decoded.getReadPointer (0), count);
        convert[1].push (decoded.getReadPointer (1), count);
        readPosition += count;
        streamPushed += count;
    }
}

bool ZennetPlayer::produceChunk()
{
    const auto at = written.load (std::memory_order_relaxed);
    const auto chunk = (size_t) ((at & (capacity - 1)) / chunkFrames);
    float* left = ringLeft.data() + (at & (capacity - 1));
    float* right = ringRight.data() + (at & (capacity - 1));
    const bool loops = looping.load (std::memory_order_relaxed);
    const double step = direct ? 1.0 : fileRate / hostRate;
    const auto fileFrameAt = [this] (double t) {
        const double frame = (double) startFrame + t;
        return wrapped ? std::fmod (frame, (double) fileFrames) : frame;
    };
    chunkStart[chunk] = fileFrameAt ((double) outIndex * step) / fileRate;
    chunkGeneration[chunk] = served.generation;
    bool last = false;
    if (direct)
    {
        int j = 0;
        while (j < chunkFrames)
        {
            if (readPosition >= fileFrames)
            {
                if (! loops)
                {
                    std::fill (left + j, left + chunkFrames, 0.0f);
                    std::fill (right + j, right + chunkFrames, 0.0f);
                    last = true;
                    break;
                }
                readPosition = 0;
                wrapped = true;
            }
            const int count = (int) std::min<int64_t> (chunkFrames - j, fileFrames - readPosition);
            reader->read (&decoded, 0, count, readPosition, true, true);
            std::copy_n (decoded.getReadPointer (0), count, left + j);
            std::copy_n (decoded.getReadPointer (1), count, right + j);
            readPosition += count;
            j += count;
        }
        outIndex += chunkFrames;
    }
    else
    {
        const double reach = convert[0].reach();
        const bool phases = convert[0].hasPhases();
        for (int j = 0; j < chunkFrames; ++j, ++outIndex)
        {
            const double t = (double) outIndex * step;
            fillFrom ((int64_t) std::ceil (t + reach) + 3);
            if (streamEnd >= 0 && t >= (double) streamEnd)
            {
                std::fill (left + j, left + chunkFrames, 0.0f);
                std::fill (right + j, right + chunkFrames, 0.0f);
                last = true;
                break;
            }
            left[j] = phases ? convert[0].valueAtStep (outIndex) : convert[0].valueAt (t);
            right[j] = phases ? convert[1].valueAtStep (outIndex) : convert[1].valueAt (t);
        }
        const double t = (double) outIndex * step;
        convert[0].discardBefore (t);
        convert[1].discardBefore (t);
    }
    // A float file may hold anything: nothing non-finite, subnormal or wild
    // reaches the chain.
    for (float* channel : { left, right })
        for (int j = 0; j < chunkFrames; ++j)
        {
            channel[j] = ZennetAudioFile::playable (channel[j]);
        }
    chunkLast[chunk] = last ? 1 : 0;
    written.store (at + chunkFrames, std::memory_order_release);
    ended = last;
    reachedEnd.store (last, std::memory_order_release);
    return true;
}
