// The player's ring, the recorder's ring and the recording's hand-over under
// three threads at once (the audio thread, the host's, the message thread
// with the module's own worker beside them): no sample may go bad, and under
// the thread sanitizer no access may race.
#include "../../FxStressSupport.h"
#include "ZennetTestSupport.h"

#include "support/TemporaryFolder.h"
#include "support/disk/StalledDisk.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

// This directory's tests compile as one unit: names of its own.
namespace zennet_stress_test {

using namespace zennet_test;

TEST (ZennetStress, LoadsSeeksLoopsAndRecordingsWhileItPlays)
{
    TemporaryFolder folder;
    const juce::File files[] { folder.get().getChildFile ("a.wav"), folder.get().getChildFile ("b.flac") };
    ASSERT_TRUE (writeTone (files[0], Format::wav16, 44100.0, 0.3, 440.0, 0.5f));
    ASSERT_TRUE (writeTone (files[1], Format::flac, 48000.0, 0.2, 660.0, 0.5f, 1));
    const auto take = folder.get().getChildFile ("take.wav");

    ModuleFxZennetModel m;
    m.setMacroParameterIndex (ModuleFxZennetModel::outputLevelParameter, 9);
    int step = 0;
    EXPECT_EQ (fx_test::uncleanBlocksUnderThreads (m,
                                                   [&] {
                                                       switch (step++ % 8)
                                                       {
                                                           case 0: m.getTransport().setFile (files[(step / 8) % 2]); break;
                                                           case 1: m.getTransport().play(); break;
                                                           case 2: m.getTransport().setLooping (step % 16 < 8); break;
                                                           case 3: m.getTransport().setPosition (0.1); break;
                                                           case 4: m.getRecording().start (take, m.getSampleRate()); break;
                                                           case 5: m.getTransport().pause(); break;
                                                           case 6: m.getRecording().stop(); break;
                                                           default: m.getTransport().stop(); break;
                                                       }
                                                       (void) m.getTransport().getCurrentPosition();
                                                       (void) m.getRecording().isRecording();
                                                   }),
               0);
    EXPECT_GT (step, 8);
    m.getRecording().stop();
}

// The audio thread at the pace of a host (a block, then about its length of
// sleep), so the worker keeps the ring full and refills each chunk as soon
// as it is handed back: the hand-over itself races, while the message
// thread seeks, reads the position and switches looping.
TEST (ZennetStress, AFullRingHandedOverChunkByChunk)
{
    TemporaryFolder folder;
    const auto file = folder.get().getChildFile ("loop.wav");
    ASSERT_TRUE (writeTone (file, Format::wav16, 48000.0, 0.5, 440.0, 0.5f));
    ModuleFxZennetModel m;
    prepare (m, 48000.0f, 64);
    m.getTransport().setLooping (true);
    m.getTransport().setFile (file);
    m.getTransport().play();
    std::atomic<bool> stop { false };
    std::atomic<long> bad { 0 };
    std::thread audio ([&] {
        std::vector<float> l (64), r (64);
        while (! stop.load())
        {
            std::fill (l.begin(), l.end(), 0.0f);
            std::fill (r.begin(), r.end(), 0.0f);
            m.processBlock (l.data(), r.data(), 64);
            for (size_t i = 0; i < l.size(); ++i)
                if (! std::isfinite (l[i]) || std::abs (l[i]) > 1.0f)
                    bad.fetch_add (1);
            std::this_thread::sleep_for (std::chrono::microseconds (1000));
        }
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (1500);
    for (int k = 0; std::chrono::steady_clock::now() < end; ++k)
    {
        if (k % 50 == 0)
            m.getTransport().setPosition (0.25);
        if (k % 170 == 0)
            m.getTransport().setLooping (k % 340 == 0);
        (void) m.getTransport().getCurrentPosition();
        (void) m.getTransport().getLengthInSeconds();
        std::this_thread::sleep_for (std::chrono::microseconds (500));
    }
    stop.store (true);
    audio.join();
    EXPECT_EQ (bad.load(), 0);
}

// The disk stalls under a running take while the audio thread plays at a
// host's pace and the message thread reads what the panel reads; then the
// take is ended by record off, by a new host rate on the host's thread, or
// by the module's removal. Every take is whole once the disk answers.
TEST (ZennetStress, AStalledDiskDuringStopARateChangeAndTheRemoval)
{
    enum class End
    {
        stop,
        rate,
        removal
    };
    TemporaryFolder folder;
    for (const auto end : { End::stop, End::rate, End::removal })
    {
        SCOPED_TRACE ((int) end);
        const auto take = folder.get().getChildFile ("take-" + juce::String ((int) end) + ".wav");
        auto m = std::make_unique<ModuleFxZennetModel>();
        prepare (*m, 48000.0f, 64);
        ASSERT_TRUE (m->getRecording().start (take, m->getSampleRate()));
        std::atomic<bool> stop { false };
        std::atomic<long> blocks { 0 };
        std::thread audio ([&] {
            std::vector<float> l (64), r (64);
            while (! stop.load())
            {
                for (size_t i = 0; i < l.size(); ++i)
                    l[i] = r[i] = 0.25f;
                m->processBlock (l.data(), r.data(), 64);
                blocks.fetch_add (1);
                std::this_thread::sleep_for (std::chrono::microseconds (1300));
            }
        });
        std::this_thread::sleep_for (std::chrono::milliseconds (50));
        StalledDisk::stallWritesUnder (folder.path().toStdString(), std::chrono::milliseconds (600));
        ASSERT_TRUE (StalledDisk::awaitWaitingWrites (1, std::chrono::seconds (5)));
        for (int k = 0; k < 20; ++k)
        {
            (void) m->getRecording().getLostFrames();
            (void) m->getRecording().isRecording();
            (void) m->ringBytes();
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
        if (end == End::stop)
            m->getRecording().stop();
        stop.store (true);
        audio.join();
        if (end == End::rate)
        {
            // A preparation never overlaps a block: the host's thread, the panel's reads beside it.
            std::thread host ([&] { m->setSampleRate (44100.0f); });
            for (int k = 0; k < 20; ++k)
                (void) m->getRecording().getLostFrames();
            host.join();
        }
        if (end == End::removal)
        {
            m.reset();
        }
        else
        {
            EXPECT_FALSE (m->getRecording().isRecording());
        }
        EXPECT_EQ (StalledDisk::waitingWrites(), 1) << "all of it while the disk stalled";
        // The take as the audio thread wrote it, finished once the disk answers.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (20);
        while (! wavFacts (take).valid && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        const auto facts = wavFacts (take);
        ASSERT_TRUE (facts.valid);
        // Every block played while it recorded (record off may come within one).
        if (end == End::stop)
        {
            EXPECT_GE (facts.frames, (juce::int64) 64 * (blocks.load() - 1));
        }
        else
        {
            EXPECT_EQ (facts.frames, (juce::int64) 64 * blocks.load());
        }
        for (juce::int64 i = 0; i < 2 * facts.frames; ++i)
            ASSERT_EQ (facts.samples[(size_t) i], (std::int16_t) std::lround (0.25 * 32767.0)) << i;
        m.reset();
    }
}

} // namespace zennet_stress_test
