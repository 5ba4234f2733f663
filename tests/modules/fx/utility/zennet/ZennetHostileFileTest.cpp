// Files a preset may name, crafted or unlucky, in every format the player
// reads: each is refused (silence, "failed") or plays, and neither a block,
// a preparation nor the module's removal waits on it. A decode that takes
// seconds (a gigabyte of unknown length) is abandoned, not waited for.
#include "ZennetTestSupport.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// This directory's tests compile as one unit: names of its own.
namespace zennet_hostile_file_test {

using namespace zennet_test;
using Bytes = std::vector<std::uint8_t>;

namespace
{
// What no block, preparation or removal may wait, in milliseconds.
constexpr double mostWaitMs = 50.0;
constexpr int block = 512;

Bytes bytesOf (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    const auto* p = static_cast<const std::uint8_t*> (data.getData());
    return { p, p + data.getSize() };
}

// Where a chunk of the id starts.
size_t chunkAt (const Bytes& b, const char* id)
{
    const auto at = std::search (b.begin(), b.end(), id, id + 4);
    EXPECT_NE (at, b.end()) << id;
    return (size_t) (at - b.begin());
}

template <class Action>
double millisecondsOf (Action&& action)
{
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
}

// A FLAC's stream information block: its channels and its declared length.
void setFlacChannels (Bytes& b, int channels)
{
    b[20] = (std::uint8_t) ((b[20] & 0xF1) | ((channels - 1) << 1));
}

void setFlacFrames (Bytes& b, std::uint64_t frames)
{
    b[21] = (std::uint8_t) ((b[21] & 0xF0) | ((frames >> 32) & 0x0F));
    for (int k = 0; k < 4; ++k)
        b[22 + (size_t) k] = (std::uint8_t) (frames >> (24 - 8 * k));
}

// Where a FLAC's frames start: after "fLaC" and the last metadata block.
juce::int64 flacAudioStart (const Bytes& b)
{
    size_t at = 4;
    for (bool last = false; ! last && at + 4 <= b.size();)
    {
        last = (b[at] & 0x80) != 0;
        at += 4 + ((size_t) b[at + 1] << 16 | (size_t) b[at + 2] << 8 | (size_t) b[at + 3]);
    }
    return at <= b.size() ? (juce::int64) at : -1;
}

// The byte of an Ogg file's identification header that holds its channels.
size_t oggChannelsAt (const Bytes& b)
{
    return 27 + (size_t) b[26] + 11;
}

// "fLaC" and a stream information block of 16-bit stereo at 44.1 kHz that
// declares no length, then zeros (a sparse file) up to `bytes`.
bool writeFlacOfUnknownLength (const juce::File& file, juce::int64 bytes)
{
    const Bytes head { 'f', 'L', 'a', 'C', 0x80, 0, 0, 34, 0x10, 0x00, 0x10, 0x00, 0, 0, 0, 0, 0, 0, 0x0A, 0xC4, 0x42, 0xF0, 0, 0, 0, 0 };
    Bytes all = head;
    all.resize (head.size() + 16, 0); // the checksum
    return file.replaceWithData (all.data(), all.size()) && ::truncate (file.getFullPathName().toRawUTF8(), (off_t) bytes) == 0;
}

// A 16-bit stereo WAV at 48 kHz whose data chunk declares 0xFFFFFFFF bytes
// (a writer that never closed it), then zeros up to `bytes`.
bool writeWavOfUnknownLength (const juce::File& file, juce::int64 bytes)
{
    const Bytes head { 'R', 'I', 'F', 'F', 0xFF, 0xFF, 0xFF, 0xFF, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 2, 0,
                       0x80, 0xBB, 0, 0, 0x00, 0xEE, 0x02, 0, 4, 0, 16, 0, 'd', 'a', 't', 'a', 0xFF, 0xFF, 0xFF, 0xFF };
    return file.replaceWithData (head.data(), head.size()) && ::truncate (file.getFullPathName().toRawUTF8(), (off_t) bytes) == 0;
}

struct Heard
{
    ZennetPlayer::LoadState state = ZennetPlayer::LoadState::none;
    double longestBlockMs = 0.0, prepareMs = 0.0, removeMs = 0.0;
    double length = 0.0, position = 0.0;
    float loudest = 0.0f;
    bool clean = true;
    juce::String stateAfter; // the module's state element at the end
};

// What the module is set to before the file is named: a refused file
// changes none of it.
constexpr float level = 0.6f;
const juce::String earlierTake { "/music/earlier-take.wav" };

juce::String stateOf (ModuleFxZennetModel& m)
{
    return m.getModuleStateElement()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
}

// The file named as a preset names it, played for `seconds` (the worker's
// work done before each block unless `slow`: then the module's own thread
// alone decodes and nothing waits for it), `whilePlaying` done after a few
// blocks, a seek to the middle, a new host rate, more blocks, the removal.
Heard play (const juce::File& file, double seconds, const std::function<void()>& whilePlaying = {}, bool slow = false)
{
    Heard h;
    auto m = std::make_unique<ModuleFxZennetModel>();
    m->setParameter (ModuleFxZennetModel::outputLevelParameter, level);
    m->setTextParameter (ModuleFxZennetModel::recordedAudioFilePathText, earlierTake);
    prepare (*m);
    m->setTextParameter (ModuleFxZennetModel::audioFilePathText, file.getFullPathName());
    h.state = slow ? m->getTransport().getLoadState() : settle (*m);
    m->getTransport().play();
    std::vector<float> l ((size_t) block), r ((size_t) block);
    const int blocks = (int) std::ceil (seconds * 48000.0 / block);
    for (int k = 0; k < blocks; ++k)
    {
        if (k == 4 && whilePlaying)
            whilePlaying();
        if (k == blocks / 3)
            m->getTransport().setPosition (m->getTransport().getLengthInSeconds() / 2.0);
        if (k == 2 * blocks / 3)
            h.prepareMs = millisecondsOf ([&m] { prepare (*m, 44100.0f); });
        while (! slow && m->serviceOnThisThread())
        {
        }
        std::fill (l.begin(), l.end(), 0.0f);
        std::fill (r.begin(), r.end(), 0.0f);
        h.longestBlockMs = std::max (h.longestBlockMs, millisecondsOf ([&] { m->processBlock (l.data(), r.data(), block); }));
        for (const auto* side : { &l, &r })
            for (const float v : *side)
            {
                h.clean = h.clean && std::isfinite (v) && std::abs (v) <= ZennetAudioFile::maxSample;
                h.loudest = std::max (h.loudest, std::abs (v));
            }
    }
    if (! slow)
        h.state = m->getTransport().getLoadState();
    h.length = m->getTransport().getLengthInSeconds();
    h.position = m->getTransport().getCurrentPosition();
    h.stateAfter = stateOf (*m);
    h.removeMs = millisecondsOf ([&m] { m.reset(); });
    return h;
}

struct HostileFiles : ::testing::Test
{
    TemporaryFolder folder;

    juce::File tone (const juce::String& name, Format format, double seconds, double rate, int channels = 2)
    {
        const auto file = folder.get().getChildFile (name);
        EXPECT_TRUE (writeTone (file, format, rate, seconds, 500.0, 0.5f, channels)) << name;
        return file;
    }

    // The bytes of a tone file of the format, changed.
    juce::File spoilt (const juce::String& name, Format format, const std::function<void (Bytes&)>& spoil, int channels = 2)
    {
        const auto file = tone (name, format, 1.0, 44100.0, channels);
        auto bytes = bytesOf (file);
        spoil (bytes);
        file.replaceWithData (bytes.data(), bytes.size());
        return file;
    }

    // Cuts the file to `fraction` of its bytes (at least `least`), as
    // another program would while it plays.
    static std::function<void()> cut (const juce::File& file, double fraction, juce::int64 least = 0)
    {
        return [file, fraction, least] {
            const auto size = std::max (least, (juce::int64) ((double) file.getSize() * fraction));
            ASSERT_EQ (::truncate (file.getFullPathName().toRawUTF8(), (off_t) size), 0);
        };
    }
};
} // namespace

TEST_F (HostileFiles, EachIsRefusedOrPlaysAndNothingWaitsOnIt)
{
    using State = ZennetPlayer::LoadState;
    const auto fifo = folder.get().getChildFile ("pipe.flac");
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    // Kernel files: one that declares no size and holds text, one that
    // declares a page and holds a few bytes.
    const auto kernelLink = [this] (const char* name, const char* target) {
        const auto link = folder.get().getChildFile (name);
        EXPECT_EQ (::symlink (target, link.getFullPathName().toRawUTF8()), 0);
        return link;
    };
    const auto longWav = tone ("long.wav", Format::wav16, 2.0, 48000.0);
    const auto longFlac = tone ("long.flac", Format::flac, 2.0, 44100.0);
    const auto shortFlac = tone ("short.flac", Format::flac, 2.0, 44100.0);
    const auto longOgg = tone ("long.ogg", Format::ogg, 2.0, 44100.0);

    // FLAC frames of one channel after those of two, the header saying two.
    const auto stereo = bytesOf (tone ("stereo.flac", Format::flac, 1.0, 44100.0));
    const auto mono = bytesOf (tone ("mono.flac", Format::flac, 1.0, 44100.0, 1));
    const auto monoAudio = flacAudioStart (mono);
    ASSERT_GT (monoAudio, 0);
    auto mixed = stereo;
    mixed.insert (mixed.end(), mono.begin() + monoAudio, mono.end());
    setFlacFrames (mixed, 2 * 44100);
    const auto mixedFlac = folder.get().getChildFile ("mixed.flac");
    mixedFlac.replaceWithData (mixed.data(), mixed.size());

    // An Ogg stream of two channels chained to one of one.
    auto chained = bytesOf (tone ("two.ogg", Format::ogg, 0.5, 44100.0));
    const auto oneChannel = bytesOf (tone ("one.ogg", Format::ogg, 0.5, 44100.0, 1));
    chained.insert (chained.end(), oneChannel.begin(), oneChannel.end());
    const auto chainedOgg = folder.get().getChildFile ("chained.ogg");
    chainedOgg.replaceWithData (chained.data(), chained.size());

    const auto bigWav = folder.get().getChildFile ("big.wav");
    ASSERT_TRUE (writeWavOfUnknownLength (bigWav, (juce::int64) 1 << 30));

    struct Case
    {
        const char* what;
        juce::File file;
        State state;               // failed: refused
        double mostLength = 0.0;   // when it plays: the length it may read at the end
        std::function<void()> whilePlaying = {};
        bool sounds = true;        // when it plays: it holds more than silence
    };
    const Case cases[] {
        { "WAV of 65535 channels",
          spoilt ("channels.wav", Format::wav16, [] (Bytes& b) { b[chunkAt (b, "fmt ") + 10] = b[chunkAt (b, "fmt ") + 11] = 0xFF; }),
          State::failed },
        // A frame larger than the platform reader's pass: it read none, for ever.
        { "AIFF of 1921 channels of 24 bits",
          spoilt ("wide.aiff", Format::aiff, [] (Bytes& b) {
              const auto at = chunkAt (b, "COMM");
              b[at + 8] = 1921 >> 8;
              b[at + 9] = 1921 & 0xFF;
          }),
          State::failed },
        { "FLAC whose header claims 8 channels and frames hold 2",
          spoilt ("claims.flac", Format::flac, [] (Bytes& b) { setFlacChannels (b, 8); }), State::failed },
        { "FLAC whose frames of 2 channels are followed by frames of 1 (played, then sought into)", mixedFlac, State::loaded, 2.0 },
        { "FLAC declaring 2^35 frames in its few bytes",
          spoilt ("endless.flac", Format::flac, [] (Bytes& b) { setFlacFrames (b, (std::uint64_t) 1 << 35); }), State::failed },
        { "FLAC declaring no length (its frames are counted)",
          spoilt ("unknown.flac", Format::flac, [] (Bytes& b) { setFlacFrames (b, 0); }), State::loaded, 1.0 + 1.0e-3 },
        { "FLAC cut to half while it plays", longFlac, State::loaded, 1.2, cut (longFlac, 0.5) },
        { "FLAC cut to 100 bytes while it plays", shortFlac, State::loaded, 1.0, cut (shortFlac, 0.0, 100) },
        { "Ogg whose header claims 200 channels",
          spoilt ("wide.ogg", Format::ogg, [] (Bytes& b) { b[oggChannelsAt (b)] = 200; }), State::failed },
        { "Ogg whose second link has 1 channel after a first of 2", chainedOgg, State::failed },
        { "Ogg cut to a third while it plays", longOgg, State::loaded, 1.0, cut (longOgg, 1.0 / 3.0) },
        { "WAV declaring 4 GB of samples in its 1 s",
          spoilt ("huge.wav", Format::wav16,
                  [] (Bytes& b) {
                      const auto at = chunkAt (b, "data");
                      b[at + 4] = b[at + 5] = b[at + 6] = b[at + 7] = 0xFF;
                  }),
          State::loaded, 1.0 + 1.0e-3 },
        { "WAV cut to a quarter while it plays", longWav, State::loaded, 1.0, cut (longWav, 0.25) },
        { "WAV of 1 GB of unknown length", bigWav, State::loaded, 5600.0, {}, false },
        { "a .wav link to a kernel file that holds text and declares no size",
          kernelLink ("status.wav", "/proc/self/status"), State::failed },
        { "a .flac link to a kernel file that declares a page and holds a few bytes",
          kernelLink ("online.flac", "/sys/devices/system/cpu/online"), State::failed },
        { "a FIFO named .flac", fifo, State::failed },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto heard = play (c.file, 2.5, c.whilePlaying);
        EXPECT_LT (heard.longestBlockMs, mostWaitMs);
        EXPECT_LT (heard.prepareMs, mostWaitMs);
        EXPECT_LT (heard.removeMs, mostWaitMs);
        EXPECT_TRUE (heard.clean);
        if (c.state == State::failed)
        {
            // Refused, whatever the error: nothing loaded, silence, and the
            // state as it was but for the path the preset named.
            EXPECT_NE (heard.state, State::loaded);
            EXPECT_EQ (heard.length, 0.0);
            EXPECT_EQ (heard.loudest, 0.0f);
            ModuleFxZennetModel before;
            before.setParameter (ModuleFxZennetModel::outputLevelParameter, level);
            before.setTextParameter (ModuleFxZennetModel::recordedAudioFilePathText, earlierTake);
            before.setTextParameter (ModuleFxZennetModel::audioFilePathText, c.file.getFullPathName());
            EXPECT_EQ (heard.stateAfter, stateOf (before));
            continue;
        }
        EXPECT_EQ (heard.state, State::loaded);
        EXPECT_EQ (heard.loudest > 0.0f, c.sounds);
        EXPECT_GT (heard.length, 0.0);
        EXPECT_LE (heard.length, c.mostLength);
        // A file that does not loop has ended: at its end, whatever it held.
        if (heard.length < 2.0)
        {
            EXPECT_EQ (heard.position, heard.length);
        }
    }
}

// A FLAC made by hand, one frame of 16 samples of one value, read without
// the platform's writer: the stream information and the frame as the format
// lays them out, and the same with a header that claims two channels.
TEST (ZennetFlac, AHandMadeFileGivesItsFrameAndAFalseHeaderIsRefused)
{
    const Bytes file { 'f', 'L', 'a', 'C', 0x80, 0x00, 0x00, 0x22, 0x00, 0x10, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0a, 0xc4,
                       0x40, 0xf0, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                       0x00, 0x00, 0xff, 0xf8, 0x69, 0x08, 0x00, 0x0f, 0x30, 0x00, 0x12, 0x34, 0xaa, 0x3b };
    auto opened = ZennetAudioFile::decode (std::make_unique<juce::MemoryInputStream> (file.data(), file.size(), true));
    ASSERT_EQ (opened.status, ZennetAudioFile::Status::ok);
    auto& reader = *opened.reader;
    EXPECT_EQ (reader.numChannels, 1u);
    EXPECT_EQ (reader.sampleRate, 44100.0);
    ASSERT_EQ (reader.lengthInSamples, 16);
    juce::AudioBuffer<float> out (1, 20);
    ASSERT_TRUE (reader.read (&out, 0, 20, 0, true, false));
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ (out.getSample (0, i), i < 16 ? (float) 0x1234 / 32768.0f : 0.0f) << i;

    auto twoChannels = file;
    setFlacChannels (twoChannels, 2);
    EXPECT_EQ (ZennetAudioFile::decode (std::make_unique<juce::MemoryInputStream> (twoChannels.data(), twoChannels.size(), true)).status,
               ZennetAudioFile::Status::unreadable);
}

// A gigabyte of FLAC of unknown length: its frames would be counted for
// seconds. Meanwhile blocks, a preparation, another file and the module's
// removal go ahead without waiting.
TEST_F (HostileFiles, ASlowDecodeIsAbandonedNeverWaitedFor)
{
    const auto big = folder.get().getChildFile ("big.flac");
    ASSERT_TRUE (writeFlacOfUnknownLength (big, (juce::int64) 1 << 30));
    const auto small = tone ("small.wav", Format::wav16, 0.5, 48000.0);

    auto m = std::make_unique<ModuleFxZennetModel>();
    prepare (*m);
    const auto untilLoadedOrFailed = [&m] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (5);
        while (m->getTransport().getLoadState() == ZennetPlayer::LoadState::loading && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        return m->getTransport().getLoadState();
    };
    // Another file asked for while the count runs is opened at once.
    m->getTransport().setFile (big);
    std::this_thread::sleep_for (std::chrono::milliseconds (20));
    ASSERT_EQ (m->getTransport().getLoadState(), ZennetPlayer::LoadState::loading);
    m->getTransport().setFile (small);
    EXPECT_EQ (untilLoadedOrFailed(), ZennetPlayer::LoadState::loaded);

    m->getTransport().setFile (big);
    m->getTransport().play();
    std::this_thread::sleep_for (std::chrono::milliseconds (20));
    std::vector<float> l ((size_t) block), r ((size_t) block);
    double longest = 0.0;
    for (int k = 0; k < 8; ++k)
        longest = std::max (longest, millisecondsOf ([&] { m->processBlock (l.data(), r.data(), block); }));
    EXPECT_LT (longest, mostWaitMs);
    EXPECT_LT (millisecondsOf ([&m] { prepare (*m, 96000.0f); }), mostWaitMs);
    EXPECT_LT (millisecondsOf ([&m] { m->getTransport().setPosition (1.0); }), mostWaitMs);
    ASSERT_EQ (m->getTransport().getLoadState(), ZennetPlayer::LoadState::loading) << "the count is still running";
    EXPECT_LT (millisecondsOf ([&m] { m.reset(); }), mostWaitMs);

    // The whole table again with the module's own thread decoding alone.
    const auto heard = play (big, 0.3, {}, true);
    EXPECT_LT (heard.longestBlockMs, mostWaitMs);
    EXPECT_LT (heard.prepareMs, mostWaitMs);
    EXPECT_LT (heard.removeMs, mostWaitMs);
    EXPECT_EQ (heard.loudest, 0.0f);
}

} // namespace zennet_hostile_file_test
