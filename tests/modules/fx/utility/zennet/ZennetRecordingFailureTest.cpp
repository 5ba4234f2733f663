// A take that cannot go on (a full disk, a file-size limit, its file or
// folder gone): it stops by itself, the file is a valid WAV of every frame
// written before (kept elsewhere when its place is gone), the outcome says
// what happened and where the take is, and nothing earlier is deleted. A
// disk that stalls holds no caller of the recorder.
#include "ZennetTestSupport.h"

#include "plugin/documents/AppFolders.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryFolder.h"
#include "support/disk/StalledDisk.h"
#include "support/plugin/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <sys/mount.h>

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

// Every frame the take holds is the frame played at its place.
void expectFramesOf (const juce::File& take, const std::vector<float>& played, juce::int64 atLeast)
{
    const auto facts = wavFacts (take);
    ASSERT_TRUE (facts.valid) << take.getFullPathName() << ": a valid WAV whose header states what it holds";
    EXPECT_EQ (facts.rate, 48000);
    EXPECT_GE (facts.frames, atLeast);
    ASSERT_LE (facts.frames, (juce::int64) played.size());
    for (juce::int64 i = 0; i < facts.frames; ++i)
        ASSERT_NEAR (sixteenBit (facts.samples[(size_t) (2 * i)]), played[(size_t) i], 1.0 / 32767.0) << i;
}

constexpr int framesBefore = 40 * block;

// Records framesBefore frames into the take, then one block more whose
// write the worker is then held in (the disk stalled under the take's
// folder until StalledDisk::release()): what the test does to the file
// meanwhile, the worker sees only once it is done. False when the take did
// not start or the worker did not get there.
bool recordThenHoldTheWorker (ModuleFxZennetModel& m, const juce::File& take, std::vector<float>& played)
{
    if (! m.getRecording().start (take, m.getSampleRate()))
        return false;
    for (int start = 0; start < framesBefore; start += block)
    {
        const auto heard = render (m, block, block, [start] (int i) { return signal (start + i); });
        played.insert (played.end(), heard.left.begin(), heard.left.end());
    }
    StalledDisk::stallWritesUnder (take.getParentDirectory().getFullPathName().toStdString(), std::chrono::seconds (10));
    std::vector<float> l (block), r (block);
    for (int i = 0; i < block; ++i)
        l[(size_t) i] = r[(size_t) i] = signal (framesBefore + i);
    m.processBlock (l.data(), r.data(), block);
    played.insert (played.end(), l.begin(), l.end());
    return StalledDisk::awaitWaitingWrites (1, std::chrono::seconds (5));
}

// Plays blocks until the take stops by itself (at most 4 s of audio).
void playUntilStopped (ModuleFxZennetModel& m, std::vector<float>& played)
{
    for (int start = (int) played.size(); start < 4 * 48000 && ! m.getRecording().stoppedByItself(); start += block)
    {
        const auto heard = render (m, block, block, [start] (int i) { return signal (start + i); });
        played.insert (played.end(), heard.left.begin(), heard.left.end());
    }
}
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

// However its file goes, a take is kept whole: where it was, beside what
// took its name, where it was moved, or in the first existing folder above
// when its own folder cannot take it; and the outcome says which way it went.
TEST_F (RecordingFailures, ATakeWhoseFileGoesIsKeptWholeAndSaysHow)
{
    using W = ZennetTakeFiles::Whereabouts;
    struct Case
    {
        const char* what;
        std::function<bool (const juce::File& takes, const juce::File& take)> go; // false: not possible here
        W whereabouts;
        std::function<juce::File (const juce::File& takes, const juce::File& take)> keptAs;
    };
    std::unique_ptr<SmallFileSystem> readOnly;
    const auto above = [] (const juce::File& takes, const juce::File& take) { return takes.getParentDirectory().getChildFile (take.getFileName()); };
    const auto sameName = [] (const juce::File&, const juce::File& take) { return take; };
    const Case cases[] {
        { "its folder removed", [] (const juce::File& takes, const juce::File&) { return takes.deleteRecursively(); },
          W::folderRemoved, sameName },
        { "a file where its folder was",
          [] (const juce::File& takes, const juce::File&) { return takes.deleteRecursively() && takes.replaceWithText ("a file"); },
          W::folderReplaced, above },
        { "its folder made read-only",
          [&readOnly] (const juce::File& takes, const juce::File&) {
              takes.deleteRecursively();
              readOnly = std::make_unique<SmallFileSystem> (SmallFileSystem::Kind::tmpfs, takes, 1 << 20);
              return readOnly->isReady() && readOnly->remount (true);
          },
          W::fileRemoved, above },
        { "its folder removed between the look and the open",
          [] (const juce::File& takes, const juce::File&) {
              StalledDisk::removeFoldersMadeUnder (takes.getParentDirectory().getFullPathName().toStdString(), 1);
              return takes.deleteRecursively();
          },
          W::folderRemoved, sameName },
        { "its file replaced by another's save",
          [] (const juce::File& takes, const juce::File& take) {
              const auto other = takes.getChildFile ("other.wav");
              return other.replaceWithText ("another take") && other.moveFileTo (take);
          },
          W::fileReplaced, [] (const juce::File&, const juce::File& take) { return take.getSiblingFile ("take(2).wav"); } },
        { "its folder moved",
          [] (const juce::File& takes, const juce::File&) { return takes.moveFileTo (takes.getSiblingFile ("moved")); }, W::moved,
          [] (const juce::File& takes, const juce::File& take) { return takes.getSiblingFile ("moved").getChildFile (take.getFileName()); } },
        { "its file deleted", [] (const juce::File&, const juce::File& take) { return take.deleteFile(); }, W::fileRemoved, sameName },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto takes = folder.get().getChildFile ("way-" + juce::String ((int) (&c - cases))).getChildFile ("takes");
        ASSERT_TRUE (takes.createDirectory());
        const auto take = takes.getChildFile ("take.wav");
        ModuleFxZennetModel m;
        prepare (m, 48000.0f, block);
        std::vector<float> played;
        ASSERT_TRUE (recordThenHoldTheWorker (m, take, played));
        const long removedBefore = StalledDisk::removedFolders();
        const bool gone = c.go (takes, take);
        StalledDisk::release();
        if (! gone)
        {
            std::cout << "[ skipped ] " << c.what << ": not possible here\n";
            ASSERT_TRUE (endTake (m));
            readOnly.reset();
            continue;
        }
        playUntilStopped (m, played);
        ASSERT_TRUE (m.getRecording().stoppedByItself());
        ASSERT_TRUE (endTake (m));
        const auto& outcome = m.getRecording().getOutcome();
        EXPECT_EQ (outcome.fault, Fault::gone);
        EXPECT_EQ (outcome.whereabouts, c.whereabouts);
        EXPECT_EQ (outcome.kept, c.keptAs (takes, take)) << outcome.kept.getFullPathName();
        EXPECT_EQ (m.getRecording().getTarget(), outcome.kept) << "the panel saves what was kept";
        expectFramesOf (outcome.kept, played, framesBefore);
        EXPECT_EQ (wavFacts (outcome.kept).frames, outcome.frames);
        if (c.whereabouts == W::fileReplaced)
        {
            EXPECT_EQ (take.loadFileAsString(), "another take") << "what took its name is left alone";
        }
        if (std::string (c.what).find ("look") != std::string::npos)
        {
            EXPECT_EQ (StalledDisk::removedFolders(), removedBefore + 1) << "the folder went between the look and the open";
        }
        readOnly.reset();
    }
}

// When neither its folder nor the one above can take a take whose file
// went, it goes to the music folder, else the temporary folder; when none
// can, the open file is held and tried again until one can.
TEST (TakeKeeping, ATakeNoFolderNearItTakesGoesToTheMusicOrTemporaryFolderOrWaitsOpen)
{
    struct Case
    {
        const char* what;
        bool musicWritable, temporaryWritable;
    };
    const Case cases[] { { "the music folder", true, true },
                         { "the temporary folder", false, true },
                         { "neither, until the music folder can be written", false, false } };
    const auto previousMusic = AppFolders::userMusicFolder();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TemporaryFolder folder;
        using Kind = SmallFileSystem::Kind;
        const auto root = folder.get().getChildFile ("root"), takes = root.getChildFile ("takes");
        SmallFileSystem rootDisk (Kind::tmpfs, root, 1 << 20);
        if (! rootDisk.isReady())
        {
            std::cout << "[ skipped ] " << c.what << ": the test may not mount here\n";
            continue;
        }
        SmallFileSystem takesDisk (Kind::tmpfs, takes, 1 << 20), music (Kind::tmpfs, folder.get().getChildFile ("music"), 1 << 20),
            temporary (Kind::tmpfs, folder.get().getChildFile ("temporary"), 1 << 20);
        AppFolders::setUserMusicFolder (music.get());
        const ScopedEnvironment tmpdir ("TMPDIR", temporary.get().getFullPathName());
        const auto take = takes.getChildFile ("take.wav");
        {
            ModuleFxZennetModel m;
            prepare (m, 48000.0f, block);
            std::vector<float> played;
            ASSERT_TRUE (recordThenHoldTheWorker (m, take, played));
            // Its disk goes (the open file lives on), and the folders near it become read-only.
            ASSERT_EQ (::umount2 (takes.getFullPathName().toRawUTF8(), MNT_DETACH), 0);
            ASSERT_TRUE (rootDisk.remount (true));
            ASSERT_TRUE (c.musicWritable || music.remount (true));
            ASSERT_TRUE (c.temporaryWritable || temporary.remount (true));
            StalledDisk::release();

            playUntilStopped (m, played);
            ASSERT_TRUE (endTake (m));
            const auto& outcome = m.getRecording().getOutcome();
            EXPECT_EQ (outcome.fault, Fault::gone);
            const auto expected = (c.musicWritable || ! c.temporaryWritable ? music : temporary).get().getChildFile ("take.wav");
            if (c.musicWritable || c.temporaryWritable)
            {
                EXPECT_EQ (outcome.kept, expected) << outcome.kept.getFullPathName();
            }
            else
            {
                EXPECT_EQ (outcome.kept, juce::File()) << "kept nowhere yet";
                EXPECT_EQ (m.getRecording().takeKeptLater(), juce::File());
                ASSERT_TRUE (music.remount (false));
                juce::File later;
                for (int tries = 0; tries < 400 && later == juce::File(); ++tries)
                {
                    std::this_thread::sleep_for (std::chrono::milliseconds (10));
                    later = m.getRecording().takeKeptLater();
                }
                EXPECT_EQ (later, expected) << "kept once a folder could take it";
                EXPECT_EQ (m.getRecording().getTarget(), expected);
            }
            expectFramesOf (expected, played, framesBefore);
        }
        ASSERT_TRUE (rootDisk.remount (false));
        AppFolders::setUserMusicFolder (previousMusic);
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

// A disk that stalls for 6 s under every take: the recorder's callers (the
// panel's reads, record off, a new host rate, the module's removal and its
// freeing while a host restores its state) each return at once, and every
// take is whole once the disk answers again.
TEST (StalledTakes, NoCallerWaitsForTheDiskAndEveryTakeIsWholeAfterIt)
{
    using namespace std::chrono;
    constexpr auto stall = seconds (6);
    constexpr int rate = 48000;
    TemporaryFolder folder;
    const auto stalled = folder.subFolder ("stalled");

    // The recorder alone, on a worker of its own.
    ZennetWorker worker;
    auto& recorder = worker.recorder();
    const auto raw = stalled.getChildFile ("raw.wav");
    ASSERT_TRUE (recorder.start (raw, rate));
    worker.wake();
    std::vector<float> fed;
    const auto feed = [&] (int frames) {
        std::vector<float> l (block);
        for (int n = 0; n < frames; n += block)
        {
            for (int i = 0; i < block; ++i)
                l[(size_t) i] = signal ((int) fed.size() + i);
            recorder.write (l.data(), l.data(), block);
            fed.insert (fed.end(), l.begin(), l.end());
        }
    };
    // A module whose host changes the rate, played as a host does (no worker's work on this thread).
    ModuleFxZennetModel rated;
    prepare (rated, (float) rate, block);
    const auto ratedTake = stalled.getChildFile ("rated.wav");
    ASSERT_TRUE (rated.getRecording().start (ratedTake, rated.getSampleRate()));
    std::vector<float> ratedOut;
    const auto playRated = [&] (int frames) {
        std::vector<float> l (block), r (block);
        for (int n = 0; n < frames; n += block)
        {
            for (int i = 0; i < block; ++i)
                l[(size_t) i] = r[(size_t) i] = signal ((int) ratedOut.size() + i);
            rated.processBlock (l.data(), r.data(), block);
            ratedOut.insert (ratedOut.end(), l.begin(), l.end());
        }
    };
    // A module on the processor's floor, removed and freed.
    ProcessorFixture p;
    p->prepareToPlay (rate, block);
    juce::MemoryBlock emptyState;
    p->getStateInformation (emptyState);
    auto* onFloor = dynamic_cast<ModuleFxZennetModel*> (p->getMainFloor().addModule (0, 2104, nullptr));
    ASSERT_NE (onFloor, nullptr);
    const auto removedTake = stalled.getChildFile ("removed.wav");
    ASSERT_TRUE (onFloor->getRecording().start (removedTake, onFloor->getSampleRate()));
    juce::int64 floorFrames = 0, fadeFrames = 0;
    const auto runFloor = [&] (int frames) {
        for (int n = 0; n < frames; n += block, floorFrames += block)
            p.run (constantBuffer (2, block, 0.25f, -0.25f));
    };
    feed (rate / 5);
    playRated (rate / 5);
    runFloor (rate / 5);

    StalledDisk::stallWritesUnder (stalled.getFullPathName().toStdString(), stall);
    const auto stallStart = steady_clock::now();
    feed (rate / 2);
    playRated (rate / 2);
    runFloor (rate / 2);
    ASSERT_TRUE (StalledDisk::awaitWaitingWrites (3, seconds (3))) << "each worker is inside a write that stalls";

    double hostMs = 0.0;
    struct Call
    {
        const char* what;
        std::function<void()> call;
    };
    const Call calls[] {
        { "the frames lost (the panel's paint)", [&] { (void) recorder.getLostFrames(); (void) rated.getRecording().getLostFrames(); } },
        { "the frames written", [&] { (void) recorder.getWrittenFrames(); } },
        { "the rings' size", [&] { (void) recorder.ringBytes(); (void) rated.ringBytes(); } },
        { "whether the worker drains", [&] { (void) recorder.needsDraining(); } },
        { "record off", [&] { recorder.stop(); } },
        { "a new host rate", [&] { prepare (rated, 44100.0f, block); } },
        { "the module removed from the floor",
          [&] {
              p->getMainFloor().removeModule (0, 0);
              // The floor fades around the removal: the module records
              // every block it still plays.
              auto& list = p->getMainFloor().getSlots().readers();
              for (int n = 0; n < rate / 10 && ! list.playedModules().empty(); n += block, fadeFrames += block)
                  p.run (constantBuffer (2, block, 0.0f, 0.0f));
              EXPECT_TRUE (list.playedModules().empty()) << "the floor let the module go after its fade";
          } },
        { "the removed module freed while a host restores its state",
          [&] {
              std::thread host ([&] {
                  const auto t0 = steady_clock::now();
                  p->setStateInformation (emptyState.getData(), (int) emptyState.getSize());
                  hostMs = duration<double, std::milli> (steady_clock::now() - t0).count();
              });
              p->getMainFloor().getSlots().timerCallback();
              host.join();
          } },
    };
    for (const auto& c : calls)
    {
        const auto t0 = steady_clock::now();
        c.call();
        const double ms = duration<double, std::milli> (steady_clock::now() - t0).count();
        std::cout << "[ stalled ] " << c.what << ": " << ms << " ms\n";
        // A hang, not a speed: the bound is far below the stall.
        EXPECT_LT (ms, 500.0) << c.what;
    }
    std::cout << "[ stalled ] the host's state restore: " << hostMs << " ms\n";
    EXPECT_LT (hostMs, 500.0);
    EXPECT_FALSE (rated.getRecording().isRecording());
    EXPECT_EQ (rated.getRecording().getEndedByHost(), 1);
    EXPECT_EQ (p->getMainFloor().getSlots().size(), 0);
    EXPECT_EQ (p->getMainFloor().getSlots().getDeletionQueueSize(), 0) << "freed";
    EXPECT_LT (steady_clock::now() - stallStart, stall - seconds (1)) << "all of it while the disk stalled";

    // Once the disk answers, every take is finished whole.
    const auto end = stallStart + stall + seconds (10);
    while (! recorder.collect() && steady_clock::now() < end)
        std::this_thread::sleep_for (milliseconds (5));
    EXPECT_EQ (recorder.getOutcome().fault, Fault::none);
    expectFramesOf (raw, fed, (juce::int64) fed.size());
    while (! rated.getRecording().takeEnded() && steady_clock::now() < end)
        std::this_thread::sleep_for (milliseconds (5));
    expectFramesOf (ratedTake, ratedOut, (juce::int64) ratedOut.size());
    // It holds every block played before the removal, and the blocks of the
    // floor's fade that still played it.
    while (wavFacts (removedTake).frames < floorFrames && steady_clock::now() < end)
        std::this_thread::sleep_for (milliseconds (5));
    EXPECT_TRUE (wavFacts (removedTake).valid);
    EXPECT_GE (wavFacts (removedTake).frames, floorFrames) << "the removed module's take, finished by its worker";
    EXPECT_LE (wavFacts (removedTake).frames, floorFrames + fadeFrames);
    EXPECT_EQ (wavFacts (removedTake).frames % block, 0);
    EXPECT_GE (steady_clock::now() - stallStart, stall);
}

} // namespace zennet_recording_failure_test
