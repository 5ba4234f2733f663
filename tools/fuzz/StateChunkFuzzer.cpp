#include "plugin/processor/PluginProcessor.h"

#include <juce_events/juce_events.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>

// Feeds arbitrary bytes to setStateInformation as a host would hand over a
// project's chunk, then saves, restores the saved chunk into a second
// processor and saves again: whatever a chunk holds, the plug-in must neither
// crash nor fail to read back its own state exactly.
namespace
{
// Never destroyed: JUCE's own statics go first at exit.
juce::ScopedJuceInitialiser_GUI* juceInitialiser = nullptr;
juce::TemporaryFile* presetFolder = nullptr;
QuorvelOneV2PluginAudioProcessor* first = nullptr;
QuorvelOneV2PluginAudioProcessor* second = nullptr;

juce::MemoryBlock restoreAndSave (QuorvelOneV2PluginAudioProcessor& processor, const void* data, std::size_t size)
{
    processor.setStateInformation (data, (int) size);
    // No message loop runs here: the floor's deletion queue is emptied by hand.
    auto& floor = processor.getMainFloor();
    for (int tick = 0; tick < 1000000 && floor.getSlots().getDeletionQueueSize() > 0; ++tick)
        floor.getSlots().timerCallback();
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    return saved;
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    juceInitialiser = new juce::ScopedJuceInitialiser_GUI();
    presetFolder = new juce::TemporaryFile();
    first = new QuorvelOneV2PluginAudioProcessor (presetFolder->getFile());
    second = new QuorvelOneV2PluginAudioProcessor (presetFolder->getFile());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > (std::size_t) std::numeric_limits<int>::max())
        return 0;
    const auto saved = restoreAndSave (*first, data, size);
    const auto savedAgain = restoreAndSave (*second, saved.getData(), saved.getSize());
    if (savedAgain != saved)
        __builtin_trap();
    return 0;
}
