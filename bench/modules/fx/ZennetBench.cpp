/*
 * Measures one model under audio load and a hundred of them at rest. The load run calls the
 * model's service function from the benchmark's own thread with the timer paused, so the timed
 * part is the block processing and the copying of its input. The idle run processes no audio: it
 * compares process CPU time with wall time across sleeps.
 */
#include "RealTimeFactor.h"

#include "modules/fx/utility/zennet/ModuleFxZennetModel.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <thread>
#include <vector>

// The ZENNET's audio thread, stereo, 48 kHz, 128-sample blocks; arg: 0 no
// file, 1 a 44.1 kHz file looping while the module records. The worker's
// work (decoding, converting, writing) is done untimed between stretches
// of blocks shorter than the rings.
static void BM_Zennet (benchmark::State& state)
{
    // One stretch is 64 * 128 = 8192 samples, about 171 ms at 48 kHz.
    const int block = 128, stretch = 64;
    const bool busy = state.range (0) == 1;
    const auto folder = juce::File::createTempFile ("zennet-bench");
    folder.createDirectory();
    ModuleFxZennetModel z;
    z.setSampleRate (48000.0f);
    z.setExpectedSampleFrame (block, true);
    z.setInputsUsed (2);
    z.forceCalcParams();
    if (busy)
    {
        // The inner scope destroys the writer, which completes the WAV header and closes the
        // stream, before the transport is given the file.
        const auto file = folder.getChildFile ("loop.wav");
        {
            juce::WavAudioFormat wav;
            std::unique_ptr<juce::AudioFormatWriter> writer (
                wav.createWriterFor (new juce::FileOutputStream (file), 44100.0, 2, 16, {}, 0));
            juce::AudioBuffer<float> tone (2, 44100);
            // 220 Hz over exactly one second is 220 whole cycles, so the loop point has no jump in
            // the waveform.
            for (int i = 0; i < 44100; ++i)
                tone.setSample (0, i, 0.3f * (float) std::sin (2.0 * M_PI * 220.0 * i / 44100.0));
            tone.copyFrom (1, 0, tone, 0, 0, 44100);
            writer->writeFromAudioSampleBuffer (tone, 0, 44100);
        }
        z.getTransport().setLooping (true);
        z.getTransport().setFile (file);
        // Loading advances through these service calls, so play and the recording start only after
        // the load state has left loading.
        while (z.getTransport().getLoadState() == ZennetPlayer::LoadState::loading)
            z.serviceOnThisThread();
        z.getTransport().play();
        z.getRecording().start (folder.getChildFile ("take.wav"), z.getSampleRate());
    }
    std::vector<float> source ((size_t) (block * stretch));
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = 0.2f * (float) std::sin (0.01 * (double) i);
    std::vector<float> left ((size_t) block), right ((size_t) block);
    long n = 0;
    for (auto _ : state)
    {
        // True for n = 0, 64, 128 and so on: before each stretch the service function runs until
        // it reports nothing more to do.
        if (n++ % stretch == 0)
        {
            state.PauseTiming();
            while (z.serviceOnThisThread())
            {
            }
            state.ResumeTiming();
        }
        // n is already incremented here, so the first block reads from offset 128 and the 64th
        // from offset 0. The highest offset is 63 * 128 = 8064, whose block ends exactly at the
        // end of source.
        const auto at = source.begin() + (long) ((n % stretch) * block);
        std::copy_n (at, block, left.begin());
        std::copy_n (at, block, right.begin());
        z.processBlock (left.data(), right.data(), block);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }
    // The take lies inside the folder, so recording stops before the folder is deleted.
    z.getRecording().stop();
    reportRealTimeFactor (state, block, 48000.0);
    folder.deleteRecursively();
}
BENCHMARK (BM_Zennet)->DenseRange (0, 1);

// 100 idle players (prepared, no file, not recording): the CPU time the
// whole process takes while the benchmark's thread sleeps, as a share of one
// core ("core_share", 0.01 is 1 % of a core for all hundred).
static void BM_ZennetIdlePlayers (benchmark::State& state)
{
    // The process clock adds up the CPU time of all threads, so work on the players' background
    // threads counts although this thread sleeps.
    const auto cpuSeconds = [] {
        timespec t {};
        clock_gettime (CLOCK_PROCESS_CPUTIME_ID, &t);
        return (double) t.tv_sec + 1.0e-9 * (double) t.tv_nsec;
    };
    std::vector<std::unique_ptr<ModuleFxZennetModel>> players;
    for (int i = 0; i < 100; ++i)
    {
        auto z = std::make_unique<ModuleFxZennetModel>();
        z->setSampleRate (48000.0f);
        z->setExpectedSampleFrame (128, true);
        z->setInputsUsed (2);
        z->forceCalcParams();
        players.push_back (std::move (z));
    }
    // CPU time spent during construction and this pause falls before the first reading and is not
    // counted.
    std::this_thread::sleep_for (std::chrono::milliseconds (100));
    double cpu = 0.0, wall = 0.0;
    for (auto _ : state)
    {
        const double c0 = cpuSeconds();
        const auto w0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for (std::chrono::milliseconds (500));
        cpu += cpuSeconds() - c0;
        wall += std::chrono::duration<double> (std::chrono::steady_clock::now() - w0).count();
    }
    // For example, 0.02 s of CPU over the four sleeps, about 2 s of wall time, gives 0.01.
    state.counters["core_share"] = cpu / wall;
}
// A sleeping thread uses almost no CPU time, so the iteration count is fixed instead of being
// derived from it.
BENCHMARK (BM_ZennetIdlePlayers)->Iterations (4)->UseRealTime()->Unit (benchmark::kMillisecond);
