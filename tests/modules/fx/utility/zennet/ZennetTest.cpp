// The audio player and recorder: what it adds to the chain, the files it
// plays (written here, at another rate than the host's), the files it
// records (read back with the independent WAV reader), hostile paths and
// files, and its state.
#include "ZennetTestSupport.h"

#include "dsp/responses/WavFile.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

// This directory's tests compile as one unit: names of its own.
namespace zennet_test_file {

using namespace zennet_test;

namespace
{
// Expected positions, frequencies and step sizes below are worked out at this rate, so they hold
// only for a module prepared at 48000: 24000 frames are then 0.5 s, and a 1000 Hz cycle is 48
// frames.
constexpr double hostRate = 48000.0;

// Frequency from the sine's zero crossings (rising, interpolated) over the span.
double measuredFrequency (const std::vector<float>& x, int from, int to, double rate)
{
    // A crossing time is never below 0, so -1 can stand for "no crossing yet".
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (int i = from + 1; i < to; ++i)
        if (x[(size_t) i - 1] < 0.0f && x[(size_t) i] >= 0.0f)
        {
            // The line between the two samples meets zero at this fraction of a frame: -0.25 then
            // 0.75 gives -0.25 / -1.0 = 0.25 past i - 1. The first sample is strictly negative and
            // the second is not, so the divisor is never zero.
            const double t = (i - 1) + (double) x[(size_t) i - 1] / (double) (x[(size_t) i - 1] - x[(size_t) i]);
            // The first crossing only opens the span and isn't counted, so crossings is the number
            // of whole cycles between first and last.
            if (first < 0.0)
                first = t;
            else
                ++crossings;
            last = t;
        }
    // Fewer than two crossings give 0 instead of dividing by an empty span. At 48000, 399 cycles
    // over 19152 frames give 1000 Hz.
    return crossings > 0 ? crossings * rate / (last - first) : 0.0;
}

double rms (const std::vector<float>& x, int from, int to)
{
    double sum = 0.0;
    for (int i = from; i < to; ++i)
        sum += (double) x[(size_t) i] * (double) x[(size_t) i];
    // The range must not be empty: with to equal to from this is 0 / 0, a NaN, which no tolerance
    // check accepts.
    return std::sqrt (sum / (to - from));
}

// The largest error of predicting each sample of a sine of w (radians per
// sample) from the two before: a gap or a step shows at once.
double sineResidual (const std::vector<float>& x, int from, int to, double w)
{
    // Any steady sine obeys x[i] = 2 cos(w) x[i-1] - x[i-2], whatever its amplitude and phase, so
    // neither has to be known. For 1000 Hz at 48000 w is about 0.1309 and c about 1.9829. A fade
    // breaks the relation, so callers start their range after it.
    const double c = 2.0 * std::cos (w);
    double worst = 0.0;
    for (int i = from + 2; i < to; ++i)
        worst = std::max (worst, std::abs ((double) x[(size_t) i] - c * (double) x[(size_t) i - 1] + (double) x[(size_t) i - 2]));
    return worst;
}

// Each test gets a fresh folder and module. Members are destroyed in reverse order, so the module
// goes before the folder object that holds the files it may have open.
struct Zennet : ::testing::Test
{
    TemporaryFolder folder;
    std::unique_ptr<ModuleFxZennetModel> m = std::make_unique<ModuleFxZennetModel>();

    void SetUp() override { prepare (*m); }

    // Writes a 1000 Hz tone of peak 0.5. The default file rate of 44100 differs from the host's
    // 48000, so playing it also exercises the rate conversion. The write is checked with EXPECT
    // because gtest's ASSERT needs a function that returns void.
    juce::File tone (const char* name, Format format, double seconds = 1.0, double rate = 44100.0, int channels = 2)
    {
        const auto file = folder.get().getChildFile (name);
        EXPECT_TRUE (writeTone (file, format, rate, seconds, 1000.0, 0.5f, channels)) << name;
        return file;
    }
};

std::vector<std::uint8_t> bytesOf (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    const auto* p = static_cast<const std::uint8_t*> (block.getData());
    // The two pointers pick the vector's range constructor. A file that can't be loaded leaves the
    // block empty and gives an empty vector, in which chunkAt finds nothing.
    return { p, p + block.getSize() };
}

// Where a RIFF chunk starts (its four-letter id), 0 when there is none.
size_t chunkAt (const std::vector<std::uint8_t>& bytes, const char* id)
{
    // The first 12 bytes are the RIFF id, the size and the form type, so a chunk found here is
    // never at 0 and 0 stays free to mean none. Adding 8 to i, rather than taking it from the
    // size, keeps a short vector from wrapping the unsigned compare.
    for (size_t i = 12; i + 8 <= bytes.size(); ++i)
        if (std::memcmp (&bytes[i], id, 4) == 0)
            return i;
    return 0;
}
} // namespace

TEST_F (Zennet, WithoutAFileItPassesItsInputAndAlwaysGivesTwoChannels)
{
    EXPECT_EQ (m->getOutputsUsed(), 2);
    m->setInputsUsed (1);
    EXPECT_EQ (m->getOutputsUsed(), 2);
    // The small sawtooth of period 7 on the sine makes neighbouring samples differ irregularly, so
    // a delay of one frame or any smoothing breaks the exact comparison below.
    const auto signal = [] (int i) { return 0.3f * (float) std::sin (0.01 * i) + 1.0e-3f * (float) (i % 7); };

    struct Case
    {
        int inputs;
        float level, gain;
    };
    // Level 0.5 is unity, 1.0 doubles and 0 silences. The level is set before prepare, and the
    // gain has to be exact from the very first frame.
    for (const auto c : { Case { 2, 0.5f, 1.0f }, Case { 1, 0.5f, 1.0f }, Case { 2, 1.0f, 2.0f }, Case { 2, 0.0f, 0.0f } })
    {
        ModuleFxZennetModel z;
        z.setParameter (ModuleFxZennetModel::outputLevelParameter, c.level);
        prepare (z, 48000.0f, 256, c.inputs);
        std::vector<float> l (1000), r (1000);
        for (int i = 0; i < 1000; ++i)
        {
            l[(size_t) i] = signal (i);
            // With one input in use the right buffer holds 99, a value that must not reach the
            // output: the right side has to be the left input's copy.
            r[(size_t) i] = c.inputs == 2 ? -signal (i) : 99.0f;
        }
        // All 1000 frames go in one call although prepare was given 256.
        z.processBlock (l.data(), r.data(), 1000);
        for (int i = 0; i < 1000; ++i)
        {
            // Exact equality is fair here because the gains are 0, 1 and 2, and multiplying a
            // float of this size by them does not round.
            ASSERT_EQ (l[(size_t) i], c.gain * signal (i)) << "inputs " << c.inputs << " level " << c.level << " at " << i;
            ASSERT_EQ (r[(size_t) i], c.gain * (c.inputs == 2 ? -signal (i) : signal (i))) << c.inputs << " at " << i;
        }
    }
}

TEST_F (Zennet, PlaysFilesOfEveryFormatAtTheHostRate)
{
    struct Case
    {
        const char* name;
        Format format;
        double levelToleranceDb;
    };
    // Vorbis is lossy, so the Ogg file gets 0.5 dB of room where the others get 0.1 dB, about 1.2
    // percent.
    const Case cases[] { { "t16.wav", Format::wav16, 0.1 },    { "t24.wav", Format::wav24, 0.1 },
                         { "tf.wav", Format::wavFloat, 0.1 },  { "t.aiff", Format::aiff, 0.1 },
                         { "t.flac", Format::flac, 0.1 },      { "t.ogg", Format::ogg, 0.5 } };
    const double expectedRms = 0.5 / std::sqrt (2.0);
    for (const auto& c : cases)
    {
        m->getTransport().setFile (tone (c.name, c.format));
        ASSERT_EQ (settle (*m), ZennetPlayer::LoadState::loaded) << c.name;
        EXPECT_NEAR (m->getTransport().getLengthInSeconds(), 1.0, 1.0e-3) << c.name;
        m->getTransport().play();
        const auto out = render (*m, 24000);
        // The first 4800 frames (0.1 s) are left out so the start of playback doesn't count. The
        // other 19200 hold 400 cycles. A file played without rate conversion would read 1000 *
        // 48000 / 44100, about 1088 Hz, far outside the tolerance.
        const double f = measuredFrequency (out.left, 4800, 24000, hostRate);
        EXPECT_NEAR (f, 1000.0, 0.5) << c.name;
        EXPECT_NEAR (20.0 * std::log10 (rms (out.left, 4800, 24000) / expectedRms), 0.0, c.levelToleranceDb) << c.name;
        EXPECT_NEAR (20.0 * std::log10 (rms (out.right, 4800, 24000) / expectedRms), 0.0, c.levelToleranceDb) << c.name;
        EXPECT_NEAR (m->getTransport().getCurrentPosition(), 24000.0 / hostRate, 0.01) << c.name;
        // Stopping returns to zero. Without it the next file would start as soon as it loaded,
        // since a file set while playing plays on, and the position check would no longer start
        // from a known point.
        m->getTransport().stop();
    }
}

TEST_F (Zennet, AMonoFilePlaysOnBothSidesAndTheLevelScalesTheFile)
{
    m->getTransport().setFile (tone ("mono.wav", Format::wav16, 0.5, 44100.0, 1));
    ASSERT_EQ (settle (*m), ZennetPlayer::LoadState::loaded);
    // Level 1 is a gain of 2, so the tone's peak of 0.5 becomes 1.0 and its RMS 1 / sqrt(2), about
    // 0.707.
    m->setParameter (ModuleFxZennetModel::outputLevelParameter, 1.0f);
    m->forceCalcParams();
    m->getTransport().play();
    const auto out = render (*m, 9600);
    EXPECT_NEAR (rms (out.left, 2400, 9600), 1.0 / std::sqrt (2.0), 0.01);
    for (int i = 0; i < 9600; ++i)
        ASSERT_EQ (out.left[(size_t) i], out.right[(size_t) i]) << i;
}

TEST_F (Zennet, LoopingWrapsWithoutAGap)
{
    // 100 whole cycles: looped, one unbroken sine.
    m->getTransport().setLooping (true);
    // At the host rate 0.1 s is 4800 frames, so the 24000 rendered below make five passes, and the
    // joins at 4800, 9600, 14400 and 19200 fall inside the checked span.
    m->getTransport().setFile (tone ("loop.wav", Format::wavFloat, 0.1));
    ASSERT_EQ (settle (*m), ZennetPlayer::LoadState::loaded);
    m->getTransport().play();
    auto out = render (*m, 24000, 128);
    // Slipping by a single frame at a join would move the signal by up to 0.5 * 0.1309, about
    // 0.065, more than thirty times this limit.
    EXPECT_LT (sineResidual (out.left, 1200, 24000, 2.0 * M_PI * 1000.0 / hostRate), 2.0e-3);
    EXPECT_NEAR (rms (out.left, 1200, 24000), 0.5 / std::sqrt (2.0), 0.005);
    // Half a second has played of a 0.1 s file, so the position has to wrap with the loop and not
    // count on.
    EXPECT_LT (m->getTransport().getCurrentPosition(), m->getTransport().getLengthInSeconds());

    // Looping switched on after the file was read to its end plays on too.
    m->getTransport().setLooping (false);
    m->getTransport().stop();
    m->getTransport().play();
    // These 512 frames play about 11 ms of the 100 ms file, while the read-ahead of about 0.35 s
    // has room for all the rest. Looping therefore comes on when the reader has no more of the
    // file to fetch.
    render (*m, 512);
    m->getTransport().setLooping (true);
    out = render (*m, 24000, 128);
    // The measured half starts at 0.25 s, well after the file's own end at 0.1 s, so without the
    // loop it would be silence and the RMS near 0 instead of about 0.354.
    EXPECT_GT (rms (out.left, 12000, 24000), 0.3);
}

TEST_F (Zennet, TheEndOfAFileThatDoesNotLoopReadsAsItsLength)
{
    m->getTransport().setFile (tone ("end.wav", Format::wav16, 0.1));
    ASSERT_EQ (settle (*m), ZennetPlayer::LoadState::loaded);
    m->getTransport().play();
    const auto out = render (*m, 9600);
    // 9600 frames are twice the file's 4800 at the host rate. The position must stay at the length
    // and not run on with the blocks.
    EXPECT_DOUBLE_EQ (m->getTransport().getCurrentPosition(), m->getTransport().getLengthInSeconds());
    EXPECT_LT (rms (out.left, 6000, 9600), 1.0e-6) << "silence after the end";
}

TEST_F (Zennet, AFileChosenWhilePlayingStartsAtOnceWhilePausedOrStoppedItWaitsAtZero)
{
    const auto a = tone ("a.wav", Format::wav16), b = tone ("b.wav", Format::wav16);
    m->getTransport().setFile (a);
    settle (*m);
    m->getTransport().play();
    render (*m, 4800);
    m->getTransport().setFile (b);
    settle (*m);
    auto out = render (*m, 4800);
    EXPECT_GT (rms (out.left, 2400, 4800), 0.3) << "playing on with the new file";
    // The new file has played 4800 frames from its own start, 0.1 s. Carrying on from the old
    // file's position would read about 0.2.
    EXPECT_NEAR (m->getTransport().getCurrentPosition(), 0.1, 0.01);

    for (const bool stop : { false, true })
    {
        if (stop)
            m->getTransport().stop();
        else
            m->getTransport().pause();
        // Lets the fade of the pause or stop run out, so that the render after the new file is set
        // has to be zero from its first frame.
        render (*m, 512);
        // The paused pass chooses b again, the file already loaded and standing past 0.1 s, so
        // choosing the same file must also return to zero. The stopped pass then changes to a.
        m->getTransport().setFile (stop ? a : b);
        settle (*m);
        out = render (*m, 2400);
        EXPECT_EQ (rms (out.left, 0, 2400), 0.0) << (stop ? "stopped" : "paused");
        EXPECT_EQ (m->getTransport().getCurrentPosition(), 0.0);
        EXPECT_FALSE (m->getTransport().isPlaying());
    }
}

TEST_F (Zennet, StopAndSeekFadeTheOldSignalOutInsteadOfCuttingIt)
{
    m->getTransport().setFile (tone ("fade.wav", Format::wav16));
    settle (*m);
    m->getTransport().play();
    render (*m, 4800);
    // A step would jump by up to the amplitude within one sample.
    m->getTransport().setPosition (0.5123);
    auto out = render (*m, 2048, 64);
    double biggestStep = 0.0;
    for (size_t i = 1; i < out.left.size(); ++i)
        biggestStep = std::max (biggestStep, (double) std::abs (out.left[i] - out.left[i - 1]));
    // A 1000 Hz sine of peak 0.5 moves at most about 0.0654 from one frame to the next. The extra
    // 0.01 leaves room for the slope of the fades.
    EXPECT_LT (biggestStep, 0.5 * 2.0 * M_PI * 1000.0 / hostRate + 0.01);
    // 0.5123 plus 2048 frames is about 0.555 s. Had the seek been lost, the position would be
    // about 0.143.
    EXPECT_NEAR (m->getTransport().getCurrentPosition(), 0.5123 + 2048 / hostRate, 0.01);

    m->getTransport().stop();
    out = render (*m, 512, 64);
    for (size_t i = 1; i < out.left.size(); ++i)
        ASSERT_LT (std::abs (out.left[i] - out.left[i - 1]), 0.08f) << i;
    // From fadeFrames on the output must be exactly zero, not just quiet: the fade ends in silence
    // within its stated length.
    for (size_t i = ZennetPlayer::fadeFrames; i < out.left.size(); ++i)
        ASSERT_EQ (out.left[i], 0.0f) << "silent within the fade, at " << i;
    EXPECT_EQ (m->getTransport().getCurrentPosition(), 0.0);

    // Before the track or past it: 0 or the length.
    m->getTransport().setPosition (-3.0);
    // No block is rendered between the seek and this read, so the clamped position must show at
    // once.
    EXPECT_EQ (m->getTransport().getCurrentPosition(), 0.0);
    m->getTransport().setPosition (30.0);
    EXPECT_EQ (m->getTransport().getCurrentPosition(), m->getTransport().getLengthInSeconds());
}

TEST_F (Zennet, RecordsWhatItPlaysOutAsATwoChannelSixteenBitFileAtTheHostRate)
{
    const auto file = folder.get().getChildFile ("take.wav");
    ASSERT_TRUE (m->getRecording().start (file, m->getSampleRate()));
    EXPECT_TRUE (m->getRecording().isRecording());
    const auto signal = [] (int i) { return 0.7f * (float) std::sin (0.013 * i) * (float) std::cos (0.0007 * i); };
    // Two seconds, as much as the recording ring holds at this rate.
    const int frames = 96000;
    const auto out = render (*m, frames, 256, signal);
    // The take must be finished before the file is opened, or its header and last frames may not
    // be on disk.
    ASSERT_TRUE (endTake (*m));
    EXPECT_FALSE (m->getRecording().isRecording());
    // A lost frame would shift all later samples and make the comparison below meaningless, so
    // this is checked first.
    EXPECT_EQ (m->getRecording().getLostFrames(), 0);

    CWavFile wav;
    ASSERT_TRUE (wav.openWav (file.getFullPathName().toRawUTF8()));
    EXPECT_EQ (wav.getNumChannel(), 2);
    EXPECT_EQ (wav.getSampleRate(), 48000);
    const auto bytes = bytesOf (file);
    const auto format = chunkAt (bytes, "fmt ");
    ASSERT_GT (format, 0u);
    // The chunk's id and size take 8 bytes and the bit depth lies 14 bytes into its body, hence
    // 22, low byte first.
    EXPECT_EQ (bytes[format + 22] | (bytes[format + 23] << 8), 16) << "bits per sample";
    ASSERT_EQ (wav.getFramesInFile(), frames);
    const double lsb = 1.0 / 32768.0;
    for (int i = 0; i < frames; ++i)
    {
        // Samples are interleaved: frame i has its left sample at 2 * i and its right at 2 * i +
        // 1. The tolerance is one 16-bit step plus a little for rounding in double.
        ASSERT_NEAR (wav.getSample (2 * i), out.left[(size_t) i], lsb + 1.0e-9) << i;
        ASSERT_NEAR (wav.getSample (2 * i + 1), out.right[(size_t) i], lsb + 1.0e-9) << i;
    }
}

// A host that crashes mid-take leaves the file as it is on disk: its header
// states the frames written up to the last second at least.
TEST_F (Zennet, ATakeCutShortByACrashReadsUpToItsLastSecond)
{
    const auto file = folder.get().getChildFile ("crashed.wav");
    ASSERT_TRUE (m->getRecording().start (file, m->getSampleRate()));
    const auto signal = [] (int i) { return 0.5f * (float) std::sin (0.017 * i); };
    const int frames = 150 * 1000;
    const auto out = render (*m, frames, 250, signal);
    // Runs the worker's service here until it reports no more to do, so what the file states next
    // doesn't depend on thread timing. The take is still open at this point.
    while (m->serviceOnThisThread())
    {
    }
    // Read as the take stands, never finished.
    CWavFile wav;
    ASSERT_TRUE (wav.openWav (file.getFullPathName().toRawUTF8()));
    const auto stated = wav.getFramesInFile();
    // 150000 frames were rendered, so the header must state at least 102000, and never more than
    // were played.
    EXPECT_GE (stated, frames - 48000) << "at most a second of audio behind";
    EXPECT_LE (stated, frames);
    for (int i = 0; i < (int) stated; ++i)
        ASSERT_NEAR (wav.getSample (2 * i), out.left[(size_t) i], 1.0 / 32768.0 + 1.0e-9) << i;
    const auto bytes = bytesOf (file);
    // The size is little-endian. The top byte is widened to 64 bits before the shift, since
    // shifting an int of 128 or more by 24 would not fit.
    const auto riff = (std::int64_t) (bytes[4] | bytes[5] << 8 | bytes[6] << 16 | (std::int64_t) bytes[7] << 24);
    // The RIFF size leaves out its own first 8 bytes. With 80 bytes ahead of the data and 4 bytes
    // a frame, 144000 frames state 72 + 576000 = 576072.
    EXPECT_EQ (riff, 80 - 8 + 4 * stated) << "the RIFF size agrees with the data it states";
    ASSERT_TRUE (endTake (*m));
}

TEST_F (Zennet, ARecordingEndsCompleteWhenANewOneStartsTheRateChangesOrTheModuleGoes)
{
    const auto one = [] (int) { return 0.25f; };
    const juce::File a = folder.get().getChildFile ("a.wav"), b = folder.get().getChildFile ("b.wav"),
                     c = folder.get().getChildFile ("c.wav");
    // Ended takes are finished by the worker, at once but not on the caller's thread.
    const auto framesIn = [] (const juce::File& f, std::int64_t expected) {
        // -1 means the file can't be opened yet, which keeps it apart from a readable file of 0
        // frames.
        std::int64_t frames = -1;
        // Polls for at least 5 s in steps of 1 ms and stops at the expected count. The last count
        // seen is returned, so a failure shows how far the file got.
        for (int tries = 0; tries < 5000 && frames != expected; ++tries)
        {
            CWavFile wav;
            frames = wav.openWav (f.getFullPathName().toRawUTF8()) ? wav.getFramesInFile() : (std::int64_t) -1;
            if (frames != expected)
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
        return frames;
    };

    ASSERT_TRUE (m->getRecording().start (a, m->getSampleRate()));
    render (*m, 5000, 250, one);
    ASSERT_TRUE (m->getRecording().start (b, m->getSampleRate()));
    EXPECT_EQ (framesIn (a, 5000), 5000) << "the second start ended the first file";
    render (*m, 3000, 250, one);

    m->setSampleRate (44100.0f);
    EXPECT_FALSE (m->getRecording().isRecording());
    // Two takes have ended by now, but the first was ended by the second start, so only the rate
    // change counts.
    EXPECT_EQ (m->getRecording().getEndedByHost(), 1);
    EXPECT_EQ (framesIn (b, 3000), 3000);

    prepare (*m, 44100.0f);
    ASSERT_TRUE (m->getRecording().start (c, m->getSampleRate()));
    render (*m, 2000, 250, one);
    // The take must be completed although its module is gone. From here on m is null and may not
    // be used.
    m.reset();
    EXPECT_EQ (framesIn (c, 2000), 2000) << "removed while recording";
}

TEST_F (Zennet, ARecordingThatCannotStartLeavesItIdle)
{
    EXPECT_FALSE (m->getRecording().start (folder.get().getChildFile ("no/such/folder/take.wav"), m->getSampleRate()));
    EXPECT_FALSE (m->getRecording().isRecording());
    // The folder itself is the target here: it exists, but can't be written as a file.
    EXPECT_FALSE (m->getRecording().start (folder.get(), m->getSampleRate()));
    EXPECT_FALSE (m->getRecording().isRecording());
    render (*m, 512);
}

TEST_F (Zennet, HostilePathsLoadNothingAndNoBlockWaits)
{
    const auto fifo = folder.get().getChildFile ("pipe.wav");
    // Opening a FIFO for reading blocks until a writer appears, and none ever does, so a loader
    // that simply opened it would hang.
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    const auto device = folder.get().getChildFile ("device.wav");
    // /dev/zero never reaches an end, and the link has a .wav name, so the extension alone can't
    // give it away.
    ASSERT_EQ (::symlink ("/dev/zero", device.getFullPathName().toRawUTF8()), 0);
    // The content is a good WAV tone, so only the extension can be the reason for refusing it.
    const auto other = tone ("tone.txt", Format::wav16, 0.1);
    const auto aFolder = folder.get().getChildFile ("folder.wav");
    aFolder.createDirectory();
    // 0xC3 opens a two-byte UTF-8 sequence whose second byte must lie in 0x80 to 0xBF. 0x28 does
    // not.
    const char invalid[] = { '/', 't', 'm', 'p', '/', (char) 0xC3, (char) 0x28, '.', 'w', 'a', 'v', 0 };

    struct Case
    {
        const char* what;
        juce::String path;
    };
    const Case cases[] { { "relative", "music/tone.wav" },
                         { "folder", aFolder.getFullPathName() },
                         { "FIFO", fifo.getFullPathName() },
                         { "link to a device", device.getFullPathName() },
                         { "missing", folder.get().getChildFile ("gone.wav").getFullPathName() },
                         { "other extension", other.getFullPathName() },
                         { "5 KB", "/" + juce::String::repeatedString ("a", 5000) + ".wav" },
                         { "invalid UTF-8", juce::String::fromUTF8 (invalid) } };
    for (const auto& c : cases)
    {
        m->setTextParameter (ModuleFxZennetModel::audioFilePathText, c.path);
        const auto state = settle (*m);
        EXPECT_NE (state, ZennetPlayer::LoadState::loaded) << c.what;
        EXPECT_EQ (m->getTransport().getLengthInSeconds(), 0.0) << c.what;
        // Playing with no file loaded must give silence and not the previous case's audio.
        m->getTransport().play();
        const auto out = render (*m, 1024);
        EXPECT_EQ (rms (out.left, 0, 1024), 0.0) << c.what;
        m->getTransport().stop();
    }
}

TEST_F (Zennet, HostileFilesLoadNothingOrReadBounded)
{
    const auto good = bytesOf (tone ("good.wav", Format::wav16, 0.05));
    ASSERT_GT (good.size(), 44u);
    const auto put32 = [] (std::vector<std::uint8_t>& b, size_t at, std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            b[at + (size_t) k] = (std::uint8_t) (v >> (8 * k));
    };
    const auto dataAt = chunkAt (good, "data"), formatAt = chunkAt (good, "fmt ");
    ASSERT_GT (dataAt, 0u);
    ASSERT_GT (formatAt, 0u);

    struct Case
    {
        const char* what;
        std::function<void (std::vector<std::uint8_t>&)> spoil;
        bool mayLoad;
    };
    // Offsets count from the chunk's id: channels at 10, rate at 12, and the data chunk's own size
    // at 4. The huge length claims almost 4 GB over 8820 bytes of audio. Such a file may load, but
    // then only as long as its real data.
    const Case cases[] {
        { "truncated header", [] (std::vector<std::uint8_t>& b) { b.resize (20); }, false },
        { "no channels", [formatAt] (std::vector<std::uint8_t>& b) { b[formatAt + 10] = b[formatAt + 11] = 0; }, false },
        // More than the platform's layouts name: its reader is never asked.
        { "129 channels", [formatAt] (std::vector<std::uint8_t>& b) { b[formatAt + 10] = 129; }, false },
        { "rate 0", [&put32, formatAt] (std::vector<std::uint8_t>& b) { put32 (b, formatAt + 12, 0); }, false },
        { "rate 1e9", [&put32, formatAt] (std::vector<std::uint8_t>& b) { put32 (b, formatAt + 12, 1000000000u); }, false },
        { "huge declared length", [&put32, dataAt] (std::vector<std::uint8_t>& b) { put32 (b, dataAt + 4, 0xFFFFFFF0u); }, true },
    };
    // Float samples that no chain may hear: not a number, infinite, subnormal, wild.
    {
        const auto file = folder.get().getChildFile ("wild.wav");
        ASSERT_TRUE (writeTone (file, Format::wavFloat, 48000.0, 0.05, 1000.0, 0.5f, 1));
        auto bytes = bytesOf (file);
        const auto data = chunkAt (bytes, "data") + 8;
        const float wild[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1.0e-40f, 1.0e30f };
        // Fills the data with the four values in turn. memcpy is used because the byte offset need
        // not be aligned for a float.
        for (size_t i = 0; i + 4 <= bytes.size() - data; i += 4)
            std::memcpy (&bytes[data + i], &wild[(i / 4) % 4], 4);
        file.replaceWithData (bytes.data(), bytes.size());
        m->getTransport().setFile (file);
        ASSERT_EQ (settle (*m), ZennetPlayer::LoadState::loaded);
        m->getTransport().play();
        const auto out = render (*m, 2400);
        // Each sample must be finite, at most 64 in size and either zero or at least 1e-30, which
        // is far above the subnormals that begin below about 1.2e-38.
        for (const float v : out.left)
            ASSERT_TRUE (std::isfinite (v) && (v == 0.0f || std::abs (v) >= 1.0e-30f) && std::abs (v) <= 64.0f) << v;
        m->getTransport().stop();
    }
    for (const auto& c : cases)
    {
        // Each case spoils a new copy, so damage doesn't add up. The file name stays the same, so
        // setting a path used before has to read the new content.
        auto bytes = good;
        c.spoil (bytes);
        const auto file = folder.get().getChildFile ("bad.wav");
        file.replaceWithData (bytes.data(), bytes.size());
        m->getTransport().setFile (file);
        const auto state = settle (*m);
        if (! c.mayLoad)
        {
            EXPECT_EQ (state, ZennetPlayer::LoadState::failed) << c.what;
        }
        EXPECT_LE (m->getTransport().getLengthInSeconds(), 0.06) << c.what;
        m->getTransport().play();
        const auto out = render (*m, 4096);
        for (const float v : out.left)
            ASSERT_TRUE (std::isfinite (v) && std::abs (v) <= 1.0f) << c.what;
        m->getTransport().stop();
    }
}

TEST_F (Zennet, StateHoldsTheTwoPathsThenTheTwoValues)
{
    // The text is compared in full, so order, property names and the five decimals are all fixed.
    // A new module has the bypass at 0 and the level at 0.5, which is unity gain.
    const auto xml = m->getModuleStateElement()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
    EXPECT_EQ (xml, "<MODULESTATE><Text property=\"AudioFilePath\" type=\"text\"></Text>"
                    "<Text property=\"RecordedAudioFilePath\" type=\"text\"></Text>"
                    "<Value property=\"OnBypass\" type=\"number\">0.00000</Value>"
                    "<Value property=\"OutputLevel\" type=\"number\">0.50000</Value></MODULESTATE>");

    const auto file = tone ("state.wav", Format::wav16, 0.2);
    const auto taken = folder.get().getChildFile ("taken.wav").getFullPathName();
    // The values stand around the texts here, unlike in a written state, so reading can't rely on
    // their order.
    const auto state = juce::parseXML ("<MODULESTATE><Value property=\"OutputLevel\" type=\"number\">0.75000</Value>"
                                       "<Other property=\"OnBypass\">1</Other>"
                                       "<Text property=\"AudioFilePath\" type=\"text\">" + file.getFullPathName() + "</Text>"
                                       "<Text property=\"RecordedAudioFilePath\" type=\"text\">" + taken + "</Text>"
                                       "<Value property=\"OnBypass\" type=\"number\">nan</Value></MODULESTATE>");
    ModuleFxZennetModel restored;
    prepare (restored);
    restored.readPresetElement (state->getFirstChildElement(), nullptr, true);
    EXPECT_EQ (restored.getParameter (ModuleFxZennetModel::outputLevelParameter), 0.75f);
    EXPECT_EQ (restored.getParameter (ModuleFxZennetModel::onBypassParameter), 0.0f) << "another tag and NaN are skipped";
    EXPECT_EQ (restored.getTextParameter (ModuleFxZennetModel::audioFilePathText), file.getFullPathName());
    EXPECT_EQ (restored.getTextParameter (ModuleFxZennetModel::recordedAudioFilePathText), taken);
    EXPECT_EQ (settle (restored), ZennetPlayer::LoadState::loaded);
    EXPECT_FALSE (restored.getTransport().isPlaying()) << "a restored path never starts playback";
    const auto out = render (restored, 2048);
    EXPECT_EQ (rms (out.left, 0, 2048), 0.0);

    // Round trip.
    const auto written = restored.getModuleStateElement();
    // This module is never prepared: reading and writing a state must work without a host rate.
    ModuleFxZennetModel again;
    again.readPresetElement (written->getFirstChildElement(), nullptr, true);
    EXPECT_TRUE (again.getModuleStateElement()->isEquivalentTo (written.get(), false));
    // Indices past the two texts or below zero give an empty text.
    EXPECT_EQ (std::string (again.getTextParameterName (2)), "");
    EXPECT_EQ (again.getTextParameter (-1), "");
}

// A value from outside 0..1 is clamped and a non-finite one refused, from a
// setter or a state's text alike, so the level plays as the value kept.
TEST_F (Zennet, HostileValuesAreClampedOrRefusedAndPlayAsTheValueKept)
{
    // 0.25 differs from both clamp limits and from both defaults, so a refused value can't be
    // mistaken for a clamped or reset one.
    constexpr float inf = std::numeric_limits<float>::infinity(), old = 0.25f;
    const struct
    {
        float value;
        const char* text;
        float kept;
    } cases[] { { 1.0e30f, "1e30", 1.0f }, { -1.0e30f, "-1e30", 0.0f },  { std::numeric_limits<float>::quiet_NaN(), "nan", old },
                { inf, "inf", old },       { -inf, "-inf", old },         { 2.0f, "2", 1.0f },
                { -1.0f, "-1", 0.0f } };
    const auto input = [] (int i) { return 0.4f * (float) std::sin (0.03 * i); };
    // A new module at the old value, played, then given the value by `give`.
    const auto play = [&input] (int index, const std::function<void (ModuleFxZennetModel&)>& give) {
        ModuleFxZennetModel z;
        z.setParameter (index, old);
        prepare (z);
        // Two blocks at the old value come first, so the change happens in mid-play and the way to
        // the new value is compared too.
        render (z, 512, 256, input);
        give (z);
        return std::make_pair (z.getParameter (index), render (z, 4096, 256, input).left);
    };
    for (const int index : { (int) ModuleFxZennetModel::onBypassParameter, (int) ModuleFxZennetModel::outputLevelParameter })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (std::to_string (index) + " " + c.text);
            // The reference run sets the kept value directly. For a refused value that is the old
            // one again, so the sound must not change at all.
            const auto expected = play (index, [&] (ModuleFxZennetModel& z) { z.setParameter (index, c.kept); });
            const auto set = play (index, [&] (ModuleFxZennetModel& z) { z.setParameter (index, c.value); });
            const auto read = play (index, [&] (ModuleFxZennetModel& z) {
                const auto state = juce::parseXML (juce::String ("<MODULESTATE><Value property=\"") + z.getParameterName (index)
                                                   + "\" type=\"number\">" + c.text + "</Value></MODULESTATE>");
                z.readPresetElement (state->getFirstChildElement(), nullptr, true);
            });
            EXPECT_EQ (set.first, c.kept);
            EXPECT_EQ (read.first, c.kept);
            // The buffers are compared sample for sample without tolerance. A NaN in the output
            // fails as well, since it is not equal to itself.
            EXPECT_EQ (set.second, expected.second);
            EXPECT_EQ (read.second, expected.second);
        }
}

TEST_F (Zennet, RingsAreSizedForTheRate)
{
    // 0.35 s ahead rounded up to a power of two (and a tag of at most 16
    // bytes a chunk), and a two second recording ring.
    EXPECT_GE (m->ringBytes(), (size_t) (2 * 32768 * sizeof (float)));
    // At 48000, 0.35 s is 16800 frames, just over 16384, so the ring takes 32768. Two channels of
    // 4-byte floats make 262144 bytes before the tags.
    EXPECT_LE (m->ringBytes(), (size_t) (2 * 32768 * sizeof (float) + 32768 / ZennetPlayer::chunkFrames * 16));
    ASSERT_TRUE (m->getRecording().start (folder.get().getChildFile ("r.wav"), m->getSampleRate()));
    // Read before the stop, so the figure includes the recording ring: 96000 frames of two floats
    // are 768000 bytes.
    const auto recording = m->ringBytes();
    m->getRecording().stop();
    std::cout << "[ rings   ] at 48 kHz: " << recording << " bytes while recording\n";
    EXPECT_GE (recording, (size_t) (2 * 96000 * sizeof (float)));
}

} // namespace zennet_test_file
