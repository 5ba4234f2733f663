#pragma once

#include <atomic>

// Soft-clips with tanh, then rounds to the steps of a chosen bit depth: the
// output lies in -1..+1 on 2^bits + 1 levels. Until the first calc() the
// steps are those of 24 bits.
class BitReducer
{
public:
    // Stored only: the quantiser does not depend on the rate.
    void setSampleRate (float rate) { sampleRate = rate; }
    void resetBuffer() {}
    void resetCoeffs();
    // Takes effect at the next calc().
    void setBitDepth (int bits) { bitDepth.store (bits, std::memory_order_relaxed); }
    // Depths outside 1..32 are taken as the nearest end of that range.
    void calc();

    void process (double& sample);
    void process (double& left, double& right)
    {
        process (left);
        process (right);
    }

private:
    float sampleRate = 44100.0f;
    std::atomic<int> bitDepth { 8 };
    double scale = 8388608.0;
    double inverseScale = 1.0 / 8388608.0;
};
