/*
 * Checks the compressor's threshold curve, its values per sample rate, its gain reduction, the
 * detector shared by both channels and the fade of its switch. Each signal test sets up rate,
 * switch and threshold through configure, then runs whole blocks or steps single samples to follow
 * the fade. A switch change takes effect at fillCoeffs, the start of a block, and process then
 * moves the fade one step per sample.
 */
#include "modules/amps/draklow/DraklowCompressor.h"

#include "DraklowStageRunning.h"
#include "support/dsp/FilterResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace draklow_compressor_test
{
using namespace draklow_test;

namespace
{
// The threshold is a linear level, so the knob goes through thresholdOf first; calc comes last,
// once every setting is in place.
void configure (DraklowCompressor6& c, float fs, bool on, float knob)
{
    c.setSampleRate (fs);
    c.setOnOff (on ? 1.0f : 0.0f);
    c.setThreshold (DraklowCompressor6::thresholdOf (knob));
    c.calc();
}
} // namespace

TEST (DraklowCompressor, ThresholdsAndCoefficients)
{
    // The curve is even in dB: about +6 dB at 0, -12 dB at 0.5 and -30 dB at 1.
    EXPECT_NEAR (DraklowCompressor6::thresholdOf (0.0f), 2.00009, 5e-6);
    EXPECT_NEAR (DraklowCompressor6::thresholdOf (0.5f), 0.251492, 5e-7);
    EXPECT_NEAR (DraklowCompressor6::thresholdOf (1.0f), 0.0316228, 5e-8);
    DraklowCompressor6 c;
    c.setSampleRate (44100.0f);
    EXPECT_DOUBLE_EQ (c.getAttackCoefficient(), 0.9992444276899072);
    EXPECT_DOUBLE_EQ (c.getPowerCoefficient(), 0.9775794252591526);
    // The fade lasts a fortieth of a second in whole samples: 44100 / 40 = 1102.5 gives 1102.
    for (auto [rate, length] : { std::pair { 44100.0f, 1102 }, std::pair { 48000.0f, 1200 }, std::pair { 96000.0f, 2400 } })
    {
        c.setSampleRate (rate);
        EXPECT_EQ (c.getFadeLength(), length) << rate;
    }
}

TEST (DraklowCompressor, InactiveReturnsTheBlockBitExact)
{
    DraklowCompressor6 c;
    configure (c, 48000.0f, false, 1.0f);
    const auto input = sineOf (4800, 100.0, 48000.0, 0.9);
    EXPECT_EQ (runMono (c, input), input);
    EXPECT_FALSE (c.isActive());
}

TEST (DraklowCompressor, EightToOneFarAboveTheThreshold)
{
    const float fs = 48000.0f;
    double previous = 0.0;
    // Each input is 8 dB louder than the last, so a ratio of 8:1 leaves 1 dB between the outputs.
    // The first pass only fills previous.
    for (double inputDb : { 0.0, 8.0, 16.0 })
    {
        DraklowCompressor6 c;
    configure (c, fs, true, 1.0f); // -30 dB
        const auto out = runMono (c, sineOf ((int) fs * 2, 200.0, fs, std::pow (10.0, inputDb / 20.0)));
        const double level = filter_response::dB (peakOf (out, (size_t) fs));
        if (inputDb > 0.0)
        {
            EXPECT_NEAR (level - previous, 1.0, 0.2) << inputDb;
        }
        previous = level;
    }
}

TEST (DraklowCompressor, OneDetectorForBothChannels)
{
    // A loud left channel reduces a quiet right one (below the threshold on
    // its own) by the same gain, and the left as if it were alone.
    const float fs = 48000.0f;
    DraklowCompressor6 c, alone;
    configure (c, fs, true, 0.5f);
    configure (alone, fs, true, 0.5f);
    auto l = sineOf ((int) fs, 150.0, fs, 0.8), r = sineOf ((int) fs, 150.0, fs, 0.1);
    runBlocks (c, l, &r, 64);
    EXPECT_EQ (runMono (alone, sineOf ((int) fs, 150.0, fs, 0.8)), l);
    const auto unit = sineOf ((int) fs, 150.0, fs, 1.0);
    // Dividing output by known input gives the gain; samples near a zero crossing are left out, as
    // the division would magnify rounding errors.
    for (size_t i = 24000; i < l.size(); i += 97)
        if (std::abs (unit[i]) > 0.5)
        {
            const double gain = l[i] / (0.8 * unit[i]);
            EXPECT_NEAR (r[i] / (0.1 * unit[i]), gain, 1e-12) << i;
            EXPECT_LT (gain, 0.7) << i;
        }
}

TEST (DraklowCompressor, SwitchingFadesOverItsLength)
{
    const float fs = 96000.0f;
    DraklowCompressor6 c;
    configure (c, fs, false, 1.0f);
    const auto input = sineOf (9600, 300.0, fs, 0.9);
    runMono (c, input);
    c.setOnOff (1.0f);
    // The fade starts at the next block and lasts 2400 samples.
    c.fillCoeffs();
    EXPECT_TRUE (c.isActive());
    // One step short of the end the fade is at 2399 / 2400; the next sample must land on exactly
    // 1.
    for (int i = 0; i < 2399; ++i)
    {
        double x = input[(size_t) i];
        c.process (x);
    }
    EXPECT_GT (c.getFadeValue(), 0.99);
    EXPECT_LT (c.getFadeValue(), 1.0);
    double x = 0.1;
    c.process (x);
    EXPECT_EQ (c.getFadeValue(), 1.0);

    c.setOnOff (0.0f);
    c.fillCoeffs();
    for (int i = 0; i < 2400; ++i)
    {
        double v = input[(size_t) i];
        c.process (v);
    }
    EXPECT_EQ (c.getFadeValue(), 0.0);
    EXPECT_FALSE (c.isActive());
}

// The switch counts as on above 0.5 only: 0 -> 0.3 -> 0.7 is one fade-in.
TEST (DraklowCompressor, HalfwayValuesAreOff)
{
    const float fs = 48000.0f;
    DraklowCompressor6 c;
    configure (c, fs, false, 1.0f);
    const auto input = sineOf (64, 300.0, fs, 0.9);
    c.setOnOff (0.3f);
    EXPECT_EQ (runMono (c, input, 64), input);
    EXPECT_FALSE (c.isActive());
    c.setOnOff (0.7f);
    runMono (c, input, 64);
    EXPECT_TRUE (c.isActive());
    EXPECT_GT (c.getFadeValue(), 0.0);
    // One block gives 64 / 1200 = 0.053. Had 0.3 already started the fade, two blocks would have
    // given 0.107.
    EXPECT_LT (c.getFadeValue(), 64.0 / 1200.0 + 1e-9);
}
} // namespace draklow_compressor_test
