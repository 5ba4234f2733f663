// The tremolos' oscillators against their waveforms.
#include "modules/fx/modulation/tremolo/PulsarLfos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace
{
constexpr int cycle = 100000;

// The waveform of an oscillator with the shape at `cycle` equally spaced phases.
template <class Lfo>
std::vector<float> oneCycle (float shape)
{
    Lfo lfo;
    lfo.setSlope (shape);
    std::vector<float> out ((size_t) cycle);
    for (int k = 0; k < cycle; ++k)
        out[(size_t) k] = lfo.at ((float) k / (float) cycle);
    return out;
}

struct LfoCase
{
    const char* name;
    std::function<std::vector<float> (float)> cycleOf;
    std::function<float (float, float)> at; // shape, phase
};

const std::vector<LfoCase> lfos {
    { "sine", oneCycle<PulsarOsc>, [] (float s, float p) { PulsarOsc o; o.setSlope (s); return o.at (p); } },
    { "square", oneCycle<PulsarOscSquare>, [] (float s, float p) { PulsarOscSquare o; o.setSlope (s); return o.at (p); } },
    { "triangle", oneCycle<PulsarOscTriangle>,
      [] (float s, float p) { PulsarOscTriangle o; o.setSlope (s); return o.at (p); } },
};

const std::vector<float> shapes { 0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f };
} // namespace

TEST (PulsarLfo, EveryCycleStartsAtFullLevelAndStaysWithinZeroAndOne)
{
    for (const auto& lfo : lfos)
        for (float s : shapes)
        {
            SCOPED_TRACE (std::string (lfo.name) + " shape " + std::to_string (s));
            const auto out = lfo.cycleOf (s);
            EXPECT_EQ (out[0], 1.0f);
            for (float v : out)
                ASSERT_TRUE (v >= 0.0f && v <= 1.0f) << v;
        }
}

// Running, an oscillator gives its waveform at its phase, then steps on by
// frequency / rate; a new one starts at phase 0, full level.
TEST (PulsarLfo, ARunningOscillatorReadsItsWaveformAndStepsOn)
{
    PulsarOscTriangle lfo;
    lfo.setSampleRate (48000.0f);
    lfo.reset();
    lfo.setSlope (0.3f);
    lfo.setFrequency (7.0f);
    lfo.calc();
    EXPECT_EQ (lfo.getPhaseStep(), 7.0f / 48000.0f);
    EXPECT_EQ (lfo.getOscSignal(), 1.0f);
    for (int i = 0; i < 20000; ++i)
    {
        const float phase = lfo.getPhase();
        ASSERT_EQ (lfo.getOscSignal(), lfo.at (phase));
        const float next = phase + lfo.getPhaseStep();
        ASSERT_EQ (lfo.getPhase(), next >= 1.0f ? next - 1.0f : next);
    }
}

TEST (PulsarLfo, TheSineFallsSilentHalfwayWhateverItsShape)
{
    for (float s : shapes)
        EXPECT_NEAR (lfos[0].at (s, 0.5f), 0.0f, 1e-7f) << s;
}

namespace
{
// The sine's waveform by its definition: c = cos (2 pi phase) bent three
// times by c + a (2c^2 - 1) - a, a = 0.225424 (1 - 2s) in single precision,
// then 0.5 c + 0.5.
double bentCosine (float shape, float phase)
{
    const double a = (double) (0.225424f * (1.0f - 2.0f * shape));
    double c = std::cos (2.0 * M_PI * (double) phase);
    for (int k = 0; k < 3; ++k)
        c = c + a * (2.0 * c * c - 1.0) - a;
    return 0.5 * c + 0.5;
}
} // namespace

// Running at any rate and shape, the sine gives its definition within 1e-6
// of full scale at every phase it passes, one sample at a time and a block at
// a time (in vectors of either width: the same values), and at the phases
// where the cosine's pieces meet.
TEST (PulsarLfo, TheSineFollowsItsDefinitionOverRatesAndShapes)
{
    const float sineShapes[] { 0.0f, 0.1f, 0.25f, 0.4f, 0.5f, 0.6f, 0.75f, 0.9f, 1.0f };
    for (float s : sineShapes)
    {
        PulsarOsc probe;
        probe.setSlope (s);
        for (float p : { 0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, std::nextafter (1.0f, 0.0f) })
            EXPECT_NEAR (probe.at (p), bentCosine (s, p), 1e-6) << s << " at " << p;
        for (float fs : { 8000.0f, 44100.0f, 48000.0f, 384000.0f })
            for (float hz : { 0.01f, 0.37f, 5.9998f, 20.0f })
                for (bool wide : { true, false })
                {
                    SCOPED_TRACE (std::to_string (s) + " shape, " + std::to_string (hz) + " Hz at "
                                  + std::to_string (fs) + (wide ? ", wide" : ", two-wide"));
                    PulsarWaves::BentCosine::allowWideVectors (wide);
                    PulsarOsc bySample, byBlock;
                    for (auto* lfo : { &bySample, &byBlock })
                    {
                        lfo->setSampleRate (fs);
                        lfo->reset();
                        lfo->setSlope (s);
                        lfo->setFrequency (hz);
                        lfo->calc();
                    }
                    double worst = 0.0;
                    std::vector<float> block (37);
                    for (int b = 0; b < 3000; ++b)
                    {
                        byBlock.fill (block.data(), (int) block.size());
                        for (float v : block)
                        {
                            const float phase = bySample.getPhase();
                            const float sample = bySample.getOscSignal();
                            ASSERT_EQ (v, sample);
                            worst = std::max (worst, std::abs ((double) sample - bentCosine (s, phase)));
                        }
                    }
                    EXPECT_LT (worst, 1e-6);
                }
        PulsarWaves::BentCosine::allowWideVectors (true);
    }
}

namespace
{
template <class Lfo>
void expectBlocksAsSamples()
{
    Lfo bySample, byBlock;
    for (auto* lfo : { &bySample, &byBlock })
    {
        lfo->setSampleRate (44100.0f);
        lfo->reset();
        lfo->setSlope (0.3f);
        lfo->setFrequency (13.0f);
        lfo->calc();
    }
    std::vector<float> block (29);
    for (int b = 0; b < 500; ++b)
    {
        byBlock.fill (block.data(), (int) block.size());
        for (float v : block)
            ASSERT_EQ (v, bySample.getOscSignal());
    }
}
} // namespace

// The square and the triangle give a block what they give sample by sample.
TEST (PulsarLfo, BlocksAreTheSamplesOneByOne)
{
    expectBlocksAsSamples<PulsarOscSquare>();
    expectBlocksAsSamples<PulsarOscTriangle>();
}

TEST (PulsarLfo, TheSineOfShapeOneHalfIsARaisedCosine)
{
    PulsarOsc lfo;
    lfo.setSlope (0.5f);
    for (int k = 0; k <= 1000; ++k)
    {
        const float p = (float) k / 1000.0f;
        EXPECT_NEAR (lfo.at (p), 0.5 + 0.5 * std::cos (2.0 * M_PI * (double) p), 1e-6) << p;
    }
}

// Towards 0 the peaks narrow, towards 1 they broaden: the share of the
// cycle above half level follows the slope.
TEST (PulsarLfo, TheSineShapeMovesTheShareAboveHalfLevel)
{
    double previous = 0.0;
    for (float s : shapes)
    {
        const auto out = oneCycle<PulsarOsc> (s);
        const double share = (double) std::count_if (out.begin(), out.end(), [] (float v) { return v > 0.5f; }) / cycle;
        if (s == 0.5f)
        {
            EXPECT_NEAR (share, 0.5, 1e-4);
        }
        EXPECT_GT (share, previous) << s;
        previous = share;
    }
}

TEST (PulsarLfo, TheSquareIsOnForItsDuty)
{
    for (auto [s, duty] : { std::pair { 0.0f, 0.15 }, { 0.5f, 0.5 }, { 1.0f, 0.85 } })
    {
        const auto out = oneCycle<PulsarOscSquare> (s);
        const double share = (double) std::count (out.begin(), out.end(), 1.0f) / cycle;
        EXPECT_NEAR (share, duty, 2.0 / cycle) << s;
        EXPECT_EQ (std::count (out.begin(), out.end(), 0.0f) + std::count (out.begin(), out.end(), 1.0f), cycle);
    }
}

TEST (PulsarLfo, TheTriangleReachesNothingAtItsLowPoint)
{
    for (float s : shapes)
    {
        const auto out = oneCycle<PulsarOscTriangle> (s);
        const auto lowest = std::min_element (out.begin(), out.end());
        const double at = (double) (lowest - out.begin()) / cycle;
        EXPECT_NEAR (at, 0.0002 + 0.9996 * (double) s, 2.0 / cycle) << s;
        EXPECT_NEAR (*lowest, 0.0f, 1e-4f) << s;
        if (s == 0.5f)
        {
            EXPECT_NEAR (lfos[2].at (s, 0.25f), 0.5f, 1e-6f);
            EXPECT_NEAR (lfos[2].at (s, 0.75f), 0.5f, 1e-6f);
        }
    }
}

TEST (PulsarLfo, StepsOfACycleOrMoreKeepThePhaseInside)
{
    PulsarOscTriangle lfo;
    lfo.setSampleRate (8000.0f);
    lfo.reset();
    lfo.setSlope (0.3f);
    lfo.setFrequency (1.0e30f);
    lfo.calc();
    for (int i = 0; i < 100; ++i)
    {
        const float v = lfo.getOscSignal();
        ASSERT_TRUE (v >= 0.0f && v <= 1.0f);
        ASSERT_TRUE (lfo.getPhase() >= 0.0f && lfo.getPhase() < 1.0f);
    }
}
