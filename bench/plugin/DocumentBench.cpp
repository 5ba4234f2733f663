/*
 * Measures how the plugin copes with very large documents, in two ways. The state benchmarks build
 * a floor through the processor, serialise it to a chunk, then time either restoring that chunk
 * into a new processor or saving it again from a loaded one. The last benchmark skips the
 * processor: it writes the floor's XML by hand, loads it into a bare floor model and times audio
 * blocks through it.
 */
#include "RealTimeFactor.h"

#include "plugin/processor/PluginProcessor.h"

#include <memory>
#include <vector>

// Restoring and saving a host state of 1,000 and 10,000 modules: containers
// on the main floor, each line filled with stand-in modules (a floor holds at
// most FloorModel::maxModules). Both must grow linearly with the count.
namespace
{
// `containers` containers of 99 line modules each: 100 modules per container.
juce::MemoryBlock stateOfModules (int containers)
{
    // Declared before the processor, so it is destroyed after it.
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
    // The argument counts modules: 1000 gives 10 containers, 10000 gives 100.
    const int containers = (int) state.range (0) / 100;
    const auto chunk = stateOfModules (containers);
    juce::TemporaryFile folder;
    for (auto _ : state)
    {
        // Every iteration restores into a new processor, so no pass starts from an already filled
        // floor. Construction and destruction stay outside the timing.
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
        // A new block each time, so growing it from empty is part of the measured save.
        juce::MemoryBlock saved;
        processor.getStateInformation (saved);
        benchmark::DoNotOptimize (saved.getData());
    }
    state.SetItemsProcessed (state.iterations() * state.range (0));
}
} // namespace

BENCHMARK (BM_RestoreState)->Arg (1000)->Arg (10000)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_SaveState)->Arg (1000)->Arg (3000)->Arg (10000)->Unit (benchmark::kMillisecond);

// The largest tree a document may build: 100 containers whose lines hold 100
// modules of a kind this build does not have each (20,100 modules), per block.
static void BM_LargestFloorProcessBlock (benchmark::State& state)
{
    constexpr int blockSize = 128;
    // This text is built once and used for both lines of every container.
    juce::String line;
    for (int m = 0; m < FloorModel::maxModules; ++m)
        line << "<FILTER><MODULEDESC name=\"Unknown\"/></FILTER>";
    juce::String floorText ("<FLOOR lineId=\"0\">");
    for (int c = 0; c < FloorModel::maxModules; ++c)
        floorText << "<FILTER><MODULEDESC name=\"Container\"/><MODULESTATE><FLOOR lineId=\"0\">" << line
                  << "</FLOOR><FLOOR lineId=\"1\">" << line << "</FLOOR></MODULESTATE></FILTER>";
    floorText << "</FLOOR>";
    auto element = juce::parseXML (floorText);

    FloorModel floor;
    floor.setSampleRate (48000.0f);
    floor.setExpectedSampleFrame (blockSize, true);
    floor.setFilterState (element.get(), nullptr);
    floor.arrangeModelInputsOutputs();
    // Filled once and processed in place, so each block takes as input whatever the previous one
    // left here.
    std::vector<float> left ((size_t) blockSize, 0.1f), right ((size_t) blockSize, 0.1f);
    for (auto _ : state)
    {
        floor.processBlock (left.data(), right.data(), blockSize);
        benchmark::DoNotOptimize (left.data());
    }
    // Computed from the limit, not read back from the floor: 100 * (1 + 2 * 100) = 20,100.
    state.counters["modules"] = (double) (FloorModel::maxModules * (1 + 2 * FloorModel::maxModules));
    reportRealTimeFactor (state, blockSize, 48000.0);
}
BENCHMARK (BM_LargestFloorProcessBlock);
