/*
 * Measures the neural kit per block, per load, and against plain loops. runModel loads a generated
 * model from its JSON text, wraps it for the host rate and streams blocks through it in place;
 * four benchmarks differ just in the generator they hand it. BM_NeuralSmallModel first plays the
 * same input through a kit model and a plain one, refuses to time them if they differ, then times
 * the one its argument chooses. The fast tanh switch is shared between runs, so the functions that
 * set it turn it off at the end.
 */
#include "NeuralModels.h"
#include "PlainNeuralModels.h"
#include "RealTimeFactor.h"
#include "dsp/neural/ModelLoader.h"
#include "dsp/neural/ResamplingModel.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int blockSize = 128;

// Gives 8192 samples, a whole number of blocks, so a position that steps by blockSize and wraps at
// the size can't copy past the end. At 48 kHz the two sines lie near 240 Hz and 5.4 kHz.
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
    // Set before the model is loaded and put back to off after the loop, since a later benchmark
    // in the same process would otherwise inherit it.
    neural::setFastTanh (state.range (0) != 0);
    const double host = (double) state.range (1);
    // The generator gets the same argument, 1, in each run, so the runs of one benchmark differ
    // just in the tanh switch and the host rate.
    neural::ResamplingModel wrapper (std::move (neural::loadModelText (make (1).dump()).model), host);
    wrapper.reset (host, blockSize);
    const auto input = guitarLikeInput();
    std::vector<float> buffer (blockSize);
    size_t position = 0;
    for (auto _ : state)
    {
        // The wrapper writes its output over the buffer, so a fresh input block is copied in each
        // time; without that the model would be fed its own output. The copy is part of the
        // measured time.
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
    // A lambda without captures converts to the plain function pointer that runModel takes; one
    // that captured the length would not compile.
    runModel (state, [] (std::uint32_t seed) { return neuralgen::linearModel (2048, seed); });
}

void BM_NeuralConvNet (benchmark::State& state)
{
    runModel (state, neuralgen::standardConvNet);
}

void BM_NeuralLoadWaveNetStandard (benchmark::State& state)
{
    // The text is made once, outside the timing. An iteration then covers parsing, building, the
    // reset and the model's destruction at the closing brace.
    const auto text = neuralgen::standardWaveNet().dump();
    for (auto _ : state)
    {
        auto result = neural::loadModelText (text);
        result.model->reset (48000.0, 512);
        benchmark::DoNotOptimize (result.model.get());
    }
}
// The small models of the kit's pair against plain loops.
neuralgen::Json smallModel (int index)
{
    // The cases have to keep the order of the names in smallModelName; index 3 falls to the
    // default.
    switch (index)
    {
        case 0: return neuralgen::smallWaveNet (2, 2);
        case 1: return neuralgen::smallWaveNet (3, 3);
        case 2: return neuralgen::smallWaveNet (4, 2);
        default: return neuralgen::lstm (3);
    }
}

// There are four names, so the index must lie in 0..3. The returned pointer outlives the local
// array because it refers to a string literal.
const char* smallModelName (int index)
{
    const char* names[] { "WaveNet 2+2 channels", "WaveNet 3+3 channels", "WaveNet 4+2 channels", "LSTM of 3 cells" };
    return names[index];
}

// One model, run by the kit or by plain loops, from its file's state.
struct SmallRun
{
    // Fills one of the three pointers and leaves the other two null; process chooses its path by
    // which one is set.
    SmallRun (const neuralgen::Json& json, bool kit)
    {
        if (kit)
        {
            model = std::move (neural::loadModelText (json.dump()).model);
            // Has to come before reset. The plain loops start from unwarmed histories, so a kit
            // model that had been warmed up would not match them from the first sample.
            model->setPrewarmOnReset (false);
            model->reset (48000.0, blockSize);
        }
        else if (json.at ("architecture") == "LSTM")
            lstm = std::make_unique<plain::Lstm> (json);
        else
            waveNet = std::make_unique<plain::WaveNet> (json);
    }

    // Overwrites x with the output. The kit takes the whole block through arrays of channel
    // pointers, here one channel each way, while the plain models are called once per sample.
    void process (float* x, int n)
    {
        if (model != nullptr)
        {
            const float* in[] { x };
            float* out[] { x };
            model->process (in, out, n);
        }
        else
            for (int i = 0; i < n; ++i)
                x[i] = lstm != nullptr ? lstm->process (x[i]) : waveNet->process (x[i]);
    }

    std::unique_ptr<neural::Model> model;
    std::unique_ptr<plain::Lstm> lstm;
    std::unique_ptr<plain::WaveNet> waveNet;
};

// Small models (range(1): two-array WaveNets of 2+2, 3+3 and 4+2 channels,
// an LSTM of 3 cells), per sample at 48 kHz in
// 128-sample blocks with fast tanh (as the plug-in runs them), no pre-warm:
// the kit (range(0) 0) against the same layers as plain loops (1). Both first
// play the same second of input from fresh, and must agree within 1e-6.
void BM_NeuralSmallModel (benchmark::State& state)
{
    // The plain models read this switch too, through tanhOf, so both sides are compared and timed
    // with the same tanh.
    neural::setFastTanh (true);
    const int index = (int) state.range (1);
    const auto json = smallModel (index);
    const auto input = guitarLikeInput();
    {
        // Both runs are dropped at the end of this scope. The timed run below is built anew, so it
        // does not carry on from the state the comparison left.
        SmallRun kit (json, true), loops (json, false);
        std::vector<float> a (blockSize), b (blockSize);
        double worst = 0.0;
        // Plays all 64 blocks with state kept from block to block, so a difference that builds up
        // in the histories shows as well as one in the first samples.
        for (size_t position = 0; position + blockSize <= input.size(); position += blockSize)
        {
            std::copy_n (input.begin() + (long) position, blockSize, a.begin());
            b = a;
            kit.process (a.data(), blockSize);
            loops.process (b.data(), blockSize);
            for (int i = 0; i < blockSize; ++i)
                worst = std::max (worst, (double) std::abs (a[(size_t) i] - b[(size_t) i]));
        }
        state.counters["maxDifference"] = worst;
        // The counter is filled in either case. After SkipWithError the timed loop below ends
        // before its first pass, so no time is reported for a pair that disagrees.
        if (! (worst <= 1.0e-6))
            state.SkipWithError ("the kit and the plain loops disagree");
    }
    SmallRun run (json, state.range (0) == 0);
    std::vector<float> buffer (blockSize);
    size_t position = 0;
    for (auto _ : state)
    {
        std::copy_n (input.begin() + (long) position, blockSize, buffer.begin());
        run.process (buffer.data(), blockSize);
        benchmark::DoNotOptimize (buffer.data());
        position = (position + blockSize) % input.size();
    }
    state.SetLabel (std::string (smallModelName (index)) + (state.range (0) == 0 ? ", kit" : ", plain loops"));
    reportRealTimeFactor (state, blockSize, 48000.0);
    neural::setFastTanh (false);
}
} // namespace

// Eight runs: the first list chooses kit or loops, the second the model index.
BENCHMARK (BM_NeuralSmallModel)->ArgsProduct ({ { 0, 1 }, { 0, 1, 2, 3 } })->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_NeuralWaveNetStandard)->ArgsProduct ({ { 0, 1 }, { 48000, 44100 } })->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_NeuralLstmStandard)->ArgsProduct ({ { 0, 1 }, { 48000, 44100 } })->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_NeuralLinear2048)->Args ({ 1, 48000 })->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_NeuralConvNet)->Args ({ 1, 48000 })->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_NeuralLoadWaveNetStandard)->Unit (benchmark::kMillisecond);
