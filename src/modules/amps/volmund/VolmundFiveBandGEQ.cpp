/*
 * Solves the equalizer's circuit into weights away from the audio path and applies them to both
 * channels at once. calc() reads the stored levels, lets each band work out its resonator, scales
 * the results by the node sums and publishes them as a flat array. beginBlock() aims the ramp at
 * the newest array, and step() advances that ramp, computes the output and then updates the
 * resonator states. Both process() forms go through step(), so mono and stereo share the states in
 * cap and ind.
 */
#include "modules/amps/volmund/VolmundFiveBandGEQ.h"

#include "dsp/core/DspCommon.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

// weightCount is a division that rounds down, so a size that is no multiple of a double would
// silently lose its tail without this check. The ramp works on the slots as doubles, so a new
// member must be a double too.
static_assert (std::is_trivially_copyable_v<VolmundFiveBandGEQ::Weights>);
static_assert (sizeof (VolmundFiveBandGEQ::Weights) == sizeof (double) * VolmundFiveBandGEQ::weightCount);

namespace
{
struct BandParts
{
    double rSeries, capacitance, inductance;
};
// Ohms, farads and henries, in the band order that setLevel() uses. The resonance follows from 1 /
// (2 pi sqrt (L C)): 1 H with 3.3 uF gives 87.6 Hz.
constexpr BandParts bandParts[VolmundFiveBandGEQ::numBands] {
    { 470.0, 3.3e-6, 1.0 },    // 87.6 Hz
    { 470.0, 0.47e-6, 0.39 },  // 371.7 Hz
    { 1000.0, 0.22e-6, 0.22 }, // 723.4 Hz
    { 1000.0, 0.15e-6, 0.068 },
    { 1000.0, 33e-9, 0.033 },
};
} // namespace

VolmundFiveBandGEQ::VolmundFiveBandGEQ()
{
    for (int i = 0; i < numBands; ++i)
    {
        bands[(size_t) i].rSeries = bandParts[i].rSeries;
        bands[(size_t) i].capacitance = bandParts[i].capacitance;
        bands[(size_t) i].inductance = bandParts[i].inductance;
    }
    setSampleRate (sampleRate);
}

float VolmundFiveBandGEQ::wiperPosition (float level)
{
    const float t = std::exp (((level - 0.5f) * 6.667f) * -2.0f);
    const float p = 1.0f / (t + 1.0f);
    return (p - 0.0012705935f) * 0.998f / 0.9974588f + 0.001f;
}

void VolmundFiveBandGEQ::setSampleRate (double fs)
{
    if (! (fs > 0.0) || ! std::isfinite (fs))
        return;
    sampleRate = fs;
    for (auto& b : bands)
        b.sampleRate = fs;
    // The length is cut to whole samples: 44100 Hz gives 220.5 and so 220. The lower bound of 1
    // keeps very low rates from producing an empty ramp.
    ramp.setLength (std::max (1, (int) (fs * rampSeconds)));
    // The next set after a new rate applies at once.
    handOver.restart();
}

void VolmundFiveBandGEQ::setLevel (int band, float level)
{
    // std::clamp would let a NaN through, and it would then spread into the solved weights, so it
    // is stopped here.
    if (band < 0 || band >= numBands || ! std::isfinite (level))
        return;
    levels[band] = std::clamp (level, 0.0f, 1.0f);
}

void VolmundFiveBandGEQ::calc()
{
    Weights w {};
    double alphaSum = inputConductance, betaSum = feedbackConductance;
    for (int i = 0; i < numBands; ++i)
    {
        auto& b = bands[(size_t) i];
        const double position = (double) wiperPosition (levels[i]);
        // The two parts add up to the whole pot. Level 0.5 gives about 25 kOhm on each side; level
        // 1 gives about 49950 and 50 ohms.
        b.rAlpha = position * potResistance;
        b.rBeta = (1.0 - position) * potResistance;
        b.calc();
        alphaSum += b.get_alpha_vm();
        betaSum += b.get_beta_vm();
        w.band[i] = b.getCoefficients();
    }
    const double k1 = 1.0 / alphaSum, k2 = 1.0 / betaSum;
    w.a0 = inputConductance * k1;
    const double b0 = feedbackConductance * k2;
    // The output is the node voltage less the feedback side's state terms, divided by b0. Since a0
    // and b0 start from equal conductances, s * a0 equals betaSum / alphaSum, which is 1 when the
    // two sides balance.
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

void VolmundFiveBandGEQ::resetBuffer()
{
    std::fill (std::begin (cap), std::end (cap), dsp::Pair {});
    std::fill (std::begin (ind), std::end (ind), dsp::Pair {});
}

void VolmundFiveBandGEQ::beginBlock() noexcept
{
    // Without a delivery nothing is touched, so a ramp still under way carries on across the block
    // border.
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
        takeCurrent();
    }
}

void VolmundFiveBandGEQ::advanceRamp() noexcept
{
    if (! ramp.running())
        return;
    ramp.interpolate();
    takeCurrent();
}

void VolmundFiveBandGEQ::takeCurrent() noexcept
{
    static_assert (std::is_trivially_copyable_v<Weights> && sizeof (Weights) == sizeof (Values));
    std::memcpy (static_cast<void*> (&current), ramp.current.data(), sizeof (Weights));
    for (int i = 0; i < numBands; ++i)
    {
        capWeight[i] = current.ac[i] - current.bc[i];
        indWeight[i] = current.al[i] - current.bl[i];
    }
}

dsp::Pair VolmundFiveBandGEQ::step (dsp::Pair x) noexcept
{
    advanceRamp();
    dsp::Pair v = current.a0 * x;
    for (int i = 0; i < numBands; ++i)
        v += current.ac[i] * cap[i] + current.al[i] * ind[i];
    // This is v with the feedback side's state terms already subtracted, which is what capWeight
    // and indWeight hold. It has to use the same old states as v, so the states advance only
    // afterwards.
    dsp::Pair sum = current.a0 * x;
    for (int i = 0; i < numBands; ++i)
        sum += capWeight[i] * cap[i] + indWeight[i] * ind[i];
    const dsp::Pair y = current.s * sum;
    for (int i = 0; i < numBands; ++i)
    {
        GEQPeak::advance (current.band[i], v, cap[i], ind[i]);
        // In silence the states decay toward zero; the guard keeps them out of the denormal range,
        // where arithmetic can become very slow.
        cap[i] = dsp::denormalGuard (cap[i]);
        ind[i] = dsp::denormalGuard (ind[i]);
    }
    return y;
}

void VolmundFiveBandGEQ::process (double& x) noexcept
{
    // The right lane is fed zero and its result dropped, but its states still advance, so whatever
    // a stereo sample left there rings down.
    x = step (dsp::Pair { x, 0.0 })[0];
}

void VolmundFiveBandGEQ::process (double& left, double& right) noexcept
{
    dsp::split (step (dsp::Pair { left, right }), left, right);
}
