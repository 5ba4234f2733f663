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

void FetDetector::process (double left, double right, double& leftResistance, double& rightResistance)
{
    Node* pair[2] { &nodes[0], &nodes[1] };
    const double v[2] { left, right };
    int iterations[2];
    solveLanes<2> (pair, v, ratio, releaseConductance, tolerance, iterations);
    leftResistance = resistance (nodes[0].vc);
    rightResistance = resistance (nodes[1].vc);
}

namespace
{
// e^x for |x| <= 1/64 by its series to x^6: the remainder, below x^7 / 5040,
// stays under 2.4e-17, a fifth of the rounding of a double.
constexpr double smallExpBound = 1.0 / 64.0;

double smallExp (double x)
{
    return 1.0 + x * (1.0 + x * (1.0 / 2.0 + x * (1.0 / 6.0 + x * (1.0 / 24.0 + x * (1.0 / 120.0 + x * (1.0 / 720.0))))));
}
} // namespace

int FetDetector::solve (Node& node, double v, double f, double g, double tolerance)
{
    int iterations = 0;
    Node* nodes[1] { &node };
    solveLanes<1> (nodes, &v, f, g, tolerance, &iterations);
    return iterations;
}

// The lanes are independent; taking their iterations side by side lets one
// lane's exponential and division run while the other's wait.
template <int lanes>
void FetDetector::solveLanes (Node* const* nodes, const double* v, double f, double g, double tolerance, int* iterations)
{
    constexpr double G = conductance, is = saturation;
    constexpr double j10 = -G;
    const double j00 = -1.0 - f * (G + g), j01 = f * G;
    double vc0[lanes], vc[lanes], vx[lanes], both[lanes], node25[lanes];
    bool running[lanes], finite[lanes];
    // e^(25 (+-v - Vx)) = e^(+-25 v) e^(-25 Vx): the sample's pair once per
    // step, and e^(-25 Vx) carried from one iterate to the next by the factor
    // e^(25 dVx), which near the solution is its short series, not a call.
    for (int i = 0; i < lanes; ++i)
    {
        vc0[i] = vc[i] = nodes[i]->vc;
        vx[i] = nodes[i]->vx;
        const double rising = std::exp (slope * v[i]);
        both[i] = rising + 1.0 / rising;
        node25[i] = std::exp (-slope * vx[i]);
        running[i] = finite[i] = true;
        iterations[i] = maxIterations;
    }
    int left = lanes;
    for (int iteration = 1; iteration <= maxIterations && left > 0; ++iteration)
        for (int i = 0; i < lanes; ++i)
        {
            if (! running[i])
                continue;
            const double sum = both[i] * node25[i];
            // The capacitor's charge balance (in through 1.5k, out through the
            // release resistor) and the diodes feeding the node.
            const double f0 = vc0[i] - vc[i] + f * (G * (vx[i] - vc[i]) - g * vc[i]);
            const double f1 = G * (vx[i] - vc[i]) - is * (sum - 2.0);
            const double j11 = G + slope * is * sum;
            const double inverse = 1.0 / (j00 * j11 - j01 * j10);
            const double dvc = (f0 * j11 - j01 * f1) * inverse;
            const double dvx = (j00 * f1 - j10 * f0) * inverse;
            const double nextVc = vc[i] - dvc, nextVx = vx[i] - dvx;
            const bool finiteStep = std::isfinite (nextVc) && std::isfinite (nextVx);
            if (finiteStep)
            {
                vc[i] = nextVc;
                vx[i] = nextVx;
            }
            if (! finiteStep || ! (std::max (std::abs (dvc), std::abs (dvx)) > tolerance))
            {
                running[i] = false;
                finite[i] = finiteStep;
                iterations[i] = iteration;
                --left;
                continue;
            }
            const double x = slope * dvx;
            node25[i] = std::abs (x) <= smallExpBound ? node25[i] * smallExp (x) : std::exp (-slope * vx[i]);
        }
    for (int i = 0; i < lanes; ++i)
        if (finite[i])
        {
            // A capacitor left at rest decays toward 0: no subnormal voltage stays.
            nodes[i]->vc = dsp::denormalGuard (vc[i]);
            nodes[i]->vx = dsp::denormalGuard (vx[i]);
        }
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
