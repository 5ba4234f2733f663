#include "BenchSignals.h"
#include "RealTimeFactor.h"

#include "plugin/processor/PluginProcessor.h"

#include "support/plugin/SessionRig.h"

// The typical rig through the whole processor, a guitar's sine at 48 kHz in
// 128-sample blocks: Pro Overdrive, Volmund Amp C (oversampling power:
// first argument), Cabinet, Analog Delay, Hall Reverb, restored as a host
// restores a session; with the second argument set, the Silencer gate and the
// Fet Compressor stand in front of it. The floor no later change may lower by
// more than what it adds.
static void BM_TypicalRig (benchmark::State& state)
{
    constexpr double rate = 48000.0;
    constexpr int blockSize = 128;
    constexpr int proOverdrive = 304, volmundAmpC = 126, analogDelay = 1901, hallReverb = 2001;
    constexpr int silencerGate = 900, fetCompressor = 801;
    SessionDataHome dataHome;
    RigFiles files;
    juce::TemporaryFile presets;
    const int power = (int) state.range (0);
    const bool dynamicsInFront = state.range (1) != 0;
    std::vector<int> kinds { proOverdrive, volmundAmpC, ModuleIds::cabinet, analogDelay, hallReverb };
    if (dynamicsInFront)
        kinds.insert (kinds.begin(), { silencerGate, fetCompressor });
    const auto rig = rigState (presets.getFile(), kinds, files, [power] (int kind) { return kind == volmundAmpC ? power : -1; });

    QuorvelOneV2PluginAudioProcessor processor (presets.getFile());
    processor.setStateInformation (rig.getData(), (int) rig.getSize());
    processor.prepareToPlay (rate, blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    BenchSource source (BenchSignal::sine, rate, blockSize);
    for (auto _ : state)
    {
        source.next (buffer.getWritePointer (0), buffer.getWritePointer (1), blockSize);
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::DoNotOptimize (buffer.getReadPointer (1));
    }
    const juce::String label = juce::String (power == 0 ? "amplifier at 1x" : "amplifier at 8x")
                             + (dynamicsInFront ? ", gate and Fet Compressor in front" : "");
    state.SetLabel (label.toStdString());
    reportRealTimeFactor (state, blockSize, rate);
}
BENCHMARK (BM_TypicalRig)->ArgNames ({ "power", "dynamics" })->Args ({ 0, 0 })->Args ({ 3, 0 })->Args ({ 0, 1 })->Args ({ 3, 1 });
