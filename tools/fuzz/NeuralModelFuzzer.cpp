// libFuzzer target: arbitrary bytes as a ".nam" file. Whatever loads is reset
// and run for a few blocks, so that accepted shapes are exercised too.
#include "dsp/neural/ModelLoader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto result = neural::loadModelText (std::string_view (reinterpret_cast<const char*> (data), size));
    if (! result)
        return 0;
    auto& model = *result.model;
    model.reset (48000.0, 64);
    const auto channels = (size_t) std::max (model.numInputChannels(), model.numOutputChannels());
    std::vector<std::vector<float>> buffers (channels, std::vector<float> (100, 0.25f));
    std::vector<const float*> in;
    std::vector<float*> out;
    for (int c = 0; c < model.numInputChannels(); ++c)
        in.push_back (buffers[(size_t) c].data());
    for (int c = 0; c < model.numOutputChannels(); ++c)
        out.push_back (buffers[(size_t) c].data());
    model.process (in.data(), out.data(), 100);
    if (auto* slim = model.slimmable())
    {
        slim->setSlimmableSize (0.1);
        model.process (in.data(), out.data(), 7);
    }
    return 0;
}
