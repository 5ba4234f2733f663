#pragma once

#include "dsp/dynamics/PeakMeter.h"

#include <atomic>

// The window's level meters (input and output, left and right) and its clip
// light: lit for 3 s of blocks after an output sample above full scale,
// never while the limiter is on.
//
// Threads: prepare while no block runs (it allocates); the measurements on
// the audio thread, the one writer of the readings the window reads.
class LevelMeters
{
public:
    // blockSize is the host's announced block: the clip light counts blocks of it.
    void prepare (float sampleRate, int maxBlockSize, int blockSize);

    // After the input volume; a mono input reads the same on both meters.
    void measureInput (const float* left, const float* right, int n, bool stereo);
    // After the limiter.
    void measureOutput (const float* left, const float* right, int n, bool limiterOn);

    float getInputLeft() const { return inputLeft.load(); }
    float getInputRight() const { return inputRight.load(); }
    float getOutputLeft() const { return outputLeft.load(); }
    float getOutputRight() const { return outputRight.load(); }
    // 1 while lit, else 0.
    float getClip() const { return clip.load(); }

private:
    static constexpr float clipHoldSeconds = 3.0f;

    // Runs one meter over a block and publishes its reading; peak becomes
    // the block's largest absolute sample.
    float run (std::atomic<float>& meter, const float* block, int n, float& peak) const;

    PeakMeter peakMeter;
    std::atomic<float> inputLeft { 0.0f }, inputRight { 0.0f };
    std::atomic<float> outputLeft { 0.0f }, outputRight { 0.0f };
    std::atomic<float> clip { 0.0f };
    float clipSeconds = clipHoldSeconds;
    float blockSeconds = 0.0f;
};
