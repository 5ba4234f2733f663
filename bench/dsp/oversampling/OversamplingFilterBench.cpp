/*
 * Compares ways of raising a signal's rate by 2, 4 or 8 and bringing it back. The benchmarks share
 * one pattern: build the filter for the given power, then for each block let SineSource write a
 * new stretch of sine, filter it in place and keep the result from being optimized away. The cost
 * of making the sine is thus in all of the figures and should be kept alike when one is changed.
 * IdentityStage serves the block walk and the walk by single host samples.
 */
#include "RealTimeFactor.h"

#include "dsp/oversampling/OversamplingBase2.h"
#include "support/dsp/DirectFormOversampling.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <vector>

// Up and down again with nothing between, at 48 kHz in 256-sample blocks of a
// 0.5 sine, by oversampling power (factor 2^p): our stages' filter pair over
// runs of sub-samples as the stages walk a block (one channel, and two), one
// host sample at a time as a warm-up walks it, the 14th-order direct form it
// replaced, and JUCE's polyphase IIR oversampler (maximum quality) as the
// yardstick.

namespace
{
constexpr int blockSize = 256;
constexpr double rate = 48000.0;

// Runs the project's filters with an empty callback, so what is timed is the filters and the walk
// itself. Rate and power are set before the coefficients are calculated from them.
struct IdentityStage : OversamplingBase2
{
    explicit IdentityStage (int power)
    {
        setOversamplingSampleRate ((float) rate);
        setNumOfOversampling (power);
        calcOversampling();
        recalcOversamplingCoeffs();
    }

    // Takes one pointer per channel and works in place. The generic empty lambda accepts whatever
    // number of channels the walk hands it, which lets mono and stereo share this code.
    template <class... F>
    void process (F*... x)
    {
        processOversampledBlock (runs, blockSize, 1.0f, [] (auto&...) {}, x...);
    }

    // Scratch space for the walk. A run holds 256 sub-samples, while a block of 256 host samples
    // becomes 2048 at factor 8, so a run can't hold a whole block at the higher rate.
    struct Run
    {
        double v[256];
        int n = 0;
    } runs[2];
};

struct SineSource
{
    void fill (std::vector<float>& block)
    {
        for (auto& s : block)
        {
            s = (float) (0.5 * std::sin (phase));
            // Wrapping the phase keeps it below one turn, so sin stays accurate over a long run. A
            // step is about 0.058 rad.
            phase = std::fmod (phase + 2.0 * M_PI * 440.0 / rate, 2.0 * M_PI);
        }
    }
    double phase = 0.0;
};
} // namespace

static void BM_OversamplingUpDown (benchmark::State& state)
{
    IdentityStage stage ((int) state.range (0));
    std::vector<float> block ((size_t) blockSize);
    SineSource source;
    for (auto _ : state)
    {
        source.fill (block);
        stage.process (block.data());
        benchmark::DoNotOptimize (block.data());
    }
    reportRealTimeFactor (state, blockSize, rate);
}
BENCHMARK (BM_OversamplingUpDown)->DenseRange (1, 3);

// The same walk in its portable version, where the processor has AVX.
static void BM_OversamplingUpDownPortable (benchmark::State& state)
{
    // Switched off before the benchmark is called, so that both the building of the stage and its
    // processing happen under the setting. It is switched on again afterwards for the benchmarks
    // that follow.
    Oversampling::allowWideVectors (false);
    BM_OversamplingUpDown (state);
    Oversampling::allowWideVectors (true);
}
BENCHMARK (BM_OversamplingUpDownPortable)->DenseRange (1, 3);

static void BM_OversamplingUpDownStereo (benchmark::State& state)
{
    IdentityStage stage ((int) state.range (0));
    std::vector<float> left ((size_t) blockSize), right ((size_t) blockSize);
    SineSource source;
    for (auto _ : state)
    {
        source.fill (left);
        // Carries on from the phase where the left block ended, so the two channels hold different
        // samples. The source moves on by 512 samples per iteration.
        source.fill (right);
        stage.process (left.data(), right.data());
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }
    // The block size counts host frames, not samples per channel, so this figure is for the work
    // of both channels together.
    reportRealTimeFactor (state, blockSize, rate);
}
BENCHMARK (BM_OversamplingUpDownStereo)->DenseRange (1, 3);

static void BM_OversamplingUpDownHostSample (benchmark::State& state)
{
    IdentityStage stage ((int) state.range (0));
    std::vector<float> block ((size_t) blockSize);
    SineSource source;
    for (auto _ : state)
    {
        source.fill (block);
        for (auto& s : block)
        {
            double x = s;
            // Filters one host sample up and down in place. The round trip through double for each
            // sample is part of what is timed.
            stage.processOversampled (x, [] (double&) {});
            s = (float) x;
        }
        benchmark::DoNotOptimize (block.data());
    }
    reportRealTimeFactor (state, blockSize, rate);
}
BENCHMARK (BM_OversamplingUpDownHostSample)->DenseRange (1, 3);

static void BM_OversamplingUpDownDirectForm (benchmark::State& state)
{
    // The pair keeps its filter state between calls, so it lives outside the loop and sees one
    // continuous signal.
    DirectFormOversampling::UpDown<double> pair ((int) state.range (0));
    std::vector<float> block ((size_t) blockSize);
    SineSource source;
    for (auto _ : state)
    {
        source.fill (block);
        for (auto& s : block)
            s = (float) pair.step (s);
        benchmark::DoNotOptimize (block.data());
    }
    reportRealTimeFactor (state, blockSize, rate);
}
BENCHMARK (BM_OversamplingUpDownDirectForm)->DenseRange (1, 3);

static void BM_JuceOversamplingPolyphaseIIR (benchmark::State& state)
{
    // The second argument is an exponent in JUCE as well: 3 means a factor of 8, so the powers
    // line up with those of the other benchmarks. The last argument asks for maximum quality.
    juce::dsp::Oversampling<float> oversampling (1, (size_t) state.range (0),
                                                 juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true);
    // Sizes JUCE's internal buffers for the largest block, so it has to run before the first
    // processSamplesUp.
    oversampling.initProcessing ((size_t) blockSize);
    std::vector<float> block ((size_t) blockSize);
    SineSource source;
    for (auto _ : state)
    {
        source.fill (block);
        float* channels[] = { block.data() };
        // A view on the block's memory, not a copy, so processSamplesDown writes the result
        // straight back into the vector.
        juce::dsp::AudioBlock<float> audio (channels, 1, (size_t) blockSize);
        // The returned high-rate block is ignored, since nothing is to be done to the signal
        // between up and down.
        oversampling.processSamplesUp (audio);
        oversampling.processSamplesDown (audio);
        benchmark::DoNotOptimize (block.data());
    }
    reportRealTimeFactor (state, blockSize, rate);
}
BENCHMARK (BM_JuceOversamplingPolyphaseIIR)->DenseRange (1, 3);

static void BM_JuceOversamplingPolyphaseIIRStereo (benchmark::State& state)
{
    // Two channels in a single object, to set against the stereo walk of the project's own stage.
    juce::dsp::Oversampling<float> oversampling (2, (size_t) state.range (0),
                                                 juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true);
    oversampling.initProcessing ((size_t) blockSize);
    std::vector<float> left ((size_t) blockSize), right ((size_t) blockSize);
    SineSource source;
    for (auto _ : state)
    {
        source.fill (left);
        source.fill (right);
        float* channels[] = { left.data(), right.data() };
        juce::dsp::AudioBlock<float> audio (channels, 2, (size_t) blockSize);
        oversampling.processSamplesUp (audio);
        oversampling.processSamplesDown (audio);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }
    reportRealTimeFactor (state, blockSize, rate);
}
BENCHMARK (BM_JuceOversamplingPolyphaseIIRStereo)->DenseRange (1, 3);

