#include "dsp/filters/TenBandGeqCircuit.h"

#include "dsp/core/DspCommon.h"

#include <algorithm>
#include <cmath>

namespace
{
struct BandParts
{
    double inductance, capacitance;
};
// Every band has 470 ohms in series; the shelf's inductor slot is empty.
constexpr double seriesResistance = 470.0;
constexpr BandParts bandParts[TenBandGeqCircuit::numBands] {
    { 4.67791, 4.7e-6 },     // 34 Hz
    { 2.6404177, 2.2e-6 },   // 66 Hz
    { 1.5437103, 1e-6 },     // 128 Hz
    { 0.6382365, 6.8e-7 },   // 242 Hz
    { 0.317391, 3.3e-7 },    // 492 Hz
    { 0.16149388, 1.5e-7 },  // 1023 Hz
    { 0.09394877, 6.8e-8 },  // 1991 Hz
    { 0.05045403, 3.3e-8 },  // 3900 Hz
    { 0.01870365, 2.2e-8 },  // 7846 Hz
    { 0.0, 2.2e-8 },         // RC corner 15.4 kHz
};
} // namespace

TenBandGeqCircuit::TenBandGeqCircuit()
{
    for (int i = 0; i < numBands; ++i)
    {
        auto& s = sectionAt (i);
        s.rSeries = seriesResistance;
        s.capacitance = bandParts[i].capacitance;
        s.inductance = bandParts[i].inductance;
    }
    setSampleRate (sampleRate);
}

float TenBandGeqCircuit::taper (float position)
{
    const float s = 1.0f / (1.0f + std::exp ((position - 0.5f) * 7.75f * -2.0f));
    return (s - 0.00043055706f) * 0.9998f / 0.9991389f + 0.0001f;
}

void TenBandGeqCircuit::setSampleRate (double fs)
{
    if (! (fs > 0.0) || ! std::isfinite (fs))
        return;
    sampleRate = fs;
    for (int i = 0; i < numBands; ++i)
        sectionAt (i).sampleRate = fs;
}

void TenBandGeqCircuit::setLevel (int band, float position)
{
    if (band < 0 || band >= numBands || ! std::isfinite (position))
        return;
    levels[(size_t) band] = std::clamp (position, 0.0f, 1.0f);
}

void TenBandGeqCircuit::calc()
{
    // Kirchhoff at alpha and at beta: each node's own conductances, the
    // sections' weights of their states.
    double alphaSum = gIn, betaSum = gFeedback;
    for (int i = 0; i < numBands; ++i)
    {
        auto& s = sectionAt (i);
        const double a = (double) taper (levels[(size_t) i]);
        s.rAlpha = a * rPot;
        s.rBeta = (1.0 - a) * rPot;
        s.calc();
        alphaSum += s.get_alpha_vm();
        betaSum += s.get_beta_vm();
        weights[(size_t) i] = s.getCoefficients();
    }
    const double dAlpha = 1.0 / alphaSum, dBeta = 1.0 / betaSum;
    kIn = gIn * dAlpha;
    outScale = 1.0 / (gFeedback * dBeta);
    for (int i = 0; i < numBands; ++i)
    {
        const auto& s = sectionAt (i);
        alphaCap[(size_t) i] = s.get_alpha_iceq() * dAlpha;
        outCap[(size_t) i] = alphaCap[(size_t) i] - s.get_beta_iceq() * dBeta;
        if (i < numResonators)
        {
            alphaInd[(size_t) i] = s.get_alpha_ileq() * dAlpha;
            outInd[(size_t) i] = alphaInd[(size_t) i] - s.get_beta_ileq() * dBeta;
        }
    }
}

void TenBandGeqCircuit::resetBuffer()
{
    cap.fill (dsp::Pair {});
    ind.fill (dsp::Pair {});
}

dsp::Pair TenBandGeqCircuit::step (dsp::Pair x) noexcept
{
    const dsp::Pair u = kIn * x;
    // The op-amp's node voltage, and the output, from the states before this sample.
    dsp::Pair v = u, sum = u;
    for (int i = 0; i < numBands; ++i)
    {
        v += alphaCap[(size_t) i] * cap[(size_t) i];
        sum += outCap[(size_t) i] * cap[(size_t) i];
    }
    for (int i = 0; i < numResonators; ++i)
    {
        v += alphaInd[(size_t) i] * ind[(size_t) i];
        sum += outInd[(size_t) i] * ind[(size_t) i];
    }
    for (int i = 0; i < numResonators; ++i)
    {
        GEQPeak::advance (weights[(size_t) i], v, cap[(size_t) i], ind[(size_t) i]);
        cap[(size_t) i] = dsp::denormalGuard (cap[(size_t) i]);
        ind[(size_t) i] = dsp::denormalGuard (ind[(size_t) i]);
    }
    auto& top = cap[(size_t) numResonators];
    GEQHighShelf::advance (weights[(size_t) numResonators], v, top);
    top = dsp::denormalGuard (top);
    return dsp::denormalGuard (outScale * sum);
}

void TenBandGeqCircuit::process (double& x) noexcept
{
    x = step (dsp::Pair { x, 0.0 })[0];
}

void TenBandGeqCircuit::process (double& left, double& right) noexcept
{
    dsp::split (step (dsp::Pair { left, right }), left, right);
}
