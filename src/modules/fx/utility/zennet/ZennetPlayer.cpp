/*
 * Plays an audio file by decoding ahead into a ring that the audio callback empties. Commands such
 * as load(), seek() and stop() go through request(), which records the newest wish under a lock
 * and gives it a new generation number. A worker calling service() picks that wish up, opens the
 * file if its path serial changed, repositions with restartAt() and fills the ring chunk by chunk,
 * each chunk tagged with its generation and file time. render() takes no lock: it fades out chunks
 * of an older generation, skips to those of the wanted one and publishes the position heard. The
 * two sides meet in the ring's counters, where written is advanced by the worker and taken by the
 * audio thread.
 */
#include "modules/fx/utility/zennet/ZennetPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// File frames per read.
constexpr int readBlock = 4096;
// Chunks per service call, so that the recorder is drained in between.
constexpr int chunksPerService = 16;
// Read-ahead at the host rate, rounded up to a power of two.
constexpr double aheadSeconds = 0.35;
// Marks the last frame of a file that does not loop: read as the length.
constexpr double pastTheEnd = std::numeric_limits<double>::max();
} // namespace

// Holds two sample channels and one tag per chunk. The capacity must be a power of two, since
// positions are wrapped with capacity - 1 as a bit mask.
ZennetPlayer::Ring::Ring (double hostRate, int64_t frames)
    : rate (hostRate), capacity (frames), left ((size_t) frames, 0.0f), right ((size_t) frames, 0.0f),
      tags ((size_t) (frames / ZennetPlayer::chunkFrames))
{
}

ZennetPlayer::ZennetPlayer() = default;
ZennetPlayer::~ZennetPlayer() = default;

void ZennetPlayer::setBetweenReads (std::function<void()> work)
{
    // Taking the service lock keeps the callback from being replaced while service() is decoding
    // with it.
    const std::lock_guard<std::mutex> worker (serviceLock);
    betweenReads = std::move (work);
}

void ZennetPlayer::abandon()
{
    abandoned.store (true, std::memory_order_release);
}

// Makes a ring for a new host rate and asks for playback to go on from the present position. At
// 48000 Hz the read-ahead is 16800 frames, which becomes a ring of 32768; at 44100 Hz it is 15435,
// which becomes 16384. A rate that is zero, negative or NaN, or equal to the current one, changes
// nothing.
void ZennetPlayer::prepare (double newRate)
{
    if (! (newRate > 0.0) || (ring != nullptr && ring->rate == newRate))
        return;
    const double position = getCurrentPosition();
    const auto frames = (int64_t) juce::nextPowerOfTwo (std::max (4096, (int) std::ceil (newRate * aheadSeconds)));
    {
        // A state restored on a host thread reads the ring in request().
        const juce::ScopedLock lock (pendingLock);
        // render() uses a raw pointer, and a callback under way may still be inside the old ring,
        // so that ring stays owned here after the switch.
        retired = std::move (ring);
        ring = std::make_shared<Ring> (newRate, frames);
        audioRing.store (ring.get(), std::memory_order_release);
    }
    request (position, nullptr);
}

// A newer request overwrites one not yet served, so a burst of seeks costs one restart. With a
// null path the pending path and serial stay, so a seek issued right after a load still carries
// that load.
void ZennetPlayer::request (double seconds, const juce::String* newPath)
{
    const juce::ScopedLock lock (pendingLock);
    const auto generation = ++nextGeneration;
    pending.generation = generation;
    pending.startSeconds = seconds;
    pending.ring = ring;
    if (newPath != nullptr)
    {
        pending.path = *newPath;
        pending.pathSerial = ++pathSerial;
        requestedNone.store (newPath->isEmpty(), std::memory_order_relaxed);
        // A decode of the previous file in flight ends at its next read.
        requestedSerial.store (pending.pathSerial, std::memory_order_release);
    }
    requestWaiting.store (true, std::memory_order_release);
    wantedStart.store (seconds, std::memory_order_relaxed);
    // Stored after wantedStart, with release, so a thread that sees this generation also sees a
    // start position at least as new.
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

// The audio still fades out: render() plays on through the old generation's chunks until its gain
// is zero, then drops the rest.
void ZennetPlayer::stop()
{
    pause();
    request (0.0, nullptr);
}

void ZennetPlayer::seek (double seconds)
{
    // The length is 0 until a file is loaded, so a seek before then goes to the start, as does one
    // that is not finite.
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

// The serial is read before and after the state, so a state is returned only if the report for the
// wanted file was in place at both reads; otherwise the answer is loading.
ZennetPlayer::LoadState ZennetPlayer::getLoadState() const
{
    if (requestedNone.load (std::memory_order_relaxed))
        return LoadState::none;
    const auto wanted = requestedSerial.load (std::memory_order_acquire);
    if (reportedSerial.load (std::memory_order_acquire) != wanted)
        return LoadState::loading;
    const auto state = reportedState.load (std::memory_order_acquire);
    // A report of a newer load may have begun meanwhile.
    return reportedSerial.load (std::memory_order_acquire) == wanted ? state : LoadState::loading;
}

double ZennetPlayer::lengthSeconds() const
{
    return isLoaded() ? reportedLength.load (std::memory_order_relaxed) : 0.0;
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
    // Until render() has played a frame of the newest request, the requested start is shown, so
    // the display does not jump back to the old place after a seek.
    if (shownGeneration.load (std::memory_order_acquire) != wanted)
        return std::min (wantedStart.load (std::memory_order_relaxed), length);
    const double position = shownPosition.load (std::memory_order_relaxed);
    // A chunk that crosses the loop point counts on past the length, so the time is folded: 12 s
    // in a 10 s file shows about 2 s. The tiny addition keeps exactly 10 s at 10 instead of 0.
    return position == pastTheEnd ? length : std::min (std::fmod (std::max (0.0, position), length + 1.0e-9), length);
}

std::size_t ZennetPlayer::ringBytes() const
{
    if (ring == nullptr)
        return 0;
    return (ring->left.size() + ring->right.size()) * sizeof (float) + ring->tags.size() * sizeof (Ring::Tag);
}

void ZennetPlayer::render (float* left, float* right, int n) noexcept
{
    Ring* const r = audioRing.load (std::memory_order_acquire);
    if (r == nullptr)
    {
        std::fill_n (left, n, 0.0f);
        std::fill_n (right, n, 0.0f);
        return;
    }
    // Read once for the whole block, so a request arriving midway takes effect in the next block.
    const auto wanted = wantedGeneration.load (std::memory_order_acquire);
    const bool play = playing.load (std::memory_order_relaxed);
    const auto end = r->written.load (std::memory_order_acquire);
    const int64_t mask = r->capacity - 1;
    const auto tagOf = [r, mask] (int64_t frame) -> const Ring::Tag& { return r->tags[(size_t) ((frame & mask) / chunkFrames)]; };
    constexpr float step = 1.0f / (float) fadeFrames;
    auto next = r->taken.load (std::memory_order_relaxed);
    float gain = r->gain;
    bool took = false;
    double position = 0.0;
    for (int i = 0; i < n; ++i)
    {
        // Once faded out, what was made for an older request goes.
        if (gain == 0.0f)
            while (next < end && tagOf (next).generation != wanted)
                next = (next / chunkFrames + 1) * chunkFrames;
        const bool available = next < end;
        const auto generation = available ? tagOf (next).generation : 0;
        const bool current = available && generation == wanted;
        // Both a pause and a newer request give a target of zero, so they share one fade out;
        // frames are still consumed during it and stop being consumed once the gain is zero.
        const float target = play && current ? 1.0f : 0.0f;
        // A fade out goes on over what followed in the request it fades,
        // never into another one's.
        if (! available || (gain == 0.0f && target == 0.0f) || (! current && generation != r->playedGeneration))
        {
            // When the ring runs dry the gain drops to zero too, so playback comes back with a
            // fade in.
            gain = 0.0f;
            left[i] = right[i] = 0.0f;
            continue;
        }
        r->playedGeneration = generation;
        // The clamps make the ramp land on exactly 0 or 1, which the comparisons of gain with 0.0f
        // rely on.
        gain = target > gain ? std::min (1.0f, gain + step) : (target < gain ? std::max (0.0f, gain - step) : gain);
        const auto at = (size_t) (next & mask);
        left[i] = r->left[at] * gain;
        right[i] = r->right[at] * gain;
        if (current)
        {
            // The chunk's tag is read while the chunk is still the audio
            // thread's: once handed back the worker may rewrite it.
            const auto& tag = tagOf (next);
            // Counted from one, so the position is the time just after this frame; on the closing
            // frame of a last chunk it becomes the end marker.
            const auto offset = next % chunkFrames + 1;
            position = tag.last && offset == chunkFrames ? pastTheEnd : tag.start + (double) offset / r->rate;
            took = true;
        }
        ++next;
    }
    r->gain = gain;
    if (took)
    {
        // The position goes first and the generation second, with release, so a reader that finds
        // the wanted generation does not pair it with a position from before it.
        shownPosition.store (position, std::memory_order_relaxed);
        shownGeneration.store (wanted, std::memory_order_release);
    }
    // Hands the consumed space back to the worker, so it must follow the last read of samples and
    // tags.
    r->taken.store (next, std::memory_order_release);
}

bool ZennetPlayer::service()
{
    const std::lock_guard<std::mutex> worker (serviceLock);
    if (abandoned.load (std::memory_order_acquire))
    {
        polling.store (false, std::memory_order_release);
        return false;
    }
    bool worked = false;
    // The flag is cleared before the request is copied: one that arrives after the copy raises it
    // again and is taken by the next call.
    if (requestWaiting.exchange (false, std::memory_order_acq_rel))
    {
        Request r;
        {
            const juce::ScopedLock lock (pendingLock);
            r = pending;
        }
        if (r.pathSerial != servedPathSerial)
        {
            // Set before openFor(), because publish() reports its result under this serial.
            servedPathSerial = r.pathSerial;
            openFor (r);
        }
        // The served copy shares ownership of its ring, so the worker's target stays alive even if
        // prepare() replaces it meanwhile.
        served = std::move (r);
        restartAt (served.startSeconds);
        worked = true;
    }
    Ring* const target = served.ring.get();
    for (int k = 0; target != nullptr && k < chunksPerService && ! ended; ++k)
    {
        // A chunk is written only if it fits whole in space the audio thread has handed back;
        // otherwise unread samples would be overwritten.
        if (target->written.load (std::memory_order_relaxed) + chunkFrames - target->taken.load (std::memory_order_acquire)
            > target->capacity)
            break;
        worked = produceChunk (*target) || worked;
    }
    // Paused with the ring full of the current request, or at the end of a
    // file that does not loop: nothing to make until a command comes.
    const bool stale = target != nullptr && target->taken.load (std::memory_order_acquire) < generationStart;
    polling.store (target != nullptr && reader != nullptr && ! ended && (playing.load (std::memory_order_relaxed) || stale),
                   std::memory_order_release);
    return worked;
}

void ZennetPlayer::publish (LoadState state)
{
    reportedLength.store (state == LoadState::loaded ? (double) fileFrames / fileRate : 0.0, std::memory_order_relaxed);
    reportedState.store (state, std::memory_order_release);
    // Stored last, with release: getLoadState() trusts the state and length once it sees this
    // serial.
    reportedSerial.store (servedPathSerial, std::memory_order_release);
}

void ZennetPlayer::openFor (const Request& r)
{
    reader.reset();
    dataEnd.reset();
    fileRate = 0.0;
    fileFrames = 0;
    if (r.path.isEmpty())
    {
        publish (LoadState::none);
        return;
    }
    const auto serial = r.pathSerial;
    ZennetAudioFile::Hooks hooks;
    // The serial is captured by value, so the decode is compared with the load it was started for,
    // and a seek in the meantime does not cancel it.
    hooks.abandoned = [this, serial] {
        return abandoned.load (std::memory_order_acquire) || requestedSerial.load (std::memory_order_acquire) != serial;
    };
    hooks.betweenReads = betweenReads;
    auto opened = ZennetAudioFile::open (r.path, hooks);
    // A decode cut short by a newer load or by abandon() shows nothing.
    if (hooks.abandoned())
        return;
    if (opened.status == ZennetAudioFile::Status::ok)
    {
        reader = std::move (opened.reader);
        dataEnd = std::move (opened.end);
        fileRate = reader->sampleRate;
        fileFrames = std::min ((int64_t) reader->lengthInSamples, (int64_t) dataEnd->frames());
    }
    // A file that opens but holds no frames counts as failed.
    publish (reader != nullptr && fileFrames > 0 ? LoadState::loaded : LoadState::failed);
}

void ZennetPlayer::restartAt (double seconds)
{
    Ring* const target = served.ring.get();
    // Set first so that the early return below leaves service() with nothing to produce.
    ended = true;
    reachedEnd.store (false, std::memory_order_release);
    if (reader == nullptr || target == nullptr || fileFrames < 1)
        return;
    if (target->rate != hostRate || fileRate != convertedRate)
    {
        hostRate = target->rate;
        convertedRate = fileRate;
        direct = fileRate == hostRate;
        if (! direct)
        {
            const double ratio = fileRate / hostRate;
            const int maxPush = readBlock + (int) std::ceil (chunkFrames * ratio) + 8;
            for (auto& c : convert)
            {
                c.prepare (fileRate, hostRate, 0, maxPush);
                // With whole-number rates the converters can work from the output index and an
                // integer ratio instead of a fractional time; produceChunk() picks the matching
                // call through hasPhases().
                if (fileRate == std::floor (fileRate) && hostRate == std::floor (hostRate))
                    c.usePhases ((std::int64_t) fileRate, (std::int64_t) hostRate);
            }
        }
        decoded.setSize (2, readBlock);
    }
    for (auto& c : convert)
        c.clear();
    // The start is rounded to a file frame and kept within the file: 1.5 s at 44100 Hz is frame
    // 66150.
    startFrame = juce::jlimit ((int64_t) 0, fileFrames, (int64_t) std::llround (seconds * fileRate));
    readPosition = startFrame;
    streamPushed = 0;
    outIndex = 0;
    wrapped = false;
    streamEnd = -1;
    // The ring is not rewound, since the audio thread may be reading it. New chunks follow the old
    // ones, and this mark tells them apart.
    generationStart = target->written.load (std::memory_order_relaxed);
    ended = startFrame >= fileFrames && ! looping.load (std::memory_order_relaxed);
}

// Returns how many of the frames asked for really exist. If a file declared 10000 frames but ends
// at 9000, a read of 1808 at 8192 lowers fileFrames to 9000 and returns 808. A read starting
// beyond the new end returns 0.
int ZennetPlayer::readFile (int count, int64_t at)
{
    reader->read (&decoded, 0, count, at, true, true);
    if (dataEnd->frames() < fileFrames)
    {
        // The file holds less than it declared (cut short, or cut as it
        // plays): it ends where its samples do.
        fileFrames = (int64_t) dataEnd->frames();
        reportedLength.store ((double) fileFrames / fileRate, std::memory_order_relaxed);
    }
    return (int) juce::jlimit ((int64_t) 0, (int64_t) count, fileFrames - at);
}

// Feeds both converters until they have had at least the needed number of file frames since the
// restart. streamPushed counts straight on through loop points, while readPosition goes back to 0
// at each.
void ZennetPlayer::fillFrom (int64_t needed)
{
    while (streamPushed < needed)
    {
        if (readPosition >= fileFrames)
        {
            if (looping.load (std::memory_order_relaxed) && fileFrames > 0)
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
        const int count = readFile ((int) std::min<int64_t> (readBlock, fileFrames - readPosition), readPosition);
        if (count == 0)
            continue; // the file ended before this read: at its end now
        convert[0].push (decoded.getReadPointer (0), count);
        convert[1].push (decoded.getReadPointer (1), count);
        readPosition += count;
        streamPushed += count;
    }
}

// Writes one chunk at the ring's write position and tags it. The caller must have checked that
// there is room.
bool ZennetPlayer::produceChunk (Ring& target)
{
    const auto at = target.written.load (std::memory_order_relaxed);
    const int64_t mask = target.capacity - 1;
    auto& tag = target.tags[(size_t) ((at & mask) / chunkFrames)];
    float* left = target.left.data() + (at & mask);
    float* right = target.right.data() + (at & mask);
    const double step = direct ? 1.0 : fileRate / hostRate;
    const auto fileFrameAt = [this] (double t) {
        const double frame = (double) startFrame + t;
        // After a loop, the running count is folded into the file: starting at frame 8000 of
        // 10000, 3000 frames on is frame 1000.
        return wrapped && fileFrames > 0 ? std::fmod (frame, (double) fileFrames) : frame;
    };
    tag.start = fileFrameAt ((double) outIndex * step) / fileRate;
    tag.generation = served.generation;
    bool last = false;
    if (direct)
    {
        int j = 0;
        while (j < chunkFrames)
        {
            if (readPosition >= fileFrames)
            {
                // A file that ends exactly on a chunk boundary gets one more chunk, all silence,
                // to carry the last mark.
                if (! looping.load (std::memory_order_relaxed) || fileFrames < 1)
                {
                    std::fill (left + j, left + chunkFrames, 0.0f);
                    std::fill (right + j, right + chunkFrames, 0.0f);
                    last = true;
                    break;
                }
                readPosition = 0;
                wrapped = true;
            }
            const int count = readFile ((int) std::min<int64_t> (chunkFrames - j, fileFrames - readPosition), readPosition);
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
            // Computed from the index each time, not summed, so rounding errors do not build up.
            // From 44100 to 48000 Hz, output 480 reads file time 441.
            const double t = (double) outIndex * step;
            // The converter looks ahead of t by its reach, so those frames must be pushed before a
            // value is taken.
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
        // Frames before the next output's time are released here, so the converters' history does
        // not grow with the file.
        convert[0].discardBefore (t);
        convert[1].discardBefore (t);
    }
    // A float file may hold anything: nothing non-finite, subnormal or wild
    // reaches the chain.
    for (float* channel : { left, right })
        for (int j = 0; j < chunkFrames; ++j)
            channel[j] = ZennetAudioFile::playable (channel[j]);
    tag.last = last;
    // The release makes the samples and the tag visible to render() together, so both must be
    // complete before it.
    target.written.store (at + chunkFrames, std::memory_order_release);
    ended = last;
    // Lets setLooping() see that the worker has stopped at the end and needs a new request to
    // carry on.
    reachedEnd.store (last, std::memory_order_release);
    return true;
}
