#pragma once

#include "plugin/floor/ModuleModel.h"
#include "support/dsp/SignalChecks.h"
#include "support/ui/WidgetHarness.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

namespace fx_test
{
// An effect under three threads at once, with parameters on macros 1, 2 and
// 9, prepared here as the floor adds it (48 kHz, 64-sample blocks, a mono
// input): the audio thread
// processes, host automation of those macros reaching the module at its
// block starts; the host's thread changes the tempo (hostile values too);
// the message thread edits every parameter as a panel does, serves the
// module's timer, hands the floor its announcements and calls alsoOnMessage.
// Returns the blocks that gave a sample that is not finite or subnormal.
template <class Model, class AlsoOnMessage>
long uncleanBlocksUnderThreads (Model& m, AlsoOnMessage&& alsoOnMessage)
{
    m.reset();
    m.setSampleRate (48000.0f);
    m.setExpectedSampleFrame (64, true);
    m.setInputsUsed (1);
    m.forceCalcParams();
    widgettest::MessageLog log (m);
    std::atomic<bool> stop { false };
    std::atomic<long> bad { 0 };
    std::thread audio ([&] {
        std::mt19937 rng (3);
        std::uniform_real_distribution<float> d (0.0f, 1.0f);
        std::vector<float> l (64), r (64);
        long n = 0;
        while (! stop.load())
        {
            m.setParameterAutomated (1 + (int) (n / 64) % 2, d (rng));
            m.setParameterAutomated (9, d (rng));
            for (int i = 0; i < 64; ++i)
                l[(size_t) i] = r[(size_t) i] = 0.4f * (float) std::sin (0.03 * (double) (n + i));
            m.processBlock (l.data(), r.data(), 64);
            n += 64;
            if (firstUncleanSample (l) >= 0 || firstUncleanSample (r) >= 0)
                bad.fetch_add (1);
        }
    });
    std::thread host ([&] {
        std::mt19937 rng (4);
        std::uniform_real_distribution<float> bpm (-20.0f, 300.0f);
        while (! stop.load())
        {
            m.setBpm (bpm (rng));
            std::this_thread::sleep_for (std::chrono::microseconds (200));
        }
    });

    std::mt19937 rng (5);
    std::uniform_real_distribution<float> d (-0.2f, 1.2f);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (1500);
    for (int k = 0; std::chrono::steady_clock::now() < end; ++k)
    {
        const int p = k % m.getParameterNum();
        m.setParameter (p, d (rng));
        m.calcParameter (p);
        // A kind without message-thread requests has nothing to serve.
        if constexpr (requires { m.serviceRequests(); })
            m.serviceRequests();
        alsoOnMessage();
        if (k % 16 == 0)
            log.take();
        std::this_thread::sleep_for (std::chrono::microseconds (300));
    }
    stop.store (true);
    host.join();
    audio.join();
    return bad.load();
}
} // namespace fx_test
