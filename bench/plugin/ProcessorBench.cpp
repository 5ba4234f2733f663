#include "RealTimeFactor.h"

#include "plugin/processor/PluginProcessor.h"

// The whole audio road on an empty floor with the output limiter on.
static void BM_ProcessorEmptyFloorWithLimiter (benchmark::State& state)
{
    const int blockSize = (int) state.range (0);
    juce::TemporaryFile presets;
    QuorvelOneV2PluginAudioProcessor processor (presets.getFile());
    processor.setParameterNotifyingHostFromIndex (HostParameters::limiterOn, 1.0f);
    processor.setParameterNotifyingHostFromIndex (HostParameters::inputChannel, 1.0f);
    processor.prepareToPlay (48000.0, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    juce::Random random (1);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < blockSize; ++i)
            buffer.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);

    for (auto _ : state)
    {
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    reportRealTimeFactor (state, blockSize, 48000.0);
}
BENCHMARK (BM_ProcessorEmptyFloorWithLimiter)->Arg (128);
