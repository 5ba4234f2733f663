#include "NeuralTestSupport.h"

#include <cmath>
#include <functional>

namespace
{
using neuralgen::Json;

double sigmoid (double x)
{
    return 1.0 / (1.0 + std::exp (-x));
}

// One single-channel layer array in the later trainer's spelling.
Json layerArray (const Json& extra)
{
    Json a = { { "input_size", 1 },         { "condition_size", 1 }, { "channels", 1 },
               { "kernel_sizes", { 1 } },   { "dilations", { 1 } },  { "activation", { "Tanh" } },
               { "gating_mode", { "none" } }, { "head", { { "out_channels", 1 }, { "kernel_size", 1 }, { "bias", true } } } };
    for (auto it = extra.begin(); it != extra.end(); ++it)
        a[it.key()] = it.value();
    return a;
}

Json waveNet (const Json& array, std::vector<float> weights, const Json& extraConfig = Json::object())
{
    Json config = { { "layers", { array } }, { "head", nullptr }, { "head_scale", 0.02 } };
    for (auto it = extraConfig.begin(); it != extraConfig.end(); ++it)
        config[it.key()] = it.value();
    return neuralgen::modelObject ("WaveNet", config, std::move (weights), 48000.0, "0.7.0");
}

struct OptionCase
{
    const char* name;
    std::function<Json()> make;
    std::function<double (double)> expected; // memoryless: y as a function of x
};

class WaveNetOption : public ::testing::TestWithParam<OptionCase>
{
};

TEST_P (WaveNetOption, FollowsTheFormula)
{
    const auto& c = GetParam();
    auto model = loadOrFail (c.make());
    ASSERT_NE (model, nullptr);
    model->reset (48000.0, 64);
    std::vector<float> x;
    for (int i = 0; i < 40; ++i)
        x.push_back (-2.0f + 0.1f * (float) i);
    const auto y = runMono (*model, x, 16);
    for (size_t i = 0; i < x.size(); ++i)
        EXPECT_NEAR (y[i], c.expected (x[i]), 2e-6) << c.name << " x " << x[i];
}

// Weights in file order: rechannel 2; conv rows (0.5, -1), biases (0.1, 0.2);
// mixin (0.3, 0.4); layer 1x1 1, 0; head 1x1 1.5, -0.1; head 2, 0.05; scale 0.5.
const std::vector<float> gatedWeights { 2, 0.5f, -1, 0.1f, 0.2f, 0.3f, 0.4f, 1, 0, 1.5f, -0.1f, 2, 0.05f, 0.5f };
const Json gatedExtra = { { "gating_mode", { "gated" } },
                          { "secondary_activation", { nullptr } },
                          { "layer1x1", { { "active", true }, { "groups", 1 } } },
                          { "head1x1", { { "active", true }, { "out_channels", 1 }, { "groups", 1 } } } };

INSTANTIATE_TEST_SUITE_P (
    Neural, WaveNetOption,
    ::testing::Values (
        // a = tanh (z0) * sigmoid (z1), skip through the head 1x1.
        OptionCase { "Gated", [] { return waveNet (layerArray (gatedExtra), gatedWeights); },
                     [] (double x) {
                         const double r = 2 * x, z0 = 0.5 * r + 0.1 + 0.3 * x, z1 = -r + 0.2 + 0.4 * x;
                         const double a = std::tanh (z0) * sigmoid (z1);
                         return 0.5 * (2 * (1.5 * a - 0.1) + 0.05);
                     } },
        // a = alpha tanh (z0) + (1 - alpha) z0 with alpha = sigmoid (z1).
        OptionCase { "Blended",
                     [] {
                         auto extra = gatedExtra;
                         extra["gating_mode"] = { "blended" };
                         return waveNet (layerArray (extra), gatedWeights);
                     },
                     [] (double x) {
                         const double r = 2 * x, z0 = 0.5 * r + 0.1 + 0.3 * x, z1 = -r + 0.2 + 0.4 * x;
                         const double alpha = sigmoid (z1);
                         const double a = alpha * std::tanh (z0) + (1 - alpha) * z0;
                         return 0.5 * (2 * (1.5 * a - 0.1) + 0.05);
                     } },
        // The legacy gate with an explicit secondary activation (ReLU).
        OptionCase { "LegacyGatedSecondary",
                     [] {
                         auto extra = gatedExtra;
                         extra["gating_mode"] = nullptr; // absent: the legacy switch holds
                         extra["gated"] = true;
                         extra["secondary_activation"] = "ReLU";
                         return waveNet (layerArray (extra), gatedWeights);
                     },
                     [] (double x) {
                         const double r = 2 * x, z0 = 0.5 * r + 0.1 + 0.3 * x, z1 = -r + 0.2 + 0.4 * x;
                         const double a = std::tanh (z0) * std::max (0.0, z1);
                         return 0.5 * (2 * (1.5 * a - 0.1) + 0.05);
                     } },
        // FiLM after the activation: a <- a (0.5 x + 1) + (-0.25 x + 0.1); no
        // layer 1x1, so the residual is untouched. Weights: rechannel 1; conv
        // 0.8, 0; mixin 0.2; FiLM (0.5, -0.25), (1, 0.1); head 2, 0.05; scale 0.5.
        OptionCase { "ActivationPostFilm",
                     [] {
                         return waveNet (layerArray ({ { "layer1x1", { { "active", false }, { "groups", 1 } } },
                                                       { "activation_post_film", { { "active", true }, { "shift", true }, { "groups", 1 } } } }),
                                         { 1, 0.8f, 0, 0.2f, 0.5f, -0.25f, 1, 0.1f, 2, 0.05f, 0.5f });
                     },
                     [] (double x) {
                         const double a = std::tanh (0.8 * x + 0.2 * x) * (0.5 * x + 1) + (-0.25 * x + 0.1);
                         return 0.5 * (2 * a + 0.05);
                     } },
        // A scale-only FiLM before the convolution: p = r * (0.5 x + 1).
        OptionCase { "ConvPreFilmScaleOnly",
                     [] {
                         return waveNet (layerArray ({ { "activation", { "ReLU" } },
                                                       { "conv_pre_film", { { "active", true }, { "shift", false } } } }),
                                         { 1, 0.8f, 0, 0.2f, 1, 0, 0.5f, 1, 2, 0.05f, 0.5f });
                     },
                     [] (double x) {
                         const double a = std::max (0.0, 0.8 * x * (0.5 * x + 1) + 0.2 * x);
                         return 0.5 * (2 * a + 0.05);
                     } },
        // A conditioning network c = 2x + 0.5 drives the input mixin.
        OptionCase { "ConditionNetwork",
                     [] {
                         auto condition = neuralgen::modelObject ("Linear", { { "receptive_field", 1 }, { "bias", true } },
                                                                  { 2.0f, 0.5f }, 48000.0, "0.7.0");
                         return waveNet (layerArray ({ { "activation", { "ReLU" } } }),
                                         { 1, 0.8f, 0, 0.2f, 1, 0, 2, 0.05f, 0.5f }, { { "condition_dsp", condition } });
                     },
                     [] (double x) {
                         const double a = std::max (0.0, 0.8 * x + 0.2 * (2 * x + 0.5));
                         return 0.5 * (2 * a + 0.05);
                     } },
        // A post-stack head: v <- conv (ReLU (v)) twice, widths 1 -> 2 -> 1.
        // Its weights (1, -1), (0, 0.1), (1, 2), 0.3 come before the scale.
        OptionCase { "PostStackHead",
                     [] {
                         return waveNet (layerArray ({ { "activation", { "Hardtanh" } } }),
                                         { 1, 0.8f, 0, 0.2f, 1, 0, 2, 0.05f, 1, -1, 0, 0.1f, 1, 2, 0.3f, 0.5f },
                                         { { "head", { { "channels", 2 }, { "out_channels", 1 }, { "kernel_sizes", { 1, 1 } }, { "activation", "ReLU" } } } });
                     },
                     [] (double x) {
                         const double a = std::clamp (0.8 * x + 0.2 * x, -1.0, 1.0);
                         const double v = std::max (0.0, 0.5 * (2 * a + 0.05));
                         const double v0 = std::max (0.0, v), v1 = std::max (0.0, -v + 0.1);
                         return v0 + 2 * v1 + 0.3;
                     } },
        // LeakyReLU with its slope parameter, as the "A2" shape uses it.
        OptionCase { "LeakyReluObject",
                     [] {
                         return waveNet (layerArray ({ { "activation", { { { "type", "LeakyReLU" }, { "negative_slope", 0.1 } } } } }),
                                         { 1, 0.8f, 0, 0.2f, 1, 0, 2, 0.05f, 0.5f });
                     },
                     [] (double x) {
                         const double a = x > 0 ? x : 0.1 * x;
                         return 0.5 * (2 * a + 0.05);
                     } }),
    [] (const testing::TestParamInfo<OptionCase>& p) { return std::string (p.param.name); });

// A head with kernel 2 and dilation 3 reads the skip sum now and 3 samples ago.
TEST (NeuralWaveNet, DilatedHeadReadsThePast)
{
    auto array = layerArray ({ { "activation", { "ReLU" } },
                               { "head", { { "out_channels", 1 }, { "kernel_size", 2 }, { "bias", false }, { "head_dilation", 3 } } } });
    // rechannel 1; conv 1, 0; mixin 0; layer 1x1 1, 0; head taps (A[n-3]: 0.5, A[n]: 2); scale 1.
    auto model = loadOrFail (waveNet (array, { 1, 1, 0, 0, 1, 0, 0.5f, 2, 1 }));
    model->setPrewarmOnReset (false);
    model->reset (48000.0, 4);
    const std::vector<float> x { 1, 2, -1, 3, 0.5f, 0, 4 };
    const auto y = runMono (*model, x, 4);
    for (size_t n = 0; n < x.size(); ++n)
    {
        const double past = n >= 3 ? std::max (0.0, (double) x[n - 3]) : 0.0;
        EXPECT_NEAR (y[n], 0.5 * past + 2 * std::max (0.0, (double) x[n]), 1e-6) << n;
    }
    EXPECT_EQ (model->receptiveField(), 4);
}

// Two arrays and every layer's history: the trainer's standard size gives
// the same output at any block size once pre-warmed.
TEST (NeuralWaveNet, StandardSizeDoesNotDependOnTheBlockSize)
{
    std::vector<float> x (6000);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = 0.5f * (float) std::sin (0.01 * (double) i) + 0.2f * (float) std::sin (0.37 * (double) i);
    std::vector<float> reference;
    for (int block : { 4096, 1, 100 })
    {
        auto model = loadOrFail (neuralgen::standardWaveNet());
        model->reset (48000.0, block);
        EXPECT_EQ (model->receptiveField(), 4093);
        const auto y = runMono (*model, x, block);
        if (reference.empty())
            reference = y;
        else
            for (size_t i = 0; i < y.size(); ++i)
                ASSERT_NEAR (y[i], reference[i], 1e-5f) << block << " " << i;
    }
}

// "Tanh" built while the switch is on uses the approximation; models built
// before keep theirs.
TEST (NeuralWaveNet, FastTanhSwitchAppliesToModelsBuiltAfterIt)
{
    const auto object = waveNet (layerArray ({}), { 1, 2, 0, 0, 1, 0, 1, 0, 1 });
    auto exact = loadOrFail (object);
    neural::setFastTanh (true);
    auto fast = loadOrFail (object);
    neural::setFastTanh (false);
    exact->reset (48000.0, 8);
    fast->reset (48000.0, 8);
    const std::vector<float> x { 0.29f }; // tanh's error peaks near |2x| = 0.58
    const auto a = runMono (*exact, x, 1);
    const auto b = runMono (*fast, x, 1);
    EXPECT_NEAR (a[0], std::tanh (0.58), 1e-6);
    EXPECT_NEAR (b[0], neural::fastTanh (0.58f), 1e-6);
    EXPECT_GT (std::abs (a[0] - b[0]), 3e-4f);
}

// The container runs the first submodel whose max_value exceeds the size.
TEST (NeuralSlimmable, ContainerPicksBySize)
{
    auto gain = [] (float g) {
        return neuralgen::modelObject ("Linear", { { "receptive_field", 1 }, { "bias", false } }, { g }, 48000.0, "0.7.0");
    };
    const Json config = { { "submodels", { { { "max_value", 0.5 }, { "model", gain (0.5f) } },
                                           { { "max_value", 1.0 }, { "model", gain (2.0f) } } } } };
    auto model = loadOrFail (neuralgen::modelObject ("SlimmableContainer", config, {}, 48000.0, "0.7.0"));
    ASSERT_NE (model->slimmable(), nullptr);
    EXPECT_EQ (model->slimmable()->sizeSteps(), std::vector<double> { 0.5 });
    model->reset (48000.0, 16);
    for (auto [size, g] : { std::pair { 1.0, 2.0f }, { 0.2, 0.5f }, { 0.5, 2.0f }, { 0.0, 0.5f }, { 0.99, 2.0f } })
    {
        model->slimmable()->setSlimmableSize (size);
        EXPECT_FLOAT_EQ (runMono (*model, { 1.0f }, 16)[0], g) << size;
    }
}

// A slimmed WaveNet keeps the leading rows and columns: at size 0.3 a
// two-channel array runs as its first channel alone.
TEST (NeuralSlimmable, WaveNetSlicesChannels)
{
    auto slimmable = layerArray ({ { "channels", 2 }, { "activation", { "ReLU" } },
                                   { "slimmable", { { "method", "slice_channels_uniform" }, { "kwargs", { { "allowed_channels", { 1, 2 } } } } } } });
    // rechannel (2x1): 1, 5; conv (2x2): rows (0.8, 3), (4, 6); bias 0.1, 7;
    // mixin 0.2, 8; layer 1x1 (2x2): (1, 9), (9, 9); bias 0, 9; head (1x2): 2, 9; bias 0.05; scale 0.5.
    const std::vector<float> w { 1, 5, 0.8f, 3, 4, 6, 0.1f, 7, 0.2f, 8, 1, 9, 9, 9, 0, 9, 2, 9, 0.05f, 0.5f };
    auto model = loadOrFail (waveNet (slimmable, w));
    ASSERT_NE (model->slimmable(), nullptr);
    EXPECT_EQ (model->slimmable()->sizeSteps(), std::vector<double> { 0.5 });
    model->reset (48000.0, 8);
    model->slimmable()->setSlimmableSize (0.3);
    const std::vector<float> x { 1.0f, -0.5f, 0.25f };
    const auto y = runMono (*model, x, 8);
    for (size_t i = 0; i < x.size(); ++i)
        EXPECT_NEAR (y[i], 0.5 * (2 * std::max (0.0, 0.8 * (double) x[i] + 0.1 + 0.2 * (double) x[i]) + 0.05), 1e-6) << i;

    // Full size again: the second channel takes part.
    model->slimmable()->setSlimmableSize (1.0);
    const auto full = runMono (*model, { 1.0f }, 8);
    EXPECT_GT (std::abs (full[0] - y[0]), 1.0f);
}
} // namespace
