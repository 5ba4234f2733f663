#pragma once

#include "modules/cabinet/ModuleFxRaduVuDAModel.h"
#include "plugin/processor/PluginProcessor.h"

#include "support/HeapBytes.h"

#include <cstdint>

// The heap bytes the long impulse-response loader holds in a processor
// prepared at 48 kHz with 128-sample blocks, once it plays the response at
// path: the processor's heap with the module, less the heap without it.
struct LongLoaderBytes
{
    long long held = 0;
    std::int64_t responseLength = 0; // at the engine rate, trimmed
};

inline LongLoaderBytes longLoaderBytes (const juce::String& path)
{
    juce::TemporaryFile presets;
    QuorvelOneV2PluginAudioProcessor processor (presets.getFile());
    processor.prepareToPlay (48000.0, 128);
    juce::AudioBuffer<float> buffer (2, 128);
    juce::MidiBuffer midi;
    buffer.clear();
    processor.processBlock (buffer, midi);
    const auto before = liveHeapBytes();
    constexpr int longLoader = 2106;
    auto* loader = dynamic_cast<ModuleFxRaduVuDAModel*> (processor.getMainFloor().addModule (0, longLoader, nullptr));
    if (loader == nullptr)
        return {};
    loader->setTextParameter (0, path);
    loader->calcTextParameter (0);
    // Played: the set it built is taken, the one it dropped freed.
    for (int b = 0; b < 4; ++b)
    {
        buffer.clear();
        processor.processBlock (buffer, midi);
        loader->releaseRetired();
    }
    return { liveHeapBytes() - before, loader->getFacts().trimmedLength };
}
