#pragma once

#include "NeuralModels.h"
#include "dsp/neural/ModelLoader.h"

#include <gtest/gtest.h>
#include <vector>

// Loads a model from a generator object, failing the test on refusal.
inline std::unique_ptr<neural::Model> loadOrFail (const nlohmann::json& object)
{
    auto result = neural::loadModelText (object.dump());
    EXPECT_TRUE (result) << result.error;
    return std::move (result.model);
}

// Runs a mono model over `input` in blocks of `block` frames.
inline std::vector<float> runMono (neural::Model& model, const std::vector<float>& input, int block)
{
    std::vector<float> output (input.size());
    for (size_t start = 0; start < input.size(); start += (size_t) block)
    {
        const int n = (int) std::min ((size_t) block, input.size() - start);
        const float* in = input.data() + start;
        float* out = output.data() + start;
        model.process (&in, &out, n);
    }
    return output;
}
