#include "EffectBench.h"

#include "modules/fx/equalizers/ModuleFxEqualizerModels.h"
#include "support/HeapBytes.h"

#include <memory>

namespace
{
template <class Model>
std::unique_ptr<Model> preparedEqualizer (float fs, int block)
{
    auto eq = std::make_unique<Model>();
    eq->reset();
    eq->setSampleRate (fs);
    eq->setExpectedSampleFrame (block, true);
    eq->setInputsUsed (2);
    eq->forceCalcParams();
    return eq;
}

// Every 16 blocks of 128 (2048 samples, the glide's length at 48 kHz) a band
// moves between a cut and a boost, and the level between two settings: a
// glide always runs (the Decaplex recomputes its circuit each time).
template <class Model>
void runWithEdits (benchmark::State& state, int band, int level)
{
    const auto before = liveHeapBytes();
    auto eq = preparedEqualizer<Model> (48000.0f, 128);
    state.counters["bytes"] = (double) (liveHeapBytes() - before);
    runStereoEffect (state, *eq, 128, 48000.0, [&] (long k) {
        if (k % 16 != 0)
            return;
        const bool up = (k / 16) % 2 == 0;
        eq->setParameter (band, up ? 0.8f : 0.2f);
        eq->calcParameter (band);
        eq->setParameter (level, up ? 0.6f : 0.4f);
        eq->calcParameter (level);
    });
}
} // namespace

// A seven-band equalizer and the Decaplex, stereo, 48 kHz, 128-sample blocks;
// "bytes": the heap one prepared instance holds.
static void BM_GuitarGraphicEq (benchmark::State& state)
{
    runWithEdits<ModuleFxGuitarGraphicEqualizerModel> (state, SevenBandEqParameters::firstBand + 3, SevenBandEqParameters::level);
}
BENCHMARK (BM_GuitarGraphicEq);

static void BM_DecaplexGraphicEq (benchmark::State& state)
{
    runWithEdits<ModuleFxDecaplexGraphicEqualizerModel> (state, DecaplexEqParameters::firstBand + 5,
                                                         DecaplexEqParameters::outputLevel);
}
BENCHMARK (BM_DecaplexGraphicEq);
