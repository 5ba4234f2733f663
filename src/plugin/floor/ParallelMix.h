#pragma once

#include "dsp/core/DspCommon.h"

#include <atomic>
#include <cmath>

// How a container joins its two lines in parallel and split: line 2's share
// of the output, set from any thread, reached on the audio thread over a
// ramp of the rate band's length from where the mix stands (at once for the
// first block after a reset), landing on the target exactly.
class ParallelMix
{
public:
    // Any thread: line 2's share, 0..1.
    void setTarget (float share) { target = share; }
    float getTarget() const { return target.load(); }

    // While no block runs.
    void setSampleRate (float fs) { rampLength = dsp::bandLength (fs); }
    int getRampLength() const { return rampLength; }

    // Audio thread: forgets the ramp; the next block starts at its target.
    void reset()
    {
        previous = -1.0f;
        step = 0.0f;
        first = true;
        counter = 0;
        current = 0.0f;
    }

    // Audio thread: left and right become gain x ((1 - share) x themselves +
    // share x line 2's), the share advancing per sample.
    void mix (float* left, float* right, const float* line2Left, const float* line2Right, int n, float gain)
    {
        const float wanted = target.load();
        if (previous != wanted || ! std::isfinite (previous) || ! std::isfinite (wanted))
        {
            previous = wanted;
            startRamp();
        }
        for (int i = 0; i < n; ++i)
        {
            float m;
            advance (m);
            left[i] = gain * ((1.0f - m) * left[i] + m * line2Left[i]);
            right[i] = gain * ((1.0f - m) * right[i] + m * line2Right[i]);
        }
    }

private:
    void startRamp()
    {
        const float wanted = target.load();
        if (first)
        {
            current = wanted;
            first = false;
        }
        step = (wanted - current) / (float) rampLength;
        counter = 0;
    }

    void advance (float& m)
    {
        if (counter < rampLength)
        {
            ++counter;
            current += step;
            if (counter == rampLength)
                current = previous;
        }
        m = current;
    }

    std::atomic<float> target { 0.5f };

    // Audio thread.
    float current = 0.0f, previous = -1.0f, step = 0.0f;
    int counter = 0;
    bool first = true;
    int rampLength = 2048;
};
