#include "plugin/floor/ContainerSwitch.h"

#include <gtest/gtest.h>

#include <vector>

namespace container_switch_test
{
// The processed signal's share for each of n samples: processed 1, dry 0.
std::vector<float> processedShares (ContainerSwitch& onSwitch, int n)
{
    std::vector<float> left ((size_t) n, 1.0f), right ((size_t) n, 1.0f);
    const std::vector<float> dry ((size_t) n, 0.0f);
    onSwitch.mix (left.data(), right.data(), dry.data(), dry.data(), n);
    return left;
}

// Off at 48 kHz: 215 samples (4.5 ms) from processed to dry, a sample at a time.
TEST (ContainerSwitch, ASwitchFadesAtTheNextBlockStart)
{
    ContainerSwitch onSwitch;
    onSwitch.setSampleRate (48000.0f);
    ASSERT_EQ (onSwitch.getFadeLength(), 215);
    EXPECT_TRUE (onSwitch.isProcessed());

    onSwitch.set (false);
    onSwitch.requestFade();
    EXPECT_TRUE (onSwitch.isProcessed()) << "only the audio thread moves the fade";
    onSwitch.applyRequests();
    EXPECT_FALSE (onSwitch.isProcessed());
    EXPECT_FALSE (onSwitch.isDry());
    const auto out = processedShares (onSwitch, 215 + 3);
    for (int i : { 0, 1, 107, 214 })
        EXPECT_NEAR (out[(size_t) i], 1.0f - (float) i / 215.0f, 1e-4f) << i;
    EXPECT_EQ (out.back(), 0.0f);
    EXPECT_TRUE (onSwitch.isDry());

    // Asked again with the switch where it is: nothing moves.
    onSwitch.requestFade();
    onSwitch.applyRequests();
    EXPECT_TRUE (onSwitch.isDry());
}

// A rebuild puts the fade where the switch stands, without a fade.
TEST (ContainerSwitch, ASteadyRequestJumps)
{
    for (bool on : { false, true })
    {
        ContainerSwitch onSwitch;
        onSwitch.setSampleRate (44100.0f);
        onSwitch.set (! on);
        onSwitch.requestSteady();
        onSwitch.applyRequests();
        onSwitch.set (on);
        onSwitch.requestSteady();
        onSwitch.requestFade();
        onSwitch.applyRequests();
        EXPECT_EQ (onSwitch.isProcessed(), on) << on;
        EXPECT_EQ (onSwitch.isDry(), ! on) << on;
        EXPECT_EQ (processedShares (onSwitch, 4), std::vector<float> (4, on ? 1.0f : 0.0f)) << on;
    }
}

// Switched back during a fade, the fade starts again from the other end.
TEST (ContainerSwitch, ASwitchDuringAFadeRestartsFromTheOtherEnd)
{
    ContainerSwitch onSwitch;
    onSwitch.setSampleRate (48000.0f);
    onSwitch.set (false);
    onSwitch.requestFade();
    onSwitch.applyRequests();
    ASSERT_NEAR (processedShares (onSwitch, 100).back(), 1.0f - 99.0f / 215.0f, 1e-4f);

    onSwitch.set (true);
    onSwitch.requestFade();
    onSwitch.applyRequests();
    const auto out = processedShares (onSwitch, 215 + 3);
    EXPECT_EQ (out.front(), 0.0f);
    EXPECT_NEAR (out[107], 107.0f / 215.0f, 1e-4f);
    EXPECT_EQ (out.back(), 1.0f);
    EXPECT_TRUE (onSwitch.isProcessed());
}
} // namespace container_switch_test
