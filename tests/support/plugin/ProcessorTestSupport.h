/*
 * Builds a whole processor for a test, with helpers to make an input block and judge an output.
 * The fixture creates its preset folder first, then the processor on the "Main" child of it, then
 * applies the channel layout; run() sends a block through that same processor. constantBuffer()
 * can supply the block and allFinite() can check the result.
 */
#pragma once

#include "editor/PluginWithEditor.h"
#include "plugin/processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The processor as the host loads it (with its window), its presets in a
// temporary folder, prepared for a layout.
struct ProcessorFixture
{
    juce::TemporaryFile presetRoot;
    std::unique_ptr<QuorvelOneV2PluginAudioProcessor> processor;

    explicit ProcessorFixture (int inputs = 2, int outputs = 2)
    {
        // TemporaryFile only picks a unique path, so the folder has to be made here.
        presetRoot.getFile().createDirectory();
        processor = std::make_unique<QuorvelOneV2PluginWithEditor> (presetRoot.getFile().getChildFile ("Main"));
        setLayout (inputs, outputs);
    }

    ~ProcessorFixture() { presetRoot.getFile().deleteRecursively(); }

    void setLayout (int inputs, int outputs)
    {
        juce::AudioProcessor::BusesLayout layout;
        // Zero inputs still adds an input bus, but a disabled one; 1 gives mono and 2 stereo.
        layout.inputBuses.add (inputs == 0 ? juce::AudioChannelSet::disabled()
                                           : juce::AudioChannelSet::canonicalChannelSet (inputs));
        layout.outputBuses.add (juce::AudioChannelSet::canonicalChannelSet (outputs));
        // A refused layout fails the test but does not stop it.
        EXPECT_TRUE (processor->setBusesLayout (layout));
    }

    // The block after processing; one channel per host channel.
    juce::AudioBuffer<float> run (juce::AudioBuffer<float> buffer)
    {
        juce::MidiBuffer midi;
        processor->processBlock (buffer, midi);
        return buffer;
    }

    QuorvelOneV2PluginAudioProcessor& operator*() { return *processor; }
    QuorvelOneV2PluginAudioProcessor* operator->() { return processor.get(); }
};

inline juce::AudioBuffer<float> constantBuffer (int channels, int n, float left, float right)
{
    juce::AudioBuffer<float> buffer (channels, n);
    for (int i = 0; i < n; ++i)
    {
        buffer.setSample (0, i, left);
        // A mono block ignores `right`.
        if (channels > 1)
            buffer.setSample (1, i, right);
    }
    return buffer;
}

inline bool allFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const float v = buffer.getSample (ch, i);
            // Subnormal values fail too: the limit is the smallest normal float, so 1e-39 is
            // rejected while exact zero passes.
            if (! std::isfinite (v) || (v != 0.0f && std::abs (v) < 1.17549435e-38f))
                return false;
        }
    return true;
}
