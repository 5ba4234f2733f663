// One thread rebuilds the cabinet's response while another processes: the
// audio thread must only ever hear whole responses (both channels always
// alike) and the two must not race (run under the thread sanitizer).
#include "modules/cabinet/ModuleCabinetStandardModel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

TEST (CabinetStress, RebuildsWhileProcessingNeverTearTheResponse)
{
    for (float fs : { 48000.0f, 96000.0f })
    {
        using Model = ModuleCabinetStandardModel;
        Model m;
        m.getResponseBuilder().setLibraryFolder (juce::File (QORBIT_CABINET_FIXTURES));
        m.setSampleRate (fs);
        m.setExpectedSampleFrame (64, true);
        m.setInputsUsed (2);
        m.setParameter (Model::cabOnA, 1.0f);
        m.setParameter (Model::cabOnB, 1.0f);
        m.setCabTypeA ("Index Cab");
        m.setMicTypeA ("Impulses");
        m.setCabTypeB ("Mix Ready");
        m.setMicTypeB ("Unit");
        m.forceCalcParams();

        std::atomic<bool> done { false };
        std::atomic<int> mismatches { 0 };
        std::atomic<int> blocks { 0 };
        std::thread audio ([&] {
            std::vector<float> left (64), right (64);
            unsigned seed = 1;
            while (! done.load())
            {
                for (int i = 0; i < 64; ++i)
                {
                    seed = seed * 1664525u + 1013904223u;
                    left[(size_t) i] = right[(size_t) i] = (float) (seed >> 8) / 16777216.0f - 0.5f;
                }
                m.processBlock (left.data(), right.data(), 64);
                for (int i = 0; i < 64; ++i)
                    if (left[(size_t) i] != right[(size_t) i] || ! std::isfinite (left[(size_t) i]))
                        ++mismatches;
                ++blocks;
            }
        });

        // The builder never waits for the audio thread beyond one copy.
        for (int k = 0; k < 60; ++k)
        {
            m.setParameter (Model::micDelayA, (float) (k % 7) / 7.0f);
            m.setParameter (Model::micAxisA, (float) (k % 3) / 2.0f);
            m.setParameter (Model::micPhaseOnB, (float) (k % 2));
            m.calc();
            std::this_thread::yield();
        }
        while (blocks.load() < 200)
            std::this_thread::yield();
        done = true;
        audio.join();
        EXPECT_EQ (mismatches.load(), 0) << fs;
    }
}
