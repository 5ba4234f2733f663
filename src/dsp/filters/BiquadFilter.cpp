#include "dsp/filters/BiquadFilter.h"

#include "dsp/core/DspCommon.h"

#include <algorithm>
#include <cmath>

BiquadFilter::BiquadFilter()
{
    name = "Biquad Filter";
}

void BiquadFilter::resetBuffer()
{
    left.clear();
    right.clear();
}

void BiquadFilter::resetCoeffs()
{
    handOver.restart();
    coeffs = passThrough;
}

void BiquadFilter::setCoeffs (int newType, float newFrequency, float newQ, float newGainDb)
{
    type = newType;
    frequency = newFrequency;
    q = newQ;
    setGain (newGainDb);
}

void BiquadFilter::setGain (float newGainDb)
{
    gain = std::clamp (newGainDb, -20.0f, 20.0f);
}

BiquadFilter::Coeffs BiquadFilter::design() const
{
    const double A = std::pow (10.0, (double) gain / 40.0);
    const double w0 = 6.283185307179586 * dsp::designFrequency (frequency, sampleRate) / (double) sampleRate;
    const double sn = std::sin (w0), c = std::cos (w0);
    const double qd = dsp::designQ (q);
    const double alpha = sn / (2.0 * qd);
    const double betaSin = std::sqrt (A) / qd * sn;

    double b0, b1, b2, a0, a1, a2;
    switch (type)
    {
        case lowPass:
        case highPass:
        case bandPass:
        case notch:
            a0 = 1.0 + alpha;
            a1 = -2.0 * c;
            a2 = 1.0 - alpha;
            if (type == lowPass)
            {
                b0 = b2 = (1.0 - c) / 2.0;
                b1 = 1.0 - c;
            }
            else if (type == highPass)
            {
                b0 = b2 = (1.0 + c) / 2.0;
                b1 = -(1.0 + c);
            }
            else if (type == bandPass)
            {
                b0 = alpha;
                b1 = 0.0;
                b2 = -alpha;
            }
            else
            {
                b0 = b2 = 1.0;
                b1 = -2.0 * c;
            }
            break;
        case peaking:
            b0 = 1.0 + alpha * A;
            b1 = -2.0 * c;
            b2 = 1.0 - alpha * A;
            a0 = 1.0 + alpha / A;
            a1 = -2.0 * c;
            a2 = 1.0 - alpha / A;
            break;
        case lowShelf:
            b0 = A * ((A + 1.0) - (A - 1.0) * c + betaSin);
            b1 = 2.0 * A * ((A - 1.0) - (A + 1.0) * c);
            b2 = A * ((A + 1.0) - (A - 1.0) * c - betaSin);
            a0 = (A + 1.0) + (A - 1.0) * c + betaSin;
            a1 = -2.0 * ((A - 1.0) + (A + 1.0) * c);
            a2 = (A + 1.0) + (A - 1.0) * c - betaSin;
            break;
        case highShelf:
            b0 = A * ((A + 1.0) + (A - 1.0) * c + betaSin);
            b1 = -2.0 * A * ((A - 1.0) + (A + 1.0) * c);
            b2 = A * ((A + 1.0) + (A - 1.0) * c - betaSin);
            a0 = (A + 1.0) - (A - 1.0) * c + betaSin;
            a1 = 2.0 * ((A - 1.0) - (A + 1.0) * c);
            a2 = (A + 1.0) - (A - 1.0) * c - betaSin;
            break;
        default:
            return passThrough;
    }
    return { a1 / a0, a2 / a0, b0 / a0, b1 / a0, b2 / a0 };
}

void BiquadFilter::calc()
{
    handOver.publish (design());
}

void BiquadFilter::process (double& sample)
{
    if (const auto delivery = handOver.receive())
        coeffs = *delivery.values;
    sample = dsp::directFormI<2> (coeffs, left, sample);
}

void BiquadFilter::process (double& l, double& r)
{
    if (const auto delivery = handOver.receive())
        coeffs = *delivery.values;
    l = dsp::directFormI<2> (coeffs, left, l);
    r = dsp::directFormI<2> (coeffs, right, r);
}

BiquadFilterRT::BiquadFilterRT()
{
    ramp.clear (passThrough);
    ramp.setLength (2205);
}

void BiquadFilterRT::setSampleRate (float fs, float ms)
{
    setSampleRate (fs);
    // Rounded in single precision, halves away from zero; a length under one
    // sample would freeze the coefficients, a huge one overflow the counter.
    float samples = std::round (fs * 0.001f * ms);
    if (! (samples >= 1.0f))
        samples = 1.0f;
    ramp.setLength ((int) std::min (samples, 1.0e9f));
}

void BiquadFilterRT::resetCoeffs()
{
    BiquadFilter::resetCoeffs();
    ramp.clear (passThrough);
}

void BiquadFilterRT::fillCoeffs() noexcept
{
    ramp.fill (handOver, true);
}

void BiquadFilterRT::advance() noexcept
{
    if (handOver.pending())
        ramp.take (handOver, true);
    if (ramp.running())
        ramp.interpolate();
}

void BiquadFilterRT::process (double& sample)
{
    advance();
    sample = dsp::directFormI<2> (ramp.current, left, sample);
}

void BiquadFilterRT::process (double& l, double& r)
{
    advance();
    l = dsp::directFormI<2> (ramp.current, left, l);
    r = dsp::directFormI<2> (ramp.current, right, r);
}
