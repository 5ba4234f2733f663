#pragma once

#include "modules/fx/utility/zennet/ModuleFxZennetModel.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

// Files the tests write themselves, and the module played faster than real
// time (the worker's work done before each block).
namespace zennet_test
{
enum class Format
{
    wav16,
    wav24,
    wavFloat,
    aiff,
    flac,
    ogg
};

// `seconds` of a sine of `frequency` Hz at `amplitude`, the same on every channel.
inline bool writeTone (const juce::File& file, Format format, double rate, double seconds, double frequency,
                       float amplitude, int channels = 2)
{
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream> (file);
    if (! stream->openedOk())
        return false;
    std::unique_ptr<juce::AudioFormat> kind;
    int bits = 16;
    int quality = 0;
    switch (format)
    {
        case Format::wav16: kind = std::make_unique<juce::WavAudioFormat>(); break;
        case Format::wav24: kind = std::make_unique<juce::WavAudioFormat>(); bits = 24; break;
        case Format::wavFloat: kind = std::make_unique<juce::WavAudioFormat>(); bits = 32; break;
        case Format::aiff: kind = std::make_unique<juce::AiffAudioFormat>(); bits = 24; break;
        case Format::flac: kind = std::make_unique<juce::FlacAudioFormat>(); bits = 24; break;
        case Format::ogg: kind = std::make_unique<juce::OggVorbisAudioFormat>(); quality = 8; break;
    }
    std::unique_ptr<juce::AudioFormatWriter> writer (
        kind->createWriterFor (stream.get(), rate, (unsigned int) channels, bits, {}, quality));
    if (writer == nullptr)
        return false;
    stream.release();
    const int frames = (int) std::lround (rate * seconds);
    juce::AudioBuffer<float> buffer (channels, frames);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            buffer.setSample (c, i, amplitude * (float) std::sin (2.0 * M_PI * frequency * i / rate));
    return writer->writeFromAudioSampleBuffer (buffer, 0, frames);
}

// As the floor adds it: 48 kHz unless said, blocks of `block`, two inputs.
inline void prepare (ModuleFxZennetModel& m, float rate = 48000.0f, int block = 256, int inputs = 2)
{
    m.setSampleRate (rate);
    m.setExpectedSampleFrame (block, true);
    m.setInputsUsed (inputs);
    m.forceCalcParams();
}

// Until the worker has opened what was asked for (at most 5 s).
inline ZennetPlayer::LoadState settle (ModuleFxZennetModel& m)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (5);
    while (m.getLoadState() == ZennetPlayer::LoadState::loading && std::chrono::steady_clock::now() < end)
    {
        m.serviceOnThisThread();
        std::this_thread::yield();
    }
    return m.getLoadState();
}

struct Stereo
{
    std::vector<float> left, right;
};

// `frames` of output for the input (the same per block on both sides, or
// silence), the ring topped up before each block.
inline Stereo render (ModuleFxZennetModel& m, int frames, int block = 256, const std::function<float (int)>& input = {})
{
    Stereo out { std::vector<float> ((size_t) frames), std::vector<float> ((size_t) frames) };
    for (int start = 0; start < frames; start += block)
    {
        const int n = std::min (block, frames - start);
        while (m.serviceOnThisThread())
        {
        }
        for (int i = 0; i < n; ++i)
            out.left[(size_t) (start + i)] = out.right[(size_t) (start + i)] = input ? input (start + i) : 0.0f;
        m.processBlock (out.left.data() + start, out.right.data() + start, n);
    }
    return out;
}
} // namespace zennet_test
