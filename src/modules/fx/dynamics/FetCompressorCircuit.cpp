#include "modules/fx/dynamics/FetCompressorCircuit.h"

#include "dsp/core/DspCommon.h"
#include "modules/frame/StageLaws.h"

#include <cmath>

void FetGainStage::setGain (float x)
{
    g = 1.0f - StageLaws::base5445Taper (1.0f - x);
}

void FetGainStage::calc()
{
    const double rA = ra (g), rB = rb (g);
    double den[3] { 1.0, tau + c1 * rB, k * rB };
    double num[3] { 0.0, tau, k * (rA + rB) };
    StageLaws::setAnalog (*this, den, num, 2);
}

void FetDetector::setSampleRate (float r)
{
    DspBase::setSampleRate (r);
    ratio = (1.0 / (double) r) / capacitance;
}

void FetDetector::resetBuffer()
{
    nodes.fill ({ 2.4e-7, 1e-7 });
}

void FetDetector::resetCoeffs()
{
    releaseConductance = 1.0 / 150500.0;
}

void FetDetector::calcRelease()
{
    releaseConductance = 1.0 / (20000.0 + 280000.0 * (double) release);
}

double FetDetector::process (int channel, double v)
{
    auto& node = nodes[(size_t) channel];
    solve (node, v, ratio, releaseConductance);
    return resistance (node.vc);
}

int FetDetector::solve (Node& node, double v, double f, double g, double tolerance)
{
    constexpr double G = conductance, is = saturation;
    const double vc0 = node.vc;
    double vc = node.vc, vx = node.vx;
    // e^(25 (+-v - Vx)) = e^(+-25 v) e^(-25 Vx): one exponential per
    // iteration, the sample's two once per step.
    const double rising = std::exp (slope * v), falling = 1.0 / rising;
    int iterations = 0;
    while (iterations < maxIterations)
    {
        ++iterations;
        const double node25 = std::exp (-slope * vx);
        const double up = rising * node25, down = falling * node25;
        // The capacitor's charge balance (in through 1.5k, out through the
        // release resistor) and the diodes feeding the node.
        const double f0 = vc0 - vc + f * (G * (vx - vc) - g * vc);
        const double f1 = G * (vx - vc) - is * (up + down - 2.0);
        const double j00 = -1.0 - f * (G + g), j01 = f * G;
        const double j10 = -G, j11 = G + slope * is * (up + down);
        const double det = j00 * j11 - j01 * j10;
        const double dvc = (f0 * j11 - j01 * f1) / det;
        const double dvx = (j00 * f1 - j10 * f0) / det;
        const double nextVc = vc - dvc, nextVx = vx - dvx;
        if (! std::isfinite (nextVc) || ! std::isfinite (nextVx))
            return iterations;
        vc = nextVc;
        vx = nextVx;
        if (! (std::max (std::abs (dvc), std::abs (dvx)) > tolerance))
            break;
    }
    // A capacitor left at rest decays toward 0: no subnormal voltage stays.
    node.vc = dsp::denormalGuard (vc);
    node.vx = dsp::denormalGuard (vx);
    return iterations;
}

double FetDetector::resistance (double vc)
{
    const double t = std::max (vc - 1.3719999, -1.3719999) / 1.372 + 1.0;
    return 324.0 / (t * t);
}

void FetCompressorCircuit::setSampleRate (float doubledRate)
{
    gainStage.setSampleRate (doubledRate);
    detector.setSampleRate (doubledRate);
    highpass.setSampleRate (doubledRate);
}

void FetCompressorCircuit::resetBuffer()
{
    gainStage.resetBuffer();
    detector.resetBuffer();
    highpass.resetBuffer();
    resistances.fill (resistanceAfterClear);
}

void FetCompressorCircuit::resetCoeffs()
{
    gainStage.resetCoeffs();
    detector.resetCoeffs();
    highpass.resetCoeffs();
}

void FetCompressorCircuit::setCompressor (float x)
{
    gainStage.setGain (x);
    gainStage.calc();
}

void FetCompressorCircuit::setRelease (float x)
{
    detector.setRelease (x);
    detector.calcRelease();
}

void FetCompressorCircuit::settle (float compressor, float release)
{
    setCompressor (compressor);
    setRelease (release);
    highpass.setFrequency (highpassHz);
    highpass.calc();
}
