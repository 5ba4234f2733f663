/*
 * Builds neural models as JSON, each a config beside one flat list of weights. The list carries no
 * labels, so its length and order must match what the config implies. The seeded builders either
 * compute the count from the layer sizes or append block by block, and some then overwrite single
 * entries such as the closing scale. The models pass through modelObject for their common fields,
 * and allFiles turns a chosen few into text.
 */
#include "NeuralModels.h"

#include <cmath>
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
    // The floats widen to double, so 0.1f is dumped as 0.10000000149011612 and reads back as the
    // same float.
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
    // In order: two kernel weights, running mean 0.25, running variance 3, gamma 2, beta 0.5,
    // epsilon 1, head weight 2 and bias 0.1. The normalisation comes out round: gain 2 / sqrt (3 +
    // 1) = 1, offset 0.5 - 1 * 0.25 = 0.25.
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
    // One input weight, six per layer (two kernel taps, bias, condition, 1x1 weight and its bias),
    // head weight and bias, then the scale: 1 + 2 * 6 + 2 + 1 = 16.
    return modelObject ("WaveNet", { { "layers", { layer } }, { "head", nullptr }, { "head_scale", 0.02 } },
                        { 1.0f, 0.5f, 1.0f, 0.1f, 0.5f, 2.0f, -0.1f, 2.0f, 0.5f, -0.2f, -1.0f, 1.0f, 0.0f, 1.0f, 0.05f,
                          0.5f });
}

// A seed repeats its list only within one standard library: the standard fixes the output of
// mt19937 but not the distribution's algorithm.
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
    // The first array takes 16 + 10720 + 128 weights, the second 128 + 2800 + 9, and the scale
    // one: 13802. A change to the sizes or dilations in config has to be made in count too.
    auto w = randomWeights (count, seed, 0.2f);
    w.back() = 0.02f;
    return modelObject ("WaveNet", config, std::move (w));
}

Json smallWaveNet (int channels, int head, std::uint32_t seed)
{
    std::vector<int> first, second { 128, 256, 512 };
    for (int d = 1; d <= 512; d *= 2)
    {
        if (d <= 64)
            first.push_back (d);
        second.push_back (d);
    }
    auto array = [] (int input, int width, int out, bool bias, const std::vector<int>& dilations) {
        return Json { { "input_size", input },  { "condition_size", 1 }, { "head_size", out },
                      { "channels", width },    { "kernel_size", 3 },    { "dilations", dilations },
                      { "activation", "Tanh" }, { "gated", false },      { "head_bias", bias } };
    };
    const Json config = { { "layers", { array (1, channels, head, false, first), array (channels, head, 1, true, second) } },
                          { "head", nullptr },
                          { "head_scale", 0.02 } };
    // Per layer C*C*(k+1) + 3C weights; rechannels, heads and scale.
    const auto layers = [] (size_t c, size_t count) { return count * (c * c * 4 + 3 * c); };
    const auto c1 = (size_t) channels, c2 = (size_t) head;
    // The two c2 * c1 terms are the first array's head and the second's input. For 4 channels and
    // a head of 2: 4 + 7 * 76 + 8 + 8 + 13 * 22 + 2 + 1 + 1 = 842.
    const size_t count = c1 + layers (c1, first.size()) + c2 * c1 + c2 * c1 + layers (c2, second.size()) + c2 + 1 + 1;
    auto w = randomWeights (count, seed, 0.3f);
    w.back() = 0.02f;
    return modelObject ("WaveNet", config, std::move (w));
}

Json lstm (int hidden, std::uint32_t seed)
{
    const auto h = (size_t) hidden;
    // Four gates' weights on the input and the h states, 4h biases and 2h starting states, then h
    // output weights and a bias. One cell gives 16, the length of the list in lstmExample; 24
    // cells give 2569.
    const size_t count = 4 * h * (1 + h) + 6 * h + h + 1;
    return modelObject ("LSTM", { { "input_size", 1 }, { "hidden_size", hidden }, { "num_layers", 1 } },
                        randomWeights (count, seed, 0.3f));
}

Json standardLstm (std::uint32_t seed)
{
    return lstm (24, seed);
}

Json linearModel (int taps, std::uint32_t seed)
{
    auto w = randomWeights ((size_t) taps + 1, seed, 0.5f);
    // The envelope falls from 1 at tap 0 to about 0.018 (e to the -4) at the end of a long
    // response. The loop stops short of the last entry, which is the bias.
    for (int k = 0; k < taps; ++k)
        w[(size_t) k] *= std::exp (-4.0f * (float) k / (float) taps);
    w.back() = 0.01f;
    return modelObject ("Linear", { { "receptive_field", taps }, { "bias", true } }, std::move (w));
}

Json standardConvNet (std::uint32_t seed)
{
    constexpr int channels = 16;
    std::vector<int> dilations;
    for (int d = 1; d <= 512; d *= 2)
        dilations.push_back (d);
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> weight (-0.3f, 0.3f), variance (0.5f, 1.5f);
    std::vector<float> w;
    int width = 1;
    for (size_t b = 0; b < dilations.size(); ++b)
    {
        // Kernel of two taps without a bias, as beta already shifts the output. The first block
        // reads one channel and takes 32 weights, the later ones 16 * 16 * 2 = 512.
        for (int i = 0; i < channels * width * 2; ++i)
            w.push_back (weight (rng));
        for (int i = 0; i < channels; ++i) // running mean
            w.push_back (0.1f * weight (rng));
        // Drawn from 0.5 to 1.5, so it stays positive: normalising divides by its square root.
        for (int i = 0; i < channels; ++i) // running variance
            w.push_back (variance (rng));
        // The first 16 are gammas around 1 (0.7 to 1.3), the next 16 betas around 0.
        for (int i = 0; i < 2 * channels; ++i) // gamma, beta
            w.push_back (weight (rng) + (i < channels ? 1.0f : 0.0f));
        w.push_back (1.0e-5f);
        width = channels;
    }
    for (int i = 0; i < channels + 1; ++i)
        w.push_back (weight (rng));
    return modelObject ("ConvNet",
                        { { "channels", channels }, { "dilations", dilations }, { "batchnorm", true }, { "activation", "Tanh" } },
                        std::move (w));
}

Json a2WaveNet (int channels, std::uint32_t seed)
{
    const std::vector<int> kernels { 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 15, 15, 6, 6, 6, 6, 6, 6, 6 };
    // Paired with kernels by index, 23 entries each: the two kernels of 15 get dilations 1 and 13.
    // Both lists must change together.
    const std::vector<int> dilations { 1, 3, 7, 17, 41, 101, 239, 1, 3, 7, 17, 41, 101, 239, 1, 13, 1, 3, 7, 17, 41, 101, 239 };
    const Json array = { { "input_size", 1 },
                         { "condition_size", 1 },
                         { "channels", channels },
                         { "kernel_sizes", kernels },
                         { "dilations", dilations },
                         { "activation", { { "type", "LeakyReLU" }, { "negative_slope", 0.01 } } },
                         { "gating_mode", "none" },
                         { "head", { { "out_channels", 1 }, { "kernel_size", 16 }, { "bias", true } } } };
    // Rechannel; per layer conv (C, C, k) + bias, mixin C, layer 1x1 C*C + C;
    // head (1, C, 16) + bias; scale.
    size_t count = (size_t) channels;
    // The kernels add up to 156, so 3 channels give 3 + 9 * 156 + 23 * 18 + 48 + 2 = 1871 weights
    // in all.
    for (int k : kernels)
        count += (size_t) (channels * channels * k + channels + channels + channels * channels + channels);
    count += (size_t) channels * 16 + 1 + 1;
    auto w = randomWeights (count, seed, 0.15f);
    w.back() = 0.5f;
    return modelObject ("WaveNet", { { "layers", { array } }, { "head", nullptr }, { "head_scale", 0.02 } }, std::move (w),
                        48000.0, "0.7.0");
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
