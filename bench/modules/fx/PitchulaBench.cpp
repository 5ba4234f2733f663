#include "EffectBench.h"

#include "modules/fx/pitch/pitchula/ModuleFxPitchulaPitchShifterModel.h"
#include "support/HeapBytes.h"

#include <algorithm>
#include <ctime>
#include <memory>

namespace
{
using Index = PitchulaParameters::Index;

// This thread's processor time, us: a block's own work, not the time the
// scheduler gave other processes meanwhile.
double threadMicroseconds()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return 1e6 * (double) t.tv_sec + 1e-3 * (double) t.tv_nsec;
}
} // namespace

// The Pitchula at 48 kHz stereo in 128-sample blocks, the pedal sweeping
// -12 -> +12 semitones every 2 s (back down the next 2 s), on two sines;
// arg: Mode (0: the first engine, 1: the second). "bytes": the heap one
// prepared instance holds; "worst_us": the slowest block in processor time
// (a block lasts 2667 us).
static void BM_PitchulaPedalSweep (benchmark::State& state)
{
    constexpr int block = 128;
    constexpr double fs = 48000.0;
    const auto before = liveHeapBytes();
    auto m = std::make_unique<ModuleFxPitchulaPitchShifterModel>();
    m->setParameter (Index::mode, (float) state.range (0));
    m->setParameter (Index::pitchStart, 13.0f / 49.0f);
    m->setParameter (Index::pitchEnd, 37.0f / 49.0f);
    m->reset();
    m->setSampleRate ((float) fs);
    m->setExpectedSampleFrame (block, true);
    m->setInputsUsed (2);
    m->forceCalcParams();
    state.counters["bytes"] = (double) (liveHeapBytes() - before);

    const int blocks = 375;
    std::vector<float> sourceLeft ((size_t) (block * blocks)), sourceRight (sourceLeft.size());
    for (size_t i = 0; i < sourceLeft.size(); ++i)
    {
        sourceLeft[i] = (float) (0.4 * std::sin (2.0 * M_PI * 110.0 * (double) i / fs));
        sourceRight[i] = (float) (0.4 * std::sin (2.0 * M_PI * 111.1 * (double) i / fs));
    }
    std::vector<float> left (block), right (block);
    const long sweep = (long) (2.0 * fs / block);
    long k = 0;
    double worst = 0.0;
    for (auto _ : state)
    {
        const long phase = k % (2 * sweep);
        m->setParameter (Index::pedalPosition, (float) (phase < sweep ? phase : 2 * sweep - phase) / (float) sweep);
        m->calcParameter (Index::pedalPosition);
        const size_t at = (size_t) (k++ % blocks) * block;
        std::copy_n (sourceLeft.begin() + (long) at, block, left.begin());
        std::copy_n (sourceRight.begin() + (long) at, block, right.begin());
        const double start = threadMicroseconds();
        m->processBlock (left.data(), right.data(), block);
        worst = std::max (worst, threadMicroseconds() - start);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }
    state.counters["worst_us"] = worst;
    reportRealTimeFactor (state, block, fs);
}
BENCHMARK (BM_PitchulaPedalSweep)->Arg (0)->Arg (1);
