/*
 * Walks the chunks of a WAV or AIFF, picks out the format and the samples, and builds a small
 * header in memory that describes just those two. find() reads the first 12 bytes and hands over
 * to findWav() or findAiff(), which fill a Layout through HeaderWriter; a container left at none
 * means refusal. Stream takes its own copy of the Layout and maps positions: the first headerBytes
 * come from memory, the rest from the file at dataStart. Its dataBytes shrinks when the file runs
 * short, which moves the end of the stream.
 */
#include "modules/fx/utility/zennet/ZennetSoundChunks.h"

#include <algorithm>
#include <cstring>

namespace ZennetSoundChunks
{
namespace
{
// Chunks walked before giving up on finding the two.
constexpr int mostChunks = 4096;
// The player's limit: more than the platform's channel layouts name (its
// WAV reader would build a layout of channel types outside their range), and
// an AIFF frame beyond its reader's pass (which then reads no frame a pass,
// for ever).
constexpr int mostChannels = ZennetAudioFile::maxChannels;
static_assert (mostChannels * 4 <= 480 * 3 * 4, "a frame of 32-bit samples fits the platform readers' pass");
// Of a format chunk, what the platform's readers look at (WAV: the
// extensible form; AIFF: the common fields and the compression type).
constexpr juce::int64 wavFormatBytes = 40, aiffCommonBytes = 22;
constexpr juce::int64 riffLimit = 0xFFFFFFFFll, formLimit = 0x7FFFFFFFll;

bool isId (const std::uint8_t* p, const char* id)
{
    return std::memcmp (p, id, 4) == 0;
}

std::uint32_t little32 (const std::uint8_t* p)
{
    // Each byte is widened before its shift: as an int, a top byte of 0x80 or more shifted by 24
    // would run into the sign.
    return (std::uint32_t) p[0] | (std::uint32_t) p[1] << 8 | (std::uint32_t) p[2] << 16 | (std::uint32_t) p[3] << 24;
}

std::uint64_t little64 (const std::uint8_t* p)
{
    return (std::uint64_t) little32 (p) | (std::uint64_t) little32 (p + 4) << 32;
}

std::uint32_t big32 (const std::uint8_t* p)
{
    return (std::uint32_t) p[0] << 24 | (std::uint32_t) p[1] << 16 | (std::uint32_t) p[2] << 8 | (std::uint32_t) p[3];
}

int little16 (const std::uint8_t* p)
{
    return p[0] | p[1] << 8;
}

int big16 (const std::uint8_t* p)
{
    return p[0] << 8 | p[1];
}

bool isSampleWidth (int bits)
{
    return bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Exactly n bytes at a position of the file.
bool readAt (juce::InputStream& in, juce::int64 at, void* destination, int n)
{
    // The position is read back because a stream may clamp a seek and still return true, as
    // Stream::setPosition() below does.
    return in.setPosition (at) && in.getPosition() == at && in.read (destination, n) == n;
}

// Writes the rebuilt header.
struct HeaderWriter
{
    // The writers append without checking for room, so the array must cover the longest header.
    // That is RF64 with a 40-byte format: 12 + 36 + 48 + 8 = 104 of the 112 bytes.
    Layout& layout;

    void bytes (const void* p, juce::int64 n)
    {
        std::memcpy (layout.header.data() + layout.headerBytes, p, (size_t) n);
        layout.headerBytes += (int) n;
    }
    void id (const char* name) { bytes (name, 4); }
    void little (std::uint64_t v, int n)
    {
        for (int k = 0; k < n; ++k)
            layout.header[(size_t) layout.headerBytes++] = (std::uint8_t) (v >> (8 * k));
    }
    void big (std::uint32_t v)
    {
        for (int k = 3; k >= 0; --k)
            layout.header[(size_t) layout.headerBytes++] = (std::uint8_t) (v >> (8 * k));
    }
    // A chunk's contents and, after an odd size, the pad byte.
    void padded (const std::uint8_t* p, juce::int64 n)
    {
        bytes (p, n);
        if ((n & 1) != 0)
            layout.header[(size_t) layout.headerBytes++] = 0;
    }
};

Layout findWav (juce::InputStream& in, juce::int64 fileBytes, bool rf64, std::uint32_t riffSize)
{
    Layout layout;
    juce::int64 position = 12, end = 8 + (juce::int64) riffSize;
    std::uint64_t rf64DataBytes = 0;
    std::uint8_t chunk[8];
    if (rf64)
    {
        std::uint8_t sizes[16];
        // An RF64 file must open with its ds64 chunk, whose 28 bytes hold three 64-bit numbers and
        // a 32-bit count. The first two, the RIFF size and the data size, are read.
        if (! readAt (in, position, chunk, 8) || ! isId (chunk, "ds64") || little32 (chunk + 4) < 28
            || ! readAt (in, position + 8, sizes, 16))
            return layout;
        // The cap comes before the cast: a declared size with its top bit set would otherwise turn
        // negative.
        end = 8 + (juce::int64) std::min<std::uint64_t> (little64 (sizes), (std::uint64_t) fileBytes);
        rf64DataBytes = little64 (sizes + 8);
        const auto size = (juce::int64) little32 (chunk + 4);
        position += 8 + size + (size & 1);
    }
    end = std::min (end, fileBytes);

    std::uint8_t format[wavFormatBytes] {};
    juce::int64 formatBytes = 0;
    // The position grows by at least 8 a pass, so the walk ends by itself; mostChunks bounds how
    // many empty chunks a long file can make it read.
    for (int walked = 0; walked < mostChunks && position + 8 <= end; ++walked)
    {
        if (! readAt (in, position, chunk, 8))
            break;
        const auto size = (juce::int64) little32 (chunk + 4);
        const auto body = position + 8;
        if (isId (chunk, "fmt ") && formatBytes == 0)
        {
            formatBytes = std::min ({ size, fileBytes - body, wavFormatBytes });
            // A format under 16 bytes, or one that cannot be read, gets tag 0 and is refused by
            // the test below. Accepted are 1 (integer), 3 (float) and 0xFFFE (extensible).
            const int tag = formatBytes >= 16 && readAt (in, body, format, (int) formatBytes) ? little16 (format) : 0;
            const int channels = little16 (format + 2);
            if ((tag != 1 && tag != 3 && tag != 0xFFFE) || channels < 1 || channels > mostChannels
                || ! isSampleWidth (little16 (format + 14)))
                return layout;
        }
        else if (isId (chunk, "data") && formatBytes > 0)
        {
            // RF64 keeps the true length in ds64, since the chunk's own field is 32 bits wide.
            // When ds64 says 0 the field is used, and either is cut to the bytes the file has
            // left.
            const auto declared = rf64 && rf64DataBytes > 0 ? rf64DataBytes : (std::uint64_t) size;
            layout.dataStart = body;
            layout.dataBytes = (juce::int64) std::min<std::uint64_t> (declared, (std::uint64_t) (fileBytes - body));
            HeaderWriter out { layout };
            const auto paddedFormat = formatBytes + (formatBytes & 1);
            // Counts what follows the size field: WAVE, the format chunk, the data chunk's header
            // and the samples. With a 16-byte format and 1000 bytes of samples that is 4 + 8 + 16
            // + 8 + 1000 = 1036, for a stream of 1044 bytes.
            const bool large = 4 + 8 + paddedFormat + 8 + layout.dataBytes > riffLimit;
            if (! large)
            {
                out.id ("RIFF");
                out.little ((std::uint64_t) (4 + 8 + paddedFormat + 8 + layout.dataBytes), 4);
                out.id ("WAVE");
            }
            else
            {
                out.id ("RF64");
                out.little (0xFFFFFFFFu, 4);
                out.id ("WAVE");
                out.id ("ds64");
                out.little (28, 4);
                out.little ((std::uint64_t) (4 + 36 + 8 + paddedFormat + 8 + layout.dataBytes), 8);
                out.little ((std::uint64_t) layout.dataBytes, 8);
                out.little (0, 8); // sample count, unused
                out.little (0, 4); // table entries
            }
            out.id ("fmt ");
            out.little ((std::uint64_t) formatBytes, 4);
            out.padded (format, formatBytes);
            out.id ("data");
            out.little (large ? 0xFFFFFFFFu : (std::uint64_t) layout.dataBytes, 4);
            layout.frameBytes = little16 (format + 2) * (little16 (format + 14) / 8);
            layout.container = Container::wav;
            return layout;
        }
        // Also reached by a data chunk that comes before the format, which is passed over. Sizes
        // are 32-bit and the sum 64-bit, so a huge one just ends the walk.
        position = body + size + (size & 1);
    }
    return layout;
}

Layout findAiff (juce::InputStream& in, juce::int64 fileBytes, const std::uint8_t* formType, std::uint32_t formSize)
{
    Layout layout;
    const auto end = std::min (8 + (juce::int64) formSize, fileBytes);
    juce::int64 position = 12;
    std::uint8_t common[aiffCommonBytes] {};
    juce::int64 commonBytes = 0;
    bool haveData = false;
    std::uint8_t chunk[8];
    for (int walked = 0; walked < mostChunks && position + 8 <= end && (commonBytes == 0 || ! haveData); ++walked)
    {
        if (! readAt (in, position, chunk, 8))
            break;
        const auto size = (juce::int64) big32 (chunk + 4);
        const auto body = position + 8;
        if (isId (chunk, "COMM") && commonBytes == 0)
        {
            commonBytes = std::min ({ size, fileBytes - body, aiffCommonBytes });
            if (commonBytes < 18 || ! readAt (in, body, common, (int) commonBytes) || big16 (common) < 1
                || big16 (common) > mostChannels || ! isSampleWidth (big16 (common + 6)))
                return layout;
        }
        else if (isId (chunk, "SSND") && ! haveData)
        {
            std::uint8_t offset[4];
            if (size < 8 || ! readAt (in, body, offset, 4))
                return layout;
            // The samples start after the offset and block size fields and
            // the offset the chunk declares.
            const auto start = body + 8 + (juce::int64) big32 (offset);
            // A declared offset beyond the chunk leaves dataBytes at 0, which find() then refuses.
            // With body 54, size 1008 and offset 0, the samples start at 62 and run 1062 - 62 =
            // 1000 bytes.
            layout.dataStart = std::min (start, fileBytes);
            layout.dataBytes = std::max ((juce::int64) 0, std::min (body + size, fileBytes) - start);
            haveData = true;
        }
        position = body + size + (size & 1);
    }
    if (commonBytes == 0 || ! haveData)
        return layout;

    // The platform's reader takes the form's size as a signed 32-bit number.
    const auto paddedCommon = commonBytes + (commonBytes & 1);
    // With an 18-byte common chunk the rest of the form takes 46 bytes, so at most 2147483601
    // bytes of samples are kept.
    layout.dataBytes = std::min (layout.dataBytes, formLimit - (4 + 8 + paddedCommon + 16));
    HeaderWriter out { layout };
    out.id ("FORM");
    out.big ((std::uint32_t) (4 + 8 + paddedCommon + 16 + layout.dataBytes));
    out.bytes (formType, 4);
    out.id ("COMM");
    out.big ((std::uint32_t) commonBytes);
    out.padded (common, commonBytes);
    out.id ("SSND");
    out.big ((std::uint32_t) (8 + layout.dataBytes));
    out.big (0); // offset
    out.big (0); // block size
    layout.frameBytes = big16 (common) * (big16 (common + 6) / 8);
    layout.container = Container::aiff;
    return layout;
}
} // namespace

Layout find (juce::InputStream& file)
{
    Layout layout;
    const auto fileBytes = file.getTotalLength();
    std::uint8_t head[12];
    if (fileBytes >= 12 && readAt (file, 0, head, 12))
    {
        if ((isId (head, "RIFF") || isId (head, "RF64")) && isId (head + 8, "WAVE"))
            layout = findWav (file, fileBytes, isId (head, "RF64"), little32 (head + 4));
        else if (isId (head, "FORM") && (isId (head + 8, "AIFF") || isId (head + 8, "AIFC")))
            layout = findAiff (file, fileBytes, head + 8, big32 (head + 4));
    }
    file.setPosition (0);
    if (layout.container == Container::none || layout.dataBytes < 1)
        return {};
    return layout;
}

// read() dereferences the data end, so it must not be null. The source must hold the bytes the
// layout was found in, since dataStart is an offset into it.
Stream::Stream (std::unique_ptr<juce::InputStream> source, const Layout& chunks, std::shared_ptr<ZennetAudioFile::DataEnd> dataEnd)
    : file (std::move (source)), layout (chunks), end (std::move (dataEnd))
{
}

juce::int64 Stream::getTotalLength()
{
    return layout.headerBytes + layout.dataBytes;
}

bool Stream::isExhausted()
{
    return position >= getTotalLength();
}

juce::int64 Stream::getPosition()
{
    return position;
}

bool Stream::setPosition (juce::int64 newPosition)
{
    position = juce::jlimit ((juce::int64) 0, getTotalLength(), newPosition);
    return true;
}

int Stream::read (void* destination, int bytes)
{
    // One call may span both parts: with a 44-byte header, 10 bytes asked at position 40 are 4
    // from memory and 6 from the file's dataStart.
    auto* out = static_cast<char*> (destination);
    int done = 0;
    if (bytes > 0 && position < layout.headerBytes)
    {
        done = (int) std::min<juce::int64> (bytes, layout.headerBytes - position);
        std::memcpy (out, layout.header.data() + position, (size_t) done);
        position += done;
    }
    const auto wanted = (int) std::min<juce::int64> (bytes - done, getTotalLength() - position);
    if (wanted > 0)
    {
        const auto at = position - layout.headerBytes;
        // Seeks each time, as a jump within this stream moves only its own position. A failed
        // read's negative count becomes 0 and is handled as a short one.
        const int got = file->setPosition (layout.dataStart + at) ? std::max (0, file->read (out + done, wanted)) : 0;
        done += got;
        position += got;
        if (got < wanted)
        {
            // The file holds less than it did: its samples end here.
            layout.dataBytes = at + got;
            // Whole frames only: 1003 bytes of 4-byte frames give 250. The max keeps a frameBytes
            // of 0 from dividing by zero.
            end->at (layout.dataBytes / std::max (1, layout.frameBytes));
        }
    }
    return done;
}
} // namespace ZennetSoundChunks
