// The Rovane HB Preamp's filter stages: each digital set against its
// analogue form through the exact bilinear relation, the clean Level
// network's component form against its expansion, the Gain pot's corner and
// pass band, and the tone stack's stability over its knobs.
#include "../PedalTestSupport.h"

#include "modules/pedals/preamp/rovane_hb/RovaneHBStages.h"
#include "support/AudioTaperOracle.h"

#include <gtest/gtest.h>

#include <complex>

// This directory's tests compile as one unit: names of its own.
namespace rovane_hb_stages_test {

using namespace pedal_test;
using cd = std::complex<double>;

namespace
{
// The analogue frequency the bilinear transform without prewarping maps hz to.
cd warped (double hz, double fs)
{
    return { 0.0, 2.0 * fs * std::tan (M_PI * hz / fs) };
}

cd ratio (const std::vector<double>& num, const std::vector<double>& den, cd s)
{
    return evaluate (num, s) / evaluate (den, s);
}

// Every host rate times every oversampling factor the stages run at.
const double stageRates[] { 8000.0, 44100.0, 48000.0, 96000.0, 352800.0, 384000.0 };
const double probeHz[] { 3.0, 7.23, 40.0, 300.0, 1801.0, 6000.0, 15000.0 };

template <class Stage>
void expectAnalogueFormAtEveryRate (filtertest::Probe<Stage>& stage, int order, const std::vector<double>& den,
                                    const std::vector<double>& num)
{
    for (double fs : stageRates)
    {
        const auto set = installedAt (stage, fs);
        for (double hz : probeHz)
        {
            if (hz >= 0.45 * fs)
                continue;
            const cd expected = ratio (num, den, warped (hz, fs));
            const cd got = setResponse (set, order, hz, fs);
            // A third-order set rounds its poles near z = 1 at the highest
            // rates: a few parts in a million at 3 Hz.
            const double relative = order == 1 ? 1e-7 : 1e-5;
            EXPECT_LT (std::abs (got - expected), 1e-9 + relative * std::abs (expected)) << fs << " Hz rate, " << hz << " Hz";
        }
    }
}
} // namespace

// The stages as one table: each stage's installed set is its network at
// every rate; the networks as printed (coupling), as the pot laws give them
// (Gain, tone stack inside its travel) or in the clean network's expanded
// form in t and u = 1 - t.
TEST (RovaneHBStages, EveryStageIsItsNetworkThroughTheBilinearRelation)
{
    {
        SCOPED_TRACE ("first coupling");
        filtertest::Probe<RovaneHBPostFirstTubeStage> s;
        expectAnalogueFormAtEveryRate (s, 1, { 5800000.0, 1608.75 }, { 3300000.0, 1608.75 });
    }
    {
        SCOPED_TRACE ("second coupling");
        filtertest::Probe<RovaneHBPostSecondTubeStage> s;
        expectAnalogueFormAtEveryRate (s, 1, { 1.0, 0.02068 }, { 0.0, 0.01034 });
    }
    {
        SCOPED_TRACE ("third coupling");
        filtertest::Probe<RovaneHBPostThirdTubeStage> s;
        expectAnalogueFormAtEveryRate (s, 1, { 6360000.0, 494.802 }, { 3300000.0, 494.802 });
    }
    for (float gain : { 0.0f, 0.5f, 0.8f, 1.0f })
    {
        SCOPED_TRACE (testing::Message() << "gain " << gain);
        filtertest::Probe<RovaneHBGainStage> s;
        s.setGain (gain);
        const double t = (double) TaperOracle::audio (gain), rc = 1.0e6 * 2.2e-8;
        expectAnalogueFormAtEveryRate (s, 1, { 1.0, rc }, { 0.0, t * rc });
    }
    for (float level : { 0.2f, 0.5f, 0.9f })
    {
        SCOPED_TRACE (testing::Message() << "clean level " << level);
        filtertest::Probe<RovaneHBCleanVolumeStage> s;
        s.setVolume (level);
        const double t = (double) TaperOracle::audio (level), u = 1.0 - t;
        expectAnalogueFormAtEveryRate (
            s, 3,
            { 1.0, 10.0 + 0.005545 * u + 182.5055 * t, 0.05545 * u + 0.055 * t + 1.0119627475 * t * u + 0.99 * t * t,
              2.475e-6 * t * u + 4.455e-5 * t * t * u },
            { 0.0, 0.0, 0.055 * t, 2.475e-6 * t * u });
    }
    for (const auto& [low, high, level] : { std::tuple { 0.5f, 0.5f, 0.5f }, std::tuple { 0.2f, 0.9f, 1.0f },
                                            std::tuple { 0.9f, 0.1f, 0.3f } })
    {
        SCOPED_TRACE (testing::Message() << "tone " << low << " " << high << " " << level);
        filtertest::Probe<RovaneHBToneStackStage> s;
        s.setLow (low);
        s.setHigh (high);
        s.setLevel (level);
        double den[4], num[4];
        RovaneHBToneStackStage::design (low, high, level, den, num);
        expectAnalogueFormAtEveryRate (s, 3, { den, den + 4 }, { num, num + 4 });
    }
}

// The clean network in its resistances equals its expansion in t and u over
// the Level's travel; at the top it is 0.055 s^2 / (1 + 192.5055 s + 1.045
// s^2), at 0 it passes nothing. Outside its travel the knob is held to it
// (a Level of 1.5 or -0.5 would put poles in the right half-plane).
TEST (RovaneHBStages, CleanLevelNetworkComponentFormEqualsItsExpansion)
{
    for (float level = 0.0f; level <= 1.0f; level += 0.0625f)
    {
        const double t = (double) TaperOracle::audio (level), u = 1.0 - t;
        const double expandedDen[] { 1.0, 10.0 + 0.005545 * u + 182.5055 * t,
                                     0.05545 * u + 0.055 * t + 1.0119627475 * t * u + 0.99 * t * t,
                                     2.475e-6 * t * u + 4.455e-5 * t * t * u };
        const double expandedNum[] { 0.0, 0.0, 0.055 * t, 2.475e-6 * t * u };
        const auto p = designOf (&RovaneHBCleanVolumeStage::design, level);
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_NEAR (p.den[(size_t) k], expandedDen[k], 1e-12 * std::abs (expandedDen[1])) << level << " den " << k;
            EXPECT_NEAR (p.num[(size_t) k], expandedNum[k], 1e-12 * 0.055) << level << " num " << k;
        }
    }
    const auto top = designOf (&RovaneHBCleanVolumeStage::design, 1.0f);
    const std::vector<double> topDen { 1.0, 192.5055, 1.045, 0.0 }, topNum { 0.0, 0.0, 0.055, 0.0 };
    for (size_t k = 0; k < 4; ++k)
    {
        EXPECT_NEAR (top.den[k], topDen[k], 1e-12 * 192.5055) << k;
        EXPECT_NEAR (top.num[k], topNum[k], 1e-15) << k;
    }
    EXPECT_EQ (designOf (&RovaneHBCleanVolumeStage::design, 0.0f).num, (std::vector<double> (4, 0.0)));
    EXPECT_EQ (designOf (&RovaneHBCleanVolumeStage::design, 1.5f).den, top.den);
    EXPECT_EQ (designOf (&RovaneHBCleanVolumeStage::design, -0.5f).den,
               designOf (&RovaneHBCleanVolumeStage::design, 0.0f).den);
}

// The Gain pot: a 7.23 Hz high-pass (1 / (2 pi 1 MOhm 22 nF)) whose pass band
// is the 81-law's t: 0, 0.1 and 1.
TEST (RovaneHBStages, GainStageCornerAndPassBand)
{
    for (const auto& [gain, passBand] : { std::pair { 0.0f, 0.0 }, std::pair { 0.5f, 0.1 }, std::pair { 1.0f, 1.0 } })
    {
        double den[2], num[2];
        rovaneHBGainDesign (gain, den, num);
        EXPECT_NEAR (num[1] / den[1], passBand, 1e-7) << gain;
        EXPECT_NEAR (den[0] / (2.0 * M_PI * den[1]), 7.234, 0.001) << gain;
        EXPECT_EQ (num[0], 0.0);
    }
}

// The tone stack is strictly stable over a 5 x 5 x 3 grid of Low, High and
// Level (Routh-Hurwitz on its third-order denominator, or second order
// where Low at 0 takes the third-order term away), and Level 0 gives a zero
// numerator.
TEST (RovaneHBStages, ToneStackStableOverItsKnobsAndSilentAtLevelZero)
{
    for (float low : { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f })
        for (float high : { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f })
            for (float level : { 0.0f, 0.5f, 1.0f })
            {
                SCOPED_TRACE (testing::Message() << low << " " << high << " " << level);
                double den[4], num[4];
                RovaneHBToneStackStage::design (low, high, level, den, num);
                EXPECT_GT (den[0], 0.0);
                EXPECT_GT (den[1], 0.0);
                EXPECT_GT (den[2], 0.0);
                EXPECT_GE (den[3], 0.0);
                EXPECT_GT (den[1] * den[2], den[0] * den[3]);
                if (level == 0.0f)
                    EXPECT_EQ ((std::vector<double> { num, num + 4 }), (std::vector<double> (4, 0.0)));
                else
                    EXPECT_GT (num[1], 0.0);
            }
}

} // namespace rovane_hb_stages_test
