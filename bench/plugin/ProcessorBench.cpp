#include "BenchSignals.h"
#include "RealTimeFactor.h"

#include "plugin/processor/PluginProcessor.h"

#include "support/plugin/SessionRig.h"

// The whole audio road on an empty floor, its input refilled every
// iteration; arguments: signal, rate, block size. BM_StereoGainFloor does the
// same refill and one gain over the same buffer: the road's cost reads as a
// ratio to it, case by case. The road with and without the limiter, the
// limiter alone (BM_SaffraneLimiter) and the gain pass run the same cases.

namespace
{
void runEmptyFloor (benchmark::State& state, bool limiterOn)
{
    labelSignal (state);
    const auto rate = (double) state.range (1);
    const int blockSize = (int) state.range (2);
    juce::TemporaryFile presets;
    QuorvelOneV2PluginAudioProcessor processor (presets.getFile());
    processor.getHostParameters().setParameterNotifyingHostFromIndex (HostParameters::limiterOn, limiterOn ? 1.0f : 0.0f);
    processor.getHostParameters().setParameterNotifyingHostFromIndex (HostParameters::inputChannel, 1.0f);
    processor.prepareToPlay (rate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    BenchSource source ((BenchSignal) state.range (0), rate, blockSize);
    for (auto _ : state)
    {
        source.next (buffer.getWritePointer (0), buffer.getWritePointer (1), blockSize);
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::DoNotOptimize (buffer.getReadPointer (1));
    }
    reportRealTimeFactor (state, blockSize, rate);
}
} // namespace

static void BM_ProcessorEmptyFloorWithLimiter (benchmark::State& state)
{
    runEmptyFloor (state, true);
}
BENCHMARK (BM_ProcessorEmptyFloorWithLimiter)->Apply (roadBenchArguments);

static void BM_ProcessorEmptyFloorWithoutLimiter (benchmark::State& state)
{
    runEmptyFloor (state, false);
}
BENCHMARK (BM_ProcessorEmptyFloorWithoutLimiter)->Apply (roadBenchArguments);

static void BM_StereoGainFloor (benchmark::State& state)
{
    labelSignal (state);
    const auto rate = (double) state.range (1);
    const int blockSize = (int) state.range (2);
    juce::AudioBuffer<float> buffer (2, blockSize);
    BenchSource source ((BenchSignal) state.range (0), rate, blockSize);
    for (auto _ : state)
    {
        source.next (buffer.getWritePointer (0), buffer.getWritePointer (1), blockSize);
        for (int ch = 0; ch < 2; ++ch)
        {
            float* x = buffer.getWritePointer (ch);
            for (int i = 0; i < blockSize; ++i)
                x[i] *= 0.7f;
        }
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::DoNotOptimize (buffer.getReadPointer (1));
    }
    reportRealTimeFactor (state, blockSize, rate);
}
BENCHMARK (BM_StereoGainFloor)->Apply (roadBenchArguments);

// Opening a session: a host restores the state of a rig, then prepares at
// 48 kHz (argument 1: 0), against one build of the same rig: a restore into a
// prepared processor (argument 1: 1). Argument 0: the rig of every real kind
// (-1), or the kind of that index in realModuleKinds() alone.
static void BM_SessionOpen (benchmark::State& state)
{
    const bool restoreFirst = state.range (1) == 0;
    SessionDataHome dataHome;
    RigFiles files;
    juce::TemporaryFile presets;
    auto kinds = realModuleKinds();
    if (state.range (0) >= 0)
        kinds = { kinds[(size_t) state.range (0)] };
    const auto rig = rigState (presets.getFile(), kinds, files);
    for (auto _ : state)
    {
        state.PauseTiming();
        auto processor = std::make_unique<QuorvelOneV2PluginAudioProcessor> (presets.getFile());
        if (! restoreFirst)
            processor->prepareToPlay (48000.0, 128);
        state.ResumeTiming();
        processor->setStateInformation (rig.getData(), (int) rig.getSize());
        if (restoreFirst)
            processor->prepareToPlay (48000.0, 128);
        state.PauseTiming();
        processor.reset();
        state.ResumeTiming();
    }
    const auto name = kinds.size() == 1 ? getModuleNameFromId (kinds.front()) : juce::String ("every kind");
    state.SetLabel ((name + (restoreFirst ? ": restore then prepare" : ": one build")).toStdString());
}
BENCHMARK (BM_SessionOpen)->Apply ([] (auto* b) {
    const int count = (int) realModuleKinds().size();
    for (int kind = -1; kind < count; ++kind)
        for (int mode : { 0, 1 })
            b->Args ({ kind, mode });
})->Unit (benchmark::kMillisecond)->MinTime (0.5);
