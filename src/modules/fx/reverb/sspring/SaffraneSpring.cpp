/*
 * Delays the input in two rings, drives the spring stages from two taps and mixes the filtered
 * result with the dry signal in place. setSampleRate configures the four stages and sizes the
 * rings for the longer delay; both process overloads then depend on those delays, the ring mask
 * and the write position. Each overload first fills the tap buffers for a chunk, lets the stages
 * overwrite them with their output, and finally reads the untouched input again for the dry share.
 * setStereo decides whether the right channel runs through its own pair of stages or shares the
 * left pair's settings.
 */
#include "modules/fx/reverb/sspring/SaffraneSpring.h"

#include "dsp/core/DspCommon.h"

#include <algorithm>

namespace
{
// Has to be a power of two, because ringMask is the size minus one and wraps indices with a
// bitwise and.
constexpr int minimumRing = 16384;

// Works on a copy, so the caller's settings stay as they are. The first spring goes from 50 to 49
// sections and from 0.06 to 0.065 seconds; the jitter values are left alone.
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
    // The parity picks the tap and the upper half the side: stage 3 takes the second set, then the
    // offset, giving 54 sections and 0.0727 seconds.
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

    // Indexes the four jitter entries below, so it must lie in 0..3.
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

    // Truncated to whole samples: at 48 kHz the taps lie 1719 and 2032 samples back.
    t1 = (int) (0.035833f * fs);
    t2 = (int) (0.042343f * fs);
    int size = minimumRing;
    // Doubling keeps the power of two. The size must exceed t2: with a size equal to t2, the
    // masked index would land on the sample just written and the delay would vanish. At 384 kHz t2
    // is 16259 and 16384 still fits; at 768 kHz it is 32519 and the ring grows to 32768.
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
    for (int start = 0; start < n; start += chunkLength)
    {
        const int m = std::min (chunkLength, n - start);
        double* e1 = taps[0].data();
        double* e2 = taps[2].data();
        for (int i = 0; i < m; ++i)
        {
            const double x = (double) block[start + i];
            // Wrapping before use lets the increment at the loop's end step one past the ring.
            position &= ringMask;
            ringLeft[(size_t) position] = x;
            // The right ring follows, so that a later stereo block reads this
            // input, not an old one.
            ringRight[(size_t) position] = x;
            // A negative difference wraps through the mask: at position 0 with t1 = 1719 and 16384
            // entries, the read goes to 14665.
            e1[i] = ringLeft[(size_t) ((position - t1) & ringMask)];
            e2[i] = secondTapGain * ringLeft[(size_t) ((position - t2) & ringMask)];
            ++position;
        }
        const ChirpLowDSOld::BlockLane lanes[] { { &stages[0], { e1, nullptr }, 1 },
                                                 { &stages[1], { e2, nullptr }, 1 } };
        ChirpLowDSOld::processBlockTogether (lanes, 2, m);
        for (int i = 0; i < m; ++i)
        {
            // The block still holds the input here, as the stages wrote to the taps.
            double x = (double) block[start + i];
            double w = (e1[i] + e2[i]) * 0.5;
            eq.process (w);
            lowPass.process (w);
            wet.process (w);
            dry.process (x);
            block[start + i] = (float) (w + x);
        }
    }
}

void SaffraneSpring::process (float* left, float* right, int n)
{
    for (int start = 0; start < n; start += chunkLength)
    {
        const int m = std::min (chunkLength, n - start);
        // First tap left and right, second tap left and right.
        double* e[4] { taps[0].data(), taps[1].data(), taps[2].data(), taps[3].data() };
        for (int i = 0; i < m; ++i)
        {
            position &= ringMask;
            // Both inputs go into the rings even with two springs, so switching the right pair on
            // needs no refill.
            ringLeft[(size_t) position] = (double) left[start + i];
            ringRight[(size_t) position] = (double) right[start + i];
            const int p1 = (position - t1) & ringMask, p2 = (position - t2) & ringMask;
            e[0][i] = ringLeft[(size_t) p1];
            e[1][i] = ringRight[(size_t) p1];
            e[2][i] = secondTapGain * ringLeft[(size_t) p2];
            e[3][i] = secondTapGain * ringRight[(size_t) p2];
            ++position;
        }
        if (stereo)
        {
            // The taps are ordered by delay and then side, the stages by side and then delay. That
            // is why e[1] feeds stage 2 and e[2] feeds stage 1.
            const ChirpLowDSOld::BlockLane lanes[] { { &stages[0], { e[0], nullptr }, 1 },
                                                     { &stages[2], { e[1], nullptr }, 1 },
                                                     { &stages[1], { e[2], nullptr }, 1 },
                                                     { &stages[3], { e[3], nullptr }, 1 } };
            ChirpLowDSOld::processBlockTogether (lanes, 4, m);
        }
        else
        {
            // Each lane carries both channels through one stage, so left and right share its
            // settings.
            const ChirpLowDSOld::BlockLane lanes[] { { &stages[0], { e[0], e[1] }, 2 },
                                                     { &stages[1], { e[2], e[3] }, 2 } };
            ChirpLowDSOld::processBlockTogether (lanes, 2, m);
        }
        for (int i = 0; i < m; ++i)
        {
            double xL = (double) left[start + i], xR = (double) right[start + i];
            double wL = (e[0][i] + e[2][i]) * 0.5, wR = (e[1][i] + e[3][i]) * 0.5;
            eq.process (wL, wR);
            lowPass.process (wL, wR);
            wet.process (wL, wR);
            dry.process (xL, xR);
            left[start + i] = (float) (wL + xL);
            right[start + i] = (float) (wR + xR);
        }
    }
}

void SaffraneSpring::clearRings()
{
    // The index restarts at 0: a read reaches at most T2 behind it.
    const auto reach = (std::ptrdiff_t) std::min (ringMask + 1, t2 + 1);
    // The mask wraps the first reads to the ring's end, so clearing that stretch is enough: at 48
    // kHz, 2033 of 16384 entries. Older samples elsewhere are overwritten before a read gets to
    // them.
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
