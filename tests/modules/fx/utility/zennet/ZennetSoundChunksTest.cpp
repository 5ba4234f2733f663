// WAV and AIFF files with hostile chunks: the player plays their samples or
// refuses them, and the platform's readers never see a chunk other than the
// format and the sample data (whose parsers trust what a chunk declares).
#include "ZennetTestSupport.h"

#include "modules/fx/utility/zennet/ZennetPlayer.h"
#include "modules/fx/utility/zennet/ZennetSoundChunks.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zennet_sound_chunks_test {

using namespace zennet_test;

namespace
{
using Bytes = std::vector<std::uint8_t>;

// Sixteen-bit stereo makes a frame four bytes, so the usual 64 frames are 256 bytes of sample data
// and 128 decoded values.
constexpr int frames = 64, channels = 2;

// Appends the low n bytes of v, most significant first when big. 0x0102 in two bytes becomes 01 02
// when big and 02 01 otherwise; bits above the n bytes are dropped.
void put (Bytes& b, std::uint64_t v, int n, bool big)
{
    for (int k = 0; k < n; ++k)
        b.push_back ((std::uint8_t) (v >> (8 * (big ? n - 1 - k : k))));
}

// A string made from a literal ends at its first zero, so callers that need zero bytes add them as
// Bytes.
Bytes text (const std::string& s)
{
    return { s.begin(), s.end() };
}

// Takes the left side by value, so a shared constant can begin a sum without being changed.
Bytes operator+ (Bytes a, const Bytes& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

// The sample of a frame and channel, distinct enough that a shift shows.
std::int16_t sample (int frame, int channel)
{
    // Frame 0 gives 0 and -1987, and frame 1 starts with -28647. The step from frame to frame is
    // odd, so modulo 65536 no value comes twice in one channel within a test file, and a read that
    // starts a frame late cannot match.
    return (std::int16_t) (((frame * 997 + channel * 12345) * 37) & 0xFFFF);
}

// 16-bit samples of frames first .. first + count, interleaved.
Bytes samples (int first, int count, bool big)
{
    // A first other than 0 makes data that differs from the usual samples, which is how the case
    // with two data chunks tells which one was played.
    Bytes b;
    for (int i = first; i < first + count; ++i)
        for (int c = 0; c < channels; ++c)
            put (b, (std::uint16_t) sample (i, c), 2, big);
    return b;
}

// The floats the player should give for frames 0 to count - 1. A 16-bit integer divided by 32768
// is exact in a float, so the tests can compare for equality without a tolerance.
std::vector<float> expected (int count)
{
    std::vector<float> v;
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < channels; ++c)
            v.push_back ((float) sample (i, c) / 32768.0f);
    return v;
}

// One chunk as it will be written. The body always goes out whole; declared changes just the size
// field in front of it, so a test can make the two disagree.
struct Chunk
{
    std::string id;
    Bytes body;
    // Negative means the body's own size is written; 0 counts as a declared size.
    std::int64_t declared = -1; // the size field, when it lies
    bool pad = true;            // the byte after an odd size
};

// A RIFF WAVE (or a FORM of the kind, AIFF unless said, when big) of the
// chunks, its size field true.
Bytes container (const std::vector<Chunk>& chunks, bool big = false, const char* kind = nullptr)
{
    // The argument kind lands in a different place for each byte order. When big it replaces the
    // form type, as AIFC does; otherwise it replaces the leading RIFF, as RF64 does, and the form
    // type stays WAVE.
    Bytes inside = text (big ? (kind != nullptr ? kind : "AIFF") : "WAVE");
    for (const auto& c : chunks)
    {
        inside = inside + text (c.id);
        put (inside, (std::uint64_t) (c.declared >= 0 ? c.declared : (std::int64_t) c.body.size()), 4, big);
        inside = inside + c.body;
        // The pad depends on the real body, not on the declared size, and is not counted in the
        // size field. A body of 3 bytes takes 8 + 3 + 1 = 12 bytes, which keeps the next chunk on
        // an even offset.
        if (c.pad && (c.body.size() & 1) != 0)
            inside.push_back (0);
    }
    Bytes file = text (big ? "FORM" : (kind != nullptr ? kind : "RIFF"));
    // The size covers the form type and the chunks, but not the eight bytes of the id and the size
    // itself.
    put (file, inside.size(), 4, big);
    return file + inside;
}

// A RF64 of the chunks after its ds64, which gives the container's size (the
// bytes that follow it, and extra) and the data's.
Bytes rf64 (const std::vector<Chunk>& chunks, std::uint64_t dataBytes, std::uint64_t extra = 0)
{
    // The ds64 has to be the first chunk, because the code below writes into it at fixed offsets.
    // Its other fields stay zero.
    std::vector<Chunk> all { { "ds64", Bytes (28, 0) } };
    all.insert (all.end(), chunks.begin(), chunks.end());
    auto file = container (all, false, "RF64");
    // The extra counts bytes that a stream supplies after this header without their being in the
    // vector. It belongs to the container's size, while dataBytes is written as given.
    const std::uint64_t sizes[] { file.size() - 8 + extra, dataBytes };
    // The ds64 body begins at 12 + 8 = 20. The container's size fills bytes 20 to 27 and the
    // data's size bytes 28 to 35, both little-endian.
    for (size_t s = 0; s < 2; ++s)
        for (size_t k = 0; k < 8; ++k)
            file[20 + 8 * s + k] = (std::uint8_t) (sizes[s] >> (8 * k));
    // All ones in the 32-bit size field say that the true size is in the ds64.
    for (size_t k = 0; k < 4; ++k)
        file[4 + k] = 0xFF;
    return file;
}

// The 16-byte body of a WAV format chunk. The byte rate and the frame size follow from the
// arguments: 16-bit stereo gives 176400 and 4, and 12-bit stereo gives 132300 and 3.
Bytes format (int tag = 1, int bits = 16, int chans = channels)
{
    Bytes b;
    put (b, (std::uint64_t) tag, 2, false);
    put (b, (std::uint64_t) chans, 2, false);
    put (b, 44100, 4, false);
    put (b, (std::uint64_t) (44100 * chans * bits / 8), 4, false);
    put (b, (std::uint64_t) (chans * bits / 8), 2, false);
    put (b, (std::uint64_t) bits, 2, false);
    return b;
}

// An AIFF common chunk at 44.1 kHz, and an AIFC one with its compression.
Bytes common (std::uint32_t count = frames, int bits = 16, const char* compression = nullptr)
{
    // The body is 2 + 4 + 2 + 10 = 18 bytes, the last ten being the rate as an 80-bit float. A
    // compression adds its four-letter code and two zeros for an empty name, 24 bytes in all.
    Bytes b;
    put (b, channels, 2, true);
    put (b, count, 4, true);
    put (b, (std::uint64_t) bits, 2, true);
    b = b + Bytes { 0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0 };
    if (compression != nullptr)
        b = b + text (compression) + Bytes { 0, 0 };
    return b;
}

// The body of an SSND chunk: the offset, a block size of 0, as many filler bytes as the offset
// says, then the samples. With an offset of 6 the samples start at byte 14. The filler is not
// zero, so a reader that ignored the offset would play wrong values and not just silence.
Bytes sound (const Bytes& data, std::uint32_t offset = 0)
{
    Bytes b;
    put (b, offset, 4, true);
    put (b, 0, 4, true);
    return b + Bytes (offset, 0xAA) + data;
}

// The well-formed chunks that the tests share. Cases that need a fault build their own chunk in
// place of one of these.
const Chunk wavFormat { "fmt ", format() };
const Chunk wavData { "data", samples (0, frames, false) };
const Chunk aiffCommon { "COMM", common() };
const Chunk aiffSound { "SSND", sound (samples (0, frames, true)) };

// Metadata chunks as writers make them, each of an odd size somewhere.
std::vector<Chunk> metadata()
{
    // 602 bytes is the fixed part of a bext chunk, here without any coding history after it.
    Bytes bext (602, 0);
    std::memcpy (bext.data(), "A take", 6);
    // A count of one, then one cue point of 24 bytes.
    Bytes cue;
    put (cue, 1, 4, false);
    cue = cue + Bytes (24, 1);
    // A header of 36 bytes and one loop of 24. Byte 28 is the low byte of the loop count, so the
    // chunk announces the one loop it holds.
    Bytes smpl (36 + 24, 0);
    smpl[28] = 1;
    return { { "bext", bext },
             { "iXML", text ("<?xml version=\"1.0\"?><BWFXML><PROJECT>orbit</PROJECT></BWFXML>") },
             { "LIST", text ("INFOINAM") + Bytes { 5, 0, 0, 0 } + text ("Take") + Bytes { 0, 0 } },
             { "cue ", cue },
             { "smpl", smpl } };
}

// What the player decodes of the bytes, interleaved; empty when refused.
std::vector<float> played (const Bytes& file, std::unique_ptr<juce::InputStream> stream = {})
{
    // Without a stream the bytes are played from a memory stream with its own copy. With one, the
    // file argument is not used and the stream must supply the content.
    if (stream == nullptr)
        stream = std::make_unique<juce::MemoryInputStream> (file.data(), file.size(), true);
    auto opened = ZennetAudioFile::decode (std::move (stream));
    if (opened.status != ZennetAudioFile::Status::ok)
        return {};
    // The reader belongs to opened, so this reference is good until the function returns.
    auto& reader = *opened.reader;
    // Reads the whole file into one buffer and narrows its length to int, which suits these short
    // files; the 6 GB test reads a few frames by itself instead.
    const int n = (int) reader.lengthInSamples;
    juce::AudioBuffer<float> buffer ((int) reader.numChannels, n);
    // EXPECT and not ASSERT, since ASSERT returns without a value and cannot stand in a function
    // that returns one.
    EXPECT_TRUE (reader.read (&buffer, 0, n, 0, true, true));
    std::vector<float> out;
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            out.push_back (buffer.getSample (c, i));
    return out;
}
} // namespace

TEST (ZennetSoundChunks, HostileFilesAreRefusedOrPlayTheirSamples)
{
    // Sixteen below 4 GB. It fits the 32-bit size field, but added to a body's position of 16 or
    // more it passes 32 bits, and as a signed 32-bit number it is -16.
    constexpr std::int64_t huge = 0xFFFFFFF0;
    // Builds a WAV in the order before, metadata, format, data, after. The liars go in after, so
    // that the format and the data can be found before them.
    const auto withMetadata = [] (std::vector<Chunk> before, std::vector<Chunk> after) {
        auto list = before;
        for (auto c : metadata())
            list.push_back (c);
        list.push_back (wavFormat);
        list.push_back (wavData);
        for (auto& c : after)
            list.push_back (c);
        return container (list);
    };
    // Kept in a variable because the 14-byte case needs two iterators into the same vector.
    const auto shortFormat = format();
    // The extension is 2 + 4 + 16 = 22 bytes, the size written first: the valid bits, the speaker
    // mask, and the subformat that tells the real sample type. With the 16 bytes of the basic
    // format and the size field the body is 40 bytes.
    Bytes extensible = format (0xFFFE);
    put (extensible, 22, 2, false);
    put (extensible, 16, 2, false);
    put (extensible, 3, 4, false);
    extensible = extensible + Bytes { 1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71 };
    // An odd count of one-byte samples, so the chunk needs a pad before the next one.
    Bytes eightBit;
    for (int i = 0; i < 63; ++i)
        eightBit.push_back ((std::uint8_t) (i * 4));
    // Eight-bit WAV samples are unsigned with silence at 128: byte 0 is -1, byte 128 is 0 and the
    // last, 248, is 0.9375.
    std::vector<float> eightBitExpected;
    for (int i = 0; i < 63; ++i)
        eightBitExpected.push_back ((float) (i * 4 - 128) / 128.0f);
    // Cuts the finished file, so its size fields still state the full length. For the data case 4
    // * 24 + 1 = 97 of 256 bytes go; the remaining 159 hold 39 whole frames, which is 64 - 25, and
    // the three bytes over are not played.
    const auto truncated = [] (Bytes b, size_t cut) {
        b.resize (b.size() - cut);
        return b;
    };

    struct Case
    {
        const char* what;
        Bytes file;
        std::vector<float> plays; // empty: refused
    };
    // What is expected depends on where the fault lies. A bad size after the samples costs
    // nothing, while one before them hides them. The unpadded junk chunk ends at byte 23, where
    // the format starts, but a reader that steps to even offsets looks at 24 and finds no chunk.
    const Case cases[] {
        { "plain WAV", container ({ wavFormat, wavData }), expected (frames) },
        { "metadata before and after, odd sizes padded", withMetadata ({ { "junk", Bytes (3, 7) } }, metadata()),
          expected (frames) },
        { "iXML of a huge size after the data", withMetadata ({}, { { "iXML", text ("<a>"), huge } }), expected (frames) },
        { "LIST of a huge size after the data", withMetadata ({}, { { "LIST", text ("INFOINAM"), huge } }), expected (frames) },
        { "bext of a huge size after the data", withMetadata ({}, { { "bext", Bytes (16, 1), huge } }), expected (frames) },
        { "cue of a huge size after the data", withMetadata ({}, { { "cue ", Bytes (16, 0xFF), huge } }), expected (frames) },
        { "smpl of a huge size after the data", withMetadata ({}, { { "smpl", Bytes (16, 0xFF), huge } }), expected (frames) },
        // Nothing finds a chunk past one whose size runs beyond the file.
        { "bext of a huge size before the data", container ({ wavFormat, { "bext", Bytes (16, 1), huge }, wavData }), {} },
        { "a metadata chunk cut short at the end", truncated (withMetadata ({}, { { "iXML", text ("<BWFXML></BWFXML>") } }), 6),
          expected (frames) },
        { "data cut short", truncated (container ({ wavFormat, wavData }), 4 * 24 + 1), expected (frames - 25) },
        { "data of a huge size", container ({ wavFormat, { "data", samples (0, frames, false), huge } }), expected (frames) },
        { "format after the data", container ({ wavData, wavFormat }), {} },
        { "two data chunks: the first plays",
          container ({ wavFormat, wavData, { "data", samples (frames, 2 * frames, false) } }), expected (frames) },
        { "odd-size 8-bit mono data, then a chunk after its pad",
          container ({ { "fmt ", format (1, 8, 1) }, { "data", eightBit }, { "LIST", text ("INFO") } }), eightBitExpected },
        { "an odd chunk without its pad", container ({ { "junk", Bytes (3, 7), -1, false }, wavFormat, wavData }), {} },
        { "format chunk of 14 bytes", container ({ { "fmt ", Bytes (shortFormat.begin(), shortFormat.begin() + 14) }, wavData }), {} },
        { "format chunk of 50 bytes", container ({ { "fmt ", format() + Bytes (34, 0) }, wavData }), expected (frames) },
        { "extensible format", container ({ { "fmt ", extensible }, wavData }), expected (frames) },
        { "12-bit samples", container ({ { "fmt ", format (1, 12) }, wavData }), {} },
        { "Vorbis format without a Vorbis stream", container ({ { "fmt ", format (0x6750) }, wavData }), {} },
        { "RF64", rf64 ({ wavFormat, { "data", samples (0, frames, false), 0xFFFFFFFF } }, frames * channels * 2), expected (frames) },

        { "plain AIFF", container ({ aiffCommon, aiffSound }, true), expected (frames) },
        { "AIFC, big-endian",
          container ({ { "FVER", Bytes { 0xA2, 0x80, 0x51, 0x40 } }, { "COMM", common (frames, 16, "NONE") }, aiffSound }, true, "AIFC"),
          expected (frames) },
        { "AIFC, little-endian",
          container ({ { "COMM", common (frames, 16, "sowt") }, { "SSND", sound (samples (0, frames, false)) } }, true, "AIFC"),
          expected (frames) },
        { "sound data before the common chunk", container ({ aiffSound, aiffCommon }, true), expected (frames) },
        { "INST of a huge size after the data", container ({ aiffCommon, aiffSound, { "INST", Bytes (20, 1), huge } }, true),
          expected (frames) },
        { "markers and comments that claim more than they hold",
          container ({ { "MARK", Bytes { 0xFF, 0xFF, 0, 1 } }, { "COMT", Bytes { 0xFF, 0xFF, 0 } }, aiffCommon, aiffSound }, true),
          expected (frames) },
        { "an offset before the samples", container ({ aiffCommon, { "SSND", sound (samples (0, frames, true), 6) } }, true),
          expected (frames) },
        { "an offset beyond the chunk", container ({ aiffCommon, { "SSND", Bytes { 0, 0, 0, 100, 0, 0, 0, 0 } + samples (0, 4, true) } }, true), {} },
        { "sound data of a huge size", container ({ aiffCommon, { "SSND", sound (samples (0, frames, true)), huge } }, true),
          expected (frames) },
        { "more frames declared than the data holds",
          container ({ { "COMM", common (1000000) }, { "SSND", sound (samples (0, frames, true)) } }, true), expected (frames) },
        { "12-bit AIFF", container ({ { "COMM", common (frames, 12) }, aiffSound }, true), {} },

        // Found by fuzzing, each a fault inside the platform's reader before.
        { "fuzzed: common chunks of no sample width and no sound data (a division by zero)",
          { 0x46, 0x4f, 0x52, 0x4d, 0x00, 0x00, 0x00, 0x36, 0x41, 0x49, 0x46, 0x46, 0x43, 0x4f, 0x4d, 0x4d, 0x00, 0x00, 0x00, 0x12, 0x00,
            0x01, 0x00, 0x00, 0x00, 0x04, 0x00, 0x10, 0x40, 0x0e, 0x49, 0x46, 0x46, 0x43, 0x4f, 0x4d, 0x4d, 0x46, 0x43, 0x4f, 0x4d, 0x4d,
            0x00, 0x00, 0x00, 0x12, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x04, 0x00, 0x10, 0x40, 0x0e, 0x00, 0x7f },
          {} },
        { "fuzzed: an iXML chunk of broken UTF-8 (its parser read past its end)",
          withMetadata ({}, { { "iXML", text ("<?xml ve sion=\"1.0\"?><BWFXML><PROJECT>a</PRXM") + Bytes { 0xb9, 0xc1 } + text ("<P</BWFXML>") } }),
          expected (frames) },
        { "fuzzed: a WAV INST chunk declaring 4 GB (allocated whole)",
          { 0x52, 0x49, 0x46, 0x46, 0x38, 0x00, 0x00, 0x00, 0x57, 0x41, 0x56, 0x45, 0x66, 0x6d, 0x74, 0x20, 0x10, 0x00, 0x00,
            0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x40, 0x00, 0xce, 0x20, 0x00, 0x00, 0x00, 0x64, 0x61, 0x74, 0xe1, 0x49, 0x4e,
            0x53, 0x54, 0x04, 0xfe, 0xff, 0xff, 0xff, 0x00, 0x00, 0x00, 0x65, 0x61, 0x74, 0xe1, 0x64, 0x61, 0x74, 0x54, 0x04,
            0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3f, 0x00, 0x00, 0x80, 0xbf },
          {} },
        { "fuzzed: an AIFF INST chunk declaring 3.6 GB (allocated whole)",
          { 0x46, 0x4f, 0x52, 0x4d, 0x32, 0x00, 0x00, 0x36, 0x41, 0x49, 0x46, 0x46, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
            0x49, 0x4e, 0x53, 0x54, 0xda, 0x00, 0x00, 0x46, 0x00, 0x4f, 0x52, 0x4d, 0x32, 0x00, 0x00, 0x36, 0x41, 0x49, 0x46, 0x43,
            0x63, 0x61, 0x27, 0x65, 0x00, 0x3a, 0x3a, 0x3a, 0x4d, 0x41, 0x52, 0x4b, 0x52, 0x80, 0x06, 0x80, 0x00, 0x12, 0x32 },
          {} },
    };
    for (const auto& c : cases)
    {
        const auto got = played (c.file);
        // The sizes must agree first, because the comparison below reads as many expected values
        // as were decoded. A wrong size ends the test with the later cases not run; wrong values
        // only mark this case as failed.
        ASSERT_EQ (got.size(), c.plays.size()) << c.what;
        EXPECT_TRUE (std::equal (got.begin(), got.end(), c.plays.begin())) << c.what;
    }
}

// The bytes of a file, and which of them anyone read.
class WatchedStream final : public juce::InputStream
{
public:
    // Neither argument is copied, so both must outlive the stream. The player takes ownership of
    // the stream, and the flags are kept outside it so that the test can look at them afterwards.
    WatchedStream (const Bytes& bytes, std::vector<char>& seenBytes) : in (bytes.data(), bytes.size(), false), seen (seenBytes)
    {
        seen.assign (bytes.size(), 0);
    }
    juce::int64 getTotalLength() override { return in.getTotalLength(); }
    bool isExhausted() override { return in.isExhausted(); }
    juce::int64 getPosition() override { return in.getPosition(); }
    bool setPosition (juce::int64 p) override { return in.setPosition (p); }
    int read (void* destination, int bytes) override
    {
        // Taken before the read, which moves the position.
        const auto at = (size_t) in.getPosition();
        const int n = in.read (destination, bytes);
        // Marks just the bytes that were delivered. A short read marks fewer than were asked for,
        // and the max keeps a negative result from giving a reversed range. Moving with
        // setPosition marks nothing.
        std::fill (seen.begin() + (std::ptrdiff_t) at, seen.begin() + (std::ptrdiff_t) (at + (size_t) std::max (0, n)), 1);
        return n;
    }

private:
    juce::MemoryInputStream in;
    std::vector<char>& seen;
};

TEST (ZennetSoundChunks, NoReaderSeesWhatOtherChunksHold)
{
    const auto before = metadata();
    // Both bodies are odd, 11 and 17 bytes, so the walk over the file below has to allow for pads.
    std::vector<Chunk> after { { "iXML", text ("<BWFXML><A>") }, { "LIST", text ("INFOICMT") + Bytes (9, 'x') } };
    std::vector<Chunk> wav = before;
    wav.push_back (wavFormat);
    wav.push_back (wavData);
    wav.insert (wav.end(), after.begin(), after.end());
    // INST stands on both sides of the sound data, so the rule is checked for chunks before the
    // samples and after them.
    std::vector<Chunk> aiff { { "MARK", Bytes { 0, 1, 0, 1, 0, 0, 0, 0, 3, 'c', 'u', 'e' } },
                              { "INST", Bytes (20, 1) },
                              aiffCommon,
                              { "COMT", Bytes (40, 2) },
                              aiffSound,
                              { "INST", Bytes (20, 3) } };
    for (const auto& [chunks, big] : { std::pair { wav, false }, std::pair { aiff, true } })
    {
        const auto file = container (chunks, big);
        std::vector<char> seen;
        // The samples have to be right first: a file that was refused early would also leave the
        // metadata unread.
        ASSERT_EQ (played (file, std::make_unique<WatchedStream> (file, seen)), expected (frames));
        // The first chunk follows the container's id, its size and the form type, four bytes each.
        size_t at = 12;
        for (const auto& c : chunks)
        {
            // Only bodies are checked. The eight bytes of id and size may be read, since finding
            // the chunks depends on them.
            const auto body = at + 8, end = body + c.body.size();
            const bool sampleData = c.id == "data" || c.id == "SSND";
            // The other branch shows that the watching works: at least one byte of the format and
            // of the samples must have been seen.
            if (c.id != "fmt " && c.id != "COMM" && ! sampleData)
                EXPECT_EQ (std::count (seen.begin() + (std::ptrdiff_t) body, seen.begin() + (std::ptrdiff_t) end, 1), 0) << c.id;
            else
                EXPECT_GT (std::count (seen.begin() + (std::ptrdiff_t) body, seen.begin() + (std::ptrdiff_t) end, 1), 0) << c.id;
            // The same step as container makes, and valid because no chunk here lies about its
            // size. A body of 17 bytes at 108 ends at 125, and the next chunk starts at 126.
            at = end + (c.body.size() & 1);
        }
    }
}

// A file bigger than a RIFF size can say, made up as it is read: a RF64
// header, then 16-bit stereo frames whose samples are their frame's number.
class HugeRf64 final : public juce::InputStream
{
public:
    // 1610612736 frames still fit a signed 32-bit int, but their 6442450944 bytes do not fit 32
    // bits at all. The 64-bit type keeps the products with 4 from overflowing.
    static constexpr juce::int64 frameCount = (juce::int64) 3 << 29; // 6 GB
    // The data chunk has an empty body and all ones as its size. The sample bytes are passed
    // twice, as the data's size and as the extra, because the container's size must include what
    // read makes up after the header.
    HugeRf64() : header (rf64 ({ wavFormat, { "data", {}, 0xFFFFFFFF } }, frameCount * 4, frameCount * 4)) {}
    juce::int64 getTotalLength() override { return (juce::int64) header.size() + frameCount * 4; }
    bool isExhausted() override { return position >= getTotalLength(); }
    juce::int64 getPosition() override { return position; }
    bool setPosition (juce::int64 p) override
    {
        // A position outside the file is moved to its nearest end and still reported as a success,
        // so read never indexes before the header.
        position = juce::jlimit ((juce::int64) 0, getTotalLength(), p);
        return true;
    }
    int read (void* destination, int bytes) override
    {
        auto* out = static_cast<std::uint8_t*> (destination);
        // The rest of the file can be more than an int holds, so the minimum is taken in 64 bits
        // and narrowed afterwards. At the end it is 0.
        const int n = (int) std::min<juce::int64> (bytes, getTotalLength() - position);
        for (int i = 0; i < n; ++i, ++position)
        {
            const auto offset = position - (juce::int64) header.size();
            // Each frame is four bytes holding its number twice, low byte first, with 15 bits kept
            // so that it stays positive. Frame 512 is at offsets 2048 to 2051 and reads 0, 2, 0,
            // 2.
            out[i] = offset < 0 ? header[(size_t) position] : (std::uint8_t) (((offset / 4) & 0x7FFF) >> (8 * (offset & 1)));
        }
        return n;
    }

private:
    Bytes header;
    juce::int64 position = 0;
};

TEST (ZennetSoundChunks, AFileBeyondFourGigabytesPlaysToItsEnd)
{
    auto opened = ZennetAudioFile::decode (std::make_unique<HugeRf64>());
    ASSERT_EQ (opened.status, ZennetAudioFile::Status::ok);
    auto& reader = *opened.reader;
    ASSERT_EQ (reader.lengthInSamples, HugeRf64::frameCount);
    juce::AudioBuffer<float> buffer (2, 4);
    // These four frames begin 16 bytes before the end of the file, far past what a 32-bit byte
    // position can reach. Their samples are 32764 to 32767.
    const auto last = HugeRf64::frameCount - 4;
    ASSERT_TRUE (reader.read (&buffer, 0, 4, last, true, true));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (buffer.getSample (1, i), (float) ((last + i) & 0x7FFF) / 32768.0f) << i;
}

// The player, as a chain hears it: a file with metadata plays the samples of
// the same file without.
TEST (ZennetSoundChunks, MetadataChangesNothingThatPlays)
{
    TemporaryFolder folder;
    // Every call uses a fresh model, so nothing carries over from the file heard before. The file
    // must have settled as loaded before play is called, or the render would not be of its
    // samples.
    const auto hear = [&folder] (const char* name, const Bytes& bytes) {
        const auto file = folder.get().getChildFile (name);
        file.replaceWithData (bytes.data(), bytes.size());
        ModuleFxZennetModel m;
        prepare (m);
        m.getTransport().setFile (file);
        EXPECT_EQ (settle (m), ZennetPlayer::LoadState::loaded) << name;
        m.getTransport().play();
        return render (m, 2048).left;
    };
    for (const bool big : { false, true })
    {
        const auto file = folder.get().getChildFile (big ? "tone.aiff" : "tone.wav");
        ASSERT_TRUE (writeTone (file, big ? Format::aiff : Format::wav16, 44100.0, 0.1, 1000.0, 0.5f));
        juce::MemoryBlock block;
        file.loadFileAsData (block);
        const auto* p = static_cast<const std::uint8_t*> (block.getData());
        const Bytes plain (p, p + block.getSize());
        // The writer's chunks, with metadata before and after each.
        std::vector<Chunk> chunks, marked;
        // Splits the tone file back into chunks. The bodies are copied by their declared sizes,
        // which must therefore be true, as in a file from an ordinary writer.
        for (size_t at = 12; at + 8 <= plain.size();)
        {
            std::uint64_t size = 0;
            // The first size byte is shifted by 24 when big and by 0 otherwise.
            for (int k = 0; k < 4; ++k)
                size |= (std::uint64_t) plain[at + 4 + (size_t) k] << (8 * (big ? 3 - k : k));
            chunks.push_back ({ std::string (plain.begin() + (std::ptrdiff_t) at, plain.begin() + (std::ptrdiff_t) at + 4),
                                Bytes (plain.begin() + (std::ptrdiff_t) at + 8, plain.begin() + (std::ptrdiff_t) (at + 8 + size)) });
            at += 8 + size + (size & 1);
        }
        // At least a format and a sample data chunk, or there is nothing to put metadata between.
        ASSERT_GE (chunks.size(), 2u);
        for (const auto& c : chunks)
        {
            for (const auto& meta : metadata())
                marked.push_back (big ? Chunk { "INST", meta.body } : meta);
            marked.push_back (c);
        }
        // Each chunk got metadata in front of it, so this one puts some after the last as well.
        if (big)
            marked.push_back ({ "COMT", Bytes (9, 4) });
        else
            marked.push_back ({ "iXML", text ("<BWFXML/>") });
        const auto withMetadata = container (marked, big);
        // Guards against comparing a file with itself. One set of metadata adds 810 bytes with its
        // headers, and a set stands before each chunk.
        ASSERT_GT (withMetadata.size(), plain.size() + 600);
        // The plain file is rebuilt by container too, so the two files differ in their metadata
        // and in the sizes that count it.
        const auto heard = hear (big ? "plain.aiff" : "plain.wav", container (chunks, big));
        // Two silent renders would be equal, so the tone must be heard before the comparison means
        // anything.
        EXPECT_GT (*std::max_element (heard.begin(), heard.end()), 0.4f);
        EXPECT_TRUE (hear (big ? "marked.aiff" : "marked.wav", withMetadata) == heard) << big;
    }
}

} // namespace zennet_sound_chunks_test
