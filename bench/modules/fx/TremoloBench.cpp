#include "RealTimeFactor.h"

#include "modules/fx/modulation/tremolo/ModuleFxTremoloModels.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
// 0 Sine, 1 Square, 2 Triangle: stereo input, opposite phases, depth 1.
std::unique_ptr<ModuleModel> preparedTremolo (int kind, float fs, int block)
{
    std::unique_ptr<ModuleModel> t;
    switch (kind)
    {
        case 0: t = std::make_unique<ModuleFxSineTremoloModel>(); break;
        case 1: t = std::make_unique<ModuleFxSquareTremoloModel>(); break;
        default: t = std::make_unique<ModuleFxTriangleTremoloModel>(); break;
    }
    t->setParameter (PulsarTremoloParameters::stereoOn, 1.0f);
    t->setParameter (PulsarTremoloParameters::depth, 1.0f);
    t->reset();
    t->setSampleRate (fs);
    t->setExpectedSampleFrame (block, true);
    t->setInputsUsed (2);
    t->forceCalcParams();
    return t;
}
} // namespace

// One tremolo, stereo, 48 kHz, 128-sample blocks; arg: kind (0 Sine, 1
// Square, 2 Triangle). The input is made before timing: the tremolo costs
// less than a sine per sample.
static void BM_Tremolo (benchmark::State& state)
{
    const int block = 128, blocks = 375;
    auto tremolo = preparedTremolo ((int) state.range (0), 48000.0f, block);
    std::vector<float> sourceLeft ((size_t) (block * blocks)), sourceRight (sourceLeft.size());
    for (size_t i = 0; i < sourceLeft.size(); ++i)
    {
        sourceLeft[i] = (float) (0.4 * std::sin (2.0 * M_PI * 110.0 * (double) i / 48000.0));
        sourceRight[i] = (float) (0.4 * std::sin (2.0 * M_PI * 111.1 * (double) i / 48000.0));
    }
    std::vector<float> left ((size_t) block), right ((size_t) block);
    size_t at = 0;
    for (auto _ : state)
    {
        std::copy_n (sourceLeft.begin() + (long) at, block, left.begin());
        std::copy_n (sourceRight.begin() + (long) at, block, right.begin());
        at = (at + (size_t) block) % sourceLeft.size();
        tremolo->processBlock (left.data(), right.data(), block);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }
    reportRealTimeFactor (state, block, 48000.0);
}
BENCHMARK (BM_Tremolo)->DenseRange (0, 2);
