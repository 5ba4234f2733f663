#include "RealTimeFactor.h"

#include "dsp/oversampling/OversamplingBase2.h"
#include "support/dsp/DirectFormOversampling.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <vector>

// Up and down again with nothing between, at 48 kHz in 256-sample mono blocks
// of a 0.5 sine, by oversampling power (factor 2^p): our stages' filter pair,
// the 14th-order direct form it replaced, and JUCE's polyphase IIR
// oversampler (maximum quality) as the yardstick.

namespace
{
constexpr int blockSize = 256;
constexpr double rate = 48000.0;

struct IdentityStage : OversamplingBase2
{
    explicit IdentityStage (int power)
    {
        setOversamplingSampleRate ((float) rate);
        setNumOfOversampling (power);
        calcOversampling();
        recalcOversamplingCoeffs();
    }
};

struct SineSource
{
    void fill (std::vector<float>& block)
    {
        for (auto& s : block)
        {
            s = (float) (0.5 * std::sin (phase));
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
        for (auto& s : block)
        {
            double x = s;
            stage.processOversampled (x, [] (double&) {});
            s = (float) x;
        }
        benchmark::DoNotOptimize (block.data());
    }
    reportRealTimeFactor (state, blockSize, rate);
}
BENCHMARK (BM_OversamplingUpDown)->DenseRange (1, 3);

static void BM_OversamplingUpDownDirectForm (benchmark::State& state)
{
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
    juce::dsp::Oversampling<float> oversampling (1, (size_t) state.range (0),
                                                 juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true);
    oversampling.initProcessing ((size_t) blockSize);
    std::vector<float> block ((size_t) blockSize);
    SineSource source;
    for (auto _ : state)
    {
        source.fill (block);
        float* channels[] = { block.data() };
        juce::dsp::AudioBlock<float> audio (channels, 1, (size_t) blockSize);
        oversampling.processSamplesUp (audio);
        oversampling.processSamplesDown (audio);
        benchmark::DoNotOptimize (block.data());
    }
    reportRealTimeFactor (state, blockSize, rate);
}
BENCHMARK (BM_JuceOversamplingPolyphaseIIR)->DenseRange (1, 3);
