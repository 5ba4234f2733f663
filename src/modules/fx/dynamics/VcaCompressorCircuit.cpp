#include "modules/fx/dynamics/VcaCompressorCircuit.h"

#include "dsp/core/DspCommon.h"
#include "modules/frame/StageLaws.h"

#include <cmath>

VcaPreFilter::VcaPreFilter()
{
    // The settled history the warm-up starts from, as differences (newest
    // input and output, then each minus the one before), in both lanes.
    constexpr double x1 = 4.1385613e-5, x2 = 4.74026703e-5, y1 = 4.379321e-5, y2 = 4.79275355e-5;
    saved.input = { dsp::Pair { x1, x1 }, dsp::Pair { x1 - x2, x1 - x2 } };
    saved.recursive = { dsp::Pair { y1, y1 }, dsp::Pair { y1 - y2, y1 - y2 } };
    history = saved;
}

void VcaPreFilter::calc()
{
    double den[3] { 1002000.0, 17180.3, 0.3 };
    double num[3] { 1000000.0, 15150.0, 0.0 };
    setCoeffs (den, num);
}

void VcaDetector::setSampleRate (float r)
{
    DspBase::setSampleRate (r);
    length = dsp::bandLength (r) / 16;
    counter = std::min (counter, length);
    const double t = 1.0 / (double) r;
    k1 = t / 1e-8;
    k2 = t / 1e-5;
}

void VcaDetector::calcRelease()
{
    releaseConductance = 1.0 / (double) (10000.0f + 150000.0f * release);
}

void VcaDetector::setCompressor (float x)
{
    taper = 1.0f - StageLaws::base5445Taper (1.0f - x);
}

void VcaDetector::calcSustain()
{
    sustainTarget = 27000.0f + 1000000.0f * (1.0f - taper);
    counter = 0;
    sustainStep = (sustainTarget - sustain) / (float) length;
}

void VcaDetector::finishSustain()
{
    sustainTarget = 27000.0f + 1000000.0f * (1.0f - taper);
    sustain = sustainTarget;
    sustainStep = 0.0f;
    counter = length;
}

void VcaDetector::advanceSustain()
{
    if (counter < length)
    {
        ++counter;
        sustain += sustainStep;
        if (counter >= length)
            sustain = sustainTarget;
    }
}

int VcaDetector::solveNodes (Channel& c, double a, double b, double k1, double k2, double g)
{
    constexpr double leak = 1e-6, isE = 1.806666667e-16, isF = 2.52e-9, isG = 4.554621849e-15, isQ = 5.42e-14;
    constexpr double s = 40.0;
    const double da = a - c.a, db = b - c.b;
    double v1 = c.v1, v2 = c.v2, v3 = c.v3;
    int iterations = 0;
    while (iterations < maxIterations)
    {
        ++iterations;
        const double e1 = junction (s * v1), f1 = junction (-s * v1), g1 = junction (s * (v1 - v3));
        const double e2 = junction (s * v2), f2 = junction (-s * v2), g2 = junction (s * (v2 - v3));
        const double r1 = (v1 - c.v1) - da + k1 * (leak * v1 + isE * (e1 - 1.0) - isF * (f1 - 1.0) + isG * (g1 - 1.0));
        const double r2 = (v2 - c.v2) - db + k1 * (leak * v2 + isE * (e2 - 1.0) - isF * (f2 - 1.0) + isG * (g2 - 1.0));
        const double r3 = (c.v3 - v3)
                          + k2 * ((9.0 - v3) * g + isG * ((g1 - 1.0) + (g2 - 1.0)) - isQ * ((e1 - g1) + (e2 - g2)));
        // The Jacobian has zeros at (1, 2) and (2, 1): V1 and V2 meet only
        // through V3, so the system eliminates exactly into V3 first.
        const double j11 = 1.0 + k1 * (leak + s * (isE * e1 + isF * f1 + isG * g1));
        const double j22 = 1.0 + k1 * (leak + s * (isE * e2 + isF * f2 + isG * g2));
        const double j13 = -k1 * s * isG * g1, j23 = -k1 * s * isG * g2;
        const double j31 = k2 * s * (isG * g1 - isQ * (e1 - g1)), j32 = k2 * s * (isG * g2 - isQ * (e2 - g2));
        const double j33 = -1.0 - k2 * (g + s * (isG + isQ) * (g1 + g2));
        const double d3 = (r3 - j31 * r1 / j11 - j32 * r2 / j22) / (j33 - j31 * j13 / j11 - j32 * j23 / j22);
        const double d1 = (r1 - j13 * d3) / j11, d2 = (r2 - j23 * d3) / j22;
        const double n1 = v1 - d1, n2 = v2 - d2, n3 = v3 - d3;
        if (! std::isfinite (n1) || ! std::isfinite (n2) || ! std::isfinite (n3))
            return iterations;
        v1 = n1;
        v2 = n2;
        v3 = n3;
        if (! (std::max ({ std::abs (d1), std::abs (d2), std::abs (d3) }) > tolerance))
            break;
    }
    c.v1 = v1;
    c.v2 = v2;
    c.v3 = v3;
    return iterations;
}

int VcaDetector::solveCurrent (Channel& c, double r)
{
    double i = c.current;
    int iterations = 0;
    while (iterations < maxIterations)
    {
        ++iterations;
        const double gi = std::pow (7.4028528e-36 * junction (40.0 * (c.v3 - i * r)), 0.333333);
        const double step = (gi - i) / (-0.333333 * 40.0 * r * gi - 1.0);
        if (! std::isfinite (i - step))
            return iterations;
        i -= step;
        if (! (std::abs (step) > tolerance))
            break;
    }
    c.current = i;
    return iterations;
}

void VcaDetector::step (Channel& c, double& v) const
{
    const double x = v + bias;
    const double a = tableB->valueAt (x), b = tableC->valueAt (x);
    solveNodes (c, a, b, k1, k2, releaseConductance);
    c.a = a;
    c.b = b;
    solveCurrent (c, (double) sustain);
    v = b;
}

void VcaDetector::process (double& v)
{
    advanceSustain();
    step (channels[0], v);
    channels[1] = channels[0];
}

void VcaDetector::process (double& left, double& right)
{
    advanceSustain();
    step (channels[0], left);
    step (channels[1], right);
}

VcaCompressorCircuit::VcaCompressorCircuit (const TransistorCurveReader& inverting,
                                            const TransistorCurveReader& follower)
    : detector (inverting, follower), ready (inverting.isLoaded() && follower.isLoaded())
{
}

int VcaCompressorCircuit::warmUpLength (float r)
{
    return (int) std::lround (warmUpSeconds * (double) r * std::max (1.0, (double) r / 384000.0));
}

void VcaCompressorCircuit::setSampleRate (float doubledRate)
{
    inputHighpass.setSampleRate (doubledRate);
    preFilter.setSampleRate (doubledRate);
    lowpass.setSampleRate (doubledRate);
    detector.setSampleRate (doubledRate);
    outputHighpass.setSampleRate (doubledRate);
    warmUpCount = warmUpLength (doubledRate);
}

void VcaCompressorCircuit::resetBuffer()
{
    inputHighpass.resetBuffer();
    preFilter.resetBuffer();
    lowpass.resetBuffer();
    detector.resetBuffer();
    outputHighpass.resetBuffer();
    currents = savedCurrents;
}

void VcaCompressorCircuit::resetCoeffs()
{
    inputHighpass.resetCoeffs();
    preFilter.resetCoeffs();
    lowpass.resetCoeffs();
    detector.resetCoeffs();
    outputHighpass.resetCoeffs();
    warmedUp = false;
}

void VcaCompressorCircuit::setCompressor (float x)
{
    detector.setCompressor (x);
    detector.calcSustain();
}

void VcaCompressorCircuit::setRelease (float x)
{
    detector.setRelease (x);
    detector.calcRelease();
}

void VcaCompressorCircuit::settle (float compressor, float release)
{
    inputHighpass.setFrequency (inputHz);
    inputHighpass.calc();
    lowpass.setFrequency (lowpassHz);
    lowpass.calc();
    outputHighpass.setFrequency (highpassHz);
    outputHighpass.calc();
    preFilter.calc();
    detector.setRelease (release);
    detector.calcRelease();
    detector.setCompressor (compressor);
    detector.finishSustain();
    if (! warmedUp && ready)
        warmUp();
}

void VcaCompressorCircuit::warmUp()
{
    for (int i = 0; i < warmUpCount; ++i)
    {
        double l = 0.0, r = 0.0;
        compress (l, r);
        finish (l, r);
    }
    inputHighpass.writeBufferValues();
    preFilter.writeBufferValues();
    lowpass.writeBufferValues();
    detector.writeBufferValues();
    outputHighpass.writeBufferValues();
    savedCurrents = currents;
    warmedUp = true;
    ++warmUps;
}
