#include "modules/fx/utility/zennet/ZennetCodecs.h"

#include <FLAC/stream_decoder.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

namespace ZennetCodecs
{
namespace
{
// Metadata blocks walked before giving up on finding the audio.
constexpr int mostBlocks = 4096;
// The fewest bytes a FLAC frame takes (its header, the subframes' and the
// check sum): a file declaring more frames than this allows is not believed.
constexpr juce::int64 leastFlacFrameBytes = 8;
// Frames decoded ahead of a read of an Ogg file.
constexpr int oggReservoirFrames = 4096;
// Gaps in an Ogg stream skipped in one read before it counts as its end.
constexpr int mostOggHoles = 8;

bool readAt (juce::InputStream& in, juce::int64 at, void* destination, int n)
{
    return in.setPosition (at) && in.getPosition() == at && in.read (destination, n) == n;
}

// Leaves the stream at its start, where a decoder begins.
struct Rewind
{
    juce::InputStream& stream;
    ~Rewind() { stream.setPosition (0); }
};

std::uint32_t big24 (const std::uint8_t* p)
{
    return (std::uint32_t) p[0] << 16 | (std::uint32_t) p[1] << 8 | (std::uint32_t) p[2];
}

std::uint32_t little32 (const std::uint8_t* p)
{
    return (std::uint32_t) p[0] | (std::uint32_t) p[1] << 8 | (std::uint32_t) p[2] << 16 | (std::uint32_t) p[3] << 24;
}

// Where "fLaC" stands: at the start, or after one ID3v2 tag; -1 when neither.
juce::int64 flacMarker (juce::InputStream& in)
{
    std::uint8_t head[10];
    if (! readAt (in, 0, head, 4))
        return -1;
    if (std::memcmp (head, "fLaC", 4) == 0)
        return 0;
    if (std::memcmp (head, "ID3", 3) != 0 || ! readAt (in, 0, head, 10))
        return -1;
    // The tag's size: four bytes of seven bits; a footer adds ten bytes.
    juce::int64 size = 0;
    for (int k = 6; k < 10; ++k)
    {
        if ((head[k] & 0x80) != 0)
            return -1;
        size = size << 7 | head[k];
    }
    const auto at = 10 + size + ((head[5] & 0x10) != 0 ? 10 : 0);
    std::uint8_t marker[4];
    return readAt (in, at, marker, 4) && std::memcmp (marker, "fLaC", 4) == 0 ? at : -1;
}

// Frames the reader keeps of the file: those of the last frame decoded, or
// of the one a seek landed in.
struct Reservoir
{
    juce::int64 start = 0;
    int length = 0;
    std::vector<std::vector<int>> channels;

    bool holds (juce::int64 frame) const { return frame >= start && frame < start + length; }

    // Copies from the reservoir what it holds of the request; false when it
    // holds none of it.
    bool give (int* const* destination, int destinationChannels, int& offset, juce::int64& frame, int& count) const
    {
        if (! holds (frame))
            return false;
        const int from = (int) (frame - start);
        const int n = std::min (count, length - from);
        for (int c = std::min (destinationChannels, (int) channels.size()); --c >= 0;)
            if (destination[c] != nullptr)
                std::memcpy (destination[c] + offset, channels[(size_t) c].data() + from, (size_t) n * sizeof (int));
        offset += n;
        frame += n;
        count -= n;
        return true;
    }
};

void clearRest (int* const* destination, int destinationChannels, int offset, int count)
{
    for (int c = destinationChannels; --c >= 0;)
        if (destination[c] != nullptr)
            std::fill_n (destination[c] + offset, count, 0);
}

// A reader that decodes into its reservoir as asked: a request it holds
// none of fills it anew (fill), and a fill that brings nothing ends the file
// there.
class DecodingReader : public juce::AudioFormatReader
{
public:
    DecodingReader (juce::InputStream* in, const juce::String& format, std::shared_ptr<ZennetAudioFile::DataEnd> dataEnd)
        : juce::AudioFormatReader (in, format), end (std::move (dataEnd))
    {
    }

    bool isUsable() const { return usable; }

    bool readSamples (int* const* destination, int destinationChannels, int offset, juce::int64 frame, int count) final
    {
        clearSamplesBeyondAvailableLength (destination, destinationChannels, offset, frame, count,
                                           std::min ((juce::int64) lengthInSamples, end->frames()));
        while (count > 0)
        {
            if (reservoir.give (destination, destinationChannels, offset, frame, count))
                continue;
            if (! fill (frame))
            {
                end->at (frame);
                clearRest (destination, destinationChannels, offset, count);
                break;
            }
        }
        return true;
    }

protected:
    // Decodes what holds `frame` into the reservoir, starting there; false
    // when nothing came.
    virtual bool fill (juce::int64 frame) = 0;

    std::shared_ptr<ZennetAudioFile::DataEnd> end;
    Reservoir reservoir;
    bool usable = false;
};

//==============================================================================
class FlacReader final : public DecodingReader
{
public:
    FlacReader (juce::InputStream* in, const FlacHeader& h, std::shared_ptr<ZennetAudioFile::DataEnd> dataEnd)
        : DecodingReader (in, "FLAC file", std::move (dataEnd)), header (h)
    {
        sampleRate = h.rate;
        bitsPerSample = (unsigned int) h.bits;
        numChannels = (unsigned int) h.channels;
        usesFloatingPointData = false;
        lengthInSamples = h.totalFrames;
        reservoir.channels.assign ((size_t) h.channels, std::vector<int> ((size_t) h.maxBlock));
        decoder = FLAC__stream_decoder_new();
        if (decoder == nullptr
            || FLAC__stream_decoder_init_stream (decoder, readBytes, seekBytes, tellBytes, lengthBytes, atEnd, takeFrame,
                                                 takeMetadata, noteError, this)
                   != FLAC__STREAM_DECODER_INIT_STATUS_OK
            || ! FLAC__stream_decoder_process_until_end_of_metadata (decoder) || ! streamInfoMatches)
            return;
        if (lengthInSamples == 0)
        {
            // No length declared: the frames are counted (up to the first
            // that does not match), then decoding starts over.
            counting = true;
            FLAC__stream_decoder_process_until_end_of_stream (decoder);
            counting = false;
            lengthInSamples = counted;
            if (! FLAC__stream_decoder_reset (decoder) || ! FLAC__stream_decoder_process_until_end_of_metadata (decoder))
                return;
        }
        // The first frame must match the header.
        usable = lengthInSamples > 0 && fill (0);
    }

    ~FlacReader() override
    {
        if (decoder != nullptr)
            FLAC__stream_decoder_delete (decoder);
    }

private:
    // The frame that holds `frame`: the next one when it follows what was
    // decoded, else by a seek. Nothing comes at the end, or from a frame
    // that does not match.
    bool fill (juce::int64 frame) override
    {
        const auto state = FLAC__stream_decoder_get_state (decoder);
        const bool broken = state == FLAC__STREAM_DECODER_SEEK_ERROR || state == FLAC__STREAM_DECODER_ABORTED;
        if (broken && ! FLAC__stream_decoder_flush (decoder))
            return false;
        const bool follows = ! broken && reservoir.length > 0 && frame == reservoir.start + reservoir.length;
        reservoir.start = frame;
        reservoir.length = 0;
        if (follows)
            FLAC__stream_decoder_process_single (decoder);
        else if (! FLAC__stream_decoder_seek_absolute (decoder, (FLAC__uint64) frame))
            return false;
        return reservoir.length > 0;
    }

    static FLAC__StreamDecoderReadStatus readBytes (const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* bytes, void* self)
    {
        const int n = static_cast<FlacReader*> (self)->input->read (buffer, (int) std::min<size_t> (*bytes, INT_MAX));
        *bytes = (size_t) std::max (0, n);
        // Nothing read is the end: the decoder never asks again.
        return n > 0 ? FLAC__STREAM_DECODER_READ_STATUS_CONTINUE : FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM;
    }

    static FLAC__StreamDecoderSeekStatus seekBytes (const FLAC__StreamDecoder*, FLAC__uint64 at, void* self)
    {
        auto* in = static_cast<FlacReader*> (self)->input;
        return at <= (FLAC__uint64) in->getTotalLength() && in->setPosition ((juce::int64) at)
                   ? FLAC__STREAM_DECODER_SEEK_STATUS_OK
                   : FLAC__STREAM_DECODER_SEEK_STATUS_ERROR;
    }

    static FLAC__StreamDecoderTellStatus tellBytes (const FLAC__StreamDecoder*, FLAC__uint64* at, void* self)
    {
        *at = (FLAC__uint64) std::max ((juce::int64) 0, static_cast<FlacReader*> (self)->input->getPosition());
        return FLAC__STREAM_DECODER_TELL_STATUS_OK;
    }

    static FLAC__StreamDecoderLengthStatus lengthBytes (const FLAC__StreamDecoder*, FLAC__uint64* length, void* self)
    {
        const auto total = static_cast<FlacReader*> (self)->input->getTotalLength();
        if (total < 0)
            return FLAC__STREAM_DECODER_LENGTH_STATUS_UNSUPPORTED;
        *length = (FLAC__uint64) total;
        return FLAC__STREAM_DECODER_LENGTH_STATUS_OK;
    }

    static FLAC__bool atEnd (const FLAC__StreamDecoder*, void* self)
    {
        return static_cast<FlacReader*> (self)->input->isExhausted();
    }

    static FLAC__StreamDecoderWriteStatus takeFrame (const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                                     const FLAC__int32* const buffer[], void* self)
    {
        auto& r = *static_cast<FlacReader*> (self);
        const auto& h = frame->header;
        // Only channels the frame holds have samples behind them.
        if ((int) h.channels != r.header.channels || (int) h.bits_per_sample != r.header.bits || h.blocksize < 1
            || (int) h.blocksize > r.header.maxBlock)
            return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
        if (r.counting)
        {
            r.counted += h.blocksize;
            return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
        }
        const int shift = 32 - r.header.bits;
        for (int c = 0; c < r.header.channels; ++c)
        {
            const FLAC__int32* in = buffer[c];
            int* out = r.reservoir.channels[(size_t) c].data();
            for (unsigned int j = 0; j < h.blocksize; ++j)
                out[j] = (int) ((std::uint32_t) in[j] << shift);
        }
        r.reservoir.length = (int) h.blocksize;
        return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
    }

    static void takeMetadata (const FLAC__StreamDecoder*, const FLAC__StreamMetadata* metadata, void* self)
    {
        auto& r = *static_cast<FlacReader*> (self);
        if (metadata->type != FLAC__METADATA_TYPE_STREAMINFO)
            return;
        const auto& info = metadata->data.stream_info;
        r.streamInfoMatches = (int) info.channels == r.header.channels && (int) info.bits_per_sample == r.header.bits
                              && (int) info.max_blocksize == r.header.maxBlock && (double) info.sample_rate == r.header.rate;
    }

    static void noteError (const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) {}

    FlacHeader header;
    FLAC__StreamDecoder* decoder = nullptr;
    bool streamInfoMatches = false, counting = false;
    juce::int64 counted = 0;
};

//==============================================================================
class OggReader final : public DecodingReader
{
public:
    OggReader (juce::InputStream* in, const VorbisHeader& h, std::shared_ptr<ZennetAudioFile::DataEnd> dataEnd)
        : DecodingReader (in, "Ogg-Vorbis file", std::move (dataEnd))
    {
        sampleRate = h.rate;
        bitsPerSample = 32;
        numChannels = (unsigned int) h.channels;
        usesFloatingPointData = true;
        const ov_callbacks callbacks { readBytes, seekBytes, nullptr, tellBytes };
        // A failed open leaves nothing to clear.
        opened = ov_open_callbacks (this, &file, nullptr, 0, callbacks) == 0;
        if (! opened || ov_seekable (&file) == 0)
            return;
        // Every link of a chained file must have the first one's channels
        // and rate: the decoder hands each link's channels as they come.
        const long links = ov_streams (&file);
        for (int k = 0; k < links; ++k)
        {
            const auto* info = ov_info (&file, k);
            if (info == nullptr || info->channels != h.channels || (double) info->rate != h.rate)
                return;
        }
        const auto total = ov_pcm_total (&file, -1);
        // No packet gives more than half a long block of frames.
        const auto most = std::max ((juce::int64) 1, in->getTotalLength()) * (h.longBlock / 2);
        if (links < 1 || total < 1 || total > most)
            return;
        lengthInSamples = total;
        reservoir.channels.assign ((size_t) h.channels, std::vector<int> ((size_t) oggReservoirFrames));
        usable = true;
    }

    ~OggReader() override
    {
        if (opened)
            ov_clear (&file);
    }

private:
    // Up to a reservoir's frames from `frame` on, of links that match.
    bool fill (juce::int64 frame) override
    {
        reservoir.start = frame;
        reservoir.length = 0;
        if (ov_pcm_tell (&file) != frame && ov_pcm_seek (&file, frame) != 0)
            return false;
        for (int holes = 0; reservoir.length < oggReservoirFrames;)
        {
            float** pcm = nullptr;
            int link = -1;
            const long got = ov_read_float (&file, &pcm, oggReservoirFrames - reservoir.length, &link);
            if (got == OV_HOLE && ++holes < mostOggHoles)
                continue;
            const auto* info = got > 0 ? ov_info (&file, link) : nullptr;
            if (info == nullptr || info->channels != (int) numChannels || got > oggReservoirFrames - reservoir.length)
                break;
            for (int c = 0; c < (int) numChannels; ++c)
                std::memcpy (reservoir.channels[(size_t) c].data() + reservoir.length, pcm[c], (size_t) got * sizeof (float));
            reservoir.length += (int) got;
        }
        return reservoir.length > 0;
    }

    static size_t readBytes (void* destination, size_t size, size_t count, void* self)
    {
        if (size == 0 || count > (size_t) INT_MAX / size)
            return 0;
        const int n = static_cast<OggReader*> (self)->input->read (destination, (int) (size * count));
        return (size_t) std::max (0, n) / size;
    }

    static int seekBytes (void* self, ogg_int64_t offset, int whence)
    {
        auto* in = static_cast<OggReader*> (self)->input;
        const auto base = whence == SEEK_CUR ? in->getPosition() : whence == SEEK_END ? in->getTotalLength() : 0;
        if ((offset > 0 && base > std::numeric_limits<juce::int64>::max() - offset) || base + offset < 0)
            return -1;
        return in->setPosition (base + offset) ? 0 : -1;
    }

    static long tellBytes (void* self)
    {
        return (long) static_cast<OggReader*> (self)->input->getPosition();
    }

    OggVorbis_File file {};
    bool opened = false;
};
} // namespace

Kind identify (juce::InputStream& in)
{
    Kind kind = Kind::none;
    std::uint8_t head[4];
    if (flacMarker (in) >= 0)
        kind = Kind::flac;
    else if (readAt (in, 0, head, 4) && std::memcmp (head, "OggS", 4) == 0)
        kind = Kind::ogg;
    in.setPosition (0);
    return kind;
}

std::optional<FlacHeader> checkFlac (juce::InputStream& in)
{
    const Rewind rewind { in };
    const auto fileBytes = in.getTotalLength();
    const auto marker = flacMarker (in);
    if (marker < 0)
        return std::nullopt;
    // The first block is the stream information, 34 bytes.
    std::uint8_t block[4], info[34];
    auto position = marker + 4;
    if (! readAt (in, position, block, 4) || (block[0] & 0x7F) != 0 || big24 (block + 1) != 34
        || ! readAt (in, position + 4, info, 34))
        return std::nullopt;
    FlacHeader h;
    h.minBlock = info[0] << 8 | info[1];
    h.maxBlock = info[2] << 8 | info[3];
    h.rate = (double) ((std::uint32_t) info[10] << 12 | (std::uint32_t) info[11] << 4 | (std::uint32_t) info[12] >> 4);
    h.channels = ((info[12] >> 1) & 7) + 1;
    h.bits = (((info[12] & 1) << 4) | (info[13] >> 4)) + 1;
    h.totalFrames = (juce::int64) (info[13] & 0x0F) << 32 | (juce::int64) info[14] << 24 | (juce::int64) info[15] << 16
                    | (juce::int64) info[16] << 8 | (juce::int64) info[17];
    if (h.channels > ZennetAudioFile::maxChannels || h.bits < 4 || h.bits > 32 || h.maxBlock < 16 || h.minBlock > h.maxBlock
        || ! (h.rate >= ZennetAudioFile::minRate && h.rate <= ZennetAudioFile::maxRate))
        return std::nullopt;

    // The chain of blocks, each within the file, up to the last.
    bool last = (block[0] & 0x80) != 0;
    position += 4 + 34;
    for (int walked = 0; ! last; ++walked)
    {
        if (walked >= mostBlocks || ! readAt (in, position, block, 4) || (block[0] & 0x7F) == 127)
            return std::nullopt;
        last = (block[0] & 0x80) != 0;
        position += 4 + (juce::int64) big24 (block + 1);
        if (position > fileBytes)
            return std::nullopt;
    }
    h.audioStart = position;
    const auto audioBytes = fileBytes - position;
    if (audioBytes < 1 || h.totalFrames > (audioBytes / leastFlacFrameBytes + 1) * h.maxBlock)
        return std::nullopt;
    return h;
}

std::optional<VorbisHeader> checkOgg (juce::InputStream& in)
{
    const Rewind rewind { in };
    const auto fileBytes = in.getTotalLength();
    std::uint8_t page[27], segments[255], id[30];
    const bool read = readAt (in, 0, page, 27) && readAt (in, 27, segments, page[26]);
    // A first page: version 0, the beginning of a stream, not a continuation.
    if (! read || std::memcmp (page, "OggS", 4) != 0 || page[4] != 0 || (page[5] & 0x03) != 0x02 || page[26] == 0)
        return std::nullopt;
    juce::int64 bodyBytes = 0;
    for (int k = 0; k < page[26]; ++k)
        bodyBytes += segments[k];
    // The identification header is a packet of its own, within the page.
    const auto body = (juce::int64) 27 + page[26];
    if (segments[0] != 30 || body + bodyBytes > fileBytes || ! readAt (in, body, id, 30))
        return std::nullopt;
    VorbisHeader h;
    h.channels = id[11];
    h.rate = (double) little32 (id + 12);
    h.shortBlock = 1 << (id[28] & 0x0F);
    h.longBlock = 1 << (id[28] >> 4);
    if (id[0] != 1 || std::memcmp (id + 1, "vorbis", 6) != 0 || little32 (id + 7) != 0 || h.channels < 1
        || h.channels > ZennetAudioFile::maxChannels || ! (h.rate >= ZennetAudioFile::minRate && h.rate <= ZennetAudioFile::maxRate)
        || h.shortBlock < 64 || h.longBlock > 8192 || h.shortBlock > h.longBlock || (id[29] & 1) == 0)
        return std::nullopt;
    return h;
}

namespace
{
// The reader over the stream when its header passes the check and the codec
// takes the file.
template <class Reader, class Header>
std::unique_ptr<juce::AudioFormatReader> checkedReader (std::unique_ptr<juce::InputStream> in,
                                                        std::optional<Header> (*check) (juce::InputStream&),
                                                        std::shared_ptr<ZennetAudioFile::DataEnd> end)
{
    const auto header = in != nullptr ? check (*in) : std::nullopt;
    if (! header)
        return {};
    auto reader = std::make_unique<Reader> (in.release(), *header, std::move (end));
    if (! reader->isUsable())
        return {};
    return reader;
}
} // namespace

std::unique_ptr<juce::AudioFormatReader> openFlac (std::unique_ptr<juce::InputStream> in,
                                                   std::shared_ptr<ZennetAudioFile::DataEnd> end)
{
    return checkedReader<FlacReader> (std::move (in), checkFlac, std::move (end));
}

std::unique_ptr<juce::AudioFormatReader> openOgg (std::unique_ptr<juce::InputStream> in,
                                                  std::shared_ptr<ZennetAudioFile::DataEnd> end)
{
    return checkedReader<OggReader> (std::move (in), checkOgg, std::move (end));
}
} // namespace ZennetCodecs
