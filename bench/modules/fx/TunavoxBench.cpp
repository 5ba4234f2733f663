#include "EffectBench.h"

#include "modules/fx/pitch/tunavox/ModuleFxTunavoxSmartHarmonyModel.h"
#include "support/HeapBytes.h"

#include <memory>

namespace
{
using Index = TunavoxParameters::Index;

// Plucked notes, one every half second over 4 s (E2 up to E4 and back): a
// string's harmonics decaying from a 3 ms attack, peaks near -6 dBFS; the
// right channel a little quieter.
void plucks (double fs, std::vector<float>& left, std::vector<float>& right)
{
    const double notes[] { 82.41, 110.0, 146.83, 196.0, 246.94, 329.63, 196.0, 110.0 };
    const size_t noteLength = (size_t) (0.5 * fs);
    left.assign (noteLength * std::size (notes), 0.0f);
    right.assign (left.size(), 0.0f);
    for (size_t k = 0; k < std::size (notes); ++k)
        for (size_t i = 0; i < noteLength; ++i)
        {
            const double t = (double) i / fs;
            double v = 0.0;
            for (int h = 1; h <= 8; ++h)
                v += std::exp (-t * (4.0 + 2.0 * h)) / h * std::sin (2.0 * M_PI * notes[k] * h * t);
            const double x = 0.3 * std::min (1.0, t / 0.003) * v;
            left[k * noteLength + i] = (float) x;
            right[k * noteLength + i] = (float) (0.8 * x);
        }
}

std::unique_ptr<ModuleFxTunavoxSmartHarmonyModel> prepared (float fs, int block, bool linked)
{
    auto m = std::make_unique<ModuleFxTunavoxSmartHarmonyModel>();
    m->setParameter (Index::harmony1Note, 1.0f);  // "+1 Oct"
    m->setParameter (Index::harmony2Note, 0.0f);  // "-1 Oct"
    m->setParameter (Index::harmony2Level, 0.5f);
    m->setParameter (Index::linkOn, linked ? 1.0f : 0.0f);
    m->reset();
    m->setSampleRate (fs);
    m->setExpectedSampleFrame (block, true);
    m->setInputsUsed (2);
    m->forceCalcParams();
    return m;
}
} // namespace

// The Tunavox at 48 kHz in 128-sample blocks on plucked notes, voice 1 an
// octave up and voice 2 an octave down; arg: LinkOn (1: one tracker and one
// read path per voice; 0: two of each). "bytes": the heap one prepared
// instance holds.
static void BM_TunavoxSmartHarmony (benchmark::State& state)
{
    const auto before = liveHeapBytes();
    auto m = prepared (48000.0f, 128, state.range (0) == 1);
    state.counters["bytes"] = (double) (liveHeapBytes() - before);
    std::vector<float> left, right;
    plucks (48000.0, left, right);
    runStereoEffectOn (state, *m, 128, 48000.0, left, right, [] (long) {});
}
BENCHMARK (BM_TunavoxSmartHarmony)->Arg (1)->Arg (0);

// A new key at every 64-sample block at 192 kHz: each block restarts both
// voices, and must still run faster than real time.
static void BM_TunavoxKeyChange192k (benchmark::State& state)
{
    auto m = prepared (192000.0f, 64, true);
    std::vector<float> left, right;
    plucks (192000.0, left, right);
    runStereoEffectOn (state, *m, 64, 192000.0, left, right, [&m] (long k) {
        m->setParameter (Index::key, (float) (k % 12) / 11.0f);
        m->calcParameter (Index::key);
    });
}
BENCHMARK (BM_TunavoxKeyChange192k);
