#include "RealTimeFactor.h"

#include "modules/cabinet/ModuleFxIRQuadModel.h"
#include "modules/cabinet/ModuleFxRaduVuDAModel.h"

#include "support/modules/LongLoaderBytes.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

namespace
{
// A stereo 32-bit float WAV of a decaying noise tail, in the temporary folder.
juce::File writeResponse (int frames, int rate)
{
    const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getChildFile ("qorbit-bench-ir-" + juce::String (frames) + "-" + juce::String (rate) + ".wav");
    std::vector<float> samples ((size_t) frames * 2);
    juce::Random random (1);
    for (int i = 0; i < frames; ++i)
    {
        const float envelope = std::exp (-6.0f * (float) i / (float) frames);
        samples[(size_t) (2 * i)] = envelope * (random.nextFloat() - 0.5f);
        samples[(size_t) (2 * i + 1)] = envelope * (random.nextFloat() - 0.5f);
    }
    const auto put32 = [] (std::ofstream& out, std::uint32_t v) { out.write (reinterpret_cast<const char*> (&v), 4); };
    const auto put16 = [] (std::ofstream& out, std::uint16_t v) { out.write (reinterpret_cast<const char*> (&v), 2); };
    std::ofstream out (file.getFullPathName().toStdString(), std::ios::binary);
    const auto dataBytes = (std::uint32_t) (samples.size() * 4);
    out.write ("RIFF", 4);
    put32 (out, 36 + dataBytes);
    out.write ("WAVEfmt ", 8);
    put32 (out, 16);
    put16 (out, 3);
    put16 (out, 2);
    put32 (out, (std::uint32_t) rate);
    put32 (out, (std::uint32_t) rate * 8);
    put16 (out, 8);
    put16 (out, 32);
    out.write ("data", 4);
    put32 (out, dataBytes);
    out.write (reinterpret_cast<const char*> (samples.data()), dataBytes);
    return file;
}

template <typename Model>
void prepare (Model& m, float rate, int block)
{
    m.reset();
    m.setSampleRate (rate);
    m.setExpectedSampleFrame (block, true);
    m.setInputsUsed (2);
    m.forceCalcParams();
}

template <typename Model>
void processStereo (benchmark::State& state, Model& m, float rate, int block)
{
    std::vector<float> left ((size_t) block, 0.1f), right ((size_t) block, -0.1f);
    for (auto _ : state)
    {
        m.processBlock (left.data(), right.data(), block);
        benchmark::DoNotOptimize (left.data());
    }
    reportRealTimeFactor (state, block, rate);
}
} // namespace

// Four file slots summed into one response, stereo: 4096 taps at 48 kHz,
// 8192 at 96 kHz.
static void BM_IRQuadStereo (benchmark::State& state)
{
    const auto rate = (float) state.range (0);
    const auto file = writeResponse (8192, 48000);
    ModuleFxIRQuadModel m;
    m.setParameter (ModuleFxIRQuadModel::stereoOn, 1.0f);
    for (int s = 0; s < 4; ++s)
    {
        m.setTextParameter (s, file.getFullPathName());
        m.setParameter (ModuleFxIRQuadModel::slotParameter (s, ModuleFxIRQuadModel::slotOn), 1.0f);
    }
    prepare (m, rate, 128);
    processStereo (state, m, rate, 128);
}
BENCHMARK (BM_IRQuadStereo)->Arg (48000)->Arg (96000);

// The long loader on a stereo response of 2^20 samples at 48 kHz.
static void BM_RaduVuDAStereo (benchmark::State& state)
{
    const auto file = writeResponse (1 << 20, 48000);
    ModuleFxRaduVuDAModel m;
    m.setTextParameter (0, file.getFullPathName());
    prepare (m, 48000.0f, 128);
    processStereo (state, m, 48000.0f, 128);
}
BENCHMARK (BM_RaduVuDAStereo);

// The audio callback while another thread keeps rebuilding the response (a
// Shift knob being turned): worst and median time of a 128-sample callback
// at 48 kHz, in microseconds (a callback lasts 2667 us).
static void BM_RaduVuDACallbackDuringChanges (benchmark::State& state)
{
    const auto file = writeResponse (96000, 48000);
    ModuleFxRaduVuDAModel m;
    m.setTextParameter (0, file.getFullPathName());
    prepare (m, 48000.0f, 128);
    std::vector<float> left (128, 0.1f), right (128, -0.1f);
    std::vector<double> times;
    std::atomic<bool> running { true };
    std::atomic<int> changes { 0 };
    const bool changing = state.range (0) != 0;
    std::thread builder ([&] {
        for (int i = 0; changing && running.load(); ++i)
        {
            m.setParameter (ModuleFxRaduVuDAModel::shift, 0.45f + 0.001f * (float) (i % 100));
            m.calcParameter (ModuleFxRaduVuDAModel::shift);
            m.releaseRetired();
            ++changes;
        }
    });
    for (auto _ : state)
    {
        times.clear();
        for (int block = 0; block < 4000; ++block)
        {
            const auto start = std::chrono::steady_clock::now();
            m.processBlock (left.data(), right.data(), 128);
            times.push_back (std::chrono::duration<double, std::micro> (std::chrono::steady_clock::now() - start).count());
            // Paced a little, as a host is: the builder gets its turns.
            std::this_thread::sleep_for (std::chrono::microseconds (200));
        }
    }
    running = false;
    builder.join();
    std::sort (times.begin(), times.end());
    state.counters["worst_us"] = times.back();
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["p99_us"] = times[times.size() * 99 / 100];
    state.counters["changes"] = changes.load();
}
// Argument 0: the same callbacks without changes, for comparison on a busy machine.
BENCHMARK (BM_RaduVuDACallbackDuringChanges)->Arg (1)->Arg (0)->Iterations (1)->Unit (benchmark::kMillisecond);

// Heap bytes the long loader holds in a prepared processor (48 kHz, 128-sample
// blocks) with a stereo response of 0.1, 2 and 20 s, once it plays it: the
// processor's heap with the module, less the processor's heap without it.
static void BM_RaduVuDABytes (benchmark::State& state)
{
    const int frames = (int) (state.range (0) * 48);
    const auto file = writeResponse (frames, 48000);
    for (auto _ : state)
    {
        const auto bytes = longLoaderBytes (file.getFullPathName());
        state.counters["bytes"] = (double) bytes.held;
        state.counters["response_s"] = (double) bytes.responseLength / 48000.0;
    }
}
BENCHMARK (BM_RaduVuDABytes)->Arg (100)->Arg (2000)->Arg (20000)->Iterations (1)->Unit (benchmark::kMillisecond);
