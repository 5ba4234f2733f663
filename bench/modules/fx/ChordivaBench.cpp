#include "EffectBench.h"

#include "modules/fx/pitch/chordiva/ModuleFxChordivaHarmonizerModel.h"
#include "support/HeapBytes.h"

#include <memory>

// The Chordiva at the default intervals (-24, -12, +12, +24) with every
// level up, the detune on voices 3 + 4, in 128-sample blocks; args: the
// host rate and the inputs used (1: the voices run once per sample, not
// twice). "bytes": the heap one prepared instance holds.
static void BM_ChordivaHarmonizer (benchmark::State& state)
{
    using Index = ChordivaParameters::Index;
    const auto fs = (float) state.range (0);
    const auto before = liveHeapBytes();
    auto m = std::make_unique<ModuleFxChordivaHarmonizerModel>();
    for (const int level : { Index::pitch1Level, Index::pitch2Level, Index::pitch3Level, Index::pitch4Level })
        m->setParameter (level, ChordivaParameters::unityLevel);
    m->setParameter (Index::detuneLevel, 0.5f);
    m->reset();
    m->setSampleRate (fs);
    m->setExpectedSampleFrame (128, true);
    m->setInputsUsed ((int) state.range (1));
    m->forceCalcParams();
    state.counters["bytes"] = (double) (liveHeapBytes() - before);
    runStereoEffect (state, *m, 128, (double) fs);
}
BENCHMARK (BM_ChordivaHarmonizer)
    ->Args ({ 48000, 2 })
    ->Args ({ 48000, 1 })
    ->Args ({ 44100, 2 })
    ->Args ({ 44100, 1 })
    ->Args ({ 96000, 2 })
    ->Args ({ 96000, 1 })
    ->Args ({ 192000, 2 })
    ->Args ({ 192000, 1 });
