#include "NeuralModels.h"

#include <random>

namespace neuralgen
{
Json modelObject (const std::string& architecture, Json config, std::vector<float> weights, double sampleRate,
                  const std::string& version)
{
    Json j;
    j["version"] = version;
    j["architecture"] = architecture;
    j["config"] = std::move (config);
    j["weights"] = std::move (weights);
    if (sampleRate > 0.0)
        j["sample_rate"] = sampleRate;
    return j;
}

Json linearExample()
{
    return modelObject ("Linear", { { "receptive_field", 3 }, { "bias", true } }, { 0.5f, -0.25f, 0.125f, 0.1f });
}

Json convNetExample()
{
    return modelObject ("ConvNet",
                        { { "channels", 1 }, { "dilations", { 2 } }, { "batchnorm", true }, { "activation", "ReLU" } },
                        { 0.5f, 1.0f, 0.25f, 3.0f, 2.0f, 0.5f, 1.0f, 2.0f, 0.1f });
}

Json lstmExample()
{
    return modelObject ("LSTM", { { "input_size", 1 }, { "hidden_size", 1 }, { "num_layers", 1 } },
                        { 1, 0.5f, 0.5f, -1, 2, 1, -1, 0.5f, 0, 1, 0, 0.5f, 0.2f, -0.3f, 2, 0.1f });
}

Json waveNetExample()
{
    Json layer = { { "input_size", 1 }, { "condition_size", 1 }, { "head_size", 1 },   { "channels", 1 },
                   { "kernel_size", 2 }, { "dilations", { 1, 2 } }, { "activation", "ReLU" }, { "gated", false },
                   { "head_bias", true } };
    return modelObject ("WaveNet", { { "layers", { layer } }, { "head", nullptr }, { "head_scale", 0.02 } },
                        { 1.0f, 0.5f, 1.0f, 0.1f, 0.5f, 2.0f, -0.1f, 2.0f, 0.5f, -0.2f, -1.0f, 1.0f, 0.0f, 1.0f, 0.05f,
                          0.5f });
}

std::vector<float> randomWeights (size_t count, std::uint32_t seed, float scale)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> dist (-scale, scale);
    std::vector<float> w (count);
    for (auto& v : w)
        v = dist (rng);
    return w;
}

Json standardWaveNet (std::uint32_t seed)
{
    std::vector<int> dilations;
    for (int d = 1; d <= 512; d *= 2)
        dilations.push_back (d);
    auto array = [&] (int input, int channels, int head, bool bias) {
        return Json { { "input_size", input },     { "condition_size", 1 }, { "head_size", head },
                      { "channels", channels },    { "kernel_size", 3 },    { "dilations", dilations },
                      { "activation", "Tanh" },     { "gated", false },      { "head_bias", bias } };
    };
    const Json config = { { "layers", { array (1, 16, 8, false), array (16, 8, 1, true) } },
                          { "head", nullptr },
                          { "head_scale", 0.02 } };
    // Classic layer: C*C*(k+1) + 3C weights; rechannel, heads and scale.
    const size_t count = 16 + 10 * (16 * 16 * 4 + 3 * 16) + 8 * 16 + 16 * 8 + 10 * (8 * 8 * 4 + 3 * 8) + 8 + 1 + 1;
    auto w = randomWeights (count, seed, 0.2f);
    w.back() = 0.02f;
    return modelObject ("WaveNet", config, std::move (w));
}

Json standardLstm (std::uint32_t seed)
{
    const size_t count = 4 * 24 * (1 + 24) + 6 * 24 + 24 + 1;
    return modelObject ("LSTM", { { "input_size", 1 }, { "hidden_size", 24 }, { "num_layers", 1 } },
                        randomWeights (count, seed, 0.3f));
}

Json identityModel (double sampleRate)
{
    return modelObject ("Linear", { { "receptive_field", 1 }, { "bias", false } }, { 1.0f }, sampleRate);
}

std::vector<std::pair<std::string, std::string>> allFiles()
{
    return { { "linear.nam", linearExample().dump() },       { "convnet.nam", convNetExample().dump() },
             { "lstm.nam", lstmExample().dump() },           { "wavenet.nam", waveNetExample().dump() },
             { "wavenet-standard.nam", standardWaveNet().dump() }, { "lstm-standard.nam", standardLstm().dump() },
             { "identity-48k.nam", identityModel (48000.0).dump() } };
}
} // namespace neuralgen
