#include "modules/amps/columbra/ColumbraStages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace columbra_stages_test
{
namespace
{
using Complex = std::complex<double>;

// The printed feedback network, ascending powers of s, through the exact
// bilinear relation s = 2 fs (1 - 1/z) / (1 + 1/z).
Complex printedNetwork (double hz, double fs)
{
    const double den[3] { 20322000.0, 2032383.106, 0.2706 };
    const double num[3] { 0.0, 219999.99999999997, 0.2706 };
    const Complex z1 = std::polar (1.0, -2.0 * M_PI * hz / fs);
    const Complex s = 2.0 * fs * (1.0 - z1) / (1.0 + z1);
    return (num[0] + s * (num[1] + s * num[2])) / (den[0] + s * (den[1] + s * den[2]));
}

// The stage's response at hz from its impulse response (three seconds: its
// slowest pole, at 1.6 Hz, has died away to e^-30).
Complex measured (ColumbraFeedbackStage& stage, double hz, double fs)
{
    stage.resetBuffer();
    Complex sum = 0.0;
    const int n = (int) (3.0 * fs);
    for (int i = 0; i < n; ++i)
    {
        double x = i == 0 ? 1.0 : 0.0;
        stage.process (x);
        sum += x * std::polar (1.0, -2.0 * M_PI * hz * i / fs);
    }
    return sum;
}
} // namespace

TEST (ColumbraStages, FeedbackStageIsThePrintedNetworkAtEveryRate)
{
    for (float fs : { 8000.0f, 44100.0f, 96000.0f, 384000.0f })
    {
        ColumbraFeedbackStage stage;
        stage.setSampleRate (fs);
        stage.calc();
        for (double hz : { 2.0, 100.0, 1000.0, 0.2 * (double) fs, 0.45 * (double) fs })
        {
            const Complex expected = printedNetwork (hz, fs), got = measured (stage, hz, fs);
            EXPECT_LT (std::abs (got - expected), 1e-8 * std::abs (expected)) << fs << " Hz " << hz;
        }
    }
}

TEST (ColumbraStages, FeedbackGainInTheAudioBandAndTowardsNyquist)
{
    ColumbraFeedbackStage stage;
    stage.setSampleRate (44100.0f);
    stage.calc();
    EXPECT_NEAR (std::abs (measured (stage, 1000.0, 44100.0)), 0.108, 0.108 * 0.005);
    // Without prewarping the network's rise far above the band lands close
    // to Nyquist.
    EXPECT_GT (std::abs (measured (stage, 22000.0, 44100.0)), 0.5);
}

TEST (ColumbraStages, FixedSettingsOfThePowerStagesAndTransformer)
{
    ColumbraAllStages stages;
    EXPECT_EQ (stages.getTransformer().getZsZp(), 0.0020000000949949026);
    EXPECT_EQ (stages.getPowerStage().getFixedBias(), -50.0f);
    // Bias 0.5 of a range of 10 shifts the operating point by nothing.
    EXPECT_EQ (stages.getPowerStage().getBiasOffset(), 0.0f);
}
} // namespace columbra_stages_test
