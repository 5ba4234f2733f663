// Runs under the thread sanitizer: models are loaded, swapped and dropped on
// this thread (the message thread) while another thread plays blocks through
// the module and carries out automation of its parameters, Slim included, at
// their start.
#include "NAMLoaderTestSupport.h"

#include <atomic>
#include <thread>

namespace
{
// Plays on one thread while this one goes through thirty rounds of file and parameter changes. The
// sanitizer watches the memory accesses; the test itself checks that the output stays finite.
TEST (NAMLoaderStress, ModelsSwapWhileAudioRunsAndAutomates)
{
    NAMTestFiles files;
    const auto container = neuralgen::modelObject (
        "SlimmableContainer",
        { { "submodels", { { { "max_value", 0.5 }, { "model", neuralgen::lstmExample() } },
                           { { "max_value", 1.0 }, { "model", neuralgen::waveNetExample() } } } } },
        {});
    // Three models of different kinds, a file that is not valid JSON, and no file. Thirty rounds
    // use each of them six times.
    const juce::String paths[] = { files.write ("w.nam", neuralgen::waveNetExample()),
                                   files.write ("l.nam", neuralgen::lstmExample()),
                                   files.write ("s.nam", container), files.writeText ("bad.nam", "{"), juce::String() };
    ModuleFxNAMLoaderModel m;
    prepareModule (m, 48000.0f, 128);

    std::atomic<bool> stop { false };
    // The audio thread only clears this flag; the expectation is made on the test's thread after
    // the join.
    std::atomic<bool> clean { true };
    std::thread audio ([&] {
        std::vector<float> left (128), right (128);
        long blocks = 0;
        // Plays at least ten blocks even when the stop arrives early.
        while (! stop.load() || blocks < 10)
        {
            // Host automation reaching the module at the block start.
            const float v = (float) (blocks % 7) / 6.0f;
            for (int p : { (int) NAMFx::slimParameter, (int) NAMFx::inputLevelParameter, (int) NAMFx::outputModeParameter,
                           (int) NAMFx::trebleParameter })
            {
                m.setParameter (p, v);
                m.requestCalcParameter (p);
            }
            // The phase runs on from block to block, so the signal has no jump at block borders.
            for (int i = 0; i < 128; ++i)
                left[(size_t) i] = right[(size_t) i] = 0.2f * (float) std::sin (0.05 * (double) (blocks * 128 + i));
            m.processBlock (left.data(), right.data(), 128);
            for (float s : left)
                if (! std::isfinite (s))
                    clean = false;
            ++blocks;
        }
    });
    for (int round = 0; round < 30; ++round)
    {
        m.setTextParameter (0, paths[round % 5]);
        m.calcTextParameter (0);
        m.setParameter (NAMFx::bassParameter, (float) (round % 5) / 4.0f);
        m.calcParameter (NAMFx::bassParameter);
        m.setParameter (NAMFx::outputLevelParameter, (float) (round % 3) / 2.0f);
        m.calcParameter (NAMFx::outputLevelParameter);
        // Off in rounds 6, 13, 20 and 27, which meet different files because 7 and 5 share no
        // factor.
        m.setParameter (NAMFx::onBypassParameter, round % 7 == 6 ? 0.0f : 1.0f);
        m.calcParameter (NAMFx::onBypassParameter);
        for (int tick = 0; tick < 3; ++tick)
        {
            // Called by hand on this thread; the pause lets blocks play between two calls.
            m.serviceMessageThread();
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    }
    // Must come before the join, which would otherwise wait forever.
    stop = true;
    audio.join();
    EXPECT_TRUE (clean.load());
}
} // namespace
