#pragma once

#include "dsp/core/ModuleBase.h"
#include "dsp/delay/DelayBuffer.h"

// A fixed delay of whole samples for one channel or a pair, up to a maximum
// the owner gives in milliseconds (plus spare slots, so that the maximum
// itself fits). A delay of 0 returns the sample just written.
//
// A reset takes constant time: the line forgets what it holds, and slots not
// written since read as 0, as a cleared line would.
//
// Threads: setSampleRate allocates and runs while no block does; the rest
// belongs to the audio thread (or to the owner while no block runs).
class SampleDelay : public ModuleBase
{
public:
    explicit SampleDelay (float maxDelayMs, int spareSlots = 0);

    // Length := [maximum x 0.001 x fs] + spare slots; the line is allocated
    // zeroed. The delay in samples is kept: setDelayMs follows.
    void setSampleRate (float fs) override;
    // Forgets the line and restarts writing at slot 0.
    void resetBuffer() override;
    void resetCoeffs() override {}

    // Samples := [ms x 0.001 x rate], halves away from zero, within 0 .. the
    // line's last slot.
    void setDelayMs (int ms);

    int getDelayMs() const { return delayMs; }
    int getDelaySamples() const { return delaySamples; }
    int getLength() const { return buffer.getLength(); }
    // Test seam: the bytes the line's clears have zeroed.
    long long getClearedBytes() const { return buffer.getClearedSlots() * (long long) sizeof (double); }

    void process (double& x) override
    {
        const int w = buffer.writeIndex;
        buffer.left[(size_t) w] = x;
        x = buffer.readFreshSlot (buffer.left, buffer.wrapIndex (w - delaySamples));
        buffer.advance();
    }

    void process (double& left, double& right) override
    {
        const int w = buffer.writeIndex;
        buffer.left[(size_t) w] = left;
        buffer.right[(size_t) w] = right;
        const int k = buffer.wrapIndex (w - delaySamples);
        left = buffer.readFreshSlot (buffer.left, k);
        right = buffer.readFreshSlot (buffer.right, k);
        buffer.advance();
    }

private:
    float maxDelayMs;
    int spare;
    int delayMs = 0;
    int delaySamples = 0;
    DelayBuffer buffer;
};
