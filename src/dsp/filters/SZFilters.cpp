#include "dsp/filters/SZFilters.h"

void SZBase1::setSampleRate (float rate)
{
    SZBase::setSampleRate (rate);
    fadeLength = 64 << dsp::rateBand (rate);
    fadeLengthAsDouble = (double) fadeLength;
}

void SZBase1::resetBuffer()
{
    newLeft.clear();
    oldLeft.clear();
    newRight.clear();
    oldRight.clear();
    lastLeft = 0.0;
    lastRight = 0.0;
}

void SZBase1::resetCoeffs()
{
    handOver.restart();
    newSet.fill (0.0);
    oldSet.fill (0.0);
    fadeCounter = 0;
    newSetPresent = false;
    // The new path holds its last output while no set is present: after a
    // coefficient reset that must be silence, not a constant left over.
    lastLeft = 0.0;
    lastRight = 0.0;
}

void SZBase1::preCalc()
{
    handOver.requestFade();
}

void SZBase1::setCoeffs (double* den, double* num)
{
    handOver.publish (dsp::sToZCoeffs<1> (den, num, sampleRate));
}

void SZBase1::takeNewCoeffs() noexcept
{
    const auto delivery = handOver.receive();
    if (! delivery)
        return;
    if (delivery.fade)
        fadeCounter = 0;
    newSet = *delivery.values;
    if (delivery.first != nullptr)
        oldSet = *delivery.first;
    if (! (switchesOnHistory && newSetPresent && delivery.first == nullptr && ! delivery.fade))
    {
        newLeft.clear();
        newRight.clear();
    }
    newSetPresent = true;
}

double SZBase1::channel (double x, State& fresh, State& old, double& lastOut, bool fading, double t) noexcept
{
    double newOut = lastOut;
    if (newSetPresent)
        newOut = lastOut = dsp::directFormI<1> (newSet, fresh, x);
    else
        fresh.clear();

    if (! fading)
    {
        old = newSetPresent ? fresh : State {};
        return newOut;
    }
    const double oldOut = dsp::directFormI<1> (oldSet, old, x);
    return dsp::denormalGuard (t * newOut + (1.0 - t) * oldOut);
}

void SZBase1::process (double& sample)
{
    takeNewCoeffs();
    const bool fading = fadeCounter < fadeLength;
    const double t = fading ? (double) fadeCounter++ / fadeLengthAsDouble : 1.0;
    sample = channel (sample, newLeft, oldLeft, lastLeft, fading, t);
    if (! fading)
        oldSet = newSet;
}

void SZBase1::process (double& l, double& r)
{
    takeNewCoeffs();
    const bool fading = fadeCounter < fadeLength;
    const double t = fading ? (double) fadeCounter++ / fadeLengthAsDouble : 1.0;
    l = channel (l, newLeft, oldLeft, lastLeft, fading, t);
    r = channel (r, newRight, oldRight, lastRight, fading, t);
    if (! fading)
        oldSet = newSet;
}
