/*
 * Each meter's atomic is also its memory: a block starts from the last reading and stores the next
 * one.
 */
#include "plugin/processor/LevelMeters.h"

#include <algorithm>

void LevelMeters::prepare (float sampleRate, int maxBlockSize, int blockSize)
{
    peakMeter.prepare ((double) sampleRate, maxBlockSize);
    inputLeft = inputRight = outputLeft = outputRight = 0.0f;
    // The clip hold adds this per measured block: 512 samples at 48000 Hz keep the light on for
    // 282 blocks.
    blockSeconds = (float) blockSize / sampleRate;
    clip = 0.0f;
    clipSeconds = clipHoldSeconds;
}

float LevelMeters::run (std::atomic<float>& meter, const float* block, int n, float& peak) const
{
    const float m = peakMeter.process (meter.load (std::memory_order_relaxed), block, n, peak);
    meter.store (m, std::memory_order_relaxed);
    return m;
}

void LevelMeters::measureInput (const float* left, const float* right, int n, bool stereo)
{
    float peakLeft = 0.0f, peakRight = 0.0f;
    if (stereo)
    {
        run (inputLeft, left, n, peakLeft);
        run (inputRight, right, n, peakRight);
    }
    else
    {
        // The right reading follows the left, so a switch to stereo goes on from there.
        inputRight = run (inputLeft, left, n, peakLeft);
    }
}

void LevelMeters::measureOutput (const float* left, const float* right, int n, bool limiterOn)
{
    float peakLeft = 0.0f, peakRight = 0.0f;
    run (outputLeft, left, n, peakLeft);
    run (outputRight, right, n, peakRight);
    if (std::max (peakLeft, peakRight) > 1.0f)
        clipSeconds = 0.0f;

    // With the limiter on the count stands still: a hold cut short resumes once it is off.
    if (! limiterOn && clipSeconds < clipHoldSeconds)
    {
        clipSeconds += blockSeconds;
        clip = 1.0f;
    }
    else
    {
        clip = 0.0f;
    }
}
