// The Sweepor's LFO shapes, its parameter laws and its distortion's stages
// (each against its printed polynomials through the bilinear transform at
// the oversampled rates), and the rates the distortion runs at.
#include "../../../pedals/PedalTestSupport.h"

#include "modules/frame/StageLaws.h"
#include "modules/fx/modulation/sweepor/LFOFilterOsc.h"
#include "modules/fx/modulation/sweepor/Sweepor.h"
#include "modules/fx/modulation/sweepor/SweeporDistortion.h"
#include "support/AudioTaperOracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace sweepor_laws_test
{
using namespace pedal_test;
namespace P = SweeporParameters;

// Sweep and pan at a phase: the values one call of each gives.
struct ShapeCase
{
    int mode;
    float phase;
    float sweep, pan;
};

TEST (SweeporLaws, LfoShapesAsOneTable)
{
    // In each row pan follows from sweep: 0.5 + sweep / 2 in the first half of the phase and 0.5 -
    // sweep / 2 in the second, so the sweep runs twice while the pan visits each side once. Mode 3
    // at phase 0.75 gives 2 x (0.75 - 0.5) = 0.5 and pan 0.5 - 0.25 = 0.25. Mode 1 is read just
    // before and on its steps: 0.2499 still gives 0, 0.25 already gives 1.
    const ShapeCase cases[] {
        { 0, 0.0f, 0.0f, 0.5f },    { 0, 0.25f, 1.0f, 1.0f },     { 0, 0.75f, 1.0f, 0.0f },  { 0, 0.5f, 0.0f, 0.5f },
        { 1, 0.2499f, 0.0f, 0.5f }, { 1, 0.25f, 1.0f, 1.0f },     { 1, 0.4999f, 1.0f, 1.0f }, { 1, 0.5f, 0.0f, 0.5f },
        { 1, 0.7499f, 0.0f, 0.5f }, { 1, 0.75f, 1.0f, 0.0f },     { 2, 0.125f, 0.5f, 0.75f }, { 2, 0.25f, 1.0f, 1.0f },
        { 2, 0.5f, 0.0f, 0.5f },    { 2, 0.875f, 0.5f, 0.25f },   { 3, 0.49f, 0.98f, 0.99f }, { 3, 0.5f, 0.0f, 0.5f },
        { 3, 0.75f, 0.5f, 0.25f },  { 4, 0.25f, 0.5f, 0.75f },    { 4, 0.5f, 1.0f, 0.0f },   { 4, 0.9f, 0.2f, 0.4f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << "mode " << c.mode << " phase " << c.phase);
        // A new oscillator for each row, since a read gives the value at the present phase and
        // then moves on; a second row on the same object would inherit what the first left behind.
        LFOFilterOsc lfo;
        lfo.setSampleRate (1000.0f);
        lfo.setLFOMode (c.mode);
        lfo.setPhase (c.phase);
        // Sweep and pan read separate phases, so a row has to place both at the same point.
        lfo.setPanPhase (c.phase);
        EXPECT_NEAR (lfo.getOscSignal(), c.sweep, 2e-6f);
        EXPECT_NEAR (lfo.getOscSignalPan(), c.pan, 2e-6f);
    }
}

// The two phases move by one increment and wrap once; modes past the shapes
// give 0 and hold them; increment 0 holds the shape's value.
TEST (SweeporLaws, LfoPhasesAdvanceTogetherAndFreezeOutsideTheShapes)
{
    LFOFilterOsc lfo;
    lfo.setSampleRate (1000.0f);
    // The increment is kept in cycles per sample: 300 Hz at a rate of 1000 Hz is 0.3.
    lfo.setIncrement (300.0f);
    EXPECT_FLOAT_EQ (lfo.getIncrement(), 0.3f);
    for (int i = 0; i < 4; ++i)
    {
        lfo.getOscSignal();
        lfo.getOscSignalPan();
    }
    // Four steps of 0.3 make 1.2, which wraps to 0.2. The sum carries float rounding, hence the
    // tolerance; the two phases went through the same additions and must agree exactly.
    EXPECT_NEAR (lfo.getPhase(), 0.2f, 1e-6f);
    EXPECT_EQ (lfo.getPhase(), lfo.getPanPhase());
    // One past the last shape (4), far past it, and below zero. The phase has to stay at 0.2
    // through these reads, so that going back to a real shape carries on from where it stopped.
    for (int mode : { 5, 9, -1 })
    {
        lfo.setLFOMode (mode);
        EXPECT_EQ (lfo.getOscSignal(), 0.0f);
        EXPECT_EQ (lfo.getOscSignalPan(), 0.0f);
        EXPECT_NEAR (lfo.getPhase(), 0.2f, 1e-6f) << mode;
        EXPECT_NEAR (lfo.getPanPhase(), 0.2f, 1e-6f) << mode;
    }
    lfo.setLFOMode (2);
    lfo.setIncrement (0.0f);
    // Mode 2 rises by 4 x phase in its first quarter, so the kept phase of 0.2 gives 0.8. With
    // increment 0 the second read has to return the very same float.
    const float held = lfo.getOscSignal();
    EXPECT_EQ (lfo.getOscSignal(), held);
    EXPECT_NEAR (held, 0.8f, 1e-6f);
    lfo.resetBuffer();
    EXPECT_EQ (lfo.getPhase(), 0.0f);
    EXPECT_EQ (lfo.getPanPhase(), 0.0f);
}

// A law at a value: what it gives and how close.
struct LawCase
{
    const char* law;
    std::function<double()> value;
    // EXPECT_NEAR accepts a difference equal to the tolerance, so a tolerance of 0 asks for the
    // exact value. It is used where a law returns one of its ends or a limit untouched.
    double expected, tolerance;
};

TEST (SweeporLaws, ParameterLawsAsOneTable)
{
    // Filter frequency is 100 x 100^x, so 0.5 gives 1000 Hz. At 120 bpm a beat lasts half a
    // second: step 8 of 18 is one cycle a beat (2 Hz), step 0 one cycle in 32 beats. The sweep up
    // bends: half way from 100 to 1000 it has covered a tenth, 100 + 0.1 x 900 = 190. The sweep
    // down is its mirror, so 0.25 down equals 0.75 up (392.5). An end at 12000 is held to 10000.
    const LawCase cases[] {
        { "rate 0", [] { return (double) P::sweepRate (0.0f, 0.0f, false, 120.0f); }, 0.01, 1e-9 },
        { "rate 0.5", [] { return (double) P::sweepRate (0.5f, 0.0f, false, 120.0f); }, 2.0, 1e-6 },
        { "rate 1", [] { return (double) P::sweepRate (1.0f, 0.0f, false, 120.0f); }, 20.0, 1e-5 },
        { "synced 8/18 at 120", [] { return (double) P::sweepRate (0.0f, 8.0f / 18.0f, true, 120.0f); }, 2.0, 1e-6 },
        { "synced 0 at 120", [] { return (double) P::sweepRate (0.0f, 0.0f, true, 120.0f); }, 2.0 / 32.0, 1e-7 },
        { "start 0", [] { return (double) P::filterFrequency (0.0f); }, 100.0, 1e-4 },
        { "start 0.5", [] { return (double) P::filterFrequency (0.5f); }, 1000.0, 1e-3 },
        { "start 1", [] { return (double) P::filterFrequency (1.0f); }, 10000.0, 1e-2 },
        { "Q 0", [] { return (double) P::filterQ (0.0f); }, 0.3535, 1e-4 },
        { "Q 0.5", [] { return (double) P::filterQ (0.5f); }, 0.7070, 1e-4 },
        { "Q 1", [] { return (double) P::filterQ (1.0f); }, 10.605, 1e-3 },
        { "sweep up 0.25", [] { return (double) P::sweptFrequency (0.25, 100.0, 1000.0, 1.0); }, 122.5, 1e-4 },
        { "sweep up 0.5", [] { return (double) P::sweptFrequency (0.5, 100.0, 1000.0, 1.0); }, 190.0, 1e-4 },
        { "sweep up 0.75", [] { return (double) P::sweptFrequency (0.75, 100.0, 1000.0, 1.0); }, 392.5, 1e-4 },
        { "sweep down 0.25", [] { return (double) P::sweptFrequency (0.25, 1000.0, 100.0, 1.0); }, 392.5, 1e-4 },
        { "sweep down 0.5", [] { return (double) P::sweptFrequency (0.5, 1000.0, 100.0, 1.0); }, 190.0, 1e-4 },
        { "sweep down 0.75", [] { return (double) P::sweptFrequency (0.75, 1000.0, 100.0, 1.0); }, 122.5, 1e-4 },
        { "S = E", [] { return (double) P::sweptFrequency (0.8, 700.0, 700.0, 1.0); }, 700.0, 0.0 },
        { "D = 0", [] { return (double) P::sweptFrequency (0.8, 700.0, 9000.0, 0.0); }, 700.0, 0.0 },
        { "held above", [] { return (double) P::sweptFrequency (1.0, 100.0, 12000.0, 1.0); }, 10000.0, 0.0 },
        { "taper centre", [] { return P::widthTaper (0.5); }, 0.5, 0.0 },
        { "taper 1/24", [] { return P::widthTaper (1.0 / 24.0); }, 0.05, 1e-12 },
        { "taper end", [] { return P::widthTaper (1.0); }, 1.0, 0.0 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (c.value(), c.expected, c.tolerance) << c.law;
}

// ---- the distortion's stages ------------------------------------------------------

// The polynomials as printed, written out here.
Polynomials input()
{
    // Denominator first, then numerator, each with the constant term first: index k holds the
    // factor of s^k. The checks below that read den[2] and num[2] rely on this order.
    return { { 1.0, 0.051925, 1.16325e-5 }, { 0.0, 0.0, -6.627e-4 } };
}
Polynomials gain (float g)
{
    // r is the part of a 100k pot in circuit and b the rest plus 4700. The pot follows a reverse
    // audio taper: gain 0.5 gives r = 90000 and b = 14700. At gain 0 r is 0, and the s^3 terms,
    // which carry b x r, vanish.
    const double r = (double) (100000.0f * TaperOracle::reverseAudio (g)), b = 104700.0 - r;
    return { { 1.0, 0.0068 + 4.7e-7 * b + 1e-10 * r, 3.196e-9 * b + 6.8e-13 * r + 4.7e-17 * b * r, 3.196e-19 * b * r },
             { 0.0, 0.0068, 3.196e-9 * r + 6.8e-13 * r + 3.196e-9 * b, 3.196e-19 * b * r } };
}
Polynomials toneLevel (float tone, float level)
{
    const double t = tone, l = level;
    // Level appears in the numerator alone and as a plain factor of each term, so it scales the
    // output without moving the poles; level 0 makes the numerator zero. Tone moves both sides,
    // and at tone 0 the s^2 term of the numerator is gone.
    return { { 3542240000.0 + 4e8 * t - 4e8 * t * t, 2415118.016 + 423334.4 * t - 351200.0 * t * t,
               291.66016 + 58.332032 * t - 53.856 * t * t },
             { 2.68e9 * l - 2e9 * l * t, 530640.0 * l - 96800.0 * l * t, 203.456 * l * t } };
}

struct StageRow
{
    const char* name;
    // Both functions take the same knob position: one asks the real stage for its digital
    // coefficients, the other gives the analogue polynomials they have to come from.
    std::function<std::vector<double> (double fs, float knob)> installedAt;
    std::function<Polynomials (float knob)> printed;
};

template <class Stage, class Set>
std::vector<double> installedWith (double fs, Set set)
{
    filtertest::Probe<Stage> stage;
    // The knobs go in before the coefficients are read, otherwise the row would compare a stage at
    // its default setting.
    set (stage);
    return pedal_test::installedAt (stage, fs);
}

// Tone and level share one stage, so each is swept with the other held. Tone is held at 0.3, not
// at an end, so that the terms with level x tone take part. The input stage has no knob and
// ignores the value.
const StageRow stageRows[] {
    { "input", [] (double fs, float) { return installedWith<SweeporInputStage> (fs, [] (auto&) {}); },
      [] (float) { return input(); } },
    { "gain", [] (double fs, float k) { return installedWith<SweeporGainStage> (fs, [k] (auto& s) { s.setGain (k); }); },
      gain },
    { "tone at level 0.5",
      [] (double fs, float k) {
          return installedWith<SweeporToneLevelStage> (fs, [k] (auto& s) { s.setTone (k); s.setLevel (0.5f); });
      },
      [] (float k) { return toneLevel (k, 0.5f); } },
    { "level at tone 0.3",
      [] (double fs, float k) {
          return installedWith<SweeporToneLevelStage> (fs, [k] (auto& s) { s.setTone (0.3f); s.setLevel (k); });
      },
      [] (float k) { return toneLevel (0.3f, k); } },
};

TEST (SweeporLaws, DistortionStagesAreTheirPolynomialsAtTheOversampledRates)
{
    for (const auto& row : stageRows)
        for (double fs : { 44100.0, 88200.0, 192000.0, 352800.0 })
            for (float knob : { 0.0f, 0.25f, 0.5f, 0.9f, 1.0f })
            {
                SCOPED_TRACE (std::string (row.name) + " " + std::to_string (fs) + " " + std::to_string (knob));
                // A copy of this row's own, because the next step changes the denominator in
                // place. At gain 0 its s^3 term is zero, and comparing without the same bound on
                // the pole would test against a different filter.
                auto p = row.printed (knob);
                // A pot at its end loses the highest pole; the stages' law holds it near 1 MHz.
                StageLaws::boundHighestPoles (p.den.data(), (int) p.den.size() - 1);
                expectCoefficients (row.installedAt (fs, knob), bilinear (p.den, p.num, fs), (int) p.den.size() - 1);
            }
}

TEST (SweeporLaws, FixedValuesOfTheStages)
{
    // The input stage: -56.97 far above the band, nothing at DC.
    const auto p = input();
    EXPECT_NEAR (p.num[2] / p.den[2], -56.97, 0.01);
    // Its poles near 3.078 and 707.36 Hz.
    const double a = p.den[2], b = p.den[1], c = p.den[0], root = std::sqrt (b * b - 4.0 * a * c);
    // The roots of the denominator are real and negative; b - root and b + root give their sizes
    // in rad/s, and the division by 2 pi turns them into Hz.
    EXPECT_NEAR ((b - root) / (2.0 * a) / (2.0 * M_PI), 3.078, 0.001);
    EXPECT_NEAR ((b + root) / (2.0 * a) / (2.0 * M_PI), 707.36, 0.01);
    // Gain 0: second order.
    const auto g0 = gain (0.0f);
    // With r = 0 and b = 104700 the s term is 0.0068 + 4.7e-7 x 104700 = 0.056009 and the s^2 term
    // 3.196e-9 x 104700 = 3.346212e-4.
    const std::vector<double> den0 { 1.0, 0.056009, 3.346212e-4, 0.0 }, num0 { 0.0, 0.0068, 3.346212e-4, 0.0 };
    for (size_t k = 0; k < 4; ++k)
    {
        EXPECT_NEAR (g0.den[k], den0[k], 1e-9) << k;
        EXPECT_NEAR (g0.num[k], num0[k], 1e-9) << k;
    }
    double den[4], num[4];
    for (auto [g, r] : { std::pair { 0.0f, 0.0 }, std::pair { 0.5f, 90000.0 }, std::pair { 1.0f, 100000.0 } })
    {
        HeavyGainStage::design (g, den, num);
        EXPECT_NEAR (HeavyGainStage::resistance (g), r, 0.01) << g;
    }
}

// The power a rate allows (x8 up to 68.1 kHz, x4 up to 136.2 kHz, x2 up to
// 272.4 kHz) and the rate every filter stage then runs at.
TEST (SweeporLaws, TheDistortionRunsAtTheCappedPower)
{
    // The 48 kHz row asks for less than its cap and gets what it asked for, so the cap lowers a
    // request but does not raise one. At 96 kHz a request for x8 becomes x4, and at 384 kHz no
    // oversampling is left.
    const struct
    {
        float fs;
        int requested, applied;
    } cases[] { { 44100.0f, 3, 3 }, { 48000.0f, 1, 1 }, { 96000.0f, 3, 2 }, { 192000.0f, 3, 1 }, { 384000.0f, 2, 0 } };
    for (const auto& c : cases)
    {
        SweeporDistortion d;
        // The rate comes before the rebuild, because the cap is worked out from it.
        d.setSampleRate (c.fs);
        d.rebuildAt (c.requested);
        EXPECT_EQ (d.getActiveOversampling(), c.applied) << c.fs;
        // 96 kHz at power 2 runs at 96000 x 4 = 384 kHz. The factor is a power of two, so the
        // float product is exact and can be compared without a tolerance.
        EXPECT_EQ (d.getInputStage().getSampleRate(), c.fs * (float) (1 << c.applied)) << c.fs;
        EXPECT_EQ (d.getToneStage().getSampleRate(), c.fs * (float) (1 << c.applied)) << c.fs;
    }
}
} // namespace sweepor_laws_test
