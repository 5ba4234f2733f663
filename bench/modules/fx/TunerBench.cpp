#include "BenchSignals.h"
#include "RealTimeFactor.h"

#include "modules/fx/tuner/ModuleTunerModel.h"

#include <cmath>
#include <vector>

namespace
{
void prepareTuner (TunerYin& t, double rate, int block)
{
    // The processor's preparation call.
    t.prepareTuner ((float) rate, block, true);
}
} // namespace

// The tuner's audio-thread work at 48 kHz, stereo, 128-sample blocks; arg: 0
// off, 1 on (filters and collection), 2 on and muted.
static void BM_TunerAudioThread (benchmark::State& state)
{
    constexpr double rate = 48000.0;
    constexpr int block = 128;
    const int mode = (int) state.range (0);
    ModuleTunerModel t;
    prepareTuner (t, rate, block);
    t.setParameter (TunerYin::onParameter, mode >= 1 ? 1.0f : 0.0f);
    t.setParameter (TunerYin::muteParameter, mode == 2 ? 1.0f : 0.0f);
    BenchSource source (BenchSignal::sine, rate, block);
    std::vector<float> left ((size_t) block), right ((size_t) block);
    // No frame is taken, so only the first is copied: a copy of at most
    // 4000 floats per 80 ms frame is left out.
    for (auto _ : state)
    {
        source.next (left.data(), right.data(), block);
        t.process (left.data(), right.data(), block);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }
    reportRealTimeFactor (state, block, rate);
}
BENCHMARK (BM_TunerAudioThread)->DenseRange (0, 2);

// One detection on the message thread at the host rate given; arg 2: 0 noise
// (no period found: every lag is computed, the worst case), 1 the low E of a
// bass (41.2 Hz), 2 an A (440 Hz).
static void BM_TunerDetection (benchmark::State& state)
{
    const double rate = (double) state.range (0);
    const int signal = (int) state.range (1);
    constexpr int block = 512;
    ModuleTunerModel t;
    prepareTuner (t, rate, block);
    t.setParameter (TunerYin::onParameter, 1.0f);
    BenchSource noise (BenchSignal::noise, rate, block);
    const double hz = signal == 1 ? 41.2 : 440.0;
    std::vector<float> left ((size_t) block), right ((size_t) block);
    long n = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        while (t.peekFrame() == nullptr)
        {
            if (signal == 0)
                noise.next (left.data(), right.data(), block);
            else
                for (int i = 0; i < block; ++i, ++n)
                    left[(size_t) i] = (float) (0.5 * std::sin (2.0 * M_PI * hz * (double) n / rate));
            t.process (left.data(), block);
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize (t.getPitch());
    }
    state.SetLabel (signal == 0 ? "noise" : (signal == 1 ? "41.2 Hz" : "440 Hz"));
}
BENCHMARK (BM_TunerDetection)
    ->ArgNames ({ "rate", "signal" })
    ->ArgsProduct ({ { 44100, 48000, 96000, 192000 }, { 0, 1, 2 } })
    ->Unit (benchmark::kMillisecond);
