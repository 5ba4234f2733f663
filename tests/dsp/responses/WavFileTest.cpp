/*
 * Builds WAV images in memory and checks what the reader makes of them: samples as doubles, or a
 * refusal that leaves the object as if nothing had been opened. The core is one table whose rows
 * pair a file image with a refusal or with the channels, rate and interleaved samples expected,
 * and a single test runs every row through openWavData. The other tests cover index bounds,
 * closing, a cap on frames, opening by path and byte swapping.
 */
#include "dsp/responses/WavFile.h"

#include "support/TemporaryFolder.h"
#include "support/dsp/WavBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sys/stat.h>

namespace
{
using Bytes = std::vector<std::uint8_t>;
using Format = WavBytes::Format;

// Tag 1 is integer PCM, 3 is IEEE float and 0xfffe is the extensible form. blockAlign keeps its
// default from WavBytes; cases that need a wrong one set it afterwards.
Format format (std::uint16_t tag, std::uint16_t channels, std::uint16_t bits, std::uint32_t rate = 48000)
{
    Format f;
    f.tag = tag;
    f.channels = channels;
    f.bits = bits;
    f.rate = rate;
    return f;
}

// Writes the low three bytes of each code, least significant first, and drops the top byte:
// 0x7fffff becomes ff ff 7f. Negative samples are given as 24-bit two's complement, so 0xffffff
// means -1.
Bytes pcm24 (std::initializer_list<std::uint32_t> codes)
{
    Bytes out;
    for (auto c : codes)
        for (int i = 0; i < 3; ++i)
            out.push_back ((std::uint8_t) (c >> (8 * i)));
    return out;
}

// A refused row can end after loads, because FixtureTable does not look at the later fields then.
// samples is interleaved, and its size is the expected getNumSamples, which counts values over all
// channels, not frames.
struct Case
{
    const char* name;
    Bytes file;
    bool loads;
    int channels = 1;
    int rate = 48000;
    std::vector<double> samples {};
};

std::vector<Case> cases()
{
    const auto mono16 = format (1, 1, 16);
    const auto four = WavBytes::pcm16 ({ 100, -100, 200, -200 });
    // Integer samples scale by sign, so that both ends reach exactly 1 in magnitude: negative
    // 16-bit values are divided by 32768 and positive ones by 32767. The 24-bit and 32-bit rows
    // follow the same rule with their own limits.
    const std::vector<double> fourRead { 100.0 / 32767, -100.0 / 32768, 200.0 / 32767, -200.0 / 32768 };
    // These bytes spell a data chunk header of size 16 inside another chunk. A reader that
    // searched for the text instead of stepping from chunk to chunk would take x and y for
    // samples.
    Bytes textWithData { 'I', 'N', 'F', 'O', 'd', 'a', 't', 'a', 0x10, 0, 0, 0, 'x', 'y' };

    auto headerOnly = WavBytes().fmt (mono16).finish();
    // Keeps the 12-byte RIFF header, the 8-byte chunk header and only 10 of the 16 format bytes.
    headerOnly.resize (30);

    auto withZeroRate = mono16;
    withZeroRate.rate = 0;
    auto withZeroChannels = mono16;
    withZeroChannels.channels = 0;
    auto withHugeRate = mono16;
    // Above 2147483647, so it turns negative when narrowed to a 32-bit int; a check against the
    // upper limit alone would then let it through.
    withHugeRate.rate = 0xd5fe7c00u;
    auto withSmallAlign = mono16;
    // A mono 16-bit frame takes 2 bytes. Dividing the row's 3 declared bytes by this alignment
    // would give 3 samples, or 6 bytes, and run into the next chunk; dividing by 2 gives the one
    // sample expected.
    withSmallAlign.blockAlign = 1;
    auto withZeroAlign = mono16;
    // Unlike the too small value above, which still loads, zero must be refused: it cannot serve
    // as a divisor for counting frames.
    withZeroAlign.blockAlign = 0;

    // Rows before the blank line load, those after it are refused. A second argument to data or a
    // third to chunk is the declared size, which may differ from the bytes present. A data chunk
    // that claims too much is cut to what is there, in whole frames: three 16-bit values give
    // three mono samples but one stereo frame. Stored floats may exceed 1, as 1.5 does, but are
    // limited to 1000 either way, and non-finite ones become 0. The rate limits are inclusive:
    // 1000 and 768000 load, 999 and 768001 do not.
    return {
        { "pcm16 mono full scale", WavBytes().fmt (mono16).data (WavBytes::pcm16 ({ -32768, 32767, -1, 0 })).finish(), true, 1, 48000,
          { -1.0, 1.0, -1.0 / 32768, 0.0 } },
        { "pcm24 stereo full scale", WavBytes().fmt (format (1, 2, 24, 44100)).data (pcm24 ({ 0x800000, 0x7fffff, 0xffffff, 0 })).finish(),
          true, 2, 44100, { -1.0, 1.0, -1.0 / 8388608, 0.0 } },
        { "pcm32 integer full scale", WavBytes().fmt (format (1, 1, 32)).data (WavBytes::pcm32 ({ std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max() })).finish(),
          true, 1, 48000, { -1.0, 1.0 } },
        { "float32 as stored", WavBytes().fmt (format (3, 1, 32)).data (WavBytes::float32 ({ 0.25f, -0.5f, 1.5f })).finish(), true, 1, 48000,
          { 0.25, -0.5, 1.5 } },
        { "float32 non-finite and absurd values", WavBytes().fmt (format (3, 1, 32)).data (WavBytes::float32 ({ std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1.0e9f, -1.0e9f })).finish(),
          true, 1, 48000, { 0.0, 0.0, 1000.0, -1000.0 } },
        { "extensible 24-bit stereo integers", WavBytes().extensible (format (1, 2, 24, 44100), 1, 24).data (pcm24 ({ 0x800000, 0x7fffff, 0xffffff, 0 })).finish(),
          true, 2, 44100, { -1.0, 1.0, -1.0 / 8388608, 0.0 } },
        { "extensible float", WavBytes().extensible (format (3, 1, 32), 3, 32).data (WavBytes::float32 ({ 0.25f, -0.5f })).finish(), true, 1, 48000,
          { 0.25, -0.5 } },
        { "extensible 24 valid bits in 32", WavBytes().extensible (format (1, 1, 32), 1, 24).data (WavBytes::pcm32 ({ std::numeric_limits<std::int32_t>::min(), 0x7fffff00 })).finish(),
          true, 1, 48000, { -1.0, (double) 0x7fffff00 / 2147483647.0 } },
        { "extensible format chunk with more bytes", WavBytes().extensible (format (1, 1, 16), 1, 16, 42).data (four).finish(), true, 1, 48000, fourRead },
        { "lowest rate", WavBytes().fmt (format (1, 1, 16, 1000)).data (four).finish(), true, 1, 1000, fourRead },
        { "highest rate", WavBytes().fmt (format (1, 1, 16, 768000)).data (four).finish(), true, 1, 768000, fourRead },
        { "four channels interleaved", WavBytes().fmt (format (1, 4, 16)).data (WavBytes::pcm16 ({ 1, 2, 3, 4, 5, 6, 7, 8 })).finish(), true, 4, 48000,
          { 1.0 / 32767, 2.0 / 32767, 3.0 / 32767, 4.0 / 32767, 5.0 / 32767, 6.0 / 32767, 7.0 / 32767, 8.0 / 32767 } },
        { "format after data", WavBytes().data (four).fmt (mono16).finish(), true, 1, 48000, fourRead },
        { "LIST chunk holding the text data", WavBytes().fmt (mono16).chunk ("LIST", textWithData).data (four).finish(), true, 1, 48000, fourRead },
        { "odd-sized chunk with its pad byte", WavBytes().chunk ("junk", { 1, 2, 3 }).fmt (mono16).chunk ("LIST", { 'd', 'a', 't' }).data (four).finish(), true, 1, 48000, fourRead },
        { "format chunk with extension bytes", WavBytes().fmt (mono16, 18).data (four).finish(), true, 1, 48000, fourRead },
        { "data truncated", WavBytes().fmt (mono16).data (WavBytes::pcm16 ({ 100, -100, 200 }), 16).finish(), true, 1, 48000,
          { 100.0 / 32767, -100.0 / 32768, 200.0 / 32767 } },
        { "stereo data truncated inside a frame", WavBytes().fmt (format (1, 2, 16)).data (WavBytes::pcm16 ({ 100, -100, 200 }), 16).finish(), true, 2, 48000,
          { 100.0 / 32767, -100.0 / 32768 } },
        { "huge declared data size", WavBytes().fmt (mono16).data (four, 0xffffffffLL).finish(), true, 1, 48000, fourRead },
        { "block alignment below the sample size reads only the data chunk",
          WavBytes().fmt (withSmallAlign).data (WavBytes::pcm16 ({ 32767, -32768 }), 3).chunk ("junk", { 1, 2, 3, 4 }).finish(), true, 1, 48000, { 1.0 } },
        { "odd data size keeps whole samples", WavBytes().fmt (mono16).data ({ 0xff, 0x7f, 0x01 }).finish(), true, 1, 48000, { 1.0 } },

        { "8-bit refused", WavBytes().fmt (format (1, 1, 8)).data ({ 1, 2, 3, 4 }).finish(), false },
        { "64-bit float refused", WavBytes().fmt (format (3, 1, 64)).data (WavBytes::float64 ({ 0.5 })).finish(), false },
        { "extensible without its sub-format refused", WavBytes().fmt (format (0xfffe, 1, 16), 40).data (four).finish(), false },
        { "extensible cut before its sub-format refused", WavBytes().extensible (format (1, 1, 16), 1, 16, 24).data (four).finish(), false },
        { "extensible of another sub-format refused", WavBytes().extensible (format (1, 1, 16), 2, 16).data (four).finish(), false },
        { "extensible float of 24 bits refused", WavBytes().extensible (format (3, 1, 24), 3, 24).data (pcm24 ({ 1, 2 })).finish(), false },
        { "float tag with 16 bits refused", WavBytes().fmt (format (3, 1, 16)).data (WavBytes::pcm16 ({ 32767 })).finish(), false },
        { "float tag with 24 bits refused", WavBytes().fmt (format (3, 1, 24)).data (pcm24 ({ 0x7fffff })).finish(), false },
        { "zero rate refused", WavBytes().fmt (withZeroRate).data (four).finish(), false },
        { "rate below the lowest refused", WavBytes().fmt (format (1, 1, 16, 999)).data (four).finish(), false },
        { "rate above the highest refused", WavBytes().fmt (format (1, 1, 16, 768001)).data (four).finish(), false },
        { "rate of 2147483647 refused", WavBytes().fmt (format (1, 1, 16, 2147483647u)).data (four).finish(), false },
        { "rate beyond an int refused", WavBytes().fmt (withHugeRate).data (four).finish(), false },
        { "zero channels refused", WavBytes().fmt (withZeroChannels).data (four).finish(), false },
        { "zero block alignment refused", WavBytes().fmt (withZeroAlign).data (four).finish(), false },
        { "empty data refused", WavBytes().fmt (mono16).data ({}).finish(), false },
        { "data declared empty refused", WavBytes().fmt (mono16).data (four, 0).finish(), false },
        { "no format chunk", WavBytes().data (four).finish(), false },
        { "no data chunk", WavBytes().fmt (mono16).finish(), false },
        { "format chunk too short", WavBytes().fmt (mono16, 14).data (four).finish(), false },
        { "huge chunk before data", WavBytes().fmt (mono16).chunk ("LIST", { 1, 2 }, 0xfffffff0LL).data (four).finish(), false },
        { "header truncated inside format", headerOnly, false },
        { "only the RIFF header", Bytes { 'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E' }, false },
        { "eleven bytes", Bytes { 'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V' }, false },
        { "not RIFF", Bytes { 'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E' }, false },
        { "not WAVE", Bytes { 'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' ' }, false },
        { "empty", Bytes {}, false },
    };
}

// The same state is required of a new object, after a refused open and after closeWav. The channel
// count rests at 1 while the other counts are 0, so dividing by it stays defined, and getSample
// must cope with having no buffer.
void expectNotLoaded (const CWavFile& wav)
{
    EXPECT_EQ (wav.getNumSamples(), 0);
    EXPECT_EQ (wav.getSampleRate(), 0);
    EXPECT_EQ (wav.getNumChannel(), 1);
    EXPECT_EQ (wav.getSampleData(), nullptr);
    EXPECT_EQ (wav.getSample (0), 0.0);
}
} // namespace

TEST (WavFile, FixtureTable)
{
    for (const auto& c : cases())
    {
        SCOPED_TRACE (c.name);
        // An exact-size copy, so that the address sanitizer sees any read past the end.
        Bytes exact (c.file);
        exact.shrink_to_fit();
        CWavFile wav;
        // A mismatch ends the whole test, so later rows stay unchecked until this one passes; the
        // trace names the row.
        ASSERT_EQ (wav.openWavData (exact.data(), exact.size()), c.loads);
        if (! c.loads)
        {
            expectNotLoaded (wav);
            continue;
        }
        EXPECT_EQ (wav.getNumChannel(), c.channels);
        EXPECT_EQ (wav.getSampleRate(), c.rate);
        // Has to stop on a mismatch: the loop below indexes the buffer by the expected count,
        // which could run past a shorter one.
        ASSERT_EQ (wav.getNumSamples(), (std::int64_t) c.samples.size());
        for (size_t i = 0; i < c.samples.size(); ++i)
            EXPECT_DOUBLE_EQ (wav.getSampleData()[i], c.samples[i]) << "sample " << i;
    }
}

// With two samples loaded, the valid indices are 0 and 1. Their neighbours -1 and 2 must give 0.0,
// while index 1 is checked too, so that a getSample returning 0.0 for everything would fail.
TEST (WavFile, BoundsAndClose)
{
    CWavFile wav;
    expectNotLoaded (wav);
    const auto file = WavBytes().fmt (format (1, 1, 16)).data (WavBytes::pcm16 ({ 32767, -32768 })).finish();
    ASSERT_TRUE (wav.openWavData (file.data(), file.size()));
    EXPECT_EQ (wav.getSample (-1), 0.0);
    EXPECT_EQ (wav.getSample (2), 0.0);
    EXPECT_EQ (wav.getSample (1), -1.0);
    wav.closeWav();
    expectNotLoaded (wav);
}

// The cap is in frames, the sample count in values: 20 stereo values are 10 frames, and a cap of 4
// keeps the 8 values 0 to 7. getFramesInFile still reports 10, which lets a caller see that the
// file was longer.
TEST (WavFile, KeepsAtMostTheFramesAsked)
{
    std::vector<std::int16_t> values;
    for (int i = 0; i < 20; ++i)
        values.push_back ((std::int16_t) i);
    const auto file = WavBytes().fmt (format (1, 2, 16)).data (WavBytes::pcm16 (values)).finish();
    CWavFile wav;
    ASSERT_TRUE (wav.openWavData (file.data(), file.size(), 4));
    EXPECT_EQ (wav.getNumSamples(), 8);
    EXPECT_EQ (wav.getFramesInFile(), 10);
    EXPECT_DOUBLE_EQ (wav.getSample (7), 7.0 / 32767);
}

TEST (WavFile, OpensOnlyRegularFiles)
{
    TemporaryFolder folder;
    const auto path = folder.get().getChildFile ("ir.wav").getFullPathName().toStdString();
    WavBytes::write (path, WavBytes().fmt (format (1, 1, 16)).data (WavBytes::pcm16 ({ 32767 })).finish());

    CWavFile wav;
    EXPECT_TRUE (wav.openWav (path.c_str()));
    EXPECT_EQ (wav.getSample (0), 1.0);

    // A FIFO is refused without blocking; so are a folder, a missing file,
    // a relative path and no path.
    const auto fifo = folder.get().getChildFile ("fifo.wav").getFullPathName().toStdString();
    // If the FIFO could not be made, its path would simply be missing, and the refusal below would
    // pass for the wrong reason.
    ASSERT_EQ (::mkfifo (fifo.c_str(), 0600), 0);
    // wav still holds the file opened above, so the first refusal also shows that a failed open
    // discards earlier contents. Opening a FIFO for reading normally waits for a writer, and none
    // comes here, so a plain open would hang the test instead of failing it.
    for (const auto* p : { fifo.c_str(), folder.path().toRawUTF8(), "/nonexistent/ir.wav", "ir.wav", (const char*) nullptr })
    {
        EXPECT_FALSE (wav.openWav (p)) << (p != nullptr ? p : "null");
        expectNotLoaded (wav);
    }
}

TEST (WavFile, EndianSwap)
{
    // The swapped value has its top bit set, so the result is -32767 and not 32769: the sign must
    // survive the widening to int.
    EXPECT_EQ (EndianSwap::shortswap ((short) 0x0180), (int) (short) 0x8001);
    EXPECT_EQ (EndianSwap::intswap (0x01020304), 0x04030201);
    // Swapped once, 0.75f (3f400000) becomes 0000403f, a subnormal number, so the check swaps
    // twice and compares with the starting value.
    EXPECT_EQ (EndianSwap::floatswap (EndianSwap::floatswap (0.75f)), 0.75f);
    CWavFile wav;
    EXPECT_FALSE (BigEndianSystem.load());
}
