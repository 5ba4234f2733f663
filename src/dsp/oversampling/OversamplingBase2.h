#pragma once

#include "dsp/core/DspBase.h"
#include "dsp/core/DspCommon.h"
#include "dsp/core/StereoPair.h"

// The fixed 14th-order elliptic low-pass pair (interpolation and decimation)
// of the oversampled stages, run as a gain and seven second-order sections: a
// single direct form of that order loses most of double precision at factor
// 8. The zeros lie on the unit circle, so each section's numerator is
// 1 + c1 z^-1 + z^-2.
namespace Oversampling
{
constexpr int numSections = 7;

struct Section
{
    double c1, a1, a2;
};

struct Coefficients
{
    double gain = 0.0;
    Section s[numSections] {};
};

// The two previous values at each joint of the cascade: the filter's scaled
// input (joint 0) and each section's output (joint k for section k, so joint
// numSections is the filter's). The two rows take turns as the newer one, so
// a step writes each joint once and moves nothing. Stored values have
// denormals flushed. Value is double, or dsp::Pair for both channels at once.
template <class Value>
struct FilterStateOf
{
    Value row[2][numSections + 1] {};
    int newer = 0;
};
using FilterState = FilterStateOf<double>;
// Lane 0 left or mono (a mono sample runs with a silent right lane), lane 1 right.
using PairFilterState = FilterStateOf<dsp::Pair>;

// Factors 2, 4 and 8, written by tools/filter-designs.
extern const Coefficients designedSets[3];

// The set of power 1, 2 or 3; all zeros for any other power.
Coefficients coefficientsFor (int power);

// The power a host rate allows for a requested one (x8 up to 68100 Hz, x4 up
// to 136200 Hz, x2 up to 272400 Hz, none above).
int cappedPower (int requestedPower, double baseRate);

// One step of the filter; the output has denormals flushed. A sample runs
// through the cascade with one addition a section: each section's share of
// its past is summed while the previous section works (the newest output's
// term last, as it is the last to be ready). The values stored for the next
// step are flushed off that path. Always inlined: the oversampled stages run it
// per sub-sample in their loops over runs.
template <bool zeroInput = false, class Value>
[[gnu::always_inline]] inline Value filter (const Coefficients& c, FilterStateOf<Value>& s, Value x)
{
    const Value* h1 = s.row[s.newer];
    Value* h2 = s.row[s.newer ^ 1]; // the older row, overwritten with the newest values
    x = zeroInput ? Value {} : x * c.gain;
    for (int k = 0; k < numSections; ++k)
    {
        const auto& q = c.s[k];
        const Value past = (q.c1 * h1[k] + h2[k] - q.a2 * h2[k + 1]) - q.a1 * h1[k + 1];
        h2[k] = zeroInput && k == 0 ? Value {} : dsp::denormalGuard (x);
        x = zeroInput && k == 0 ? past : x + past;
    }
    x = dsp::denormalGuard (x);
    h2[numSections] = x;
    s.newer ^= 1;
    return x;
}

// A step whose input is one of the zeros inserted between host samples.
template <class Value>
Value filterZero (const Coefficients& c, FilterStateOf<Value>& s)
{
    return filter<true> (c, s, Value {});
}
} // namespace Oversampling

// Second base of a stage that runs its nonlinear chain at 2, 4 or 8 times the
// host rate.
class OversamplingBase2
{
public:
    OversamplingBase2() = default;
    virtual ~OversamplingBase2() = default;

    virtual void resetOversampling()
    {
        resetOversamplingBuffer();
        resetOversamplingCoeffs();
    }
    virtual void resetOversamplingBuffer();
    virtual void resetOversamplingCoeffs() {}
    // Out-of-range requests are held to 0..3.
    virtual void setNumOfOversampling (int power);
    virtual void calcOversampling();
    // Loads the set of the requested power and restarts the filters from silence.
    virtual void recalcOversamplingCoeffs();

    void setOversamplingSampleRate (float rate) { baseRate = rate; }

    void preProcessFilter (double& x)
    {
        if (active)
            x = Oversampling::filter (coeffs, interpolation, dsp::Pair { x, 0.0 })[0];
    }
    void preProcessFilter (double& left, double& right)
    {
        if (active)
            dsp::split (Oversampling::filter (coeffs, interpolation, dsp::Pair { left, right }), left, right);
    }
    void postProcessFilter (double& x)
    {
        if (active)
            x = Oversampling::filter (coeffs, decimation, dsp::Pair { x, 0.0 })[0];
    }
    void postProcessFilter (double& left, double& right)
    {
        if (active)
            dsp::split (Oversampling::filter (coeffs, decimation, dsp::Pair { left, right }), left, right);
    }

    // One host sample through interpolation, chain and decimation: the chain
    // (a callable taking double&) runs once per sub-sample, the first
    // sub-sample's output is kept.
    template <typename Chain>
    void processOversampled (double& x, Chain&& chain)
    {
        const int factor = 1 << activePower;
        double kept = x * (double) factor;
        preProcessFilter (kept);
        chain (kept);
        postProcessFilter (kept);
        for (int k = 1; k < factor; ++k)
        {
            // The interpolation filter's input is an inserted zero.
            double v = Oversampling::filterZero (coeffs, interpolation)[0];
            chain (v);
            postProcessFilter (v);
        }
        x = kept;
    }

    int getNumOfOversampling() const { return requestedPower; }
    int getActiveOversampling() const { return activePower; }
    bool isOversamplingActive() const { return active; }
    float getOversampledRate() const { return oversampledRate; }

protected:
    int requestedPower = 0;
    int activePower = 0;
    bool active = false;
    float baseRate = 0.0f;
    float oversampledRate = 44100.0f;
    Oversampling::Coefficients coeffs;
    Oversampling::PairFilterState interpolation, decimation;
};

// Gives a dry or parallel signal the delay and phase of an oversampled stage:
// the same two filters with nothing between them.
class OversamplingAlignment : public FxModuleBase
{
public:
    OversamplingAlignment() = default;

    void setOversampling (int power) { requestedPower = power; }
    void calc() override { calcOversampling(); }
    void resetBuffer() override;
    // Leaves the block unusable (silent) until the next calc.
    void resetCoeffs() override { coeffs = {}; }

    void process (float* samples, int count) override;
    void process (float* left, float* right, int count) override;

    void preProcessFilter (double& x) { x = Oversampling::filter (coeffs, interpolation, dsp::Pair { x, 0.0 })[0]; }
    void preProcessFilter (double& left, double& right)
    {
        dsp::split (Oversampling::filter (coeffs, interpolation, dsp::Pair { left, right }), left, right);
    }
    void postProcessFilter (double& x) { x = Oversampling::filter (coeffs, decimation, dsp::Pair { x, 0.0 })[0]; }
    void postProcessFilter (double& left, double& right)
    {
        dsp::split (Oversampling::filter (coeffs, decimation, dsp::Pair { left, right }), left, right);
    }

    int getActiveOversampling() const { return activePower; }

private:
    void calcOversampling();

    int requestedPower = 0;
    int activePower = 0;
    Oversampling::Coefficients coeffs;
    Oversampling::PairFilterState interpolation, decimation;
};
