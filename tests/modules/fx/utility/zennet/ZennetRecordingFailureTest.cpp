// A take that cannot go on (a full disk, a file-size limit, its folder
// removed): it stops by itself, the file is a valid WAV of every frame
// written before, the outcome says what happened and where the take is,
// and nothing earlier is deleted.
#include "ZennetTestSupport.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

// This directory's tests compile as one unit: names of its own.
namespace zennet_recording_failure_test {

using namespace zennet_test;
using Fault = ZennetTakeFiles::Fault;

namespace
{
constexpr juce::int64 smallBytes = 256 * 1024;
constexpr int block = 256;

float signal (int i)
{
    return 0.6f * (float) std::sin (0.021 * i) * (float) std::cos (0.0013 * i);
}

struct RecordingFailures : ::testing::Test
{
    TemporaryFolder folder;
};
} // namespace

TEST_F (RecordingFailures, ATakeThatCannotGoOnStopsAndKeepsEveryFrameWrittenBefore)
{
    using Kind = SmallFileSystem::Kind;
    struct Case
    {
        const char* what;
        std::optional<Kind> small; // none: an ordinary folder, removed mid-take
        Fault fault;
    };
    const Case cases[] { { "a tmpfs of 256 KB", Kind::tmpfs, Fault::full },
                         { "a file-size limit of 256 KB", Kind::fileSizeLimit, Fault::full },
                         { "its folder removed mid-take", std::nullopt, Fault::gone } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto takes = folder.get().getChildFile (juce::String ("takes-") + juce::String ((int) (&c - cases)));
        std::unique_ptr<SmallFileSystem> small;
        if (c.small)
        {
            small = std::make_unique<SmallFileSystem> (*c.small, takes, smallBytes);
            if (! small->isReady())
            {
                std::cout << "[ skipped ] " << c.what << ": not available here\n";
                continue;
            }
        }
        takes.createDirectory();
        // An earlier take beside it, that nothing may delete.
        const auto earlier = takes.getChildFile ("earlier.wav");
        ASSERT_TRUE (earlier.replaceWithText ("an earlier take"));
        const auto take = takes.getChildFile ("take.wav");

        ModuleFxZennetModel m;
        prepare (m, 48000.0f, block);
        ASSERT_TRUE (m.getRecording().start (take, m.getSampleRate()));
        std::vector<float> out;
        const int removeAt = 40 * block;
        for (int start = 0; start < 4 * 48000 && ! m.getRecording().stoppedByItself(); start += block)
        {
            if (! c.small && start == removeAt)
                takes.deleteRecursively();
            const auto heard = render (m, block, block, [start] (int i) { return signal (start + i); });
            out.insert (out.end(), heard.left.begin(), heard.left.end());
        }
        ASSERT_TRUE (m.getRecording().stoppedByItself());
        EXPECT_FALSE (m.getRecording().isRecording()) << "it says so at once";
        render (m, 4 * block, block, signal);
        EXPECT_EQ (m.getRecording().getLostFrames(), 0) << "a stopped take counts nothing lost";
        ASSERT_TRUE (endTake (m));

        const auto& outcome = m.getRecording().getOutcome();
        EXPECT_EQ (outcome.fault, c.fault);
        EXPECT_EQ (outcome.kept, take) << "kept where it was made";
        const auto facts = wavFacts (take);
        ASSERT_TRUE (facts.valid) << "a valid WAV whose header states what it holds";
        EXPECT_EQ (facts.rate, 48000);
        EXPECT_EQ (facts.frames, outcome.frames);
        ASSERT_LE (facts.frames, (juce::int64) out.size());
        if (c.small)
            // All but the last page or so of what the file system holds.
            EXPECT_GE (facts.frames * 4 + 80, smallBytes - 8192);
        else
            EXPECT_GE (facts.frames, removeAt) << "every frame written before the folder went";
        for (juce::int64 i = 0; i < facts.frames; ++i)
            ASSERT_NEAR (sixteenBit (facts.samples[(size_t) (2 * i)]), out[(size_t) i], 1.0 / 32767.0) << i;
        if (c.small)
        {
            EXPECT_TRUE (earlier.existsAsFile()) << "nothing earlier deleted";
        }
    }
}

TEST_F (RecordingFailures, ATakeOnADiskAlreadyFullNeverStarts)
{
    const auto takes = folder.get().getChildFile ("full");
    SmallFileSystem small (SmallFileSystem::Kind::tmpfs, takes, smallBytes);
    // Where the test may not mount, a limit below a header.
    std::unique_ptr<SmallFileSystem> limit;
    if (small.isReady())
        small.fillUp();
    else
        limit = std::make_unique<SmallFileSystem> (SmallFileSystem::Kind::fileSizeLimit, takes, 40);
    ModuleFxZennetModel m;
    prepare (m);
    const auto take = takes.getChildFile ("take.wav");
    EXPECT_FALSE (m.getRecording().start (take, m.getSampleRate()));
    EXPECT_FALSE (m.getRecording().isRecording());
    EXPECT_EQ (m.getRecording().getOutcome().fault, Fault::full);
    EXPECT_FALSE (take.exists()) << "no empty file left";
    render (m, 1024);
}

} // namespace zennet_recording_failure_test
