/*
 * Checks the two power amp stages first as static curves and then as running audio. The curve
 * tests compare table entries and looked-up values with reference numbers, including beyond the
 * ends. The audio tests set a volume, prepare the stage and run a signal through it, in that
 * order, to check level, blocking of DC and the volume ramp.
 */
#include "modules/amps/draklow/DraklowPowerAmps.h"

#include "DraklowStageRunning.h"
#include "support/dsp/FilterResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace draklow_power_amps_test
{
using namespace draklow_test;

TEST (DraklowPowerAmps, Curves)
{
    const DraklowPowerAmp1 one;
    const DraklowPowerAmp2 two;
    for (auto [x, y] : { std::pair { -2.0, -0.6755 }, std::pair { -1.0, -0.3801 }, std::pair { 1.0, 0.3813 }, std::pair { 2.0, 0.6744 } })
        EXPECT_NEAR (one.curveAt (x), y, 5e-5) << x;
    EXPECT_EQ (one.curveTable()[0], -1.0581961974011822);
    EXPECT_EQ (one.curveAt (0.0), 0.0);
    // Beyond its ends the curve holds the last value, so 300 and 1e9 give the same result.
    EXPECT_EQ (one.curveAt (300.0), 1.0);
    EXPECT_EQ (one.curveAt (1e9), 1.0);
    EXPECT_EQ (one.curveAt (-300.0), -1.0581961974011822);
    // A central difference over 2/128 = 1/64, hence the factor 64, gives the slope at zero.
    EXPECT_NEAR ((one.curveAt (1.0 / 128.0) - one.curveAt (-1.0 / 128.0)) * 64.0, 0.398, 5e-4);

    for (auto [x, y] : { std::pair { 1.0, 0.2304 }, std::pair { 2.0, 0.4773 }, std::pair { 3.0, 0.7224 }, std::pair { 10.0, 1.1691 } })
        EXPECT_NEAR (two.curveAt (x), y, 5e-5) << x;
    const double* t = two.curveTable();
    EXPECT_EQ (t[65536], 1.170214528242275);
    EXPECT_EQ (t[0], -1.170214528242275);
    // Index 32768 is its own mirror, which forces the centre to zero.
    for (int i = 0; i <= 32768; ++i)
        ASSERT_EQ (t[i], -t[65536 - i]) << i;
    // At +-3 the limit of the shaping term.
    const double b2 = -6.0 / (1.0 - std::exp (6.0)) - 0.15718708947376786;
    EXPECT_EQ (two.curveAt (3.0), (1.0 - std::exp (-0.8428129105262321)) - (1.0 - std::exp (-b2)));

    // Every stage of a kind reads the one table.
    const DraklowPowerAmp1 another;
    // Compares addresses, not contents.
    EXPECT_EQ (one.curveTable(), another.curveTable());
    const DraklowPowerAmp2 anotherTwo;
    EXPECT_EQ (two.curveTable(), anotherTwo.curveTable());
    EXPECT_NE (one.curveTable(), two.curveTable());
}

TEST (DraklowPowerAmps, OutputVolumeAndDc)
{
    const float fs = 48000.0f;
    const auto input = sineOf (12000, 1000.0, fs, 0.01);
    std::vector<double> outs[3];
    const float volumes[3] { 0.0f, 0.5f, 1.0f };
    for (int k = 0; k < 3; ++k)
    {
        DraklowPowerAmp1 p;
        // Set before preparing, so the run starts at this volume: at 0 even the first sample is
        // exactly zero.
        p.setOutputVol (volumes[k]);
        prepareStage (p, fs);
        outs[k] = runMono (p, input);
    }
    for (size_t i = 0; i < input.size(); ++i)
    {
        ASSERT_EQ (outs[0][i], 0.0);
        ASSERT_EQ (outs[2][i], 2.0 * outs[1][i]);
    }
    // At 0.5 the stage passes its curve's small-signal gain (0.398 x 2.5)
    // above the feedback's band.
    EXPECT_NEAR (peakOf (outs[1], 6000) / 0.01, 0.398 * 2.5, 0.03);

    // A constant input is blocked.
    DraklowPowerAmp2 p;
    p.setOutputVol (1.0f);
    prepareStage (p, fs);
    const auto out = runMono (p, std::vector<double> ((size_t) fs, 0.5));
    // Only the last 480 samples of one second count, after the step has died away.
    EXPECT_LT (peakOf (out, (size_t) fs - 480), 1e-6);
}

TEST (DraklowPowerAmps, OutputVolumeRampsFromItsBlockStart)
{
    const float fs = 44100.0f;
    DraklowPowerAmp2 p;
    p.setOutputVol (0.5f);
    prepareStage (p, fs);
    const auto input = sineOf (8192, 1000.0, fs, 0.1);
    runMono (p, input);
    p.setOutputVol (0.0f);
    p.calc();
    // Silent exactly when the 2048-sample ramp ends.
    const auto out = runMono (p, input, 4096);
    EXPECT_GT (peakOf ({ out.begin(), out.begin() + 1000 }), 0.01);
    // Sample 2047 is the ramp's last, counted from 0.
    EXPECT_EQ (peakOf (out, 2047), 0.0);
}
} // namespace draklow_power_amps_test
