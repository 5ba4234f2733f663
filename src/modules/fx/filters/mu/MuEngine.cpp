#include "modules/fx/filters/mu/MuEngine.h"

#include "dsp/core/FlushToZero.h"

namespace
{
using namespace WahParameters;

constexpr float dcBlockerHz = 10.0f;
} // namespace

void MuLowpassOutput::numerator (double, double Rq, double, double, MuCoefficients& c)
{
    const double nL = 44000.0 * Rq;
    c.b0 = nL;
    c.b1 = 2.0 * nL;
    c.b2 = nL;
}

void MuBandpassOutput::numerator (double Cf, double Rq, double Rt, double K, MuCoefficients& c)
{
    const double nB = -44000.0 * Cf * Rq * Rt;
    c.b0 = nB * K;
    c.b1 = 0.0;
    c.b2 = -nB * K;
}

void MuHighpassOutput::numerator (double Cf, double Rq, double Rt, double K, MuCoefficients& c)
{
    const double nH = 44000.0 * Cf * Cf * Rq * Rt * Rt;
    c.b0 = nH * K * K;
    c.b1 = -2.0 * nH * K * K;
    c.b2 = nH * K * K;
}

template <class Output>
MuCoefficients MuEngine<Output>::coefficients (float t, float range, float q, double K)
{
    // The prototype d2 s^2 + d1 s + d0 of the components, bilinear without prewarp.
    const double Cf = (1.0 - (double) range) * 2.935e-9 + 1.065e-9;
    const double Rq = (double) q * 150000.0 + 12000.0;
    const double Rt = (1.0 - (double) t) * 182500.0 + 37500.0;
    const double d0 = 22000.0 * Rq + 1.034e8;
    const double d1 = 2.068e8 * Cf * Rt;
    const double d2 = d0 * Cf * Cf * Rt * Rt;
    const double KK = K * K;
    MuCoefficients c;
    c.a0 = d2 * KK + d1 * K + d0;
    c.a1 = 2.0 * d0 - 2.0 * d2 * KK;
    c.a2 = d2 * KK - d1 * K + d0;
    Output::numerator (Cf, Rq, Rt, K, c);
    return c;
}

template <class Output>
double MuEngine<Output>::Memory::filter (const MuCoefficients& c, double x)
{
    double y = (c.b0 * x + c.b1 * x1 + c.b2 * x2 - c.a1 * y1 - c.a2 * y2) / c.a0;
    y = (y - 1e-20) + 1e-20;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

template <class Output>
MuEngine<Output>::MuEngine()
{
    for (auto& blocker : dcBlockers)
        blocker.setFrequency (dcBlockerHz);
    setSampleRate (fs);
    for (int index = 0; index < count; ++index)
        setParameter (index, table.defaultValue (index));
    resetBuffer();
    resetCoeffs();
}

template <class Output>
void MuEngine<Output>::setSampleRate (float rate)
{
    fs = rate;
    controls.setSampleRate (rate);
    for (auto& blocker : dcBlockers)
        blocker.setSampleRate (rate);
}

template <class Output>
void MuEngine<Output>::resetBuffer()
{
    left = {};
    right = {};
    controls.resetBuffer();
    for (auto& blocker : dcBlockers)
        blocker.resetBuffer();
}

template <class Output>
void MuEngine<Output>::resetCoeffs()
{
    controls.resetCoeffs();
    for (auto& blocker : dcBlockers)
        blocker.resetCoeffs();
}

template <class Output>
void MuEngine<Output>::calc()
{
    controls.calc();
    for (auto& blocker : dcBlockers)
        blocker.calc();
}

template <class Output>
void MuEngine<Output>::setParameter (int index, float value)
{
    if (index < 0 || index >= count)
        return;
    switch (index)
    {
        case sweepDownOn: controls.setSweepDown (ParameterTable::isOn (value)); break;
        case linkOn: controls.setLinked (ParameterTable::isOn (value)); break;
        case pedalPos: controls.setPedal (value); break;
        case range: controls.setRange (value); break;
        case q: controls.setQ (exponentialQOf (value)); break;
        case envAmount: controls.setEnvelopeAmount (value); break;
        case envAttack: controls.setEnvelopeAttack (value); break;
        case envRelease: controls.setEnvelopeRelease (value); break;
        case level: controls.setLevel (value); break;
        default: break;
    }
}

template <class Output>
void MuEngine<Output>::calcParameter (int index)
{
    if (index == envAttack)
        controls.calcAttack();
    else if (index == envRelease)
        controls.calcRelease();
}

template <class Output>
void MuEngine<Output>::forceCalcParams()
{
    for (auto& blocker : dcBlockers)
        blocker.setFrequency (dcBlockerHz);
    controls.settle();
    calc();
}

template <class Output>
void MuEngine<Output>::process (float* block, int n)
{
    const auto K = (double) (2.0f * fs);
    for (int i = 0; i < n; ++i)
    {
        const auto s = controls.advance();
        double x = (double) block[i];
        dcBlockers[0].processHP (x);
        dcBlockers[1].processHP (x);
        // The follower hears the blocked sample here (the stereo path the raw ones).
        const float t = controls.taper (controls.control (x, s.pedal));
        const double y = left.filter (coefficients (t, s.range, s.q, K), x);
        block[i] = dsp::normalOrZero (s.level * (float) y);
    }
}

template <class Output>
void MuEngine<Output>::process (float* l, float* r, int n)
{
    const auto K = (double) (2.0f * fs);
    for (int i = 0; i < n; ++i)
    {
        const auto s = controls.advance();
        double xl = (double) l[i], xr = (double) r[i];
        float tl = 0.0f, tr = 0.0f;
        controls.tapers (xl, xr, s.pedal, tl, tr);
        dcBlockers[0].processHP (xl, xr);
        dcBlockers[1].processHP (xl, xr);
        const auto cl = coefficients (tl, s.range, s.q, K);
        const double yl = left.filter (cl, xl);
        const double yr = right.filter (controls.isLinked() ? cl : coefficients (tr, s.range, s.q, K), xr);
        l[i] = dsp::normalOrZero (s.level * (float) yl);
        r[i] = dsp::normalOrZero (s.level * (float) yr);
    }
}

template class MuEngine<MuLowpassOutput>;
template class MuEngine<MuBandpassOutput>;
template class MuEngine<MuHighpassOutput>;
