#include "modules/pedals/frame/PedalVolumeStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// The gains a stage applies to n samples of 1.
std::vector<float> gains (PedalVolumeStage& stage, int n)
{
    std::vector<float> x ((size_t) n, 1.0f);
    stage.process (x.data(), n);
    return x;
}

// A straight line from `from` to `to` over `length` samples, then still: to
// the rounding its summed single-precision steps gather.
void expectRamp (const std::vector<float>& g, size_t start, float from, float to, int length)
{
    const float tolerance = 2e-5f * (float) length / 2048.0f * std::max ({ std::abs (from), std::abs (to), 1.0f });
    for (int k = 0; k < length; ++k)
        ASSERT_NEAR (g[start + (size_t) k], from + (to - from) * (float) (k + 1) / (float) length, tolerance) << k;
    for (size_t k = start + (size_t) length; k < g.size(); ++k)
        ASSERT_EQ (g[k], g[start + (size_t) length - 1]) << "no step after the ramp";
}
} // namespace

TEST (PedalVolumeStage, RampsLinearlyOverTheBandLength)
{
    for (auto [fs, length] : { std::pair { 44100.0f, 2048 }, std::pair { 32000.0f, 1024 }, std::pair { 96000.0f, 4096 } })
    {
        SCOPED_TRACE (fs);
        PedalVolumeStage stage;
        stage.setSampleRate (fs);
        stage.resetCoeffs();
        stage.setTarget (1.6f);
        const auto g = gains (stage, 3 * length);
        expectRamp (g, 0, 0.0f, 1.6f, length);
        EXPECT_NEAR (g.back(), 1.6f, 1e-4f);
    }
}

// A new target mid-ramp: a fresh ramp of the full length from the gain
// reached, taken at the next block.
TEST (PedalVolumeStage, AChangeMidRampStartsFromTheGainReached)
{
    PedalVolumeStage stage;
    stage.setSampleRate (44100.0f);
    stage.resetCoeffs();
    stage.setTarget (0.8f);
    const auto first = gains (stage, 1000);
    const float reached = first.back();
    EXPECT_NEAR (reached, 0.8f * 1000.0f / 2048.0f, 2e-5f);
    stage.setTarget (0.2f);
    expectRamp (gains (stage, 4096), 0, reached, 0.2f, 2048);

    // Stereo: both channels by the same gain.
    stage.setTarget (1.0f);
    std::vector<float> l (100, 0.5f), r (100, -2.0f);
    stage.process (l.data(), r.data(), 100);
    for (size_t i = 0; i < l.size(); ++i)
        EXPECT_EQ (r[i], -4.0f * l[i]);
}

// The target as a block start finds it: a setting between blocks counts,
// the same value again starts nothing.
TEST (PedalVolumeStage, TheTargetIsTakenAtTheBlockStart)
{
    PedalVolumeStage stage;
    stage.setSampleRate (44100.0f);
    stage.resetCoeffs();
    stage.setTarget (1.0f);
    gains (stage, 4096);
    const float settled = stage.getGain();
    stage.setTarget (1.0f);
    const auto g = gains (stage, 64);
    for (float v : g)
        EXPECT_EQ (v, settled);
    // Sample rate set: no ramp running until the target moves.
    stage.setSampleRate (48000.0f);
    EXPECT_EQ (gains (stage, 8).front(), settled);
}
