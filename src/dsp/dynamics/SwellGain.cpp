/*
 * Derives the swell's coefficients, resets its state and runs the onset detector for two channels.
 * setCoeffs uses the sample rate, so that is set first.
 */
#include "dsp/dynamics/SwellGain.h"

#include <algorithm>
#include <cmath>

void SwellGainBase::setCoeffs (double sensitivity, double rise, int samples)
{
    // Sensitivity 0.5 gives 0.5 * 15 + 5 = 12.5: the peak must exceed 12.5 times the average.
    threshold = (1.0 - sensitivity) * 15.0 + 5.0;
    swelling = sensitivity > 0.0 ? 1.0 : 0.0;
    riseCoeff = rise;
    // A 10 ms time constant.
    detectorCoeff = std::exp (-1000.0 / ((double) sampleRate * 10.0));
    // A fade of 0 samples would divide by zero: it becomes a one-sample drop.
    fadeLength = std::max (1, (int) (samples * 0.5));
    inverseFadeLength = 1.0 / (double) fadeLength;
}

void SwellGainBase::resetBuffer()
{
    for (int k = 0; k < 2; ++k)
    {
        // Depends on the switch from setCoeffs, so the coefficients come first; with swelling off
        // the gain starts at 1.
        gains[k] = swelling != 0.0 ? 0.0 : 1.0;
        peak[k] = average[k] = fadeStep[k] = 0.0;
        fadeCount[k] = 0;
    }
}

void SwellGainBase::resetCoeffs()
{
    threshold = 0.0;
    swelling = 0.0;
    riseCoeff = 1.0;
    detectorCoeff = 1.0;
    fadeLength = 128;
    inverseFadeLength = 1.0 / 128.0;
}

void SwellGainBase::getGain (double& gain1, double& gain2, const double& x1, const double& x2, const bool& linked)
{
    if (! linked)
    {
        gain1 = step (0, x1);
        gain2 = step (1, x2);
        return;
    }
    gain1 = gain2 = step (0, std::abs (x1) > std::abs (x2) ? x1 : x2);
    // Channel 1 takes over the whole state, so that a later unlinked call continues both channels
    // from the same gain.
    gains[1] = gains[0];
    peak[1] = peak[0];
    average[1] = average[0];
    fadeCount[1] = fadeCount[0];
    fadeStep[1] = fadeStep[0];
}
