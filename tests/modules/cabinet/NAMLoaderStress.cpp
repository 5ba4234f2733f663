// Runs under the thread sanitizer: models are loaded, swapped and dropped on
// this thread while another thread plays blocks through the module.
#include "NAMLoaderTestSupport.h"

#include <atomic>
#include <thread>

namespace
{
TEST (NAMLoaderStress, ModelsSwapWhileAudioRuns)
{
    NAMTestFiles files;
    const juce::String paths[] = { files.write ("w.nam", neuralgen::waveNetExample()),
                                   files.write ("l.nam", neuralgen::lstmExample()),
                                   files.writeText ("bad.nam", "{"), juce::String() };
    ModuleFxNAMLoaderModel m;
    prepareModule (m, 48000.0f, 128);

    std::atomic<bool> stop { false };
    std::atomic<bool> clean { true };
    std::thread audio ([&] {
        std::vector<float> left (128), right (128);
        long blocks = 0;
        while (! stop.load() || blocks < 10)
        {
            for (int i = 0; i < 128; ++i)
                left[(size_t) i] = right[(size_t) i] = 0.2f * (float) std::sin (0.05 * (double) (blocks * 128 + i));
            m.process (left.data(), right.data(), 128);
            for (float v : left)
                if (! std::isfinite (v))
                    clean = false;
            ++blocks;
        }
    });
    for (int round = 0; round < 24; ++round)
    {
        m.setTextParameter (0, paths[round % 4]);
        m.calcTextParameter (0);
        m.setParameter (NAMFx::bassParameter, (float) (round % 5) / 4.0f);
        m.calcParameter (NAMFx::bassParameter);
        m.setParameter (NAMFx::outputLevelParameter, (float) (round % 3) / 2.0f);
        m.calcParameter (NAMFx::outputLevelParameter);
        m.setParameter (NAMFx::onBypassParameter, round % 7 == 6 ? 0.0f : 1.0f);
        m.calcParameter (NAMFx::onBypassParameter);
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
    stop = true;
    audio.join();
    EXPECT_TRUE (clean.load());
}
} // namespace
