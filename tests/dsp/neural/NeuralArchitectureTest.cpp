#include "NeuralTestSupport.h"

#include <cmath>
#include <random>

namespace
{
using neuralgen::Json;

// The examples' input, then a longer seeded tail that crosses block edges.
std::vector<float> exampleInput()
{
    std::vector<float> x { 1.0f, 0.0f, -1.0f, 0.5f };
    std::mt19937 rng (7);
    std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
    for (int i = 0; i < 9000; ++i)
        x.push_back (dist (rng));
    return x;
}

struct HandCase
{
    const char* name;
    Json (*make)();
    bool prewarm;
    std::vector<float> expected; // the first four outputs, from the formulas
    float tolerance;
};

class HandChecked : public ::testing::TestWithParam<HandCase>
{
};

// The first outputs match the hand computation at every block size, and the
// whole output does not depend on the block size (state carries over).
TEST_P (HandChecked, MatchesTheFormulasAtEveryBlockSize)
{
    const auto& c = GetParam();
    const auto input = exampleInput();
    std::vector<float> reference;
    for (int block : { 1, 4, 64, 4096 })
    {
        auto model = loadOrFail (c.make());
        ASSERT_NE (model, nullptr);
        model->setPrewarmOnReset (c.prewarm);
        model->reset (48000.0, block);
        const auto y = runMono (*model, input, block);
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR (y[i], c.expected[i], c.tolerance) << c.name << " block " << block << " sample " << i;
        if (reference.empty())
            reference = y;
        else
            for (size_t i = 0; i < y.size(); ++i)
                ASSERT_NEAR (y[i], reference[i], 2e-6f) << c.name << " block " << block << " sample " << i;
    }
}

INSTANTIATE_TEST_SUITE_P (
    Neural, HandChecked,
    ::testing::Values (
        // y[n] = 0.1 + 0.5 x[n] - 0.25 x[n-1] + 0.125 x[n-2]
        HandCase { "Linear", neuralgen::linearExample, true, { 0.6f, -0.15f, -0.275f, 0.6f }, 1e-6f },
        // h = ReLU (0.5 x[n-2] + x[n] + 0.25) (batch norm folded), y = 2h + 0.1
        HandCase { "ConvNet", neuralgen::convNetExample, true, { 2.6f, 0.6f, 0.1f, 1.6f }, 1e-6f },
        // From h0 = 0.2, c0 = -0.3: y[0] = 2 sigma(-0.4) tanh(c) + 0.1 with
        // c = sigma(1.3)(-0.3) + sigma(1.1) tanh(2.2) = 0.496311
        HandCase { "LSTM", neuralgen::lstmExample, false, { 0.468574f, 0.632030f, 0.045319f, 0.509817f }, 2e-6f },
        // a1 = ReLU (1.5 x[n] + 0.5 x[n-1] + 0.1), r = x + 2 a1 - 0.1,
        // a2 = ReLU (2 r[n-2] + 0.5 r[n] - 0.2 - x[n]), y = 0.5 (a1 + a2 + 0.05);
        // the pre-warm leaves r = 0.1 in layer 2's past.
        HandCase { "WaveNet", neuralgen::waveNetExample, true, { 1.35f, 0.6f, 4.25f, 1.225f }, 2e-6f },
        // Zero histories instead: the first two samples lose the past r = 0.1.
        HandCase { "WaveNetCold", neuralgen::waveNetExample, false, { 1.25f, 0.5f }, 2e-6f }),
    [] (const testing::TestParamInfo<HandCase>& p) { return std::string (p.param.name); });

// The pre-warm runs 24000 zeros (half a second at 48 kHz) through the cell.
TEST (NeuralLstm, PrewarmSettlesToTheSilenceState)
{
    auto model = loadOrFail (neuralgen::lstmExample());
    model->reset (48000.0, 4);
    EXPECT_EQ (model->prewarmSamples(), 24000);
    const std::vector<float> x { 1.0f, 0.0f, -1.0f, 0.5f };
    const auto y = runMono (*model, x, 4);
    const float expected[] = { 0.01788f, -0.03818f, -0.41123f, 0.20021f };
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR (y[(size_t) i], expected[i], 2e-5f) << i;

    auto settled = loadOrFail (neuralgen::lstmExample());
    settled->reset (48000.0, 4);
    for (float s : runMono (*settled, std::vector<float> (64, 0.0f), 4))
        ASSERT_NEAR (s, -0.70694f, 2e-5f);
}

// Without a rate the pre-warm is one block, so the first output depends on it.
TEST (NeuralLstm, UnknownRatePrewarmsOneBlock)
{
    for (auto [block, expected] : { std::pair { 1, 0.5020f }, { 4, 0.4936f }, { 64, 0.0808f } })
    {
        auto object = neuralgen::lstmExample();
        object.erase ("sample_rate");
        auto model = loadOrFail (object);
        EXPECT_EQ (model->expectedSampleRate(), -1.0);
        model->reset (48000.0, block);
        const auto y = runMono (*model, { 1.0f }, block);
        EXPECT_NEAR (y[0], expected, 1e-4f) << block;
    }
}

TEST (NeuralConvNet, SilenceGivesTheBiasOutput)
{
    auto model = loadOrFail (neuralgen::convNetExample());
    model->reset (48000.0, 64);
    EXPECT_EQ (model->prewarmSamples(), 3);
    for (float y : runMono (*model, std::vector<float> (100, 0.0f), 64))
        ASSERT_NEAR (y, 0.6f, 1e-6f);
}

TEST (NeuralWaveNet, SilenceGivesTheSettledOutput)
{
    auto model = loadOrFail (neuralgen::waveNetExample());
    model->reset (48000.0, 64);
    EXPECT_EQ (model->receptiveField(), 4);
    for (float y : runMono (*model, std::vector<float> (100, 0.0f), 64))
        ASSERT_NEAR (y, 0.1f, 1e-6f);
}

TEST (NeuralFastTanh, StaysWithinItsStatedError)
{
    float worst = 0.0f;
    for (float x = -6.0f; x <= 6.0f; x += 0.001f)
        worst = std::max (worst, std::abs (neural::fastTanh (x) - std::tanh (x)));
    EXPECT_LT (worst, 4.5e-4f);
    EXPECT_GT (worst, 4.0e-4f);
    EXPECT_NEAR (neural::fastTanh (1.0e4f), 1.00808f, 1e-4f);
    EXPECT_NEAR (neural::fastTanh (-1.0e4f), -1.00808f, 1e-4f);
}
} // namespace
