/*
 * Derives the envelope's coefficients and tunes its output smoother. A rate change retunes only
 * the smoother, so calcAttack and calcRelease must follow it.
 */
#include "dsp/dynamics/EnvelopeFollower.h"

#include <cmath>

EnvelopeFollower::EnvelopeFollower()
{
    // Usable before the owner's set-up: the fastest times and a working smoother.
    calcAttack();
    calcRelease();
    resetCoeffs();
}

void EnvelopeFollower::setSampleRate (float rate)
{
    sampleRate = rate;
    tuneSmoother();
}

void EnvelopeFollower::tuneSmoother()
{
    smoother.setSampleRate (sampleRate);
    smoother.setFrequency (10.0f);
    smoother.calc();
}

float EnvelopeFollower::coefficientFor (float ms) const
{
    const float time = timeTaken (ms);
    // Share of the remaining gap closed per sample: 0.5 ms at 44100 Hz is 22.05 samples, giving
    // about 0.044.
    return 1.0f - std::exp (-1.0f / (time * sampleRate * 0.001f));
}

void EnvelopeFollower::resetBuffer()
{
    peakLeft = peakRight = smoothedLeft = smoothedRight = 0.0f;
    smoother.resetBuffer();
}

void EnvelopeFollower::resetCoeffs()
{
    smoother.reset();
    tuneSmoother();
}
