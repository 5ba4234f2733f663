// The tuner engine under three threads at once: the audio thread processes,
// the message thread polls the pitch and switches the tuner, and a host
// thread prepares it again and again at changing rates. No sample may go
// bad, every pitch must be a number, frames must keep coming after a rate
// decrease in the middle of a frame, and under the thread sanitizer no
// access may race.
#include "TunerTestSupport.h"

#include "support/dsp/SignalChecks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

TEST (TunerStress, ProcessPollAndPrepareAtOnce)
{
    using namespace std::chrono_literals;
    ModuleTunerModel tuner;
    tuner_test::prepare (tuner, 48000.0, 256);
    tuner.setParameter (TunerYin::onParameter, 1.0f);

    std::atomic<bool> stop { false };
    std::atomic<long> badBlocks { 0 }, blocks { 0 };
    // The host's rate as the audio thread's signal knows it.
    std::atomic<double> hostRate { 48000.0 };
    std::thread audio ([&] {
        std::vector<float> l (256), r (256);
        double phase = 0.0;
        long n = 0;
        while (! stop.load())
        {
            // Blocks of 1 to 256 samples, the input mode changing now and
            // then; both modes analyse the same tone.
            const int size = 1 + (int) (n % 256);
            const bool stereo = (n++ / 1000) % 2 == 0;
            const double step = 2.0 * M_PI * 110.0 / hostRate.load();
            for (int i = 0; i < size; ++i)
            {
                l[(size_t) i] = (stereo ? 0.125f : 0.5f) * (float) std::sin (phase);
                r[(size_t) i] = stereo ? l[(size_t) i] : 0.0f;
                phase = std::fmod (phase + step, 2.0 * M_PI);
            }
            if (stereo)
                tuner.process (l.data(), r.data(), size);
            else
                tuner.process (l.data(), size);
            if (firstUncleanSample (l) >= 0 || firstUncleanSample (r) >= 0)
                badBlocks.fetch_add (1);
            blocks.fetch_add (1);
        }
    });

    // Each preparation lands while a frame is being collected; from 192 kHz
    // to 44.1 kHz the rate falls mid-frame.
    const double rates[] = { 192000.0, 44100.0, 96000.0, 8000.0, 384000.0, 48000.0, 192000.0, 44100.0 };
    std::atomic<bool> hostDone { false };
    std::thread host ([&] {
        for (int round = 0; round < 3; ++round)
            for (double rate : rates)
            {
                hostRate.store (rate);
                tuner_test::prepare (tuner, rate, 256);
                std::this_thread::sleep_for (15ms);
            }
        hostDone = true;
    });

    long badPitches = 0, polls = 0;
    const auto poll = [&] {
        const float p = tuner.getPitch();
        ++polls;
        if (! std::isfinite (p) || ! (p == -1.0f || p > 0.0f))
            ++badPitches;
        return p;
    };
    while (! hostDone.load())
    {
        poll();
        // The display flicks the mute now and then.
        tuner.setParameter (TunerYin::muteParameter, (polls / 50) % 2 == 0 ? 0.0f : 1.0f);
        std::this_thread::sleep_for (1ms);
    }
    host.join();

    // The last preparation lowered the rate in the middle of a frame: frames
    // of the new rate still come, and are analysed at it.
    int framesAfterwards = 0;
    float lastPitch = 0.0f;
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (framesAfterwards < 3 && std::chrono::steady_clock::now() < until)
    {
        const auto* frame = tuner.peekFrame();
        const bool current = frame != nullptr && frame->rate == 44100.0f && frame->length == 3528;
        const float p = poll();
        if (current)
        {
            ++framesAfterwards;
            lastPitch = p;
        }
        std::this_thread::sleep_for (1ms);
    }
    stop = true;
    audio.join();

    EXPECT_EQ (framesAfterwards, 3);
    EXPECT_NEAR (lastPitch, 110.0f, 1.1f);
    EXPECT_EQ (badBlocks.load(), 0);
    EXPECT_EQ (badPitches, 0);
    EXPECT_GT (blocks.load(), 100);
    EXPECT_GT (polls, 10);
}
