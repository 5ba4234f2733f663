#include "NeuralModels.h"
#include "RealTimeFactor.h"
#include "dsp/neural/ModelLoader.h"
#include "dsp/neural/ResamplingModel.h"

#include <cmath>
#include <vector>

namespace
{
constexpr int blockSize = 128;

std::vector<float> guitarLikeInput()
{
    std::vector<float> x (blockSize * 64);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = 0.3f * (float) std::sin (0.0314 * (double) i) + 0.05f * (float) std::sin (0.71 * (double) i);
    return x;
}

// Per-sample cost at 48 kHz in 128-sample blocks; range(0) turns fast tanh
// on (as the plug-in does), range(1) picks the host rate (48000 runs the
// model directly, others through the resampling wrapper).
void runModel (benchmark::State& state, neuralgen::Json (*make) (std::uint32_t))
{
    neural::setFastTanh (state.range (0) != 0);
    const double host = (double) state.range (1);
    neural::ResamplingModel wrapper (std::move (neural::loadModelText (make (1).dump()).model), host);
    wrapper.reset (host, blockSize);
    const auto input = guitarLikeInput();
    std::vector<float> buffer (blockSize);
    size_t position = 0;
    for (auto _ : state)
    {
        std::copy (input.begin() + (long) position, input.begin() + (long) position + blockSize, buffer.begin());
        wrapper.process (buffer.data(), buffer.data(), blockSize);
        benchmark::DoNotOptimize (buffer.data());
        position = (position + blockSize) % input.size();
    }
    reportRealTimeFactor (state, blockSize, host);
    neural::setFastTanh (false);
}

void BM_NeuralWaveNetStandard (benchmark::State& state)
{
    runModel (state, neuralgen::standardWaveNet);
}

void BM_NeuralLstmStandard (benchmark::State& state)
{
    runModel (state, neuralgen::standardLstm);
}

void BM_NeuralLinear2048 (benchmark::State& state)
{
    runModel (state, [] (std::uint32_t seed) { return neuralgen::linearModel (2048, seed); });
}

void BM_NeuralConvNet (benchmark::State& state)
{
    runModel (state, neuralgen::standardConvNet);
}

void BM_NeuralLoadWaveNetStandard (benchmark::State& state)
{
    const auto text = neuralgen::standardWaveNet().dump();
    for (auto _ : state)
    {
        auto result = neural::loadModelText (text);
        result.model->reset (48000.0, 512);
        benchmark::DoNotOptimize (result.model.get());
    }
}
} // namespace

BENCHMARK (BM_NeuralWaveNetStandard)->ArgsProduct ({ { 0, 1 }, { 48000, 44100 } })->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_NeuralLstmStandard)->ArgsProduct ({ { 0, 1 }, { 48000, 44100 } })->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_NeuralLinear2048)->Args ({ 1, 48000 })->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_NeuralConvNet)->Args ({ 1, 48000 })->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_NeuralLoadWaveNetStandard)->Unit (benchmark::kMillisecond);
