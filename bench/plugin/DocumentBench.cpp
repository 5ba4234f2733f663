#include "plugin/processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <memory>

// Restoring and saving a host state of 1,000 and 10,000 modules: containers
// on the main floor, each line filled with stand-in modules (a floor holds at
// most FloorModel::maxModules). Both must grow linearly with the count.
namespace
{
// `containers` containers of 99 line modules each: 100 modules per container.
juce::MemoryBlock stateOfModules (int containers)
{
    juce::TemporaryFile folder;
    QuorvelOneV2PluginAudioProcessor processor (folder.getFile());
    auto& floor = processor.getMainFloor();
    for (int c = 0; c < containers; ++c)
        floor.addModule (0, 2201, nullptr);
    for (int c = 0; c < containers; ++c)
        for (int line = 0; line < 2; ++line)
            for (int m = 0; m < 50 - line; ++m)
                floor.addModule (1 + 2 * c + line, 2100, nullptr);
    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);
    return chunk;
}

void BM_RestoreState (benchmark::State& state)
{
    const int containers = (int) state.range (0) / 100;
    const auto chunk = stateOfModules (containers);
    juce::TemporaryFile folder;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto processor = std::make_unique<QuorvelOneV2PluginAudioProcessor> (folder.getFile());
        state.ResumeTiming();
        processor->setStateInformation (chunk.getData(), (int) chunk.getSize());
        state.PauseTiming();
        processor.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed (state.iterations() * state.range (0));
    state.counters["chunkMB"] = (double) chunk.getSize() / (1 << 20);
}

void BM_SaveState (benchmark::State& state)
{
    const int containers = (int) state.range (0) / 100;
    const auto chunk = stateOfModules (containers);
    juce::TemporaryFile folder;
    QuorvelOneV2PluginAudioProcessor processor (folder.getFile());
    processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
    for (auto _ : state)
    {
        juce::MemoryBlock saved;
        processor.getStateInformation (saved);
        benchmark::DoNotOptimize (saved.getData());
    }
    state.SetItemsProcessed (state.iterations() * state.range (0));
}
} // namespace

BENCHMARK (BM_RestoreState)->Arg (1000)->Arg (10000)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_SaveState)->Arg (1000)->Arg (3000)->Arg (10000)->Unit (benchmark::kMillisecond);
