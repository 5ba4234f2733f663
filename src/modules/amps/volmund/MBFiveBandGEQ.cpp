/*
 * Runs a five-band equalizer as a solved circuit: two nodes joined by five pots, each wiper loaded
 * by a series resonator. setLevel() only stores a level; calc() turns the stored levels into one
 * weight set and publishes it through handOver. beginBlock() picks up a published set and starts a
 * ramp, and each process() call moves a running ramp one step before it filters one sample. cap
 * and ind carry the resonator states from sample to sample. A new level is therefore not heard
 * until calc() and then beginBlock() have run.
 */
#include "modules/amps/volmund/MBFiveBandGEQ.h"

#include "dsp/core/DspCommon.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

// Weights is copied byte for byte into an array of doubles and back, so its members have to be
// made of doubles with no padding between them.
static_assert (std::is_trivially_copyable_v<MBFiveBandGEQ::Weights>);
static_assert (sizeof (MBFiveBandGEQ::Weights) == sizeof (double) * MBFiveBandGEQ::weightCount);

namespace
{
struct BandParts
{
    double rSeries, capacitance, inductance;
};
// The row number is the band number. The noted frequencies are 1 / (2 pi sqrt (L C)); by the same
// formula the fourth row comes to about 1576 Hz and the fifth to about 4823 Hz.
constexpr BandParts bandParts[MBFiveBandGEQ::numBands] {
    { 470.0, 3.3e-6, 1.0 },    // 87.6 Hz
    { 470.0, 0.47e-6, 0.39 },  // 371.7 Hz
    { 1000.0, 0.22e-6, 0.22 }, // 723.4 Hz
    { 1000.0, 0.15e-6, 0.068 },
    { 1000.0, 33e-9, 0.033 },
};
} // namespace

MBFiveBandGEQ::MBFiveBandGEQ()
{
    for (int i = 0; i < numBands; ++i)
    {
        bands[(size_t) i].rSeries = bandParts[i].rSeries;
        bands[(size_t) i].capacitance = bandParts[i].capacitance;
        bands[(size_t) i].inductance = bandParts[i].inductance;
    }
    setSampleRate (sampleRate);
}

// A logistic curve, rescaled so that levels 0, 0.5 and 1 land on about 0.001, 0.5 and 0.999.
// Staying clear of 0 and 1 keeps both parts of the pot above zero ohms.
float MBFiveBandGEQ::wiperPosition (float level)
{
    const float t = std::exp (((level - 0.5f) * 6.667f) * -2.0f);
    const float p = 1.0f / (t + 1.0f);
    return (p - 0.0012705935f) * 0.998f / 0.9974588f + 0.001f;
}

void MBFiveBandGEQ::setSampleRate (double fs)
{
    // The negated comparison also turns away NaN; a refused rate leaves the old one in force.
    if (! (fs > 0.0) || ! std::isfinite (fs))
        return;
    sampleRate = fs;
    for (auto& b : bands)
        b.sampleRate = fs;
    ramp.setLength (std::max (1, (int) (fs * rampSeconds)));
    // The next set after a new rate applies at once.
    handOver.restart();
}

void MBFiveBandGEQ::setLevel (int band, float level)
{
    if (band < 0 || band >= numBands || ! std::isfinite (level))
        return;
    levels[band] = std::clamp (level, 0.0f, 1.0f);
}

void MBFiveBandGEQ::calc()
{
    Weights w {};
    double alphaSum = inputConductance, betaSum = feedbackConductance;
    for (int i = 0; i < numBands; ++i)
    {
        auto& b = bands[(size_t) i];
        const double position = (double) wiperPosition (levels[i]);
        b.rAlpha = position * potResistance;
        b.rBeta = (1.0 - position) * potResistance;
        b.calc();
        alphaSum += b.get_alpha_vm();
        betaSum += b.get_beta_vm();
        w.band[i] = b.getCoefficients();
    }
    // Both sums are complete only after the loop over all bands, so the weights that are divided
    // by them need a second loop.
    const double k1 = 1.0 / alphaSum, k2 = 1.0 / betaSum;
    w.a0 = inputConductance * k1;
    const double b0 = feedbackConductance * k2;
    w.s = 1.0 / b0;
    for (int i = 0; i < numBands; ++i)
    {
        const auto& b = bands[(size_t) i];
        w.ac[i] = b.get_alpha_iceq() * k1;
        w.al[i] = b.get_alpha_ileq() * k1;
        w.bc[i] = b.get_beta_iceq() * k2;
        w.bl[i] = b.get_beta_ileq() * k2;
    }
    Values values;
    std::memcpy (values.data(), &w, sizeof (Weights));
    handOver.publish (values);
}

void MBFiveBandGEQ::resetBuffer()
{
    std::fill (&cap[0][0], &cap[0][0] + 2 * numBands, 0.0);
    std::fill (&ind[0][0], &ind[0][0] + 2 * numBands, 0.0);
}

void MBFiveBandGEQ::beginBlock() noexcept
{
    if (const auto delivery = handOver.receive())
    {
        if (delivery.first != nullptr)
        {
            ramp.clear (*delivery.first);
            ramp.target = *delivery.values;
        }
        else
        {
            ramp.target = *delivery.values;
        }
        ramp.begin();
        // advanceRamp() copies nothing while the ramp is at rest, so the weights are also taken
        // here, before the block's first sample.
        takeCurrent();
    }
}

void MBFiveBandGEQ::advanceRamp() noexcept
{
    if (! ramp.running())
        return;
    ramp.interpolate();
    takeCurrent();
}

void MBFiveBandGEQ::takeCurrent() noexcept
{
    std::memcpy (&current, ramp.current.data(), sizeof (Weights));
    for (int i = 0; i < numBands; ++i)
    {
        capWeight[i] = current.ac[i] - current.bc[i];
        indWeight[i] = current.al[i] - current.bl[i];
    }
}

double MBFiveBandGEQ::output (double x, const double* c, const double* l) const noexcept
{
    double sum = current.a0 * x;
    for (int i = 0; i < numBands; ++i)
        sum += capWeight[i] * c[i] + indWeight[i] * l[i];
    return current.s * sum;
}

void MBFiveBandGEQ::process (double& x) noexcept
{
    advanceRamp();
    double v = current.a0 * x;
    for (int i = 0; i < numBands; ++i)
        v += current.ac[i] * cap[0][i] + current.al[i] * ind[0][i];
    // The output and v must both see the states of the previous sample, so they are formed before
    // the loop below overwrites cap and ind.
    const double y = output (x, cap[0], ind[0]);
    for (int i = 0; i < numBands; ++i)
    {
        GEQPeak::advance (current.band[i], v, cap[0][i], ind[0][i]);
        cap[0][i] = dsp::denormalGuard (cap[0][i]);
        ind[0][i] = dsp::denormalGuard (ind[0][i]);
    }
    x = y;
}

void MBFiveBandGEQ::process (double& left, double& right) noexcept
{
    // One step for both channels, so left and right are filtered with the same weights and a ramp
    // lasts as many samples as in mono.
    advanceRamp();
    double vl = current.a0 * left, vr = current.a0 * right;
    for (int i = 0; i < numBands; ++i)
    {
        vl += current.ac[i] * cap[0][i] + current.al[i] * ind[0][i];
        vr += current.ac[i] * cap[1][i] + current.al[i] * ind[1][i];
    }
    const double yl = output (left, cap[0], ind[0]);
    const double yr = output (right, cap[1], ind[1]);
    for (int i = 0; i < numBands; ++i)
        for (int ch = 0; ch < 2; ++ch)
        {
            GEQPeak::advance (current.band[i], ch == 0 ? vl : vr, cap[ch][i], ind[ch][i]);
            cap[ch][i] = dsp::denormalGuard (cap[ch][i]);
            ind[ch][i] = dsp::denormalGuard (ind[ch][i]);
        }
    left = yl;
    right = yr;
}
