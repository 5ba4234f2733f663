/*
 * Measures what one audio block costs in three convolution engines under Google Benchmark. Each
 * case synthesises a decaying-noise response and loads it before the timed loop, then feeds the
 * one shared input block on every iteration and reports the real-time factor. Nothing is reset
 * between iterations, so an engine's internal state runs on while the input repeats. The first two
 * engines are called sample by sample; JUCE's takes the whole block in place and can end its case
 * with an error instead of a figure.
 */
#include "RealTimeFactor.h"

#include "dsp/convolution/LongFFTConvolution.h"
#include "dsp/convolution/ZeroLatencyChain.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

// One channel at 48 kHz in blocks of 128 samples, one block per iteration:
// our zero-latency chain (8192 taps) and long convolution (2^20 taps) beside
// JUCE's convolution on the same response, uniform and non-uniform, both set
// up for zero latency.

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 128;

// The envelope depends on i / n, so it falls from 1 to about exp (-4) = 0.018 at the end whatever
// the length: 8192 and 2^20 taps decay alike relative to their size. A fixed seed makes repeated
// calls return the same values.
std::vector<float> decayingNoise (size_t n, unsigned seed)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
    std::vector<float> v (n);
    for (size_t i = 0; i < n; ++i)
        v[i] = dist (rng) * (float) std::exp (-4.0 * (double) i / (double) n);
    return v;
}

const std::vector<float>& inputBlock()
{
    // Built on the first call and then shared, so the returned reference stays valid for the whole
    // run.
    static const auto block = decayingNoise ((size_t) blockSize, 99);
    return block;
}
} // namespace

static void BM_ZeroLatencyChain (benchmark::State& state)
{
    // Generated as float and widened, because this chain takes its response and its samples as
    // double.
    const auto h32 = decayingNoise ((size_t) HighRateConvolutionChain::taps, 1);
    const std::vector<double> h (h32.begin(), h32.end());
    auto chain = std::make_unique<HighRateConvolutionChain>();
    chain->stageResponse (h.data());
    chain->takeResponse();
    const auto& in = inputBlock();
    std::vector<float> out ((size_t) blockSize);
    for (auto _ : state)
    {
        for (int i = 0; i < blockSize; ++i)
            out[(size_t) i] = (float) chain->process ((double) in[(size_t) i]);
        // The output is not read anywhere else, so this keeps the compiler from discarding the
        // work above.
        benchmark::DoNotOptimize (out.data());
    }
    // One block is 128 / 48000 s = 2.67 ms of audio, so 10 us of CPU time per iteration would give
    // a factor of about 267.
    reportRealTimeFactor (state, blockSize, sampleRate);
}
// The argument only puts the tap count in the reported name; the function takes its length from
// the class constant.
BENCHMARK (BM_ZeroLatencyChain)->ArgName ("taps")->Arg (HighRateConvolutionChain::taps);

static void BM_LongFFTConvolution (benchmark::State& state)
{
    const auto length = (size_t) state.range (0);
    const auto h = decayingNoise (length, 2);
    auto convolution = std::make_unique<Tolvex::LongFFTConvolution>();
    convolution->resetBuffer();
    convolution->setIRinTimeDomain (h.data(), length);
    const auto& in = inputBlock();
    std::vector<float> out ((size_t) blockSize);
    for (auto _ : state)
    {
        for (int i = 0; i < blockSize; ++i)
            out[(size_t) i] = convolution->process (in[(size_t) i]);
        benchmark::DoNotOptimize (out.data());
    }
    reportRealTimeFactor (state, blockSize, sampleRate);
}
BENCHMARK (BM_LongFFTConvolution)->ArgName ("taps")->Arg (8192)->Arg (1 << 20);

// range(1): 0 uniform partitions of the block size, else a non-uniform
// engine with a head of that many taps.
static void BM_JuceConvolution (benchmark::State& state)
{
    const auto length = (size_t) state.range (0);
    const int head = (int) state.range (1);
    auto convolution = head == 0 ? std::make_unique<juce::dsp::Convolution>()
                                 : std::make_unique<juce::dsp::Convolution> (juce::dsp::Convolution::NonUniform { head });

    const auto h = decayingNoise (length, 1);
    juce::AudioBuffer<float> response (1, (int) length);
    response.copyFrom (0, 0, h.data(), (int) length);
    convolution->loadImpulseResponse (std::move (response), sampleRate, juce::dsp::Convolution::Stereo::no,
                                      juce::dsp::Convolution::Trim::no, juce::dsp::Convolution::Normalise::no);
    // Prepared after the load, so the response is in place for the first block.
    convolution->prepare ({ sampleRate, (juce::uint32) blockSize, 1 });

    juce::AudioBuffer<float> buffer (1, blockSize);
    const auto& in = inputBlock();
    buffer.copyFrom (0, 0, in.data(), blockSize);
    {
        // One untimed block runs first. If it comes out as exact zeros, the error is raised before
        // the loop, which then runs no iterations.
        juce::dsp::AudioBlock<float> block (buffer);
        convolution->process (juce::dsp::ProcessContextReplacing<float> (block));
    }
    if (buffer.getMagnitude (0, blockSize) == 0.0f)
        state.SkipWithError ("JUCE's response is not in place");
    for (auto _ : state)
    {
        // Processing overwrites the buffer, so the input is restored each time; this copy is part
        // of the measured time.
        buffer.copyFrom (0, 0, in.data(), blockSize);
        juce::dsp::AudioBlock<float> block (buffer);
        convolution->process (juce::dsp::ProcessContextReplacing<float> (block));
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    if (convolution->getLatency() != 0)
        state.SkipWithError ("JUCE reported latency");
    reportRealTimeFactor (state, blockSize, sampleRate);
}
BENCHMARK (BM_JuceConvolution)->ArgNames ({ "taps", "head" })->Args ({ 8192, 0 })->Args ({ 8192, 1024 })->Args ({ 1 << 20, 0 })->Args ({ 1 << 20, 1024 });
