#include "modules/fx/reverb/sspring/SaffraneSpring.h"

#include "dsp/core/DspCommon.h"

#include <algorithm>

namespace
{
constexpr int minimumRing = 16384;

SaffraneSpring::SpringSettings offset (SaffraneSpring::SpringSettings s)
{
    s.sections -= 1.0f;
    s.a += 0.05f;
    s.glf += 0.02f;
    s.seconds += 0.005f;
    s.nRipple -= 0.05f;
    s.gRipple += 0.001f;
    s.gEcho += 0.001f;
    return s;
}
} // namespace

SaffraneSpring::SpringSettings SaffraneSpring::settingsOf (int stage)
{
    const SpringSettings first { 50.0f, 0.7f, -0.71354f, 0.06f, { 2, 4, 8, 16 }, 0.5f, 0.096875f, 0.081249f };
    const SpringSettings second { 55.0f, 0.7f, -0.71354f, 0.0677f, { 3, 5, 10, 20 }, 0.5f, 0.090625f, 0.095833f };
    const SpringSettings& left = stage % 2 == 0 ? first : second;
    return stage < 2 ? left : offset (left);
}

SaffraneSpring::SaffraneSpring()
{
    ringLeft.assign (minimumRing, 0.0);
    ringRight.assign (minimumRing, 0.0);
    ringMask = minimumRing - 1;
}

void SaffraneSpring::setSampleRate (float fs)
{
    wet.setSampleRate (fs);
    dry.setSampleRate (fs);
    for (auto& s : stages)
        s.setSampleRate (fs);

    eq.setSampleRate (fs);
    eq.calc();
    lowPass.setSampleRate (fs);

    for (auto& s : stages)
        s.setFreq (springFrequency);
    eq.setFc (springFrequency);
    eq.calc();

    const int band = dsp::rateBand ((double) fs);
    for (int i = 0; i < 4; ++i)
    {
        const auto c = settingsOf (i);
        auto& s = stages[(size_t) i];
        // Rings by the rate: the spring keeps its length above 192 kHz.
        s.reserveDelay (c.seconds);
        s.setM (c.sections);
        s.setA (c.a);
        s.setGlf (c.glf);
        s.setTD (c.seconds);
        s.setRandom (c.jitter[(size_t) band]);
        s.setNripple (c.nRipple);
        s.setGripple (c.gRipple);
        s.setGecho (c.gEcho);
    }

    t1 = (int) (0.035833f * fs);
    t2 = (int) (0.042343f * fs);
    int size = minimumRing;
    while (size <= t2)
        size *= 2;
    ringLeft.assign ((size_t) size, 0.0);
    ringRight.assign ((size_t) size, 0.0);
    ringMask = size - 1;
    position = 0;

    eq.setFpeak (10.0f);
    eq.calc();
    eq.setB (2250.0f);
    eq.calc();
}

void SaffraneSpring::setStereo (bool fourSprings)
{
    // A tail the right pair kept while it was idle would replay.
    if (fourSprings && ! stereo)
    {
        stages[2].resetBuffer();
        stages[3].resetBuffer();
        // Their cascades on the same samples as the left pair's: run together.
        stages[2].matchPhase (stages[0]);
        stages[3].matchPhase (stages[1]);
    }
    stereo = fourSprings;
}

void SaffraneSpring::process (float* block, int n)
{
    for (int i = 0; i < n; ++i)
    {
        double x = (double) block[i];
        position &= ringMask;
        ringLeft[(size_t) position] = x;
        // The right ring follows, so that a later stereo block reads this
        // input, not an old one.
        ringRight[(size_t) position] = x;
        double e1 = ringLeft[(size_t) ((position - t1) & ringMask)];
        double e2 = secondTapGain * ringLeft[(size_t) ((position - t2) & ringMask)];
        const ChirpLowDSOld::Lane lanes[] { { &stages[0], &e1, 1 }, { &stages[1], &e2, 1 } };
        ChirpLowDSOld::processTogether (lanes, 2);
        double w = (e1 + e2) * 0.5;
        eq.process (w);
        lowPass.process (w);
        wet.process (w);
        dry.process (x);
        block[i] = (float) (w + x);
        ++position;
    }
}

void SaffraneSpring::process (float* left, float* right, int n)
{
    for (int i = 0; i < n; ++i)
    {
        double xL = (double) left[i], xR = (double) right[i];
        position &= ringMask;
        ringLeft[(size_t) position] = xL;
        ringRight[(size_t) position] = xR;
        const int p1 = (position - t1) & ringMask, p2 = (position - t2) & ringMask;
        // First tap left and right, second tap left and right.
        double e[4] { ringLeft[(size_t) p1], ringRight[(size_t) p1], secondTapGain * ringLeft[(size_t) p2],
                      secondTapGain * ringRight[(size_t) p2] };
        if (stereo)
        {
            const ChirpLowDSOld::Lane lanes[] { { &stages[0], &e[0], 1 }, { &stages[2], &e[1], 1 },
                                                { &stages[1], &e[2], 1 }, { &stages[3], &e[3], 1 } };
            ChirpLowDSOld::processTogether (lanes, 4);
        }
        else
        {
            const ChirpLowDSOld::Lane lanes[] { { &stages[0], &e[0], 2 }, { &stages[1], &e[2], 2 } };
            ChirpLowDSOld::processTogether (lanes, 2);
        }
        double wL = (e[0] + e[2]) * 0.5, wR = (e[1] + e[3]) * 0.5;
        eq.process (wL, wR);
        lowPass.process (wL, wR);
        wet.process (wL, wR);
        dry.process (xL, xR);
        left[i] = (float) (wL + xL);
        right[i] = (float) (wR + xR);
        ++position;
    }
}

void SaffraneSpring::clearRings()
{
    // The index restarts at 0: a read reaches at most T2 behind it.
    const auto reach = (std::ptrdiff_t) std::min (ringMask + 1, t2 + 1);
    std::fill (ringLeft.end() - reach, ringLeft.end(), 0.0);
    std::fill (ringRight.end() - reach, ringRight.end(), 0.0);
    position = 0;
}

void SaffraneSpring::resetBuffer()
{
    wet.resetBuffer();
    dry.resetBuffer();
    clearRings();
    for (auto& s : stages)
        s.resetBuffer();
    eq.resetBuffer();
    lowPass.resetBuffer();
}

void SaffraneSpring::resetCoeffs()
{
    wet.resetCoeffs();
    dry.resetCoeffs();
}
