/*
 * Compresses a sample or a stereo pair in place and crossfades between dry and compressed sound
 * when switched. Requests arrive through atomics; fillCoeffs picks them up and prepares the ramps
 * that process then advances sample by sample.
 */
#include "modules/amps/draklow/DraklowCompressor.h"

#include "dsp/core/DspCommon.h"

#include <algorithm>
#include <cmath>

namespace
{
// Above this the detector's level is held: its powers stay finite.
constexpr double loudest = 1e12;
// Floor for the detected power, which keeps the division by meanPower finite in silence.
constexpr double quietestPower = 1e-8;
} // namespace

DraklowCompressor6::DraklowCompressor6()
{
    name = "Draklow Compressor 6";
    setSampleRate (sampleRate);
}

float DraklowCompressor6::thresholdOf (float knob)
{
    // The knob runs downwards in decibels: 0 gives +6.021 dB, a level of about 2, and 1 gives -30
    // dB, about 0.032.
    return std::exp ((knob * -36.021f + 6.021f) * 0.115129255f);
}

void DraklowCompressor6::setSampleRate (float fs)
{
    ModuleBase::setSampleRate (fs);
    rate = (double) fs;
    rampLength = dsp::bandLength (rate);
    fadeLength = std::max (1, (int) (fs * 0.025f));
    resetBuffer();
    resetCoeffs();
}

void DraklowCompressor6::resetBuffer()
{
    envelope = 0.0;
    peakPower = 0.0;
    meanPower = quietestPower;
}

void DraklowCompressor6::resetCoeffs()
{
    // Time constants are 30 ms for the attack and 1 ms for the two power averages.
    attack = std::exp (-1.0 / (0.03 * rate));
    power = std::exp (-1.0 / (0.001 * rate));
    releaseScale = 1.0 / (rate * 0.1);
    threshold = 0.0;
    thresholdStep = 0.0;
    thresholdCount = rampLength;
    // After a reset the next fillCoeffs applies the switch at once, and the first requested
    // threshold is taken without a ramp.
    thresholdJumps = true;
    switchJumps = true;
}

void DraklowCompressor6::setThreshold (float t)
{
    // A refused value leaves the previous target standing, which keeps the division in gainFor
    // valid.
    if (std::isfinite (t) && t > 0.0f)
        thresholdTarget.store ((double) t, std::memory_order_release);
}

void DraklowCompressor6::startFromRest()
{
    resetBuffer();
    threshold = thresholdTarget.load (std::memory_order_acquire);
    thresholdStep = 0.0;
    thresholdCount = rampLength;
}

void DraklowCompressor6::fillCoeffs()
{
    const bool wanted = requestedOn.load (std::memory_order_acquire);
    if (switchJumps)
    {
        switchJumps = false;
        on = active = wanted;
        fadeValue = wanted ? 1.0 : 0.0;
        fading = false;
        if (wanted)
            startFromRest();
    }
    else if (wanted != on)
    {
        on = wanted;
        if (wanted)
        {
            active = true;
            startFromRest();
        }
        // A switch reversed mid-fade starts from the current fadeValue, so there is no jump. At 48
        // kHz the fade takes 1200 samples.
        fadeStep = ((wanted ? 1.0 : 0.0) - fadeValue) / (double) fadeLength;
        fadeCount = 0;
        fading = true;
    }

    if (thresholdRequested.exchange (false, std::memory_order_acq_rel))
    {
        const double target = thresholdTarget.load (std::memory_order_acquire);
        if (thresholdJumps)
        {
            threshold = target;
            thresholdJumps = false;
        }
        thresholdStep = (target - threshold) / (double) rampLength;
        thresholdCount = 0;
    }
}

// The release lasts 100 ms when peak and mean power are equal and 25 ms when their ratio is 4. The
// exponent -0.875 leaves an eighth of the excess in decibels: an envelope 256 times the threshold
// gets a gain of 1/128 and ends at twice the threshold.
double DraklowCompressor6::gainFor (double d)
{
    const double p = std::max (d * d, quietestPower);
    meanPower = meanPower * power + (1.0 - power) * p;
    peakPower = std::max (peakPower * power + (1.0 - power) * p, p);
    // Attack, or a release shortened by the crest factor.
    const double c = d > envelope ? attack : std::exp (-(peakPower / meanPower) * releaseScale);
    if (thresholdCount < rampLength)
    {
        ++thresholdCount;
        threshold += thresholdStep;
    }
    envelope = (1.0 - c) * d + envelope * c;
    return envelope > threshold && threshold > 0.0 ? std::pow (envelope / threshold, -0.875) : 1.0;
}

double DraklowCompressor6::advanceFade()
{
    if (! fading)
        return fadeValue;
    if (fadeCount < fadeLength)
    {
        ++fadeCount;
        fadeValue += fadeStep;
    }
    // The step is added before this test, so a fade-in from 0 does not end on its first sample.
    // The count ends fades that rounding keeps short of the limits. Only here does active drop
    // after a switch-off, so the detector runs through the fade-out.
    if (fadeValue > 0.999999999999999 || fadeValue <= 1e-15 || fadeCount >= fadeLength)
    {
        fadeValue = on ? 1.0 : 0.0;
        fadeCount = fadeLength;
        fading = false;
        active = on;
    }
    return fadeValue;
}

void DraklowCompressor6::process (double& x)
{
    // Done before the active test, so non-finite samples are silenced when switched off too; one
    // NaN would otherwise stay in the detector's averages.
    if (! std::isfinite (x))
        x = 0.0;
    if (! active)
        return;
    const double r = gainFor (std::min (std::abs (x), loudest));
    const double v = advanceFade();
    x = r * x * v + x * (1.0 - v);
}

void DraklowCompressor6::process (double& l, double& r)
{
    if (! std::isfinite (l))
        l = 0.0;
    if (! std::isfinite (r))
        r = 0.0;
    if (! active)
        return;
    // The louder side sets one gain for both, which keeps the stereo balance. Detector and fade
    // advance once per pair, so their timing matches mono.
    const double g = gainFor (std::min (std::max (std::abs (l), std::abs (r)), loudest));
    const double v = advanceFade();
    l = g * l * v + l * (1.0 - v);
    r = g * r * v + r * (1.0 - v);
}
