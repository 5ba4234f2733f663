// The Kill Switch under three threads at once: no sample may go bad or grow
// past its input, and under the thread sanitizer no access may race.
#include "modules/fx/utility/ModuleFxUtilityModels.h"
#include "support/dsp/SignalChecks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>

// The audio thread processes, with the macro's automation reaching the switch
// at its block starts; the message thread flips the switch as the panel and
// the live switch do; a third thread saves the state as a preset save does.
TEST (KillSwitchStress, UnderPanelAutomationAndAudio)
{
    ModuleFxKillSwitchModel m;
    m.setMacroParameterIndex (KillSwitchParameters::onBypass, 4);
    m.reset();
    m.setSampleRate (48000.0f);
    m.setExpectedSampleFrame (64, true);
    m.setInputsUsed (1);
    m.forceCalcParams();

    std::atomic<bool> stop { false };
    std::atomic<long> bad { 0 };
    std::thread audio ([&] {
        std::mt19937 rng (3);
        std::uniform_real_distribution<float> d (0.0f, 1.0f);
        std::vector<float> l (64), r (64);
        long n = 0;
        while (! stop.load())
        {
            m.setParameterAutomated (4, d (rng));
            for (int i = 0; i < 64; ++i)
                l[(size_t) i] = r[(size_t) i] = 0.4f * (float) std::sin (0.03 * (double) (n + i));
            m.processBlock (l.data(), r.data(), 64);
            n += 64;
            if (firstUncleanSample (l) >= 0 || firstUncleanSample (r) >= 0)
                bad.fetch_add (1);
            for (const float x : l)
                if (std::abs (x) > 0.41f)
                    bad.fetch_add (1);
        }
    });
    std::thread saver ([&] {
        while (! stop.load())
        {
            const auto state = m.getModuleStateElement();
            if (state->getNumChildElements() != 1)
                bad.fetch_add (1);
            std::this_thread::sleep_for (std::chrono::microseconds (200));
        }
    });

    std::mt19937 rng (5);
    std::uniform_real_distribution<float> d (-0.2f, 1.2f);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (1500);
    for (int k = 0; std::chrono::steady_clock::now() < end; ++k)
    {
        m.setParameter (KillSwitchParameters::onBypass, d (rng));
        m.calcParameter (KillSwitchParameters::onBypass);
        if (k % 32 == 0)
            m.liveSwitches().set (k % 8, (k / 32) % 2 == 0);
        std::this_thread::sleep_for (std::chrono::microseconds (300));
    }
    stop.store (true);
    saver.join();
    audio.join();
    EXPECT_EQ (bad.load(), 0);
}
